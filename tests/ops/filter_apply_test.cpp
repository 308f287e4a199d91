// Filter application: hand-computed cases of the arithmetic (wrap, rounding,
// duplicates, the choices for a divisor of 0 and for components above 63),
// the inverse colour map against the plain search, the filter against the
// filter as first written on random palettes, pictures and kernels, running
// out of memory, and every filter shipped in data/filters.rc checked against a
// slow reference of the same formula.
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "core/alloc.h"
#include "gui/message_box.h"
#include "model/inverse_map.h"
#include "model/nearest_color.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "ops/filter_apply.h"
#include "ops/filter_file.h"
#include "ops/ops_test_support.h"
#include "ops/searching_filter.h"
#include "shell/status_line.h"

namespace {

using ops_test::area_differences;
using ops_test::copy_of;

// A kernel given as (dx, dy, coefficient) taps around the centre.
FILTER kernel_filter(int divisor, std::initializer_list<std::tuple<int, int, int>> taps) {
    FILTER f{};
    f.divisor = divisor;
    for (auto [dx, dy, c] : taps) f.kernel[5 * (dy + 2) + (dx + 2)] = c;
    return f;
}
FILTER identity(int centre = 1, int divisor = 1) { return kernel_filter(divisor, {{0, 0, centre}}); }
FILTER box3(int divisor = 9) {
    FILTER f{};
    f.divisor = divisor;
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 3; ++k) f.kernel[5 * j + k] = 1;
    return f;
}
FILTER laplace(int divisor = 1) {
    return kernel_filter(divisor, {{0, 0, 4}, {-1, 0, -1}, {1, 0, -1}, {0, -1, -1}, {0, 1, -1}});
}

class FilterTest : public tool_test::ToolsTest {
protected:
    // Entries placed by the tests; the rest of the palette never holds them.
    static constexpr int BLACK = 123;
    PALETTE saved_palette;
    bool saved_wrap = true;

    void SetUp() override {
        ToolsTest::SetUp();
        for (int i = 0; i < 256; ++i) saved_palette[i] = edit_palette[i];
        saved_wrap = filter_wrap;
        filter_wrap = true;
        // Distinct entries, all with blue 40: no exact colour a test places.
        for (int i = 0; i < 256; ++i) set_entry(i, i & 63, (i >> 6) * 21, 40);
        set_entry(BLACK, 0, 0, 0);
    }
    void TearDown() override {
        for (int i = 0; i < 256; ++i) edit_palette[i] = saved_palette[i];
        filter_wrap = saved_wrap;
        set_size(SPRITE, SPRITE);
        ToolsTest::TearDown();
    }
    static void set_entry(int i, int r, int g, int b) {
        edit_palette[i].r = static_cast<unsigned char>(r);
        edit_palette[i].g = static_cast<unsigned char>(g);
        edit_palette[i].b = static_cast<unsigned char>(b);
    }
    static void set_size(int w, int h) {
        edited_sprite().set_size(w, h);
        edited_sprite().set_selection(whole_sprite());
        clip_to_sprite();
    }
    // Puts rows of pixel values into the sprite (which takes their size).
    static void set_sprite(const std::vector<std::vector<int>>& rows) {
        set_size(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (int y = 0; y < edited_sprite().sprite_h(); ++y)
            for (int x = 0; x < edited_sprite().sprite_w(); ++x)
                putpixel(edited_sprite().work_bitmap(), x, y, rows[y][x]);
    }
    static std::vector<std::vector<int>> sprite_rows() {
        std::vector<std::vector<int>> rows(edited_sprite().sprite_h(), std::vector<int>(edited_sprite().sprite_w()));
        for (int y = 0; y < edited_sprite().sprite_h(); ++y)
            for (int x = 0; x < edited_sprite().sprite_w(); ++x)
                rows[y][x] = getpixel(edited_sprite().work_bitmap(), x, y);
        return rows;
    }
    static std::vector<std::vector<int>> flat(int w, int h, int v) {
        return std::vector<std::vector<int>>(h, std::vector<int>(w, v));
    }
};

using Rows = std::vector<std::vector<int>>;

// ---- hand-computed cases -------------------------------------------------------------

TEST_F(FilterTest, TheIdentityKeepsFirstEntriesAndMergesADuplicateIntoTheEarlierOne) {
    set_entry(9, 5, 0, 40);  // the colour of entry 5
    set_sprite({{3, 5, 9, 17}, {200, 9, 0, 5}});
    const FILTER f = identity();
    ASSERT_TRUE(apply_filter(&f));
    EXPECT_EQ(sprite_rows(), (Rows{{3, 5, 5, 17}, {200, 5, 0, 5}}));
}

TEST_F(FilterTest, AZeroSumKernelMakesFlatAreasBlackAndNegativeSumsPositive) {
    set_entry(60, 10, 0, 0);
    set_entry(61, 40, 0, 0);
    Rows rows = flat(7, 7, BLACK);
    rows[3][3] = 60;
    set_sprite(rows);
    const FILTER f = laplace();
    ASSERT_TRUE(apply_filter(&f));
    Rows want = flat(7, 7, BLACK);
    want[3][3] = 61;                                             // 4 x 10
    want[2][3] = want[4][3] = want[3][2] = want[3][4] = 60;      // |-10|
    EXPECT_EQ(sprite_rows(), want);

    set_sprite(flat(5, 4, 77));
    ASSERT_TRUE(apply_filter(&f));
    EXPECT_EQ(sprite_rows(), flat(5, 4, BLACK));
}

TEST_F(FilterTest, WithoutWrapTheOutsideIsBlackAndDarkensTheBorder) {
    set_entry(20, 20, 20, 20);
    set_entry(30, 30, 30, 30);
    set_entry(45, 45, 45, 45);
    const FILTER f = box3();

    filter_wrap = false;
    set_sprite(flat(4, 3, 45));
    ASSERT_TRUE(apply_filter(&f));
    // Corners see 4 of 9 pixels (180 / 9), edges 6 (270 / 9).
    EXPECT_EQ(sprite_rows(), (Rows{{20, 30, 30, 20}, {30, 45, 45, 30}, {20, 30, 30, 20}}));

    filter_wrap = true;
    set_sprite(flat(4, 3, 45));
    ASSERT_TRUE(apply_filter(&f));
    EXPECT_EQ(sprite_rows(), flat(4, 3, 45));
}

TEST_F(FilterTest, WithWrapTheLeftBorderMixesWithTheRightAndTheTopWithTheBottom) {
    set_entry(60, 60, 0, 0);
    set_entry(20, 20, 0, 0);
    const int B = BLACK, R = 60, M = 20;
    struct Case {
        const char* name;
        FILTER filter;
        Rows sprite, with_wrap, without_wrap;
    };
    const Case cases[] = {
        {"across", kernel_filter(3, {{-1, 0, 1}, {0, 0, 1}, {1, 0, 1}}),
         Rows{{B, B, B, R}, {B, B, B, R}},
         Rows{{M, B, M, M}, {M, B, M, M}},
         Rows{{B, B, M, M}, {B, B, M, M}}},
        {"down", kernel_filter(3, {{0, -1, 1}, {0, 0, 1}, {0, 1, 1}}),
         Rows{{B, B}, {B, B}, {B, B}, {R, R}},
         Rows{{M, M}, {B, B}, {M, M}, {M, M}},
         Rows{{B, B}, {B, B}, {M, M}, {M, M}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filter_wrap = true;
        set_sprite(c.sprite);
        ASSERT_TRUE(apply_filter(&c.filter));
        EXPECT_EQ(sprite_rows(), c.with_wrap);
        filter_wrap = false;
        set_sprite(c.sprite);
        ASSERT_TRUE(apply_filter(&c.filter));
        EXPECT_EQ(sprite_rows(), c.without_wrap);
    }
}

TEST_F(FilterTest, PixelsAroundASmallSelectionFeedTheKernelButOnlyTheSelectionChanges) {
    set_entry(61, 45, 0, 0);
    set_entry(62, 5, 0, 0);
    Rows rows = flat(6, 6, BLACK);
    rows[1][1] = 61;
    set_sprite(rows);
    edited_sprite().set_selection(Selection{2, 2, 3, 3});
    const FILTER f = box3();
    ASSERT_TRUE(apply_filter(&f));
    rows[2][2] = 62;  // 45 / 9 from the pixel outside the selection
    EXPECT_EQ(sprite_rows(), rows);
}

TEST_F(FilterTest, DivisionTruncatesTowardZeroBeforeTheSignIsDropped) {
    set_entry(70, 1, 1, 1);
    set_entry(71, 3, 3, 3);
    set_entry(72, 4, 4, 4);
    set_sprite(flat(3, 2, 70));
    const FILTER f = identity(-7, 2);  // -7 / 2 = -3, then 3 (never -4, 4)
    ASSERT_TRUE(apply_filter(&f));
    EXPECT_EQ(sprite_rows(), flat(3, 2, 71));
}

TEST_F(FilterTest, ADivisorOfZeroDividesByTheSumOfTheCoefficientsOrByOne) {
    set_entry(80, 40, 40, 40);
    set_entry(81, 10, 10, 10);
    const FILTER even = kernel_filter(0, {{0, 0, 2}, {1, 0, 2}});  // sum 4
    EXPECT_EQ(effective_divisor(even), 4);
    set_sprite(flat(3, 3, 80));
    ASSERT_TRUE(apply_filter(&even));
    EXPECT_EQ(sprite_rows(), flat(3, 3, 80));

    const FILTER edges = laplace(0);  // sum 0: the sums as they are
    EXPECT_EQ(effective_divisor(edges), 1);
    Rows rows = flat(5, 5, BLACK);
    rows[2][2] = 81;
    set_sprite(rows);
    set_entry(82, 40, 40, 40);
    set_entry(80, 0, 1, 0);  // keep 40, 40, 40 at one entry only
    ASSERT_TRUE(apply_filter(&edges));
    EXPECT_EQ(sprite_rows()[2][2], 82);
    EXPECT_EQ(sprite_rows()[2][1], 81);
    EXPECT_EQ(sprite_rows()[0][0], BLACK);
}

TEST_F(FilterTest, ComponentsAbove63AreHeldAt63) {
    set_entry(90, 60, 13, 0);
    set_entry(91, 63, 63, 0);
    set_entry(92, 44, 63, 0);  // near what 300 and 65 would give cut to 8 bits
    set_sprite(flat(2, 2, 90));
    const FILTER f = identity(5);
    ASSERT_TRUE(apply_filter(&f));
    EXPECT_EQ(sprite_rows(), flat(2, 2, 91));
}

// ---- the inverse colour map -----------------------------------------------------------------

// Palettes that make the pruned search work: unrelated colours, few distinct
// values (many ties, won by the first entry), one colour throughout, and a
// grey ramp with components beyond 63.
std::vector<std::vector<RGB>> test_palettes() {
    unsigned seed = 4242;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<unsigned char>((seed >> 16) % n);
    };
    std::vector<std::vector<RGB>> p(4, std::vector<RGB>(256));
    for (int i = 0; i < 256; ++i) {
        p[0][i] = RGB{next(64), next(64), next(64), 0};
        p[1][i] = RGB{static_cast<unsigned char>(next(4) * 21), static_cast<unsigned char>(next(3) * 30),
                      static_cast<unsigned char>(next(2) * 63), 0};
        p[2][i] = RGB{40, 10, 50, 0};
        const auto grey = static_cast<unsigned char>(i);
        p[3][i] = RGB{grey, grey, grey, 0};
    }
    return p;
}

TEST_F(FilterTest, TheInverseMapGivesWhatTheSearchGivesForEveryColor) {
    for (const std::vector<RGB>& palette : test_palettes()) {
        InverseColorMap& map = inverse_color_map(palette.data());
        int wrong = 0;
        for (int r = 0; r < 64; ++r)
            for (int g = 0; g < 64; ++g)
                for (int b = 0; b < 64; ++b)
                    wrong += inverse_color(map, r, g, b) != nearest_color(palette.data(), r, g, b);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(map.searches, 64 * 64 * 64);
        // Asked again, every answer is remembered and still right.
        for (int k = 0; k < 500; ++k) {
            const int r = (k * 7) % 64, g = (k * 13) % 64, b = (k * 29) % 64;
            EXPECT_EQ(inverse_color(map, r, g, b), nearest_color(palette.data(), r, g, b));
        }
        EXPECT_EQ(map.searches, 64 * 64 * 64);
    }
}

TEST_F(FilterTest, AColorIsSearchedOnceAndAPaletteChangeDropsWhatTheMapKnew) {
    set_entry(100, 30, 30, 30);
    set_sprite(flat(2, 1, 100));
    const FILTER f = identity();
    forget_inverse_color_map();
    ASSERT_TRUE(apply_filter(&f));
    ASSERT_TRUE(apply_filter(&f));
    const InverseColorMap& map = inverse_color_map(edit_palette);
    EXPECT_EQ(map.lookups, 4);
    EXPECT_EQ(map.searches, 1) << "the same colour, the same palette: found once";
    // The palette changes between two applications: nothing stale is used.
    set_entry(100, 31, 31, 31);
    set_entry(101, 30, 30, 30);
    set_sprite(flat(2, 1, 101));
    ASSERT_TRUE(apply_filter(&f));
    EXPECT_EQ(sprite_rows(), flat(2, 1, 101));
    // Even a change of blue alone in the one entry the map knew for the colour.
    set_entry(101, 30, 30, 31);
    set_entry(102, 30, 30, 30);
    set_entry(103, 30, 30, 30);
    set_sprite(flat(2, 1, 103));
    ASSERT_TRUE(apply_filter(&f));
    EXPECT_EQ(sprite_rows(), flat(2, 1, 102));
}

// ---- against the filter as first written ---------------------------------------------------

// Random palettes, pictures, kernels (zeros, negative and large coefficients,
// divisors of 0), wrap on and off and random blocks: the editor's filter gives
// the pixels of the searching filter.  One source is wider and taller than a
// sprite, so that blocks are filtered in more than one tile.
TEST_F(FilterTest, TheFilterGivesTheSearchingFiltersPixelsOnRandomPalettesAndSprites) {
    unsigned seed = 777;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    BitmapPtr big(create_bitmap(300, 140));
    BitmapPtr ours(create_bitmap(300, 140)), theirs(create_bitmap(300, 140));
    ASSERT_TRUE(big && ours && theirs);
    for (int round = 0; round < 60; ++round) {
        PALETTE palette;
        for (int i = 0; i < 256; ++i)
            palette[i] = RGB{static_cast<unsigned char>(next(64)), static_cast<unsigned char>(next(64)),
                             static_cast<unsigned char>(next(64)), 0};
        const bool wide = round % 10 == 9;
        const int w = wide ? 300 : 1 + next(128), h = wide ? 140 : 1 + next(128);
        BITMAP* image = wide ? big.get() : edited_sprite().work_bitmap();
        const bool speckled = round % 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image->line[y][x] = static_cast<unsigned char>(speckled ? next(256) : ((x / 9 + y / 7) % 5) * 50);
        FILTER f{};
        for (int& c : f.kernel) c = next(3) == 0 ? 0 : next(41) - 20;
        if (round % 7 == 3) f.kernel[next(25)] = FILTER_NUMBER_LIMIT;
        f.divisor = round % 5 == 0 ? 0 : next(60) - 20;
        if (f.divisor == 0 && round % 5 != 0) f.divisor = 1;
        const int x1 = next(w), y1 = next(h);
        const Selection s{x1, y1, x1 + next(w - x1), y1 + next(h - y1)};
        const FilterSource src{image, w, h, palette, round % 3 != 0};
        filter_block(f, src, s, ours.get());
        searching_filter::filter_block(f, src, s, theirs.get());
        int wrong = 0;
        for (int y = 0; y <= s.y2 - s.y1; ++y)
            for (int x = 0; x <= s.x2 - s.x1; ++x) wrong += ours->line[y][x] != theirs->line[y][x];
        EXPECT_EQ(wrong, 0) << "round " << round << ": " << w << " x " << h << ", block " << s.x1 << "," << s.y1 << "-"
                            << s.x2 << "," << s.y2;
    }
}

// ---- the application on the edited sprite ----------------------------------------------------

TEST_F(FilterTest, TheCanvasShowsTheResult) {
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x) putpixel(edited_sprite().work_bitmap(), x, y, (x * 7 + y * 3) % 256);
    edited_sprite().set_selection(Selection{3, 4, 20, 25});
    draw_screen();
    BitmapPtr before(copy_of(edited_sprite().work_bitmap()));
    const FILTER f = box3();
    ASSERT_TRUE(apply_filter(&f));
    EXPECT_GT(area_differences(edited_sprite().work_bitmap(), before.get(), SPRITE, SPRITE), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    EXPECT_STREQ(status_text(), "") << "the status line is cleared at the end";
}

TEST_F(FilterTest, WithoutMemoryForTheResultItShowsMessageOneAndChangesNothing) {
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x) putpixel(edited_sprite().work_bitmap(), x, y, (x + y) % 50);
    draw_screen();
    BitmapPtr before(copy_of(edited_sprite().work_bitmap()));
    const FILTER f = box3();
    bool answer = true;
    EXPECT_TRUE(ops_test::shows_message(gui::MESSAGE_NO_MEMORY, [&] {
        fail_allocation(1);
        answer = apply_filter(&f);
        fail_allocation(0);
    }));
    EXPECT_FALSE(answer);
    EXPECT_EQ(area_differences(edited_sprite().work_bitmap(), before.get(), SPRITE, SPRITE), 0);
}

// ---- every shipped filter against a slow reference ---------------------------------------------

// Follows the formula step by step, independently of the editor's code.
class Reference {
public:
    Reference(BITMAP* sprite, int w, int h, const RGB* palette, bool wrap)
        : sprite_(sprite), w_(w), h_(h), palette_(palette), wrap_(wrap) {}

    int value(const FILTER& f, int x, int y) const {
        long r = 0, g = 0, b = 0;
        for (int j = 0; j < 5; ++j)
            for (int k = 0; k < 5; ++k) {
                const int c = f.kernel[5 * j + k];
                if (c == 0) continue;
                int sr, sg, sb;
                source(x + k - 2, y + j - 2, &sr, &sg, &sb);
                r += c * sr;
                g += c * sg;
                b += c * sb;
            }
        long d = f.divisor;
        if (d == 0) {
            for (int c : f.kernel) d += c;
            if (d == 0) d = 1;
        }
        return nearest(held(std::labs(r / d)), held(std::labs(g / d)), held(std::labs(b / d)));
    }

private:
    BITMAP* sprite_;
    int w_, h_;
    const RGB* palette_;
    bool wrap_;

    static int held(long v) { return v > 63 ? 63 : static_cast<int>(v); }

    void source(int x, int y, int* r, int* g, int* b) const {
        const bool inside = x >= 0 && x < w_ && y >= 0 && y < h_;
        if (!inside && !wrap_) {
            *r = *g = *b = 0;
            return;
        }
        while (x < 0) x += w_;
        while (x >= w_) x -= w_;
        while (y < 0) y += h_;
        while (y >= h_) y -= h_;
        const RGB& e = palette_[getpixel(sprite_, x, y)];
        *r = e.r;
        *g = e.g;
        *b = e.b;
    }

    int nearest(int r, int g, int b) const {
        int best = 0, best_distance = INT_MAX;
        for (int i = 0; i < 256; ++i) {
            const int dr = palette_[i].r - r, dg = palette_[i].g - g, db = palette_[i].b - b;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < best_distance) {
                best = i;
                best_distance = distance;
            }
        }
        return best;
    }
};

TEST_F(FilterTest, EveryShippedFilterGivesWhatTheFormulaGives) {
    ASSERT_TRUE(load_filters(PELKIN_SOURCE_DIR "/data/filters.rc"));
    ASSERT_GT(filter_count, 10);
    // A busy palette and a picture of random entries.
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % n);
    };
    for (int i = 0; i < 256; ++i) set_entry(i, next(64), next(64), next(64));
    set_size(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) putpixel(edited_sprite().work_bitmap(), x, y, next(256));
    BitmapPtr original(copy_of(edited_sprite().work_bitmap()));

    const Selection blocks[] = {{0, 0, 8, 6}, {2, 1, 6, 5}};
    for (int n = 0; n < filter_count; ++n) {
        const FILTER& f = *filter_list[n];
        for (bool wrap : {true, false})
            for (const Selection& s : blocks) {
                SCOPED_TRACE(std::string(f.filter_name) + (wrap ? " wrap" : " no wrap") +
                             (s.x1 ? " part" : " whole"));
                blit(original.get(), edited_sprite().work_bitmap(), 0, 0, 0, 0, 9, 7);
                edited_sprite().set_selection(s);
                filter_wrap = wrap;
                ASSERT_TRUE(apply_filter(&f));
                const Reference ref(original.get(), 9, 7, edit_palette, wrap);
                int wrong = 0;
                std::string first;
                for (int y = 0; y < 7; ++y)
                    for (int x = 0; x < 9; ++x) {
                        const bool inside = x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2;
                        const int want = inside ? ref.value(f, x, y) : getpixel(original.get(), x, y);
                        const int got = getpixel(edited_sprite().work_bitmap(), x, y);
                        if (want != got && wrong++ == 0)
                            first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(got) +
                                    " instead of " + std::to_string(want);
                    }
                EXPECT_EQ(wrong, 0) << first;
            }
    }
    free_filters();
}

}  // namespace
