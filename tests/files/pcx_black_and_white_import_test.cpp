// Black-and-white PCX files as ImageMagick 7 writes them, picked in the Disk
// Op panel: their pixels 0 (white) and 1 (black) go through each palette
// handling as any image with a palette does, as one step of the history.
#include <cstring>
#include <string>

#include "codec/pcx_black_and_white_testing.h"
#include "files/sprite_files_testing.h"
#include "model/history_testing.h"

namespace {

using namespace sprite_files_testing;
using namespace pcx_black_and_white_testing;

constexpr int FILLER = 5;
constexpr int EDITED_WHITE = 200, EDITED_BLACK = 100;  // the edited palette's only pure white and black

class PcxBlackAndWhiteImport : public SpriteFileTest {
protected:
    void SetUp() override {
        SpriteFileTest::SetUp();
        for (RGB& c : edit_palette) c.filler = FILLER;
        edit_palette[EDITED_WHITE] = RGB{63, 63, 63, FILLER};
        edit_palette[EDITED_BLACK] = RGB{0, 0, 0, FILLER};
        display::set_palette(edit_palette);
    }
};

TEST_F(PcxBlackAndWhiteImport, EveryPaletteHandlingTakesTheInk) {
    struct Mode {
        int mode;
        int white, black;  // what the file's white and black pixels become
    } const modes[] = {
        {PCX_LOAD_ONLY, 0, 1},
        {PCX_REMAP_ALL, EDITED_WHITE, EDITED_BLACK},
        {PCX_REMAP_NOT_ZERO, 0, EDITED_BLACK},  // 0 stays the transparent 0
        {PCX_REPLACE_PALETTE, 0, 1},
    };
    PALETTE before;
    std::memcpy(before, edit_palette, sizeof(PALETTE));
    PALETTE black_and_white = {};
    black_and_white[0] = RGB{63, 63, 63, 0};
    for (const BlackAndWhiteLayout& l : {BLACK_AND_WHITE_LAYOUTS[0], BLACK_AND_WHITE_LAYOUTS[1]}) {
        const std::string path = dir.file("art.pcx");
        datafile_test::write_file(path, black_and_white_pcx(l));
        for (const Mode& m : modes) {
            SCOPED_TRACE(std::string(l.what) + ", mode " + std::to_string(m.mode));
            make_sprite(40, 40, 3);
            const history_test::SpriteState old = history_test::edited_state();
            pcx_palette_mode = m.mode;
            EXPECT_EQ(message_shown([&] { import_pcx(path.c_str()); }), NO_MESSAGE);
            ASSERT_EQ(edited_sprite().sprite_w(), l.w);
            ASSERT_EQ(edited_sprite().sprite_h(), l.h);
            for (int y = 0; y < l.h; ++y)
                for (int x = 0; x < l.w; ++x)
                    ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), x, y), ink_at(x, y) ? m.black : m.white)
                        << x << "," << y;
            if (m.mode == PCX_REPLACE_PALETTE) {
                expect_palette_replaced(black_and_white, FILLER);
            } else {
                EXPECT_EQ(std::memcmp(edit_palette, before, sizeof(PALETTE)), 0) << "the palette is unchanged";
            }
            EXPECT_TRUE(history_test::back_then_forward(old, history_test::edited_state()))
                << "one step back gives the sprite before";
            set_edit_palette(before);
            display::set_palette(edit_palette);
        }
    }
}

}  // namespace
