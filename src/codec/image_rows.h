// The rows of the image formats the editor ships: Xlib PBM, PCX and PNG, in
// id order, each its codec behind the table's reader and writer.
#pragma once

#include <vector>

#include "codec/image_formats.h"

std::vector<ImageFormatRow> shipped_image_formats();
