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

// The identifier each image of the bank is defined as, in bank order: its
// name as header_identifier spells it, SPRITE_nnn for an image without a
// name (the name it would read back as).  Every identifier is unique, and
// stays unique as the reader reads it back (in upper case, at most
// MAX_READ_NAME_LENGTH characters), so that C sees no define twice and the
// game finds each sprite under a name of its own: a later sprite whose
// identifier is taken gets "_2", "_3", ... (the first number that gives an
// identifier no other image nor the palette's PALETTE_0 is spelt as).  The
// identifier goes first to a sprite whose name it spells exactly, then to one
// whose name changes anyway, then to an image without a name, each in bank
// order: HERO_WALK keeps its name before "HERO WALK", a sprite named
// SPRITE_003 before an unnamed image 3.
std::vector<std::string> header_identifiers(const SPRITE_BANK& bank);

// The whole header for the bank, every line ended by CR LF.  Each entry that
// has an image gets one line, "#define IDENTIFIER   n ", numbered with its
// object index (the palette is 0), so the numbers always match the datafile.
std::string index_header_text(const SPRITE_BANK& bank);

// The name each image of the bank reads back as from the header that
// index_header_text writes, in bank order: what a numbered save and a load
// make of the names.
std::vector<std::string> header_read_back_names(const SPRITE_BANK& bank);

bool write_index_header_stream(PACKFILE* f, const SPRITE_BANK& bank);

// Renames names[0], names[1], ... in order from the header's "#define " lines,
// skipping the line whose number is palette_index; once the last name has been
// reached, further lines rename the last one again.  Names are upper-cased.
void read_index_header_stream(PACKFILE* f, int palette_index, std::vector<std::string>& names);
// The same from the header beside the datafile (GAME.H is taken when there is
// no GAME.h); false (nothing renamed) when there is no header.
bool read_index_header(const char* datafile_name, int palette_index, std::vector<std::string>& names);
