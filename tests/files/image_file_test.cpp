// An image imported by the editor is read as the format it is recognised as:
// by its signature first, whatever its name (a PNG named .pcx is a PNG), then
// by its name; a file named like a format and not of it is refused with that
// format's own message, and changes nothing.
#include <string>

#include "codec/memory_packfile.h"
#include "codec/pbm_testing.h"
#include "codec/pcx_codec.h"
#include "codec/png_codec.h"
#include "files/sprite_files_testing.h"

namespace {

using namespace sprite_files_testing;

constexpr int ENTER = 0x430d;
std::string key(int code) { return "key " + std::to_string(code) + "\n"; }

int pattern(int x, int y) { return (x * 13 + y * 5) % 256; }

// An 8 x 6 picture of `pattern` as a shipped writer writes it.
Bytes written(bool png) {
    BitmapPtr picture(create_bitmap_ex(8, 8, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) putpixel(picture.get(), x, y, pattern(x, y));
    MemorySink sink;
    const bool ok = png ? write_png(sink.get(), picture.get(), 8, 6, edit_palette)
                        : write_pcx(sink.get(), picture.get(), edit_palette);
    EXPECT_TRUE(ok);
    return Bytes(sink.data(), sink.data() + sink.size());
}

class ImageFiles : public SpriteFileTest {};

TEST_F(ImageFiles, AFileIsImportedAsTheFormatItsBytesAreWhateverItsName) {
    const struct {
        const char* name;
        Bytes bytes;
        int w, h;
    } cases[] = {
        {"png_named.pcx", written(true), 8, 6},
        {"pcx_named.png", written(false), 8, 6},
        {"png_named.pbm", written(true), 8, 6},
        {"hero.pbm", pbm_testing::pbm_file(2, 6, true, 4 * 2 * 6), 8, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make_sprite(20, 10, 3);
        const std::string path = dir.file(c.name);
        datafile_test::write_file(path, c.bytes);
        harness::forget_esc();
        ASSERT_TRUE(import_sprite_file(path.c_str()));
        EXPECT_FALSE(harness::esc_was_read()) << "no message";
        ASSERT_EQ(edited_sprite().sprite_w(), c.w);
        ASSERT_EQ(edited_sprite().sprite_h(), c.h);
        if (c.bytes[0] != 2)  // the PBM's own pixels are 0, 1, 2, ... in planes
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), x, y), pattern(x, y)) << x << "," << y;
    }
}

TEST_F(ImageFiles, AFileNamedLikeAFormatAndNotOfItIsRefusedAsThatFormat) {
    const struct {
        const char* name;
        int message;
        const char* reason;
    } cases[] = {
        {"notes.pcx", gui::MESSAGE_BAD_PCX, "the file is shorter than a PCX header"},
        {"notes.pbm", gui::MESSAGE_READ_ERROR, "not a valid PBM file: its length fits neither kind of header"},
        {"notes.txt", gui::MESSAGE_READ_ERROR, "not a valid PBM file: its length fits neither kind of header"},
    };
    make_sprite(20, 10, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        datafile_test::write_file(path, Bytes(23, 't'));
        const EditorSnapshot before;
        EXPECT_EQ(message_shown([&] { EXPECT_FALSE(import_sprite_file(path.c_str())); }, c.reason), c.message);
        before.expect_unchanged();
    }
    const std::string path = dir.file("notes.png");
    datafile_test::write_file(path, Bytes(23, 't'));
    const EditorSnapshot before;
    EXPECT_TRUE(shows_box_of([&] { EXPECT_FALSE(import_sprite_file(path.c_str())); },
                             [] { gui::show_box("Error", "Unable to load this png: not a PNG file", " Ok ", nullptr); },
                             key(ENTER)));
    before.expect_unchanged();
}

}  // namespace
