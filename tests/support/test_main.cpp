// Starts Allegro without a display and gives the tests a memory screen.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "app/wiring.h"
#include "gui/input.h"

namespace {

// Each test counts the Esc keys its own boxes read, from none.
class ForgetEscapes : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { input::forget_escapes_read(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetEscapes);
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    screen = create_bitmap(640, 480);
    clear_to_color(screen, 0);
    connect_toolkit();
    connect_model_views();
    return RUN_ALL_TESTS();
}
