// Undo and redo as a user reaches them on the main screen, driven by scripted
// input through the real dialogs: the walk cycle of Fill, Ins and Put, and
// each change of the bank, the name and the palette taken back and forward by
// Ctrl+Z / Ctrl+Y and by the Undo button's left and right clicks, with the
// bank list and the shown palette following.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "model/bank.h"
#include "model/document_history.h"
#include "model/history.h"
#include "model/history_testing.h"
#include "model/model_testing.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "palette/color_match.h"
#include "panels/palette_panel.h"
#include "shell/main_screen.h"
#include "shell/status_line.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace {

// Main-screen places: the bank buttons, the Undo and Fill buttons, the list's
// cells, the name field and the Palette panel's red slider.
constexpr int PUT_X = 545, INS_X = 580, DEL_X = 616, BANK_BUTTON_Y = 14;
constexpr int UNDO_X = 27, UNDO_Y = 294;
constexpr int FILL_X = 293, FILL_Y = 298;
constexpr int LIST_X = 486, LIST_Y = 32, LIST_W = 132, LIST_H = 286;
constexpr int NAME_X = 200, NAME_Y = 297;
constexpr int RED_SLIDER_Y = 393;
// Allegro's key codes: scan code in the high byte, character in the low one.
constexpr int CTRL_D = KEY_D << 8 | 4, CTRL_N = KEY_N << 8 | 14, CTRL_Y = KEY_Y << 8 | 25, CTRL_Z = KEY_Z << 8 | 26;

int cell_centre_x(int i) { return LIST_X + 2 + 65 * (i % 2) + 32; }
int cell_centre_y(int i) { return LIST_Y + 3 + 70 * (i / 2) + 32; }

std::string click(int x, int y, int button = 1) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 40\npress " + std::to_string(button) +
           "\nwait 60\nrelease\nwait 60\n";
}
std::string key(int code) {
    char text[32];
    std::snprintf(text, sizeof text, "wait 20\nkey 0x%04x\nwait 40\n", code);
    return text;
}
// The pointer rests where it covers nothing compared.
const std::string AWAY = "move 400 300\nwait 40\n";

// What the tests compare: the bank entry by entry, the edited sprite, the
// palette and what the screen shows of the bank list and the palette.
struct Seen {
    std::string bank;
    std::vector<int> list_pixels;
    std::vector<int> palette;
    std::vector<int> shown_palette;
    std::string name;
    std::vector<int> sprite_pixels;
    bool operator==(const Seen& o) const {
        return bank == o.bank && list_pixels == o.list_pixels && palette == o.palette &&
               shown_palette == o.shown_palette && name == o.name && sprite_pixels == o.sprite_pixels;
    }
};

std::string bank_text() {
    std::string s;
    for (const SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) {
        s += e == sprite_bank.current_sprite ? "[" : " ";
        s += e->bitmap ? (e->name ? e->name : "?") + std::string(" ") + std::to_string(e->bitmap->w) + "x" +
                             std::to_string(e->bitmap->h) + ":" + std::to_string(getpixel(e->bitmap, 1, 1))
                       : std::string("EMPTY");
        s += e == sprite_bank.current_sprite ? "]" : " ";
    }
    return s;
}

std::vector<int> rgb_values(const RGB* p) {
    std::vector<int> v;
    for (int i = 0; i < PAL_SIZE; ++i)
        for (int c : {p[i].r, p[i].g, p[i].b}) v.push_back(c);
    return v;
}

Seen seen() {
    Seen s;
    s.bank = bank_text();
    for (int y = LIST_Y; y < LIST_Y + LIST_H; y += 3)
        for (int x = LIST_X; x < LIST_X + LIST_W; x += 3) s.list_pixels.push_back(getpixel(screen, x, y));
    s.palette = rgb_values(edit_palette);
    s.shown_palette = rgb_values(display::shown_palette());
    s.name = edited_sprite().edit_name();
    for (int y = 0; y < MAX_SPRITE_SIZE; y += 2)
        for (int x = 0; x < MAX_SPRITE_SIZE; x += 2) s.sprite_pixels.push_back(edited_sprite().work_bitmap()->line[y][x]);
    return s;
}

::testing::AssertionResult is(const Seen& now, const Seen& wanted) {
    if (now == wanted) return ::testing::AssertionSuccess();
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    if (now.bank != wanted.bank) r << "bank \"" << now.bank << "\" wanted \"" << wanted.bank << "\"; ";
    if (now.list_pixels != wanted.list_pixels) r << "the bank list shows otherwise; ";
    if (now.palette != wanted.palette) r << "the palette differs; ";
    if (now.shown_palette != wanted.shown_palette) r << "the shown palette differs; ";
    if (now.name != wanted.name) r << "name " << now.name << " wanted " << wanted.name << "; ";
    if (now.sprite_pixels != wanted.sprite_pixels) r << "the sprite differs; ";
    return r;
}

class UndoScript : public ::testing::Test {
protected:
    void SetUp() override {
        fake_resources::install();
        harness::reset_screen(1);
        model_testing::reset_model();
        for (int i = 0; i < PAL_SIZE; ++i)
            edit_palette[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>(i / 4), 7, 0};
        display::set_palette(edit_palette);
        remap_gui_colors();  // as at start-up: every palette step matches the slots again
        current_color = 100;
        main_dialog[MAIN_PANEL_LIST].d1 = PANEL_TOOLS;
        link_main_screen();
        status_clear();
        run_main(AWAY);
    }
    void TearDown() override {
        main_dialog[MAIN_PANEL_LIST].d1 = PANEL_TOOLS;
        bank_clear();
        history_clear();
        destroy_editing_bitmaps();
        fake_resources::uninstall();
    }
    // Runs the main screen; the spent script ends it.
    static void run_main(const std::string& script) {
        harness::play(script + AWAY);
        gui::gui_running = true;
        gui::run_dialog(main_dialog, -1, true);
        gui::gui_running = true;
    }
    static void fill_with(int color) {
        current_color = color;
        run_main(click(FILL_X, FILL_Y));
    }
};

// Fill, Ins, Put four times: four frames, in order, each one shown in its
// cell, the last one current.
TEST_F(UndoScript, TheWalkCycleLeavesFourFramesInOrder) {
    for (int frame = 0; frame < 4; ++frame) {
        fill_with(100 + frame);
        run_main(click(INS_X, BANK_BUTTON_Y) + click(PUT_X, BANK_BUTTON_Y));
    }
    EXPECT_EQ(bank_text(), " SPRITE_000 32x32:100  SPRITE_000 32x32:101  SPRITE_000 32x32:102 [SPRITE_000 32x32:103]");
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(getpixel(screen, cell_centre_x(frame), cell_centre_y(frame)), 100 + frame) << "cell " << frame;
}

// ---- each change undone and redone, by the keys and by the button ------------------------

struct UndoCase {
    const char* what;
    std::function<void()> prepare;  // the state the change starts from (not a step)
    std::string change;             // the script of the change
    int panel = PANEL_TOOLS;
};

// How a user goes one step back and forward again.
struct Means {
    const char* what;
    std::string back, forward;
};
const Means MEANS[] = {
    {"Ctrl+Z / Ctrl+Y", key(CTRL_Z), key(CTRL_Y)},
    {"the Undo button's left / right click", click(UNDO_X, UNDO_Y, 1), click(UNDO_X, UNDO_Y, 2)},
};

// Three frames in the bank, the second current; the sprite filled with 120.
void three_frames() {
    for (int frame = 0; frame < 3; ++frame) {
        model_testing::append(32, 32, 60 + frame, ("FRAME_" + std::to_string(frame)).c_str());
    }
    bank_select(sprite_bank.first->next);
    document_history_clear();
    clear_to_color(edited_sprite().work_bitmap(), 120);
}

class UndoEachChange : public UndoScript, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoEachChange, GoesBackAndForwardExactlyWithTheListAndPaletteFollowing) {
    const UndoCase& c = GetParam();
    c.prepare();
    main_dialog[MAIN_PANEL_LIST].d1 = c.panel;
    run_main("");  // the screen shows the state prepared
    const Seen before = seen();
    run_main(c.change);
    const Seen after = seen();
    ASSERT_FALSE(after == before) << "the change changed nothing";
    for (const Means& m : MEANS) {
        SCOPED_TRACE(m.what);
        run_main(m.back);
        EXPECT_TRUE(is(seen(), before)) << "back";
        run_main(m.forward);
        EXPECT_TRUE(is(seen(), after)) << "forward";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UndoEachChange,
    ::testing::Values(
        UndoCase{"PutOverAFilledEntry", three_frames, click(PUT_X, BANK_BUTTON_Y)},
        UndoCase{"Del", three_frames, click(DEL_X, BANK_BUTTON_Y)},
        UndoCase{"Rename", three_frames,
                 "move " + std::to_string(NAME_X) + " " + std::to_string(NAME_Y) + "\nwait 40\n" +
                     key(KEY_X << 8 | 'x') + key(KEY_Y << 8 | 'y')},
        UndoCase{"CtrlD", three_frames, key(CTRL_D)},
        UndoCase{"CtrlN", three_frames, key(CTRL_N)},
        UndoCase{"PaletteSliderDrag", three_frames,
                 "move 170 " + std::to_string(RED_SLIDER_Y) + "\nwait 40\npress 1\nwait 40\nmove 220 " +
                     std::to_string(RED_SLIDER_Y) + "\nwait 40\nmove 300 " + std::to_string(RED_SLIDER_Y) +
                     "\nwait 40\nrelease\nwait 60\n",
                 PANEL_PALETTE}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.what; });

// A drag of the slider is one step: one Ctrl+Z takes the whole drag back.
TEST_F(UndoScript, ASliderDragIsOneStepAndTheSlidersFollowItsUndo) {
    main_dialog[MAIN_PANEL_LIST].d1 = PANEL_PALETTE;
    run_main("");
    const int red_before = edit_palette[current_color].r;
    run_main("move 170 393\nwait 40\npress 1\nwait 40\nmove 200 393\nwait 40\nmove 250 393\nwait 40\nmove 300 "
             "393\nwait 40\nrelease\nwait 60\n");
    ASSERT_NE(edit_palette[current_color].r, red_before);
    run_main(key(CTRL_Z));
    EXPECT_EQ(edit_palette[current_color].r, red_before);
    EXPECT_EQ(palette_panel_dialog[PAL_RED_SLIDER].d1, red_before) << "the slider shows the colour again";
    EXPECT_EQ(display::shown_palette()[current_color].r, red_before);
}

// Ins keeps the selection; a Put made after it fills the new entry, which
// becomes current; undoing the Put empties it again and the selection goes
// back, and undoing the Ins takes the entry away.
TEST_F(UndoScript, InsThenPutIsTwoStepsTakenBackInTurn) {
    three_frames();
    run_main(click(INS_X, BANK_BUTTON_Y));
    EXPECT_EQ(bank_text(), " FRAME_0 32x32:60 [FRAME_1 32x32:61] EMPTY  FRAME_2 32x32:62 ");
    run_main(click(PUT_X, BANK_BUTTON_Y));
    EXPECT_EQ(bank_text(), " FRAME_0 32x32:60  FRAME_1 32x32:61 [SPRITE_000 32x32:120] FRAME_2 32x32:62 ");
    run_main(key(CTRL_Z));
    EXPECT_EQ(bank_text(), " FRAME_0 32x32:60 [FRAME_1 32x32:61] EMPTY  FRAME_2 32x32:62 ");
    run_main(key(CTRL_Z));
    EXPECT_EQ(bank_text(), " FRAME_0 32x32:60 [FRAME_1 32x32:61] FRAME_2 32x32:62 ");
}

// Ctrl+Z while a name is being typed takes back the typing, then the step
// before it.
TEST_F(UndoScript, CtrlZWhileTypingUndoesTheTypingFirst) {
    fill_with(90);
    run_main("move 200 297\nwait 40\n" + key(KEY_Q << 8 | 'q') + key(CTRL_Z));
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_000");
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 1, 1), 90) << "the fill stays";
    run_main(key(CTRL_Z));
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 1, 1), 0);
    run_main(key(CTRL_Y) + key(CTRL_Y));
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_000q");
}

// A block selected with Left Shift stays selected through undo and redo of a
// stroke drawn inside it.  Canvas cell (x, y) of the 32 x 32 sprite lies at
// (58 + 8 x, 16 + 8 y).
TEST_F(UndoScript, UndoKeepsTheSelectedBlock) {
    auto cell = [](int x, int y) {
        return "move " + std::to_string(58 + 8 * x + 4) + " " + std::to_string(16 + 8 * y + 4) + "\nwait 40\n";
    };
    const std::string shift = std::to_string(KEY_LSHIFT);
    run_main(cell(3, 4) + "hold " + shift + "\nwait 60\n" + cell(6, 8) + cell(12, 15) + "unhold " + shift +
             "\nwait 60\n");
    const Selection block = edited_sprite().selection();
    ASSERT_FALSE(selection_is_whole_sprite()) << "no block was selected";
    run_main(cell(5, 6) + "press 1\nwait 60\nrelease\nwait 60\n");
    ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), 5, 6), current_color) << "the pen drew nothing";
    for (const Means& m : MEANS) {
        SCOPED_TRACE(m.what);
        run_main(m.back);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 5, 6), 0);
        const Selection back = edited_sprite().selection();
        EXPECT_EQ((std::vector<int>{back.x1, back.y1, back.x2, back.y2}),
                  (std::vector<int>{block.x1, block.y1, block.x2, block.y2}));
        run_main(m.forward);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 5, 6), current_color);
        const Selection forward = edited_sprite().selection();
        EXPECT_EQ((std::vector<int>{forward.x1, forward.y1, forward.x2, forward.y2}),
                  (std::vector<int>{block.x1, block.y1, block.x2, block.y2}));
    }
}

// Ctrl+D and Ctrl+N reach the editor wherever the pointer is: over the
// editing area and over every panel.
TEST_F(UndoScript, CtrlDAndCtrlNActOnTheMainScreenAndOverEveryPanel) {
    model_testing::append(32, 32, 70, "FRAME");
    for (int panel = 0; panel < PANEL_COUNT; ++panel) {
        SCOPED_TRACE("panel " + std::to_string(panel));
        main_dialog[MAIN_PANEL_LIST].d1 = panel;
        for (const char* place : {"move 300 400\n", "move 200 150\n"}) {
            const int count = sprite_bank.count;
            clear_to_color(edited_sprite().work_bitmap(), 33);
            run_main(std::string(place) + "wait 40\n" + key(CTRL_N) + key(CTRL_D));
            EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 5, 5), 0) << place << ": Ctrl+N";
            EXPECT_EQ(sprite_bank.count, count + 1) << place << ": Ctrl+D";
        }
    }
}

}  // namespace
