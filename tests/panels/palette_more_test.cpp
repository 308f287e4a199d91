// The Palette panel's "More" pop-up driven as a user drives it: each action
// acts on colours A (current) and B (second), is one step of the history and
// tells on the status line how many pixels it changed; a place off the
// palette and a file that is no palette are refused with nothing changed;
// the "More" button under Swap opens the pop-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "gui/input.h"
#include "model/document_history.h"
#include "model/history.h"
#include "model/model_testing.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "model/undo_order.h"
#include "palette/palette_fixture.h"
#include "panels/palette_more.h"
#include "panels/palette_panel.h"
#include "shell/status_line.h"

namespace {

using palette_testing::click_at;

std::string click(int object) {
    const DIALOG& d = palette_more_dialog[object];
    return click_at(d.x + 6, d.y + 5);
}

std::string key(int code) {
    char text[32];
    std::snprintf(text, sizeof text, "key 0x%x\nwait 5\n", code);
    return text;
}

// Into the field `object`, emptied first, then `text` (letters, digits, '.',
// '_').  The place field has the focus when the pop-up opens and is typed
// into straight away; the file field is clicked first.
std::string type_into(int object, const std::string& text) {
    std::string script = object == MORE_PLACE_FIELD ? "" : click(object);
    for (int i = 0; i < 40; ++i) script += key(KEY_BACKSPACE << 8 | 8) + key(KEY_DEL << 8);
    for (char c : text) {
        int scancode = KEY_STOP;
        if (c >= 'a' && c <= 'z') scancode = KEY_A + (c - 'a');
        if (c >= '0' && c <= '9') scancode = KEY_0 + (c - '0');
        if (c == '_') scancode = KEY_MINUS;
        script += key(scancode << 8 | static_cast<unsigned char>(c));
    }
    return script;
}

class PaletteMore : public palette_testing::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        model_testing::reset_model();
        document_history_clear();
        history_clear();
        status_clear();
        gui::centre_dialog_on_screen(palette_more_dialog);
        // Colour 5 four times in the sprite, once in the selection.
        clear_to_color(edited_sprite().work_bitmap(), 1);
        for (int x : {2, 10, 11, 12}) putpixel(edited_sprite().work_bitmap(), x, 2, 5);
        edited_sprite().set_selection({0, 0, 4, 4});
        current_color = 5;
        second_color = 7;
    }
    void TearDown() override {
        document_history_clear();
        history_clear();
        std::remove(palette_file.c_str());
        PaletteTest::TearDown();
    }
    static void run(const std::string& script) {
        harness::play(script);
        palette_more_popup();
        harness::play("");
    }
    // In the folder the tests run in, which the other tests of this suite
    // share while they run beside this one: a name of this process's own.
    const std::string palette_file = "more_test_" + std::to_string(getpid()) + ".pal";
};

TEST_F(PaletteMore, EachActionIsOneStepAndTellsItsPixels) {
    const struct {
        const char* what;
        std::string script;
        const char* status;
        int pixel_at_10;  // what the sprite's pixel (10, 2) holds after
        int entry, from;  // edit_palette[entry] is the old entry `from`
    } cases[] = {
        {"move the run 5 .. 7 to 100", type_into(MORE_PLACE_FIELD, "100") + click(MORE_MOVE), "Moved 4 px", 100,
         100, 5},
        {"replace in the selection", click(MORE_REPLACE_SELECTION), "Replaced 1 px", 5, 5, 5},
        {"replace in the sprite", click(MORE_REPLACE_SPRITE), "Replaced 4 px", 7, 5, 5},
        {"replace in the bank", click(MORE_REPLACE_BANK), "Replaced 4 px", 7, 5, 5},
        {"swap", click(MORE_SWAP), "Swapped 4 px", 7, 7, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PALETTE old;
        std::copy(edit_palette, edit_palette + PAL_SIZE, old);
        run(c.script);
        EXPECT_STREQ(status_text(), c.status);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 10, 2), c.pixel_at_10);
        EXPECT_TRUE(palette_testing::same_rgb(edit_palette[c.entry], old[c.from]));
        ASSERT_TRUE(undo_newest());
        EXPECT_FALSE(undo_newest()) << "one step";
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 10, 2), 5);
        for (int i = 0; i < PAL_SIZE; ++i) ASSERT_TRUE(palette_testing::same_rgb(edit_palette[i], old[i])) << i;
        document_history_clear();
        history_clear();
        status_clear();
    }
}

TEST_F(PaletteMore, RemapToLoadsAPaletteFileByNameAndKeepsTheLook) {
    // The palette with entries 1 … 255 in reverse order.
    FILE* f = std::fopen(palette_file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < PAL_SIZE; ++i) {
        const RGB& c = edit_palette[i == 0 ? 0 : PAL_SIZE - i];
        std::fputc(c.r, f), std::fputc(c.g, f), std::fputc(c.b, f);
    }
    std::fclose(f);
    const RGB five = edit_palette[5];
    run(type_into(MORE_FILE_FIELD, palette_file) + click(MORE_REMAP));
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 10, 2), 251);
    EXPECT_TRUE(palette_testing::same_rgb(edit_palette[251], five)) << "the pixel looks as it did";
    EXPECT_STREQ(status_text(), "Remapped 1024 px") << "every pixel of the 32 x 32 sprite";
    ASSERT_TRUE(undo_newest());
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 10, 2), 5);
}

// The box that refuses is closed by the spent script's Esc.
TEST_F(PaletteMore, APlaceOffThePaletteOrAMissingFileChangesNothing) {
    const std::string scripts[] = {
        type_into(MORE_PLACE_FIELD, "254") + click(MORE_MOVE),  // 5 .. 7 cannot start past 253
        type_into(MORE_PLACE_FIELD, "x") + click(MORE_MOVE),
        type_into(MORE_FILE_FIELD, "no_such_file.pal") + click(MORE_REMAP),
        type_into(MORE_FILE_FIELD, "") + click(MORE_REMAP),
        type_into(MORE_PLACE_FIELD, "0") + click(MORE_MOVE),  // onto the transparent colour
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script.substr(0, 60));
        PALETTE old;
        std::copy(edit_palette, edit_palette + PAL_SIZE, old);
        run(script);
        EXPECT_FALSE(undo_newest());
        EXPECT_STREQ(status_text(), "");
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 10, 2), 5);
        for (int i = 0; i < PAL_SIZE; ++i) ASSERT_TRUE(palette_testing::same_rgb(edit_palette[i], old[i]));
    }
}

TEST_F(PaletteMore, TheTransparentColorKeepsItsPlace) {
    for (const std::string& script : {click(MORE_SWAP), type_into(MORE_PLACE_FIELD, "9") + click(MORE_MOVE)}) {
        current_color = 0;
        second_color = 5;
        run(script);
        EXPECT_FALSE(undo_newest());
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 10, 2), 5);
    }
}

TEST_F(PaletteMore, TheMoreButtonSitsUnderSwapInsideThePanel) {
    const DIALOG& more = palette_panel_dialog[PAL_MORE_BUTTON];
    const DIALOG& swap = palette_panel_dialog[PAL_SWAP_BUTTON];
    const DIALOG& panel = palette_panel_dialog[2];
    EXPECT_GT(more.y, swap.y + swap.h);
    EXPECT_LE(more.y + more.h, panel.y + panel.h);
    EXPECT_GE(more.x, panel.x);
    EXPECT_LE(more.x + more.w, panel.x + panel.w);
    // A click on it opens the pop-up.
    DIALOG button = more;
    harness::play("move " + std::to_string(more.x + 6) + " " + std::to_string(more.y + 5) +
                  "\npress 1\nwait 5\nrelease\nwait 5\n" + click(MORE_REPLACE_SPRITE));
    while (!input::mouse_b()) input::pause();
    palette_more_proc(MSG_CLICK, &button, 0);
    harness::play("");
    EXPECT_STREQ(status_text(), "Replaced 4 px");
}

}  // namespace
