// Pelkin: a 256-colour sprite editor.
#include <allegro.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/config_file.h"
#include "app/quit_question.h"
#include "app/startup.h"
#include "app/window_watch.h"
#include "cli/cli.h"
#include "cli/printable_text.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "gui/input.h"
#include "shell/main_screen.h"
#include "shell/settings.h"
#include "shell/window_scale.h"

namespace {

// Runs the main screen until the user confirms quitting.  Its run ends by Esc
// on the screen or in a panel (a box shown at start-up, a bad datafile on the
// command line, is answered by its own Esc and the screen comes up after
// it); "No" goes back to the screen as it is, without drawing it again.
void run_main_screen() {
    for (bool drawn = false;; drawn = true) {
        gui::gui_running = true;
        gui::run_dialog(main_dialog, -1, !drawn);
        input::show_pointer();
        // A window destroyed from outside ends the editor as "Yes" would.
        if (window_destroyed() || quit_confirmed()) return;
    }
}

// What the command line, the environment and the configuration ask of the
// window's scale.  A wrong PELKIN_SCALE is told and left aside.
ScaleRequest scale_request(const CommandLine& line, const std::string& config_path) {
    ScaleRequest request;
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
    if (starts_command_line(argc, argv)) return run_command_line(argc, argv);
    const CommandLine line = parse_command_line(argc, argv);
    if (!line.error.empty()) {
        // A usage error, as the commands' are: status 2, told on standard
        // error before anything of the editor starts.
        std::fprintf(stderr, "pelkin: %s\n%s", printable(line.error).c_str(), command_line_usage().c_str());
        return 2;
    }
    const CompanionPaths paths = companion_paths(running_program(argv[0]).c_str());
    std::printf("datafile position : %s", paths.resources.c_str());
    std::printf("\nfilters position : %s", paths.filters.c_str());
    const ScaleRequest scale = scale_request(line, paths.config);
    std::fflush(stdout);

    config_save_path = paths.config_save;
    editor_init(paths.resources, paths.filters, scale);
    load_config(paths.config.c_str());
    // A scale asked for on the command line is the one later starts ask for.
    if (line.scale != SCALE_NOT_GIVEN) settings.window_scale = line.scale;
    watch_window("Pelkin", end_without_display);
    load_command_line_datafile(line);

    run_main_screen();

    if (!window_destroyed()) display::fade_out(5);
    stop_watching_window();
    editor_exit();
    save_config_at_exit(paths.config_save.c_str());
    say_farewell();
    return 0;
}
END_OF_MAIN()
