// The two preview boxes: the edited sprite and the spare at screen size, or at
// twice their size with "320x240 aspect on preview".  The main preview shows
// what the canvas shows (the edited sprite, or a frame of the animation), the
// other the spare; each asks which instance that is whenever it draws, so the
// spare exchange is followed without anyone telling the preview.
#include <algorithm>

#include "core/alloc.h"
#include "edit/canvas_parts.h"
#include "gui/dialog.h"
#include "gui/widgets.h"
#include "model/sprite.h"
#include "shell/settings.h"

PreviewRecord preview_records[PREVIEW_COUNT] = {};

namespace {

constexpr int TRANSPARENT = 0;
constexpr int MAIN_PREVIEW = 0;

PreviewRecord* record_of(const DIALOG* d) {
    if (d->d1 < 0 || d->d1 >= PREVIEW_COUNT) return nullptr;
    return &preview_records[d->d1];
}

// The size of the sprite a record shows.
void shown_size(const DIALOG* d, int* w, int* h) {
    if (d->d1 == MAIN_PREVIEW) {
        const DisplaySource shown = display_source();
        *w = shown.w;
        *h = shown.h;
        return;
    }
    *w = spare_sprite().sprite_w();
    *h = spare_sprite().sprite_h();
}

BITMAP* shown_bitmap(const DIALOG* d) {
    return d->d1 == MAIN_PREVIEW ? display_source().picture : spare_sprite().work_bitmap();
}

int scale() { return settings.preview_aspect ? 2 : 1; }

// Centres the picture; a picture larger than the box gets negative offsets and
// is cut by the drawing area.
void compute_offsets(const DIALOG* d, PreviewRecord& r) {
    if (!r.area) return;
    int w, h;
    shown_size(d, &w, &h);
    if (settings.preview_aspect) {
        r.x_offset = (r.area->w >> 1) - w;
        r.y_offset = (r.area->h >> 1) - h;
    } else {
        r.x_offset = (r.area->w >> 1) - (w >> 1);
        r.y_offset = (r.area->h >> 1) - (h >> 1);
    }
}

int preview_start(DIALOG* d, PreviewRecord& r) {
    if (r.area) destroy_bitmap(r.area);
    r.area = new_sub_bitmap(screen, d->x + 1, d->y + 1, d->w - 2, d->h - 2);
    r.object = d;
    if (!r.area) return D_CLOSE;
    compute_offsets(d, r);
    return D_O_K;
}

void preview_end(PreviewRecord& r) {
    if (r.area) destroy_bitmap(r.area);
    r.area = nullptr;
    r.object = nullptr;
}

void draw_sprite_picture(const DIALOG* d, const PreviewRecord& r) {
    int w, h;
    shown_size(d, &w, &h);
    const int k = scale();
    // Colour 0 around the picture, so that a smaller sprite leaves nothing of
    // a larger one behind.
    gui::fill_around(r.area, r.x_offset, r.y_offset, w * k, h * k, TRANSPARENT);
    BITMAP* bmp = shown_bitmap(d);
    // Only what the bitmap holds is copied; the rest of the picture's place
    // (all of it without a bitmap) is transparent.
    const int cw = bmp ? std::min(w, bmp->w) : 0, ch = bmp ? std::min(h, bmp->h) : 0;
    if (cw < w || ch < h) fill_if_any(r.area, r.x_offset, r.y_offset, r.x_offset + w * k - 1, r.y_offset + h * k - 1, TRANSPARENT);
    if (cw <= 0 || ch <= 0) return;
    if (k == 2) stretch_blit(bmp, r.area, 0, 0, cw, ch, r.x_offset, r.y_offset, cw * 2, ch * 2);
    else blit(bmp, r.area, 0, 0, r.x_offset, r.y_offset, cw, ch);
}

void preview_draw(DIALOG* d, PreviewRecord& r) {
    gui::d_sunken_outline_proc(MSG_DRAW, d, 0);
    if (!r.area) return;
    compute_offsets(d, r);
    draw_sprite_picture(d, r);
}

}  // namespace

int preview_proc(int msg, DIALOG* d, int c) {
    PreviewRecord* r = record_of(d);
    if (!r) return D_O_K;
    switch (msg) {
    case MSG_START: return preview_start(d, *r);
    case MSG_END: preview_end(*r); break;
    case MSG_DRAW: preview_draw(d, *r); break;
    default: break;
    }
    return D_O_K;
}

void redraw_preview(int which) {
    if (which < 0 || which >= PREVIEW_COUNT) return;
    if (preview_records[which].object) gui::send_message(preview_records[which].object, MSG_DRAW, 0);
}
