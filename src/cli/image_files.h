// Sprite images in files, through the project's codecs: PNG (png_codec.h),
// PCX (pcx_check.h, pcx_decode.h, pcx_codec.h) and Xlib PBM (pbm_codec.h).
#pragma once

#include <allegro.h>

#include <functional>
#include <string>

#include "cli/arguments.h"
#include "core/alloc.h"

struct ImportedImage {
    BitmapPtr bitmap;  // 8-bit, the image's own size
    // The image's colours (6-bit).  A true-colour picture comes matched to
    // the target palette and has the target's colours here.
    PALETTE palette;
    // False for PBM, which has no colours of its own: its pixel values are
    // taken as they are, whatever the palette choice.
    bool has_palette = false;
};

// Reads a PNG (any kind) or PCX (256 colours or true colour), told by its
// contents, or a PBM, told by the extension .pbm.  Grey, true-colour and RGBA
// pictures are matched to `target` from entry `first` on (0 or 1), a fully
// transparent pixel becoming 0.  Throws CliFailure naming the file and why.
void read_image_file(const std::string& path, const RGB* target, int first, ImportedImage& out);

// "png", "pcx" or "pbm".
const char* image_extension(ImageFormat format);

// Writes the whole 8-bit `sprite` as an image file of the format (mode "w"
// of safe_write_packfile): PNG indexed with the whole palette and index 0
// transparent, PCX with the palette, PBM without one.
std::function<bool(PACKFILE*)> image_file_body(ImageFormat format, BITMAP* sprite, const RGB* palette,
                                               bool pbm_one_byte_header);
