#include "palette/readable_slots.h"

#include <algorithm>

#include "gui/contrast.h"
#include "model/nearest_color.h"

namespace {

using gui::READABLE_CONTRAST;

struct Luminances {
    double of[PAL_SIZE];
    double lowest, highest;
};

Luminances luminances(const RGB* palette) {
    Luminances l;
    l.lowest = 1, l.highest = 0;
    for (int i = 0; i < PAL_SIZE; ++i) {
        l.of[i] = gui::relative_luminance(palette[i]);
        l.lowest = std::min(l.lowest, l.of[i]);
        l.highest = std::max(l.highest, l.of[i]);
    }
    return l;
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The best contrast any entry gives against a colour of luminance `l`: the
// darkest or the lightest of the palette.
double best_partner(const Luminances& l, double of) {
    return std::max(ratio(of, l.lowest), ratio(of, l.highest));
}

int distance(const RGB& a, const RGB& b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// The entry nearest to `reference` among those `fits` accepts (the first on a
// tie, as nearest_color), or -1 when it accepts none.
template <class Fits>
int nearest_fitting(const RGB* palette, const RGB& reference, Fits fits) {
    int found = -1, best = 0;
    for (int i = 0; i < PAL_SIZE; ++i) {
        if (!fits(i)) continue;
        const int d = distance(palette[i], reference);
        if (found < 0 || d < best) found = i, best = d;
    }
    return found;
}

// The entry that stands out most from luminance `of`.
int most_contrasting(const Luminances& l, double of) {
    int found = 0;
    for (int i = 1; i < PAL_SIZE; ++i)
        if (ratio(l.of[i], of) > ratio(l.of[found], of)) found = i;
    return found;
}

void move_unreadable_backgrounds(const RGB* palette, const Luminances& l, int* slots) {
    for (int p = 0; p < gui::TEXT_PAIR_COUNT; ++p) {
        int& slot = slots[gui::TEXT_PAIRS[p].background];
        if (best_partner(l, l.of[slot]) >= READABLE_CONTRAST) continue;
        const int moved = nearest_fitting(palette, gui::gui_color_rgb[gui::TEXT_PAIRS[p].background],
                                          [&](int i) { return best_partner(l, l.of[i]) >= READABLE_CONTRAST; });
        if (moved >= 0) slot = moved;
    }
}

// White is the text of the panels and of the black lists, drawn by every
// panel in its own slot: it reads on both where the palette allows, so that
// no text of them needs an ink of its own.
void move_white(const RGB* palette, const Luminances& l, int* slots) {
    const double face = l.of[slots[gui::SLOT_BLUE]], black = l.of[slots[gui::SLOT_BLACK]];
    const auto reads = [&](int i, double on) { return ratio(l.of[i], on) >= READABLE_CONTRAST; };
    int& white = slots[gui::SLOT_WHITE];
    if (reads(white, face) && reads(white, black)) return;
    const RGB& reference = gui::gui_color_rgb[gui::SLOT_WHITE];
    int moved = nearest_fitting(palette, reference, [&](int i) { return reads(i, face) && reads(i, black); });
    if (moved < 0) moved = nearest_fitting(palette, reference, [&](int i) { return reads(i, face); });
    if (moved >= 0) white = moved;
}

// The ink of pair p and the contrast it reaches.
double choose_ink(const RGB* palette, const Luminances& l, const int* slots, int p, int* ink) {
    const gui::TextPair pair = gui::TEXT_PAIRS[p];
    const double on = l.of[slots[pair.background]];
    *ink = -1;
    const double own = ratio(l.of[slots[pair.text]], on);
    if (own >= READABLE_CONTRAST) return own;
    int chosen = nearest_fitting(palette, gui::gui_color_rgb[pair.text],
                                 [&](int i) { return ratio(l.of[i], on) >= READABLE_CONTRAST; });
    if (chosen < 0) chosen = most_contrasting(l, on);
    const double reached = ratio(l.of[chosen], on);
    if (reached <= own) return own;
    *ink = chosen;
    return reached;
}

}  // namespace

SlotChoice choose_readable_slots(const RGB* palette) {
    SlotChoice choice;
    for (int s = 0; s < gui::SLOT_COUNT; ++s) {
        const RGB& reference = gui::gui_color_rgb[s];
        choice.slots[s] = nearest_color(palette, reference.r, reference.g, reference.b);
    }
    const Luminances l = luminances(palette);
    if (ratio(l.lowest, l.highest) >= READABLE_CONTRAST) {
        move_unreadable_backgrounds(palette, l, choice.slots);
        move_white(palette, l, choice.slots);
    }
    choice.lowest = 21;
    for (int p = 0; p < gui::TEXT_PAIR_COUNT; ++p)
        choice.lowest = std::min(choice.lowest, choose_ink(palette, l, choice.slots, p, &choice.inks[p]));
    return choice;
}
