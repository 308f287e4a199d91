// The canvas on the real X11 window: what the X server shows after a redraw
// is, pixel for pixel, what the slow reference renderer draws, for the whole
// image and for blocks, with and without the grid and a selection outline.
// Runs in the editor's 8-bit 640 x 480 window (tests/e2e/canvas_window_e2e.sh
// gives it a private Xvfb); the window's pixels are read back from the server.
#include <allegro.h>
#include <gtest/gtest.h>
#include <xalleg.h>

#include <map>
#include <string>
#include <vector>

#include "edit/canvas.h"
#include "edit/canvas_reference.h"
#include "gui/colors.h"
#include "model/sprite.h"
#include "shell/settings.h"

namespace {

constexpr int W = 640, H = 480;

// The palette index behind each pixel value the server answers, learnt from
// a row of all 256 indexes drawn on the window.
std::map<unsigned long, int> index_of_pixel;

// What the server shows in the window, as palette indexes; -1 for a value
// the palette does not give.
std::vector<int> window_pixels() {
    std::vector<int> out(W * H, -1);
    XLOCK();
    XSync(_xwin.display, False);
    XImage* image = XGetImage(_xwin.display, _xwin.window, 0, 0, W, H, AllPlanes, ZPixmap);
    XUNLOCK();
    if (!image) return out;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const auto found = index_of_pixel.find(XGetPixel(image, x, y));
            if (found != index_of_pixel.end()) out[y * W + x] = found->second;
        }
    XDestroyImage(image);
    return out;
}

// Distinct colours for all 256 entries, shown on the window.
void set_distinct_palette() {
    PALETTE p;
    for (int i = 0; i < PAL_SIZE; ++i)
        p[i] = RGB{static_cast<unsigned char>(i & 63), static_cast<unsigned char>((i >> 6) * 20), 17, 0};
    set_palette_range(p, 0, PAL_SIZE - 1, FALSE);
    for (int i = 0; i < PAL_SIZE; ++i) putpixel(screen, i, 0, i);
    XLOCK();
    XSync(_xwin.display, False);
    XImage* image = XGetImage(_xwin.display, _xwin.window, 0, 0, PAL_SIZE, 1, AllPlanes, ZPixmap);
    XUNLOCK();
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < PAL_SIZE; ++i) index_of_pixel[XGetPixel(image, i, 0)] = i;
    XDestroyImage(image);
    ASSERT_EQ(index_of_pixel.size(), 256u) << "the window's colours must tell every index apart";
}

void fill_noise(BITMAP* b) {
    unsigned v = 7;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            v = v * 1103515245u + 12345u;
            putpixel(b, x, y, static_cast<int>(v >> 24));
        }
}

class CanvasWindow : public ::testing::Test {
protected:
    DIALOG canvas{canvas_proc, 54, 12, 264, 264, 0, 6, 0, 0, 0, 0, nullptr, nullptr, nullptr};
    BITMAP* window = nullptr;
    BITMAP* noise = nullptr;
    BITMAP* expected = nullptr;

    void SetUp() override {
        window = screen;
        noise = create_bitmap(W, H);
        expected = create_bitmap(W, H);
        ASSERT_TRUE(noise && expected && create_editing_bitmaps());
        fill_noise(noise);
        for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
            for (int x = 0; x < MAX_SPRITE_SIZE; ++x)
                putpixel(edited_sprite().work_bitmap(), x, y, 20 + (x * 3 + y * 7) % 200);
        for (int i = 0; i < gui::SLOT_COUNT; ++i) gui::gui_colors[i] = i + 1;
        canvas_proc(MSG_START, &canvas, 0);
    }
    void TearDown() override {
        canvas_proc(MSG_END, &canvas, 0);
        screen = window;
        destroy_editing_bitmaps();
        destroy_bitmap(noise);
        destroy_bitmap(expected);
    }

    // Where the window differs from the reference's drawing; "" when nowhere.
    std::string compare(int sx, int sy, int w, int h) {
        screen = expected;
        blit(noise, expected, 0, 0, 0, 0, W, H);
        canvas_reference::draw_zoomed(edited_sprite().work_bitmap(), sx, sy, sx, sy, w, h);
        screen = window;
        blit(noise, window, 0, 0, 0, 0, W, H);
        draw_zoomed(edited_sprite().work_bitmap(), sx, sy, sx, sy, w, h);
        const std::vector<int> shown = window_pixels();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int want = getpixel(expected, x, y), got = shown[y * W + x];
                if (want != got)
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + std::to_string(got) +
                           ", the reference has " + std::to_string(want);
            }
        return "";
    }
};

TEST_F(CanvasWindow, TheServerShowsWhatTheReferenceDraws) {
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{128, 128}, Case{100, 50}, Case{64, 64}, Case{32, 32}, Case{7, 3}, Case{1, 1}})
        for (int grid : {3, 256 + 77})
            for (bool outline : {false, true}) {
                edited_sprite().set_size(c.w, c.h);
                edited_sprite().set_selection(outline && c.w > 2 ? Selection{1, 0, c.w - 2, c.h - 1} : whole_sprite());
                clip_to_sprite();
                settings.grid_value = grid;
                const std::string trace = std::to_string(c.w) + " x " + std::to_string(c.h) +
                                          (grid < 256 ? " grid" : " no grid") + (outline ? " outline" : "");
                EXPECT_EQ(compare(0, 0, 256, 256), "") << trace << ", whole image";
                EXPECT_EQ(compare(c.w / 3, c.h / 2, c.w / 2 + 1, c.h), "") << trace << ", a block";
            }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    set_uformat(U_ASCII);
    if (allegro_init() != 0) {
        std::fprintf(stderr, "no X display for the window tests\n");
        return 2;
    }
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, W, H, 0, 0) != 0) {
        std::fprintf(stderr, "no 640 x 480 window: %s\n", allegro_error);
        return 2;
    }
    set_distinct_palette();
    if (::testing::Test::HasFatalFailure()) return 1;
    return RUN_ALL_TESTS();
}
