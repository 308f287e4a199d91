// Sprite images in files, through the table of image formats
// (codec/image_formats.h): whatever format a file is recognised as, and
// whatever format an export chose.
#pragma once

#include <allegro.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "codec/image_formats.h"

// The formats as the command line names them, newest first: the default PNG
// before the older PCX and PBM.
std::vector<const ImageFormatRow*> command_line_formats();

// Reads an image file of any format of the table, told by its bytes or its
// name.  Grey, true-colour and RGBA pictures are matched to `target` from
// entry `first` on (0 or 1), a fully transparent pixel becoming 0.  Throws
// CliFailure naming the file and why.
void read_image_file(const std::string& path, const RGB* target, int first, ImportedImage& out);

// The extension an export gives files of the format: "png", "pcx", "pbm".
const char* image_extension(ImageFormat format);

// Writes the whole 8-bit `sprite` as an image file of the format (mode "w"
// of safe_write_packfile): PNG indexed with the whole palette and index 0
// transparent, PCX with the palette, PBM without one.
std::function<bool(PACKFILE*)> image_file_body(ImageFormat format, BITMAP* sprite, const RGB* palette,
                                               bool pbm_one_byte_header);
