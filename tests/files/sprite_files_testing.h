// Shared set-up of the PCX, PBM and palette file tests: the editor's state with
// a known palette and sprite, a scratch directory, a snapshot of everything an
// import may change, and a way to tell which message box a command showed.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include "codec/datafile_test_support.h"
#include "core/alloc.h"
#include "edit/bank_testing.h"
#include "files/sprite_files.h"
#include "gui/colors.h"
#include "gui/display.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "model/history_testing.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "panels/palette_panel.h"
#include "shell/settings.h"
#include "shell/status_line.h"
#include "support/harness.h"

namespace sprite_files_testing {

using datafile_test::Bytes;
using datafile_test::ScratchDir;

// ---- telling message boxes apart ---------------------------------------------

inline BITMAP*& snapshot_slot() {
    static BITMAP* shot = nullptr;
    return shot;
}
inline void take_snapshot() {
    if (!snapshot_slot()) snapshot_slot() = harness::copy_screen();
}

// Runs `action` with `script`; the screen is copied once the program has
// spent `at_ms` milliseconds waiting.  Null when it never waited that long.
inline BitmapPtr screen_at(int at_ms, const std::function<void()>& action, const std::string& script) {
    harness::play(script);
    snapshot_slot() = nullptr;
    input::install_timer_ms(take_snapshot, at_ms);
    action();
    input::remove_timer(take_snapshot);
    BitmapPtr shot(snapshot_slot());
    snapshot_slot() = nullptr;
    return shot;
}

// Runs `action` with a script that lets 3 ms pass before `answer`; the screen
// is copied at the first millisecond the program spends waiting, which for a
// command that opens a box at once is the box on the screen.  Null when the
// program never waited.
inline BitmapPtr screen_while_waiting(const std::function<void()>& action, const std::string& answer = "") {
    return screen_at(1, action, "wait 3\n" + answer);
}

// Puts a copy back on the screen.
inline void restore_screen(BITMAP* copy) { blit(copy, screen, 0, 0, 0, 0, copy->w, copy->h); }

// True when `action` showed the same box, pixel for pixel, as `reference`
// does from the same screen.  Both get the same answer.
// The interface slots and text inks as they are when made, to put back.
struct InterfaceColors {
    int slots[gui::SLOT_COUNT];
    int inks[gui::TEXT_PAIR_COUNT];
    InterfaceColors() {
        std::memcpy(slots, gui::gui_colors, sizeof slots);
        std::memcpy(inks, gui::text_inks, sizeof inks);
    }
    void put_back() const {
        std::memcpy(gui::gui_colors, slots, sizeof slots);
        std::memcpy(gui::text_inks, inks, sizeof inks);
    }
};

inline bool shows_box_of(const std::function<void()>& action, const std::function<void()>& reference,
                         const std::string& answer = "") {
    BitmapPtr before(harness::copy_screen());
    // A load the answer lets through matches the slots to its palette: the
    // reference box is drawn in the slots the question was drawn in.
    const InterfaceColors asked;
    BitmapPtr seen(screen_while_waiting(action, answer));
    BitmapPtr after(harness::copy_screen());
    const InterfaceColors answered;
    const bool running = gui::gui_running;
    restore_screen(before.get());
    asked.put_back();
    gui::gui_running = true;
    BitmapPtr expected(screen_while_waiting(reference, answer));
    restore_screen(after.get());
    answered.put_back();
    gui::gui_running = running;
    return seen && expected && harness::count_differences(seen.get(), expected.get()) == 0;
}

constexpr int NO_MESSAGE = -1;
constexpr int OTHER_BOX = -2;

// Which catalogue box `seen` shows, with `reason` as its last line (none
// when empty), each box drawn over `under` to compare: its number, or
// OTHER_BOX.  The screen and the running flag are left as the command left
// them.
inline int catalogue_message_on(BITMAP* seen, BITMAP* under, const std::string& reason = "") {
    BitmapPtr after(harness::copy_screen());
    const bool running = gui::gui_running;
    int found = OTHER_BOX;
    for (int n = 0; n < gui::MESSAGE_COUNT && found == OTHER_BOX; ++n) {
        restore_screen(under);
        gui::gui_running = true;
        BitmapPtr expected(screen_while_waiting([n, &reason] { gui::show_message_with_reason(n, reason.c_str()); }));
        if (expected && harness::count_differences(seen, expected.get()) == 0) found = n;
    }
    restore_screen(after.get());
    gui::gui_running = running;
    return found;
}

// The catalogue number of the message `action` showed with `reason` under it
// (none when empty), answered with Esc; NO_MESSAGE when it showed none,
// OTHER_BOX for a box that is no catalogue message or has another reason.
inline int message_shown(const std::function<void()>& action, const std::string& reason = "") {
    gui::gui_running = true;
    harness::forget_esc();
    BitmapPtr before(harness::copy_screen());
    BitmapPtr seen(screen_while_waiting(action));
    if (!harness::esc_was_read() || !seen) return NO_MESSAGE;
    return catalogue_message_on(seen.get(), before.get(), reason);
}

// ---- the editor state a command may change ------------------------------------

inline BitmapPtr copy_of(BITMAP* b) {
    BitmapPtr c(create_bitmap(b->w, b->h));
    blit(b, c.get(), 0, 0, 0, 0, b->w, b->h);
    return c;
}

struct EditorSnapshot {
    BITMAP* work;
    int steps;
    int w, h;
    BitmapPtr work_pixels;
    PALETTE palette, shown;

    EditorSnapshot()
        : work(edited_sprite().work_bitmap()),
          steps(history_steps_back()),
          w(edited_sprite().sprite_w()),
          h(edited_sprite().sprite_h()),
          work_pixels(copy_of(edited_sprite().work_bitmap())) {
        std::memcpy(palette, edit_palette, sizeof(PALETTE));
        std::memcpy(shown, display::shown_palette(), sizeof(PALETTE));
    }
    void expect_unchanged() const {
        EXPECT_EQ(edited_sprite().work_bitmap(), work);
        EXPECT_EQ(history_steps_back(), steps) << "a step was recorded";
        EXPECT_EQ(edited_sprite().sprite_w(), w);
        EXPECT_EQ(edited_sprite().sprite_h(), h);
        EXPECT_TRUE(datafile_test::same_pixels(edited_sprite().work_bitmap(), work_pixels.get()))
            << "work_bitmap changed";
        EXPECT_EQ(std::memcmp(edit_palette, palette, sizeof(PALETTE)), 0) << "edit_palette changed";
        EXPECT_EQ(std::memcmp(display::shown_palette(), shown, sizeof(PALETTE)), 0) << "shown palette changed";
    }
};

// ---- fixture -------------------------------------------------------------------

class SpriteFileTest : public bank_testing::BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        datafile_test::test_palette(edit_palette);
        display::set_palette(edit_palette);
        current_color = 9;
        pcx_palette_mode = PCX_LOAD_ONLY;
        settings.tc_pbm = false;
        status_clear();
    }
    void TearDown() override {
        pcx_palette_mode = PCX_LOAD_ONLY;
        settings.tc_pbm = false;
        BankTest::TearDown();
    }

    // A w x h sprite whose every pixel differs from its neighbours, with
    // another pattern all around it in work_bitmap.
    void make_sprite(int w, int h, int seed) {
        set_clip_rect(edited_sprite().work_bitmap(), 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
        clear_to_color(edited_sprite().work_bitmap(), 250);
        edited_sprite().set_size(w, h);
        edited_sprite().set_selection(whole_sprite());
        clip_to_sprite();
        bank_testing::paint_pattern(seed);
    }
    // The sprite area of work_bitmap as a bitmap of its own.
    static BitmapPtr sprite_copy() {
        BitmapPtr c(create_bitmap(edited_sprite().sprite_w(), edited_sprite().sprite_h()));
        blit(edited_sprite().work_bitmap(), c.get(), 0, 0, 0, 0, edited_sprite().sprite_w(),
             edited_sprite().sprite_h());
        return c;
    }

    ScratchDir dir;
};

// Number of entries in the scratch directory, hidden ones (temporary files)
// included.
inline int entries_in(const ScratchDir& dir) {
    int n = 0;
    if (DIR* d = opendir(dir.path().c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
        closedir(d);
    }
    return n;
}

// ---- palettes ---------------------------------------------------------------------

// "Replace palette" took the image's colours: edit_palette holds them with
// its own fillers (all `filler`) untouched, and the screen shows it at once.
inline void expect_palette_replaced(const RGB* colors, int filler) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        EXPECT_EQ(edit_palette[i].r, colors[i].r) << i;
        EXPECT_EQ(edit_palette[i].g, colors[i].g) << i;
        EXPECT_EQ(edit_palette[i].b, colors[i].b) << i;
        EXPECT_EQ(edit_palette[i].filler, filler) << "filler of " << i << " untouched";
    }
    EXPECT_EQ(std::memcmp(display::shown_palette(), edit_palette, sizeof(PALETTE)), 0) << "applied at once";
}

// ---- failed writes -------------------------------------------------------------

// A save into a directory the user may not write, over a file that exists
// there: the file keeps its bytes, no temporary file is left and message 8 is
// shown with the reason.  Nothing to see for root, whom no permission stops.
inline void expect_read_only_directory_keeps_old_file(const ScratchDir& dir,
                                                      const std::function<void(const char*)>& save) {
    if (geteuid() == 0) return;
    const std::string locked = dir.file("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    const std::string target = locked + "/old.file";
    const Bytes old = memory_stream::bytes_of("the old contents");
    datafile_test::write_file(target, old);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    EXPECT_EQ(message_shown([&] { save(target.c_str()); }, "its folder " + locked + " is not writable"),
              gui::MESSAGE_OPEN_ERROR);
    chmod(locked.c_str(), 0755);
    EXPECT_EQ(datafile_test::read_file(target), old);
}

// A save that runs out of room half-way (the file size limit stands in for a
// full disk, and stops root as well): the old file keeps its bytes, the
// temporary file is removed and message 8 is shown with what the system said.
inline void expect_write_error_keeps_old_file(const ScratchDir& dir, const std::function<void(const char*)>& save) {
    const std::string target = dir.file("old.file");
    const Bytes old = memory_stream::bytes_of("the old contents");
    datafile_test::write_file(target, old);
    const int entries = entries_in(dir);
    constexpr rlim_t ROOM = 100;  // less than any file the editor writes
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*const saved_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = ROOM;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int shown = message_shown([&] { save(target.c_str()); }, "could not be written (File too large)");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, saved_handler);
    EXPECT_EQ(shown, gui::MESSAGE_OPEN_ERROR);
    EXPECT_EQ(datafile_test::read_file(target), old);
    EXPECT_EQ(entries_in(dir), entries) << "the temporary file is gone";
}

// A save that finds no memory for what it must build first: message 4 and no
// file, not even an empty one.
inline void expect_no_memory_writes_nothing(const ScratchDir& dir, const std::function<void(const char*)>& save,
                                            const char* name) {
    const std::string path = dir.file(name);
    fail_allocation(1);
    const int shown = message_shown([&] { save(path.c_str()); });
    fail_allocation(0);
    EXPECT_EQ(shown, gui::MESSAGE_NO_MEMORY);
    EXPECT_FALSE(datafile_test::file_exists(path));
}

// A save whose target is a directory: the directory and what it holds stay,
// and message 8 is shown with the reason.
inline void expect_directory_target_refused(const ScratchDir& dir, const std::function<void(const char*)>& save) {
    const std::string target = dir.file("a_directory");
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    const Bytes inside = memory_stream::bytes_of("keep me");
    datafile_test::write_file(target + "/inside", inside);
    EXPECT_EQ(message_shown([&] { save(target.c_str()); }, "is a folder"), gui::MESSAGE_OPEN_ERROR);
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(datafile_test::read_file(target + "/inside"), inside);
}

}  // namespace sprite_files_testing
