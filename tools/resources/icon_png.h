// The desktop icon as a PNG file (RGBA, through libpng).
#pragma once

#include <string>

#include "resource_file_writer.h"
#include "picture.h"

namespace res {

// Writes `icon` to `path`: each slot value shown in its colour of `palette`
// (the start-up palette holds the interface colours at entries 1 to 8), CLEAR
// fully transparent.  False with the reason in `why` on failure.
bool write_icon_png(const char* path, const Picture& icon, const PaletteData& palette, std::string* why);

}  // namespace res
