// Animated GIF files through giflib, over packfiles, with no part of the
// interface involved.
//
// An animation leaves the editor as a GIF that browsers, chat programs and
// image viewers play as the editor does: the bank's palette exactly (all 256
// entries, 6-bit components widened as the PNG writer widens them), each frame
// shown for its own time, frames of any sizes placed at the top-left corner of
// one screen as large as the largest of them.
//
// GIF has no direction: reverse and ping-pong come to the writer as frames
// already in the order they play (gif_frame_order.h).
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

// GIF's sizes are 16-bit: the screen and every frame, scaled, at most this a side.
constexpr int GIF_MAX_SIDE = 65535;
// A frame's delay is 16-bit, in hundredths of a second: the longest duration
// that rounds to a delay a GIF can hold.
constexpr int GIF_LONGEST_DURATION_MS = 655354;
// The shortest delay written.  Browsers show a frame of delay 0 or 1 for
// about a tenth of a second instead, far longer than asked; 2 they honour.
constexpr int GIF_SHORTEST_DELAY = 2;

struct GifFrame {
    BITMAP* picture = nullptr;  // 8-bit, any size; not owned
    int duration_ms = 0;        // 0 to GIF_LONGEST_DURATION_MS
};

struct GifAnimation {
    const RGB* palette = nullptr;  // PAL_SIZE entries of 6-bit components
    std::vector<GifFrame> frames;  // in the order they play, at least one
    // Index 0 is transparent, as a game's masked drawing leaves it out;
    // otherwise it is drawn in its colour like every other index.
    bool transparent_zero = false;
    // Plays again and again (the NETSCAPE2.0 block with a loop count of 0,
    // "for ever"); otherwise once, for which a GIF has no block at all.
    bool loops = true;
    // Every pixel becomes scale x scale pixels of the file.
    int scale = 1;
};

enum class GifWriteStatus {
    ok,
    refused,    // the animation cannot be a GIF: `reason` says why
    no_memory,  // the editor's allocator or giflib's refused
    failed,     // the stream failed, or giflib reported an error: `reason` says which
};

struct GifWriteResult {
    GifWriteStatus status = GifWriteStatus::ok;
    std::string reason;  // for the command line and the editor's boxes; "" when ok
    bool ok() const { return status == GifWriteStatus::ok; }
};

// The delay a frame of this duration gets, in hundredths of a second: the
// duration rounded to the nearest hundredth (halves up), at least
// GIF_SHORTEST_DELAY.
int gif_delay(int duration_ms);

// "" when `animation` can be written; else why not, in the words the command
// line prints after "pelkin: OUT.gif: ": "there is no palette to write",
// "there are no frames to write", "frame 3 is not an 8-bit picture", "frame 2
// would be 70000 x 30 at scale 10, and a GIF holds at most 65535 a side", "the
// scale 0 is not a whole number from 1 up", "frame 4 lasts -5 ms, and a GIF
// holds durations from 0 to 655354 ms".  Frames are counted from 1.
std::string gif_refusal(const GifAnimation& animation);

// Writes the animation as a GIF89a onto `f`: a logical screen of the largest
// frame's width and height (times the scale) whose background is index 0;
// the global colour table the palette exactly, all 256 entries; for a looping
// animation the NETSCAPE2.0 block with a loop count of 0 and none otherwise;
// then each frame at (0, 0), a smaller one padded with index 0 to the whole
// screen (so that every viewer shows the same beyond it), with its graphic
// control block: its delay
// (gif_delay), disposal 2 (restore to the background) so that what a frame
// leaves transparent shows the background and not the frames before it, and
// index 0 as its transparent colour when asked.  Refused (gif_refusal)
// before anything is written; any error of the stream or of giflib is a
// failure with its reason.
GifWriteResult write_gif(PACKFILE* f, const GifAnimation& animation);

// The same into the file at `path` through the safe writer: the file is
// replaced only once the whole GIF is made, and any failure leaves the old
// one as it was.  A failure of the disk gives the reason write_failure_reason
// finds ("its folder DIR is not writable", "No space left on device", ...).
GifWriteResult write_gif_file(const std::string& path, const GifAnimation& animation);
