// The edited sprite and the spare as two instances of one type: what the
// exchange takes along, what a change of size does, and the one counter the
// steps of both histories number themselves from.
#include <cstring>
#include <vector>

#include "model/history.h"
#include "model/model_testing.h"

using namespace model_testing;

namespace {

using EditedSpriteTest = ModelTest;

TEST_F(EditedSpriteTest, TheExchangeSwapsTheTwoInstancesWithAllTheyHold) {
    EditedSprite* first = &edited_sprite();
    EditedSprite* second = &spare_sprite();
    first->set_size(20, 10);
    second->set_size(7, 9);
    first->set_name("left");
    second->set_name("right");
    record_change([] { putpixel(edited_sprite().work_bitmap(), 1, 1, 41); });
    first->set_selection({2, 2, 5, 5});
    BITMAP* first_picture = first->work_bitmap();
    BITMAP* second_picture = second->work_bitmap();

    exchange_sprites();
    EXPECT_EQ(&edited_sprite(), second);
    EXPECT_EQ(&spare_sprite(), first);
    EXPECT_EQ(edited_sprite().work_bitmap(), second_picture);
    EXPECT_EQ(edited_sprite().sprite_w(), 7);
    EXPECT_EQ(edited_sprite().sprite_h(), 9);
    EXPECT_STREQ(edited_sprite().edit_name(), "right");
    EXPECT_TRUE(selection_is_whole_sprite()) << "the sprite taken in comes with all of it selected";
    EXPECT_EQ(history_steps_back(), 0) << "the spare's history is its own";
    EXPECT_EQ(history_back(), 0);
    EXPECT_EQ(getpixel(first_picture, 1, 1), 41) << "undo on the spare reached the other sprite";

    exchange_sprites();
    EXPECT_EQ(&edited_sprite(), first);
    EXPECT_EQ(edited_sprite().work_bitmap(), first_picture);
    EXPECT_EQ(edited_sprite().sprite_w(), 20);
    EXPECT_STREQ(edited_sprite().edit_name(), "left");
    EXPECT_EQ(history_steps_back(), 1) << "the step went away with its sprite and came back with it";
    EXPECT_EQ(history_back(), HISTORY_PIXELS);
    EXPECT_EQ(getpixel(first_picture, 1, 1), 0);
}

// The name buffer stays where it is through exchanges, so the name field can
// point at it; the exchange only changes which one is the edited sprite's.
TEST_F(EditedSpriteTest, EachNameBufferStaysWithItsInstance) {
    char* mine = edited_sprite().edit_name();
    char* other = spare_sprite().edit_name();
    exchange_sprites();
    EXPECT_EQ(edited_sprite().edit_name(), other);
    EXPECT_EQ(spare_sprite().edit_name(), mine);
    exchange_sprites();
    EXPECT_EQ(edited_sprite().edit_name(), mine);
}

TEST_F(EditedSpriteTest, SetSizeHoldsTheSizeToThePictureSelectsAllAndClips) {
    struct Case {
        int w, h, want_w, want_h;
    } cases[] = {{0, 0, 1, 1}, {-5, 3, 1, 3}, {200, 5, 128, 5}, {128, 128, 128, 128}, {17, 129, 17, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EditedSprite& s = edited_sprite();
        s.set_selection({0, 0, 0, 0});
        s.set_size(c.w, c.h);
        EXPECT_EQ(s.sprite_w(), c.want_w);
        EXPECT_EQ(s.sprite_h(), c.want_h);
        EXPECT_TRUE(s.selection_is_whole_sprite());
        int cl, ct, cr, cb;
        get_clip_rect(s.work_bitmap(), &cl, &ct, &cr, &cb);
        EXPECT_EQ(cr, c.want_w - 1);
        EXPECT_EQ(cb, c.want_h - 1);
    }
}

// Steps made on either sprite number themselves from one counter, so the
// newest step of all is the one with the highest number, whichever sprite
// it belongs to.
TEST_F(EditedSpriteTest, StepSequenceNumbersRiseAcrossBothInstances) {
    std::vector<uint64_t> seen;
    for (int i = 0; i < 6; ++i) {
        record_change([i] { putpixel(edited_sprite().work_bitmap(), i, 0, 10 + i); });
        seen.push_back(history_back_sequence(edited_sprite()));
        exchange_sprites();
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "step " << i;
    EXPECT_GT(next_step_sequence(), seen.back());
    // Six exchanges: the edited sprite is the first again, with steps 0, 2, 4.
    EXPECT_EQ(history_back_sequence(edited_sprite()), seen[4]);
    EXPECT_EQ(history_back_sequence(spare_sprite()), seen[5]);
    ASSERT_NE(history_back(), 0);
    EXPECT_EQ(history_back_sequence(edited_sprite()), seen[2]) << "undo went back to this sprite's own earlier step";
    EXPECT_EQ(history_forward_sequence(edited_sprite()), seen[4]);
    EXPECT_EQ(history_back_sequence(spare_sprite()), seen[5]) << "undo on one sprite moved the other's history";
}

}  // namespace
