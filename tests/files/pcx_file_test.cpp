// PCX import and export: files Allegro and ImageMagick read, the size question
// and the stretch, the four palette handlings, undo of an import, and files that
// are refused without changing anything.
#include <cstdio>
#include <string>
#include <vector>

#include "codec/pcx_check.h"
#include "edit/tools.h"
#include "files/sprite_files_testing.h"

namespace {

using namespace sprite_files_testing;

constexpr int ENTER = 0x430d;
constexpr int TAB = 0x4009;

std::string key(int code) { return "key " + std::to_string(code) + "\n"; }

// What Allegro's own writer makes of an image and a palette.
Bytes pcx_bytes(BITMAP* image, const RGB* palette) {
    memory_stream::Stream out;
    EXPECT_EQ(save_pcx_pf(out.get(), image, palette), 0);
    return out.bytes();
}

// An image of four quadrants, colours 11 (top left), 22, 33 and 44 (bottom right).
BitmapPtr quadrants(int w, int h) {
    BitmapPtr b(create_bitmap(w, h));
    rectfill(b.get(), 0, 0, w / 2 - 1, h / 2 - 1, 11);
    rectfill(b.get(), w / 2, 0, w - 1, h / 2 - 1, 22);
    rectfill(b.get(), 0, h / 2, w / 2 - 1, h - 1, 33);
    rectfill(b.get(), w / 2, h / 2, w - 1, h - 1, 44);
    return b;
}

// A 16 x 16 image holding every pixel value once.
BitmapPtr every_value() {
    BitmapPtr b(create_bitmap(16, 16));
    for (int v = 0; v < PAL_SIZE; ++v) putpixel(b.get(), v % 16, v / 16, v);
    return b;
}

RGB rgb(int r, int g, int b, int filler = 0) {
    return RGB{static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b),
               static_cast<unsigned char>(filler)};
}

// 256 different colours: red and green in steps of 4, blue fixed.
void distinct_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb((i / 16) * 4, (i % 16) * 4, 20, i % 5);
}

// The nearest-colour rule written out plainly: the lowest index among the
// entries first..255 with the smallest squared distance.
int slow_nearest(const RGB& c, const RGB* pal, int first) {
    int best = first;
    long best_d = -1;
    for (int i = first; i < PAL_SIZE; ++i) {
        const long dr = c.r - pal[i].r, dg = c.g - pal[i].g, db = c.b - pal[i].b;
        const long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) best = i, best_d = d;
    }
    return best;
}

class PcxFiles : public SpriteFileTest {
protected:
    std::string write_pcx_file(const std::string& name, BITMAP* image, const RGB* palette) {
        const std::string path = dir.file(name);
        datafile_test::write_file(path, pcx_bytes(image, palette));
        return path;
    }
    // Palette test_palette gives, rotated so that an import can tell it apart.
    static void other_palette(RGB* p) {
        for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb((i * 5) % 64, (i * 11) % 64, (i * 3) % 64);
    }
    bool work_holds(BITMAP* image) const {
        return bank_testing::same_pixels(edited_sprite().work_bitmap(), 0, 0, image, 0, 0, image->w, image->h);
    }
};

// ---- export ----------------------------------------------------------------------

TEST_F(PcxFiles, ExportWritesExactlyTheSpriteAreaWithThePalette) {
    make_sprite(20, 10, 3);
    const std::string path = dir.file("out.pcx");
    export_pcx(path.c_str());
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    EXPECT_EQ(entries_in(dir), 1) << "no temporary file left";

    PALETTE read;
    BitmapPtr loaded(load_pcx(path.c_str(), read));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->w, 20);
    EXPECT_EQ(loaded->h, 10);
    EXPECT_TRUE(datafile_test::same_pixels(loaded.get(), sprite_copy().get()));
    for (int i = 0; i < PAL_SIZE; ++i) {
        EXPECT_EQ(read[i].r, edit_palette[i].r) << i;
        EXPECT_EQ(read[i].g, edit_palette[i].g) << i;
        EXPECT_EQ(read[i].b, edit_palette[i].b) << i;
    }
}

// Values of 0xC0 and above that never repeat take two bytes each: the
// largest file a sprite can give is written and reads back whole.
TEST_F(PcxFiles, ExportOfTheLeastCompressibleSpriteIsComplete) {
    make_sprite(128, 128, 0);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) putpixel(edited_sprite().work_bitmap(), x, y, 0xC0 + (x + y) % 2);
    const std::string path = dir.file("worst.pcx");
    export_pcx(path.c_str());
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    EXPECT_EQ(datafile_test::read_file(path).size(), 128u + 2 * 128 * 128 + 769);
    PALETTE read;
    BitmapPtr loaded(load_pcx(path.c_str(), read));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(datafile_test::same_pixels(loaded.get(), sprite_copy().get()));
}

TEST_F(PcxFiles, ImageMagickReadsTheExportedFile) {
    const char* const convert = "/usr/bin/convert";
    if (access(convert, X_OK) != 0) GTEST_SKIP() << "ImageMagick is not installed";
    make_sprite(20, 10, 3);
    const std::string path = dir.file("magick.pcx");
    export_pcx(path.c_str());
    std::string output;
    if (FILE* p = popen((std::string(convert) + " '" + path + "' info: 2>&1").c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p)) output += line;
        EXPECT_EQ(pclose(p), 0) << output;
    }
    EXPECT_NE(output.find("PCX 20x10"), std::string::npos) << output;
}

TEST_F(PcxFiles, ExportWithoutMemoryForTheSubBitmapWritesNothing) {
    make_sprite(20, 10, 3);
    expect_no_memory_writes_nothing(dir, export_pcx, "none.pcx");
}

TEST_F(PcxFiles, FailedExportKeepsTheOldFileAndSaysSo) {
    make_sprite(20, 10, 3);
    expect_directory_target_refused(dir, export_pcx);
    expect_read_only_directory_keeps_old_file(dir, export_pcx);
    expect_write_error_keeps_old_file(dir, export_pcx);
}

// ---- round trip ------------------------------------------------------------------

TEST_F(PcxFiles, SpriteAndPaletteComeBackThroughAFile) {
    make_sprite(37, 23, 5);
    BitmapPtr original = sprite_copy();
    PALETTE saved;
    std::memcpy(saved, edit_palette, sizeof(PALETTE));
    const std::string path = dir.file("trip.pcx");
    export_pcx(path.c_str());

    make_sprite(50, 50, 99);
    for (RGB& c : edit_palette) c = rgb(1, 2, 3, 77);
    pcx_palette_mode = PCX_REPLACE_PALETTE;
    import_pcx(path.c_str());
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    EXPECT_EQ(edited_sprite().sprite_w(), 37);
    EXPECT_EQ(edited_sprite().sprite_h(), 23);
    EXPECT_TRUE(work_holds(original.get()));
    expect_palette_replaced(saved, 77);
    EXPECT_EQ(palette_panel_dialog[PAL_RED_SLIDER].d1, edit_palette[current_color].r);
    EXPECT_EQ(palette_panel_dialog[PAL_BLUE_SLIDER].d1, edit_palette[current_color].b);
}

// A PCX palette holds 8-bit components: all 256 values of a byte come into the
// edited palette as 0..63.
TEST_F(PcxFiles, ReplacedPaletteComponentsAreHeldTo63) {
    make_sprite(4, 4, 1);
    const std::string path = dir.file("bright.pcx");
    export_pcx(path.c_str());
    Bytes file = datafile_test::read_file(path);
    ASSERT_GT(file.size(), 769u);
    for (size_t i = file.size() - 768; i < file.size(); ++i) file[i] = static_cast<unsigned char>(i % 256 | 3);
    datafile_test::write_file(path, file);
    pcx_palette_mode = PCX_REPLACE_PALETTE;
    import_pcx(path.c_str());
    for (int i = 0; i < PAL_SIZE; ++i) {
        EXPECT_LE(edit_palette[i].r, 63) << i;
        EXPECT_LE(edit_palette[i].g, 63) << i;
        EXPECT_LE(edit_palette[i].b, 63) << i;
    }
    const size_t first = file.size() - 768;  // entry 0's red
    EXPECT_EQ(edit_palette[0].r, file[first] / 4);
    EXPECT_EQ(edit_palette[255].b, file[first + 767] / 4);
}

// ---- size rule -------------------------------------------------------------------

class PcxSizeQuestion : public PcxFiles {
protected:
    void SetUp() override {
        PcxFiles::SetUp();
        // A message font unlike the interface font, so that a box drawn in
        // the wrong one shows.
        saved_message_font = res_data[RES_FONT_MESSAGE].dat;
        res_data[RES_FONT_MESSAGE].dat = bank_testing::block_font();
    }
    void TearDown() override {
        res_data[RES_FONT_MESSAGE].dat = saved_message_font;
        PcxFiles::TearDown();
    }
    static void reference_box() {
        FONT* const before = font;
        font = bank_testing::block_font();
        gui::message_box("Problem", "_", "Sprite too big", " Stretch ", " Cancel ", 0, 0);
        font = before;
    }
    void* saved_message_font = nullptr;
};

TEST_F(PcxSizeQuestion, StretchFitsALargeImageIntoTheCanvas) {
    struct Case {
        int w, h, tw, th;
    } const cases[] = {{200, 100, 128, 64}, {100, 300, 42, 128}, {300, 300, 128, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        make_sprite(32, 32, 1);
        const history_test::SpriteState old = history_test::edited_state();
        const std::string path = write_pcx_file("big.pcx", quadrants(c.w, c.h).get(), edit_palette);
        EXPECT_TRUE(shows_box_of([&] { import_pcx(path.c_str()); }, reference_box, key(ENTER)));
        EXPECT_EQ(font, interface_font) << "the interface font is back";
        EXPECT_EQ(edited_sprite().sprite_w(), c.tw);
        EXPECT_EQ(edited_sprite().sprite_h(), c.th);
        // Well inside each quadrant of the stretched picture.
        const int qx = c.tw / 4, qy = c.th / 4;
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), qx, qy), 11);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), c.tw - 1 - qx, qy), 22);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), qx, c.th - 1 - qy), 33);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), c.tw - 1 - qx, c.th - 1 - qy), 44);
        const history_test::SpriteState imported = history_test::edited_state();
        EXPECT_TRUE(history_test::back_then_forward(old, imported));
    }
}

TEST_F(PcxSizeQuestion, CancelLeavesEverythingAsItWas) {
    make_sprite(32, 32, 1);
    const std::string path = write_pcx_file("wide.pcx", quadrants(129, 10).get(), edit_palette);
    pcx_palette_mode = PCX_REPLACE_PALETTE;
    const EditorSnapshot before;
    // Tab takes the focus to " Cancel ", Enter presses it.
    EXPECT_TRUE(shows_box_of([&] { import_pcx(path.c_str()); }, reference_box, key(TAB) + key(ENTER)));
    EXPECT_FALSE(harness::esc_was_read()) << "cancelled with the button, not with Esc";
    before.expect_unchanged();
    // Esc answers like " Cancel ".
    EXPECT_EQ(message_shown([&] { import_pcx(path.c_str()); }), OTHER_BOX);
    before.expect_unchanged();
}

TEST_F(PcxFiles, ImageOfCanvasSizeComesInWithoutAQuestion) {
    BitmapPtr image = quadrants(128, 128);
    putpixel(image.get(), 127, 127, 99);
    const std::string path = write_pcx_file("full.pcx", image.get(), edit_palette);
    import_pcx(path.c_str());  // a box would have been answered with Esc
    EXPECT_FALSE(harness::esc_was_read()) << "no question";
    EXPECT_EQ(edited_sprite().sprite_w(), 128);
    EXPECT_EQ(edited_sprite().sprite_h(), 128);
    EXPECT_TRUE(work_holds(image.get()));
}

// ---- palette handling ------------------------------------------------------------

TEST_F(PcxFiles, LoadOnlyKeepsPixelValuesAndTheEditedPalette) {
    BitmapPtr image = every_value();
    PALETTE image_palette;
    other_palette(image_palette);
    const std::string path = write_pcx_file("only.pcx", image.get(), image_palette);
    make_sprite(32, 32, 1);
    BitmapPtr outside = copy_of(edited_sprite().work_bitmap());
    PALETTE before;
    std::memcpy(before, edit_palette, sizeof(PALETTE));
    import_pcx(path.c_str());
    EXPECT_FALSE(harness::esc_was_read());
    EXPECT_EQ(edited_sprite().sprite_w(), 16);
    EXPECT_TRUE(work_holds(image.get()));
    EXPECT_EQ(std::memcmp(edit_palette, before, sizeof(PALETTE)), 0);
    // Pixels beyond the image keep what the bitmap held.
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 100, 100), getpixel(outside.get(), 100, 100));
}

TEST_F(PcxFiles, RemappingFollowsTheNearestColorRule) {
    distinct_palette(edit_palette);
    edit_palette[0] = rgb(63, 63, 63);  // pure white only at 0
    PALETTE image_palette;
    for (int i = 0; i < PAL_SIZE; ++i) image_palette[i] = rgb((i * 13) % 64, (i * 29) % 64, (i * 7) % 64);
    image_palette[0] = edit_palette[7];      // an exact match away from 0
    image_palette[3] = rgb(63, 63, 63);      // matches entry 0 exactly
    BitmapPtr image = every_value();
    const std::string path = write_pcx_file("remap.pcx", image.get(), image_palette);
    PALETTE before;
    std::memcpy(before, edit_palette, sizeof(PALETTE));

    struct Case {
        int mode, first;
    } const cases[] = {{PCX_REMAP_ALL, 0}, {PCX_REMAP_NOT_ZERO, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        pcx_palette_mode = c.mode;
        import_pcx(path.c_str());
        EXPECT_FALSE(harness::esc_was_read());
        for (int v = 0; v < PAL_SIZE; ++v) {
            const int expected = (c.first == 1 && v == 0) ? 0 : slow_nearest(image_palette[v], edit_palette, c.first);
            EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), v % 16, v / 16), expected) << "pixel value " << v;
        }
        EXPECT_EQ(std::memcmp(edit_palette, before, sizeof(PALETTE)), 0) << "the palette is not changed";
        EXPECT_STREQ(status_text(), "") << "status line cleared";
    }
    // The cases the rule is about, spelt out.
    pcx_palette_mode = PCX_REMAP_NOT_ZERO;
    import_pcx(path.c_str());
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), 0) << "0 stays 0";
    EXPECT_NE(getpixel(edited_sprite().work_bitmap(), 3, 0), 0) << "nothing else becomes 0";
    pcx_palette_mode = PCX_REMAP_ALL;
    import_pcx(path.c_str());
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), 7);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 3, 0), 0);
}

TEST_F(PcxFiles, RemapAllWithTheSamePaletteMovesOnlyDuplicatesToTheirFirstEntry) {
    distinct_palette(edit_palette);
    edit_palette[200] = edit_palette[100];
    BitmapPtr image = every_value();
    const std::string path = write_pcx_file("same.pcx", image.get(), edit_palette);
    pcx_palette_mode = PCX_REMAP_ALL;
    import_pcx(path.c_str());
    for (int v = 0; v < PAL_SIZE; ++v)
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), v % 16, v / 16), v == 200 ? 100 : v) << "pixel value " << v;
}

// ---- undo ------------------------------------------------------------------------

TEST_F(PcxFiles, UndoRightAfterAnImportBringsBackTheSpriteEditedBeforeWithItsSize) {
    make_sprite(32, 32, 8);
    const history_test::SpriteState old = history_test::edited_state();
    const std::string path = write_pcx_file("small.pcx", quadrants(20, 10).get(), edit_palette);
    import_pcx(path.c_str());
    ASSERT_EQ(edited_sprite().sprite_w(), 20);
    const history_test::SpriteState imported = history_test::edited_state();
    EXPECT_EQ(history_steps_back(), 1);
    EXPECT_TRUE(history_test::back_then_forward(old, imported));
}

// ---- refused files ---------------------------------------------------------------

TEST_F(PcxFiles, RefusedFilesChangeNothing) {
    const Bytes good = pcx_bytes(quadrants(64, 48).get(), edit_palette);
    auto patched = [&](int offset, std::vector<unsigned char> bytes) {
        Bytes b = good;
        for (size_t i = 0; i < bytes.size(); ++i) b[offset + i] = bytes[i];
        return b;
    };
    // The reasons are the check's (codec/pcx_check.h), but for the file
    // that is not even read.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    } const cases[] = {
        {"empty file", {}, "the file is empty or longer than any PCX the import takes"},
        {"not a pcx", memory_stream::bytes_of("GIF89a this is not a PCX file at all"),
         "the file is shorter than a PCX header"},
        {"header cut short", Bytes(good.begin(), good.begin() + 100), "the file is shorter than a PCX header"},
        {"image data cut short", Bytes(good.begin(), good.begin() + 200), "the image data or its palette is cut short"},
        {"palette cut short", Bytes(good.begin(), good.end() - 100), "the image data or its palette is cut short"},
        {"huge dimensions", patched(8, {0xff, 0xff, 0xff, 0xff}), "the image is larger than the import takes"},
        {"zero width", patched(4, {5, 0, 0, 0, 4, 0}), "the image has no pixels"},
        {"three planes without the data for them", patched(65, {3}), "the image data or its palette is cut short"},
        {"4-bit image", patched(3, {4}), "a PCX of a kind other than 256 colours, black and white or true colour"},
        {"wrong manufacturer", patched(0, {0x0b}), "the file is no PCX"},
        {"rows shorter than the image", patched(66, {10, 0}), "the rows are not as long as the image is wide"},
    };
    make_sprite(32, 32, 4);
    pcx_palette_mode = PCX_REPLACE_PALETTE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("bad.pcx");
        datafile_test::write_file(path, c.bytes);
        const EditorSnapshot before;
        EXPECT_EQ(message_shown([&] { import_pcx(path.c_str()); }, c.reason), gui::MESSAGE_BAD_PCX);
        before.expect_unchanged();
    }
    const EditorSnapshot before;
    EXPECT_EQ(message_shown([&] { import_pcx(dir.file("missing.pcx").c_str()); }, "no such file"),
              gui::MESSAGE_BAD_PCX);
    EXPECT_EQ(message_shown([&] { import_pcx(dir.path().c_str()); }, "is a folder"), gui::MESSAGE_BAD_PCX)
        << "a directory";
    before.expect_unchanged();
}

TEST_F(PcxFiles, ImportWithoutMemoryForTheFileChangesNothing) {
    const std::string path = write_pcx_file("fine.pcx", quadrants(20, 10).get(), edit_palette);
    make_sprite(32, 32, 4);
    const EditorSnapshot before;
    fail_allocation(1);
    EXPECT_EQ(message_shown([&] { import_pcx(path.c_str()); }), gui::MESSAGE_NO_MEMORY);
    fail_allocation(0);
    before.expect_unchanged();
}

}  // namespace
