// Every kind of change to the edited sprite and the bank reaches the screen
// through the model's notification point alone: with the views replaced by
// listeners that only write down what they hear, the tools, operations, undo,
// the spare exchange, the selection, and the bank's store and fetch each send
// their notification, and nothing at all is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/history_actions.h"
#include "edit/spare.h"
#include "edit/tools.h"
#include "model/history.h"
#include "model/model_events.h"
#include "model/model_testing.h"
#include "model/palette.h"
#include "ops/sprite_ops.h"
#include "support/harness.h"

namespace {

constexpr int BACKGROUND = 77;

std::vector<std::string> heard;
void note(const std::string& s) { heard.push_back(s); }
std::string n(int v) { return std::to_string(v); }

MODEL_EVENTS recording_listeners() {
    MODEL_EVENTS e;
    e.entry_stored = [](SPRITE_ENTRY* entry) {
        note(std::string("entry stored ") + (entry->name ? entry->name : "-"));
    };
    e.entry_removing = [](SPRITE_ENTRY*) { note("entry removing"); };
    e.bank_cleared = [] { note("bank cleared"); };
    e.entry_changed = [](int index) { note("entry changed " + n(index)); };
    e.sprite_size_changed = [](int w, int h) { note("size " + n(w) + " x " + n(h)); };
    e.pixels_changed = [](int x1, int y1, int x2, int y2) {
        note("pixels " + n(x1) + "," + n(y1) + " - " + n(x2) + "," + n(y2));
    };
    e.history_moved = [](int changed) { note("history moved " + n(changed)); };
    e.selection_changed = [](const Selection& b) {
        note("selection after " + n(b.x1) + "," + n(b.y1) + " - " + n(b.x2) + "," + n(b.y2));
    };
    e.name_changed = [] { note("name"); };
    e.sprites_exchanged = [] { note("exchanged"); };
    e.palette_replaced = [] { note("palette"); };
    e.current_color_changed = [] { note("current colour"); };
    return e;
}

int screen_pixels_drawn() {
    int drawn = 0;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) drawn += getpixel(screen, x, y) != BACKGROUND;
    return drawn;
}

class Notifications : public model_testing::ModelTest {
protected:
    MODEL_EVENTS views_ = model_events();
    int saved_color_ = current_color;

    void SetUp() override {
        ModelTest::SetUp();
        harness::reset_screen(BACKGROUND);
        set_model_events(recording_listeners());
        heard.clear();
    }
    void TearDown() override {
        set_model_events(views_);
        ModelTest::TearDown();
        if (clipboard_bitmap) destroy_bitmap(clipboard_bitmap);
        clipboard_bitmap = nullptr;
        current_color = saved_color_;
    }
};

TEST_F(Notifications, EveryChangeArrivesAsItsNotificationAndNoViewIsCalled) {
    struct Step {
        const char* what;
        void (*act)();
        std::vector<std::string> expected;
    } steps[] = {
        {"fill button", [] { fill_sprite_action(nullptr, 1); }, {"pixels 0,0 - 31,31"}},
        {"selection", [] { set_selection({2, 3, 9, 7}); }, {"selection after 0,0 - 31,31"}},
        {"flip", [] { flip_left_to_right_action(nullptr, 1); }, {"pixels 2,3 - 9,7"}},
        {"cut", [] { cut_action(nullptr, 1); }, {"pixels 0,0 - 31,31"}},
        {"undo", [] { undo_action(nullptr, 1); }, {"history moved " + n(HISTORY_PIXELS)}},
        {"redo", [] { undo_action(nullptr, 2); }, {"history moved " + n(HISTORY_PIXELS)}},
        {"store", [] { bank_store(); }, {"entry changed 1", "entry stored SPRITE_000"}},
        {"fetch", [] {
             bank_select(sprite_bank.first);
             bank_fetch();
         }, {"size 8 x 6", "name"}},
        {"undo of the fetch", [] { undo_action(nullptr, 1); },
         {"history moved " + n(HISTORY_PIXELS | HISTORY_SIZE | HISTORY_NAME)}},
        {"exchange", [] { swap_spare(); }, {"exchanged"}},
    };
    model_testing::append(8, 6, 5, "FIRST");
    model_testing::append(4, 4, 6, "SECOND");
    current_color = 9;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        heard.clear();
        s.act();
        EXPECT_EQ(heard, s.expected);
    }
    EXPECT_EQ(screen_pixels_drawn(), 0) << "something drew on the screen instead of telling its listeners";
}

}  // namespace
