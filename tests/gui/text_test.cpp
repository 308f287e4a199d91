#include <gtest/gtest.h>
#include "gui/text.h"
TEST(Smoke, Width) { EXPECT_EQ(gui::hotkey_text_length("a&&b"), 24); }
