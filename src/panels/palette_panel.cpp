// The Palette panel's dialog, its value boxes (which write the colour while a
// slider moves) and the colour display.
#include "panels/palette_panel.h"

#include <cstdio>

#include "edit/history_actions.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/display.h"
#include "gui/text.h"
#include "gui/widgets.h"
#include "model/palette.h"
#include "model/palette_steps.h"
#include "model/unsaved_changes.h"

#include "panels/palette_more.h"
#include "panels/panel_keys.h"
#include "shell/main_screen.h"
#include "shell/resources.h"

namespace {

constexpr int KNOB = 16;   // slider thumb length in value units
constexpr int TOTAL = 79;  // slider range: positions 0 … TOTAL - KNOB = 63

// A press on a slider or an arrow is followed by the toolkit until the button
// is let go; whatever the colour went through meanwhile (each move writes it,
// see follow_slider) is one step of the history.
int with_palette_step(int (*proc)(int, DIALOG*, int), int msg, DIALOG* d, int c) {
    if (msg != MSG_CLICK) return proc(msg, d, c);
    PaletteChange change;
    return proc(msg, d, c);
}

int color_slider_proc(int msg, DIALOG* d, int c) { return with_palette_step(gui::d_hslider_proc, msg, d, c); }
int color_arrow_inc_proc(int msg, DIALOG* d, int c) { return with_palette_step(gui::d_arrow_inc_proc, msg, d, c); }
int color_arrow_dec_proc(int msg, DIALOG* d, int c) { return with_palette_step(gui::d_arrow_dec_proc, msg, d, c); }

#define SLIDER(y, box) OBJ(color_slider_proc, 159, y, 167, 15, 4, KNOB, 0, 0, TOTAL, box)
#define VALUE_BOX(y, slider) OBJ(rgb_value_proc, 358, y, 48, 19, 3, 6, 0, 0, NO_COLOR, slider)
#define ARROW_INC(y, slider) \
    OBJ(color_arrow_inc_proc, 327, y, 15, 15, 0, 0, 0, RES_SLIDER_RIGHT_UP, RES_SLIDER_RIGHT_DOWN, slider)
#define ARROW_DEC(y, slider) \
    OBJ(color_arrow_dec_proc, 142, y, 15, 15, 0, 0, 0, RES_SLIDER_LEFT_UP, RES_SLIDER_LEFT_DOWN, slider)

const char COLOR_LABEL_FORMAT[] = "Color %3d";

}  // namespace

DIALOG palette_panel_dialog[PAL_OBJECT_COUNT + 1] = {
    OBJ(gui::d_panel_proc, 108, 321, 312, 48, 0, 6, 0, 3, 0, nullptr),                  // 0
    OBJ(gui::d_panel_proc, 108, 371, 312, 108, 0, 6, 0, 1, 0, nullptr),                 // 1
    OBJ(gui::d_panel_proc, 422, 321, 83, 158, 0, 6, 0, 0, 0, nullptr),                  // 2
    OBJ(gui::d_slot_text_proc, 127, 386, 0, 0, 3, 6, 0, 0, 0, "R"),                     // 3
    OBJ(gui::d_slot_text_proc, 127, 418, 0, 0, 3, 6, 0, 0, 0, "G"),                     // 4
    OBJ(gui::d_slot_text_proc, 127, 450, 0, 0, 3, 6, 0, 0, 0, "B"),                     // 5
    OBJ(gui::d_well_proc, 140, 384, 203, 19, 0, 6, 0, 0, 0, nullptr),                   // 6
    OBJ(gui::d_well_proc, 140, 416, 203, 19, 0, 6, 0, 0, 0, nullptr),                   // 7
    OBJ(gui::d_well_proc, 140, 448, 203, 19, 0, 6, 0, 0, 0, nullptr),                   // 8
    SLIDER(386, &palette_panel_dialog[PAL_RED_BOX]),                                    // 9
    SLIDER(418, &palette_panel_dialog[PAL_GREEN_BOX]),                                  // 10
    SLIDER(450, &palette_panel_dialog[PAL_BLUE_BOX]),                                   // 11
    VALUE_BOX(384, &palette_panel_dialog[PAL_RED_SLIDER]),                              // 12
    VALUE_BOX(416, &palette_panel_dialog[PAL_GREEN_SLIDER]),                            // 13
    VALUE_BOX(448, &palette_panel_dialog[PAL_BLUE_SLIDER]),                             // 14
    ARROW_INC(386, &palette_panel_dialog[PAL_RED_SLIDER]),                              // 15
    ARROW_DEC(386, &palette_panel_dialog[PAL_RED_SLIDER]),                              // 16
    ARROW_INC(418, &palette_panel_dialog[PAL_GREEN_SLIDER]),                            // 17
    ARROW_DEC(418, &palette_panel_dialog[PAL_GREEN_SLIDER]),                            // 18
    ARROW_INC(450, &palette_panel_dialog[PAL_BLUE_SLIDER]),                             // 19
    ARROW_DEC(450, &palette_panel_dialog[PAL_BLUE_SLIDER]),                             // 20
    OBJ(color_display_proc, 132, 330, 264, 30, 0, 6, 0, 0, 0, nullptr),                 // 21
    OBJ(palette_swap_proc, 437, 435, 54, 22, 0, 0, 0, 0, 0, "Swap"),                    // 22
    OBJ(palette_copy_proc, 437, 390, 54, 22, 0, 0, 0, 0, 0, "Copy"),                    // 23
    OBJ(palette_spread_proc, 437, 345, 54, 22, 0, 0, 0, 0, 0, "Spread"),                // 24
    PANEL_KEYBOARD_OBJECTS,                                                             // 25 … 32
    OBJ(palette_more_proc, 437, 461, 54, 15, 0, 0, D_EXIT, 0, 0, "More"),               // 33
    DIALOG_END,
};

namespace {

DIALOG* const sliders[3] = {&palette_panel_dialog[PAL_RED_SLIDER], &palette_panel_dialog[PAL_GREEN_SLIDER],
                            &palette_panel_dialog[PAL_BLUE_SLIDER]};
DIALOG* const value_boxes[3] = {&palette_panel_dialog[PAL_RED_BOX], &palette_panel_dialog[PAL_GREEN_BOX],
                                &palette_panel_dialog[PAL_BLUE_BOX]};

void remember(DIALOG* box) {
    box->d1 = static_cast<DIALOG*>(box->dp)->d1;
    box->d2 = current_color;
}

// The current entry receives all three slider values at once.
void commit_sliders() {
    RGB& entry = edit_palette[current_color];
    entry.r = static_cast<unsigned char>(sliders[0]->d1);
    entry.g = static_cast<unsigned char>(sliders[1]->d1);
    entry.b = static_cast<unsigned char>(sliders[2]->d1);
    display::set_color(current_color, entry);
    note_palette_changed();
}

// After the box has drawn: a moved slider writes the colour.  A box that was
// drawn for another colour than the one it remembers only catches up (the
// sliders were just loaded from a newly selected entry), value included, so a
// later redraw of the same colour cannot write a stale value.
void follow_slider(DIALOG* box) {
    const int value = static_cast<DIALOG*>(box->dp)->d1;
    if (box->d2 != current_color) {
        remember(box);
        return;
    }
    if (value == box->d1) return;
    box->d1 = value;
    commit_sliders();
}

int value_box_draw(DIALOG* d, int c) {
    gui::d_value_box_proc(MSG_DRAW, d, c);
    follow_slider(d);
    return D_O_K;
}

int color_display_draw(DIALOG* d) {
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    const int dark = gui::slot_color(d->bg - 1), light = gui::slot_color(d->bg + 1);
    const int black = gui::slot_color(gui::SLOT_BLACK);
    // Sunken edge, a double black frame, then the colour itself.
    hline(screen, x + 80, y, x + w, dark);
    vline(screen, x + 80, y + 1, y + h, dark);
    hline(screen, x + 81, y + h, x + w, light);
    vline(screen, x + w, y + 1, y + h - 1, light);
    rect(screen, x + 81, y + 1, x + w - 1, y + h - 1, black);
    rect(screen, x + 82, y + 2, x + w - 2, y + h - 2, black);
    rectfill(screen, x + 83, y + 3, x + w - 3, y + h - 3, current_color);
    char label[16];
    std::snprintf(label, sizeof label, COLOR_LABEL_FORMAT, current_color);
    gui::text_mode(gui::slot_color(gui::SLOT_BLUE));
    gui::textout(screen, label, x - 8, y + 8, gui::text_color(gui::SLOT_WHITE, gui::SLOT_BLUE));
    return D_O_K;
}

}  // namespace

int rgb_value_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_START: remember(d); return D_O_K;
    case MSG_DRAW: return value_box_draw(d, c);
    default: return D_O_K;
    }
}

int color_display_proc(int msg, DIALOG* d, int c) {
    return msg == MSG_DRAW ? color_display_draw(d) : D_O_K;
}

void load_color_sliders() {
    const RGB& entry = edit_palette[current_color];
    sliders[0]->d1 = entry.r;
    sliders[1]->d1 = entry.g;
    sliders[2]->d1 = entry.b;
    // The boxes take the loaded values as seen: loading never writes a colour.
    for (DIALOG* box : value_boxes) remember(box);
}

void redraw_color_controls() {
    if (current_panel() != PANEL_PALETTE) return;
    for (DIALOG* slider : sliders) gui::send_message(slider, MSG_DRAW, 0);
    gui::send_message(&palette_panel_dialog[PAL_COLOR_DISPLAY], MSG_DRAW, 0);
}
