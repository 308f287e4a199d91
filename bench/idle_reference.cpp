// The floor of the idle measurement: a bare Allegro program that opens the same
// 8-bit 640 x 480 window with keyboard, mouse and timer installed and then only
// sleeps.  Whatever it uses is Allegro's own background work.
#include <allegro.h>

#include <unistd.h>

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    if (allegro_init() != 0) return 1;
    install_keyboard();
    install_mouse();
    install_timer();
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) return 1;
    set_window_title("idle reference");
    for (int i = 0; i < seconds * 10; ++i) usleep(100000);
    return 0;
}
END_OF_MAIN()
