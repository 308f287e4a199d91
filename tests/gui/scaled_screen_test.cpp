// The scaled interface: whatever any Allegro routine draws into the picture is
// shown on the target, each pixel as an N x N block, and nothing else of the
// target is touched.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/alloc.h"
#include "gui/scaled_screen.h"

namespace {

// Checks a picture that is drawn into at normal size and copied enlarged to a second bitmap. The
// parameterised tests run on a fixture that opens the scaled screen on a target n times as large
// in both directions. They draw into picture(), call present(), then compare the target with the
// picture or look for marks planted directly on the target. Drawing alone is not expected to reach
// the target, so present() has to come between a drawing and its comparison. Two plain tests cover
// failed allocations and the enlarged copy of a small bitmap.
constexpr int W = 640, H = 480;
constexpr unsigned char UNTOUCHED = 0xEE;  // put on the target behind the presenter's back

// The first target pixel that is not its picture pixel, or "" when all are.
std::string first_mismatch(BITMAP* picture, BITMAP* target, int n) {
    for (int y = 0; y < H * n; ++y) {
        const unsigned char* t = target->line[y];
        // Integer division maps n target rows, and below n columns, to one picture pixel: at n = 3
        // the target pixel (7, 5) is compared with the picture's (2, 1).
        const unsigned char* p = picture->line[y / n];
        for (int x = 0; x < W * n; ++x)
            if (t[x] != p[x / n])
                return "target (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(t[x]) + ", the picture's pixel " + std::to_string(p[x / n]);
    }
    return "";
}

class ScaledScreenTest : public ::testing::TestWithParam<int> {
protected:
    // Members are built in this order, so n must stay ahead of target, whose size uses it. They
    // are destroyed in reverse, so scaled goes before the target it was opened on.
    int n = GetParam();
    BitmapPtr target{create_bitmap(W * n, H * n)};
    gui::ScaledScreen scaled;
    BitmapPtr sprite{create_bitmap(24, 16)};

    void SetUp() override {
        // Filled before open(), so a target pixel that opening leaves out keeps this colour and
        // shows up in a comparison.
        clear_to_color(target.get(), UNTOUCHED);
        ASSERT_TRUE(scaled.open(W, H, n, target.get()));
        // A sprite with transparent holes (colour 0) and rows that differ, so
        // that flipped and masked drawing all leave their own marks.
        clear_to_color(sprite.get(), 0);
        // Holes fall at x = 0, 3, 6 in row 0, at 1, 4, 7 in row 1 and at 2, 5, 8 in row 2. The
        // colours run from 10 to 48, so a drawn pixel is never 0 and cannot pass for a hole.
        for (int y = 0; y < sprite->h; ++y)
            for (int x = 0; x < sprite->w; ++x)
                if ((x + 2 * y) % 3) putpixel(sprite.get(), x, y, 10 + x + y);
    }
    BITMAP* picture() { return scaled.picture(); }
};

TEST_P(ScaledScreenTest, OpeningPaintsTheWholeTargetFromTheClearedPicture) {
    EXPECT_EQ(first_mismatch(picture(), target.get(), n), "");
}

struct Drawing {
    const char* name;
    std::function<void(BITMAP* screen_bitmap, BITMAP* sprite)> draw;
};

void glyph_text(BITMAP* b, BITMAP*) { textout_ex(b, font, "Scale", 300, 200, 7, 3); }

// Several positions touch or cross the picture's edge on purpose: the blit at (630, 470) keeps
// only 10 x 10 pixels of the 24 x 16 sprite, and circlefill runs out at the top and left.
const Drawing DRAWINGS[] = {
    {"putpixel", [](BITMAP* b, BITMAP*) { putpixel(b, 639, 479, 9); }},
    {"hline", [](BITMAP* b, BITMAP*) { hline(b, 3, 17, 600, 9); }},
    {"vline", [](BITMAP* b, BITMAP*) { vline(b, 5, 0, 479, 9); }},
    {"rect", [](BITMAP* b, BITMAP*) { rect(b, 100, 100, 200, 150, 9); }},
    {"rectfill", [](BITMAP* b, BITMAP*) { rectfill(b, 108, 321, 504, 478, 6); }},
    {"line", [](BITMAP* b, BITMAP*) { line(b, 0, 0, 639, 479, 9); }},
    {"circle", [](BITMAP* b, BITMAP*) { circle(b, 320, 240, 100, 9); }},
    {"circlefill", [](BITMAP* b, BITMAP*) { circlefill(b, 20, 20, 30, 9); }},
    {"text with background", glyph_text},
    {"text without background", [](BITMAP* b, BITMAP*) { textout_ex(b, font, "Pelkin", 0, 472, 8, -1); }},
    {"blit", [](BITMAP* b, BITMAP* s) { blit(s, b, 0, 0, 630, 470, s->w, s->h); }},
    {"masked_blit", [](BITMAP* b, BITMAP* s) { masked_blit(s, b, 0, 0, 50, 60, s->w, s->h); }},
    {"stretch_blit", [](BITMAP* b, BITMAP* s) { stretch_blit(s, b, 0, 0, s->w, s->h, 333, 12, 136, 136); }},
    {"draw_sprite", [](BITMAP* b, BITMAP* s) { draw_sprite(b, s, 70, 80); }},
    {"draw_sprite_h_flip", [](BITMAP* b, BITMAP* s) { draw_sprite_h_flip(b, s, 70, 80); }},
    {"draw_sprite_v_flip", [](BITMAP* b, BITMAP* s) { draw_sprite_v_flip(b, s, 70, 80); }},
    {"draw_sprite_vh_flip", [](BITMAP* b, BITMAP* s) { draw_sprite_vh_flip(b, s, 70, 80); }},
    {"draw_character_ex", [](BITMAP* b, BITMAP* s) { draw_character_ex(b, s, 400, 300, 5, 6); }},
    {"rotate_sprite", [](BITMAP* b, BITMAP* s) { rotate_sprite(b, s, 500, 400, itofix(64)); }},
    {"blit within the screen", [](BITMAP* b, BITMAP*) {
         rectfill(b, 0, 0, 63, 63, 4);
         // Source and destination overlap in the same bitmap. The square is one colour, so the
         // move changes only column 64 and row 64.
         blit(b, b, 0, 0, 1, 1, 64, 64);
     }},
    {"floodfill", [](BITMAP* b, BITMAP*) {
         rect(b, 10, 300, 90, 380, 9);
         floodfill(b, 50, 340, 12);
     }},
    {"clear_to_color", [](BITMAP* b, BITMAP*) { clear_to_color(b, 200); }},
    {"into a sub-bitmap", [](BITMAP* b, BITMAP* s) {
         // A sub-bitmap shares its parent's pixels, so these writes land in the picture without
         // naming it. The sprite's last two rows are clipped, as 120 + 16 exceeds the height of
         // 134.
         BitmapPtr area(create_sub_bitmap(b, 334, 161, 134, 134));
         clear_to_color(area.get(), 7);
         draw_sprite(area.get(), s, 100, 120);
     }},
};

TEST_P(ScaledScreenTest, EveryKindOfDrawingIsShownAtTheScale) {
    for (const Drawing& d : DRAWINGS) {
        SCOPED_TRACE(d.name);
        // Shows a flat colour first, so a later mismatch comes from this drawing and not from the
        // one before it.
        clear_to_color(picture(), 1);
        scaled.present();
        d.draw(picture(), sprite.get());
        scaled.present();
        EXPECT_EQ(first_mismatch(picture(), target.get(), n), "");
    }
}

// Reading the screen (a colour under the pointer, a copy saved under a
// pop-up) writes nothing, so it costs no present.
TEST_P(ScaledScreenTest, ReadingThePictureMarksNoRow) {
    // Settles whatever opening wrote, so that a row marked below can only come from the reads.
    scaled.present();
    BitmapPtr copy(create_bitmap(100, 100));
    blit(picture(), copy.get(), 0, 0, 0, 0, 100, 100);
    (void)getpixel(picture(), 10, 10);
    for (int y = 0; y < H; ++y) ASSERT_FALSE(scaled.row_written(y)) << y;
}

TEST_P(ScaledScreenTest, OnlyPixelsThatChangedReachTheTarget) {
    rectfill(picture(), 0, 0, W - 1, H - 1, 5);
    scaled.present();
    // Marks the target where the presenter has no reason to come.
    putpixel(target.get(), 0, 0, UNTOUCHED);
    putpixel(target.get(), W * n - 1, 100 * n, UNTOUCHED);
    putpixel(target.get(), 0, 100 * n, UNTOUCHED);

    // Writes to all rows without changing a value, so the target must be left alone even where the
    // picture was written.
    rectfill(picture(), 0, 0, W - 1, H - 1, 5);  // the same picture drawn again
    putpixel(picture(), 320, 100, 9);             // and one pixel that changed
    scaled.present();
    EXPECT_EQ(getpixel(target.get(), 0, 0), UNTOUCHED) << "a row drawn unchanged was copied";
    EXPECT_EQ(getpixel(target.get(), 0, 100 * n), UNTOUCHED) << "the changed row was copied beyond its change";
    EXPECT_EQ(getpixel(target.get(), W * n - 1, 100 * n), UNTOUCHED);
    // Walks the n x n block of the changed pixel: at n = 3, k = 5 is column 2, row 1, which is
    // target pixel (962, 301).
    for (int k = 0; k < n * n; ++k) EXPECT_EQ(getpixel(target.get(), 320 * n + k % n, 100 * n + k / n), 9);
}

TEST_P(ScaledScreenTest, ChangesFarApartAreAllShown) {
    scaled.present();
    putpixel(picture(), 0, 0, 3);
    // Neighbouring rows change at opposite ends, so a column range taken from one of them alone
    // would miss the other's pixel.
    putpixel(picture(), 639, 1, 4);   // the next row, the other end
    putpixel(picture(), 300, 479, 5);  // a band of its own
    scaled.present();
    EXPECT_EQ(first_mismatch(picture(), target.get(), n), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledScreenTest, ::testing::Values(2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return "x" + std::to_string(i.param); });

TEST(ScaledScreen, NoMemoryForThePictureLeavesItClosed) {
    BitmapPtr target(create_bitmap(W * 2, H * 2));
    // The target is allocated before a failure is armed, so the failure falls on open(). Each pass
    // uses a new object, and open() must fail for each of the three settings.
    for (int failing = 1; failing <= 3; ++failing) {
        gui::ScaledScreen scaled;
        fail_allocation(failing);
        EXPECT_FALSE(scaled.open(W, H, 2, target.get())) << failing;
        fail_allocation(0);
        EXPECT_FALSE(scaled.is_open());
        scaled.present();  // harmless
    }
}

TEST(ScaledScreen, APointerPictureBecomesBlocksOfTheScale) {
    BitmapPtr pointer(create_bitmap(3, 2));
    // Gives the six pixels the colours 0 to 5, so a misplaced block is noticed. At n = 4 the
    // copy's pixel (7, 5) comes from (1, 1), colour 4.
    for (int i = 0; i < 6; ++i) putpixel(pointer.get(), i % 3, i / 3, i);
    for (int n : {1, 2, 4}) {
        BitmapPtr copy(gui::scaled_copy(pointer.get(), n));
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->w, 3 * n);
        ASSERT_EQ(copy->h, 2 * n);
        for (int y = 0; y < copy->h; ++y)
            for (int x = 0; x < copy->w; ++x) ASSERT_EQ(getpixel(copy.get(), x, y), getpixel(pointer.get(), x / n, y / n));
    }
    EXPECT_EQ(gui::scaled_copy(nullptr, 2), nullptr);
}

}  // namespace
