// The pop-up runs again after every change it makes: each button closes it,
// its change is made (and the history's own redraw of the screen beneath
// done, for Ctrl+Z and Ctrl+Y), and it opens again over the new state.  So
// the pop-up never draws over what changed beneath it, and every change
// goes through the one path that makes it a step.
#include "panels/anim_popup.h"
#include "panels/popup_history_keys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "edit/history_actions.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "gui/text.h"
#include "gui/widgets.h"
#include "model/animations.h"
#include "panels/anim_edits.h"

namespace {

// The whole of the longest name: a name from a file shown cut would be
// renamed to its beginning by a Rename that meant to keep it.
constexpr int NAME_FIELD_LENGTH = static_cast<int>(MAX_ANIMATION_NAME_LENGTH);
constexpr int DURATION_FIELD_LENGTH = 5;
constexpr const char* TITLE = "Animations";

char name_text[NAME_FIELD_LENGTH + 1];
char duration_text[DURATION_FIELD_LENGTH + 1];
char direction_caption[32];
char loop_caption[16];
int chosen_frame = 0;

// What the key object asked for, the pop-up being closed for it.
PopupHistoryKey key_ask = PopupHistoryKey::none;

int list_proc(int msg, DIALOG* d, int c);
int frames_proc(int msg, DIALOG* d, int c);
int text_proc(int msg, DIALOG* d, int c);

#define BUTTON(x, y, w, caption) OBJ(gui::d_bevel_button_proc, x, y, w, 18, 0, 0, D_EXIT, 0, 0, caption)

}  // namespace

DIALOG anim_popup_dialog[POPUP_OBJECT_COUNT + 1] = {
    OBJ(gui::d_alert_frame_proc, 0, 0, 456, 252, 0, 0, 0, 0, 0, nullptr),                         // 0
    OBJ(gui::d_alert_line_proc, 228, 8, 0, 0, 0, 0, 0, 0, 0, TITLE),                              // 1
    OBJ(gui::d_alert_line_proc, 0, 22, 456, 2, 0, 0, 0, 0, 0, "_"),                               // 2
    OBJ(list_proc, 12, 32, 200, 126, 0, 0, 0, 0, 0, nullptr),                                     // 3
    OBJ(frames_proc, 224, 32, 220, 126, 0, 0, 0, 0, 0, nullptr),                                  // 4
    OBJ(text_proc, 12, 170, 0, 0, 0, 0, 0, 0, 0, "Name"),                                          // 5
    OBJ(gui::d_edit_field_proc, 56, 170, 156, 10, gui::SLOT_WHITE, gui::SLOT_BLACK, 0, NAME_FIELD_LENGTH, 0,
        name_text),                                                                                // 6
    OBJ(text_proc, 224, 170, 0, 0, 0, 0, 0, 0, 0, "Time (ms)"),                                    // 7
    OBJ(gui::d_edit_field_proc, 308, 170, 48, 10, gui::SLOT_WHITE, gui::SLOT_BLACK, 0, DURATION_FIELD_LENGTH, 0,
        duration_text),                                                                            // 8
    BUTTON(364, 166, 80, "Set time"),                                                              // 9
    BUTTON(12, 196, 96, "New from run"),                                                           // 10
    BUTTON(124, 196, 88, "Rename"),                                                                // 11
    BUTTON(12, 222, 104, "Delete"),                                                                // 12
    BUTTON(224, 196, 176, direction_caption),                                                      // 13
    BUTTON(224, 222, 104, loop_caption),                                                           // 14
    BUTTON(364, 222, 80, "Close"),                                                                 // 15
    OBJ(popup_history_keys_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, &key_ask),                                           // 16
    DIALOG_END,
};

namespace {

// ---- the two lists --------------------------------------------------------

// The first row shown so that the chosen one is in view, near the middle
// when the list is longer than its box: a click on an edge row brings the
// rows beyond it into view.
int first_row(int chosen, int count) { return first_row_in_view(chosen, count, POPUP_LIST_ROWS); }

int chosen_row() {
    if (anim_chosen.empty()) return 0;
    for (size_t i = 0; i < animations.list.size(); ++i)
        if (animations.list[i].name == anim_chosen) return static_cast<int>(i) + 1;
    return 0;
}

const char* const RUN_ROW = "(the run START..END)";

std::string list_row(int row) { return row == 0 ? RUN_ROW : animations.list[row - 1].name; }

std::string frame_row(const Animation& a, int i) {
    char text[64];
    std::snprintf(text, sizeof text, "%-16.16s %5d ms", a.frames[i].sprite.c_str(), a.frames[i].duration);
    return text;
}

// A well of rows, the chosen one on blue.
void draw_rows(const DIALOG* d, int count, int chosen, std::string (*row)(int, const void*), const void* data) {
    rectfill(screen, d->x + 1, d->y + 1, d->x + d->w - 1, d->y + d->h - 1, gui::slot_color(gui::SLOT_BLACK));
    rect(screen, d->x, d->y, d->x + d->w, d->y + d->h, gui::slot_color(gui::SLOT_DARK_GREY));
    int cl, ct, cr, cb;
    get_clip_rect(screen, &cl, &ct, &cr, &cb);
    set_clip_rect(screen, d->x + 1, d->y + 1, d->x + d->w - 2, d->y + d->h - 1);
    const int first = first_row(chosen, count);
    for (int r = first; r < count && r < first + POPUP_LIST_ROWS; ++r) {
        const int y = d->y + POPUP_LIST_INSET + (r - first) * POPUP_ROW_HEIGHT;
        const bool on = r == chosen;
        if (on) rectfill(screen, d->x + 2, y - 1, d->x + d->w - 2, y + POPUP_ROW_HEIGHT - 2,
                         gui::slot_color(gui::SLOT_BLUE));
        gui::text_mode(-1);
        gui::textout(screen, row(r, data).c_str(), d->x + 4, y,
                     gui::text_color(gui::SLOT_WHITE, on ? gui::SLOT_BLUE : gui::SLOT_BLACK));
    }
    set_clip_rect(screen, cl, ct, cr, cb);
}

// The row a click falls on, or -1.
int clicked_row(const DIALOG* d, int chosen, int count) {
    const int dy = input::mouse_y() - d->y - POPUP_LIST_INSET + 1;
    if (dy < 0) return -1;
    const int r = first_row(chosen, count) + dy / POPUP_ROW_HEIGHT;
    return r < count ? r : -1;
}

void wait_for_release() {
    while (input::mouse_b()) input::pause();
}

int list_proc(int msg, DIALOG* d, int) {
    const int count = static_cast<int>(animations.list.size()) + 1;
    if (msg == MSG_DRAW)
        draw_rows(d, count, chosen_row(), [](int r, const void*) { return list_row(r); }, nullptr);
    if (msg != MSG_CLICK) return D_O_K;
    const int r = clicked_row(d, chosen_row(), count);
    wait_for_release();
    if (r < 0) return D_O_K;
    d->d1 = r;
    return D_CLOSE;
}

int frames_proc(int msg, DIALOG* d, int) {
    const Animation* a = anim_chosen_animation();
    const int count = a ? static_cast<int>(a->frames.size()) : 0;
    if (msg == MSG_DRAW)
        draw_rows(d, count, chosen_frame,
                  [](int r, const void* p) { return frame_row(*static_cast<const Animation*>(p), r); }, a);
    if (msg != MSG_CLICK) return D_O_K;
    const int r = clicked_row(d, chosen_frame, count);
    wait_for_release();
    if (r < 0) return D_O_K;
    d->d1 = r;
    return D_CLOSE;
}


// A caption on the box's grey: white over a dark shadow, as the box's lines.
int text_proc(int msg, DIALOG* d, int) {
    if (msg != MSG_DRAW) return D_O_K;
    const char* text = static_cast<const char*>(d->dp);
    gui::text_mode(-1);
    gui::textout(screen, text, d->x, d->y + 1, gui::slot_color(gui::SLOT_DARK_GREY));
    gui::textout(screen, text, d->x, d->y, gui::text_color(gui::SLOT_WHITE, gui::SLOT_GREY));
    return D_O_K;
}

// ---- the state shown ------------------------------------------------------

const char* direction_word(AnimationDirection d) {
    switch (d) {
    case AnimationDirection::reverse: return "reverse";
    case AnimationDirection::ping_pong: return "ping-pong";
    case AnimationDirection::forward: break;
    }
    return "forward";
}

AnimationDirection next_direction(AnimationDirection d) {
    switch (d) {
    case AnimationDirection::forward: return AnimationDirection::reverse;
    case AnimationDirection::reverse: return AnimationDirection::ping_pong;
    case AnimationDirection::ping_pong: break;
    }
    return AnimationDirection::forward;
}

void copy_field(char* field, size_t room, const std::string& text) {
    std::snprintf(field, room, "%s", text.c_str());
}

// The name and time fields show the chosen animation and frame; what the
// user typed stays until another one is chosen.
void show_choice() {
    const Animation* a = anim_chosen_animation();
    copy_field(name_text, sizeof name_text, a ? a->name : "");
    const bool has_frame = a && chosen_frame < static_cast<int>(a->frames.size());
    copy_field(duration_text, sizeof duration_text, has_frame ? std::to_string(a->frames[chosen_frame].duration) : "");
}

// The captions and which objects can be used now.
void show_state() {
    const Animation* a = anim_chosen_animation();
    if (a && chosen_frame >= static_cast<int>(a->frames.size())) chosen_frame = 0;
    std::snprintf(direction_caption, sizeof direction_caption, "Direction: %s",
                  a ? direction_word(a->direction) : "-");
    std::snprintf(loop_caption, sizeof loop_caption, "Loop: %s", !a ? "-" : (a->loop ? "on" : "off"));
    for (int i : {POPUP_SET_DURATION, POPUP_RENAME, POPUP_DELETE, POPUP_DIRECTION, POPUP_LOOP}) {
        if (a) anim_popup_dialog[i].flags &= ~D_DISABLED;
        else anim_popup_dialog[i].flags |= D_DISABLED;
    }
    anim_popup_dialog[POPUP_NAME_FIELD].d2 = static_cast<int>(std::strlen(name_text));
    anim_popup_dialog[POPUP_DURATION_FIELD].d2 = static_cast<int>(std::strlen(duration_text));
}

void choose(int row) {
    anim_chosen = row == 0 ? "" : animations.list[row - 1].name;
    chosen_frame = 0;
    show_choice();
}

// What the object that closed the pop-up asks; "" or the message why not.
std::string act(int object) {
    const Animation* a = anim_chosen_animation();
    const std::string name = a ? a->name : "";
    std::string message;
    switch (object) {
    case POPUP_LIST: choose(anim_popup_dialog[POPUP_LIST].d1); break;
    case POPUP_FRAMES:
        chosen_frame = anim_popup_dialog[POPUP_FRAMES].d1;
        show_choice();
        break;
    case POPUP_NEW:
        message = anim_make_from_run(name_text);
        if (message.empty()) chosen_frame = 0;
        break;
    case POPUP_RENAME: message = anim_rename(name, name_text); break;
    case POPUP_DELETE:
        message = anim_delete(name);
        if (message.empty()) choose(0);
        break;
    case POPUP_SET_DURATION: message = anim_set_duration(name, chosen_frame, duration_text); break;
    case POPUP_DIRECTION:
        message = a ? anim_set_direction(name, next_direction(a->direction)) : ANIM_NONE_CHOSEN;
        break;
    case POPUP_LOOP: message = a ? anim_set_loop(name, !a->loop) : ANIM_NONE_CHOSEN; break;
    default: break;
    }
    return message;
}

// Undo and redo as the editor's keys do them, shown on the screen beneath.
// An undone rename takes the chosen name away: the animation in the chosen
// row stays chosen, under the name it has again.
void take_key_ask() {
    const int row = chosen_row();
    take_popup_history_key(key_ask);
    anim_animations_changed();
    if (anim_chosen.empty() && row > 0 && row <= static_cast<int>(animations.list.size()))
        anim_chosen = animations.list[row - 1].name;
    show_choice();
}

bool closes(int r) { return r < 0 || r == POPUP_CLOSE || r == POPUP_FRAME; }

}  // namespace

void anim_animations_popup() {
    gui::centre_dialog_on_screen(anim_popup_dialog);
    chosen_frame = 0;
    key_ask = PopupHistoryKey::none;
    show_choice();
    int focus = POPUP_NAME_FIELD;
    for (;;) {
        show_state();
        const int r = gui::run_popup(anim_popup_dialog, focus);
        if (key_ask != PopupHistoryKey::none) {
            take_key_ask();
            continue;
        }
        if (closes(r)) return;
        focus = r == POPUP_FRAMES || r == POPUP_SET_DURATION ? POPUP_DURATION_FIELD : POPUP_NAME_FIELD;
        const std::string message = act(r);
        // A refused change keeps what was typed, for the user to mend.
        if (!message.empty()) gui::show_box(TITLE, message.c_str(), "  OK  ", nullptr);
        else if (r != POPUP_LIST && r != POPUP_FRAMES) show_choice();
    }
}
