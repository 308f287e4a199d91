// "Remap to...": every picture that shares the palette moved to the
// nearest colours of a palette file (any format the palette loader reads),
// which becomes the palette, as one step of the history.
#pragma once

// The number of pixels that changed, or -1 when the file could not be read
// (its box shown, nothing changed).
long remap_to_palette_file(const char* path);
