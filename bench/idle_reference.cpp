// The floor of the idle measurement: a bare Allegro program that opens the same
// 8-bit 640 x 480 window (or one SCALE times as large) with keyboard, mouse and
// timer installed and then only sleeps.  Whatever it uses is Allegro's own
// background work.  With "pointer" it also shows the mouse pointer as the
// editor does (drawn by the X server, enable_hardware_cursor before
// show_mouse): Allegro then runs a 10 ms timer of its own for the pointer, a
// cost no editor that shows one can avoid.
//   idle_reference [SECONDS] [SCALE] [pointer]
#include <allegro.h>

#include <unistd.h>

#include <cstring>

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int scale = argc > 2 ? atoi(argv[2]) : 1;
    const bool pointer = argc > 3 && std::strcmp(argv[3], "pointer") == 0;
    if (allegro_init() != 0) return 1;
    install_keyboard();
    install_mouse();
    install_timer();
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640 * scale, 480 * scale, 0, 0) != 0) return 1;
    set_window_title(pointer ? "idle reference with pointer" : "idle reference");
    if (pointer) {
        enable_hardware_cursor();
        show_mouse(screen);
    }
    for (int i = 0; i < seconds * 10; ++i) usleep(100000);
    return 0;
}
END_OF_MAIN()
