// The wait is a loop of the editor's own rather than take_folder_lock's
// sleep: its clock is the toolkit's (tests drive it from a script), and
// between tries it reads the keyboard, so that what the user types while
// nothing else runs cannot start anything once the save is over.
#include "files/save_lock.h"

#include <allegro.h>

#include <cstdio>

#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "shell/status_line.h"

namespace {

void show_waiting(long seconds_left) {
    char text[40];
    std::snprintf(text, sizeof text, "Locked: waiting %ld s", seconds_left);
    gui::PointerHidden hidden;
    status_show(text);
}

void clear_waiting() {
    gui::PointerHidden hidden;
    status_clear();
}

// Drops every key typed since the last look; true when one of them was Esc.
bool esc_typed() {
    bool esc = false;
    while (input::keypressed())
        if ((input::readkey() >> 8) == KEY_ESC) esc = true;
    return esc;
}

}  // namespace

bool lock_folder_for_save(const char* path, FolderLock& lock) {
    const std::string folder = save_folder_of(path);
    FolderLockTry result = lock.try_take(folder);
    if (result != FolderLockTry::held_elsewhere) return true;
    const long start = input::now_ms(), limit = static_cast<long>(FOLDER_LOCK_WAIT.count());
    long shown = -1;
    bool stopped = false;
    for (long waited = 0; result == FolderLockTry::held_elsewhere && !stopped && waited < limit;
         waited = input::now_ms() - start) {
        const long seconds_left = (limit - waited + 999) / 1000;
        if (seconds_left != shown) show_waiting(shown = seconds_left);
        input::sleep_ms(static_cast<int>(FOLDER_LOCK_RETRY.count()));
        stopped = esc_typed();
        if (!stopped) result = lock.try_take(folder);
    }
    clear_waiting();
    if (result != FolderLockTry::held_elsewhere) return true;
    if (!stopped) gui::show_message_with_reason(gui::MESSAGE_OPEN_ERROR, FOLDER_LOCKED_REASON);
    return false;
}
