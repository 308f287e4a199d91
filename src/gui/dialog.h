// The toolkit's dialog engine: runners, focus, the double-click detector,
// broadcasting and centring.  Objects are Allegro's DIALOG records and use
// Allegro's message, state and answer constants, but every rule here is the
// toolkit's own; Allegro's dialog manager is never used.
#pragma once

#include <allegro.h>

namespace gui {

using DialogProc = int (*)(int msg, DIALOG* d, int c);

// Cleared by Esc in the main screen or in a panel (any runner but a
// pop-up's), which asks to leave the editor; every active runner stops at its
// next turn.  Esc in a pop-up answers the pop-up alone and leaves it set.
extern bool gui_running;
// Number of active runners; the double-click timer runs while it is above 0.
extern int dialog_depth;

enum DclickState { DCLICK_START, DCLICK_RELEASE, DCLICK_AGAIN, DCLICK_NOT };
extern volatile int dclick_state;
extern volatile int dclick_ticks;
void dclick_tick();  // the 20 ms timer callback

int run_dialog(DIALOG* dialog, int focus, bool draw_first);
int run_dialog_in_area(DIALOG* dialog, int focus, int x1, int y1, int x2, int y2);
// A box over the screen: Esc closes it alone, and a pointer resting where it
// opened gives no object the focus until it moves.
int run_popup(DIALOG* dialog, int focus);
// For the window gone from under the editor, from any thread: every runner,
// those running and any started afterwards, ends at its next turn.
void end_every_dialog();

// Sends msg to every visible object in array order; hides the pointer around a
// MSG_DRAW broadcast.  `ret` (if given) gets the index of the last object that
// answered non-zero.
int dialog_broadcast(DIALOG* dialog, int msg, int c, int* ret = nullptr);

int object_under_mouse(DIALOG* dialog);
int offer_focus(DIALOG* dialog, int obj, int* focus, bool force);
int move_focus(DIALOG* dialog, int key_code, int* focus);
void centre_dialog_on_screen(DIALOG* dialog);
void set_dialog_colors(DIALOG* dialog, int fg, int bg);

// Keeps the pointer hidden while it lives.  Only the outermost one shows the
// pointer again, so a redraw nested inside another (a panel drawn by the main
// screen's broadcast) never brings the pointer back half-way through.  A runner
// started inside one counts afresh, so its dialog still shows the pointer.
class PointerHidden {
public:
    PointerHidden();
    ~PointerHidden();
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

// Sends one message to one object (no pointer handling).
int send_message(DIALOG* d, int msg, int c);
// Redraws one object with the pointer hidden around it.
void redraw_object(DIALOG* d);

}  // namespace gui
