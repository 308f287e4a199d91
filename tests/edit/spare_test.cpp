// The spare exchange: F4 and holding TAB.
#include <cstring>

#include "edit/bank_testing.h"
#include "edit/tools.h"

using namespace bank_testing;

namespace {

using SpareSprite = BankTest;

TEST_F(SpareSprite, F4ExchangesPictureSizeAndNameAndTwiceRestoresThem) {
    set_sprite_size(20, 30);
    std::strcpy(edited_sprite().edit_name(), "hero");
    BITMAP* hero = edited_sprite().work_bitmap();
    BITMAP* spare = spare_sprite().work_bitmap();
    char* hero_buffer = edited_sprite().edit_name();

    EXPECT_EQ(swap_spare(), D_USED_CHAR);
    EXPECT_EQ(edited_sprite().work_bitmap(), spare);
    EXPECT_EQ(spare_sprite().work_bitmap(), hero);
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    EXPECT_EQ(edited_sprite().sprite_h(), 32);
    EXPECT_EQ(spare_sprite().sprite_w(), 20);
    EXPECT_EQ(spare_sprite().sprite_h(), 30);
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_001");
    EXPECT_EQ(spare_sprite().edit_name(), hero_buffer) << "the buffers are exchanged, not copied";
    EXPECT_EQ(edited_sprite().work_bitmap()->cr, 32) << "the spare's clipping follows its size";
    EXPECT_TRUE(selection_is_whole_sprite());

    swap_spare();
    EXPECT_EQ(edited_sprite().work_bitmap(), hero);
    EXPECT_EQ(edited_sprite().sprite_w(), 20);
    EXPECT_EQ(edited_sprite().sprite_h(), 30);
    EXPECT_STREQ(edited_sprite().edit_name(), "hero");
    EXPECT_EQ(edited_sprite().edit_name(), hero_buffer);
    EXPECT_EQ(edited_sprite().work_bitmap()->cr, 20);
    EXPECT_EQ(edited_sprite().work_bitmap()->cb, 30);
}

TEST_F(SpareSprite, F4HidesTheBrushOverlay) {
    brush_overlay_shown = true;
    swap_spare();
    EXPECT_FALSE(brush_overlay_shown);
}

TEST_F(SpareSprite, HoldingTabShowsTheSpareOnlyWhileHeld) {
    char* own = edited_sprite().edit_name();
    // Retrace waits inside the exchange let virtual time pass: keep the key
    // down long enough for every check of the held phase.
    harness::play("hold 64\nwait 500\nunhold 64\nwait 500");
    spare_tab_proc(MSG_IDLE, nullptr, 0);
    EXPECT_NE(edited_sprite().edit_name(), own) << "TAB down: the spare is in";
    // Further idle turns with TAB still down change nothing.
    for (int i = 0; i < 5; ++i) {
        spare_tab_proc(MSG_IDLE, nullptr, 0);
        input::pause();
    }
    EXPECT_NE(edited_sprite().edit_name(), own);
    // Only idle messages look at the key.
    spare_tab_proc(MSG_DRAW, nullptr, 0);
    EXPECT_NE(edited_sprite().edit_name(), own);

    for (int i = 0; i < 600; ++i) input::pause();
    ASSERT_FALSE(input::key_down(KEY_TAB));
    spare_tab_proc(MSG_IDLE, nullptr, 0);
    EXPECT_EQ(edited_sprite().edit_name(), own) << "TAB up: back to the edited sprite";
    spare_tab_proc(MSG_IDLE, nullptr, 0);
    EXPECT_EQ(edited_sprite().edit_name(), own);
}

TEST_F(SpareSprite, TwoTabObjectsExchangeOnlyOnce) {
    // The main screen and the panel each carry one; both get idle messages.
    char* own = edited_sprite().edit_name();
    DIALOG main_copy{}, panel_copy{};
    harness::play("hold 64\nwait 500");
    spare_tab_proc(MSG_IDLE, &main_copy, 0);
    spare_tab_proc(MSG_IDLE, &panel_copy, 0);
    EXPECT_NE(edited_sprite().edit_name(), own);
}

}  // namespace
