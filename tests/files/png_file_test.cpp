// PNG import and export in the editor: exactly the sprite's area written as an
// 8-bit indexed PNG that ImageMagick reads as the sprite through its palette;
// the size question and the stretch before a pixel is decoded, giving what a
// whole picture stretched gives; the four palette handlings, a palette
// image's transparent colours included; refused files told with their reason,
// changing nothing; and a bomb of 8192 x 8192 imported in the memory of a row
// beside the sprite.
#include <cstdio>
#include <string>

#include "codec/color_reference.h"
#include "codec/pcx_check.h"
#include "codec/png_magick_testing.h"
#include "codec/png_testing.h"
#include "files/sprite_files_testing.h"
#include "model/history_testing.h"

namespace {

using namespace sprite_files_testing;
using png_samples::Sample;

constexpr int ENTER = 0x430d;
constexpr int TAB = 0x4009;

std::string key(int code) { return "key " + std::to_string(code) + "\n"; }

class PngFiles : public SpriteFileTest {
protected:
    std::string write_png_file(const std::string& name, const Bytes& bytes) {
        const std::string path = dir.file(name);
        datafile_test::write_file(path, bytes);
        return path;
    }
    static void size_question() { gui::show_box("Problem", "Sprite too big", " Stretch ", " Cancel "); }
    static std::function<void()> refusal(const std::string& reason) {
        return [reason] { gui::show_box("Error", ("Unable to load this png: " + reason).c_str(), " Ok ", nullptr); };
    }
};

// ---- export ----------------------------------------------------------------------

TEST_F(PngFiles, ExportWritesExactlyTheSpriteAreaAsImageMagickReadsIt) {
    SKIP_WITHOUT_IMAGEMAGICK();
    make_sprite(20, 10, 3);
    const std::string path = dir.file("out.png");
    EXPECT_TRUE(export_png(path.c_str()));
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    EXPECT_EQ(entries_in(dir), 1) << "no temporary file left";
    EXPECT_TRUE(png_magick_testing::magick_sees_sprite(path, edited_sprite().work_bitmap(), 20, 10, edit_palette));
}

TEST_F(PngFiles, SpriteAndPaletteComeBackThroughAFile) {
    make_sprite(37, 23, 5);
    BitmapPtr original = sprite_copy();
    PALETTE saved;
    std::memcpy(saved, edit_palette, sizeof(PALETTE));
    const std::string path = dir.file("trip.png");
    ASSERT_TRUE(export_png(path.c_str()));
    make_sprite(50, 50, 99);
    for (RGB& c : edit_palette) c = RGB{1, 2, 3, 77};
    pcx_palette_mode = PCX_REPLACE_PALETTE;
    EXPECT_TRUE(import_png(path.c_str()));
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    EXPECT_EQ(edited_sprite().sprite_w(), 37);
    EXPECT_EQ(edited_sprite().sprite_h(), 23);
    EXPECT_TRUE(bank_testing::same_pixels(edited_sprite().work_bitmap(), 0, 0, original.get(), 0, 0, 37, 23));
    expect_palette_replaced(saved, 77);
}

TEST_F(PngFiles, FailedExportKeepsTheOldFileAndSaysSo) {
    make_sprite(20, 10, 3);
    expect_directory_target_refused(dir, export_png);
    expect_read_only_directory_keeps_old_file(dir, export_png);
    expect_write_error_keeps_old_file(dir, export_png);
    expect_no_memory_writes_nothing(dir, export_png, "none.png");
}

// ---- the size question -----------------------------------------------------------

// A picture larger than the canvas is asked about before it is decoded; its
// stretched pixels are those of the whole picture stretched, in every kind.
TEST_F(PngFiles, StretchGivesTheWholePictureStretched) {
    for (const auto& kind : {std::pair{PNG_COLOR_TYPE_PALETTE, 8}, std::pair{PNG_COLOR_TYPE_RGB_ALPHA, 16},
                             std::pair{PNG_COLOR_TYPE_GRAY, 8}}) {
        for (const auto& size : {std::pair{200, 100}, std::pair{100, 300}, std::pair{129, 10}}) {
            SCOPED_TRACE("colour type " + std::to_string(kind.first) + ", " + std::to_string(size.first) + " x " +
                         std::to_string(size.second));
            Sample s = png_testing::filled(kind.first, kind.second, size.first, size.second);
            if (kind.first == PNG_COLOR_TYPE_PALETTE) s = png_testing::with_palette(s, 256, 0);
            const Bytes file = png_samples::encode(s);
            const std::string path = write_png_file("big.png", file);
            // The reference: read whole, matched as the import matches, stretched.
            PngImage whole;
            ASSERT_EQ(png_testing::read(file, whole), PngRead::ok);
            PALETTE unused;
            BitmapPtr picture(png_import_image(whole, unused, edit_palette, 0));
            const SpriteSize target = pcx_stretch_size(size.first, size.second);
            BitmapPtr expected(create_bitmap(target.w, target.h));
            stretch_blit(picture.get(), expected.get(), 0, 0, picture->w, picture->h, 0, 0, target.w, target.h);

            make_sprite(32, 32, 1);
            const history_test::SpriteState old = history_test::edited_state();
            EXPECT_TRUE(shows_box_of([&] { import_png(path.c_str()); }, size_question, key(ENTER)));
            ASSERT_EQ(edited_sprite().sprite_w(), target.w);
            ASSERT_EQ(edited_sprite().sprite_h(), target.h);
            EXPECT_TRUE(bank_testing::same_pixels(edited_sprite().work_bitmap(), 0, 0, expected.get(), 0, 0, target.w,
                                                  target.h));
            EXPECT_TRUE(history_test::back_then_forward(old, history_test::edited_state()));
        }
    }
}

TEST_F(PngFiles, CancelAtTheSizeQuestionLeavesEverythingAsItWas) {
    make_sprite(32, 32, 1);
    const std::string path =
        write_png_file("wide.png", png_samples::encode(png_testing::filled(PNG_COLOR_TYPE_RGB, 8, 129, 10)));
    pcx_palette_mode = PCX_REPLACE_PALETTE;
    const EditorSnapshot before;
    EXPECT_TRUE(shows_box_of([&] { EXPECT_FALSE(import_png(path.c_str())); }, size_question, key(TAB) + key(ENTER)));
    EXPECT_FALSE(harness::esc_was_read()) << "cancelled with the button, not with Esc";
    before.expect_unchanged();
}

// ---- palette handling ------------------------------------------------------------

// A palette image's fully transparent colours (here 0 and 5) are the sprite's
// transparent 0 when its colours are remapped, whatever their red, green and
// blue; colours half transparent go by their colour.  Index for index (load
// only, replace) they keep their indices.
TEST_F(PngFiles, TransparentPaletteColorsBecomeZeroWhenRemapped) {
    for (int i = 0; i < PAL_SIZE; ++i) edit_palette[i] = RGB{static_cast<unsigned char>(i / 4), 20, 40, 0};
    edit_palette[0] = RGB{63, 0, 0, 0};  // red at 0 alone
    edit_palette[200] = RGB{63, 63, 63, 0};
    display::set_palette(edit_palette);
    Sample s;
    s.w = 8;
    s.h = 1;
    s.color_type = PNG_COLOR_TYPE_PALETTE;
    s.clear();
    for (int x = 0; x < 8; ++x) s.at(x, 0, 0) = static_cast<uint16_t>(x);
    for (int i = 0; i < 8; ++i) s.palette.push_back(png_color{static_cast<png_byte>(i * 32), 80, 160});
    s.palette[0] = png_color{255, 0, 0};    // red, transparent
    s.palette[5] = png_color{255, 255, 255};  // white, transparent
    s.palette[6] = png_color{255, 255, 255};  // white, half transparent
    s.palette_alpha = {0, 255, 255, 255, 255, 0, 128, 255};
    const std::string path = write_png_file("alpha.png", png_samples::encode(s));
    auto matched = [&](int x, int first) {
        const png_color& c = s.palette[x];
        return color_reference::nearest(c.red >> 2, c.green >> 2, c.blue >> 2, edit_palette, first);
    };
    for (int mode : {PCX_LOAD_ONLY, PCX_REPLACE_PALETTE, PCX_REMAP_ALL, PCX_REMAP_NOT_ZERO}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        PALETTE before;
        std::memcpy(before, edit_palette, sizeof(PALETTE));
        pcx_palette_mode = mode;
        ASSERT_TRUE(import_png(path.c_str()));
        const bool remapped = mode == PCX_REMAP_ALL || mode == PCX_REMAP_NOT_ZERO;
        const int first = mode == PCX_REMAP_NOT_ZERO ? 1 : 0;
        for (int x = 0; x < 8; ++x) {
            const bool transparent = s.palette_alpha[x] == 0;
            const int expected = !remapped ? x : transparent ? 0 : matched(x, first);
            EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), x, 0), expected) << "pixel " << x;
        }
        if (remapped) {
            EXPECT_EQ(matched(5, first), 200) << "by its colour, transparent white would be white";
            EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 6, 0), 200) << "half transparent white is white";
        }
        if (mode == PCX_REPLACE_PALETTE) {
            EXPECT_EQ(edit_palette[5].r, 63);
            EXPECT_EQ(edit_palette[7].r, (7 * 32) >> 2);
            EXPECT_EQ(edit_palette[8].r, 0) << "beyond the file's colours: black";
            std::memcpy(edit_palette, before, sizeof(PALETTE));
            display::set_palette(edit_palette);
        } else {
            EXPECT_EQ(std::memcmp(edit_palette, before, sizeof(PALETTE)), 0) << "the palette is not changed";
        }
    }
}

// ---- refused files ---------------------------------------------------------------

Bytes changed(Bytes b, size_t at) {
    b[at] ^= 0x01;
    return b;
}

TEST_F(PngFiles, RefusedFilesAreToldWithTheirReasonAndChangeNothing) {
    Sample small = png_testing::with_palette(png_testing::filled(PNG_COLOR_TYPE_PALETTE, 8, 40, 30), 16, 2);
    small.text = "a comment";
    const Bytes good = png_samples::encode(small);
    const png_samples::Chunk idat = png_samples::find_chunk(good, "IDAT");
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    } const cases[] = {
        {"empty file", {}, "not a PNG file"},
        {"a PCX named .png", memory_stream::bytes_of("\x0a\x05\x01\x08 not a PNG"), "not a PNG file"},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 20), "the file is cut short"},
        {"cut inside the pixels", Bytes(good.begin(), good.begin() + idat.data() + idat.length / 2),
         "the file is cut short"},
        {"100000 x 1", png_samples::zeros(100000, 1, PNG_COLOR_TYPE_GRAY, 8),
         "the image is larger than an import takes"},
        {"a bomb of 10000 x 10000 in a few kilobytes", png_samples::zeros(10000, 10000, PNG_COLOR_TYPE_PALETTE, 1),
         "the image is larger than an import takes"},
        {"a damaged text chunk", changed(good, png_samples::find_chunk(good, "tEXt").data() + 1),
         "the file is damaged"},
        {"damaged pixels", changed(good, idat.data() + 5), "the file is damaged"},
    };
    make_sprite(32, 32, 4);
    pcx_palette_mode = PCX_REPLACE_PALETTE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write_png_file("bad.png", c.bytes);
        const EditorSnapshot before;
        EXPECT_TRUE(shows_box_of([&] { EXPECT_FALSE(import_png(path.c_str())); }, refusal(c.reason), key(ENTER)));
        EXPECT_FALSE(harness::esc_was_read()) << "answered with its button";
        before.expect_unchanged();
    }
    const EditorSnapshot before;
    const struct {
        std::string path;
        const char* reason;
    } unread[] = {{dir.file("missing.png"), "no such file"}, {dir.path(), "is a folder"}};
    for (const auto& c : unread)
        EXPECT_TRUE(shows_box_of([&] { import_png(c.path.c_str()); }, refusal(c.reason), key(ENTER))) << c.path;
    before.expect_unchanged();
}

// A file larger than the canvas that turns out cut short after the question:
// told, and nothing changed though the user said " Stretch ".
TEST_F(PngFiles, AFileFoundCutShortAfterTheSizeQuestionChangesNothing) {
    const Bytes file = png_samples::encode(png_testing::filled(PNG_COLOR_TYPE_RGB_ALPHA, 8, 300, 200));
    const png_samples::Chunk idat = png_samples::find_chunk(file, "IDAT");
    const std::string path =
        write_png_file("cut.png", Bytes(file.begin(), file.begin() + idat.data() + idat.length / 2));
    make_sprite(32, 32, 4);
    const EditorSnapshot before;
    // " Stretch ", then " Ok " to the refusal: both boxes answered by a button.
    harness::forget_esc();
    harness::play("wait 3\n" + key(ENTER) + "wait 30\n" + key(ENTER) + "wait 30\n");
    EXPECT_FALSE(import_png(path.c_str()));
    EXPECT_FALSE(harness::esc_was_read()) << "two boxes, each closed by its button";
    before.expect_unchanged();
}

TEST_F(PngFiles, ImportWithoutMemoryChangesNothing) {
    const std::string path =
        write_png_file("fine.png", png_samples::encode(png_testing::filled(PNG_COLOR_TYPE_RGB, 8, 20, 10)));
    make_sprite(32, 32, 4);
    int failures = 0;
    for (int n = 1; n < 100; ++n) {
        const EditorSnapshot before;
        fail_allocation(n);
        const int shown = message_shown([&] { import_png(path.c_str()); });
        fail_allocation(0);
        if (shown == NO_MESSAGE) break;  // every allocation the import needs had its turn
        ++failures;
        EXPECT_EQ(shown, gui::MESSAGE_NO_MEMORY) << "allocation " << n;
        before.expect_unchanged();
    }
    EXPECT_GT(failures, 3);
    EXPECT_LT(failures, 99) << "the import succeeded once its allocations did";
    EXPECT_EQ(edited_sprite().sprite_w(), 20);
}

// ---- memory --------------------------------------------------------------------

// 8192 x 8192 pixels in a file of 64 KB: 256 MB as RGBA, 64 MB as indices.
// Through the size question, the whole import (libpng's memory, the row, the
// stretched picture, its matching and the step of the history) allocates a
// few hundred kilobytes, whatever the picture would be whole.
TEST_F(PngFiles, ABombOfTheLargestSidesImportsInTheMemoryOfARowBesideTheSprite) {
    const int side = PCX_MAX_SIDE;
    const std::string path = write_png_file("bomb.png", png_samples::zeros(side, side, PNG_COLOR_TYPE_GRAY, 8));
    make_sprite(32, 32, 4);
    for (int i = 0; i < PAL_SIZE; ++i) edit_palette[i] = RGB{static_cast<unsigned char>(i / 4), 30, 30, 0};
    edit_palette[77] = RGB{0, 0, 0, 0};  // black
    reset_allocation_record();
    EXPECT_TRUE(shows_box_of([&] { import_png(path.c_str()); }, size_question, key(ENTER)));
    const AllocationRecord record = allocation_record();
    EXPECT_EQ(edited_sprite().sprite_w(), MAX_SPRITE_SIZE);
    EXPECT_EQ(edited_sprite().sprite_h(), MAX_SPRITE_SIZE);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 127, 127), 77) << "black, matched";
    const size_t sprite_rgba = size_t(MAX_SPRITE_SIZE) * MAX_SPRITE_SIZE * 4;
    const size_t row = size_t(side) * 4;
    const size_t libpng = 256 * 1024;
    // The size question's box and its buffer of the screen under it, and the
    // history's step of at most a sprite, besides the import itself.
    const size_t box = 640 * 480 + 2 * 128 * 128;
    EXPECT_LE(record.bytes, sprite_rgba + row + libpng + box);
    EXPECT_LT(record.bytes, size_t(side) * side / 64) << "far below the picture";
    std::printf("  import of a %d x %d PNG bomb (%zu bytes): %zu bytes allocated in all, the largest %zu\n", side,
                side, datafile_test::read_file(path).size(), record.bytes, record.largest);
}

}  // namespace
