// The JSON description of a sprite sheet, in the forms sprite-sheet tools and
// engines read: TexturePacker's "JSON (Array)", which Phaser and others load,
//
//   {"frames": [{"filename": "BALL", "frame": {"x": 0, "y": 0, "w": 32, "h": 20},
//                "rotated": false, "trimmed": false,
//                "spriteSourceSize": {"x": 0, "y": 0, "w": 32, "h": 20},
//                "sourceSize": {"w": 32, "h": 20}, "duration": 120}, ...],
//    "animations": {"WALK": ["HERO_1", "HERO_2"]},
//    "meta": {"app": "pelkin", "version": "2.02", "image": "sheet.png",
//             "format": "I8", "size": {"w": 64, "h": 20}, "scale": "1",
//             "frameTags": [{"name": "WALK", "from": 0, "to": 1, "direction": "forward"}]}}
//
// or "JSON (Hash)", the same frames as an object keyed by their names
// ("frames": {"BALL": {"frame": ...}, ...}), which PixiJS needs to find a
// frame by its name.  The animations are told twice, for the two conventions
// engines follow: "animations" lists each one's frames by name (PixiJS), and
// "frameTags" gives each one's run of frames by place, first and last
// included, with the "duration" of each frame in milliseconds (Aseprite's
// convention, which Phaser's createFromAseprite reads).  In the hash form the
// places count the keys in their order.  A sprite laid out again has a frame
// of its own whose "repeats" names the sprite's first frame.
//
// Reading takes either form, whoever wrote it.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/json_reader.h"
#include "cli/sheet_layout.h"
#include "model/animations.h"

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
    // Milliseconds on screen, for a frame of an animation; 0 for one of none,
    // which is written with no "duration".  Read: 0 when the description
    // gives none, SHEET_BAD_DURATION when it gives one Pelkin cannot hold.
    int duration = 0;
    // A sprite laid out again (in a second animation, or twice in one) has
    // a frame of its own name each time, and "repeats" names its first
    // frame, so that unsheet puts it back as that sprite shown again rather
    // than as a sprite of its own.  "" for a first frame.
    std::string repeats;
};

constexpr int SHEET_BAD_DURATION = -1;
// A frame of an animation whose description gives it no time is held as
// long as the Anim panel shows a frame at its first speed, 10 a second
// (which is also what Aseprite gives a new frame).
constexpr int SHEET_DEFAULT_DURATION = 100;

// An animation in a description: the frames `from` to `to` (places in the
// description's frames, both included).  Its loop flag is Aseprite's
// "repeat": written "1" (played once) for an animation that does not loop,
// left out for one that does.
struct SheetTag {
    std::string name;
    size_t from = 0, to = 0;
    AnimationDirection direction = AnimationDirection::forward;
    bool loop = true;
};

// What a description holds besides the frames' pictures.
struct SheetDescription {
    std::vector<SheetFrame> frames;
    std::vector<SheetTag> tags;
};

// The description of a sheet of `width` x `height` pixels held in the PNG
// named `image` (as the description refers to it), in that form.  Frames
// have names of their own (the hash form's keys).
std::string sheet_json_text(const SheetDescription& description, SheetJsonForm form, const std::string& image,
                            int width, int height);

// The frames a description gives, in its order; false with the reason (such
// as "frame \"walk.png\": \"frame\" needs whole numbers x, y, w and h").  A
// frame's size, and a trimmed frame's source size, are held to what the
// image import takes (PCX_MAX_SIDE a side, PCX_MAX_PIXELS in all): the
// sprite is made that size.  Where each frame lies on the sheet is left to
// the caller to check.
bool sheet_frames_from_json(const JsonValue& document, std::vector<SheetFrame>& out, std::string& error);

// The animations of a description, in its "meta": "frameTags" (none when it
// has no such member), checked against its frames (already read): false
// with the reason, such as "tag \"WALK\": unknown direction \"sideways\"
// (forward, reverse or pingpong)" or "tag \"WALK\": \"to\" is 9, past the
// last frame (5)".  A tagged frame's duration must be a whole number of
// MIN_FRAME_DURATION to MAX_FRAME_DURATION ms; one given none gets
// SHEET_DEFAULT_DURATION.
bool sheet_tags_from_json(const JsonValue& document, std::vector<SheetFrame>& frames, std::vector<SheetTag>& out,
                          std::string& error);

