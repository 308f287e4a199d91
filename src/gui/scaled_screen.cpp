#include "gui/scaled_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace gui {

// Allegro finds the address of every row it writes through the bitmap's
// write_bank routine; this one notes the row, in the coordinates of the whole
// picture (a sub-bitmap's rows are offset by its y_ofs), and answers as
// Allegro's own memory routine does.
//
// Some of the sprite routines (draw_sprite and its flipped forms) write a
// memory bitmap through its row pointers without asking.  The picture has a
// copy of Allegro's table of drawing routines of its own (sub-bitmaps share
// it), in which those routines first note every row; the present then finds
// what they changed.  Allegro's X11 driver watches its screen the same way.
struct ScaledScreenRows {
    static ScaledScreen* active;
    static GFX_VTABLE allegro_routines;
    static GFX_VTABLE picture_routines;

    static uintptr_t note_row(BITMAP* bmp, int line) {
        ScaledScreen* s = active;
        const int y = line + bmp->y_ofs;
        if (s && y >= 0 && y < static_cast<int>(s->written_.size())) {
            s->written_[y] = 1;
            s->any_written_ = true;
        }
        return reinterpret_cast<uintptr_t>(bmp->line[line]);
    }

    static void note_every_row() {
        if (!active) return;
        std::fill(active->written_.begin(), active->written_.end(), 1);
        active->any_written_ = true;
    }

    template <typename Routine>
    struct Noting;
    // A routine of the table that notes every row, then draws as Allegro's does.
    template <typename... Args>
    struct Noting<void (*)(BITMAP*, Args...)> {
        template <void (*GFX_VTABLE::*routine)(BITMAP*, Args...)>
        static void draw(BITMAP* bmp, Args... args) {
            note_every_row();
            (allegro_routines.*routine)(bmp, args...);
        }
    };

    template <auto routine>
    static void wrap() {
        if (!(allegro_routines.*routine)) return;
        using Routine = std::remove_reference_t<decltype(picture_routines.*routine)>;
        picture_routines.*routine = &Noting<Routine>::template draw<routine>;
    }

    static GFX_VTABLE* routines_for(const GFX_VTABLE* allegros) {
        allegro_routines = *allegros;
        picture_routines = *allegros;
        wrap<&GFX_VTABLE::draw_sprite>();
        wrap<&GFX_VTABLE::draw_256_sprite>();
        wrap<&GFX_VTABLE::draw_sprite_v_flip>();
        wrap<&GFX_VTABLE::draw_sprite_h_flip>();
        wrap<&GFX_VTABLE::draw_sprite_vh_flip>();
        wrap<&GFX_VTABLE::draw_trans_sprite>();
        wrap<&GFX_VTABLE::draw_trans_rgba_sprite>();
        wrap<&GFX_VTABLE::draw_lit_sprite>();
        wrap<&GFX_VTABLE::draw_gouraud_sprite>();
        wrap<&GFX_VTABLE::draw_sprite_ex>();
        return &picture_routines;
    }
};

ScaledScreen* ScaledScreenRows::active = nullptr;
GFX_VTABLE ScaledScreenRows::allegro_routines;
GFX_VTABLE ScaledScreenRows::picture_routines;

namespace {

// The first and last columns in which two rows differ; false when they do not.
bool changed_span(const unsigned char* now, const unsigned char* before, int w, int& left, int& right) {
    if (std::memcmp(now, before, static_cast<size_t>(w)) == 0) return false;
    left = 0;
    while (now[left] == before[left]) ++left;
    right = w - 1;
    while (now[right] == before[right]) --right;
    return true;
}

// One row of `source`, columns left..right, into `n` rows of `dest` from
// dest_y on, each pixel n times over.
void scale_row(const unsigned char* source, BITMAP* dest, int dest_y, int left, int right, int n) {
    unsigned char* first = dest->line[dest_y] + left * n;
    unsigned char* d = first;
    for (int x = left; x <= right; ++x) {
        const unsigned char v = source[x];
        for (int k = 0; k < n; ++k) *d++ = v;
    }
    const size_t bytes = static_cast<size_t>(right - left + 1) * n;
    for (int k = 1; k < n; ++k) std::memcpy(dest->line[dest_y + k] + left * n, first, bytes);
}

}  // namespace

bool ScaledScreen::open(int w, int h, int scale, BITMAP* target) {
    close();
    picture_.reset(new_bitmap(w, h));
    shown_.reset(new_bitmap(w, h));
    scaled_.reset(new_bitmap(w * scale, h * scale));
    if (!picture_ || !shown_ || !scaled_) {
        close();
        return false;
    }
    target_ = target;
    scale_ = scale;
    written_.assign(static_cast<size_t>(h), 0);
    any_written_ = false;
    clear_to_color(picture_.get(), 0);
    clear_to_color(shown_.get(), 0);
    clear_to_color(scaled_.get(), 0);
    blit(scaled_.get(), target_, 0, 0, 0, 0, scaled_->w, scaled_->h);

    picture_->vtable = ScaledScreenRows::routines_for(picture_->vtable);
    picture_->write_bank = reinterpret_cast<void*>(&ScaledScreenRows::note_row);
    ScaledScreenRows::active = this;
    return true;
}

void ScaledScreen::close() {
    if (ScaledScreenRows::active == this) ScaledScreenRows::active = nullptr;
    picture_.reset();
    shown_.reset();
    scaled_.reset();
    target_ = nullptr;
    written_.clear();
    any_written_ = false;
}

// Rows in which something changed are gathered into bands of consecutive
// rows, each copied as one rectangle from its leftmost to its rightmost
// changed column.
void ScaledScreen::present() {
    if (!any_written_ || !picture_) return;
    any_written_ = false;
    const int w = picture_->w, h = picture_->h;
    int top = -1, left = w, right = -1;
    for (int y = 0; y <= h; ++y) {
        int l = 0, r = -1;
        if (y < h && written_[y]) {
            written_[y] = 0;
            if (!changed_span(picture_->line[y], shown_->line[y], w, l, r)) r = -1;
        }
        if (r >= 0) {
            if (top < 0) top = y;
            left = std::min(left, l);
            right = std::max(right, r);
        } else if (top >= 0) {
            present_band(top, y - 1, left, right);
            top = -1;
            left = w;
            right = -1;
        }
    }
}

void ScaledScreen::present_band(int top, int bottom, int left, int right) {
    const int n = scale_;
    for (int y = top; y <= bottom; ++y) {
        std::memcpy(shown_->line[y] + left, picture_->line[y] + left, static_cast<size_t>(right - left + 1));
        scale_row(picture_->line[y], scaled_.get(), y * n, left, right, n);
    }
    blit(scaled_.get(), target_, left * n, top * n, left * n, top * n, (right - left + 1) * n,
         (bottom - top + 1) * n);
}

BITMAP* scaled_copy(BITMAP* source, int n) {
    if (!source || n < 1) return nullptr;
    BITMAP* copy = new_bitmap(source->w * n, source->h * n);
    if (!copy) return nullptr;
    for (int y = 0; y < source->h; ++y)
        for (int x = 0; x < source->w; ++x)
            rectfill(copy, x * n, y * n, x * n + n - 1, y * n + n - 1, getpixel(source, x, y));
    return copy;
}

}  // namespace gui
