// The editor's datafile commands: loading a datafile into the sprite bank and
// the edited palette, and saving them, with the editor's messages and status
// line.  The Disk Op panel and start-up call these.
#pragma once

#include "files/datafile_format.h"

// Replaces the bank and edit_palette with the datafile's contents.  A file that
// cannot be opened or is no datafile leaves everything as it was ("Error
// reading file", "Not a valid datafile").  A load that stops early keeps what
// was read before, shows why, and still refreshes the screen.
void read_datafile(const char* path);

// Saves the bank and edit_palette in the layout (v2.1 also writes the header of
// object indexes beside the file), packed or not, showing "Saving:NAME" per
// entry.  A failure shows "Error opening file (don't know why)" and leaves the
// old file as it was.  True when everything was written.
bool write_datafile(const char* path, DatafileLayout layout, bool packed);
