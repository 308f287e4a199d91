// The pop-up closes before its action runs, so the action's own redraw of
// the screen (a palette set again, pictures changed) is never drawn over by
// the pop-up's picture of what lay beneath it.
#include "panels/palette_more.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/palette_remap.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "gui/widgets.h"
#include "model/color_work.h"
#include "model/palette.h"
#include "shell/status_line.h"

namespace {

constexpr const char* TITLE = "Colors by index";
constexpr int PLACE_LENGTH = 3;
constexpr int FILE_LENGTH = 255;

char colors_caption[48];
char place_text[PLACE_LENGTH + 1];
char file_text[FILE_LENGTH + 1];

#define BUTTON(x, y, w, caption) OBJ(gui::d_bevel_button_proc, x, y, w, 18, 0, 0, D_EXIT, 0, 0, caption)
#define CAPTION(x, y, text) OBJ(gui::d_slot_text_proc, x, y, 0, 0, gui::SLOT_BLACK, gui::SLOT_GREY, 0, 0, 0, text)

}  // namespace

DIALOG palette_more_dialog[MORE_OBJECT_COUNT + 1] = {
    OBJ(gui::d_alert_frame_proc, 0, 0, 320, 182, 0, 0, 0, 0, 0, nullptr),                        // 0
    OBJ(gui::d_alert_line_proc, 160, 8, 0, 0, 0, 0, 0, 0, 0, TITLE),                             // 1
    OBJ(gui::d_alert_line_proc, 0, 22, 320, 2, 0, 0, 0, 0, 0, "_"),                              // 2
    CAPTION(12, 32, colors_caption),                                                              // 3
    BUTTON(12, 50, 144, "Replace in sel."),                                                       // 4
    BUTTON(12, 76, 144, "Replace in sprite"),                                                     // 5
    BUTTON(12, 102, 144, "Replace in bank"),                                                      // 6
    BUTTON(164, 50, 144, "Swap A and B"),                                                         // 7
    BUTTON(164, 76, 144, "Move A..B"),                                                            // 8
    CAPTION(164, 106, "to place"),                                                                // 9
    OBJ(gui::d_edit_field_proc, 240, 104, 32, 10, gui::SLOT_WHITE, gui::SLOT_BLACK, 0, PLACE_LENGTH, 0,
        place_text),                                                                              // 10
    CAPTION(12, 134, "File"),                                                                     // 11
    OBJ(gui::d_edit_field_proc, 52, 132, 256, 10, gui::SLOT_WHITE, gui::SLOT_BLACK, 0, FILE_LENGTH, 0,
        file_text),                                                                               // 12
    BUTTON(12, 152, 144, "Remap to..."),                                                          // 13
    BUTTON(164, 152, 144, "Close"),                                                               // 14
    DIALOG_END,
};

namespace {

// A and B are the two drawing colours, the ones the palette grid marks.
void show_colors() {
    std::snprintf(colors_caption, sizeof colors_caption, "A: color %d   B: color %d", current_color, second_color);
    palette_more_dialog[MORE_PLACE_FIELD].d2 = static_cast<int>(std::strlen(place_text));
    palette_more_dialog[MORE_FILE_FIELD].d2 = static_cast<int>(std::strlen(file_text));
}

void refuse(const char* message) { gui::show_box(TITLE, message, "  OK  ", nullptr); }

void tell(const char* verb, long pixels) {
    char text[40];
    std::snprintf(text, sizeof text, "%s %ld px", verb, pixels);
    status_show(text);
}

// The place typed for the run A … B to start at, or -1 (the box shown).
int typed_place(int length) {
    const int last = PAL_SIZE - length;
    char* end = nullptr;
    const long place = std::strtol(place_text, &end, 10);
    if (place_text[0] && *end == 0 && place >= 0 && place <= last) return static_cast<int>(place);
    char message[64];
    std::snprintf(message, sizeof message, "Type a place from 0 to %d", last);
    refuse(message);
    return -1;
}

// Colour 0 is the transparent colour of every sprite: moved elsewhere, its
// pixels would still look the same here but stop being transparent.
bool moves_transparent(int first) {
    if (first != 0) return false;
    refuse("Color 0 is transparent: it stays in place");
    return true;
}

void swap_colors() {
    if (moves_transparent(std::min(current_color, second_color))) return;
    tell("Swapped", swap_entries_with_pixels(current_color, second_color));
}

void move_run() {
    const int first = std::min(current_color, second_color), last = std::max(current_color, second_color);
    if (moves_transparent(first)) return;
    const int place = typed_place(last - first + 1);
    if (place < 0 || moves_transparent(place)) return;
    const long changed = move_entries_with_pixels(first, last, place);
    if (changed >= 0) tell("Moved", changed);
}

void remap_to_file() {
    if (!file_text[0]) {
        refuse("Type the palette file's name");
        return;
    }
    const long changed = remap_to_palette_file(file_text);
    if (changed >= 0) tell("Remapped", changed);
}

void act(int object) {
    switch (object) {
    case MORE_REPLACE_SELECTION: tell("Replaced", replace_in_sprite(current_color, second_color, false)); break;
    case MORE_REPLACE_SPRITE: tell("Replaced", replace_in_sprite(current_color, second_color, true)); break;
    case MORE_REPLACE_BANK: tell("Replaced", replace_in_bank(current_color, second_color)); break;
    case MORE_SWAP: swap_colors(); break;
    case MORE_MOVE: move_run(); break;
    case MORE_REMAP: remap_to_file(); break;
    default: break;
    }
}

}  // namespace

void palette_more_popup() {
    gui::centre_dialog_on_screen(palette_more_dialog);
    show_colors();
    const int r = gui::run_popup(palette_more_dialog, MORE_PLACE_FIELD);
    if (r >= 0) act(r);
}

int palette_more_proc(int msg, DIALOG* d, int c) {
    if (msg != MSG_CLICK || gui::d_bevel_button_proc(msg, d, c) != D_CLOSE) {
        if (msg == MSG_DRAW) return gui::d_bevel_button_proc(msg, d, c);
        return D_O_K;
    }
    palette_more_popup();
    return D_O_K;
}
