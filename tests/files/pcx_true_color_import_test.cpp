// True-colour PCX files as ImageMagick writes them, picked in the Disk Op
// panel: matched to the edited palette in every palette handling, as one step
// of the history.  A kind that this ImageMagick writes as black and white
// instead comes in as any image with a palette does.
#include <cstring>
#include <string>

#include "codec/color_reference.h"
#include "codec/pcx_decode.h"
#include "codec/pcx_true_color_testing.h"
#include "files/sprite_files_testing.h"
#include "model/history_testing.h"

namespace {

using namespace sprite_files_testing;
using namespace pcx_true_color_testing;

class PcxFromImageMagick : public SpriteFileTest {};

// What an import must make of each pixel of the file: a true-colour one is
// matched to the edited palette whatever the palette handling (only "Remap
// colors (not 0)" keeps index 0, for transparent pixels); one with a palette
// follows the handling.
struct Expected {
    BitmapPtr image;    // the file's pixel values (null for true colour)
    PALETTE palette;    // the file's palette
    RgbaImage picture;  // the file's samples (true colour)

    Expected(const Bytes& file, const PcxInfo& info) {
        static const PALETTE unused = {};
        if (info.planes == 1) image.reset(decode_pcx(file.data(), file.size(), palette, unused, 0));
        else EXPECT_TRUE(decode_pcx_rgba(file.data(), file.size(), picture));
    }
    int index(int x, int y, int mode, int first, const RGB* edited) const {
        if (image) return color_reference::imported_index(mode, image->line[y][x], palette, edited);
        return color_reference::index_of(picture.row(y) + 4 * x, edited, first);
    }
};

// Picked in the Disk Op panel, a file comes in as its kind asks in every
// palette handling.  The palette changes only when an image with a palette
// replaces it.
TEST_F(PcxFromImageMagick, ImportMatchesToTheEditedPaletteInEveryMode) {
    SKIP_WITHOUT_IMAGEMAGICK();
    edit_palette[0] = RGB{0, 0, 0, 0};  // black at 0, and again later
    edit_palette[77] = RGB{0, 0, 0, 0};
    display::set_palette(edit_palette);
    PALETTE palette_before;
    std::memcpy(palette_before, edit_palette, sizeof(PALETTE));
    struct Mode {
        int mode, first;
    } const modes[] = {
        {PCX_LOAD_ONLY, 0}, {PCX_REMAP_ALL, 0}, {PCX_REMAP_NOT_ZERO, 1}, {PCX_REPLACE_PALETTE, 0}};
    for (const MagickPcx& k : MAGICK_KINDS) {
        PcxInfo info;
        const std::string path = write_magick_pcx(dir, k, info);
        const Expected expected(datafile_test::read_file(path), info);
        ASSERT_TRUE(expected.image || expected.picture.pixels);
        for (const Mode& m : modes) {
            SCOPED_TRACE(std::string(k.what) + ", mode " + std::to_string(m.mode));
            make_sprite(40, 40, 3);
            const history_test::SpriteState before = history_test::edited_state();
            pcx_palette_mode = m.mode;
            EXPECT_EQ(message_shown([&] { import_pcx(path.c_str()); }), NO_MESSAGE);
            EXPECT_EQ(edited_sprite().sprite_w(), 21);
            EXPECT_EQ(edited_sprite().sprite_h(), 6);
            int zeros = 0;
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 21; ++x) {
                    ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), x, y),
                              expected.index(x, y, m.mode, m.first, palette_before))
                        << x << "," << y;
                    zeros += getpixel(edited_sprite().work_bitmap(), x, y) == 0;
                }
            if (m.first == 1 && info.planes == 3) {
                EXPECT_EQ(zeros, 0) << "no opaque pixel becomes 0";
            }
            if (info.planes == 4) {
                EXPECT_GT(zeros, 0) << "transparent pixels became 0";
            }
            if (expected.image && m.mode == PCX_REPLACE_PALETTE) {
                for (int i = 0; i < PAL_SIZE; ++i) {
                    EXPECT_EQ(edit_palette[i].r, expected.palette[i].r) << i;
                    EXPECT_EQ(edit_palette[i].g, expected.palette[i].g) << i;
                    EXPECT_EQ(edit_palette[i].b, expected.palette[i].b) << i;
                    EXPECT_EQ(edit_palette[i].filler, palette_before[i].filler) << i;
                }
            } else {
                EXPECT_EQ(std::memcmp(edit_palette, palette_before, sizeof(PALETTE)), 0) << "the palette is unchanged";
            }
            EXPECT_TRUE(history_test::back_then_forward(before, history_test::edited_state()))
                << "one step back gives the sprite before";
            set_edit_palette(palette_before);
            display::set_palette(edit_palette);
        }
    }
}

}  // namespace
