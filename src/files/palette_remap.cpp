#include "files/palette_remap.h"

#include "files/sprite_files.h"
#include "model/color_work.h"

long remap_to_palette_file(const char* path) {
    PALETTE loaded;
    if (read_palette_file_told(path, loaded) < 0) return -1;
    return remap_to_palette(loaded);
}
