// What a datafile holds, object by object in file order, for `pelkin list`:
// the sprites the reader made and every object it kept aside, nested
// datafiles opened to their own objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/datafile_io.h"

struct ListedObject {
    std::string kind;  // the type as Allegro's dat lists it: "BMP", "PAL", "SAMP", "FILE", ...
    std::string name;  // as Pelkin holds names: up to a zero byte, in upper case; "" without one
    bool sprite = false;
    int width = 0, height = 0;  // a sprite's size (0 x 0: an empty v2.1 image)
    uint64_t bytes = 0;         // any other object's: the length of its data
    std::vector<ListedObject> objects;  // a nested datafile's (kind FILE)
};

// Throws std::bad_alloc.
std::vector<ListedObject> list_objects(const CliDatafile& data);
