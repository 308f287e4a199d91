// The block operations: shifts, quarter turns, flips, outline, Cut, Copy and
// Paste, first on bitmaps of the test's own, then as the edited sprite's
// button actions (one step of the history, redraw, running out of memory).
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/alloc.h"
#include "gui/message_box.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "ops/ops_test_support.h"
#include "ops/sprite_ops.h"

namespace {

using ops_test::area_differences;
using ops_test::copy_of;

// ---- on bitmaps of the test's own ---------------------------------------------------

class SpriteOps : public ::testing::Test {
protected:
    // The bitmaps are larger than the sprite, as the editing bitmaps are.
    static constexpr int BW = 16, BH = 14;
    static constexpr int SW = 12, SH = 10;
    BITMAP* image = nullptr;
    BITMAP* original = nullptr;
    BITMAP* clipboard = nullptr;

    // Distinct values 1 … 224, never 0.
    static int pattern(int x, int y) { return 1 + x + BW * y; }

    void SetUp() override {
        fail_allocation(0);
        image = create_bitmap(BW, BH);
        for (int y = 0; y < BH; ++y)
            for (int x = 0; x < BW; ++x) putpixel(image, x, y, pattern(x, y));
        keep_original();
    }
    void TearDown() override {
        fail_allocation(0);
        destroy_bitmap(image);
        destroy_bitmap(original);
        if (clipboard) destroy_bitmap(clipboard);
    }
    // Back to the picture kept last.
    void restore() { blit(original, image, 0, 0, 0, 0, BW, BH); }
    void keep_original() {
        if (original) destroy_bitmap(original);
        original = copy_of(image);
    }
    OpTarget target() { return OpTarget{image, SW, SH}; }
    int was(int x, int y) const { return getpixel(original, x, y); }

    // Pixels of the whole image that differ from `expected`; the first one is
    // described in `where`.
    int mismatches(const std::function<int(int, int)>& expected, std::string* where = nullptr) const {
        int n = 0;
        for (int y = 0; y < BH; ++y)
            for (int x = 0; x < BW; ++x) {
                const int want = expected(x, y), got = getpixel(image, x, y);
                if (want == got) continue;
                if (n++ == 0 && where)
                    *where = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                             ", expected " + std::to_string(want);
            }
        return n;
    }
    // Inside the block the rule, outside it the picture as it was.
    std::function<int(int, int)> in_block(const Selection& s, std::function<int(int, int)> rule) const {
        return [this, s, rule](int x, int y) {
            const bool inside = x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2;
            return inside ? rule(x, y) : was(x, y);
        };
    }
    void expect_unchanged() const {
        EXPECT_EQ(area_differences(image, original, BW, BH), 0);
    }
};

int wrap(int v, int n) { return ((v % n) + n) % n; }

// ---- shifts ---------------------------------------------------------------------------

struct ShiftCase {
    ShiftDirection dir;
    int dx, dy;  // where the pixel now at (x, y) came from, relative
    const char* name;
};
const ShiftCase SHIFT_CASES[] = {
    {SHIFT_UP, 0, 1, "up"},
    {SHIFT_DOWN, 0, -1, "down"},
    {SHIFT_LEFT, 1, 0, "left"},
    {SHIFT_RIGHT, -1, 0, "right"},
};

TEST_F(SpriteOps, ShiftsMoveTheBlockOnePixelWrappingInsideIt) {
    const Selection s{2, 3, 7, 6};  // 6 x 4
    const int w = 6, h = 4;
    for (const ShiftCase& c : SHIFT_CASES) {
        SCOPED_TRACE(c.name);
        restore();
        ASSERT_TRUE(shift_block(target(), s, c.dir));
        std::string where;
        EXPECT_EQ(mismatches(in_block(s,
                                      [&](int x, int y) {
                                          return was(s.x1 + wrap(x - s.x1 + c.dx, w), s.y1 + wrap(y - s.y1 + c.dy, h));
                                      }),
                             &where),
                  0)
            << where;
    }
}

TEST_F(SpriteOps, AShiftAcrossAOnePixelBlockLeavesItAsItWas) {
    const Selection column{4, 2, 4, 8}, row{1, 5, 9, 5};
    shift_block(target(), column, SHIFT_LEFT);
    shift_block(target(), column, SHIFT_RIGHT);
    shift_block(target(), row, SHIFT_UP);
    shift_block(target(), row, SHIFT_DOWN);
    expect_unchanged();

    // Along its length a one-pixel column still scrolls.
    shift_block(target(), column, SHIFT_UP);
    EXPECT_EQ(getpixel(image, 4, 8), was(4, 2));
    EXPECT_EQ(getpixel(image, 4, 2), was(4, 3));
}

// ---- quarter turns ----------------------------------------------------------------------

TEST_F(SpriteOps, AClockwiseTurnPutsTheLeftColumnOnTop) {
    const Selection s{3, 2, 5, 4};
    ASSERT_TRUE(turn_block(target(), s, TURN_CLOCKWISE));
    // a b c      g d a
    // d e f  ->  h e b
    // g h i      i f c
    EXPECT_EQ(mismatches(in_block(s, [&](int x, int y) { return was(s.x1 + (y - s.y1), s.y2 - (x - s.x1)); })), 0);
}

TEST_F(SpriteOps, AnAnticlockwiseTurnPutsTheTopRowOnTheLeft) {
    const Selection s{3, 2, 5, 4};
    ASSERT_TRUE(turn_block(target(), s, TURN_ANTICLOCKWISE));
    // a b c      c f i
    // d e f  ->  b e h
    // g h i      a d g
    EXPECT_EQ(mismatches(in_block(s, [&](int x, int y) { return was(s.x2 - (y - s.y1), s.y1 + (x - s.x1)); })), 0);
}

TEST_F(SpriteOps, FourClockwiseTurnsGiveTheBlockBackAndAnAnticlockwiseTurnUndoesOne) {
    const Selection s{1, 2, 7, 8};  // 7 x 7
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(turn_block(target(), s, TURN_CLOCKWISE));
    expect_unchanged();
    ASSERT_TRUE(turn_block(target(), s, TURN_CLOCKWISE));
    EXPECT_GT(area_differences(image, original, BW, BH), 0);
    ASSERT_TRUE(turn_block(target(), s, TURN_ANTICLOCKWISE));
    expect_unchanged();
}

// A 32 x 16 block whose columns each hold one colour: turned, each column
// becomes a row of the 16-wide, 32-high picture, squeezed into the 16 rows of
// the block, so row k of the result shows row 2k of the turned picture.
TEST(SpriteOpsTurn, ANonSquareBlockKeepsItsShapeAndTheTurnedPictureIsSqueezedIntoIt) {
    constexpr int W = 40, H = 20, OUTSIDE = 200;
    const Selection s{4, 2, 35, 17};
    struct Case {
        TurnDirection dir;
        std::function<int(int)> row_color;  // of block row k
    };
    const Case cases[] = {
        {TURN_CLOCKWISE, [](int k) { return 10 + 2 * k; }},
        {TURN_ANTICLOCKWISE, [](int k) { return 10 + 31 - 2 * k; }},
    };
    for (const Case& c : cases) {
        BitmapPtr image(create_bitmap(W, H));
        clear_to_color(image.get(), OUTSIDE);
        for (int i = 0; i < 32; ++i) vline(image.get(), s.x1 + i, s.y1, s.y2, 10 + i);
        ASSERT_TRUE(turn_block(OpTarget{image.get(), W, H}, s, c.dir));
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool inside = x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2;
                if (getpixel(image.get(), x, y) != (inside ? c.row_color(y - s.y1) : OUTSIDE)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << (c.dir == TURN_CLOCKWISE ? "clockwise" : "anticlockwise");
    }
}

// ---- flips -------------------------------------------------------------------------------

TEST_F(SpriteOps, FlipsTurnTheBlockOverBackgroundPixelsIncluded) {
    const Selection s{3, 2, 8, 5};  // 6 x 4
    struct Case {
        FlipDirection dir;
        bool vertical;
        const char* name;
    };
    const Case cases[] = {{FLIP_UPSIDE_DOWN, true, "upside down"}, {FLIP_LEFT_TO_RIGHT, false, "left to right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Background pixels in the block, so a masked draw would show through.
        for (int x = s.x1; x <= s.x2; x += 2) putpixel(image, x, s.y1 + (x % 3), 0);
        keep_original();
        ASSERT_TRUE(flip_block(target(), s, c.dir));
        std::string where;
        EXPECT_EQ(mismatches(in_block(s,
                                      [&](int x, int y) {
                                          return c.vertical ? was(x, s.y1 + s.y2 - y) : was(s.x1 + s.x2 - x, y);
                                      }),
                             &where),
                  0)
            << where;
        // Flipping again gives the block back.
        ASSERT_TRUE(flip_block(target(), s, c.dir));
        expect_unchanged();
    }
}

// ---- outline -------------------------------------------------------------------------------

class Outline : public SpriteOps {
protected:
    static constexpr int INK = 30, SHAPE = 40, OTHER = 41;
    void SetUp() override {
        SpriteOps::SetUp();
        clear_to_color(image, 0);
        keep_original();
    }
    // The painted pixels, as "(x,y)" in row order.
    std::string painted() const {
        std::string out;
        for (int y = 0; y < BH; ++y)
            for (int x = 0; x < BW; ++x)
                if (getpixel(image, x, y) == INK && getpixel(original, x, y) != INK)
                    out += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        return out;
    }
};

TEST_F(Outline, AOnePixelShapeGetsItsFourNeighboursNotEight) {
    putpixel(image, 5, 5, SHAPE);
    keep_original();
    outline_block(target(), Selection{0, 0, SW - 1, SH - 1}, INK);
    EXPECT_EQ(painted(), "(5,4)(4,5)(6,5)(5,6)");
    EXPECT_EQ(getpixel(image, 5, 5), SHAPE);
}

TEST_F(Outline, ABlockGetsAOnePixelFourConnectedBorderThatDoesNotSpread) {
    rectfill(image, 4, 4, 6, 5, SHAPE);
    putpixel(image, 5, 6, OTHER);  // any colour but 0 and the ink is shape
    keep_original();
    outline_block(target(), Selection{0, 0, SW - 1, SH - 1}, INK);
    EXPECT_EQ(painted(), "(4,3)(5,3)(6,3)(3,4)(7,4)(3,5)(7,5)(4,6)(6,6)(5,7)");
}

TEST_F(Outline, NeighboursOutsideTheSelectionNeverCount) {
    const Selection s{3, 3, 8, 7};
    putpixel(image, 3, 5, SHAPE);  // on the block's left edge
    putpixel(image, 9, 6, SHAPE);  // just right of the block
    putpixel(image, 5, 2, SHAPE);  // just above it
    keep_original();
    outline_block(target(), s, INK);
    // Only the edge shape is outlined, and only inside the block.
    EXPECT_EQ(painted(), "(3,4)(4,5)(3,6)");
}

TEST_F(Outline, AShapeInTheOutlineColorGetsNoOutline) {
    rectfill(image, 2, 2, 4, 4, INK);
    keep_original();
    outline_block(target(), Selection{0, 0, SW - 1, SH - 1}, INK);
    expect_unchanged();
}

// ---- Cut, Copy, Paste -----------------------------------------------------------------------

TEST_F(SpriteOps, CopyKeepsTheBlockAtItsSizeAndReplacesTheOldClipboard) {
    clipboard = create_bitmap(3, 3);
    const Selection s{2, 1, 6, 8};  // 5 x 8
    ASSERT_TRUE(copy_block(image, s, &clipboard));
    ASSERT_EQ(clipboard->w, 5);
    ASSERT_EQ(clipboard->h, 8);
    int wrong = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
            if (getpixel(clipboard, x, y) != was(s.x1 + x, s.y1 + y)) ++wrong;
    EXPECT_EQ(wrong, 0);
    expect_unchanged();
}

TEST_F(SpriteOps, CutEmptiesTheBlockAfterCopyingIt) {
    const Selection s{2, 1, 6, 8};
    ASSERT_TRUE(cut_block(image, s, &clipboard));
    ASSERT_NE(clipboard, nullptr);
    EXPECT_EQ(getpixel(clipboard, 4, 7), was(6, 8));
    EXPECT_EQ(mismatches(in_block(s, [](int, int) { return 0; })), 0);
}

TEST_F(SpriteOps, CopyAndCutWithoutMemoryKeepTheOldClipboardAndThePicture) {
    BITMAP* old = create_bitmap(3, 3);
    clear_to_color(old, 77);
    clipboard = old;
    const Selection s{2, 1, 6, 8};
    fail_allocation(1);
    EXPECT_FALSE(copy_block(image, s, &clipboard));
    fail_allocation(1);
    EXPECT_FALSE(cut_block(image, s, &clipboard));
    ASSERT_EQ(clipboard, old);
    EXPECT_EQ(getpixel(clipboard, 1, 1), 77);
    expect_unchanged();
}

TEST_F(SpriteOps, PasteStretchesA10By10BlockOntoA20By5Selection) {
    ASSERT_TRUE(copy_block(image, Selection{0, 0, 9, 9}, &clipboard));
    const Selection s{1, 3, 20, 7};  // 20 x 5, the bitmap being wide enough
    BitmapPtr wide(create_bitmap(24, 10));
    clear_to_color(wide.get(), 0);
    ASSERT_TRUE(paste_block(wide.get(), s, clipboard));
    int wrong = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool inside = x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2;
            const int want = inside ? was((x - s.x1) / 2, (y - s.y1) * 2) : 0;
            if (getpixel(wide.get(), x, y) != want) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SpriteOps, PasteOfTheSameSizeIsAnExactCopy) {
    ASSERT_TRUE(copy_block(image, Selection{0, 0, 3, 2}, &clipboard));
    const Selection s{6, 5, 9, 7};
    ASSERT_TRUE(paste_block(image, s, clipboard));
    EXPECT_EQ(mismatches(in_block(s, [&](int x, int y) { return was(x - s.x1, y - s.y1); })), 0);
}

TEST_F(SpriteOps, PasteWithAnEmptyClipboardDoesNothing) {
    EXPECT_FALSE(paste_block(image, Selection{0, 0, SW - 1, SH - 1}, nullptr));
    expect_unchanged();
}

// ---- shifts, turns and flips without memory --------------------------------------------------

TEST_F(SpriteOps, ShiftsTurnsAndFlipsWithoutMemoryChangeNothing) {
    const Selection s{2, 2, 9, 5};
    const std::function<bool()> operations[] = {
        [&] { return shift_block(target(), s, SHIFT_UP); },
        [&] { return shift_block(target(), s, SHIFT_RIGHT); },
        [&] { return turn_block(target(), s, TURN_CLOCKWISE); },
        [&] { return turn_block(target(), s, TURN_ANTICLOCKWISE); },
        [&] { return flip_block(target(), s, FLIP_UPSIDE_DOWN); },
        [&] { return flip_block(target(), s, FLIP_LEFT_TO_RIGHT); },
    };
    for (const auto& operation : operations) {
        fail_allocation(1);
        EXPECT_FALSE(operation());
    }
    expect_unchanged();
}

// ---- the button actions on the edited sprite --------------------------------------------------

class SpriteActions : public tool_test::ToolsTest {
protected:
    static constexpr int CLIP_FILL = 123;
    BITMAP* before = nullptr;

    void SetUp() override {
        ToolsTest::SetUp();
        for (int y = 0; y < SPRITE; ++y)
            for (int x = 0; x < SPRITE; ++x)
                putpixel(edited_sprite().work_bitmap(), x, y, (x * 5 + y * 3) % 7 == 0 ? 0 : 20 + x + y);
        BITMAP* clip = create_bitmap(4, 4);
        clear_to_color(clip, CLIP_FILL);
        set_clipboard(clip);
        edited_sprite().set_selection(Selection{4, 6, 17, 13});
        draw_screen();
        before = copy_of(edited_sprite().work_bitmap());
    }
    void TearDown() override {
        destroy_bitmap(before);
        ToolsTest::TearDown();
    }
    int sprite_changes() { return area_differences(edited_sprite().work_bitmap(), before, SPRITE, SPRITE); }
    static bool clipboard_untouched() {
        return clipboard_bitmap && clipboard_bitmap->w == 4 && clipboard_bitmap->h == 4 &&
               getpixel(clipboard_bitmap, 2, 2) == CLIP_FILL;
    }
};

TEST_F(SpriteActions, EachActionIsOneStepAndRedrawsWhatChanged) {
    using Action = std::function<void()>;
    struct Case {
        const char* name;
        Action action;
        std::function<void(const OpTarget&, const Selection&)> same_on_copy;
    };
    const Case cases[] = {
        {"shift up", [] { shift_up_action(nullptr); }, [](auto& t, auto& s) { shift_block(t, s, SHIFT_UP); }},
        {"shift down", [] { shift_down_action(nullptr); }, [](auto& t, auto& s) { shift_block(t, s, SHIFT_DOWN); }},
        {"shift left", [] { shift_left_action(nullptr); }, [](auto& t, auto& s) { shift_block(t, s, SHIFT_LEFT); }},
        {"shift right", [] { shift_right_action(nullptr); }, [](auto& t, auto& s) { shift_block(t, s, SHIFT_RIGHT); }},
        {"turn anticlockwise", [] { turn_anticlockwise_action(nullptr, 1); },
         [](auto& t, auto& s) { turn_block(t, s, TURN_ANTICLOCKWISE); }},
        {"turn clockwise", [] { turn_clockwise_action(nullptr, 1); },
         [](auto& t, auto& s) { turn_block(t, s, TURN_CLOCKWISE); }},
        {"flip", [] { flip_upside_down_action(nullptr, 1); },
         [](auto& t, auto& s) { flip_block(t, s, FLIP_UPSIDE_DOWN); }},
        {"mirror", [] { flip_left_to_right_action(nullptr, 1); },
         [](auto& t, auto& s) { flip_block(t, s, FLIP_LEFT_TO_RIGHT); }},
        {"outline", [] { outline_action(nullptr, 1); }, [](auto& t, auto& s) { outline_block(t, s, current_color); }},
    };
    current_color = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blit(before, edited_sprite().work_bitmap(), 0, 0, 0, 0, SPRITE, SPRITE);
        draw_screen();
        BitmapPtr expected(copy_of(before));
        c.same_on_copy(OpTarget{expected.get(), SPRITE, SPRITE}, edited_sprite().selection());
        c.action();
        EXPECT_EQ(area_differences(edited_sprite().work_bitmap(), expected.get(), SPRITE, SPRITE), 0);
        EXPECT_GT(sprite_changes(), 0);
        EXPECT_EQ(canvas_mismatches(), 0) << "canvas not redrawn";
        EXPECT_TRUE(history_back());
        EXPECT_EQ(sprite_changes(), 0) << "one step back";
        EXPECT_TRUE(history_forward());
        EXPECT_EQ(area_differences(edited_sprite().work_bitmap(), expected.get(), SPRITE, SPRITE), 0) << "and forward";
        history_back();
    }
}

TEST_F(SpriteActions, TheOutlineWithTheRightButtonUsesTheSecondColor) {
    current_color = 250;
    second_color = 251;
    outline_action(nullptr, 2);
    int first = 0, second = 0;
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x) {
            first += getpixel(edited_sprite().work_bitmap(), x, y) == 250;
            second += getpixel(edited_sprite().work_bitmap(), x, y) == 251;
        }
    EXPECT_EQ(first, 0);
    EXPECT_GT(second, 0);
}

TEST_F(SpriteActions, CutAndPasteAreStepsCopyIsNoneAndTheCanvasFollows) {
    copy_action(nullptr, 1);
    ASSERT_NE(clipboard_bitmap, nullptr);
    EXPECT_EQ(clipboard_bitmap->w, 14);
    EXPECT_EQ(clipboard_bitmap->h, 8);
    EXPECT_EQ(sprite_changes(), 0);
    EXPECT_EQ(history_steps_back(), 0);

    // The copied block pastes elsewhere, at the size of the new selection.
    edited_sprite().set_selection(Selection{0, 0, 13, 7});
    paste_action(nullptr, 1);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), getpixel(before, 4, 6));
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 13, 7), getpixel(before, 17, 13));
    EXPECT_EQ(canvas_mismatches(), 0);

    BitmapPtr pasted(copy_of(edited_sprite().work_bitmap()));

    cut_action(nullptr, 1);
    for (int y = 0; y <= 7; ++y)
        for (int x = 0; x <= 13; ++x) ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), x, y), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    EXPECT_EQ(history_steps_back(), 2);
    history_back();
    EXPECT_EQ(area_differences(edited_sprite().work_bitmap(), pasted.get(), SPRITE, SPRITE), 0)
        << "back before the cut";
    history_back();
    EXPECT_EQ(sprite_changes(), 0) << "back before the paste";
}

TEST_F(SpriteActions, WithoutMemoryTheActionsShowMessageOneAndChangeNothing) {
    using Action = void (*)(DIALOG*, int);
    struct Case {
        const char* name;
        Action action;
    };
    const Case cases[] = {
        {"turn anticlockwise", turn_anticlockwise_action},
        {"turn clockwise", turn_clockwise_action},
        {"flip", flip_upside_down_action},
        {"mirror", flip_left_to_right_action},
        {"cut", cut_action},
        {"copy", copy_action},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ops_test::shows_message(gui::MESSAGE_NO_MEMORY, [&] {
            fail_allocation(1);
            c.action(nullptr, 1);
            fail_allocation(0);
        }));
        EXPECT_EQ(sprite_changes(), 0);
        EXPECT_EQ(history_steps_back(), 0);
        EXPECT_TRUE(clipboard_untouched());
    }
}

TEST_F(SpriteActions, PasteWithoutAClipboardDrawsNothing) {
    set_clipboard(nullptr);
    BITMAP* screen_before = harness::copy_screen();
    paste_action(nullptr, 1);
    EXPECT_EQ(sprite_changes(), 0);
    EXPECT_EQ(harness::count_differences(screen_before, screen), 0);
    destroy_bitmap(screen_before);
}

}  // namespace
