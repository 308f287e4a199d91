#include "gui/box_colors.h"

#include <algorithm>

#include "gui/contrast.h"
#include "gui/display.h"

namespace gui {
namespace {

// The slots a box draws in, and what each shows while borrowed.  A face of
// (29, 29, 29) stands at 4.6 : 1 from white and at 4.6 : 1 from black, so
// the lines in white and the captions in black both read on it as they do on
// the usual palette.
struct BorrowedSlot {
    Slot slot;
    RGB color;
};
const BorrowedSlot BOX_SLOTS[BORROWED_ENTRIES] = {
    {SLOT_GREY, {29, 29, 29, 0}},
    {SLOT_WHITE, {63, 63, 63, 0}},
    {SLOT_BLACK, {0, 0, 0, 0}},
    {SLOT_DARK_GREY, {20, 20, 20, 0}},
};

bool reads_on_face(const RGB* shown, Slot text) {
    return contrast_ratio(shown[text_color(text, SLOT_GREY)], shown[slot_color(SLOT_GREY)]) >= READABLE_CONTRAST;
}

}  // namespace

bool box_reads() {
    const RGB* shown = display::shown_palette();
    return reads_on_face(shown, SLOT_WHITE) && reads_on_face(shown, SLOT_BLACK);
}

BoxColors::BoxColors() {
    if (!box_reads()) borrow();
}

// Each slot keeps its own entry where no slot before it took that one, so on
// a palette of one colour repeated (every slot on entry 0) the others take
// the highest entries not yet taken.
void BoxColors::borrow() {
    std::copy(gui_colors, gui_colors + SLOT_COUNT, slots_before_);
    std::copy(text_inks, text_inks + TEXT_PAIR_COUNT, inks_before_);
    const RGB* shown = display::shown_palette();
    const auto taken = [this](int entry, int count) {
        return std::find(entries_, entries_ + count, entry) != entries_ + count;
    };
    for (int i = 0; i < BORROWED_ENTRIES; ++i) {
        int entry = gui_colors[BOX_SLOTS[i].slot];
        for (int next = PAL_SIZE - 1; taken(entry, i); --next) entry = next;
        entries_[i] = entry;
        shown_before_[i] = shown[entry];
    }
    for (int i = 0; i < BORROWED_ENTRIES; ++i) {
        gui_colors[BOX_SLOTS[i].slot] = entries_[i];
        display::set_color(entries_[i], BOX_SLOTS[i].color);
    }
    std::fill(text_inks, text_inks + TEXT_PAIR_COUNT, -1);
    borrowed_ = true;
}

BoxColors::~BoxColors() {
    if (!borrowed_) return;
    for (int i = 0; i < BORROWED_ENTRIES; ++i) display::set_color(entries_[i], shown_before_[i]);
    std::copy(slots_before_, slots_before_ + SLOT_COUNT, gui_colors);
    std::copy(inks_before_, inks_before_ + TEXT_PAIR_COUNT, text_inks);
}

}  // namespace gui
