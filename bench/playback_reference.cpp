// The floor of the playback measurement: a bare Allegro program with the
// editor's window, keyboard, mouse and timer that does the least 32 frames a
// second need: a 32 Hz timer, and on each of its ticks one 134 x 134 picture
// blitted to the screen, sleeping until the next tick is due.  Whatever it
// uses is what Allegro and the X server cost for playback at that rate.
#include <allegro.h>

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<int> ticks{0};
void tick() { ticks.fetch_add(1); }
}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    constexpr int FPS = 32, PICTURE = 134;
    if (allegro_init() != 0) return 1;
    install_keyboard();
    install_mouse();
    install_timer();
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) return 1;
    set_window_title("playback reference");
    BITMAP* picture = create_bitmap(PICTURE, PICTURE);
    if (!picture) return 1;
    install_int_ex(tick, BPS_TO_TIMER(FPS));
    const int period_ms = 1000 / FPS;
    for (int frame = 0; frame < seconds * FPS;) {
        if (ticks.load() == 0) {
            rest(period_ms / 2);
            continue;
        }
        ticks.fetch_sub(1);
        clear_to_color(picture, 10 + frame % 20);
        blit(picture, screen, 0, 0, 358, 333, PICTURE, PICTURE);
        ++frame;
    }
    destroy_bitmap(picture);
    return 0;
}
END_OF_MAIN()
