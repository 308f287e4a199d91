// The window's scale: the largest that fits the desktop, what the user may
// ask for and in which order the places to ask are heard, and the About
// panel's line about it.  The --scale option is tested with the command line
// (command_line_test.cpp).
#include <gtest/gtest.h>

#include <cstring>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "panels/about_panel.h"
#include "shell/window_scale.h"
#include "support/harness.h"

namespace {

TEST(WindowScale, TheLargestWindowThatFitsTheDesktopWithRoomForItsFrame) {
    const struct { int w, h, scale; } desktops[] = {
        {0, 0, 1},        {-1, -1, 1},       // unknown
        {800, 600, 1},    {1024, 768, 1},    {1366, 768, 1},
        {1280, 1024, 1},  // 2x is 1280 wide: no room for the frame
        {1296, 1040, 2},  {1295, 1040, 1},   {1296, 1039, 1},  // 2x just fits, and just not
        {1920, 1080, 2},  {1920, 1200, 2},   {2560, 1440, 2},
        {2560, 1600, 3},  {1936, 1520, 3},   {1935, 1520, 2},
        {3840, 2160, 4},  {2576, 2000, 4},   {7680, 4320, 4},  // never more than 4
        {5120, 1080, 2},  {1280, 4000, 1},   // one side decides
    };
    for (const auto& d : desktops) EXPECT_EQ(scale_for_desktop(d.w, d.h), d.scale) << d.w << " x " << d.h;
}

TEST(WindowScale, AScaleIsOneToFourOrAuto) {
    const struct { const char* text; int scale; } cases[] = {
        {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"auto", SCALE_AUTOMATIC}, {"AUTO", SCALE_AUTOMATIC},
        {"Auto", SCALE_AUTOMATIC}, {"0", SCALE_INVALID}, {"5", SCALE_INVALID}, {"-1", SCALE_INVALID},
        {"", SCALE_INVALID}, {"2x", SCALE_INVALID}, {" 2", SCALE_INVALID}, {"02", SCALE_INVALID},
        {"autos", SCALE_INVALID}, {nullptr, SCALE_INVALID},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_scale(c.text), c.scale) << (c.text ? c.text : "(none)");
}

TEST(WindowScale, TheCommandLineIsHeardBeforeTheEnvironmentBeforeTheStoredChoice) {
    constexpr int NO = SCALE_NOT_GIVEN, AUTO = SCALE_AUTOMATIC;
    using S = ScaleSource;
    const struct { int line, env, stored; int scale; ScaleSource source; } cases[] = {
        {NO, NO, NO, 3, S::desktop},      // the 2560 x 1600 desktop of every case
        {2, NO, NO, 2, S::command_line},  {2, 4, 1, 2, S::command_line},
        {NO, 4, 1, 4, S::environment},    {NO, NO, 1, 1, S::stored},
        {AUTO, 4, 1, 3, S::desktop},      // "auto" on the command line outvotes the rest
        {NO, AUTO, 1, 3, S::desktop},     {4, NO, NO, 4, S::command_line},  // asked: not checked against the desktop
    };
    for (const auto& c : cases) {
        const ScaleChoice choice = choose_scale({c.line, c.env, c.stored}, 2560, 1600);
        EXPECT_EQ(choice.scale, c.scale) << c.line << " " << c.env << " " << c.stored;
        EXPECT_EQ(choice.source, c.source) << c.line << " " << c.env << " " << c.stored;
        EXPECT_EQ(choice.asked, choice.scale);
    }
}

TEST(WindowScale, TheAboutLineSaysTheScaleAndWhereItCameFrom) {
    const struct { ScaleChoice choice; const char* line; } cases[] = {
        {{3, ScaleSource::desktop, 3}, "Window scale: 3x (automatic)"},
        {{2, ScaleSource::command_line, 2}, "Window scale: 2x (--scale)"},
        {{4, ScaleSource::environment, 4}, "Window scale: 4x (PELKIN_SCALE)"},
        {{1, ScaleSource::stored, 1}, "Window scale: 1x (saved)"},
        {{2, ScaleSource::environment, 4}, "Window scale: 2x (4x failed)"},
    };
    for (const auto& c : cases) {
        char text[40];
        describe_scale(c.choice, text, sizeof text);
        EXPECT_STREQ(text, c.line);
    }
}

// ---- About panel ----------------------------------------------------------------

class AboutScaleLine : public ::testing::Test {
protected:
    // The editor's own fonts: the line must fit in the widths they have.
    void SetUp() override {
        ASSERT_TRUE(harness::load_resources());
        harness::reset_screen(0);
    }
    void TearDown() override { window_scale_choice = ScaleChoice(); }
};

// The line sits in the text's frame, under the program's name, whatever it says.
TEST_F(AboutScaleLine, IsDrawnInsideTheFrameUnderTheTitle) {
    const DIALOG& frame = about_panel_dialog[1];
    const ScaleChoice longest{4, ScaleSource::environment, 4};
    window_scale_choice = longest;
    DIALOG* line = nullptr;
    for (int i = 0; about_panel_dialog[i].proc; ++i) {
        harness::reset_screen(0);
        gui::send_message(&about_panel_dialog[i], MSG_DRAW, 0);
        const char* text = static_cast<const char*>(about_panel_dialog[i].dp);
        if (text && std::strstr(text, "Window scale: 4x (PELKIN_SCALE)")) {
            line = &about_panel_dialog[i];
            break;
        }
    }
    ASSERT_NE(line, nullptr) << "no line names the scale";
    EXPECT_GT(line->y, about_panel_dialog[2].y) << "under the title";
    int drawn = 0;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            if (getpixel(screen, x, y) == 0) continue;
            ++drawn;
            ASSERT_TRUE(x > frame.x && x < frame.x + frame.w && y > frame.y && y < frame.y + frame.h)
                << "drawn at " << x << ", " << y << ", outside the frame";
        }
    EXPECT_GT(drawn, 0);
}

}  // namespace
