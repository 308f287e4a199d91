// The onion skin as the canvas draws it: behind the sprite's colour-0 pixels
// or dithered in front at cells of 3 screen pixels or more, reaching 1 to 3
// frames, from an animation or from the bank, with frames of other sizes and
// empty entries; the sprite, the history and the previews untouched; F3.
#include <algorithm>
#include <bitset>
#include <vector>

#include "edit/canvas_testing.h"
#include "edit/onion_skin.h"
#include "gui/dialog_table.h"
#include "model/bank.h"
#include "model/history.h"
#include "panels/prefs_panel.h"

namespace {

using namespace canvas_testing;

constexpr int SKIN = 245;  // no pattern, slot or test colour
constexpr int ENTRIES = 6;

// Every pixel of frame k that is not colour 0: a stripe of its own, so that
// each frame covers pixels no other does.
bool frame_pixel(int k, int x, int y) { return (x + 2 * y) % (ENTRIES + 1) == k; }

class OnionSkinTest : public CanvasTest {
protected:
    std::vector<SPRITE_ENTRY*> entries;
    AnimationSet saved_animations = animations;

    void SetUp() override {
        CanvasTest::SetUp();
        bank_clear();
        animations = AnimationSet{};
        settings.onion = OnionSettings{true, OnionPlace::behind, 1, SKIN};
        // The sprite's colour-0 pixels: every third diagonal.
        for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
            for (int x = 0; x < MAX_SPRITE_SIZE; ++x)
                if ((x + y) % 3 == 0) edited_sprite().work_bitmap()->line[y][x] = 0;
    }
    void TearDown() override {
        bank_clear();
        animations = saved_animations;
        onion_skin_stale();
        CanvasTest::TearDown();
    }

    // Entries F0 … F5 named after their place; `sizes` gives each picture's
    // size (0: an empty entry).
    void make_bank(const std::vector<std::pair<int, int>>& sizes) {
        for (size_t k = 0; k < sizes.size(); ++k) {
            BitmapPtr picture;
            if (sizes[k].first > 0) {
                picture.reset(new_bitmap(sizes[k].first, sizes[k].second));
                for (int y = 0; y < picture->h; ++y)
                    for (int x = 0; x < picture->w; ++x)
                        picture->line[y][x] = frame_pixel(static_cast<int>(k), x, y) ? 30 + k : 0;
            }
            const std::string name = "F" + std::to_string(k);
            ASSERT_TRUE(sprite_bank.add(name.c_str(), picture));
        }
        for (SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) entries.push_back(e);
    }
    void make_current(int k) {
        sprite_bank.select(entries[static_cast<size_t>(k)]);
        onion_skin_stale();
    }

    // The sprite pixels the given entries' pictures cover.
    std::bitset<MAX_SPRITE_SIZE * MAX_SPRITE_SIZE> covered_by(const std::vector<int>& shown) const {
        std::bitset<MAX_SPRITE_SIZE * MAX_SPRITE_SIZE> c;
        for (int k : shown) {
            const BITMAP* b = entries[static_cast<size_t>(k)]->bitmap;
            if (!b) continue;
            for (int y = 0; y < b->h; ++y)
                for (int x = 0; x < b->w; ++x)
                    if (b->line[y][x]) c.set(static_cast<size_t>(y * MAX_SPRITE_SIZE + x));
        }
        return c;
    }

    // Screen pixels of the image that differ from the canvas without a skin
    // with the skin of `shown` put in as the settings say.
    int mismatches(const Geometry& g, const std::vector<int>& shown, std::string* first) const {
        const auto covered = covered_by(shown);
        const bool front = settings.onion.place == OnionPlace::in_front;
        const bool grid = settings.grid_value < NO_GRID;
        const int W = edited_sprite().sprite_w() * g.zoom_x, H = edited_sprite().sprite_h() * g.zoom_y;
        int n = 0;
        for (int y = CANVAS_Y + 1; y < CANVAS_Y + CANVAS_H; ++y)
            for (int x = CANVAS_X + 1; x < CANVAS_X + CANVAS_W; ++x) {
                int want = expected_canvas_pixel(g, x, y);
                const int X = x - g.x0, Y = y - g.y0;
                const bool in_cell = X >= 0 && Y >= 0 && X < W && Y < H && (!grid || (X % g.zoom_x && Y % g.zoom_y));
                if (in_cell && covered[static_cast<size_t>((Y / g.zoom_y) * MAX_SPRITE_SIZE + X / g.zoom_x)]) {
                    if (!front && want == 0) want = SKIN;
                    if (front && std::min(g.zoom_x, g.zoom_y) >= 3 && (x + y) % 2 == 0) want = SKIN;
                }
                const int got = getpixel(screen, x, y);
                if (got == want) continue;
                if (n++ == 0 && first)
                    *first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                             ", expected " + std::to_string(want);
            }
        return n;
    }
};

Animation animation(const std::vector<int>& frames) {
    Animation a;
    a.name = "WALK";
    for (int k : frames) a.frames.push_back({"F" + std::to_string(k), 100});
    return a;
}

struct RenderCase {
    const char* what;
    OnionPlace place;
    int reach;
    int size;           // the sprite is size x size
    Geometry g;
    bool grid;
    std::vector<int> walk;  // WALK's frames by entry; empty: no animation
    int current;
    std::vector<int> shown;  // the entries whose pixels the skin shows
};

const std::vector<std::pair<int, int>> SAME_SIZE(ENTRIES, {32, 32});

TEST_F(OnionSkinTest, TheCanvasShowsTheSkinOfTheFramesAroundTheCurrentOne) {
    const Geometry g8{8, 8, 58, 16}, g2{2, 2, 86, 44}, g3{3, 3, 59, 17}, g4{4, 4, 58, 16};
    const RenderCase cases[] = {
        {"behind, 1 frame, the bank", OnionPlace::behind, 1, 32, g8, true, {}, 2, {1, 3}},
        {"behind, 2 frames, the bank", OnionPlace::behind, 2, 32, g8, true, {}, 2, {0, 1, 3, 4}},
        {"behind, 3 frames, the bank", OnionPlace::behind, 3, 32, g8, false, {}, 2, {0, 1, 3, 4, 5}},
        {"behind at cells of 2", OnionPlace::behind, 1, 100, g2, true, {}, 2, {1, 3}},
        {"behind, the animation's order", OnionPlace::behind, 1, 32, g8, true, {4, 0, 2, 5}, 2, {0, 5}},
        {"behind, 3 frames of the animation", OnionPlace::behind, 3, 32, g8, true, {4, 0, 2, 5}, 2, {0, 4, 5}},
        {"behind, the animation's first frame", OnionPlace::behind, 2, 32, g8, true, {4, 0, 2, 5}, 4, {0, 2}},
        {"behind, the animation's last frame", OnionPlace::behind, 2, 32, g8, false, {4, 0, 2, 5}, 5, {0, 2}},
        {"behind, the bank's first entry", OnionPlace::behind, 2, 32, g8, true, {}, 0, {1, 2}},
        {"behind, the bank's last entry", OnionPlace::behind, 1, 32, g8, true, {}, 5, {4}},
        {"in front, 1 frame, cells of 8", OnionPlace::in_front, 1, 32, g8, true, {}, 2, {1, 3}},
        {"in front, 2 frames, no grid", OnionPlace::in_front, 2, 32, g8, false, {4, 0, 2, 5}, 0, {2, 4, 5}},
        {"in front, 3 frames, cells of 4", OnionPlace::in_front, 3, 64, g4, true, {}, 3, {0, 1, 2, 4, 5}},
        {"in front at cells of 3", OnionPlace::in_front, 1, 85, g3, true, {}, 2, {1, 3}},
        {"in front at cells of 3, no grid", OnionPlace::in_front, 1, 85, g3, false, {}, 2, {1, 3}},
        {"in front is not drawn at cells of 2", OnionPlace::in_front, 1, 100, g2, true, {}, 2, {}},
    };
    make_bank(SAME_SIZE);
    for (const RenderCase& c : cases) {
        animations = AnimationSet{};
        if (!c.walk.empty()) animations.list.push_back(animation(c.walk));
        settings.onion.place = c.place;
        settings.onion.reach = c.reach;
        settings.grid_value = c.grid ? 3 : NO_GRID + 3;
        set_size(c.size, c.size);
        make_current(c.current);
        draw_canvas();
        std::string first;
        EXPECT_EQ(mismatches(c.g, c.shown, &first), 0) << c.what << ": " << first;
    }
}

// Frames larger and smaller than the sprite lie from its top-left corner,
// cut to it; an empty entry around the current one shows nothing.
TEST_F(OnionSkinTest, FramesOfOtherSizesAndEmptyEntries) {
    make_bank({{128, 128}, {8, 20}, {32, 32}, {0, 0}, {50, 3}, {32, 32}});
    settings.onion.reach = 2;
    for (const OnionPlace place : {OnionPlace::behind, OnionPlace::in_front}) {
        settings.onion.place = place;
        make_current(2);
        draw_canvas();
        std::string first;
        EXPECT_EQ(mismatches({8, 8, 58, 16}, {0, 1, 4}, &first), 0) << static_cast<int>(place) << ": " << first;
    }
}

TEST_F(OnionSkinTest, TheSpriteTheHistoryAndThePreviewsStayAsTheyWere) {
    make_bank(SAME_SIZE);
    make_current(2);
    settings.onion.reach = 3;
    BitmapPtr before(new_bitmap(32, 32));
    blit(edited_sprite().work_bitmap(), before.get(), 0, 0, 0, 0, 32, 32);
    const int steps = history_steps_back();
    for (const OnionPlace place : {OnionPlace::behind, OnionPlace::in_front}) {
        settings.onion.place = place;
        draw_all();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), x, y), getpixel(before.get(), x, y)) << x << " " << y;
                // The main preview shows the sprite at twice its size.
                const int px = AREA_X + (AREA_SIZE / 2 - 32) + 2 * x, py = AREA_Y + (AREA_SIZE / 2 - 32) + 2 * y;
                ASSERT_EQ(getpixel(screen, px, py), getpixel(before.get(), x, y)) << "preview " << x << " " << y;
            }
    }
    EXPECT_EQ(history_steps_back(), steps);
}

// A pixel drawn or rubbed out during a stroke shows the skin as a whole
// redraw would: colour 0 over a covered pixel brings the skin back.
TEST_F(OnionSkinTest, SingleCellsOfAStrokeShowTheSkin) {
    make_bank(SAME_SIZE);
    make_current(2);
    for (const OnionPlace place : {OnionPlace::behind, OnionPlace::in_front}) {
        settings.onion.place = place;
        draw_canvas();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) plot_pixel(x, y, (x * y) % 2 ? 0 : INK);
        std::string first;
        EXPECT_EQ(mismatches({8, 8, 58, 16}, {1, 3}, &first), 0) << static_cast<int>(place) << ": " << first;
    }
}

TEST_F(OnionSkinTest, OffOrOverAPlaybackFrameTheCanvasShowsNoSkin) {
    make_bank(SAME_SIZE);
    make_current(2);
    settings.onion.on = false;
    draw_canvas();
    std::string first;
    EXPECT_EQ(mismatches({8, 8, 58, 16}, {}, &first), 0) << first;
    settings.onion.on = true;
    BitmapPtr frame(new_bitmap(32, 32));
    blit(edited_sprite().work_bitmap(), frame.get(), 0, 0, 0, 0, 32, 32);
    show_frame_instead(frame.get());
    draw_canvas();
    show_frame_instead(nullptr);
    EXPECT_EQ(mismatches({8, 8, 58, 16}, {}, &first), 0) << "a playback frame: " << first;
}

// F3 on the main screen's keys and in a panel's; the Prefs panel's box follows.
TEST_F(OnionSkinTest, F3TurnsTheSkinOnAndOffAndTheCanvasFollows) {
    make_bank(SAME_SIZE);
    make_current(2);
    settings.onion.on = false;
    DIALOG keys[] = {object(view_keys_proc, 0, 0, 0, 0), DIALOG_END};
    std::string first;
    for (const bool on : {true, false, true}) {
        EXPECT_EQ(gui::dialog_broadcast(keys, MSG_XCHAR, KEY_F3 << 8) & D_USED_CHAR, D_USED_CHAR);
        EXPECT_EQ(settings.onion.on, on);
        EXPECT_EQ(mismatches({8, 8, 58, 16}, on ? std::vector<int>{1, 3} : std::vector<int>{}, &first), 0)
            << on << ": " << first;
    }
    EXPECT_EQ(gui::dialog_broadcast(prefs_panel_dialog, MSG_XCHAR, KEY_F3 << 8) & D_USED_CHAR, D_USED_CHAR);
    EXPECT_FALSE(settings.onion.on) << "the Prefs panel carries F3 too";
    EXPECT_EQ(gui::dialog_broadcast(keys, MSG_XCHAR, KEY_F2 << 8) & D_USED_CHAR, D_USED_CHAR);
    EXPECT_GE(settings.grid_value, NO_GRID) << "F2 still switches the grid";
    EXPECT_FALSE(settings.onion.on);
}

// Another current entry, or animations changed, redraw the canvas at the
// next idle turn with the new skin.
TEST_F(OnionSkinTest, AChangeOfTheCurrentEntryOrOfTheAnimationsRedrawsTheSkin) {
    make_bank(SAME_SIZE);
    make_current(2);
    draw_canvas();
    std::string first;
    ASSERT_EQ(mismatches({8, 8, 58, 16}, {1, 3}, &first), 0) << first;
    sprite_bank.select(entries[4]);
    send(MSG_IDLE);
    EXPECT_EQ(mismatches({8, 8, 58, 16}, {3, 5}, &first), 0) << "another entry: " << first;
    animations.list.push_back(animation({0, 4, 1}));
    send(MSG_IDLE);
    EXPECT_EQ(mismatches({8, 8, 58, 16}, {0, 1}, &first), 0) << "an animation holds it: " << first;
    animations.list[0].frames[2].sprite = "F2";
    send(MSG_IDLE);
    EXPECT_EQ(mismatches({8, 8, 58, 16}, {0, 2}, &first), 0) << "its frame changed: " << first;
}

}  // namespace
