// Frames and captions: blue panels, outlines, wells, drop-shadow labels, the
// fade-in object.  None of them reacts to anything but
// MSG_DRAW; a bevelled frame with base slot b draws dark edges in b-1, light
// edges in b+1, and covers (w + 1) x (h + 1) pixels.
#include "gui/assets.h"
#include "gui/colors.h"
#include "gui/display.h"
#include "gui/input.h"
#include "gui/text.h"
#include "gui/widgets.h"

namespace gui {
namespace {

constexpr int PANEL_SHADOW_RIGHT = 1;  // d1 bits of d_panel_proc
constexpr int PANEL_SHADOW_BELOW = 2;
constexpr int FRAME_INNER_RING = 1;    // d1 bit of d_raised_frame_proc
constexpr int FADE_SPEED = 5;

int dark(const DIALOG* d) { return slot_color(d->bg - 1); }
int face(const DIALOG* d) { return slot_color(d->bg); }
int light(const DIALOG* d) { return slot_color(d->bg + 1); }

// Light top and left edges, dark bottom and right edges one pixel beyond.
void draw_raised_edges(const DIALOG* d) {
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    hline(screen, x, y, x + w - 1, light(d));
    vline(screen, x, y + 1, y + h - 1, light(d));
    hline(screen, x, y + h, x + w, dark(d));
    vline(screen, x + w, y, y + h - 1, dark(d));
}

void draw_sunken_edges(const DIALOG* d) {
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    hline(screen, x, y, x + w - 1, dark(d));
    vline(screen, x, y + 1, y + h - 1, dark(d));
    hline(screen, x, y + h, x + w, light(d));
    vline(screen, x + w, y, y + h - 1, light(d));
}

void draw_panel(const DIALOG* d) {
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    rectfill(screen, x + 1, y + 1, x + w - 1, y + h - 1, face(d));
    draw_raised_edges(d);
    if (d->d1 & PANEL_SHADOW_RIGHT) vline(screen, x + w + 1, y, y + h + 1, slot_color(SLOT_BLACK));
    if (d->d1 & PANEL_SHADOW_BELOW) hline(screen, x, y + h + 1, x + w, slot_color(SLOT_BLACK));
}

void draw_raised_frame(const DIALOG* d) {
    draw_raised_edges(d);
    // The ring is always the panel face, whatever the frame's own base slot.
    if (d->d1 & FRAME_INNER_RING)
        rect(screen, d->x + 1, d->y + 1, d->x + d->w - 1, d->y + d->h - 1, slot_color(SLOT_BLUE));
}

void draw_well(const DIALOG* d) {
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    rectfill(screen, x + 1, y + 1, x + w - 1, y + h - 1, slot_color(SLOT_BLACK));
    hline(screen, x, y, x + w, dark(d));
    vline(screen, x, y + 1, y + h, dark(d));
    hline(screen, x + 1, y + h, x + w, light(d));
    vline(screen, x + w, y + 1, y + h - 1, light(d));
}

// d1 counts the fades still to do: the main screen's first drawing fades the
// picture in from black to the palette the application names, later redraws
// leave the palette alone.
void fade_in_once(DIALOG* d) {
    if (d->d1 <= 0) return;
    --d->d1;
    const ToolkitAssets& assets = toolkit_assets();
    if (assets.faded_in_palette) display::fade_in(assets.faded_in_palette(), FADE_SPEED);
    input::show_pointer();
}

const char* text_of(const DIALOG* d) { return d->dp ? static_cast<const char*>(d->dp) : ""; }

void draw_label(const DIALOG* d) {
    text_mode(slot_color(SLOT_BLUE));
    textout(screen, text_of(d), d->x + d->d1, d->y + d->d1, slot_color(SLOT_BLACK));
    text_mode(-1);
    textout(screen, text_of(d), d->x, d->y, text_color(SLOT_WHITE, SLOT_BLUE));
}

void draw_slot_text(const DIALOG* d) {
    text_mode(slot_color(d->bg));
    draw_hotkey_text(screen, text_of(d), d->x, d->y, text_color(d->fg, d->bg), false);
}

}  // namespace

int d_panel_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_panel(d);
    return D_O_K;
}

int d_raised_frame_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_raised_frame(d);
    return D_O_K;
}

// Other widgets call this with their own record to draw their outline.
int d_sunken_outline_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_sunken_edges(d);
    return D_O_K;
}

int d_well_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_well(d);
    return D_O_K;
}

int d_fade_in_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) fade_in_once(d);
    return D_O_K;
}

int d_label_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_label(d);
    return D_O_K;
}

int d_slot_text_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_slot_text(d);
    return D_O_K;
}

}  // namespace gui
