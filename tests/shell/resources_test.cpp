// The generated pelkin.dat, read back with Allegro's own loader: every object
// the editor addresses by index is there, of the right kind and size, and the
// pictures, fonts and palette keep the rules the interface relies on.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell/resources.h"

namespace {

const char* const kDatafile = PELKIN_BUILD_DIR "/pelkin.dat";
const char* const kGenerator = PELKIN_BUILD_DIR "/tools/make_resources";

struct DatafileDeleter {
    void operator()(DATAFILE* d) const { unload_datafile(d); }
};
using DatafilePtr = std::unique_ptr<DATAFILE, DatafileDeleter>;

class ResourceFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data_.reset(load_datafile(kDatafile)); }
    static void TearDownTestSuite() { data_.reset(); }

    void SetUp() override { ASSERT_NE(data_, nullptr) << "cannot load " << kDatafile; }

    static BITMAP* bitmap(int i) { return static_cast<BITMAP*>(data_.get()[i].dat); }
    static FONT* font_at(int i) { return static_cast<FONT*>(data_.get()[i].dat); }
    static RGB* palette() { return static_cast<RGB*>(data_.get()[RES_START_PALETTE].dat); }

    static DatafilePtr data_;
};

DatafilePtr ResourceFile::data_;

bool is_font(int i) {
    return i == RES_FONT_DEFAULT || i == RES_FONT_OLD || i == RES_FONT_FUNNY ||
           i == RES_FONT_MESSAGE || i == RES_FONT_SMALL;
}

std::vector<int> bitmap_indices() {
    std::vector<int> out;
    for (int i = 0; i < RES_COUNT; ++i)
        if (!is_font(i) && i != RES_START_PALETTE) out.push_back(i);
    return out;
}

TEST_F(ResourceFile, HoldsExactlyTheIndexedObjectsWithTheirKinds) {
    const DATAFILE* d = data_.get();
    int count = 0;
    while (d[count].type != DAT_END) ++count;
    EXPECT_EQ(count, RES_COUNT);
    const char* why = nullptr;
    EXPECT_TRUE(resources_complete(d, &why)) << (why ? why : "");
    for (int i = 0; i < RES_COUNT; ++i) {
        const int expected = is_font(i) ? DAT_FONT
                             : i == RES_START_PALETTE ? DAT_PALETTE
                                                      : DAT_BITMAP;
        EXPECT_EQ(static_cast<int>(d[i].type), expected) << "object " << i;
        EXPECT_NE(d[i].dat, nullptr) << "object " << i;
    }
}

struct SizeRule {
    int first, last, w, h;
};

// The sizes the dialogs that show the pictures are laid out for.
const SizeRule kFixedSizes[] = {
    {0, 13, 35, 21},    {14, 15, 16, 16},   {16, 19, 15, 15},   {20, 21, 16, 16},
    {26, 27, 32, 32},   {28, 29, 50, 28},   {30, 33, 68, 28},   {34, 35, 12, 5},
    {36, 36, 32, 32},   {37, 38, 68, 28},   {39, 48, 30, 18},   {49, 52, 50, 28},
    {53, 54, 30, 18},   {55, 61, 32, 32},   {67, 68, 12, 5},    {69, 71, 32, 32},
    {76, 76, 32, 32},   {77, 78, 68, 28},   {81, 82, 35, 21},   {83, 84, 32, 32},
    {85, 86, 35, 21},   {87, 92, 32, 32},   {93, 94, 35, 35},   {98, 103, 35, 35},
    {104, 105, 32, 32}, {106, 106, 32, 32},
};

TEST_F(ResourceFile, PicturesHaveTheSizesTheirDialogsExpect) {
    for (const SizeRule& r : kFixedSizes)
        for (int i = r.first; i <= r.last; ++i) {
            EXPECT_EQ(bitmap(i)->w, r.w) << "picture " << i;
            EXPECT_EQ(bitmap(i)->h, r.h) << "picture " << i;
        }
}

TEST_F(ResourceFile, PicturesOfOpenSizeFitWhereTheyAreDrawn) {
    // Checkboxes: 17 high, caption at x + 20.  Radio items: rows 16 apart,
    // caption at x + 18.  The About picture fills at most 81 x 128.
    for (int i = RES_CHECK_ON; i <= RES_CHECK_OFF_PRESSED; ++i) {
        EXPECT_LE(bitmap(i)->w, 20) << i;
        EXPECT_LE(bitmap(i)->h, 17) << i;
    }
    for (int i = RES_RADIO_OFF; i <= RES_RADIO_PRESSED; ++i) {
        EXPECT_LE(bitmap(i)->w, 18) << i;
        EXPECT_LE(bitmap(i)->h, 16) << i;
    }
    EXPECT_LE(bitmap(RES_ABOUT_PICTURE)->w, 81);
    EXPECT_LE(bitmap(RES_ABOUT_PICTURE)->h, 128);
    for (int i : {RES_POINTER_NORMAL, RES_POINTER_PICK}) {
        EXPECT_GE(bitmap(i)->w, 8) << i;
        EXPECT_LE(bitmap(i)->w, 32) << i;
        EXPECT_LE(bitmap(i)->h, 32) << i;
    }
}

TEST_F(ResourceFile, PicturesAreEightBitAndUseOnlySlotValues) {
    for (int i : bitmap_indices()) {
        BITMAP* b = bitmap(i);
        ASSERT_EQ(bitmap_color_depth(b), 8) << "picture " << i;
        int bad = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                if (getpixel(b, x, y) > 8) ++bad;
        EXPECT_EQ(bad, 0) << "picture " << i << " has values above 8";
    }
}

// Pairs of released and pressed pictures: same size, visibly different.
TEST_F(ResourceFile, PressedPicturesDifferFromReleasedOnes) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i <= 20; i += 2) pairs.push_back({i, i + 1});
    for (int i : {22, 24, 28, 30, 32, 34, 37, 39, 41, 43, 45, 47, 49, 51, 53, 55, 58, 60, 67, 69,
                  77, 81, 85, 87, 89, 91, 93, 98, 100, 102, 104})
        pairs.push_back({i, i + 1});
    for (auto [up, down] : pairs) {
        BITMAP* a = bitmap(up);
        BITMAP* b = bitmap(down);
        ASSERT_EQ(a->w, b->w) << up;
        ASSERT_EQ(a->h, b->h) << up;
        int differ = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) differ += getpixel(a, x, y) != getpixel(b, x, y);
        EXPECT_GT(differ, 4) << "pictures " << up << " and " << down << " look alike";
    }
    // The radio item pressed differs from both of its resting forms.
    for (int i : {RES_RADIO_OFF, RES_RADIO_ON}) {
        int differ = 0;
        for (int y = 0; y < bitmap(i)->h; ++y)
            for (int x = 0; x < bitmap(i)->w; ++x)
                differ += getpixel(bitmap(i), x, y) != getpixel(bitmap(RES_RADIO_PRESSED), x, y);
        EXPECT_GT(differ, 4) << i;
    }
}

// A framed image button draws a sunken outline and a black frame, then its
// picture two pixels in at the picture's full size; the picture must leave
// that frame (and the panel just beyond it) looking as the button drew it.
TEST_F(ResourceFile, FramedPicturesLeaveTheirButtonFrameIntact) {
    const int framed[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 28, 29, 30, 31, 32, 33, 37, 38, 39,
                          40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 77, 78,
                          81, 82, 85, 86, 93, 94, 98, 99, 100, 101, 102, 103};
    const int panel = 7, dark = 6, light = 8, black = 1;
    for (int i : framed) {
        BITMAP* pic = bitmap(i);
        const int w = pic->w, h = pic->h, x = 4, y = 4;
        BITMAP* s = create_bitmap(w + 10, h + 10);
        clear_to_color(s, panel);
        hline(s, x, y, x + w - 1, dark);
        vline(s, x, y + 1, y + h - 1, dark);
        hline(s, x, y + h, x + w, light);
        vline(s, x + w, y, y + h - 1, light);
        rect(s, x + 1, y + 1, x + w - 1, y + h - 1, black);
        BITMAP* before = create_bitmap(s->w, s->h);
        blit(s, before, 0, 0, 0, 0, s->w, s->h);
        blit(pic, s, 0, 0, x + 2, y + 2, w, h);
        int broken = 0;
        for (int py = y + 2; py < y + h + 2; ++py)
            for (int px = x + 2; px < x + w + 2; ++px) {
                const bool inside = px <= x + w - 2 && py <= y + h - 2;
                // Bank buttons stand edge to edge: right of them is the next
                // button's outline, which that button draws after them.
                const bool neighbour = i >= RES_BANK_STORE_UP && i <= RES_BANK_FETCH_DOWN &&
                                       px == x + w + 1;
                if (!inside && !neighbour && getpixel(s, px, py) != getpixel(before, px, py))
                    ++broken;
            }
        EXPECT_EQ(broken, 0) << "picture " << i << " paints over its frame";
        destroy_bitmap(before);
        destroy_bitmap(s);
    }
}

TEST_F(ResourceFile, PointersHaveATransparentSurroundAndADrawnHotSpot) {
    for (int i : {RES_POINTER_NORMAL, RES_POINTER_PICK}) {
        BITMAP* b = bitmap(i);
        EXPECT_NE(getpixel(b, 0, 0), 0) << "pointer " << i << " hot spot is transparent";
        int clear = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) clear += getpixel(b, x, y) == 0;
        EXPECT_GT(clear, b->w * b->h / 3) << "pointer " << i << " is a solid block";
        EXPECT_EQ(getpixel(b, b->w - 1, 0), 0) << i;
    }
}

int glyph_pixels(FONT* f, const char* text) {
    BITMAP* b = create_bitmap(text_length(f, text) + 2, text_height(f) + 2);
    clear_to_color(b, 0);
    textout_ex(b, f, text, 1, 1, 255, 0);
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) n += getpixel(b, x, y) == 255;
    destroy_bitmap(b);
    return n;
}

TEST_F(ResourceFile, InterfaceFontsFitTheLayout) {
    for (int i : {RES_FONT_DEFAULT, RES_FONT_OLD, RES_FONT_FUNNY, RES_FONT_MESSAGE}) {
        FONT* f = font_at(i);
        EXPECT_LE(text_height(f), 16) << "font " << i;
        EXPECT_GE(text_height(f), 8) << "font " << i;
        // About 8 pixels a character: 26 of them are laid out in 208.
        const int w = text_length(f, "Wrap Sprite when filtering");
        EXPECT_GE(w, 26 * 7) << "font " << i;
        EXPECT_LE(w, 26 * 8) << "font " << i;
        EXPECT_GT(glyph_pixels(f, "Ag"), 10) << "font " << i;
    }
}

TEST_F(ResourceFile, InterfaceFontsLookDifferent) {
    auto render = [](FONT* f) {
        std::vector<int> px;
        BITMAP* b = create_bitmap(200, 20);
        clear_to_color(b, 0);
        textout_ex(b, f, "Sprite Palette", 0, 0, 1, 0);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x) px.push_back(getpixel(b, x, y));
        destroy_bitmap(b);
        return px;
    };
    EXPECT_NE(render(font_at(RES_FONT_DEFAULT)), render(font_at(RES_FONT_OLD)));
    EXPECT_NE(render(font_at(RES_FONT_DEFAULT)), render(font_at(RES_FONT_FUNNY)));
    EXPECT_NE(render(font_at(RES_FONT_OLD)), render(font_at(RES_FONT_FUNNY)));
}

TEST_F(ResourceFile, FontsCoverEveryByteAPrintableNameMayHold) {
    for (int i : {RES_FONT_DEFAULT, RES_FONT_OLD, RES_FONT_FUNNY, RES_FONT_MESSAGE,
                  RES_FONT_SMALL}) {
        FONT* f = font_at(i);
        EXPECT_EQ(get_font_ranges(f), 1) << i;
        EXPECT_LE(get_font_range_begin(f, -1), 32) << i;
        EXPECT_EQ(get_font_range_end(f, -1), 255) << i;
        // Bytes past ASCII show a stand-in glyph rather than nothing.
        const char upper[] = {static_cast<char>(0xC9), 0};
        EXPECT_GT(glyph_pixels(f, upper), 4) << i;
    }
}

TEST_F(ResourceFile, SmallFontFitsTwelveCharactersOfANameInSixtyFourPixels) {
    FONT* f = font_at(RES_FONT_SMALL);
    std::string allowed = "_0123456789";
    for (char c = 'A'; c <= 'Z'; ++c) allowed += c;
    for (char c = 'a'; c <= 'z'; ++c) allowed += c;
    for (char c : allowed) {
        const std::string twelve(12, c);
        EXPECT_LE(text_length(f, twelve.c_str()), 64) << "character " << c;
    }
    EXPECT_LE(text_length(f, "EMPTY"), 64);
    EXPECT_LE(text_height(f), 8);
    EXPECT_GT(glyph_pixels(f, "M"), 4);
}

// In the bank list a name's sixth row lies on the cell's bottom edge and on
// the selected entry's white frame: nothing a name may hold is drawn there.
TEST_F(ResourceFile, SmallFontGlyphsKeepToTheFiveRowsAboveTheCellEdge) {
    FONT* f = font_at(RES_FONT_SMALL);
    ASSERT_EQ(text_height(f), 6);
    BITMAP* b = create_bitmap(16, 8);
    for (int c = 32; c < 256; ++c) {
        const char text[2] = {static_cast<char>(c), 0};
        clear_to_color(b, 0);
        textout_ex(b, f, text, 0, 0, 255, 0);
        int low = 0;
        for (int x = 0; x < b->w; ++x) low += getpixel(b, x, 5) == 255;
        EXPECT_EQ(low, 0) << "character " << c;
    }
    EXPECT_GT(glyph_pixels(f, "_"), 3) << "the underscore is still drawn";
    destroy_bitmap(b);
}

TEST_F(ResourceFile, StartPaletteBeginsWithTheInterfaceColors) {
    const int reference[9][3] = {{0, 0, 0},    {0, 0, 0},    {20, 20, 20},
                                 {40, 40, 40}, {63, 63, 63}, {59, 61, 0},
                                 {0, 19, 31},  {8, 24, 36},  {24, 40, 52}};
    RGB* p = palette();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(p[i].r, reference[i][0]) << "entry " << i;
        EXPECT_EQ(p[i].g, reference[i][1]) << "entry " << i;
        EXPECT_EQ(p[i].b, reference[i][2]) << "entry " << i;
    }
}

TEST_F(ResourceFile, StartPaletteOffersAWideRangeOfColors) {
    RGB* p = palette();
    std::set<int> distinct;
    for (int i = 0; i < 256; ++i) {
        ASSERT_LE(p[i].r, 63);
        ASSERT_LE(p[i].g, 63);
        ASSERT_LE(p[i].b, 63);
        distinct.insert(p[i].r << 12 | p[i].g << 6 | p[i].b);
    }
    EXPECT_GE(distinct.size(), 230u);
    // The left button starts on entry 255: it must show on the black of an
    // empty sprite.
    EXPECT_GT(p[255].r + p[255].g + p[255].b, 90);
}

std::vector<char> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ResourceGenerator, WritesTheSameBytesOnEveryRun) {
    const std::string a = PELKIN_BUILD_DIR "/tests/resources_run_a.dat";
    const std::string b = PELKIN_BUILD_DIR "/tests/resources_run_b.dat";
    ASSERT_EQ(std::system((std::string(kGenerator) + " " + a).c_str()), 0);
    ASSERT_EQ(std::system((std::string(kGenerator) + " " + b).c_str()), 0);
    const std::vector<char> first = read_all(a), second = read_all(b);
    std::remove(a.c_str());
    std::remove(b.c_str());
    ASSERT_GT(first.size(), 1000u);
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first == read_all(kDatafile)) << "pelkin.dat is older than its generator";
}

TEST(ResourceGenerator, RefusesAMissingArgumentAndAnUnwritablePath) {
    EXPECT_NE(std::system((std::string(kGenerator) + " 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(kGenerator) + " /nonexistent-dir/x.dat 2>/dev/null").c_str()),
              0);
}

}  // namespace
