// Starts Allegro for the tests of the model and the codecs: no screen, no
// graphics driver, no toolkit and nobody listening to the model.  A test that
// needs any of them belongs to pelkin_tests.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    return RUN_ALL_TESTS();
}
