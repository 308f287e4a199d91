// The five fonts of the resource datafile, built from the pixel font designs.
#pragma once

#include "resource_file_writer.h"

namespace res {

enum class FontKind {
    DEFAULT,   // interface font "Default": bold strokes, 8 x 10
    OLD,       // interface font "Old": thin strokes, 8 x 9, like a terminal
    FUNNY,     // interface font "Funny": tall, slanted letters bouncing on the line, 8 x 12
    MESSAGE,   // message boxes: as "Default"
    SMALL,     // sprite names: 5 x 6 capitals
};

// Every font is monospaced and covers bytes 32 to 255 in one monochrome range.
FontData make_font(FontKind kind);

// Glyph cell of each font, for the tests of the generator's callers.
int font_advance(FontKind kind);
int font_height(FontKind kind);

}  // namespace res
