#include "support/fake_resources.h"

#include "shell/resources.h"

namespace fake_resources {
namespace {

DATAFILE table[RES_COUNT + 1];
DATAFILE* saved = nullptr;
bool built = false;
PALETTE palette;

struct Size { int w, h; };

Size size_of(int i) {
    if (i <= 13) return {35, 21};
    if (i == 14 || i == 15 || i == 20 || i == 21) return {16, 16};
    if (i >= 16 && i <= 19) return {15, 15};
    if (i >= 22 && i <= 25) return {16, 16};
    if (i == 28 || i == 29) return {50, 28};
    if (i >= 30 && i <= 33) return {68, 28};
    if (i == 34 || i == 35 || i == 67 || i == 68) return {12, 5};
    if (i == 37 || i == 38 || i == 77 || i == 78) return {68, 28};
    if (i >= 39 && i <= 48) return {30, 18};
    if (i >= 49 && i <= 50) return {50, 28};
    if (i >= 51 && i <= 54) return {30, 18};
    if (i == 73) return {81, 128};
    if (i == 74 || i == 75) return {16, 16};
    if (i == 79 || i == 80) return {4, 4};
    if (i == 81 || i == 82 || i == 85 || i == 86) return {35, 21};
    if (i >= 93 && i <= 94) return {35, 35};
    if (i >= 95 && i <= 97) return {16, 16};
    if (i >= 98 && i <= 103) return {35, 35};
    return {32, 32};  // tool icons, operation and filter buttons
}

void build() {
    for (int i = 0; i < RES_COUNT; ++i) {
        DATAFILE& d = table[i];
        d.prop = nullptr;
        d.size = 0;
        if (i == RES_FONT_DEFAULT || i == RES_FONT_OLD || i == RES_FONT_FUNNY ||
            i == RES_FONT_MESSAGE || i == RES_FONT_SMALL) {
            d.type = DAT_FONT;
            d.dat = font;
        } else if (i == RES_START_PALETTE) {
            d.type = DAT_PALETTE;
            d.dat = palette;
        } else {
            Size s = size_of(i);
            BITMAP* b = create_bitmap(s.w, s.h);
            clear_to_color(b, picture_color(i));
            d.type = DAT_BITMAP;
            d.dat = b;
        }
    }
    table[RES_COUNT].type = DAT_END;
    table[RES_COUNT].dat = nullptr;
    built = true;
}

}  // namespace

int picture_color(int index) { return 1 + index % 250; }

void install() {
    if (!built) build();
    if (res_data != table) saved = res_data;
    res_data = table;
}

void uninstall() {
    if (res_data == table) res_data = saved;
}

}  // namespace fake_resources
