// The connections the application makes at start-up between the parts that
// must not know each other: what the toolkit draws with.  Tests make the same
// connections, so they see the editor as it runs.
#pragma once

void connect_toolkit();
