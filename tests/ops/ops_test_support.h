// Helpers shared by the tests of the Tools panel's operations and filters.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>

#include "edit/tool_test_support.h"
#include "gui/dialog.h"
#include "gui/message_box.h"
#include "support/harness.h"

namespace ops_test {

// What the screen shows 20 ms (virtual) into `action`; an Esc typed at 40 ms
// closes any message box it opened.  Null when no virtual time passed, that
// is when the action opened no box.
inline BITMAP* screen_during(const std::function<void()>& action) {
    harness::play("wait 40\nkey 0x3b1b\nwait 10\n");
    tool_test::ScreenShot::start(20);
    action();
    tool_test::ScreenShot::stop();
    gui::gui_running = true;
    if (!tool_test::ScreenShot::taken) return nullptr;
    BITMAP* copy = create_bitmap(screen->w, screen->h);
    blit(tool_test::ScreenShot::shot, copy, 0, 0, 0, 0, screen->w, screen->h);
    return copy;
}

// True when `action` shows catalogue message `n` over the present screen and
// leaves the screen as it found it: its picture while it runs is the picture
// of show_message(n) itself.
inline ::testing::AssertionResult shows_message(int n, const std::function<void()>& action) {
    BITMAP* before = harness::copy_screen();
    BITMAP* during = screen_during(action);
    const int changed_after = harness::count_differences(before, screen);
    blit(before, screen, 0, 0, 0, 0, screen->w, screen->h);
    BITMAP* reference = screen_during([n] { gui::show_message(n); });
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (!during) result = ::testing::AssertionFailure() << "no message box was shown";
    else if (!reference) result = ::testing::AssertionFailure() << "the reference box did not show";
    else if (int d = harness::count_differences(during, reference))
        result = ::testing::AssertionFailure() << "the box differs from message " << n << " in " << d << " pixels";
    else if (changed_after)
        result = ::testing::AssertionFailure() << changed_after << " screen pixels changed after the box";
    destroy_bitmap(before);
    if (during) destroy_bitmap(during);
    if (reference) destroy_bitmap(reference);
    return result;
}

// Pixels of the w x h area at the top-left of two bitmaps that differ.
inline int area_differences(BITMAP* a, BITMAP* b, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) ++n;
    return n;
}

inline BITMAP* copy_of(BITMAP* b) {
    BITMAP* c = create_bitmap(b->w, b->h);
    blit(b, c, 0, 0, 0, 0, b->w, b->h);
    return c;
}

}  // namespace ops_test
