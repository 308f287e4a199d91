// The start-up palette of the resource datafile.
#pragma once

#include "resource_file_writer.h"

namespace res {

// Entry 0 black; entries 1 to 8 the interface's reference colours (slot 0 to
// 7), so that the stored pictures show right before any re-matching.
PaletteData make_start_palette();

}  // namespace res
