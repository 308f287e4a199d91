// Frames and captions, pixel by pixel against their geometry.
#include <gtest/gtest.h>

#include <cstring>

#include "gui/display.h"
#include "gui/text.h"
#include "gui/toolkit_testing.h"
#include "gui/widgets.h"
#include "model/palette.h"
#include "shell/resources.h"

namespace {

using namespace toolkit_testing;

// Calls the procedures of frames, captions and the fade-in object directly on hand-built DIALOGs,
// with no dialog runner involved, and checks what each leaves behind. Frames come from a table
// that feeds two tests: one compares the drawing with character art, the other sends other
// messages and expects an untouched screen. Captions are compared with a reference bitmap on which
// the test draws the expected picture itself. Fade-in tests watch the shown palette, the pointer
// and the counter that the object keeps in d1.
class FramesTest : public ToolkitTest {};

// One frame variant and its expected picture. Each string is a row of pixels and each letter a
// colour; dots are pixels that must keep the background, so the hollow frames have dots inside
// too. All rows of one picture must be equally long, because the test takes the width from the
// first.
struct FrameCase {
    const char* name;
    int (*proc)(int, DIALOG*, int);
    // bg is the base slot from which a frame's face and edges follow. d1 picks the variant: on the
    // panel 1 adds the right shadow, 2 the one below and 3 both, while on the raised frame 1 adds
    // the inner ring.
    int bg, d1;
    // The object is at (10, 10), 4 x 3; the art starts at (9, 9).
    std::vector<std::string> art;
};

// Right and bottom edges are inclusive: w = 4 covers columns 10 to 14, five letters, and h = 3
// covers rows 10 to 13. A shadow lies one pixel further, in column 15 or row 14. The corners
// matter as well: the dark colour owns the top-right and bottom-left ones in the panel and the
// well, the light colour in the sunken outline.
const FrameCase frame_cases[] = {
    {"panel", gui::d_panel_proc, gui::SLOT_BLUE, 0,
     {".......",
      ".llllb.",
      ".lBBBb.",
      ".lBBBb.",
      ".bbbbb.",
      "......."}},
    {"panel with right shadow", gui::d_panel_proc, gui::SLOT_BLUE, 1,
     {"........",
      ".llllbK.",
      ".lBBBbK.",
      ".lBBBbK.",
      ".bbbbbK.",
      "......K.",
      "........"}},
    {"panel with shadow below", gui::d_panel_proc, gui::SLOT_BLUE, 2,
     {"........",
      ".llllb..",
      ".lBBBb..",
      ".lBBBb..",
      ".bbbbb..",
      ".KKKKK..",
      "........"}},
    // Both shadows meet at (x + w + 1, y + h + 1).
    {"panel with both shadows", gui::d_panel_proc, gui::SLOT_BLUE, 3,
     {"........",
      ".llllbK.",
      ".lBBBbK.",
      ".lBBBbK.",
      ".bbbbbK.",
      ".KKKKKK.",
      "........"}},
    {"panel on the grey ramp", gui::d_panel_proc, gui::SLOT_GREY, 0,
     {".......",
      ".WWWWd.",
      ".Wgggd.",
      ".Wgggd.",
      ".ddddd.",
      "......."}},
    {"raised frame", gui::d_raised_frame_proc, gui::SLOT_GREY, 0,
     {".......",
      ".WWWWd.",
      ".W...d.",
      ".W...d.",
      ".ddddd.",
      "......."}},
    // The ring is always blue, whatever the base slot.
    {"raised frame with inner ring", gui::d_raised_frame_proc, gui::SLOT_GREY, 1,
     {".......",
      ".WWWWd.",
      ".WBBBd.",
      ".WBBBd.",
      ".ddddd.",
      "......."}},
    {"sunken outline", gui::d_sunken_outline_proc, gui::SLOT_BLUE, 0,
     {".......",
      ".bbbbl.",
      ".b...l.",
      ".b...l.",
      ".lllll.",
      "......."}},
    {"well", gui::d_well_proc, gui::SLOT_BLUE, 0,
     {".......",
      ".bbbbb.",
      ".bKKKl.",
      ".bKKKl.",
      ".bllll.",
      "......."}},
};

TEST_F(FramesTest, EachFrameKindDrawsItsEdgesExactly) {
    for (const FrameCase& c : frame_cases) {
        SCOPED_TRACE(c.name);
        // Wipes the previous case's picture; a shadow left from it would show in the margin of the
        // next one.
        clear_to_color(screen, BACKGROUND);
        DIALOG d = object(c.proc, 10, 10, 4, 3, 0, c.bg, 0, c.d1);
        EXPECT_EQ(c.proc(MSG_DRAW, &d, 0), D_O_K);
        EXPECT_EQ(differences_from_art(9, 9, c.art), "");
        // The bounds are inclusive, hence the - 1: art of 7 x 6 letters starting at 9 ends at (15,
        // 14).
        EXPECT_EQ(changed_outside(9, 9, 9 + static_cast<int>(c.art[0].size()) - 1,
                                  9 + static_cast<int>(c.art.size()) - 1, BACKGROUND),
                  0);
    }
}

TEST_F(FramesTest, FramesIgnoreEveryOtherMessage) {
    for (const FrameCase& c : frame_cases) {
        DIALOG d = object(c.proc, 10, 10, 4, 3, 0, c.bg, 0, c.d1);
        for (int msg : {MSG_START, MSG_CLICK, MSG_KEY, MSG_WANTFOCUS, MSG_IDLE, MSG_XCHAR})
            EXPECT_EQ(c.proc(msg, &d, 0), D_O_K) << c.name;
    }
    // One check after the loops is enough: nothing is cleared in between, so a pixel drawn by one
    // of the calls would still be there.
    EXPECT_TRUE(filled(0, 0, screen->w - 1, screen->h - 1, BACKGROUND));
}

TEST_F(FramesTest, SlotsAreLookedUpAtDrawingTime) {
    // The entries change before the drawing, so a panel holding on to colours found earlier would
    // fail. The object names SLOT_BLUE alone; the light and dark edge slots are the panel's own
    // choice.
    gui::gui_colors[gui::SLOT_BLUE] = 200;
    gui::gui_colors[gui::SLOT_LIGHT_BLUE] = 201;
    gui::gui_colors[gui::SLOT_DARK_BLUE] = 202;
    DIALOG d = object(gui::d_panel_proc, 10, 10, 4, 3, 0, gui::SLOT_BLUE);
    gui::d_panel_proc(MSG_DRAW, &d, 0);
    EXPECT_EQ(getpixel(screen, 12, 12), 200);
    EXPECT_EQ(getpixel(screen, 10, 10), 201);
    // (14, 13) is (x + w, y + h), the inclusive bottom-right corner.
    EXPECT_EQ(getpixel(screen, 14, 13), 202);
}

// ---- captions ------------------------------------------------------------------------

using CaptionTest = ReferenceTest;

TEST_F(CaptionTest, LabelDrawsWhiteTextOverAShadowOnBlueWithoutHotKeys) {
    for (int offset : {1, 2}) {
        clear_to_color(screen, BACKGROUND);
        clear_to_color(ref, BACKGROUND);
        char text[] = "A&b";
        DIALOG d = object(gui::d_label_proc, 30, 40, 0, 0, 0, 0, 0, offset, 0, text);
        // Any mode other than -1 will do: the check at the end then proves that the label itself
        // switched to transparent.
        gui::text_mode(9);
        gui::d_label_proc(MSG_DRAW, &d, 0);
        // The shadow goes first because it fills its cells with blue; drawn second, it would cover
        // the white text. The ampersand is part of the expected text, as a label gives it no
        // meaning.
        textout_ex(ref, font, "A&b", 30 + offset, 40 + offset, slot(gui::SLOT_BLACK), slot(gui::SLOT_BLUE));
        textout_ex(ref, font, "A&b", 30, 40, slot(gui::SLOT_WHITE), -1);
        EXPECT_EQ(harness::count_differences(screen, ref), 0) << "offset " << offset;
        EXPECT_EQ(gui::current_text_mode(), -1) << "left transparent";
    }
}

TEST_F(CaptionTest, SlotTextUsesItsSlotsAndUnderlinesTheHotKey) {
    char text[] = "&Go";
    DIALOG d = object(gui::d_slot_text_proc, 30, 40, 0, 0, gui::SLOT_YELLOW, gui::SLOT_DARK_BLUE, 0, 0, 0,
                      text);
    gui::d_slot_text_proc(MSG_DRAW, &d, 0);
    textout_ex(ref, font, "Go", 30, 40, slot(gui::SLOT_YELLOW), slot(gui::SLOT_DARK_BLUE));
    // The line sits in the row just below the glyph cells and spans 30 to 37, the 8 pixels of the
    // "G". The "&" itself takes no room.
    hline(ref, 30, 40 + text_height(font), 37, slot(gui::SLOT_YELLOW));
    EXPECT_EQ(harness::count_differences(screen, ref), 0);
}

// ---- fade-in -----------------------------------------------------------------------------

class FadeInTest : public ToolkitTest {
protected:
    PALETTE black{};
    void SetUp() override {
        ToolkitTest::SetUp();
        display::set_palette(black);
        // Green 7 and blue 9 make every entry differ from black, even those whose red is 0, such
        // as 0 and 64. The modulo keeps red within Allegro's range of 0 to 63.
        for (int i = 0; i < PAL_SIZE; ++i) edit_palette[i] = RGB{static_cast<unsigned char>(i % 64), 7, 9, 0};
    }
    bool showing_edit_palette() const {
        // Compares whole RGB structures, filler byte included, which is why SetUp gives the filler
        // a value too.
        return std::memcmp(display::shown_palette(), edit_palette, sizeof(PALETTE)) == 0;
    }
};

TEST_F(FadeInTest, FadesInOnTheFirstDrawingOnly) {
    DIALOG d = object(gui::d_fade_in_proc, 0, 0, 0, 0, 0, 0, 0, 1);
    gui::d_fade_in_proc(MSG_DRAW, &d, 0);
    EXPECT_TRUE(showing_edit_palette());
    EXPECT_EQ(d.d1, 0);
    EXPECT_TRUE(input::pointer_shown()) << "the pointer appears with the picture";

    // Makes the edited palette differ from the shown one; otherwise a second fade would go
    // unnoticed.
    edit_palette[5].r = 40;
    input::hide_pointer();
    gui::d_fade_in_proc(MSG_DRAW, &d, 0);
    EXPECT_FALSE(showing_edit_palette()) << "later redraws leave the palette alone";
    EXPECT_FALSE(input::pointer_shown());
    EXPECT_TRUE(filled(0, 0, screen->w - 1, screen->h - 1, BACKGROUND)) << "draws nothing";
}

TEST_F(FadeInTest, CountsItsRemainingFades) {
    DIALOG d = object(gui::d_fade_in_proc, 0, 0, 0, 0, 0, 0, 0, 2);
    gui::d_fade_in_proc(MSG_DRAW, &d, 0);
    // Back to black, so that the second fade has something to change.
    display::set_palette(black);
    gui::d_fade_in_proc(MSG_DRAW, &d, 0);
    EXPECT_TRUE(showing_edit_palette());
    EXPECT_EQ(d.d1, 0);
    display::set_palette(black);
    // The counter is at 0 by now: neither the idle message nor the next drawing may bring the
    // palette up.
    gui::d_fade_in_proc(MSG_IDLE, &d, 0);
    gui::d_fade_in_proc(MSG_DRAW, &d, 0);
    EXPECT_FALSE(showing_edit_palette());
}

}  // namespace
