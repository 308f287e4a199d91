// A datafile save from the Disk Op panel waits for another Pelkin that holds
// the folder, with the window alive: the status line counts down the 10
// seconds, what is typed meanwhile starts nothing afterwards, Esc stops the
// wait, and a wait that runs out shows the save's failure with its reason.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "codec/folder_lock.h"
#include "files/sprite_files_testing.h"
#include "gui/message_box.h"
#include "model/unsaved_changes.h"
#include "panels/diskop_test_support.h"
#include "shell/status_line.h"

namespace {

using namespace diskop_testing;

const std::string TYPED_A = "key " + std::to_string(KEY_A << 8 | 'a') + "\n";
const std::string TYPED_ESC = "key " + std::to_string(KEY_ESC << 8 | 27) + "\n";

// What the status line said at chosen moments of the virtual clock.
std::map<long, std::string> status_at;
void note_status() {
    auto it = status_at.find(input::now_ms());
    if (it != status_at.end()) it->second = status_text();
}

// The other Pelkin: a lock held through a descriptor of the test's own,
// which a timer may let go of.
FolderLock other_pelkin;
void other_pelkin_lets_go() { other_pelkin.release(); }

class DiskopLockTest : public DiskopTest {
protected:
    void SetUp() override {
        DiskopTest::SetUp();
        gui::gui_running = true;
        append(2, 2, 3, "BALL");
        init();
        type_file_name("game");
        status_clear();
        ASSERT_EQ(other_pelkin.try_take(start), FolderLockTry::taken);
        input::install_timer_ms(note_status, 1);
    }
    void TearDown() override {
        input::remove_timer(note_status);
        input::remove_timer(other_pelkin_lets_go);
        other_pelkin.release();
        status_at.clear();
        DiskopTest::TearDown();
    }
    void watch_status_at(std::initializer_list<long> times) {
        status_at.clear();
        for (long t : times) status_at[t] = "(not waiting)";
    }
};

TEST_F(DiskopLockTest, AFolderHeldForTheWholeWaitFailsTheSaveWithItsReason) {
    BitmapPtr before(harness::copy_screen());
    watch_status_at({500, 5200, 9990});
    BitmapPtr seen = sprite_files_testing::screen_at(10100, diskop_save, "wait 1000\n" + TYPED_A + "wait 10000\n");
    EXPECT_EQ(status_at[500], "Locked: waiting 10 s");
    EXPECT_EQ(status_at[5200], "Locked: waiting 5 s");
    EXPECT_EQ(status_at[9990], "Locked: waiting 1 s") << "the wait lasts its 10 s";
    EXPECT_STREQ(status_text(), "") << "the status line is cleared after the wait";
    EXPECT_FALSE(exists(start + "game.dat")) << "nothing saved";
    EXPECT_TRUE(unsaved_changes.bank);

    sprite_files_testing::restore_screen(before.get());
    gui::gui_running = true;
    BitmapPtr expected = sprite_files_testing::screen_at(
        100, [] { gui::show_message_with_reason(gui::MESSAGE_OPEN_ERROR, "in use by another Pelkin (locked)"); },
        "wait 300\n");
    ASSERT_TRUE(seen);
    ASSERT_TRUE(expected);
    EXPECT_EQ(harness::count_differences(seen.get(), expected.get()), 0) << "the save's failure, with the reason";
}

// Esc ends the wait at once: no box, nothing saved, and neither it nor the
// key typed before it is left for what comes next.
TEST_F(DiskopLockTest, EscStopsTheWait) {
    harness::play("wait 300\n" + TYPED_A + "wait 200\n" + TYPED_ESC + "wait 20000\n");
    diskop_save();
    EXPECT_LT(input::now_ms(), 600) << "nothing more was waited for: no box";
    EXPECT_FALSE(input::keypressed());
    EXPECT_FALSE(exists(start + "game.dat"));
    EXPECT_STREQ(status_text(), "");
}

// The other Pelkin lets go within the 10 s: the save goes on as usual, and
// the key typed during the wait does not reach the main screen.
TEST_F(DiskopLockTest, TheSaveGoesOnOnceTheHolderLetsGo) {
    watch_status_at({1500});
    harness::play("wait 1000\n" + TYPED_A + "wait 5000\n");
    input::install_timer_ms(other_pelkin_lets_go, 2000);
    diskop_save();
    EXPECT_EQ(status_at[1500], "Locked: waiting 9 s");
    EXPECT_GE(input::now_ms(), 2000);
    EXPECT_LT(input::now_ms(), 2100);
    EXPECT_TRUE(exists(start + "game.dat"));
    EXPECT_FALSE(unsaved_changes.bank);
    EXPECT_FALSE(input::keypressed()) << "the typed key was dropped";
    EXPECT_STREQ(status_text(), "");
    FolderLock after;
    EXPECT_EQ(after.try_take(start), FolderLockTry::taken) << "the save let go of the folder";
}

// Sprites and palettes are one file each, written whole: their saves take no
// lock and never wait.
TEST_F(DiskopLockTest, SpriteAndPaletteSavesDoNotWait) {
    const struct {
        int kind;
        const char* file;
    } cases[] = {{ITEM_SPRITE, "game.pcx"}, {ITEM_PALETTE, "game.pal"}};
    diskop_settings.sprite_format = SPRITE_FORMAT_PCX;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        show_kind(c.kind);
        type_file_name("game");
        harness::play("wait 20000\n");
        diskop_save();
        EXPECT_LT(input::now_ms(), 1000);
        EXPECT_TRUE(exists(start + c.file));
    }
}

}  // namespace
