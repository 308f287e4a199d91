// Pelkin: a 256-colour sprite editor.
#include <allegro.h>

#include <cstdio>

#include "app/main_screen.h"
#include "app/quit_question.h"
#include "app/resources.h"
#include "app/startup.h"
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
        if (quit_confirmed()) return;
        gui::gui_running = true;
    }
}

}  // namespace

int main(int argc, char** argv) {
    set_uformat(U_ASCII);
    const COMPANION_PATHS paths = companion_paths(argv[0]);
    std::printf("datafile position : %s", paths.resources.c_str());
    std::printf("\nfilters position : %s", paths.filters.c_str());
    std::fflush(stdout);

    editor_init(paths.resources, paths.filters);
    load_config(paths.config.c_str());
    if (argc > 1) read_datafile(argv[1]);

    run_main_screen();

    display::fade_out(5);
    editor_exit();
    save_config_at_exit(paths.config_save.c_str());
    std::printf("Thank you for using Pelkin\n");
    return 0;
}
END_OF_MAIN()
