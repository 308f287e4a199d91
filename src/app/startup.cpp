// editor_init and editor_exit: what the editor sets up before the main screen
// and takes down after it, in a fixed order; and the datafile the command
// line names, loaded before the main screen shows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/companion_problem.h"
#include "app/main_dialog.h"
#include "app/resource_check.h"
#include "app/start_failure.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "files/datafile_commands.h"
#include "gui/colors.h"
#include "gui/display.h"
#include "gui/input.h"
#include "gui/window.h"
#include "model/bank.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "ops/filter_file.h"
#include "ops/free_memory.h"
#include "palette/color_match.h"
#include "panels/anim_panel.h"
#include "panels/diskop_panel.h"
#include "shell/resources.h"
#include "shell/window_scale.h"

namespace {

[[noreturn]] void fail_in_text_mode(const char* message) {
    window::close();
    if (gfx_driver) set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    std::printf("%s", message);
    std::fflush(stdout);
    std::exit(1);
}

// The window's close button asks the same question as Esc: nothing is lost
// without it.  Allegro calls this on its own thread; a simulated Esc reaches the
// runner through the keyboard buffer like a real one.
void close_button_pressed() { simulate_keypress((KEY_ESC << 8) | 27); }

// What is wrong with the resource datafile, "" once it is loaded.
std::string resource_problem(const std::string& path) {
    const std::string problem = resource_file_problem(path.c_str());
    if (!problem.empty()) return problem;
    res_data = load_datafile(path.c_str());
    if (!res_data) return "could not be loaded (not enough memory?)";
    const char* why = nullptr;
    if (resources_complete(res_data, &why)) return "";
    unload_datafile(res_data);
    res_data = nullptr;
    return std::string("damaged: ") + (why ? why : "an object is missing");
}

// The line on standard output stays as it always was, for the scripts that
// look for it; the one on standard error says which file and why.
void load_resources(const std::string& path) {
    const std::string problem = resource_problem(path);
    if (problem.empty()) return;
    tell_companion_problem(path, problem);
    fail_in_text_mode("\nError loading pel_dat.dat");
}

void load_filter_file(const std::string& path) {
    std::string why;
    if (load_filters(path.c_str(), &why)) return;
    std::printf("\nError loading filters\nNo filters available");
    std::fflush(stdout);
    tell_companion_problem(path, why);
}

void start_devices() {
    if (install_keyboard() != 0 || install_mouse() < 0 || install_timer() != 0) {
        std::printf("\nUnable to start keyboard, mouse and timer: %s\n", allegro_error);
        std::exit(1);
    }
}

// The scale asked for, or the largest that fits the desktop; a window too
// large for the X server (or for memory) gives way to the next smaller one.
void open_window(const ScaleRequest& request) {
    int desktop_w = 0, desktop_h = 0;
    if (get_desktop_resolution(&desktop_w, &desktop_h) != 0) desktop_w = desktop_h = 0;
    ScaleChoice choice = choose_scale(request, desktop_w, desktop_h);
    while (!window::open(choice.scale)) {
        if (choice.scale == SCALE_MIN) {
            std::printf("\nUnable to set the 640 x 480 256-colour mode: %s\n", allegro_error);
            std::exit(1);
        }
        std::printf("\nA %dx window did not open (%s)", choice.scale, allegro_error);
        --choice.scale;
    }
    window_scale_choice = choice;
}

void set_screen_mode(const ScaleRequest& request) {
    open_window(request);
    set_window_title("Pelkin");
    set_close_button_callback(close_button_pressed);
    link_main_screen();
    clear_to_color(screen, gui::slot_color(gui::SLOT_BLACK));
    set_mouse_speed(1, 1);
}

void set_start_palette() {
    const RGB* start = res_palette(RES_START_PALETTE);
    for (int i = 0; i < PAL_SIZE; ++i) {
        edit_palette[i].r = start[i].r;
        edit_palette[i].g = start[i].g;
        edit_palette[i].b = start[i].b;
    }
    display::set_palette(black_palette);
}

void set_pointer() {
    font = res_font(font_index);
    input::set_pointer_picture(res_bitmap(RES_POINTER_NORMAL));
    input::set_pointer_focus(0, 0);
    // The X server draws the pointer, so the screen's pixels stay the editor's.
    enable_hardware_cursor();
}

}  // namespace

void editor_init(const std::string& resource_path, const std::string& filter_path,
                 const ScaleRequest& scale) {
    if (allegro_init() != 0) {
        const char* display = std::getenv("DISPLAY");
        const std::string line = allegro_start_failure(display, allegro_error, x_display_opens(display));
        std::printf("\n%s\n", line.c_str());
        std::exit(1);
    }
    load_resources(resource_path);
    connect_toolkit();
    connect_model_views();
    load_filter_file(filter_path);
    std::fflush(stdout);
    diskop_init();
    start_devices();
    set_screen_mode(scale);
    set_start_palette();
    remap_gui_colors();
    build_gui_image_copies();
    set_pointer();
    if (!create_editing_bitmaps()) fail_in_text_mode("\nNot enough memory");
    if (!anim_create_preview_area()) std::exit(2012);
    take_free_memory_snapshot();
}

void editor_exit() {
    anim_destroy_preview_area();
    destroy_editing_bitmaps();
    bank_clear();
    free_gui_image_copies();
    font = nullptr;
    input::release_pointer_picture();
    window::close();
    unload_datafile(res_data);
    res_data = nullptr;
    diskop_exit();
    free_filters();
    allegro_exit();
}

void load_command_line_datafile(const CommandLine& line) {
    if (!line.datafile.empty()) packed_follows_load(read_datafile(line.datafile.c_str()));
}
