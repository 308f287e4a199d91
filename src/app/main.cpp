// Pelkin: a 256-colour sprite editor.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/main_screen.h"
#include "app/resources.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/window_scale.h"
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

// What the command line, the environment and the configuration ask of the
// window's scale.  A wrong PELKIN_SCALE is told and left aside.
SCALE_REQUEST scale_request(const COMMAND_LINE& line, const std::string& config_path) {
    SCALE_REQUEST request;
    request.command_line = line.scale;
    if (const char* env = std::getenv("PELKIN_SCALE")) {
        request.environment = parse_scale(env);
        if (request.environment == SCALE_INVALID) {
            std::printf("\nPELKIN_SCALE=%s left aside: the scale is 1, 2, 3, 4 or auto", env);
            request.environment = SCALE_NOT_GIVEN;
        }
    }
    const int stored = stored_window_scale(config_path.c_str());
    if (stored != SCALE_AUTOMATIC) request.stored = stored;
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    set_uformat(U_ASCII);
    const COMMAND_LINE line = parse_command_line(argc, argv);
    if (!line.error.empty()) {
        std::printf("pelkin: %s\nUsage: pelkin [--scale 1|2|3|4|auto] [datafile]\n", line.error.c_str());
        return 1;
    }
    const COMPANION_PATHS paths = companion_paths(argv[0]);
    std::printf("datafile position : %s", paths.resources.c_str());
    std::printf("\nfilters position : %s", paths.filters.c_str());
    const SCALE_REQUEST scale = scale_request(line, paths.config);
    std::fflush(stdout);

    editor_init(paths.resources, paths.filters, scale);
    load_config(paths.config.c_str());
    // A scale asked for on the command line is the one later starts ask for.
    if (line.scale != SCALE_NOT_GIVEN) settings.window_scale = line.scale;
    if (!line.datafile.empty()) read_datafile(line.datafile.c_str());

    run_main_screen();

    display::fade_out(5);
    editor_exit();
    save_config_at_exit(paths.config.c_str());
    std::printf("Thank you for using Pelkin\n");
    return 0;
}
END_OF_MAIN()
