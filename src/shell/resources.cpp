#include "shell/resources.h"

DATAFILE* res_data = nullptr;
int font_index = RES_FONT_DEFAULT;

int resource_kind(int index) {
    switch (index) {
    case RES_FONT_DEFAULT: case RES_FONT_OLD: case RES_FONT_FUNNY:
    case RES_FONT_MESSAGE: case RES_FONT_SMALL:
        return DAT_FONT;
    case RES_START_PALETTE:
        return DAT_PALETTE;
    default:
        return DAT_BITMAP;
    }
}

namespace {

const DATAFILE* object(int index) {
    if (!res_data || index < 0 || index >= RES_COUNT) return nullptr;
    for (int i = 0; i <= index; ++i)
        if (res_data[i].type == DAT_END) return nullptr;
    return &res_data[index];
}

}  // namespace

BITMAP* res_bitmap(int index) {
    const DATAFILE* d = object(index);
    return d && d->type == DAT_BITMAP ? static_cast<BITMAP*>(d->dat) : nullptr;
}

FONT* res_font(int index) {
    const DATAFILE* d = object(index);
    return d && d->type == DAT_FONT ? static_cast<FONT*>(d->dat) : nullptr;
}

RGB* res_palette(int index) {
    const DATAFILE* d = object(index);
    return d && d->type == DAT_PALETTE ? static_cast<RGB*>(d->dat) : nullptr;
}

bool resources_complete(const DATAFILE* data, const char** why) {
    for (int i = 0; i < RES_COUNT; ++i) {
        if (data[i].type == DAT_END) {
            if (why) *why = "too few objects";
            return false;
        }
        if (static_cast<int>(data[i].type) != resource_kind(i) || !data[i].dat) {
            if (why) *why = "an object of the wrong kind";
            return false;
        }
    }
    return true;
}
