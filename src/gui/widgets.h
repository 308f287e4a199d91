// The toolkit's widget procedures.  Each is called as proc(msg, d, c) and
// answers the runner with answer bits.  fg and bg hold colour slots.
#pragma once

#include <allegro.h>

namespace gui {

// Release action of the image buttons: the object and the mouse-button bits that
// were down when the click began (1 left, 2 right, 4 middle).
using ReleaseAction = void (*)(DIALOG* d, int buttons);
// Repeated action of d_repeat_button_proc.
using RepeatAction = void (*)(DIALOG* d);
// Action of d_shortcut_proc: answer bits for the runner.
using ShortcutAction = int (*)();
// Item callback of d_radio_list_proc: caption of item `index`; for index -1 it
// stores the item count and an object to redraw after a change (or null).
using RadioItems = const char* (*)(int index, int* count, DIALOG** linked);

// Frames, captions and buttons.
int d_panel_proc(int msg, DIALOG* d, int c);
int d_raised_frame_proc(int msg, DIALOG* d, int c);
int d_sunken_outline_proc(int msg, DIALOG* d, int c);
int d_well_proc(int msg, DIALOG* d, int c);
int d_fade_in_proc(int msg, DIALOG* d, int c);
int d_label_proc(int msg, DIALOG* d, int c);
int d_slot_text_proc(int msg, DIALOG* d, int c);
int d_bevel_button_proc(int msg, DIALOG* d, int c);
int d_framed_image_button_proc(int msg, DIALOG* d, int c);
int d_image_button_proc(int msg, DIALOG* d, int c);
int d_repeat_button_proc(int msg, DIALOG* d, int c);
int d_shortcut_proc(int msg, DIALOG* d, int c);

// Presses of repeat buttons so far: an action tells by it the repeats of one
// press from the first call of the next.
int repeat_button_presses();

// Value widgets.
int d_checkbox_proc(int msg, DIALOG* d, int c);
int d_cycle_proc(int msg, DIALOG* d, int c);
int d_radio_list_proc(int msg, DIALOG* d, int c);
int d_hslider_proc(int msg, DIALOG* d, int c);
int d_vscrollbar_proc(int msg, DIALOG* d, int c);
int d_arrow_dec_proc(int msg, DIALOG* d, int c);
int d_arrow_inc_proc(int msg, DIALOG* d, int c);
int d_value_box_proc(int msg, DIALOG* d, int c);
int d_edit_field_proc(int msg, DIALOG* d, int c);

// Message-box widgets.
int d_alert_frame_proc(int msg, DIALOG* d, int c);
int d_alert_line_proc(int msg, DIALOG* d, int c);

// The picture of resource entry `index` (null when the table lacks it), and a
// blit of it at its own size; a missing picture draws nothing.
BITMAP* picture(int index);
void draw_picture(int index, int x, int y);

}  // namespace gui
