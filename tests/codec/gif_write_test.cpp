// The editor's animated GIFs as other programs see them: ImageMagick draws
// every frame whole, pixel for pixel in the palette's exact colours, with its
// delay; giflib's own decoder finds the blocks browsers act on (disposal,
// transparency, the loop block).
#include <string>
#include <vector>

#include "codec/gif_testing.h"

namespace {

using namespace gif_testing;

// The pixel (x, y) of frame `i` of the logical screen as a viewer must draw it:
// the frame's pixel in its widened colour where the frame (scaled) covers the
// screen, the background (index 0) beyond a smaller frame; index 0 alone
// transparent when asked.
::testing::AssertionResult frame_drawn_exactly(const SeenFrame& seen, const GifAnimation& a, size_t i) {
    BITMAP* picture = a.frames[i].picture;
    const int s = a.scale;
    auto widened = [](int c) { return (c << 2) | (c >> 4); };
    for (int y = 0; y < seen.h; ++y)
        for (int x = 0; x < seen.w; ++x) {
            const unsigned char* px = seen.at(x, y);
            // Beyond a smaller frame the screen shows its background, index 0.
            const bool covered = x < picture->w * s && y < picture->h * s;
            const int index = covered ? picture->line[y / s][x / s] : 0;
            const bool clear = a.transparent_zero && index == 0;
            if (px[3] != (clear ? 0 : 255))
                return ::testing::AssertionFailure() << "alpha " << int(px[3]) << " at " << x << "," << y;
            const RGB& c = a.palette[index];
            if (!clear && (px[0] != widened(c.r) || px[1] != widened(c.g) || px[2] != widened(c.b)))
                return ::testing::AssertionFailure() << "colour at " << x << "," << y << " of index " << index;
        }
    return ::testing::AssertionSuccess();
}

struct Case {
    const char* what;
    std::vector<FrameSpec> frames;
    int scale;
    bool transparent_zero;
};

// Frame after frame ImageMagick draws exactly the frame: every index of the
// palette (the frames are 16 x 16 at least), at scale 1 and 3, with index 0
// opaque or transparent, frames of one size and of several on the largest
// screen.
TEST(GifWrite, ImageMagickDrawsEveryFrameWholeInThePalettesColours) {
    SKIP_WITHOUT_IMAGEMAGICK();
    const Case cases[] = {
        {"three frames of one size", {{16, 16, 100}, {16, 16, 200}, {16, 16, 300}}, 1, false},
        {"index 0 transparent", {{17, 16, 100}, {17, 16, 100}}, 1, true},
        {"scale 3", {{16, 18, 50}, {16, 18, 70}}, 3, false},
        {"scale 3, index 0 transparent", {{16, 16, 50}, {16, 16, 70}}, 3, true},
        // The largest frame is neither the first nor the last, nor the
        // widest the tallest.
        {"frames of different sizes", {{16, 20, 100}, {40, 16, 100}, {24, 33, 100}, {16, 16, 100}}, 1, false},
        {"different sizes at scale 3, transparent", {{20, 16, 100}, {16, 24, 100}}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestAnimation t(c.frames);
        t.animation.scale = c.scale;
        t.animation.transparent_zero = c.transparent_zero;
        datafile_test::ScratchDir dir;
        const std::string path = dir.file("anim.gif");
        datafile_test::write_file(path, gif_of(t.animation));

        int screen_w = 0, screen_h = 0;
        for (const FrameSpec& f : c.frames) screen_w = std::max(screen_w, f.w), screen_h = std::max(screen_h, f.h);
        const std::vector<SeenFrame> seen = magick_frames(dir, path);
        ASSERT_EQ(seen.size(), c.frames.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            ASSERT_EQ(seen[i].w, screen_w * c.scale);
            ASSERT_EQ(seen[i].h, screen_h * c.scale);
            EXPECT_TRUE(frame_drawn_exactly(seen[i], t.animation, i));
        }
    }
}

// Each duration becomes its delay, to the nearest hundredth of a second and
// never below 2, as ImageMagick reads the file.
TEST(GifWrite, EachFramesDelayIsItsDurationToTheNearestHundredthAndAtLeastTwo) {
    struct Delay {
        int ms, hundredths;
    } const delays[] = {{0, 2},     {1, 2},       {10, 2},     {14, 2},     {15, 2},   {16, 2},
                        {19, 2},    {20, 2},      {24, 2},     {25, 3},     {26, 3},   {100, 10},
                        {104, 10},  {105, 11},    {1000, 100}, {1234, 123}, {1235, 124},
                        {655344, 65534}, {GIF_LONGEST_DURATION_MS, 65535}};
    std::vector<FrameSpec> specs;
    std::string want;
    for (const Delay& d : delays) {
        EXPECT_EQ(gif_delay(d.ms), d.hundredths) << d.ms << " ms";
        specs.push_back({2, 2, d.ms});
        want += std::to_string(d.hundredths) + " ";
    }
    TestAnimation t(specs);
    const Bytes file = gif_of(t.animation);
    Decoded gif(file);
    ASSERT_TRUE(gif.ok());
    ASSERT_EQ(gif->ImageCount, static_cast<int>(specs.size()));
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control;
        ASSERT_TRUE(gif.control(i, control)) << i;
        EXPECT_EQ(control.DelayTime, delays[i].hundredths) << delays[i].ms << " ms";
    }
    SKIP_WITHOUT_IMAGEMAGICK();
    datafile_test::ScratchDir dir;
    datafile_test::write_file(dir.file("d.gif"), file);
    EXPECT_EQ(magick_delays(dir.file("d.gif")), want);
}

// The blocks browsers act on: a GIF89a whose screen is the largest frame,
// the whole palette widened as its global table, each frame at (0, 0) padded
// to the screen, with no table of its own, disposal 2, index 0 transparent
// exactly when asked;
// the loop block with a count of 0 for a looping animation and none for one
// that plays once.
TEST(GifWrite, BlocksHoldTheScreenPaletteDisposalTransparencyAndLoop) {
    for (const bool loops : {true, false})
        for (const bool transparent : {false, true}) {
            SCOPED_TRACE(std::string(loops ? "looping" : "once") + (transparent ? ", transparent" : ", opaque"));
            TestAnimation t({{5, 9, 100}, {12, 3, 40}, {7, 7, 0}});
            t.palette[200] = png_testing::rgb(70, 64, 255);  // beyond 6 bits: written as 63
            t.animation.loops = loops;
            t.animation.transparent_zero = transparent;
            t.animation.scale = 2;
            const Bytes file = gif_of(t.animation);
            ASSERT_GT(file.size(), 6u);
            EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
            EXPECT_EQ(file.back(), 0x3b) << "the trailer ends the file";

            Decoded gif(file);
            ASSERT_TRUE(gif.ok());
            EXPECT_EQ(gif->SWidth, 24);
            EXPECT_EQ(gif->SHeight, 18);
            EXPECT_EQ(gif->SBackGroundColor, 0);
            ASSERT_TRUE(gif->SColorMap);
            ASSERT_EQ(gif->SColorMap->ColorCount, PAL_SIZE);
            for (int i = 0; i < PAL_SIZE; ++i) {
                const RGB& c = t.palette[i];
                const GifColorType& g = gif->SColorMap->Colors[i];
                const int want[3] = {std::min<int>(c.r, 63), std::min<int>(c.g, 63), std::min<int>(c.b, 63)};
                const int got[3] = {g.Red, g.Green, g.Blue};
                for (int k = 0; k < 3; ++k) ASSERT_EQ(got[k], (want[k] << 2) | (want[k] >> 4)) << "entry " << i;
            }
            EXPECT_EQ(gif->SColorMap->Colors[63].Red, 255);
            EXPECT_EQ(gif->SColorMap->Colors[32].Red, 130);

            ASSERT_EQ(gif->ImageCount, 3);
            for (int i = 0; i < 3; ++i) {
                const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
                EXPECT_EQ(d.Left, 0);
                EXPECT_EQ(d.Top, 0);
                // Padded to the screen with index 0.
                ASSERT_EQ(d.Width, 24);
                ASSERT_EQ(d.Height, 18);
                EXPECT_FALSE(d.ColorMap) << "frame " << i << " has a table of its own";
                EXPECT_FALSE(d.Interlace);
                GraphicsControlBlock control;
                ASSERT_TRUE(gif.control(i, control)) << i;
                EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND) << "frame " << i;
                EXPECT_EQ(control.TransparentColor, transparent ? 0 : NO_TRANSPARENT_COLOR) << "frame " << i;
                EXPECT_FALSE(control.UserInputFlag);
                // Pixels as the decoder gives them back: the picture, each
                // pixel 2 x 2, index 0 beyond it.
                BITMAP* p = t.pictures[i].get();
                const GifByteType* raster = gif->SavedImages[i].RasterBits;
                for (int y = 0; y < d.Height; ++y)
                    for (int x = 0; x < d.Width; ++x)
                        ASSERT_EQ(raster[y * d.Width + x], x < p->w * 2 && y < p->h * 2 ? p->line[y / 2][x / 2] : 0)
                            << "frame " << i << " at " << x << "," << y;
            }
            EXPECT_EQ(gif.loop_count(), loops ? 0 : -1);
        }
}

// ImageMagick reads the loop count a looping animation's block gives (0,
// for ever), and finds none in an animation that plays once.
TEST(GifWrite, ImageMagickReadsTheLoopCount) {
    SKIP_WITHOUT_IMAGEMAGICK();
    for (const bool loops : {true, false}) {
        TestAnimation t({{4, 4, 100}, {4, 4, 100}});
        t.animation.loops = loops;
        datafile_test::ScratchDir dir;
        datafile_test::write_file(dir.file("l.gif"), gif_of(t.animation));
        bool ok = false;
        const magick::Bytes out =
            magick::run("/usr/bin/identify -verbose " + magick::quoted(dir.file("l.gif")) + " 2>/dev/null", ok);
        ASSERT_TRUE(ok);
        const std::string text(out.begin(), out.end());
        if (loops) EXPECT_NE(text.find("Iterations: 0\n"), std::string::npos) << text;
        else EXPECT_EQ(text.find("Iterations:"), std::string::npos) << text;
        EXPECT_NE(text.find("Scene: 1 of 2"), std::string::npos) << "both frames";
    }
}

}  // namespace
