// F1: the status line, the new slots, and the main screen drawn again in them.
#include <gtest/gtest.h>

#include "app/main_dialog.h"
#include "gui/colors.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "palette/color_match.h"
#include "palette/palette_grid.h"
#include "palette_fixture.h"
#include "shell/main_screen.h"
#include "shell/status_line.h"

using namespace palette_testing;

namespace {

class RemapKeyTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        ASSERT_TRUE(create_editing_bitmaps());
        link_main_screen();
        // The reference colours at 200 + slot; everything else far from them.
        for (int i = 0; i < PAL_SIZE; ++i) edit_palette[i] = rgb(63, 0, 63);
        for (int s = 0; s < gui::SLOT_COUNT; ++s) edit_palette[200 + s] = gui::gui_color_rgb[s];
    }
    void TearDown() override {
        set_panel_list(nullptr);
        destroy_editing_bitmaps();
        PaletteTest::TearDown();
    }
};

// Pixels the screen must show in the new slots: a grid line, the face of the
// editing area's panel and its dark edge.
TEST_F(RemapKeyTest, RematchesTheSlotsAndRedrawsTheMainScreen) {
    clear_to_color(screen, 0);
    input::hide_pointer();
    EXPECT_EQ(remap_gui_colors_key(), D_USED_CHAR);
    for (int s = 0; s < gui::SLOT_COUNT; ++s) EXPECT_EQ(gui::gui_colors[s], 200 + s) << s;
    EXPECT_STREQ(status_text(), "");
    EXPECT_EQ(getpixel(screen, GRID_X + 8, GRID_Y + 3), 200);      // grid line, black slot
    EXPECT_EQ(getpixel(screen, 240, 300), 200 + gui::SLOT_BLUE);   // editing-area face
    EXPECT_EQ(getpixel(screen, 100, 319), 200 + gui::SLOT_DARK_BLUE);
    EXPECT_EQ(getpixel(screen, 545, 335), current_color);          // swatches drawn again
    EXPECT_TRUE(input::pointer_shown());
}

}  // namespace
