// Names between sprites and files.  Sprite names come from datafiles other
// tools made and may hold any bytes; file names made from them must never
// reach outside the chosen folder, pass for an option, or hide.  File names
// given to import become sprite names as the editor spells them.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Text spelt as the editor spells sprite names from file names: letters in
// upper case, "_" for every other character but digits (hero.pcx: HERO_PCX).
std::string spelt_as_sprite_name(std::string text);

// The sprite name of an imported file: its base name (no folder, no
// extension), in upper case, every character but letters, digits and "_"
// as "_" (art/walk-1.png gives WALK_1).  A name that is all extension
// (".png") keeps it: _PNG.
std::string sprite_name_for_file(const std::string& path);

// The longest stem a file name made from a sprite name gets: with its suffix
// and extension it stays well inside a directory entry's 255 bytes.
constexpr size_t MAX_FILE_STEM = 200;

// A stem for a file named after `name`: "/" and control bytes become "_", and
// so do a leading "-" or "." and every dot beside another dot (no "..").  At
// most MAX_FILE_STEM bytes.  Empty for an empty name.
std::string safe_file_stem(const std::string& name);

// Names that are all different, letters compared without regard to case (so
// that they stay different as files on any file system): names[i], or for an
// empty one unnamed(i); the second and later of a name get _2, _3, ... chosen
// so as to meet no other name of the list.
std::vector<std::string> unique_names(const std::vector<std::string>& names,
                                      const std::function<std::string(size_t)>& unnamed);
