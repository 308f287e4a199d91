// The palette's changes as steps of the history: Copy, Swap, Spread and a
// palette file loaded are each one step, which undo and redo bring back
// exactly, the shown palette and the sliders following.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/datafile_test_support.h"
#include "files/sprite_files.h"
#include "model/document_history.h"
#include "model/palette.h"
#include "model/undo_order.h"
#include "palette/palette_fixture.h"
#include "panels/palette_panel.h"

using namespace palette_testing;

namespace {

std::vector<int> colors(const RGB* p) {
    std::vector<int> v;
    for (int i = 0; i < PAL_SIZE; ++i)
        for (int c : {p[i].r, p[i].g, p[i].b}) v.push_back(c);
    return v;
}

class PaletteSteps : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        document_history_clear();
        current_color = 30;
        load_color_sliders();
    }
    void TearDown() override {
        document_history_clear();
        PaletteTest::TearDown();
    }
    datafile_test::ScratchDir dir;
};

struct PaletteCase {
    const char* what;
    std::function<void(const std::string& folder)> change;
};

class EachPaletteChange : public PaletteSteps, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(EachPaletteChange, IsOneStepUndoneAndRedoneWithTheDisplayAndSlidersFollowing) {
    const std::vector<int> before = colors(edit_palette);
    GetParam().change(dir.file(""));
    const std::vector<int> after = colors(edit_palette);
    ASSERT_NE(after, before);
    EXPECT_EQ(document_steps_back(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(undo_newest());
        EXPECT_EQ(colors(edit_palette), before);
        EXPECT_EQ(colors(display::shown_palette()), before);
        EXPECT_EQ(palette_panel_dialog[PAL_RED_SLIDER].d1, edit_palette[current_color].r);
        EXPECT_EQ(palette_panel_dialog[PAL_BLUE_SLIDER].d1, edit_palette[current_color].b);
        ASSERT_TRUE(redo_oldest());
        EXPECT_EQ(colors(edit_palette), after);
        EXPECT_EQ(colors(display::shown_palette()), after);
        EXPECT_EQ(palette_panel_dialog[PAL_RED_SLIDER].d1, edit_palette[current_color].r);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EachPaletteChange,
    ::testing::Values(PaletteCase{"Copy", [](const std::string&) { palette_copy(30, 200); }},
                      PaletteCase{"SwapWithTheCurrentColour", [](const std::string&) { palette_swap(30, 201); }},
                      PaletteCase{"Spread", [](const std::string&) { palette_spread(30, 90); }},
                      PaletteCase{"PaletteFileLoaded",
                                  [](const std::string& folder) {
                                      const std::string file = folder + "grey.pal";
                                      PALETTE saved;
                                      std::copy(edit_palette, edit_palette + PAL_SIZE, saved);
                                      for (int i = 0; i < PAL_SIZE; ++i) edit_palette[i] = rgb(i / 4, i / 4, i / 4);
                                      ASSERT_TRUE(save_palette_file(file.c_str()));
                                      std::copy(saved, saved + PAL_SIZE, edit_palette);
                                      ASSERT_TRUE(load_palette_file(file.c_str()));
                                  }}),
    [](const ::testing::TestParamInfo<PaletteCase>& info) { return info.param.what; });

}  // namespace
