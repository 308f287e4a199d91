// The Anim panel's dialog, its own widgets (the animation preview, the START
// and END boxes, the speed text and the small captions) and the actions of
// its buttons.
#include "panels/anim_panel.h"

#include <algorithm>
#include <cstdio>

#include "core/alloc.h"
#include "edit/bank_list.h"
#include "edit/history_actions.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/fill.h"
#include "gui/input.h"
#include "gui/text.h"
#include "gui/widgets.h"
#include "model/bank.h"

#include "panels/anim_popup.h"
#include "panels/anim_run.h"
#include "panels/panel_keys.h"
#include "panels/playback.h"
#include "shell/main_screen.h"
#include "shell/resources.h"
#include "shell/settings.h"

namespace {

constexpr const char* SPEED_FORMAT = "Anim speed (fps) : %2d";
constexpr int TRANSPARENT = 0;

void set_start_action(DIALOG*, int);
void set_end_action(DIALOG*, int);
void rewind_action(DIALOG*, int);
void step_back_action(DIALOG*, int);
void step_forward_action(DIALOG*, int);
void play_action(DIALOG*, int);
void speed_up_action(DIALOG*);
void speed_down_action(DIALOG*);

#define BUTTON(x, y, up, down, action) \
    OBJ(gui::d_framed_image_button_proc, x, y, 35, 21, 0, 6, 0, up, down, action)

}  // namespace

DIALOG anim_panel_dialog[ANIM_OBJECT_COUNT + 1] = {
    OBJ(gui::d_panel_proc, 108, 321, 117, 83, 0, 6, 0, 3, 0, nullptr),                          // 0
    OBJ(gui::d_panel_proc, 227, 321, 117, 83, 0, 6, 0, 3, 0, nullptr),                          // 1
    OBJ(gui::d_panel_proc, 346, 321, 159, 158, 0, 6, 0, 0, 0, nullptr),                         // 2
    OBJ(gui::d_panel_proc, 108, 406, 236, 36, 0, 6, 0, 3, 0, nullptr),                          // 3
    OBJ(gui::d_panel_proc, 108, 444, 236, 35, 0, 6, 0, 1, 0, nullptr),                          // 4
    OBJ(anim_preview_proc, 357, 332, 136, 136, 0, 6, 0, 0, 0, nullptr),                         // 5
    OBJ(gui::d_checkbox_proc, 115, 408, 20, 17, 0, 0, 0, 0, 0, "Ping pong"),                    // 6
    OBJ(anim_frame_box_proc, 115, 325, 67, 74, 0, 6, 0, 0, 0, &anim_start),                     // 7
    OBJ(anim_frame_box_proc, 234, 325, 67, 74, 0, 6, 0, 0, 0, &anim_end),                       // 8
    OBJ(gui::d_checkbox_proc, 234, 408, 20, 17, 0, 0, 0, 0, 0, "Loop"),                         // 9
    BUTTON(153, 451, RES_ANIM_REWIND_UP, RES_ANIM_REWIND_DOWN, rewind_action),                  // 10
    BUTTON(190, 451, RES_ANIM_TRANSPORT_A_UP, RES_ANIM_TRANSPORT_A_DOWN, step_back_action),     // 11
    BUTTON(227, 451, RES_ANIM_PLAY_UP, RES_ANIM_PLAY_DOWN, play_action),                        // 12
    BUTTON(264, 451, RES_ANIM_TRANSPORT_B_UP, RES_ANIM_TRANSPORT_B_DOWN, step_forward_action),  // 13
    BUTTON(186, 326, RES_ANIM_START_UP, RES_ANIM_START_DOWN, set_start_action),                 // 14
    BUTTON(305, 326, RES_ANIM_START_UP, RES_ANIM_START_DOWN, set_end_action),                   // 15
    OBJ(anim_speed_text_proc, 118, 426, 0, 0, 3, 6, 0, 0, 0, nullptr),                          // 16
    OBJ(gui::d_well_proc, 292, 424, 16, 16, 0, 6, 0, 0, 0, nullptr),                            // 17
    OBJ(gui::d_repeat_button_proc, 294, 426, 12, 5, 0, 0, 0, RES_SPEED_UP_UP, RES_SPEED_UP_DOWN,
        speed_up_action),                                                                       // 18
    OBJ(gui::d_repeat_button_proc, 294, 433, 12, 5, 0, 0, 0, RES_SPEED_DOWN_UP, RES_SPEED_DOWN_DOWN,
        speed_down_action),                                                                     // 19
    OBJ(anim_caption_proc, 189, 352, 0, 0, 3, 6, 0, 0, 0, "START"),                             // 20
    OBJ(anim_caption_proc, 308, 352, 0, 0, 3, 6, 0, 0, 0, "END"),                               // 21
    // Left of the transport buttons, as wide and high as they are.
    OBJ(anim_animations_button_proc, 113, 451, 35, 21, 0, 0, D_EXIT, 0, 0, "ANIMS"),            // 22
    PANEL_KEYBOARD_OBJECTS,                                                                     // 23 … 30
    DIALOG_END,
};

namespace {

// The preview's drawing area: made once at start-up over the box's interior.
BITMAP* preview_area = nullptr;

// Draws `text` in the small font of sprite names (the interface font when the
// table lacks it); the interface font is current again afterwards.
void small_text(const char* text, int x, int y, int color) {
    FONT* const interface_font = font;
    if (FONT* small = res_font(RES_FONT_SMALL)) font = small;
    gui::textout(screen, text, x, y, color);
    font = interface_font;
}

int small_text_length(const char* text) {
    FONT* small = res_font(RES_FONT_SMALL);
    return text_length(small ? small : font, text);
}

// ---- the preview ------------------------------------------------------------

// The frame centred in the area, twice its size with "320x240 aspect on
// preview", colour 0 around it (all of the area when there is no picture).
void draw_frame_picture(BITMAP* area, const SPRITE_ENTRY* frame) {
    BITMAP* picture = frame ? frame->bitmap : nullptr;
    if (!picture) {
        clear_to_color(area, TRANSPARENT);
        return;
    }
    const int k = settings.preview_aspect ? 2 : 1;
    const int w = picture->w * k, h = picture->h * k;
    const int x = k == 2 ? (area->w >> 1) - picture->w : (area->w >> 1) - (picture->w >> 1);
    const int y = k == 2 ? (area->h >> 1) - picture->h : (area->h >> 1) - (picture->h >> 1);
    gui::fill_around(area, x, y, w, h, TRANSPARENT);
    if (k == 2) stretch_blit(picture, area, 0, 0, picture->w, picture->h, x, y, w, h);
    else blit(picture, area, 0, 0, x, y, w, h);
}

// ---- the START and END boxes ---------------------------------------------------

// The box holds one cell drawn as the bank list draws its cells: a 64 x 64
// picture area with the name under it, edges one pixel outside.
constexpr int CELL_LEFT = 2, CELL_TOP = 3;
constexpr int PICTURE = 64;
constexpr int CELL_BOTTOM = 69;    // the cell's lower edge, y + 69
constexpr int VACANT_BOTTOM = 70;  // a vacant cell is black down to y + 70
constexpr int NAME_DY = 64;
constexpr int STRIP_BOTTOM = 68;   // colour 0 reaches down to y + 68

void draw_box_edges(const DIALOG* d) {
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    const int dark = gui::slot_color(d->bg - 1), light = gui::slot_color(d->bg + 1);
    hline(screen, x, y + 1, x + w - 1, dark);
    vline(screen, x, y + 1, y + h - 1, dark);
    hline(screen, x, y + h, x + w, light);
    vline(screen, x + w, y + 1, y + h - 1, light);
    putpixel(screen, x + 1, y + h - 1, gui::slot_color(gui::SLOT_BLACK));
}

void draw_vacant_cell(int x, int y) {
    const int black = gui::slot_color(gui::SLOT_BLACK);
    vline(screen, x - 1, y - 1, y + CELL_BOTTOM, black);
    hline(screen, x - 1, y - 1, x + PICTURE, black);
    rectfill(screen, x, y, x + PICTURE, y + VACANT_BOTTOM, black);
}

// Centred under the picture, moved back inside the box when it would run out
// of it, and cut only when it is wider than the box.
void draw_cell_name(const DIALOG* d, int x, int y, const char* name) {
    const int inner_left = d->x + 1, inner_right = d->x + d->w - 1;
    const int len = small_text_length(name);
    int left = x + PICTURE / 2 - len / 2;
    if (left + len - 1 > inner_right) left = inner_right - len + 1;
    if (left < inner_left) left = inner_left;
    int cl, ct, cr, cb;
    get_clip_rect(screen, &cl, &ct, &cr, &cb);
    set_clip_rect(screen, inner_left, d->y + 2, inner_right, d->y + d->h - 1);
    const int mode = gui::current_text_mode();
    gui::text_mode(-1);
    small_text(name, left, y + NAME_DY, gui::slot_color(gui::SLOT_WHITE));
    gui::text_mode(mode);
    set_clip_rect(screen, cl, ct, cr, cb);
}

void draw_used_cell(const DIALOG* d, int x, int y, const SPRITE_ENTRY* e) {
    const int grey = gui::slot_color(gui::SLOT_DARK_GREY);
    vline(screen, x - 1, y - 1, y + CELL_BOTTOM, grey);
    hline(screen, x - 1, y - 1, x + PICTURE, grey);
    hline(screen, x, y + CELL_BOTTOM, x + PICTURE, grey);
    vline(screen, x + PICTURE, y, y + CELL_BOTTOM, grey);
    if (e->bitmap) draw_thumbnail(e->bitmap, x, y);
    else rectfill(screen, x, y, x + PICTURE - 1, y + STRIP_BOTTOM, TRANSPARENT);
    const char* name = !e->bitmap ? "EMPTY" : (e->name ? e->name : "");
    draw_cell_name(d, x, y, name);
}

void draw_frame_box(const DIALOG* d) {
    draw_box_edges(d);
    const auto* variable = static_cast<SPRITE_ENTRY* const*>(d->dp);
    const SPRITE_ENTRY* e = variable ? *variable : nullptr;
    const int x = d->x + CELL_LEFT, y = d->y + CELL_TOP;
    if (e) draw_used_cell(d, x, y, e);
    else draw_vacant_cell(x, y);
}

// ---- texts ----------------------------------------------------------------------

void draw_speed_text(const DIALOG* d) {
    char text[40];
    std::snprintf(text, sizeof text, SPEED_FORMAT, anim_fps);
    gui::text_mode(gui::slot_color(gui::SLOT_BLUE));
    gui::textout(screen, text, d->x, d->y, gui::text_color(gui::SLOT_WHITE, gui::SLOT_BLUE));
}

void draw_caption(const DIALOG* d) {
    const char* text = d->dp ? static_cast<const char*>(d->dp) : "";
    gui::text_mode(gui::slot_color(gui::SLOT_BLUE));
    small_text(text, d->x, d->y, gui::text_color(gui::SLOT_WHITE, gui::SLOT_BLUE));
}

// ---- actions ------------------------------------------------------------------

void show_changes(bool start_box, bool end_box, bool preview) {
    if (!anim_panel_shown()) return;
    input::wait_retrace();
    gui::PointerHidden hidden;
    if (start_box) anim_draw_start_box();
    if (end_box) anim_draw_end_box();
    if (preview) anim_draw_preview();
}

void set_start_action(DIALOG*, int) {
    SPRITE_ENTRY* current = sprite_bank.current_sprite;
    if (!current) return;
    anim_start = current;
    anim_frame = current;
    anim_compute_direction();
    show_changes(true, false, true);
}

// A new END that leaves the shown frame outside the run brings the frame back
// to START: stepping from outside the run would walk away from END, and the
// preview would show a frame that playback never reaches.
void set_end_action(DIALOG*, int) {
    SPRITE_ENTRY* current = sprite_bank.current_sprite;
    if (!current) return;
    anim_end = current;
    anim_compute_direction();
    const bool frame_outside = anim_frame && anim_start && !anim_in_run(anim_frame);
    if (frame_outside) anim_frame = anim_start;
    show_changes(false, true, frame_outside);
}

void rewind_action(DIALOG*, int) {
    if (!anim_start || anim_frame == anim_start) return;
    anim_frame = anim_start;
    show_changes(false, false, true);
}

void step_forward_action(DIALOG*, int) {
    if (!anim_start || !anim_end || anim_frame == anim_end) return;
    anim_frame = anim_frame ? anim_step_forward(anim_frame, anim_direction) : anim_start;
    show_changes(false, false, true);
}

void step_back_action(DIALOG*, int) {
    if (!anim_start || !anim_end || anim_frame == anim_start) return;
    anim_frame = anim_frame ? anim_step_backward(anim_frame, anim_direction) : anim_start;
    show_changes(false, false, true);
}

void play_action(DIALOG*, int) { anim_play(); }

// The repeat button calls these on every pass while held, so each waits for
// the retrace to pace itself, also at the end of the range.
void change_speed(DIALOG*, int step) {
    input::wait_retrace();
    const int fps = std::clamp(anim_fps + step, ANIM_FPS_MIN, ANIM_FPS_MAX);
    if (fps == anim_fps) return;
    anim_fps = fps;
    gui::PointerHidden hidden;
    gui::send_message(&anim_panel_dialog[ANIM_SPEED_TEXT], MSG_DRAW, 0);
}

void speed_up_action(DIALOG* d) { change_speed(d, 1); }
void speed_down_action(DIALOG* d) { change_speed(d, -1); }

}  // namespace

bool anim_create_preview_area() {
    if (preview_area) return true;
    const DIALOG& box = anim_panel_dialog[ANIM_PREVIEW];
    if (!screen) return false;
    preview_area = new_sub_bitmap(screen, box.x + 1, box.y + 1, box.w - 2, box.h - 2);
    return preview_area != nullptr;
}

void anim_destroy_preview_area() {
    if (preview_area) destroy_bitmap(preview_area);
    preview_area = nullptr;
}

bool anim_loop_on() { return anim_panel_dialog[ANIM_LOOP_BOX].flags & D_SELECTED; }
bool anim_ping_pong_on() { return anim_panel_dialog[ANIM_PING_PONG_BOX].flags & D_SELECTED; }
bool anim_panel_shown() { return current_panel() == PANEL_ANIM; }

void anim_draw_preview() { gui::send_message(&anim_panel_dialog[ANIM_PREVIEW], MSG_DRAW, 0); }
void anim_draw_start_box() { gui::send_message(&anim_panel_dialog[ANIM_START_BOX], MSG_DRAW, 0); }
void anim_draw_end_box() { gui::send_message(&anim_panel_dialog[ANIM_END_BOX], MSG_DRAW, 0); }

int anim_preview_proc(int msg, DIALOG* d, int c) {
    if (msg != MSG_DRAW) return D_O_K;
    gui::d_sunken_outline_proc(MSG_DRAW, d, c);
    if (preview_area) draw_frame_picture(preview_area, anim_frame);
    return D_O_K;
}

int anim_frame_box_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_frame_box(d);
    return D_O_K;
}

int anim_speed_text_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_speed_text(d);
    return D_O_K;
}

// A bevelled button as the toolkit draws them, its caption in the small font
// of the panel's captions so that it fits the transport buttons' size.
int anim_animations_button_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) {
        void* caption = d->dp;
        d->dp = const_cast<char*>("");
        gui::d_bevel_button_proc(MSG_DRAW, d, c);
        d->dp = caption;
        const char* text = static_cast<const char*>(caption);
        const int off = (d->flags & D_SELECTED) ? 1 : 0;
        gui::text_mode(-1);
        small_text(text, d->x + (d->w - small_text_length(text)) / 2 + off, d->y + d->h / 2 - 3 + off,
                   gui::slot_color(gui::SLOT_BLACK));
        return D_O_K;
    }
    if (msg != MSG_CLICK || gui::d_bevel_button_proc(msg, d, c) != D_CLOSE) return D_O_K;
    anim_animations_popup();
    return D_O_K;
}

int anim_caption_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_caption(d);
    return D_O_K;
}
