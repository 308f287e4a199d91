// Pelkin: a 256-colour sprite editor.
#include <allegro.h>

#include <cstdio>

#include "app/main_screen.h"
#include "app/resources.h"
#include "app/startup.h"
#include "files/config_file.h"
#include "files/datafile_load.h"

#include "gui/dialog.h"
#include "gui/display.h"
#include "gui/input.h"
#include "gui/message_box.h"

namespace {

// Runs the main screen until the user confirms quitting.
void run_main_screen() {
    gui::run_dialog(main_dialog, -1, true);
    input::show_pointer();
    for (;;) {
        gui::run_dialog(main_dialog, -1, false);
        font = res_font(RES_FONT_MESSAGE);
        gui::gui_running = true;
        int answer = gui::message_box("System Request", "_", "       Really want to quit ?       ",
                                      "  Yes  ", "  No   ", 0, 0);
        // Esc inside the question itself means quit as well.
        if (!gui::gui_running) answer = 1;
        font = res_font(font_index);
        if (answer == 1) return;
        gui::gui_running = true;
    }
}

}  // namespace

int main(int argc, char** argv) {
    set_uformat(U_ASCII);
    const COMPANION_PATHS paths = companion_paths(running_program(argv[0]).c_str());
    std::printf("datafile position : %s", paths.resources.c_str());
    std::printf("\nfilters position : %s", paths.filters.c_str());
    std::fflush(stdout);

    editor_init(paths.resources, paths.filters);
    load_config(paths.config.c_str());
    if (argc > 1) read_datafile(argv[1]);

    run_main_screen();

    display::fade_out(5);
    editor_exit();
    save_config_at_exit(paths.config.c_str());
    std::printf("Thank you for using Pelkin\n");
    return 0;
}
END_OF_MAIN()
