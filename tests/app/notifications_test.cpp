// Every kind of change to the edited sprite and the bank reaches the screen
// through the model's notification point alone: with the views replaced by
// listeners that only write down what they hear, the tools, operations, undo,
// the spare exchange, the selection, and the bank's store and fetch each send
// their notification, and nothing at all is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/bank_list.h"
#include "edit/history_actions.h"
#include "edit/spare.h"
#include "edit/tools.h"
#include "gui/dialog.h"
#include "model/history.h"
#include "model/model_events.h"
#include "model/model_testing.h"
#include "model/palette.h"
#include "ops/resize.h"
#include "ops/sprite_ops.h"
#include "shell/main_screen.h"
#include "support/harness.h"

namespace {

constexpr int BACKGROUND = 77;

std::vector<std::string> heard;
void note(const std::string& s) { heard.push_back(s); }
std::string n(int v) { return std::to_string(v); }

ModelEvents recording_listeners() {
    ModelEvents e;
    e.entry_stored = [](SPRITE_ENTRY* entry) {
        note(std::string("entry stored ") + (entry->name ? entry->name : "-"));
    };
    e.entry_removing = [](SPRITE_ENTRY*) { note("entry removing"); };
    e.bank_cleared = [] { note("bank cleared"); };
    e.entry_changed = [](int index) { note("entry changed " + n(index)); };
    e.sprite_size_changed = [](int w, int h) { note("size " + n(w) + " x " + n(h)); };
    e.sprite_resized = [](int w, int h) { note("resized " + n(w) + " x " + n(h)); };
    e.stroke_cells_changed = [](int x1, int y1, int x2, int y2) {
        note("cells " + n(x1) + "," + n(y1) + " - " + n(x2) + "," + n(y2));
    };
    e.overlay_changed = [](int x1, int y1, int x2, int y2) {
        note("overlay " + n(x1) + "," + n(y1) + " - " + n(x2) + "," + n(y2));
    };
    e.pixels_changed = [](int x1, int y1, int x2, int y2) {
        note("pixels " + n(x1) + "," + n(y1) + " - " + n(x2) + "," + n(y2));
    };
    e.history_moved = [](int changed) { note("history moved " + n(changed)); };
    e.selection_changed = [](const Selection& b) {
        note("selection after " + n(b.x1) + "," + n(b.y1) + " - " + n(b.x2) + "," + n(b.y2));
    };
    e.name_changed = [] { note("name"); };
    e.sprites_exchanged = [] { note("exchanged"); };
    e.palette_replaced = [] { note("palette"); };
    e.current_color_changed = [] { note("current colour"); };
    return e;
}

// A key typed into the name field.  The field redraws itself and its label
// as it is typed into, which is its own drawing, not a listener's: that is
// wiped off again, and only what the listeners hear counts.
void type_into_name_field(int c) {
    static DIALOG field{};
    field.proc = sprite_name_proc;
    field.x = 116, field.y = 290, field.w = 146, field.h = 16;
    field.flags = D_GOTFOCUS;
    gui::send_message(&field, MSG_CHAR, c);
    clear_to_color(screen, BACKGROUND);
}

// The tools write the pointer's coordinates on the status line themselves as
// they follow it; that line is no view of the sprite and is not counted.
bool on_status_line(int x, int y) { return x >= NAME_LABEL_X && x <= 260 && y >= NAME_LABEL_Y && y <= 306; }

int screen_pixels_drawn() {
    int drawn = 0;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) drawn += getpixel(screen, x, y) != BACKGROUND && !on_status_line(x, y);
    return drawn;
}

// The pointer over sprite cell (x, y) of the 32 x 32 sprite, on the canvas's
// place on the main screen.
std::string at(int x, int y) {
    return "move " + n(CANVAS_X + 4 + 8 * x + 4) + " " + n(CANVAS_Y + 4 + 8 * y + 4) + "\n";
}

// Presses on the first cell, visits the others and lets go.
void stroke(ToolProc tool, std::initializer_list<std::pair<int, int>> cells) {
    std::string script;
    bool first = true;
    for (auto [x, y] : cells) {
        script += at(x, y) + (first ? "press 1\n" : "") + "wait 100\n";
        first = false;
    }
    harness::play(script + "release\n");
    tool(current_color);
}

void make_brush() {
    clipboard_bitmap = create_bitmap(3, 3);
    clear_to_color(clipboard_bitmap, 4);
}

class Notifications : public model_testing::ModelTest {
protected:
    ModelEvents views_ = model_events();
    int saved_color_ = current_color;

    void SetUp() override {
        ModelTest::SetUp();
        harness::reset_screen(BACKGROUND);
        set_model_events(recording_listeners());
        heard.clear();
    }
    void TearDown() override {
        set_model_events(views_);
        ModelTest::TearDown();
        if (clipboard_bitmap) destroy_bitmap(clipboard_bitmap);
        clipboard_bitmap = nullptr;
        current_color = saved_color_;
    }
};

TEST_F(Notifications, EveryChangeArrivesAsItsNotificationAndNoViewIsCalled) {
    struct Step {
        const char* what;
        void (*act)();
        std::vector<std::string> expected;
    } steps[] = {
        // The jump from (1, 1) to (3, 1) is joined: the cell between is told too.
        {"pen stroke", [] { stroke(pen_tool, {{1, 1}, {3, 1}, {3, 1}}); },
         {"cells 1,1 - 1,1", "cells 2,1 - 2,1", "cells 3,1 - 3,1"}},
        {"thick pen", [] {
             thick_mode = 1;
             stroke(pen_tool, {{31, 4}});
             thick_mode = 0;
         }, {"cells 31,4 - 32,5"}},
        {"line preview", [] { stroke(line_tool, {{1, 5}, {3, 5}}); },
         {"cells 1,5 - 1,5", "cells 1,5 - 1,5", "cells 1,5 - 1,5", "cells 2,5 - 2,5", "cells 3,5 - 3,5"}},
        {"box preview", [] { stroke(box_tool, {{1, 8}, {3, 9}, {4, 9}}); },
         {"cells 1,8 - 1,8", "cells 1,8 - 1,8", "overlay 0,0 - 31,31", "overlay 0,0 - 31,31"}},
        {"circle preview", [] { stroke(circle_tool, {{10, 10}, {11, 10}}); },
         {"cells 10,10 - 10,10", "cells 10,10 - 10,10", "cells 10,11 - 10,11", "cells 10,9 - 10,9",
          "cells 11,10 - 11,10", "cells 9,10 - 9,10"}},
        {"brush overlay", [] {
             make_brush();
             brush_preview(5, 5);
         }, {"overlay 0,0 - 31,31"}},
        {"fill button", [] { fill_sprite_action(nullptr, 1); }, {"pixels 0,0 - 31,31"}},
        {"selection", [] { set_selection({2, 3, 9, 7}); }, {"selection after 0,0 - 31,31"}},
        {"flip", [] { flip_left_to_right_action(nullptr, 1); }, {"pixels 2,3 - 9,7"}},
        {"cut", [] { cut_action(nullptr, 1); }, {"pixels 0,0 - 31,31"}},
        {"undo", [] { undo_action(nullptr, 1); }, {"history moved " + n(HISTORY_PIXELS)}},
        {"redo", [] { undo_action(nullptr, 2); }, {"history moved " + n(HISTORY_PIXELS)}},
        {"store", [] { bank_store(); }, {"entry changed 1", "entry stored SPRITE_000"}},
        {"fetch", [] {
             bank_select(sprite_bank.first);
             bank_fetch();
         }, {"size 8 x 6", "name"}},
        {"undo of the fetch", [] { undo_action(nullptr, 1); },
         {"history moved " + n(HISTORY_PIXELS | HISTORY_SIZE | HISTORY_NAME)}},
        {"resize", [] { resize_sprite(20, 10, false); }, {"resized 20 x 10"}},
        {"stretch", [] { resize_sprite(10, 10, true); }, {"resized 10 x 10"}},
        {"same size", [] { resize_sprite(10, 10, true); }, {}},
        {"typed name", [] { type_into_name_field(KEY_X << 8 | 'X'); }, {"name"}},
        {"typed nothing", [] { type_into_name_field(KEY_1 << 8 | '!'); }, {}},
        {"exchange", [] { swap_spare(); }, {"exchanged"}},
    };
    model_testing::append(8, 6, 5, "FIRST");
    model_testing::append(4, 4, 6, "SECOND");
    current_color = 9;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        heard.clear();
        s.act();
        EXPECT_EQ(heard, s.expected);
        EXPECT_EQ(screen_pixels_drawn(), 0) << "drawn on the screen instead of told";
    }
    EXPECT_EQ(screen_pixels_drawn(), 0) << "something drew on the screen instead of telling its listeners";
}

}  // namespace
