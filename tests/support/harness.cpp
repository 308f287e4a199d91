#include "support/harness.h"

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/text.h"
#include "shell/resources.h"

namespace harness {

bool load_resources() {
    if (!res_data) res_data = load_datafile(PELKIN_BUILD_DIR "/pelkin.dat");
    if (!res_data) return false;
    font = res_font(font_index);
    return font != nullptr;
}

void play(const std::string& script) { input::play_script(input::parse_script(script)); }

void reset_screen(int color) {
    clear_to_color(screen, color);
    set_clip_rect(screen, 0, 0, screen->w - 1, screen->h - 1);
    gui::gui_running = true;
    forget_esc();
    for (int i = 0; i < gui::SLOT_COUNT; ++i) gui::gui_colors[i] = i + 1;
    gui::text_mode(-1);
    input::play_script({});
    input::hide_pointer();
}

BITMAP* copy_screen() {
    BITMAP* b = create_bitmap(screen->w, screen->h);
    blit(screen, b, 0, 0, 0, 0, screen->w, screen->h);
    return b;
}

int count_differences(BITMAP* a, BITMAP* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) ++n;
    return n;
}

}  // namespace harness
