// The floor of the idle measurement: a bare Allegro program that opens the same
// 8-bit 640 x 480 window (or one SCALE times as large) with keyboard, mouse and
// timer installed and then only sleeps.  Whatever it uses is Allegro's own
// background work.
// Usage: idle_reference [seconds] [scale]
#include <allegro.h>

#include <unistd.h>

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int scale = argc > 2 ? atoi(argv[2]) : 1;
    if (allegro_init() != 0) return 1;
    install_keyboard();
    install_mouse();
    install_timer();
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640 * scale, 480 * scale, 0, 0) != 0) return 1;
    set_window_title("idle reference");
    for (int i = 0; i < seconds * 10; ++i) usleep(100000);
    return 0;
}
END_OF_MAIN()
