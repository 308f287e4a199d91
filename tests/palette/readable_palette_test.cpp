// The interface on palettes made for games: loaded, each is matched again at
// once, every text reads on its background where the palette holds two
// entries far enough apart, a message box borrows four screen entries where
// it holds none, and neither the palette nor a pixel of the work changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "app/quit_question.h"
#include "gui/box_colors.h"
#include "gui/contrast.h"
#include "gui/message_box.h"
#include "gui/widgets.h"
#include "model/bank.h"
#include "model/document_history.h"
#include "model/model_events.h"
#include "model/nearest_color.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "palette/color_match.h"
#include "palette_fixture.h"
#include "panels/diskop_questions.h"
#include "panels/palette_panel.h"
#include "shell/resources.h"
#include "shell/status_line.h"

using namespace palette_testing;

namespace {

// ---- palettes like those of the game files that left the interface unread

void dark_ramp(RGB* p) {  // the labels stood at 1.13 : 1 on their panels
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb(i / 8, i / 8, i / 6);
}
void murky_browns(RGB* p) {  // 1.03 : 1
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb(18 + i % 12, 12 + i % 10, 6 + i % 6);
    p[0] = rgb(0, 0, 0);
    p[255] = rgb(44, 36, 24);
}
void swamp_greens(RGB* p) {  // 2.14 : 1
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb(i % 10, 10 + i % 24, i % 8);
    p[7] = rgb(2, 4, 2);
    p[250] = rgb(30, 50, 20);
}
// Black where the start-up slots sat (entries 1 … 8): a screen left on them
// is black but for the thumbnails.
void black_start_entries_reds(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb(20 + i % 44, i % 7, i % 5);
    for (int i = 1; i <= 8; ++i) p[i] = rgb(0, 0, 0);
}
void black_start_entries_blues(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb(i % 6, i % 9, 24 + i % 40);
    for (int i = 1; i <= 8; ++i) p[i] = rgb(0, 0, 0);
    p[200] = rgb(40, 48, 63);
}
// Teal on teal: the "Sprite size too big" box drew (16,81,69) on (12,81,65).
void teal_box(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb(i % 4, 18 + i % 3, 14 + i % 4);
    p[100] = rgb(4, 20, 17);
    p[101] = rgb(3, 20, 16);
}
// A 16-colour picture's palette repeated over the 256 entries.
void sixteen_repeated(RGB* p) {
    const RGB picture[16] = {rgb(0, 0, 0),    rgb(12, 8, 4),   rgb(22, 14, 8),  rgb(32, 22, 12),
                             rgb(8, 20, 8),   rgb(14, 32, 12), rgb(24, 44, 18), rgb(6, 10, 24),
                             rgb(12, 18, 36), rgb(20, 28, 48), rgb(44, 30, 24), rgb(54, 40, 32),
                             rgb(50, 50, 12), rgb(36, 36, 34), rgb(44, 44, 42), rgb(50, 50, 46)};
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = picture[i % 16];
}
void all_identical(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb(30, 22, 14);
}

struct GamePalette {
    const char* what;
    void (*build)(RGB*);
    bool holds_a_readable_pair;
};

const GamePalette GAME_PALETTES[] = {
    {"DarkRamp", dark_ramp, true},
    {"MurkyBrowns", murky_browns, true},
    {"SwampGreens", swamp_greens, true},
    {"BlackStartEntriesReds", black_start_entries_reds, true},
    {"BlackStartEntriesBlues", black_start_entries_blues, true},
    {"TealBox", teal_box, false},
    {"SixteenColorsRepeated", sixteen_repeated, true},
    {"AllIdentical", all_identical, false},
};

double contrast_of(const RGB* shown, int a, int b) { return gui::contrast_ratio(shown[a], shown[b]); }

std::vector<int> pixels_of(BITMAP* b) {
    std::vector<int> v;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) v.push_back(getpixel(b, x, y));
    return v;
}

// What a box showed, noted from the timer while it was up.
struct BoxSeen {
    bool noted = false;
    PALETTE shown;
    int face, line_ink, caption_ink;
    std::vector<int> pixels;  // the screen, row by row
    int w = 0;
};
BoxSeen box_seen;
void note_box() {
    if (box_seen.noted) return;
    box_seen.noted = true;
    std::memcpy(box_seen.shown, display::shown_palette(), sizeof(PALETTE));
    box_seen.face = gui::slot_color(gui::SLOT_GREY);
    box_seen.line_ink = gui::text_color(gui::SLOT_WHITE, gui::SLOT_GREY);
    box_seen.caption_ink = gui::text_color(gui::SLOT_BLACK, gui::SLOT_GREY);
    box_seen.pixels = pixels_of(screen);
    box_seen.w = screen->w;
}

struct BoxKind {
    const char* what;
    std::function<void()> show;
};

const BoxKind BOX_KINDS[] = {
    {"error", [] { gui::show_message(gui::MESSAGE_SPRITE_TOO_BIG); }},
    {"question", [] { gui::ask_yes_no("System Request", "Replace the palette ?", gui::FOCUS_ON_YES); }},
    {"kill", [] { ask_kill("walk.dat"); }},
    {"quit", [] { quit_confirmed(); }},
};

class ReadablePalette : public PaletteTest, public ::testing::WithParamInterface<GamePalette> {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        ASSERT_TRUE(create_editing_bitmaps());
        link_main_screen();
        main_dialog[MAIN_FADE_IN].d1 = 0;  // the screen is up
        // As at start-up: the reference colours at entries 1 … 8, matched.
        for (int s = 0; s < gui::SLOT_COUNT; ++s) edit_palette[1 + s] = gui::gui_color_rgb[s];
        display::set_palette(edit_palette);
        remap_gui_colors();
        status_clear();
        // Work whose pixels nothing here may touch.
        EditedSprite& s = edited_sprite();
        for (int y = 0; y < s.work_bitmap()->h; ++y)
            for (int x = 0; x < s.work_bitmap()->w; ++x) putpixel(s.work_bitmap(), x, y, (x * 7 + y) % 256);
        sprite_before = pixels_of(s.work_bitmap());
        GetParam().build(game);
    }
    void TearDown() override {
        main_dialog[MAIN_FADE_IN].d1 = 1;
        set_panel_list(nullptr);
        destroy_editing_bitmaps();
        gui::gui_running = true;
        PaletteTest::TearDown();
    }
    // The palette loaded as a datafile's is: replaced whole, outside any step.
    void load_game_palette() { set_edit_palette(game); }
    bool palette_kept() const { return std::memcmp(edit_palette, game, sizeof(PALETTE)) == 0; }

    PALETTE game;
    std::vector<int> sprite_before;
};

// A label's text measured on the screen against the panel face it stands on.
TEST_P(ReadablePalette, LabelsAndEveryTextPairReadOnceLoaded) {
    load_game_palette();
    const RGB* shown = display::shown_palette();
    clear_to_color(screen, 0);
    DIALOG panel = harness::object(gui::d_panel_proc, 0, 0, 120, 40, 0, gui::SLOT_BLUE);
    DIALOG label = harness::object(gui::d_slot_text_proc, 8, 8, 0, 0, gui::SLOT_WHITE, gui::SLOT_BLUE);
    label.dp = const_cast<char*>("Bitmap size :");
    gui::send_message(&panel, MSG_DRAW, 0);
    gui::send_message(&label, MSG_DRAW, 0);
    const int face = getpixel(screen, 4, 30);
    int text_pixels = 0;
    double lowest = 21;
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 8 + 13 * 8; ++x) {
            const int c = getpixel(screen, x, y);
            if (c == face) continue;
            ++text_pixels;
            lowest = std::min(lowest, contrast_of(shown, c, face));
        }
    if (GetParam().holds_a_readable_pair) {
        ASSERT_GT(text_pixels, 0) << "the label is drawn in a colour of its own";
        EXPECT_GE(lowest, gui::READABLE_CONTRAST) << "label on the panel";
        for (const gui::TextPair& pair : gui::TEXT_PAIRS)
            EXPECT_GE(contrast_of(shown, gui::text_color(pair.text, pair.background), gui::slot_color(pair.background)),
                      gui::READABLE_CONTRAST)
                << "text slot " << pair.text << " on slot " << pair.background;
        EXPECT_FALSE(interface_below_readable());
        EXPECT_STRNE(status_text(), low_contrast_text());
    } else {
        EXPECT_TRUE(interface_below_readable());
        EXPECT_STREQ(status_text(), low_contrast_text()) << "the status line says the palette is too flat";
    }
    EXPECT_TRUE(palette_kept());
    EXPECT_EQ(pixels_of(edited_sprite().work_bitmap()), sprite_before);
}

// Each kind of box, answered by Esc: its lines and its captions drawn in
// colours that read on its face, and the screen's palette as it was after.
TEST_P(ReadablePalette, EveryKindOfMessageBoxReads) {
    load_game_palette();
    unsaved_changes.bank = true;  // the quit question names the work
    for (const BoxKind& kind : BOX_KINDS) {
        SCOPED_TRACE(kind.what);
        PALETTE shown_before;
        std::memcpy(shown_before, display::shown_palette(), sizeof(PALETTE));
        box_seen = BoxSeen{};
        gui::gui_running = true;
        harness::play("wait 30\nkey 0x011b\nwait 20\n");
        input::install_timer_ms(note_box, 10);
        kind.show();
        input::remove_timer(note_box);
        ASSERT_TRUE(box_seen.noted);
        const int on_face = static_cast<int>(std::count(box_seen.pixels.begin(), box_seen.pixels.end(), box_seen.face));
        const int lines = static_cast<int>(std::count(box_seen.pixels.begin(), box_seen.pixels.end(), box_seen.line_ink));
        const int captions =
            static_cast<int>(std::count(box_seen.pixels.begin(), box_seen.pixels.end(), box_seen.caption_ink));
        EXPECT_GT(on_face, 1000) << "the box's face is on the screen";
        EXPECT_GT(lines, 0);
        EXPECT_GT(captions, 0);
        EXPECT_GE(contrast_of(box_seen.shown, box_seen.line_ink, box_seen.face), gui::READABLE_CONTRAST);
        EXPECT_GE(contrast_of(box_seen.shown, box_seen.caption_ink, box_seen.face), gui::READABLE_CONTRAST);
        int borrowed = 0;
        for (int i = 0; i < PAL_SIZE; ++i)
            borrowed += !same_rgb(box_seen.shown[i], shown_before[i]);
        if (GetParam().holds_a_readable_pair) EXPECT_EQ(borrowed, 0) << "the matched slots read as they are";
        else EXPECT_EQ(borrowed, gui::BORROWED_ENTRIES) << "the box borrowed its four entries";
        EXPECT_EQ(std::memcmp(display::shown_palette(), shown_before, sizeof(PALETTE)), 0) << "given back";
    }
    unsaved_changes.bank = false;
    EXPECT_TRUE(palette_kept()) << "a box never writes the edited palette";
    EXPECT_EQ(pixels_of(edited_sprite().work_bitmap()), sprite_before);
}

INSTANTIATE_TEST_SUITE_P(GamePalettes, ReadablePalette, ::testing::ValuesIn(GAME_PALETTES),
                         [](const ::testing::TestParamInfo<GamePalette>& info) { return info.param.what; });

// The fixtures reproduce the fault: matched by nearest colour alone, as
// before, some text of each stood below the readable contrast; and each
// holds two entries that read on each other, or not, as the table says.
TEST(GamePaletteFixtures, NearestColourAloneLeftSomeTextUnread) {
    for (const GamePalette& g : GAME_PALETTES) {
        PALETTE p;
        g.build(p);
        double lowest = 21;
        for (const gui::TextPair& pair : gui::TEXT_PAIRS) {
            const RGB& t = gui::gui_color_rgb[pair.text];
            const RGB& b = gui::gui_color_rgb[pair.background];
            lowest = std::min(lowest, gui::contrast_ratio(p[nearest_color(p, t.r, t.g, t.b)],
                                                          p[nearest_color(p, b.r, b.g, b.b)]));
        }
        EXPECT_LT(lowest, gui::READABLE_CONTRAST) << g.what;
        double widest = 1;
        for (int i = 0; i < PAL_SIZE; ++i)
            for (int j = 0; j < i; ++j) widest = std::max(widest, gui::contrast_ratio(p[i], p[j]));
        EXPECT_EQ(widest >= gui::READABLE_CONTRAST, g.holds_a_readable_pair) << g.what << " at best " << widest;
    }
}

// ---- when the match happens

int settled_calls = 0;
void count_settled() {
    ++settled_calls;
    rematch_interface();
}

class RematchMoments : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        saved = model_events();
        ModelEvents counting = saved;
        counting.palette_settled = count_settled;
        set_model_events(counting);
        settled_calls = 0;
        document_history_clear();
        current_color = 40;
        load_color_sliders();
        show_panel(PANEL_PALETTE);
        gui::dialog_broadcast(palette_panel_dialog, MSG_START, 0);
        gui::dialog_broadcast(palette_panel_dialog, MSG_DRAW, 0);
    }
    void TearDown() override {
        document_history_clear();
        set_model_events(saved);
        PaletteTest::TearDown();
    }
    ModelEvents saved;
};

// One drag through many values is one match, at the release.
TEST_F(RematchMoments, ASliderDragMatchesOnceAtTheRelease) {
    const RGB before = edit_palette[40];
    harness::play(at(250, 393) + "press 1\nwait 5\n" + at(239, 393) + "wait 5\n" + at(220, 393) + "wait 5\n" +
                  at(200, 393) + "wait 5\n" + at(190, 393) + "wait 5\nrelease\n");
    gui::send_message(&palette_panel_dialog[PAL_RED_SLIDER], MSG_CLICK, 0);
    ASSERT_FALSE(same_rgb(edit_palette[40], before)) << "the drag moved the colour";
    EXPECT_EQ(settled_calls, 1);
}

TEST_F(RematchMoments, EachPaletteStepAndItsUndoMatchOnce) {
    const std::vector<std::function<void()>> steps = {
        [] { palette_copy(40, 3); }, [] { palette_swap(40, 5); }, [] { palette_spread(10, 60); }};
    for (const auto& step : steps) {
        settled_calls = 0;
        step();
        EXPECT_EQ(settled_calls, 1) << "the step";
        ASSERT_TRUE(document_back());
        EXPECT_EQ(settled_calls, 2) << "its undo";
        ASSERT_TRUE(document_forward());
        EXPECT_EQ(settled_calls, 3) << "its redo";
    }
}

// Entries 1 … 8 made the slots' reference colours by Copy: the match moves
// the slots there, and the pointer's picture, re-coloured from its slot
// numbers, is given to Allegro again.
TEST_F(RematchMoments, ThePointerPictureIsColouredAgainAndSetAgain) {
    ASSERT_TRUE(create_editing_bitmaps());
    link_main_screen();
    main_dialog[MAIN_FADE_IN].d1 = 0;  // the screen is up
    BITMAP* pointer = res_bitmap(RES_POINTER_NORMAL);
    ASSERT_NE(pointer, nullptr);
    clear_to_color(pointer, 0);  // pixels left alone
    putpixel(pointer, 1, 1, 1 + gui::SLOT_WHITE);
    putpixel(pointer, 2, 1, 1 + gui::SLOT_BLACK);
    ASSERT_TRUE(build_gui_image_copies());
    for (int i = 0; i < PAL_SIZE; ++i) edit_palette[i] = rgb(63, 0, 63);
    for (int s = 0; s < gui::SLOT_COUNT; ++s) edit_palette[210 + s] = gui::gui_color_rgb[s];
    edit_palette[0] = rgb(0, 0, 0);
    input::set_pointer_picture(res_bitmap(RES_POINTER_PICK));
    palette_copy(0, 209);  // a step: the interface follows
    EXPECT_EQ(gui::slot_color(gui::SLOT_BLACK), 0);
    EXPECT_EQ(gui::slot_color(gui::SLOT_WHITE), 213);
    EXPECT_EQ(getpixel(pointer, 1, 1), 213) << "white took the new white";
    EXPECT_EQ(getpixel(pointer, 2, 1), 0);
    EXPECT_EQ(getpixel(pointer, 0, 0), 0) << "pixels outside the slots stay";
    EXPECT_EQ(input::pointer_picture(), pointer) << "the re-coloured picture was given again";
    free_gui_image_copies();
    set_panel_list(nullptr);
    destroy_editing_bitmaps();
    main_dialog[MAIN_FADE_IN].d1 = 1;
}

}  // namespace
