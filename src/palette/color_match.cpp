// The re-matching of the eight interface colour slots to whatever the edited
// palette holds, pictures included.
//
// The resource pictures store slot numbers, not colours: pixel value v in 1 … 8
// means slot v - 1, and 0 means "leave this pixel alone".  Copies of the
// pictures as loaded keep those numbers, so the live pictures that the widgets
// draw can be re-coloured from them any number of times.
#include "palette/color_match.h"

#include <algorithm>
#include <cstdlib>

#include "core/alloc.h"
#include "gui/colors.h"
#include "gui/contrast.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/palette.h"
#include "palette/palette_draw.h"
#include "palette/readable_slots.h"
#include "shell/main_screen.h"
#include "shell/resources.h"
#include "shell/status_line.h"

namespace {

const char REMAP_TEXT[] = "Remapping Colors        ";
const char LOW_CONTRAST_TEXT[] = "Low contrast palette";

// The lowest contrast of any text on its background since the last match.
double lowest_contrast = 21;

struct ImageCopy {
    int position;  // index of the picture in the resource datafile
    BITMAP* copy;  // its pixels as loaded
};

struct ImageCopies {
    ImageCopy* rows;
    int count;
    const DATAFILE* source;  // the datafile the copies were taken from
};

ImageCopies gui_image_copies = {nullptr, 0, nullptr};

int count_bitmaps(const DATAFILE* data) {
    int n = 0;
    for (int i = 0; data[i].type != DAT_END; ++i)
        if (data[i].type == DAT_BITMAP && data[i].dat) ++n;
    return n;
}

// The live picture a row re-colours, or null when the datafile is no longer
// the one the copy was taken from or the picture changed its shape.
BITMAP* live_picture(const ImageCopy& row) {
    if (!res_data || res_data != gui_image_copies.source) return nullptr;
    const DATAFILE& object = res_data[row.position];
    if (object.type != DAT_BITMAP || !object.dat) return nullptr;
    auto* live = static_cast<BITMAP*>(object.dat);
    if (live->w != row.copy->w || live->h != row.copy->h) return nullptr;
    if (bitmap_color_depth(live) != 8 || bitmap_color_depth(row.copy) != 8) return nullptr;
    return live;
}

// Values above the last slot are not slot numbers; like 0 they leave the live
// pixel as it is.
void recolor(BITMAP* live, BITMAP* copy) {
    for (int y = 0; y < copy->h; ++y)
        for (int x = 0; x < copy->w; ++x) {
            const int v = _getpixel(copy, x, y);
            if (v >= 1 && v <= gui::SLOT_COUNT) _putpixel(live, x, y, gui::gui_colors[v - 1]);
        }
}

void recolor_pictures() {
    for (int i = 0; i < gui_image_copies.count; ++i) {
        const ImageCopy& row = gui_image_copies.rows[i];
        if (BITMAP* live = live_picture(row)) recolor(live, row.copy);
    }
}

}  // namespace

void remap_gui_colors() {
    const SlotChoice choice = choose_readable_slots(edit_palette);
    std::copy(choice.slots, choice.slots + gui::SLOT_COUNT, gui::gui_colors);
    std::copy(choice.inks, choice.inks + gui::TEXT_PAIR_COUNT, gui::text_inks);
    lowest_contrast = choice.lowest;
    recolor_pictures();
}

bool interface_below_readable() { return lowest_contrast < gui::READABLE_CONTRAST; }

const char* low_contrast_text() { return LOW_CONTRAST_TEXT; }

bool build_gui_image_copies() {
    free_gui_image_copies();
    if (!res_data) return false;
    const int n = count_bitmaps(res_data);
    if (n == 0) return true;
    auto* rows = static_cast<ImageCopy*>(new_memory(sizeof(ImageCopy) * static_cast<size_t>(n)));
    if (!rows) return false;
    gui_image_copies = {rows, 0, res_data};
    for (int i = 0; res_data[i].type != DAT_END; ++i) {
        if (res_data[i].type != DAT_BITMAP || !res_data[i].dat) continue;
        auto* picture = static_cast<BITMAP*>(res_data[i].dat);
        BITMAP* copy = new_bitmap(picture->w, picture->h);
        if (!copy) {
            // Half a table would re-colour some pictures and not others.
            free_gui_image_copies();
            return false;
        }
        blit(picture, copy, 0, 0, 0, 0, picture->w, picture->h);
        rows[gui_image_copies.count++] = {i, copy};
    }
    return true;
}

void free_gui_image_copies() {
    for (int i = 0; i < gui_image_copies.count; ++i) destroy_bitmap(gui_image_copies.rows[i].copy);
    std::free(gui_image_copies.rows);
    gui_image_copies = {nullptr, 0, nullptr};
}

int gui_image_copy_count() { return gui_image_copies.count; }

// The main screen drawn again in the new slots, the pointer in its
// re-coloured picture, and a word on the status line when the palette leaves
// some text hard to read.
void show_rematched_interface() {
    input::wait_retrace();
    input::hide_pointer();
    status_clear();
    gui::dialog_broadcast(main_dialog, MSG_DRAW, 0);
    if (interface_below_readable()) status_show(LOW_CONTRAST_TEXT);
    // Allegro keeps its own copy of the pointer's picture: it is given the
    // re-coloured one again.
    if (BITMAP* pointer = res_bitmap(RES_POINTER_NORMAL)) input::set_pointer_picture(pointer);
    input::show_pointer();
}

int remap_gui_colors_key() {
    input::wait_retrace();
    {
        HiddenPointer hidden;
        status_show(REMAP_TEXT);
    }
    remap_gui_colors();
    show_rematched_interface();
    return D_USED_CHAR;
}

// Before the main screen's first drawing (a datafile named on the command
// line) nothing is on show to draw again, and drawing it would fade it in
// before its time: the next drawing shows the new slots.
void rematch_interface() {
    remap_gui_colors();
    if (main_dialog[MAIN_FADE_IN].d1 > 0) return;
    show_rematched_interface();
}
