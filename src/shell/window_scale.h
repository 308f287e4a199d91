// How large the window shows the 640 x 480 interface: a whole number of
// window pixels for each interface pixel, from 1 to 4.
//
// The user may ask for a scale with `--scale N` on the command line or with
// PELKIN_SCALE=N in the environment (N is 1 to 4, or "auto"); a scale asked
// for on the command line is kept in the configuration and asked for again by
// every later start, until another `--scale` (`--scale auto` forgets it).  The
// environment asks only while it is set.  Without any of these the scale is
// the largest whose window fits the desktop with room for the window's frame.
#pragma once

#include <cstddef>

constexpr int SCALE_MIN = 1;
constexpr int SCALE_MAX = 4;
constexpr int SCALE_AUTOMATIC = 0;   // chosen from the desktop's size
constexpr int SCALE_NOT_GIVEN = -1;  // nothing asked in this place
constexpr int SCALE_INVALID = -2;    // what parse_scale answers for a wrong text

// Room kept beside and below a window for its frame and title bar and for the
// panels a desktop keeps at its edges.
constexpr int FRAME_ROOM_W = 16;
constexpr int FRAME_ROOM_H = 80;

// Where the scale came from.
enum class ScaleSource { desktop, command_line, environment, stored };

// Each place the user may have asked: SCALE_NOT_GIVEN, SCALE_AUTOMATIC or 1..4.
struct ScaleRequest {
    int command_line = SCALE_NOT_GIVEN;
    int environment = SCALE_NOT_GIVEN;
    int stored = SCALE_NOT_GIVEN;
};

struct ScaleChoice {
    int scale = 1;  // the window's scale
    ScaleSource source = ScaleSource::desktop;
    int asked = 1;  // the scale chosen before a window of that size failed to open
};

// The largest scale whose window, with the frame's room, fits a desktop of
// w x h; 1 when none does or the size is unknown (0 or less).
int scale_for_desktop(int w, int h);
// "1" to "4", or "auto" (any case): the scale or SCALE_AUTOMATIC.  Anything
// else, a missing text included, is SCALE_INVALID.
int parse_scale(const char* text);
// The command line before the environment before the stored choice: the
// first of them that asks anything decides, and "auto" leaves it to the
// desktop.
ScaleChoice choose_scale(const ScaleRequest& request, int desktop_w, int desktop_h);

// The scale the window was opened with (start-up sets it).
extern ScaleChoice window_scale_choice;
// The About panel's line about it, e.g. "Window scale: 3x (automatic)".
void describe_scale(const ScaleChoice& choice, char* text, size_t size);
