// The text palette files other programs trade: JASC-PAL ("JASC-PAL", "0100",
// the count, then "R G B" lines), GIMP palettes ("GIMP Palette", optional
// Name: and Columns: lines and # comments, then "R G B<tab>name" lines) and
// Lospec's .hex lists (one "rrggbb" a line).  All hold 8-bit components,
// which the palette keeps as 6 bits (v >> 2) and writes back widened.
//
// Pure format code: the file's text in, a palette out, and the reverse.
#pragma once

#include <allegro.h>

#include <string>

// What a read of a palette file found: the colours it gave, or why it is
// none of its format.
struct PaletteFileRead {
    int count = 0;       // entries 0 .. count - 1 were set
    std::string reason;  // empty when the file was read
};

// The largest text palette file read: 256 colour lines with long names and
// comments stay far below it, and a larger file is no palette.
constexpr size_t PALETTE_TEXT_MAX_BYTES = 1 << 20;

// Each reader sets entries 0 .. count - 1 of `palette` and leaves the rest,
// and its fillers, as they were; on a refusal `palette` is unchanged.
PaletteFileRead read_jasc_text(const std::string& text, RGB* palette);
PaletteFileRead read_gpl_text(const std::string& text, RGB* palette);
PaletteFileRead read_hex_text(const std::string& text, RGB* palette);

// The 256 entries in each format.
std::string jasc_text(const RGB* palette);
std::string gpl_text(const RGB* palette);
std::string hex_text(const RGB* palette);

// The first line each text format starts with.
extern const char* const JASC_FIRST_LINE;  // "JASC-PAL"
extern const char* const GPL_FIRST_LINE;   // "GIMP Palette"
