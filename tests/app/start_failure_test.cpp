// The start-up line when Allegro cannot start names the display tried and a
// reason, never an empty one.
#include <gtest/gtest.h>

#include <string>

#include "app/start_failure.h"

namespace {

TEST(StartFailure, TheLineNamesTheDisplayAndAReason) {
    const std::string start = "Unable to start Allegro (is an X display available?): ";
    const struct {
        const char* display;
        const char* allegro_reason;
        bool opens_now;
        std::string line;
    } cases[] = {
        {":3", "", false, start + "display :3: the X display could not be opened"},
        {":3", nullptr, true,
         start + "display :3: the X server refused the connection for a moment (it may have been resetting): try again"},
        {nullptr, "", false, start + "display none: no X display is set (DISPLAY is empty)"},
        {"", "", false, start + "display none: no X display is set (DISPLAY is empty)"},
        {":0", "Unsupported screen depth", true, start + "display :0: Unsupported screen depth"},
    };
    for (const auto& c : cases) EXPECT_EQ(allegro_start_failure(c.display, c.allegro_reason, c.opens_now), c.line);
}

TEST(StartFailure, ADisplayThatIsNotThereDoesNotOpen) {
    EXPECT_FALSE(x_display_opens(nullptr));
    EXPECT_FALSE(x_display_opens(""));
    EXPECT_FALSE(x_display_opens(":987654"));
}

}  // namespace
