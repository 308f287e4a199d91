// Nearest-colour search: the rule of the distance, the first of equally near
// entries, runs that start inside a palette, and the end of the search at an
// exact match.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "model/nearest_color.h"

namespace {

RGB rgb(int r, int g, int b) {
    return RGB{static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b), 0};
}

void fill_palette(RGB* pal, RGB c) {
    for (int i = 0; i < PAL_SIZE; ++i) pal[i] = c;
}

TEST(NearestColor, FirstOfEquallyNearEntriesWins) {
    PALETTE pal;
    fill_palette(pal, rgb(30, 30, 30));
    for (const RGB& c : {rgb(0, 0, 0), rgb(63, 63, 63), rgb(30, 30, 30), rgb(10, 50, 20)})
        EXPECT_EQ(nearest_color(pal, c.r, c.g, c.b), 0) << int(c.r) << " " << int(c.g) << " " << int(c.b);
    pal[40] = rgb(10, 10, 10);
    pal[41] = rgb(10, 10, 12);  // nearer to (10, 10, 11)? no: as near, later
    EXPECT_EQ(nearest_color(pal, 10, 10, 11), 40);
    EXPECT_EQ(nearest_color(pal, 10, 10, 13), 41);
}

TEST(NearestColor, DistanceIsTheSumOfSquares) {
    PALETTE pal;
    fill_palette(pal, rgb(0, 0, 0));
    pal[5] = rgb(63, 0, 0);    // target (40, 20, 20): 23² + 20² + 20² = 1329
    pal[6] = rgb(20, 40, 40);  // 20² + 20² + 20² = 1200: nearer
    pal[7] = rgb(40, 0, 0);    // 0 + 400 + 400 = 800: nearest
    EXPECT_EQ(nearest_color(pal, 40, 20, 20), 7);
    pal[7] = rgb(0, 0, 0);
    EXPECT_EQ(nearest_color(pal, 40, 20, 20), 6);
}

TEST(NearestColor, CountsWithinTheRun) {
    PALETTE pal;
    fill_palette(pal, rgb(0, 0, 0));
    pal[200] = rgb(50, 50, 50);
    // Run 1 … 255: position 199 is entry 200; entry 0 is not looked at.
    EXPECT_EQ(nearest_color(pal + 1, 255, 50, 50, 50), 199);
    EXPECT_EQ(nearest_color(pal + 1, 255, 0, 0, 0), 0);
    EXPECT_EQ(nearest_color(pal + 201, 55, 50, 50, 50), 0);  // not in this run
}

// The exact match sits last before an unreadable page: a search that went on
// past it would fault.
TEST(NearestColorDeathTest, ExactMatchEndsTheSearch) {
    const long page = sysconf(_SC_PAGESIZE);
    void* block = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    char* guard = static_cast<char*>(block) + page;
    ASSERT_EQ(mprotect(guard, page, PROT_NONE), 0);
    RGB* run = reinterpret_cast<RGB*>(guard) - 4;
    run[0] = rgb(1, 1, 1);
    run[1] = rgb(60, 60, 60);
    run[2] = rgb(2, 2, 2);
    run[3] = rgb(60, 60, 60);
    EXPECT_EXIT(std::exit(nearest_color(run, 8, 60, 60, 60)), ::testing::ExitedWithCode(1), "");
    munmap(block, 2 * page);
}

}  // namespace
