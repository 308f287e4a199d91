// Names between sprites and files.  Sprite names come from datafiles other
// tools made and may hold any bytes; file names made from them must never
// reach outside the chosen folder, pass for an option, or hide.  File names
// given to import become sprite names as the editor spells them.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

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

// Letters in lower case: two names that differ only so are one name as
// files on some file systems.
std::string folded_name(const std::string& name);

// Names given out all different, letters compared without regard to case
// (so that they stay different as files on any file system), each with the
// place of the sprite it was given to.
class NameRegister {
public:
    static constexpr size_t NO_OWNER = static_cast<size_t>(-1);

    void reserve(size_t names) { taken_.reserve(names); }
    // Takes the name for `owner`; false when it was taken already.
    bool take(const std::string& name, size_t owner = NO_OWNER);
    // The first of base_2, base_3, ... not taken yet, which it takes.  The
    // search for a base goes on where the last one stopped, so that many
    // sprites of one name cost no more each than a few.
    std::string take_suffixed(const std::string& base, size_t owner = NO_OWNER);
    // Whom the name was given to: NO_OWNER when to none, or not taken.
    size_t owner(const std::string& name) const;

private:
    std::unordered_map<std::string, size_t> taken_;  // folded name: owner
    std::unordered_map<std::string, int> next_;      // folded base: the next suffix to try
};

// Names that are all different: names[i] where it is the first of that name;
// for an empty one unnamed(i), when no name of the list is that; every other
// gets _2, _3, ... chosen so as to meet no name of the list nor any taken in
// `taken` before (which takes them all, the i-th for owner i).  A name a sprite really has thus
// keeps it, and the names made up never stand for another sprite's.  Where
// altered(i) tells that names[i] was made from a sprite's name (a file's safe
// stem, "A_B" for "A/B"), it gives way to a sprite whose own name that is.
std::vector<std::string> unique_names(const std::vector<std::string>& names,
                                      const std::function<std::string(size_t)>& unnamed, NameRegister& taken,
                                      const std::function<bool(size_t)>& altered = nullptr);
