/*
 * Draws strings through Allegro's textout_ex over one background setting that all callers share,
 * so a text_mode call holds until the next one and must come before the drawing it is meant for.
 */
#include "gui/text.h"

#include <cstring>

namespace gui {
namespace {
int text_background = 0;  // Allegro's old text mode started opaque in colour 0
}

void text_mode(int background) { text_background = background; }

int current_text_mode() { return text_background; }

void textout(BITMAP* bmp, const char* s, int x, int y, int color) {
    textout_ex(bmp, font, s, x, y, color, text_background);
}

int draw_hotkey_text(BITMAP* bmp, const char* text, int x, int y, int color, bool centred) {
    char buf[160];
    int out = 0;
    int hot = -1;
    // Stopping at 159 leaves room for the terminator.
    for (const char* p = text ? text : ""; *p && out < 159; ++p) {
        if (*p == '&') {
            if (p[1] == '&') {
                buf[out++] = '&';
                ++p;
            } else {
                hot = out;  // marks the character that follows
            }
            continue;
        }
        buf[out++] = *p;
    }
    buf[out] = 0;

    int width = text_length(font, buf);
    if (centred) x -= width / 2;
    if (!bmp) return width;

    textout(bmp, buf, x, y, color);
    // A mark with nothing after it leaves hot equal to out, so no underline is drawn.
    if (hot >= 0 && hot < out) {
        char before[160];
        std::memcpy(before, buf, static_cast<size_t>(hot));
        before[hot] = 0;
        char one[2] = {buf[hot], 0};
        int p = text_length(font, before);
        int q = text_length(font, one);
        // hline includes both ends, hence the -1: with 8-pixel characters, "E&xit" at x = 100 is
        // underlined from 108 to 115.
        hline(bmp, x + p, y + text_height(font), x + p + q - 1, color);
    }
    return width;
}

int hotkey_text_length(const char* text) { return draw_hotkey_text(nullptr, text, 0, 0, 0, false); }

}  // namespace gui
