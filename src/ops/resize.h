// Changing the size of the edited sprite from the Misc panel: with "Stretch to
// new size" the picture is scaled, otherwise only the visible area changes.
#pragma once

// Makes the sprite width x height (each clamped to 1 … 128) and selects the
// whole of it, as one step of the history.  With `stretch` the picture is
// scaled to the new size.  Returns true when the memory for the scaled image
// ran out; nothing has changed then.  A resize that took place is followed
// by model_events().sprite_resized.
bool resize_sprite(int width, int height, bool stretch);
