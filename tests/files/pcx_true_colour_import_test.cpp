// True-colour PCX files as ImageMagick writes them, picked in the Disk Op
// panel: matched to the edited palette in every palette handling, as one step
// of the history.
#include <cstring>
#include <string>

#include "codec/colour_reference.h"
#include "codec/pcx_decode.h"
#include "codec/pcx_true_colour_testing.h"
#include "files/sprite_files_testing.h"
#include "model/history_testing.h"

namespace {

using namespace sprite_files_testing;
using namespace pcx_true_colour_testing;

class PcxFromImageMagick : public SpriteFileTest {
protected:
    std::string write(const MagickPcx& k) { return write_magick_pcx(dir, k); }
};

// Picked in the Disk Op panel, such a file comes in matched to the edited
// palette whatever the palette handling: only "Remap colors (not 0)" keeps
// index 0 for transparent pixels.  The palette is never changed.
TEST_F(PcxFromImageMagick, ImportMatchesToTheEditedPaletteInEveryMode) {
    SKIP_WITHOUT_IMAGEMAGICK();
    edit_palette[0] = RGB{0, 0, 0, 0};  // black at 0, and again later
    edit_palette[77] = RGB{0, 0, 0, 0};
    display::set_palette(edit_palette);
    struct Mode {
        int mode, first;
    } const modes[] = {
        {PCX_LOAD_ONLY, 0}, {PCX_REMAP_ALL, 0}, {PCX_REMAP_NOT_ZERO, 1}, {PCX_REPLACE_PALETTE, 0}};
    for (const MagickPcx& k : MAGICK_KINDS) {
        const std::string path = write(k);
        const Bytes file = datafile_test::read_file(path);
        RgbaImage picture;
        ASSERT_TRUE(decode_pcx_rgba(file.data(), file.size(), picture));
        for (const Mode& m : modes) {
            SCOPED_TRACE(std::string(k.what) + ", mode " + std::to_string(m.mode));
            make_sprite(40, 40, 3);
            const history_test::SpriteState before = history_test::edited_state();
            PALETTE palette_before;
            std::memcpy(palette_before, edit_palette, sizeof(PALETTE));
            pcx_palette_mode = m.mode;
            EXPECT_EQ(message_shown([&] { import_pcx(path.c_str()); }), NO_MESSAGE);
            EXPECT_EQ(sprite_w, 21);
            EXPECT_EQ(sprite_h, 6);
            int zeros = 0;
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 21; ++x) {
                    const unsigned char* px = picture.row(y) + 4 * x;
                    ASSERT_EQ(getpixel(work_bitmap, x, y), colour_reference::index_of(px, edit_palette, m.first))
                        << x << "," << y;
                    zeros += getpixel(work_bitmap, x, y) == 0;
                }
            if (m.first == 1 && k.planes == 3) {
                EXPECT_EQ(zeros, 0) << "no opaque pixel becomes 0";
            }
            if (k.planes == 4) {
                EXPECT_GT(zeros, 0) << "transparent pixels became 0";
            }
            EXPECT_EQ(std::memcmp(edit_palette, palette_before, sizeof(PALETTE)), 0) << "the palette is unchanged";
            EXPECT_TRUE(history_test::back_then_forward(before, history_test::edited_state()))
                << "one step back gives the sprite before";
        }
    }
}

}  // namespace
