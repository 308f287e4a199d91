// Names between sprites and files.  Sprite names come from datafiles other
// tools made and may hold any bytes; file names made from them must never
// reach outside the chosen folder, pass for an option, or hide.  File names
// given to import become sprite names as the editor spells them.
#pragma once

#include <string>

#include "codec/unique_names.h"

// Text spelt as the editor spells sprite names from file names: letters in
// upper case, "_" for every other character but digits (hero.pcx: HERO_PCX).
std::string spelt_as_sprite_name(std::string text);

// A file's base name without its folder and its extension (art/walk-1.png:
// walk-1).  A name that is all extension (".png") keeps it.
std::string file_stem(const std::string& path);

// The sprite name of an imported file: its stem in upper case, every
// character but letters, digits and "_" as "_" (art/walk-1.png gives WALK_1;
// .png gives _PNG).
std::string sprite_name_for_file(const std::string& path);

// A frame's name as another tool writes it, the name of the image file it
// was made from, without that file's extension (.png, .gif, .jpg, ...) as an
// import's file name loses it: "walk_01.png" gives "walk_01".  Other names
// stay as they are ("v1.2", "hero").
std::string without_image_extension(const std::string& name);

// The longest stem a file name made from a sprite name gets: with its suffix
// and extension it stays well inside a directory entry's 255 bytes.
constexpr size_t MAX_FILE_STEM = 200;

// A stem for a file named after `name`: "/" and control bytes become "_", and
// so do a leading "-" or "." and every dot beside another dot (no "..").  At
// most MAX_FILE_STEM bytes.  Empty for an empty name.
std::string safe_file_stem(const std::string& name);

// folded_name, NameRegister and unique_names, which the editor shares.

