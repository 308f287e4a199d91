// A click right after working in a panel acts the first time: the panel's own
// runner ends once the pointer has left its area, and the press that follows
// at once belongs to whatever lies under the pointer then, never to the panel
// area the main screen last saw there.
#include <gtest/gtest.h>

#include <string>

#include "app/main_dialog.h"
#include "edit/tools.h"
#include "gui/dialog.h"
#include "model/bank.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "shell/main_screen.h"
#include "shell/status_line.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace {

class ClickAfterPanel : public ::testing::Test {
protected:
    void SetUp() override {
        fake_resources::install();
        harness::reset_screen(1);
        ASSERT_TRUE(create_editing_bitmaps());
        link_main_screen();
        status_clear();
    }
    void TearDown() override {
        main_dialog[MAIN_PANEL_LIST].d1 = PANEL_TOOLS;
        main_dialog[MAIN_TOOL_COLUMN].d1 = 0;
        bank_clear();
        destroy_editing_bitmaps();
        fake_resources::uninstall();
    }
    // A fresh 32 x 32 sprite of colour 0, the pen, and `panel` on show.
    void start(int panel) {
        edited_sprite().set_size(32, 32);
        clear_to_color(edited_sprite().work_bitmap(), 0);
        main_dialog[MAIN_PANEL_LIST].d1 = panel;
        main_dialog[MAIN_TOOL_COLUMN].d1 = 0;
        current_color = 255;
    }
    void run_main(const std::string& script) {
        harness::play(script);
        gui::gui_running = true;
        gui::run_dialog(main_dialog, -1, true);
        gui::gui_running = true;
    }
};

int pixels_of(int color) {
    int n = 0;
    BITMAP* b = edited_sprite().work_bitmap();
    for (int y = 0; y < edited_sprite().sprite_h(); ++y)
        for (int x = 0; x < edited_sprite().sprite_w(); ++x) n += getpixel(b, x, y) == color;
    return n;
}

// The interactions that used to cost the next click, each in its panel.
struct Interaction {
    const char* what;
    int panel;
    const char* script;
};
const Interaction INTERACTIONS[] = {
    {"Palette slider drag", PANEL_PALETTE, "move 250 393\nwait 30\npress 1\nwait 100\nmove 290 393\nwait 100\nrelease"},
    {"Palette slider click", PANEL_PALETTE, "move 200 425\nwait 30\npress 1\nwait 100\nrelease"},
    {"filter list click", PANEL_TOOLS, "move 420 332\nwait 30\npress 1\nwait 100\nrelease"},
    {"Misc size slider drag", PANEL_MISC, "move 200 355\nwait 30\npress 1\nwait 100\nmove 180 355\nwait 100\nrelease"},
    {"Cut", PANEL_TOOLS, "move 151 432\nwait 30\npress 1\nwait 100\nrelease"},
};

// The one click that follows, pressed as soon as the pointer arrives, and
// what it must have done.
struct Target {
    const char* what;
    int x, y;
    bool (*acted)();
};
const Target TARGETS[] = {
    {"the About row of the panel list", 30, 433, [] { return current_panel() == PANEL_ABOUT; }},
    {"the box tool", 28, 96, [] { return current_tool == box_tool; }},
    {"the canvas", 150, 150, [] { return pixels_of(255) == 1; }},
};

TEST_F(ClickAfterPanel, TheFirstClickAfterWorkInAPanelActs) {
    for (const Interaction& in : INTERACTIONS)
        for (const Target& t : TARGETS) {
            SCOPED_TRACE(std::string(in.what) + ", then a click on " + t.what);
            start(in.panel);
            ASSERT_FALSE(t.acted());
            const std::string click = "move " + std::to_string(t.x) + " " + std::to_string(t.y) + "\npress 1\nwait 100\nrelease\n";
            run_main(std::string("move 600 10\nwait 50\n") + in.script + "\nwait 300\n" + click +
                     "wait 300\nmove 600 10\nwait 50");
            EXPECT_TRUE(t.acted());
        }
}

}  // namespace
