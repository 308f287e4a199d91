// Animated GIFs saved from the Disk Op panel as a user saves them: the Sprite
// kind, a file name ending in ".gif", Save.  A stored animation (chosen by
// the file's name among several) or, with none stored, the Anim panel's run,
// read back by giflib and ImageMagick: frames as they play, each one's whole
// pixels and delay, the palette exact, the loop count.  Refusals are told in
// a box and write nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/color_widening.h"
#include "codec/gif_testing.h"
#include "codec/png_testing.h"
#include "model/animations.h"
#include "model/palette.h"
#include "panels/anim_panel.h"
#include "panels/anim_run.h"
#include "panels/diskop_test_support.h"
#include "panels/playback.h"

namespace {

using namespace diskop_testing;

class DiskopGifTest : public DiskopTest {
protected:
    void SetUp() override {
        DiskopTest::SetUp();
        gui::gui_running = true;
        png_testing::varied_palette(edit_palette);
        set_edit_palette(edit_palette);
        animations = AnimationSet{};
        // Patterned sprites of three sizes; the second and third share a name.
        const int sizes[][2] = {{12, 9}, {20, 6}, {7, 15}};
        const char* names[] = {"HERO", "DUP", "DUP"};
        for (int i = 0; i < 3; ++i) {
            SPRITE_ENTRY* e = append(sizes[i][0], sizes[i][1], 0, names[i]);
            BitmapPtr p = png_testing::pattern(sizes[i][0], sizes[i][1], 40 * i);
            blit(p.get(), e->bitmap, 0, 0, 0, 0, p->w, p->h);
            sprites.push_back(e->bitmap);
        }
        init();
        show_kind(ITEM_SPRITE);
    }
    void TearDown() override {
        animations = AnimationSet{};
        anim_start = anim_end = nullptr;
        DiskopTest::TearDown();
    }
    // Saves under `name` as the user would; whether a box was shown.
    bool save_as(const char* name) {
        harness::forget_esc();
        type_file_name(name);
        diskop_save();
        return harness::esc_was_read();
    }
    // The GIF at `path` is `order` (indices into sprites) with these delays,
    // every pixel of every frame the sprite's through the palette at the
    // top left of the largest one's screen, colour 0 and the rest
    // transparent; the palette exact; `loop` the NETSCAPE2.0 loop count (-1:
    // none).
    void expect_gif(const std::string& path, const std::vector<int>& order, const std::string& delays, int loop) {
        const gif_testing::Bytes bytes = datafile_test::read_file(path);
        const gif_testing::Decoded gif(bytes);
        ASSERT_TRUE(gif.ok()) << path;
        ASSERT_EQ(gif->ImageCount, static_cast<int>(order.size()));
        EXPECT_EQ(gif.loop_count(), loop);
        ASSERT_TRUE(gif->SColorMap && gif->SColorMap->ColorCount == PAL_SIZE);
        for (int i = 0; i < PAL_SIZE; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            ASSERT_EQ(c.Red, widen_6bit(edit_palette[i].r)) << i;
            ASSERT_EQ(c.Green, widen_6bit(edit_palette[i].g)) << i;
            ASSERT_EQ(c.Blue, widen_6bit(edit_palette[i].b)) << i;
        }
        EXPECT_EQ(gif_testing::magick_delays(path), delays);
        int w = 0, h = 0;
        for (const int s : order) w = std::max(w, sprites[s]->w), h = std::max(h, sprites[s]->h);
        const datafile_test::ScratchDir frames_dir;  // of this GIF's frames alone
        const std::vector<gif_testing::SeenFrame> seen = gif_testing::magick_frames(frames_dir, path);
        ASSERT_EQ(seen.size(), order.size());
        for (size_t k = 0; k < order.size(); ++k) {
            SCOPED_TRACE("frame " + std::to_string(k));
            const BITMAP* b = sprites[order[k]];
            ASSERT_EQ(seen[k].w, w);
            ASSERT_EQ(seen[k].h, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int index = x < b->w && y < b->h ? getpixel(const_cast<BITMAP*>(b), x, y) : 0;
                    const unsigned char* px = seen[k].at(x, y);
                    if (index == 0) {
                        ASSERT_EQ(px[3], 0) << x << "," << y;
                        continue;
                    }
                    ASSERT_EQ(px[3], 255) << x << "," << y;
                    ASSERT_EQ(px[0], widen_6bit(edit_palette[index].r)) << x << "," << y;
                    ASSERT_EQ(px[1], widen_6bit(edit_palette[index].g)) << x << "," << y;
                    ASSERT_EQ(px[2], widen_6bit(edit_palette[index].b)) << x << "," << y;
                }
        }
    }
    std::vector<BITMAP*> sprites;
};

TEST_F(DiskopGifTest, TheAnimationTheFileIsNamedAfterIsSavedAsItPlays) {
    SKIP_WITHOUT_IMAGEMAGICK();
    animations.list = {
        {"WALK", {{"HERO", 120}, {"DUP_2", 240}, {"DUP", 30}}, AnimationDirection::ping_pong, true},
        {"RUN", {{"DUP", 50}, {"HERO", 7}}, AnimationDirection::reverse, false},
    };
    EXPECT_FALSE(save_as("walk.gif")) << "no message";
    expect_gif(start + "walk.gif", {0, 2, 1, 2}, "12 24 3 24 ", 0);
    EXPECT_FALSE(save_as("RUN.gif")) << "no message";
    expect_gif(start + "RUN.gif", {0, 1}, "2 5 ", -1);
}

TEST_F(DiskopGifTest, WithNoneStoredTheAnimPanelsRunIsSavedAtItsSpeed) {
    SKIP_WITHOUT_IMAGEMAGICK();
    const std::vector<SPRITE_ENTRY*> e = entries();
    anim_start = e[2];
    anim_end = e[0];
    anim_compute_direction();
    anim_fps = 8;  // 125 ms: 13 hundredths
    anim_panel_dialog[ANIM_LOOP_BOX].flags |= D_SELECTED;
    anim_panel_dialog[ANIM_PING_PONG_BOX].flags &= ~D_SELECTED;
    EXPECT_FALSE(save_as("run.gif")) << "no message";
    expect_gif(start + "run.gif", {2, 1, 0}, "13 13 13 ", 0);
    anim_fps = ANIM_FPS_START;
    anim_panel_dialog[ANIM_LOOP_BOX].flags &= ~D_SELECTED;
}

TEST_F(DiskopGifTest, WhatCannotBeSavedIsToldAndWritesNothing) {
    animations.list = {{"WALK", {{"HERO", 120}}, AnimationDirection::forward, true},
                       {"RUN", {{"GONE", 50}}, AnimationDirection::forward, true},
                       {"IDLE", {}, AnimationDirection::forward, true}};
    for (const char* name : {"other.gif", "run.gif", "idle.gif"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(save_as(name)) << "a box tells why";
        EXPECT_FALSE(exists(start + name));
    }
    animations = AnimationSet{};
    anim_start = anim_end = nullptr;
    EXPECT_TRUE(save_as("walk.gif")) << "no run to save";
    EXPECT_FALSE(exists(start + "walk.gif"));
}

}  // namespace
