// The Misc panel's dialog: the size display with its sliders and arrows,
// "Square bitmap", "Stretch to new size", "320x240 aspect on preview" and the
// free-memory lines.
//
// A slider or arrow only moves the tentative size while the button is held;
// the sprite is resized once, when the button is released with the value
// changed.  The size display's state tells each of its redraws what it means.
#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "edit/canvas.h"
#include "edit/history_actions.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "gui/text.h"
#include "gui/widgets.h"
#include "model/sprite.h"
#include "ops/free_memory.h"
#include "ops/resize.h"

#include "panels/misc_panel.h"
#include "panels/panel_keys.h"
#include "shell/resources.h"
#include "shell/settings.h"

namespace {

constexpr int KNOB = 8;     // slider thumb length in value units
constexpr int TOTAL = 128;  // slider range: values 0 … 120, sizes 8 … 128
constexpr int START_VALUE = 24;
constexpr const char* SIZE_FORMAT = "%3d x %d  ";

#define SIZE_SLIDER(y) \
    OBJ(size_slider_proc, 166, y, 128, 15, 4, KNOB, 0, START_VALUE, TOTAL, &misc_panel_dialog[MISC_SIZE_DISPLAY])
#define SIZE_ARROW_INC(y, slider) \
    OBJ(size_arrow_inc_proc, 296, y, 15, 15, 0, 0, 0, RES_SLIDER_RIGHT_UP, RES_SLIDER_RIGHT_DOWN, slider)
#define SIZE_ARROW_DEC(y, slider) \
    OBJ(size_arrow_dec_proc, 149, y, 15, 15, 0, 0, 0, RES_SLIDER_LEFT_UP, RES_SLIDER_LEFT_DOWN, slider)

}  // namespace

DIALOG misc_panel_dialog[MISC_OBJECT_COUNT + 1] = {
    OBJ(gui::d_panel_proc, 108, 321, 239, 112, 0, 6, 0, 3, 0, nullptr),                        // 0
    OBJ(gui::d_panel_proc, 108, 435, 239, 44, 0, 6, 0, 1, 0, nullptr),                         // 1
    OBJ(gui::d_panel_proc, 349, 321, 156, 98, 0, 6, 0, 2, 0, nullptr),                         // 2
    OBJ(gui::d_panel_proc, 349, 421, 156, 58, 0, 6, 0, 0, 0, nullptr),                         // 3
    OBJ(size_display_proc, 228, 329, 0, 0, 3, 6, 0, 0, 0, nullptr),                            // 4
    OBJ(gui::d_slot_text_proc, 116, 348, 0, 0, 3, 6, 0, 0, 0, "x :"),                          // 5
    OBJ(gui::d_slot_text_proc, 116, 368, 0, 0, 3, 6, 0, 0, 0, "y :"),                          // 6
    OBJ(gui::d_well_proc, 147, 346, 166, 19, 0, 6, 0, 0, 0, nullptr),                          // 7
    OBJ(gui::d_well_proc, 147, 367, 166, 19, 0, 6, 0, 0, 0, nullptr),                          // 8
    SIZE_SLIDER(348),                                                                          // 9
    SIZE_SLIDER(369),                                                                          // 10
    SIZE_ARROW_INC(348, &misc_panel_dialog[MISC_WIDTH_SLIDER]),                                // 11
    SIZE_ARROW_INC(369, &misc_panel_dialog[MISC_HEIGHT_SLIDER]),                               // 12
    SIZE_ARROW_DEC(348, &misc_panel_dialog[MISC_WIDTH_SLIDER]),                                // 13
    SIZE_ARROW_DEC(369, &misc_panel_dialog[MISC_HEIGHT_SLIDER]),                               // 14
    OBJ(square_bitmap_proc, 116, 389, 20, 17, 0, 0, D_SELECTED, 0, 0, "Square bitmap"),        // 15
    OBJ(gui::d_checkbox_proc, 116, 409, 20, 17, 0, 0, D_SELECTED, 0, 0, "Stretch to new size"),  // 16
    OBJ(preview_aspect_proc, 116, 449, 20, 17, 0, 0, D_SELECTED, 0, 0, "320x240 aspect on preview"),  // 17
    OBJ(gui::d_label_proc, 363, 329, 0, 0, 3, 6, 0, 1, 0, "Free mem:"),                        // 18
    OBJ(gui::d_slot_text_proc, 363, 353, 0, 0, 3, 6, 0, 0, 0, "Physical:"),                    // 19
    OBJ(gui::d_slot_text_proc, 363, 385, 0, 0, 3, 6, 0, 0, 0, "Virtual:"),                     // 20
    OBJ(memory_value_proc, 395, 369, 0, 0, 3, 6, 0, FREE_PHYSICAL, 0, nullptr),                // 21
    OBJ(memory_value_proc, 395, 401, 0, 0, 3, 6, 0, FREE_VIRTUAL, 0, nullptr),                 // 22
    OBJ(gui::d_label_proc, 116, 329, 0, 0, 3, 6, 0, 1, 0, "Bitmap size :"),                    // 23
    PANEL_KEYBOARD_OBJECTS,                                                                    // 24 … 31
    DIALOG_END,
};

SizeDisplayState size_display_state = SIZE_SHOW;

namespace {

DIALOG& object(int i) { return misc_panel_dialog[i]; }
DIALOG& width_slider() { return object(MISC_WIDTH_SLIDER); }
DIALOG& height_slider() { return object(MISC_HEIGHT_SLIDER); }

void set_tentative(int w, int h) {
    misc_size.tentative_w = w;
    misc_size.tentative_h = h;
}

// The sliders' values and their record always change together.
void set_sliders(int width_value, int height_value) {
    misc_size.width_slider = width_value;
    misc_size.height_slider = height_value;
    width_slider().d1 = width_value;
    height_slider().d1 = height_value;
}

void follow_sprite_size() {
    set_tentative(edited_sprite().sprite_w(), edited_sprite().sprite_h());
    set_sliders(misc_slider_value(edited_sprite().sprite_w()), misc_slider_value(edited_sprite().sprite_h()));
}

void draw_sliders(SizeDisplayState state) {
    const SizeDisplayState was = size_display_state;
    size_display_state = state;
    gui::send_message(&width_slider(), MSG_DRAW, 0);
    gui::send_message(&height_slider(), MSG_DRAW, 0);
    size_display_state = was;
}

// ---- size display ---------------------------------------------------------

void draw_size_text(const DIALOG* d) {
    char text[32];
    std::snprintf(text, sizeof text, SIZE_FORMAT, misc_size.tentative_w, misc_size.tentative_h);
    gui::text_mode(gui::slot_color(d->bg));
    gui::textout(screen, text, d->x, d->y, gui::text_color(d->fg, d->bg));
}

// With "Square bitmap" the slider that did not move follows the one that did;
// redrawing it must not come back here, hence the mute state meanwhile.
void track_sliders() {
    const int x = width_slider().d1 + MISC_SLIDER_OFFSET;
    const int y = height_slider().d1 + MISC_SLIDER_OFFSET;
    if (!square_bitmap) {
        set_tentative(x, y);
    } else {
        size_display_state = SIZE_MUTE;
        // The width slider where it was: the height slider is the one moving.
        // (Its value, not the tentative width, tells: a sprite smaller than 8
        // shows a tentative width the slider cannot have.)
        if (width_slider().d1 == misc_size.width_slider) {
            set_tentative(y, y);
            width_slider().d1 = y - MISC_SLIDER_OFFSET;
            gui::send_message(&width_slider(), MSG_DRAW, 0);
        } else {
            set_tentative(x, x);
            height_slider().d1 = x - MISC_SLIDER_OFFSET;
            gui::send_message(&height_slider(), MSG_DRAW, 0);
        }
        size_display_state = SIZE_TRACK;
    }
    misc_size.width_slider = width_slider().d1;
    misc_size.height_slider = height_slider().d1;
}

// Back to the sprite's own size: after a change made elsewhere in the panel,
// or after a resize that could not be done.
void refresh_size(DIALOG* d) {
    follow_sprite_size();
    redraw_whole_canvas();
    if (!misc_panel_shown()) return;
    const SizeDisplayState was = size_display_state;
    size_display_state = SIZE_SHOW;
    draw_size_text(d);
    draw_sliders(SIZE_MUTE);
    size_display_state = was;
}

void apply_size(DIALOG* d) {
    if (resize_sprite(misc_size.tentative_w, misc_size.tentative_h, stretch_on_resize())) {
        gui::show_message(gui::MESSAGE_NO_MEMORY_STRETCH);
        refresh_size(d);
    }
}

void size_display_start() {
    follow_sprite_size();
    size_display_state = SIZE_SHOW;
}

void size_display_draw(DIALOG* d) {
    switch (size_display_state) {
    case SIZE_SHOW: draw_size_text(d); break;
    case SIZE_TRACK:
        track_sliders();
        draw_size_text(d);
        break;
    case SIZE_APPLY: apply_size(d); break;
    case SIZE_REFRESH: refresh_size(d); break;
    case SIZE_MUTE: break;
    }
}

// ---- sliders and arrows ------------------------------------------------------

// The size the user moved to is applied once, when the button comes up.  A
// drag that came back to where it started resizes nothing, and the display
// and the other slider go back with it.
int resize_on_release(DIALOG* slider, gui::DialogProc base, DIALOG* d, int c) {
    const int before = slider->d1;
    const MiscSizeState remembered = misc_size;
    const SizeDisplayState was = size_display_state;
    size_display_state = SIZE_TRACK;
    const int r = base(MSG_CLICK, d, c);
    if (slider->d1 != before) {
        size_display_state = SIZE_APPLY;
        input::wait_retrace();
        gui::PointerHidden hidden;
        gui::send_message(&object(MISC_SIZE_DISPLAY), MSG_DRAW, 0);
    } else if (remembered.tentative_w != misc_size.tentative_w || remembered.tentative_h != misc_size.tentative_h ||
               remembered.height_slider != height_slider().d1 || remembered.width_slider != width_slider().d1) {
        set_tentative(remembered.tentative_w, remembered.tentative_h);
        set_sliders(remembered.width_slider, remembered.height_slider);
        input::wait_retrace();
        gui::PointerHidden hidden;
        draw_sliders(SIZE_SHOW);
    }
    size_display_state = was;
    return r;
}

int size_control(gui::DialogProc base, DIALOG* slider, int msg, DIALOG* d, int c) {
    if (msg != MSG_CLICK || !slider) return base(msg, d, c);
    return resize_on_release(slider, base, d, c);
}

// ---- check boxes -------------------------------------------------------------

// The boxes show the settings they stand for (the configuration sets those
// before the panel ever draws), except while a click is toggling them.
bool box_clicking = false;

void show_setting(DIALOG* d, bool on) {
    if (box_clicking) return;
    if (on) d->flags |= D_SELECTED;
    else d->flags &= ~D_SELECTED;
}

// True when the click toggled the box.
bool click_box(DIALOG* d, int c) {
    const bool before = d->flags & D_SELECTED;
    box_clicking = true;
    gui::d_checkbox_proc(MSG_CLICK, d, c);
    box_clicking = false;
    return static_cast<bool>(d->flags & D_SELECTED) != before;
}

// A sprite that cannot be made square leaves the box unticked: the setting
// must never claim a square sprite that is not.
void square_turned_on(DIALOG* d) {
    square_bitmap = true;
    if (edited_sprite().sprite_w() != edited_sprite().sprite_h()) {
        const int side = std::max(edited_sprite().sprite_w(), edited_sprite().sprite_h());
        if (resize_sprite(side, side, stretch_on_resize())) {
            gui::show_message(gui::MESSAGE_NO_MEMORY_STRETCH);
            square_bitmap = false;
            d->flags &= ~D_SELECTED;
            input::wait_retrace();
            gui::redraw_object(d);
            return;
        }
    }
    input::wait_retrace();
    gui::PointerHidden hidden;
    draw_size_display(SIZE_REFRESH);
}

void aspect_changed(bool on) {
    settings.preview_aspect = on;
    input::wait_retrace();
    gui::PointerHidden hidden;
    redraw_preview(0);
    redraw_preview(1);
}

}  // namespace

void draw_size_display(SizeDisplayState state) {
    const SizeDisplayState was = size_display_state;
    size_display_state = state;
    gui::send_message(&object(MISC_SIZE_DISPLAY), MSG_DRAW, 0);
    size_display_state = was;
}

bool stretch_on_resize() { return object(MISC_STRETCH_BOX).flags & D_SELECTED; }

void set_stretch_on_resize(bool on) {
    if (on) object(MISC_STRETCH_BOX).flags |= D_SELECTED;
    else object(MISC_STRETCH_BOX).flags &= ~D_SELECTED;
}

int size_display_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_START: size_display_start(); break;
    case MSG_DRAW: size_display_draw(d); break;
    default: break;
    }
    return D_O_K;
}

int size_slider_proc(int msg, DIALOG* d, int c) { return size_control(gui::d_hslider_proc, d, msg, d, c); }

int size_arrow_inc_proc(int msg, DIALOG* d, int c) {
    return size_control(gui::d_arrow_inc_proc, static_cast<DIALOG*>(d->dp), msg, d, c);
}

int size_arrow_dec_proc(int msg, DIALOG* d, int c) {
    return size_control(gui::d_arrow_dec_proc, static_cast<DIALOG*>(d->dp), msg, d, c);
}

int square_bitmap_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_START || msg == MSG_DRAW) show_setting(d, square_bitmap);
    if (msg != MSG_CLICK) return gui::d_checkbox_proc(msg, d, c);
    if (click_box(d, c)) {
        if (d->flags & D_SELECTED) square_turned_on(d);
        else square_bitmap = false;
    }
    return D_O_K;
}

int preview_aspect_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_START || msg == MSG_DRAW) show_setting(d, settings.preview_aspect);
    if (msg != MSG_CLICK) return gui::d_checkbox_proc(msg, d, c);
    if (click_box(d, c)) aspect_changed(d->flags & D_SELECTED);
    return D_O_K;
}
