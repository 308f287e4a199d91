// Free memory from a meminfo file, and the Misc panel's two memory lines,
// which redraw only when the figure they show (units of 1024 bytes) changes.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/text.h"
#include "ops/free_memory.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace {

// A meminfo file of the test's own (per process, so runs side by side agree).
class FakeMeminfo {
public:
    FakeMeminfo() : path_(::testing::TempDir() + "pelkin_meminfo_" + std::to_string(getpid())) {}
    ~FakeMeminfo() { std::remove(path_.c_str()); }
    void write(const std::string& text) const {
        FILE* f = std::fopen(path_.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    void write_counts(long long available_kb, long long swap_free_kb) const {
        write("MemTotal:       16000000 kB\nMemFree:          100000 kB\nMemAvailable:   " +
              std::to_string(available_kb) + " kB\nBuffers:           2000 kB\nSwapTotal:      2000000 kB\n"
              "SwapFree:       " + std::to_string(swap_free_kb) + " kB\n");
    }
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    long long physical_kb, virtual_kb;
};

const ParseCase kParses[] = {
    {"AvailablePlusSwap", "MemTotal: 9 kB\nMemFree: 5 kB\nMemAvailable: 2048 kB\nSwapFree: 1024 kB\n", true, 2048, 3072},
    {"NoSwapLine", "MemFree: 5 kB\nMemAvailable: 700 kB\n", true, 700, 700},
    {"OldKernelWithoutAvailable", "MemTotal: 9 kB\nMemFree: 300 kB\nSwapFree: 50 kB\n", true, 300, 350},
    {"LinesInAnyOrder", "SwapFree: 10 kB\nMemAvailable: 20 kB\n", true, 20, 30},
    {"SimilarNamesAreNotCounts", "MemAvailableX: 9 kB\nSwapFreeish: 4 kB\nMemAvailable: 8 kB\n", true, 8, 8},
    {"NoCountAtAll", "MemTotal: 9 kB\nSwapFree: 50 kB\n", false, 0, 0},
    {"Garbage", "MemAvailable: lots\n", false, 0, 0},
    {"Empty", "", false, 0, 0},
};

class FreeMemoryParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FreeMemoryParse, ReadsBytesFromTheCounts) {
    const ParseCase& c = GetParam();
    FakeMeminfo file;
    file.write(c.text);
    FreeMemory m{-1, -1};
    EXPECT_EQ(read_free_memory(file.path(), &m), c.ok);
    if (c.ok) {
        EXPECT_EQ(m.physical, c.physical_kb * 1024);
        EXPECT_EQ(m.virtual_memory, c.virtual_kb * 1024);
    } else {
        EXPECT_EQ(m.physical, -1) << "a failed read leaves the result alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FreeMemoryParse, ::testing::ValuesIn(kParses),
                         [](const ::testing::TestParamInfo<ParseCase>& i) { return std::string(i.param.name); });

TEST(FreeMemoryRead, AMissingFileIsNoReading) {
    FreeMemory m{-1, -1};
    EXPECT_FALSE(read_free_memory("/nonexistent/pelkin/meminfo", &m));
    EXPECT_EQ(m.physical, -1);
}

TEST(FreeMemoryRead, TheSystemFileGivesSensibleFigures) {
    FreeMemory m{0, 0};
    if (!read_free_memory("/proc/meminfo", &m)) GTEST_SKIP() << "no /proc/meminfo here";
    EXPECT_GT(m.physical, 0);
    EXPECT_GE(m.virtual_memory, m.physical);
}

// ---- the two lines -----------------------------------------------------------

class MemoryLines : public ::testing::Test {
protected:
    static constexpr int MARK = 250;
    FakeMeminfo file;
    DIALOG physical{memory_value_proc, 395, 369, 0, 0, 3, 6, 0, 0, FREE_PHYSICAL, 0, nullptr, nullptr, nullptr};
    DIALOG virtual_line{memory_value_proc, 395, 401, 0, 0, 3, 6, 0, 0, FREE_VIRTUAL, 0, nullptr, nullptr, nullptr};

    void SetUp() override {
        fake_resources::install();
        harness::reset_screen(0);
        harness::play("wait 100000");
        file.write_counts(1000, 500);
        set_meminfo_path(file.path());
        take_free_memory_snapshot();
    }
    void TearDown() override {
        set_meminfo_path(nullptr);
        fake_resources::uninstall();
    }

    // The system is asked again only after a while.
    static void let_time_pass() {
        for (int i = 0; i < FREE_MEMORY_REREAD_MS; ++i) input::pause();
    }
    static void mark(const DIALOG& d) { rectfill(screen, d.x, d.y, d.x + 90, d.y + 10, MARK); }
    static bool redrawn(const DIALOG& d) { return getpixel(screen, d.x, d.y) != MARK; }
    void idle() {
        mark(physical);
        mark(virtual_line);
        gui::send_message(&physical, MSG_IDLE, 0);
        gui::send_message(&virtual_line, MSG_IDLE, 0);
    }
};

TEST_F(MemoryLines, TheSnapshotHoldsBothAmounts) {
    EXPECT_EQ(free_memory_shown.physical, 1000 * 1024);
    EXPECT_EQ(free_memory_shown.virtual_memory, 1500 * 1024);
}

TEST_F(MemoryLines, ShowTheAmountInUnitsOf1024) {
    gui::send_message(&physical, MSG_DRAW, 0);
    BITMAP* expected = create_bitmap(screen->w, screen->h);
    clear_to_color(expected, 0);
    gui::text_mode(gui::slot_color(gui::SLOT_BLUE));
    gui::textout(expected, "   1000 Ko", 395, 369, gui::slot_color(gui::SLOT_WHITE));
    int wrong = 0;
    for (int y = 369; y < 369 + text_height(font); ++y)
        for (int x = 395; x < 395 + text_length(font, "   1000 Ko"); ++x)
            if (getpixel(screen, x, y) != getpixel(expected, x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(expected);
}

TEST_F(MemoryLines, UnchangedMemoryRedrawsNothing) {
    let_time_pass();
    idle();
    EXPECT_FALSE(redrawn(physical));
    EXPECT_FALSE(redrawn(virtual_line));
}

TEST_F(MemoryLines, OnlyTheLineWhoseFigureChangedIsRedrawn) {
    file.write_counts(1000, 400);  // swap only: the physical figure stays
    let_time_pass();
    idle();
    EXPECT_FALSE(redrawn(physical));
    EXPECT_TRUE(redrawn(virtual_line));
    EXPECT_EQ(free_memory_shown.virtual_memory, 1400 * 1024);
    file.write_counts(999, 400);
    let_time_pass();
    idle();
    EXPECT_TRUE(redrawn(physical));
    EXPECT_TRUE(redrawn(virtual_line)) << "available memory counts in both";
}

TEST_F(MemoryLines, ALessThan1024ByteChangeIsNoChange) {
    // A stored amount with odd bytes (as another source might give) shows the
    // same figure as the whole units the file gives.
    free_memory_shown.physical = 1000 * 1024 + 700;
    let_time_pass();
    idle();
    EXPECT_FALSE(redrawn(physical));
    EXPECT_EQ(free_memory_shown.physical, 1000 * 1024 + 700) << "the stored amount is kept";
    free_memory_shown.physical = 1001 * 1024 + 5;
    let_time_pass();
    idle();
    EXPECT_TRUE(redrawn(physical));
    EXPECT_EQ(free_memory_shown.physical, 1000 * 1024);
}

TEST_F(MemoryLines, TheSystemIsNotAskedOnEveryIdlePass) {
    file.write_counts(2000, 500);
    idle();
    EXPECT_FALSE(redrawn(physical)) << "read again at once";
    let_time_pass();
    idle();
    EXPECT_TRUE(redrawn(physical));
}

TEST_F(MemoryLines, AnUnreadableFileKeepsTheLastFigures) {
    set_meminfo_path("/nonexistent/pelkin/meminfo");
    let_time_pass();
    idle();
    EXPECT_FALSE(redrawn(physical));
    EXPECT_EQ(free_memory_shown.physical, 1000 * 1024);
}

}  // namespace
