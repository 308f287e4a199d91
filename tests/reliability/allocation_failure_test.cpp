// "Not enough memory" on the paths no other test makes fail: the in-memory
// files behind every save, each allocation of a datafile load as the editor
// runs it, and the Anim panel's drawing area made at start-up.  One chosen
// allocation fails; the bank, the sprite, the palette and the files on disk
// are then exactly as the failure rule says, and the right message is shown.
//
// The other "Not enough memory" paths are tested beside their code (see the
// table in tests/reliability/README.md).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "files/datafile_commands.h"
#include "files/sprite_files_testing.h"
#include "panels/anim_panel.h"

namespace {

using namespace sprite_files_testing;
using datafile_test::read_file;
using datafile_test::write_file;

const Bytes OLD = memory_stream::bytes_of("the old contents");

// The screen as it was the last time the program waited: for a command whose
// message box is the last thing it does, the screen with that box.
BITMAP* last_wait_screen = nullptr;
int waits_seen = 0;
void copy_at_wait() {
    blit(screen, last_wait_screen, 0, 0, 0, 0, screen->w, screen->h);
    ++waits_seen;
}

// The catalogue number of the message `action` showed last, for commands that
// redraw and wait for the retrace before their message (so the first wait is
// not yet the box): the last screen waited on is compared with each catalogue
// box shown over the screen as the command left it (a box restores what it
// covered), with `reason` under its message (none when empty).  NO_MESSAGE or
// OTHER_BOX as message_shown says.
int last_message_shown(const std::function<void()>& action, const std::string& reason = "") {
    gui::gui_running = true;
    harness::forget_esc();
    BitmapPtr seen(create_bitmap(screen->w, screen->h));
    last_wait_screen = seen.get();
    waits_seen = 0;
    harness::play("wait 200\n");
    input::install_timer_ms(copy_at_wait, 1);
    action();
    input::remove_timer(copy_at_wait);
    last_wait_screen = nullptr;
    if (!harness::esc_was_read() || waits_seen == 0) return NO_MESSAGE;
    BitmapPtr after(harness::copy_screen());
    return catalogue_message_on(seen.get(), after.get(), reason);
}

class AllocationFailure : public SpriteFileTest {
protected:
    void TearDown() override {
        fail_allocation(0);
        SpriteFileTest::TearDown();
    }
    // Shows which message the command gave with allocation n failing, with
    // `reason` under it (none when empty).
    int message_with_failing(int n, const std::function<void()>& command, const std::string& reason = "") {
        fail_allocation(n);
        const int shown = last_message_shown(command, reason);
        fail_allocation(0);
        return shown;
    }
};

// ---- saves: the file is made whole in memory before anything reaches the disk

struct SaveCase {
    const char* what;
    const char* file;
    std::function<void(const char* path)> save;
    int failing;  // which allocation of the save is the in-memory file
};

// PCX export first takes the sub-bitmap of the sprite's area.
const SaveCase SAVES[] = {
    {"PCX", "ball.pcx", export_pcx, 2},
    {"PBM", "ball.pbm", save_pbm_sprite, 1},
    {"palette", "colours.pal", save_palette_file, 1},
};

TEST_F(AllocationFailure, NoMemoryForTheFileBeingMadeKeepsTheOldOne) {
    make_sprite(20, 10, 3);
    for (const SaveCase& c : SAVES) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file(c.file);
        write_file(path, OLD);
        const int entries = entries_in(dir);
        const EditorSnapshot before;
        EXPECT_EQ(message_with_failing(c.failing, [&] { c.save(path.c_str()); }), gui::MESSAGE_NO_MEMORY);
        EXPECT_EQ(read_file(path), OLD);
        EXPECT_EQ(entries_in(dir), entries) << "no temporary file";
        before.expect_unchanged();
        // With the memory back the same save goes through.
        c.save(path.c_str());
        EXPECT_NE(read_file(path), OLD);
    }
}

// A datafile is made in memory (its body, then the file with its signature),
// and for the numbered layout its header after it (body, then file).  Any of
// them missing fails the save; the user is told the save failed, as for every
// failed datafile save, with what the system said of the file that failed,
// and no old file is touched.
TEST_F(AllocationFailure, NoMemoryWhileSavingADatafileKeepsTheOldFiles) {
    append(3, 2, 5, "BALL");
    append(0, 0, -1);
    append(4, 6, 70, "HERO");
    struct Case {
        DatafileLayout layout;
        bool packed;
        int failing;  // v2.1, 3 and 4: the header's allocations
        const char* reason;
    };
    const char* const datafile = "could not be written (Cannot allocate memory)";
    const char* const header = "game.h: could not be written (Cannot allocate memory)";
    const Case cases[] = {
        {DatafileLayout::v22, false, 1, datafile}, {DatafileLayout::v22, false, 2, datafile},
        {DatafileLayout::v22, true, 2, datafile},  {DatafileLayout::v21, false, 1, datafile},
        {DatafileLayout::v21, false, 2, datafile}, {DatafileLayout::v21, false, 3, header},
        {DatafileLayout::v21, false, 4, header},
    };
    const Bytes old_header = memory_stream::bytes_of("old header");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.layout == DatafileLayout::v21 ? "v2.1" : "v2.2")
                                        << (c.packed ? " packed" : "") << ", allocation " << c.failing);
        const std::string path = dir.file("game.dat"), header = dir.file("game.h");
        write_file(path, OLD);
        write_file(header, old_header);
        const int entries = entries_in(dir);
        EXPECT_EQ(message_with_failing(c.failing, [&] { write_datafile(path.c_str(), c.layout, c.packed); }, c.reason),
                  gui::MESSAGE_OPEN_ERROR);
        EXPECT_EQ(read_file(path), OLD) << "a datafile is never saved without its header";
        EXPECT_EQ(read_file(header), old_header);
        EXPECT_EQ(entries_in(dir), entries) << "no temporary file";
        EXPECT_STREQ(status_text(), "") << "no \"Saving:\" left on the status line";
        EXPECT_EQ(sprite_bank.count, 3) << "the bank is not touched";
    }
}

// ---- loading a datafile into the bank ------------------------------------------

// Allocations of loading BALL, an empty entry and HERO: the two images while
// the file is read, then per entry its record and its name.  A load is all or
// nothing: whichever fails, the message is shown and the bank, the palette
// and the screen are as they were.
TEST_F(AllocationFailure, NoMemoryWhileLoadingADatafileChangesNothing) {
    append(3, 2, 5, "BALL");
    append(0, 0, -1);
    append(4, 6, 70, "HERO");
    const std::string path = dir.file("game.dat");
    ASSERT_TRUE(write_datafile(path.c_str(), DatafileLayout::v22, false));
    bank_clear();
    append(1, 1, 1, "OTHER");
    for (RGB& color : edit_palette) color = RGB{7, 7, 7, 7};
    display::set_palette(edit_palette);
    for (int failing = 1; failing <= 6; ++failing) {
        SCOPED_TRACE(testing::Message() << "allocation " << failing);
        const EditorSnapshot before;
        BitmapPtr screen_before(harness::copy_screen());
        EXPECT_EQ(message_with_failing(failing, [&] { read_datafile(path.c_str()); }), gui::MESSAGE_NO_MEMORY);
        expect_consistent();
        ASSERT_EQ(sprite_bank.count, 1);
        EXPECT_STREQ(sprite_bank.first->name, "OTHER");
        before.expect_unchanged();
        BitmapPtr screen_after(harness::copy_screen());
        EXPECT_TRUE(datafile_test::same_pixels(screen_before.get(), screen_after.get())) << "the screen changed";
    }
    // With the memory back the same load goes through.
    read_datafile(path.c_str());
    EXPECT_EQ(sprite_bank.count, 2);
}

// ---- start-up ---------------------------------------------------------------------

// The Anim panel's drawing area is made once at start-up; the editor cannot
// run without it and ends (status 2012) when it is refused.
TEST_F(AllocationFailure, TheAnimDrawingAreaIsRefusedWithoutMemoryAndMadeWithIt) {
    anim_destroy_preview_area();
    fail_allocation(1);
    EXPECT_FALSE(anim_create_preview_area());
    fail_allocation(0);
    EXPECT_TRUE(anim_create_preview_area());
    anim_destroy_preview_area();
}

}  // namespace
