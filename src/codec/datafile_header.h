// The C header of object indexes that goes beside a numbered (v2.1) datafile:
// one "#define NAME   n " line per sprite, so that a game can address the
// datafile's objects by name.  The editor reads it back to name the sprites.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

#include "model/bank.h"

// ship.dat gives ship.h; a name without a dot in its last component gets "h"
// appended (ship gives shiph), as the header has always been found.
std::string header_file_name(const std::string& datafile_name);

// A valid C identifier for a sprite name: characters other than letters,
// digits and "_" become "_", and a leading digit gets a "_" in front, so that
// no name read from a file can put text into a game's source.
std::string header_identifier(const std::string& name);

// The whole header for the bank, every line ended by CR LF.  Each entry that
// has an image gets one line numbered with its object index (the palette is 0),
// so the numbers always match the datafile; an image without a name is given
// the name it reads back as, SPRITE_nnn.
std::string index_header_text(const SPRITE_BANK& bank);

bool write_index_header_stream(PACKFILE* f, const SPRITE_BANK& bank);

// Renames names[0], names[1], ... in order from the header's "#define " lines,
// skipping the line whose number is palette_index; once the last name has been
// reached, further lines rename the last one again.  Names are upper-cased.
void read_index_header_stream(PACKFILE* f, int palette_index, std::vector<std::string>& names);
// The same from the header beside the datafile (GAME.H is taken when there is
// no GAME.h); false (nothing renamed) when there is no header.
bool read_index_header(const char* datafile_name, int palette_index, std::vector<std::string>& names);
