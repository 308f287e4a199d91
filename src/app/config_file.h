// The configuration file pelkin.cfg as the editor uses it: read once at
// start-up into the settings of the Prefs, Misc, Tools and Disk Op panels,
// written once at exit from them.  Its bytes are codec/config_bytes.h.
#pragma once

#include "codec/config_bytes.h"

// ---- settings -------------------------------------------------------------------

// The fields as the settings stand now.
ConfigFields current_config();
// Sets every setting from the fields (corrected first): the grid list on
// "No grid" or "Custom" by the grid colour, the font of the font row made
// current, the Misc, Tools and Disk Op panels' values and boxes.  Nothing is
// redrawn: this runs before the main screen is first drawn.
void apply_config(const ConfigFields& fields);
// The state of a start without a configuration file (the grid list on "Gray",
// "Save prefs when exiting" ticked).
void apply_default_settings();

// ---- files ----------------------------------------------------------------------

// Start-up, before the window opens: the window scale the file keeps (0 when
// it keeps none or there is no file).
int stored_window_scale(const char* path);
// Start-up: the settings from the file at `path`; a missing or unreadable
// file leaves every setting at its default.  "Save prefs when exiting" is
// ticked whatever the file holds.
void load_config(const char* path);
// Writes the settings to `path` through a temporary file, so that a failed
// write leaves the previous file as it was, keeping what a later version's
// file holds past the fields this version knows (write_config_file).  Creates
// the file's directory when it is missing (the user's configuration folder).
// False on failure.
bool save_config(const char* path);

// What the editor does with the configuration at exit.
enum class ConfigExit { not_wanted, saved, failed };
// Saves only when "Save prefs when exiting" is ticked.  A failure is told on
// standard output (the screen is gone by then) with the path; a path that is
// no regular file (a link to a device, a pipe) is left as it is and said so.
// Standard error then has the line that names the file's full path and why
// (app/companion_problem.h).
ConfigExit save_config_at_exit(const char* path);
