// The JSON description of a sprite sheet, in the form sprite-sheet tools and
// engines read (TexturePacker's "JSON (Array)", which Phaser, PixiJS and
// others load):
//
//   {"frames": [{"filename": "BALL", "frame": {"x": 0, "y": 0, "w": 32, "h": 20},
//                "rotated": false, "trimmed": false,
//                "spriteSourceSize": {"x": 0, "y": 0, "w": 32, "h": 20},
//                "sourceSize": {"w": 32, "h": 20}}, ...],
//    "meta": {"app": "pelkin", "version": "2.02", "image": "sheet.png",
//             "format": "I8", "size": {"w": 64, "h": 20}, "scale": "1"}}
//
// Reading takes that form and the hash form ("frames": {"BALL": {...}, ...}),
// whoever wrote it.
#pragma once

#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "cli/sheet_layout.h"

// The "app" of the descriptions Pelkin writes ("meta": {"app": "pelkin"}):
// their frames carry sprite names, not the names of image files.
constexpr char SHEET_APP[] = "pelkin";

struct SheetFrame {
    // Its "filename" (its key in the hash form); unsheet makes it the name
    // of the sprite the frame gives.
    std::string name;
    std::string label;  // how a message names the frame: by its name, or by its place when it has none
    SheetRect frame;  // where the pixels are on the sheet
    // A trimmed frame is the visible part of a larger source picture: the
    // sprite gets the source's size, the pixels at the offset.  Untrimmed:
    // the frame's own size at 0, 0.
    int source_w = 0, source_h = 0;
    int offset_x = 0, offset_y = 0;
};

// The description of a sheet of `width` x `height` pixels held in the PNG
// named `image` (as the description refers to it).
std::string sheet_json_text(const std::vector<SheetFrame>& frames, const std::string& image, int width, int height);

// The frames a description gives, in its order; false with the reason (such
// as "frame \"walk.png\": \"frame\" needs whole numbers x, y, w and h").  A
// frame's size, and a trimmed frame's source size, are held to what the
// image import takes (PCX_MAX_SIDE a side, PCX_MAX_PIXELS in all): the
// sprite is made that size.  Where each frame lies on the sheet is left to
// the caller to check.
bool sheet_frames_from_json(const JsonValue& document, std::vector<SheetFrame>& out, std::string& error);
