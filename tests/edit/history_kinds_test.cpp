// Every kind of change of the edited sprite is one step: the Undo button takes
// it back to the exact pixels (the whole picture, beyond the sprite too) and
// size, the canvas showing them, and a right click on Undo repeats it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "codec/datafile_test_support.h"
#include "codec/pbm_codec.h"
#include "edit/history_actions.h"
#include "edit/tool_test_support.h"
#include "model/ramps.h"
#include "files/sprite_files.h"
#include "model/bank.h"
#include "model/history_testing.h"
#include "ops/filter_apply.h"
#include "ops/filter_file.h"
#include "ops/resize.h"
#include "ops/sprite_ops.h"
#include "panels/misc_panel.h"
#include "panels/tools_panel.h"

namespace {

using tool_test::ToolsTest;

class HistoryKinds : public ToolsTest {
protected:
    PALETTE saved_palette;
    FILTER filter{};
    FILTER* filters[2] = {&filter, nullptr};
    char filter_name[5] = "Left";
    datafile_test::ScratchDir dir;

    void SetUp() override {
        ToolsTest::SetUp();
        for (int i = 0; i < PAL_SIZE; ++i) saved_palette[i] = edit_palette[i];
        // Distinct entries, so that a filter moving colours moves pixel values.
        for (int i = 0; i < PAL_SIZE; ++i) {
            edit_palette[i].r = static_cast<unsigned char>(i & 63);
            edit_palette[i].g = static_cast<unsigned char>((i >> 6) * 21);
            edit_palette[i].b = 7;
        }
        // Each pixel takes the colour of its right-hand neighbour.
        filter.kernel[FILTER_CENTRE + 1] = 1;
        filter.divisor = 1;
        filter.filter_name = filter_name;
        filter_list = filters;
        filter_count = 1;
        pcx_palette_mode = PCX_LOAD_ONLY;
        bank_clear();
    }
    void TearDown() override {
        filter_list = nullptr;
        filter_count = 0;
        for (int i = 0; i < PAL_SIZE; ++i) edit_palette[i] = saved_palette[i];
        set_stretch_on_resize(true);
        bank_clear();
        ToolsTest::TearDown();
    }

    // The sprite every case starts from: a pattern over the whole picture,
    // a 4 x 4 clipboard, a block selected, and no steps yet.
    void start_over() {
        set_clip_rect(edited_sprite().work_bitmap(), 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
        for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
            for (int x = 0; x < MAX_SPRITE_SIZE; ++x)
                putpixel(edited_sprite().work_bitmap(), x, y, (x * 5 + y * 3) % 7 == 0 ? 0 : 20 + (x + 2 * y) % 200);
        edited_sprite().set_size(SPRITE, SPRITE);
        clip_to_sprite();
        edited_sprite().set_selection(Selection{4, 6, 17, 13});
        BITMAP* brush = create_bitmap(4, 4);
        for (int i = 0; i < 16; ++i) putpixel(brush, i % 4, i / 4, 230 + i);
        set_clipboard(brush);
        current_color = 250;
        second_color = 251;
        current_tool = pen_tool;  // the brush tool would show its preview on the canvas
        history_clear();
        draw_screen();
    }
    void tool(ToolProc proc, const std::string& script) {
        current_tool = proc;
        click(script);
    }
    std::string pcx_file() {
        const std::string path = dir.file("small.pcx");
        BitmapPtr image(create_bitmap(20, 10));
        for (int i = 0; i < 200; ++i) putpixel(image.get(), i % 20, i / 20, 1 + i);
        PACKFILE* f = pack_fopen(path.c_str(), "w");
        EXPECT_TRUE(f && write_pcx(f, image.get(), edit_palette));
        if (f) pack_fclose(f);
        return path;
    }
    std::string pbm_file() {
        const std::string path = dir.file("small.pbm");
        BitmapPtr image(create_bitmap(16, 12));
        for (int i = 0; i < 192; ++i) putpixel(image.get(), i % 16, i / 16, 2 + i);
        PACKFILE* f = pack_fopen(path.c_str(), "w");
        EXPECT_TRUE(f && write_pbm(f, image.get(), 16, 12, true));
        if (f) pack_fclose(f);
        return path;
    }
    void fetch_entry() {
        ASSERT_TRUE(bank_insert());
        SPRITE_ENTRY* e = sprite_bank.current_sprite;
        e->bitmap = create_bitmap(24, 40);
        clear_to_color(e->bitmap, 77);
        e->name = new_string("FETCHED");
        bank_fetch();
    }
};

TEST_F(HistoryKinds, EveryChangeIsOneStepThatUndoTakesBackExactlyAndRightClickRepeats) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"pen stroke", [&] { tool(pen_tool, drag({{2, 2}, {5, 3}, {9, 9}})); }},
        {"thick pen stroke", [&] { thick_mode = 1; tool(pen_tool, drag({{2, 2}, {6, 6}})); thick_mode = 0; }},
        {"line", [&] { tool(line_tool, drag({{1, 1}, {20, 12}})); }},
        {"box", [&] { tool(box_tool, drag({{3, 3}, {25, 20}})); }},
        {"filled box", [&] { tool(filled_box_tool, drag({{3, 3}, {25, 20}})); }},
        {"circle", [&] { tool(circle_tool, drag({{15, 15}, {22, 15}})); }},
        {"filled circle", [&] { tool(filled_circle_tool, drag({{15, 15}, {22, 15}})); }},
        {"flood fill", [&] { tool(flood_fill_tool, drag({{0, 0}})); }},
        {"brush stamp", [&] { tool(brush_stamp_tool, drag({{8, 8}, {12, 8}})); }},
        {"shade pen stroke",
         [&] {
             ramps.list = {ramp_between(20, 219)};
             tool(shade_pen_tool, drag({{2, 2}, {5, 3}, {9, 9}, {2, 2}}));
         }},
        {"fill sprite", [] { fill_sprite_action(nullptr, 1); }},
        {"shift up", [] { shift_up_action(nullptr); }},
        {"shift down", [] { shift_down_action(nullptr); }},
        {"shift left", [] { shift_left_action(nullptr); }},
        {"shift right", [] { shift_right_action(nullptr); }},
        {"turn anticlockwise", [] { turn_anticlockwise_action(nullptr, 1); }},
        {"turn clockwise", [] { turn_clockwise_action(nullptr, 1); }},
        {"flip upside down", [] { flip_upside_down_action(nullptr, 1); }},
        {"flip left to right", [] { flip_left_to_right_action(nullptr, 1); }},
        {"outline", [] { outline_action(nullptr, 1); }},
        {"filter", [] { activate_filter_entry(0); }},
        {"cut", [] { cut_action(nullptr, 1); }},
        {"paste", [] { paste_action(nullptr, 1); }},
        {"resize with stretch", [] { resize_sprite(20, 48, true); }},
        {"resize without stretch", [] { resize_sprite(20, 48, false); }},
        {"fetch", [&] { fetch_entry(); }},
        {"PCX import", [&] { import_pcx(pcx_file().c_str()); }},
        {"PBM import", [&] { load_pbm_sprite(pbm_file().c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_over();
        const history_test::SpriteState before = history_test::edited_state();
        c.change();
        ASSERT_FALSE(harness::esc_was_read()) << "no message box";
        const history_test::SpriteState after = history_test::edited_state();
        ASSERT_FALSE(history_test::is_state(before)) << "the change changed nothing";
        EXPECT_EQ(history_steps_back(), 1);

        undo_action(nullptr, 1);
        EXPECT_TRUE(history_test::is_state(before)) << "back";
        EXPECT_EQ(canvas_mismatches(), 0) << "the canvas shows the sprite before";
        undo_action(nullptr, 2);
        EXPECT_TRUE(history_test::is_state(after)) << "forward";
        undo_action(nullptr, 1);
        undo_action(nullptr, 2);
        EXPECT_TRUE(history_test::is_state(after)) << "back and forward again";
    }
    ramps = RampSet();
}

}  // namespace
