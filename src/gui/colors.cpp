#include "gui/colors.h"

namespace gui {

int gui_colors[SLOT_COUNT] = {1, 2, 3, 4, 5, 6, 7, 8};

const RGB gui_color_rgb[SLOT_COUNT] = {
    {0, 0, 0, 0},    {20, 20, 20, 0}, {40, 40, 40, 0}, {63, 63, 63, 0},
    {59, 61, 0, 0},  {0, 19, 31, 0},  {8, 24, 36, 0},  {24, 40, 52, 0},
};

const TextPair TEXT_PAIRS[TEXT_PAIR_COUNT] = {
    {SLOT_WHITE, SLOT_BLUE}, {SLOT_WHITE, SLOT_BLACK}, {SLOT_WHITE, SLOT_YELLOW},
    {SLOT_WHITE, SLOT_GREY}, {SLOT_BLACK, SLOT_GREY},
};

int text_inks[TEXT_PAIR_COUNT] = {-1, -1, -1, -1, -1};

int text_color(int text, int background) {
    for (int i = 0; i < TEXT_PAIR_COUNT; ++i)
        if (TEXT_PAIRS[i].text == text && TEXT_PAIRS[i].background == background && text_inks[i] >= 0)
            return text_inks[i];
    return slot_color(text);
}

int slot_color(int slot) {
    if (slot < 0) slot = 0;
    if (slot >= SLOT_COUNT) slot = SLOT_COUNT - 1;
    return gui_colors[slot];
}

}  // namespace gui
