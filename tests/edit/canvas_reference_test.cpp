// The canvas renderer against the slow reference (canvas_reference.h): the
// same screen, pixel for pixel, at every zoom the sprite sizes give, with and
// without the grid, with and without a selection outline, for the whole image
// and for blocks cut by the sprite's edges, inside a clipping rectangle of the
// screen or not, through the image buffer and straight onto the screen.  And a
// whole redraw reaches the screen in one write.
#include <allegro.h>

#include <cstring>
#include <string>
#include <vector>

#include "edit/canvas_reference.h"
#include "edit/canvas_testing.h"

namespace {

using namespace canvas_testing;

struct Shape {
    int w, h;
    bool square;
};

// Every square size (each zoom from 256 down to 2) and sizes whose two zooms
// differ, with and without "Square pixels".
std::vector<Shape> shapes() {
    std::vector<Shape> s;
    for (int size = 1; size <= MAX_SPRITE_SIZE; ++size) s.push_back({size, size, false});
    for (bool square : {false, true})
        for (Shape o : {Shape{100, 50}, Shape{3, 7}, Shape{128, 1}, Shape{8, 128}, Shape{37, 91}, Shape{91, 37}})
            s.push_back({o.w, o.h, square});
    return s;
}

struct Rect {
    int sx, sy, px, py, w, h;
};

// The whole image, a block over the top-left corner, one in the middle
// reaching past the right and bottom edges, and one read from elsewhere in
// the source than where it is shown.
std::vector<Rect> blocks(int w, int h) {
    return {{0, 0, 0, 0, 256, 256}, {-1, -2, -1, -2, 5, 4}, {w / 2, h / 3, w / 2, h / 3, w, h}, {2, 1, 1, 3, 3, 2}};
}

std::vector<Selection> selections(int w, int h) {
    std::vector<Selection> s{whole_sprite()};
    if (w >= 3 && h >= 3) s.push_back({1, 1, w - 2, h - 2});
    s.push_back({0, h - 1, 0, h - 1});
    return s;
}

// The same noise before every drawing, so that pixels a drawing must leave
// alone are checked too.
void fill_noise(BITMAP* b) {
    unsigned v = 99;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            v = v * 1103515245u + 12345u;
            b->line[y][x] = static_cast<unsigned char>(v >> 24);
        }
}

std::string first_difference(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(a->line[y], b->line[y], static_cast<size_t>(a->w)) == 0) continue;
        for (int x = 0; x < a->w; ++x)
            if (a->line[y][x] != b->line[y][x])
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(a->line[y][x]) +
                       ", the reference has " + std::to_string(b->line[y][x]);
    }
    return "";
}

class CanvasReference : public CanvasTest {
protected:
    BitmapPtr noise{create_bitmap(640, 480)};
    BitmapPtr expected{create_bitmap(640, 480)};

    void SetUp() override {
        CanvasTest::SetUp();
        fill_noise(noise.get());
        for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
            for (int x = 0; x < MAX_SPRITE_SIZE; ++x)
                edited_sprite().work_bitmap()->line[y][x] = static_cast<unsigned char>(pattern(x, y));
    }

    void prepare_screen(const int* clip) {
        blit(noise.get(), screen, 0, 0, 0, 0, 640, 480);
        if (clip) set_clip_rect(screen, clip[0], clip[1], clip[2], clip[3]);
        else set_clip_rect(screen, 0, 0, 639, 479);
    }

    // Draws the block both ways; an empty string when the screens agree.
    std::string compare(const Rect& r, const int* clip) {
        prepare_screen(clip);
        canvas_reference::draw_zoomed(edited_sprite().work_bitmap(), r.sx, r.sy, r.px, r.py, r.w, r.h);
        blit(screen, expected.get(), 0, 0, 0, 0, 640, 480);
        prepare_screen(clip);
        draw_zoomed(edited_sprite().work_bitmap(), r.sx, r.sy, r.px, r.py, r.w, r.h);
        set_clip_rect(screen, 0, 0, 639, 479);
        return first_difference(screen, expected.get());
    }

    // Every case of one way of drawing; the number of cases that differed.
    int run_all_cases() {
        const int clip[] = {100, 40, 250, 200};
        int wrong = 0;
        for (const Shape& shape : shapes())
            for (int grid : {3, 256 + 77})
                for (const Selection& sel : selections(shape.w, shape.h))
                    for (const Rect& r : blocks(shape.w, shape.h))
                        for (const int* c : {static_cast<const int*>(nullptr), clip}) {
                            set_size(shape.w, shape.h);
                            settings.square_pixels = shape.square;
                            settings.grid_value = grid;
                            edited_sprite().set_selection(sel);
                            const std::string difference = compare(r, c);
                            if (difference.empty()) continue;
                            if (wrong++ < 5)
                                ADD_FAILURE() << shape.w << " x " << shape.h << (shape.square ? " square" : "")
                                              << (grid < 256 ? " grid" : " no grid") << ", selection " << sel.x1 << ","
                                              << sel.y1 << "-" << sel.x2 << "," << sel.y2 << ", block " << r.px << ","
                                              << r.py << " " << r.w << " x " << r.h << (c ? ", clipped" : "") << ": "
                                              << difference;
                        }
        return wrong;
    }
};

TEST_F(CanvasReference, ThroughTheImageBufferEveryCaseGivesTheReferencePixels) {
    EXPECT_EQ(run_all_cases(), 0);
}

TEST_F(CanvasReference, StraightOnTheScreenWithoutTheBufferEveryCaseGivesTheReferencePixels) {
    end_objects();  // the canvas ends and its buffer goes with it
    EXPECT_EQ(run_all_cases(), 0);
}

TEST_F(CanvasReference, WithoutMemoryForTheBufferTheCanvasStillDrawsTheReferencePixels) {
    end_objects();
    fail_allocation(1);  // the canvas cannot make its image buffer
    start_objects();
    fail_allocation(0);
    set_size(128, 128);
    edited_sprite().set_selection(Selection{5, 6, 70, 90});
    EXPECT_EQ(compare({0, 0, 0, 0, 256, 256}, nullptr), "");
}

// ---- one write to the screen -------------------------------------------------------

// Counts the writes that reach the screen as the X11 driver sees them: each
// drawing operation of the screen's vtable, and each row written through
// bmp_write_line outside of one, is an update sent to the server.
class ScreenWrites {
public:
    ScreenWrites() : counting_(*screen->vtable), original_(screen->vtable), original_write_bank_(screen->write_bank) {
        active_ = this;
        count_ = depth_ = 0;
        counting_.putpixel = [](BITMAP* b, int x, int y, int c) { counted([&] { active_->original_->putpixel(b, x, y, c); }); };
        counting_.hline = [](BITMAP* b, int x1, int y, int x2, int c) { counted([&] { active_->original_->hline(b, x1, y, x2, c); }); };
        counting_.vline = [](BITMAP* b, int x, int y1, int y2, int c) { counted([&] { active_->original_->vline(b, x, y1, y2, c); }); };
        counting_.rectfill = [](BITMAP* b, int x1, int y1, int x2, int y2, int c) {
            counted([&] { active_->original_->rectfill(b, x1, y1, x2, y2, c); });
        };
        counting_.rect = [](BITMAP* b, int x1, int y1, int x2, int y2, int c) {
            counted([&] { active_->original_->rect(b, x1, y1, x2, y2, c); });
        };
        counting_.blit_from_memory = [](BITMAP* s, BITMAP* d, int sx, int sy, int dx, int dy, int w, int h) {
            counted([&] { active_->original_->blit_from_memory(s, d, sx, sy, dx, dy, w, h); });
        };
        counting_.blit_to_self = [](BITMAP* s, BITMAP* d, int sx, int sy, int dx, int dy, int w, int h) {
            counted([&] { active_->original_->blit_to_self(s, d, sx, sy, dx, dy, w, h); });
        };
        screen->vtable = &counting_;
        screen->write_bank = reinterpret_cast<void*>(write_bank);
    }
    ~ScreenWrites() {
        screen->vtable = original_;
        screen->write_bank = original_write_bank_;
    }
    int count() const { return count_; }

private:
    template <class F>
    static void counted(F f) {
        if (depth_++ == 0) ++count_;
        f();
        --depth_;
    }
    static uintptr_t write_bank(BITMAP* b, int line) {
        if (depth_ == 0) ++count_;
        return reinterpret_cast<_BMP_BANK_SWITCHER>(active_->original_write_bank_)(b, line);
    }

    GFX_VTABLE counting_;
    GFX_VTABLE* original_;
    void* original_write_bank_;
    static ScreenWrites* active_;
    static int count_, depth_;
};
ScreenWrites* ScreenWrites::active_ = nullptr;
int ScreenWrites::count_ = 0;
int ScreenWrites::depth_ = 0;

TEST_F(CanvasTest, AWholeRedrawReachesTheScreenInOneWrite) {
    for (int size : {128, 100, 32, 7})
        for (int grid : {3, 256 + 3})
            for (bool outline : {false, true}) {
                set_size(size, size);
                settings.grid_value = grid;
                if (outline) edited_sprite().set_selection(Selection{1, 1, size - 2, size - 2});
                ScreenWrites writes;
                draw_zoomed(edited_sprite().work_bitmap(), 0, 0, 0, 0, 256, 256);
                EXPECT_EQ(writes.count(), 1) << size << (grid < 256 ? " grid" : " no grid") << (outline ? " outline" : "");
            }
    // Without the buffer the same redraw wrote every screen row on its own.
    end_objects();
    set_size(128, 128);
    settings.grid_value = 3;
    ScreenWrites writes;
    draw_zoomed(edited_sprite().work_bitmap(), 0, 0, 0, 0, 256, 256);
    EXPECT_GT(writes.count(), 256);
}

}  // namespace
