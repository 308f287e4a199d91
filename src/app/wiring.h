// The connections the application makes at start-up between the parts that
// must not know each other: what the toolkit draws with, and who shows the
// model's changes.  Tests make the same connections, so they see the editor
// as it runs.
#pragma once

void connect_toolkit();
// The listeners of model/model_events.h: the bank list, the Anim panel, the
// canvas, the Misc panel, the display and the Palette panel; and the names
// the bank's sprites go by in animations (model/animation_names.h).
void connect_model_views();
