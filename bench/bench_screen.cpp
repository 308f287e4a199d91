#include "bench_screen.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Allegro's X11 driver: flushes its buffers and XSyncs with the server.
extern "C" void _xwin_flush_buffers(void);

namespace bench {
namespace {

ScreenKind kind = MEMORY_SCREEN;

bool take_window_flag(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") != 0) continue;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

// Distinct colours, as the editor's display would have.
void set_some_palette() {
    PALETTE p;
    for (int i = 0; i < PAL_SIZE; ++i)
        p[i] = RGB{static_cast<unsigned char>(i & 63), static_cast<unsigned char>((i >> 2) & 63),
                   static_cast<unsigned char>(63 - (i & 63)), 0};
    set_palette_range(p, 0, PAL_SIZE - 1, FALSE);
}

bool start_window() {
    if (allegro_init() != 0) {
        std::fprintf(stderr, "--window: Allegro could not start (is DISPLAY set?)\n");
        return false;
    }
    install_timer();
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) {
        std::fprintf(stderr, "--window: no 640 x 480 window: %s\n", allegro_error);
        return false;
    }
    set_some_palette();
    clear_bitmap(screen);
    return true;
}

bool start_memory_screen() {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(8);
    screen = create_bitmap(640, 480);
    if (!screen) return false;
    clear_bitmap(screen);
    return true;
}

}  // namespace

bool start_screen(int& argc, char** argv) {
    set_uformat(U_ASCII);
    kind = take_window_flag(argc, argv) ? WINDOW_SCREEN : MEMORY_SCREEN;
    return kind == WINDOW_SCREEN ? start_window() : start_memory_screen();
}

ScreenKind screen_kind() { return kind; }

void sync_screen() {
    if (kind == WINDOW_SCREEN) _xwin_flush_buffers();
}

const char* screen_name(ScreenKind k) { return k == WINDOW_SCREEN ? "window" : "headless"; }

void stop_screen() {
    if (kind == WINDOW_SCREEN || !screen) return;
    destroy_bitmap(screen);
    screen = nullptr;
}

}  // namespace bench
