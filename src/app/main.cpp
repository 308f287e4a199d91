// Pelkin: a 256-colour sprite editor.
#include <allegro.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/main_screen.h"
#include "app/quit_question.h"
#include "app/resources.h"
#include "app/startup.h"
#include "app/window_watch.h"
#include "files/config_file.h"
#include "files/datafile_load.h"

#include "gui/dialog.h"
#include "gui/display.h"
#include "gui/input.h"

namespace {

// Runs the main screen until the user confirms quitting.  Esc in a box shown
// at start-up (a bad datafile on the command line) leads to the quit
// question before the main screen ever ran; answered "No", the screen is
// then drawn for the first time.
void run_main_screen() {
    bool drawn = false;
    for (;;) {
        if (gui::gui_running) {
            gui::run_dialog(main_dialog, -1, !drawn);
            drawn = true;
            input::show_pointer();
        }
        // A window destroyed from outside ends the editor as "Yes" would.
        if (window_destroyed() || quit_confirmed()) return;
        gui::gui_running = true;
    }
}

std::string config_save_path;

void say_farewell() {
    std::printf("Thank you for using Pelkin\n");
    std::fflush(stdout);
}

// The X connection broke (the window was killed together with it): no screen
// and no Allegro are left to shut down, only the configuration to keep.
[[noreturn]] void end_without_display() {
    save_config_at_exit(config_save_path.c_str());
    say_farewell();
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    set_uformat(U_ASCII);
    const COMPANION_PATHS paths = companion_paths(running_program(argv[0]).c_str());
    std::printf("datafile position : %s", paths.resources.c_str());
    std::printf("\nfilters position : %s", paths.filters.c_str());
    std::fflush(stdout);

    config_save_path = paths.config_save;
    editor_init(paths.resources, paths.filters);
    load_config(paths.config.c_str());
    watch_window("Pelkin", end_without_display);
    if (argc > 1) read_datafile(argv[1]);

    run_main_screen();

    if (!window_destroyed()) display::fade_out(5);
    stop_watching_window();
    editor_exit();
    save_config_at_exit(paths.config_save.c_str());
    say_farewell();
    return 0;
}
END_OF_MAIN()
