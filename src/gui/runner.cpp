// The dialog runners and the double-click detector.
#include <atomic>
#include <cctype>
#include <cstdlib>

#include "core/alloc.h"
#include "gui/dialog.h"
#include "gui/input.h"

namespace gui {

bool gui_running = true;
int dialog_depth = 0;
volatile int dclick_state = DCLICK_NOT;
volatile int dclick_ticks = 0;

namespace {

// Open PointerHidden scopes; only the outermost shows the pointer again.
int pointer_hidden_depth = 0;

// Set from any thread once the window the dialogs show is gone.
std::atomic<bool> every_dialog_ended{false};

}  // namespace

PointerHidden::PointerHidden() {
    ++pointer_hidden_depth;
    input::hide_pointer();
}

PointerHidden::~PointerHidden() {
    if (--pointer_hidden_depth == 0) input::show_pointer();
}

namespace {

// Counts one tick of the phase being timed; a phase longer than 11 ticks
// (about 220 ms) is no double click.
void dclick_count() {
    if (dclick_ticks > 10) dclick_state = DCLICK_NOT;
    dclick_ticks = dclick_ticks + 1;
}

struct Area {
    int x1, y1, x2, y2;
    bool contains_pointer() const {
        const int mx = input::mouse_x(), my = input::mouse_y();
        return x1 <= mx && mx <= x2 && y1 <= my && my <= y2;
    }
};

// A pop-up (a message box) is a question put in the middle of some work:
// Esc answers it and nothing more, and the work beneath goes on.  Esc in any
// other dialog (the main screen, a panel) asks to leave the editor.
enum class Kind { SCREEN, POPUP };

// One runner's state between turns.
struct Runner {
    DIALOG* dialog;
    int focus;
    int res;
    Kind kind;
    int ret = -1;
    int mouse_obj = -1;
    // Where the pointer was when a pop-up opened, while it has not moved.
    bool resting = false;
    int rest_x = 0, rest_y = 0;

    void answer(int obj, int r) {
        if (r) {
            res |= r;
            ret = obj;
        }
    }
    int send(int obj, int msg, int c) {
        int r = send_message(&dialog[obj], msg, c);
        answer(obj, r);
        return r;
    }
};

void start_runner(Runner& run) {
    if (dialog_depth <= 0) {
        input::install_timer_ms(dclick_tick, 20);
        dialog_depth = 1;
    } else {
        ++dialog_depth;
    }
    set_clip_rect(screen, 0, 0, screen->w - 1, screen->h - 1);
    run.res |= dialog_broadcast(run.dialog, MSG_START, 0, &run.ret);
    run.mouse_obj = object_under_mouse(run.dialog);
    if (run.mouse_obj >= 0) run.dialog[run.mouse_obj].flags |= D_GOTMOUSE;
    run.resting = run.kind == Kind::POPUP;
    run.rest_x = input::mouse_x();
    run.rest_y = input::mouse_y();
    for (int i = 0; run.dialog[i].proc; ++i) {
        if (i == run.focus) run.dialog[i].flags |= D_GOTFOCUS;
        else run.dialog[i].flags &= ~D_GOTFOCUS;
    }
}

// A pointer that happened to rest where a box's button appeared chose
// nothing: the box keeps the focus it started with until the pointer moves,
// and then the object under it is offered the focus as if just entered.
void end_rest(Runner& run, int m) {
    if (!run.resting || (input::mouse_x() == run.rest_x && input::mouse_y() == run.rest_y)) return;
    run.resting = false;
    if (m == run.mouse_obj && m >= 0) run.res |= offer_focus(run.dialog, m, &run.focus, false);
}

void track_pointer(Runner& run) {
    const int m = object_under_mouse(run.dialog);
    end_rest(run, m);
    if (m == run.mouse_obj) return;
    if (run.mouse_obj >= 0) {
        run.dialog[run.mouse_obj].flags &= ~D_GOTMOUSE;
        run.send(run.mouse_obj, MSG_LOSTMOUSE, 0);
    }
    if (m >= 0) {
        run.dialog[m].flags |= D_GOTMOUSE;
        run.send(m, MSG_GOTMOUSE, 0);
    }
    run.mouse_obj = m;
    if (m != run.focus) run.res |= offer_focus(run.dialog, m, &run.focus, true);
}

// A button went down over mouse_obj: the click, then perhaps a double click.
void handle_click(Runner& run) {
    run.res |= offer_focus(run.dialog, run.mouse_obj, &run.focus, false);
    if (run.mouse_obj < 0) {
        input::pause();
        return;
    }
    DIALOG& d = run.dialog[run.mouse_obj];
    dclick_ticks = 0;
    dclick_state = DCLICK_START;
    const int x0 = input::mouse_x(), y0 = input::mouse_y();
    run.send(run.mouse_obj, MSG_CLICK, 0);
    if (run.res != 0) return;

    while (dclick_state != DCLICK_AGAIN && dclick_state != DCLICK_NOT) {
        if (std::abs(input::mouse_x() - x0) > 8 || std::abs(input::mouse_y() - y0) > 8)
            dclick_state = DCLICK_NOT;
        else
            input::pause();
    }
    const int mx = input::mouse_x(), my = input::mouse_y();
    if (dclick_state == DCLICK_AGAIN && d.x <= mx && mx <= d.x + d.w && d.y <= my && my <= d.y + d.h)
        run.send(run.mouse_obj, MSG_DCLICK, 0);
}

// Finds the first visible object whose shortcut is this character.
int object_with_key(DIALOG* dialog, int ascii) {
    const int want = std::tolower(ascii);
    for (int i = 0; dialog[i].proc; ++i) {
        if (dialog[i].flags & D_HIDDEN) continue;
        if (dialog[i].key && std::tolower(dialog[i].key) == want) return i;
    }
    return -1;
}

// Returns true when the key ended the turn.
bool handle_key(Runner& run, int c) {
    if (run.focus >= 0) {
        run.send(run.focus, MSG_CHAR, c);
        if (run.res & D_USED_CHAR) return true;
    }
    const int ascii = c & 0xff;
    if (ascii) {
        int obj = object_with_key(run.dialog, ascii);
        if (obj >= 0) {
            run.send(obj, MSG_KEY, c);
            return true;
        }
    }
    run.res |= dialog_broadcast(run.dialog, MSG_XCHAR, c, &run.ret);
    if ((ascii == 10 || ascii == 13 || ascii == 32) && run.focus >= 0) {
        run.send(run.focus, MSG_KEY, c);
        return true;
    }
    if (ascii == 27) {
        run.res |= D_CLOSE;
        if (run.kind == Kind::SCREEN) gui_running = false;
        run.ret = -1;
        return true;
    }
    run.res |= move_focus(run.dialog, c, &run.focus);
    return false;
}

void turn(Runner& run) {
    run.res &= ~D_USED_CHAR;
    if (run.res & D_REDRAW) {
        run.res &= ~D_REDRAW;
        run.res |= dialog_broadcast(run.dialog, MSG_DRAW, 0, &run.ret);
    }
    if (run.res & D_WANTFOCUS) {
        run.res &= ~D_WANTFOCUS;
        run.res |= offer_focus(run.dialog, run.ret, &run.focus, false);
    }
    track_pointer(run);
    // The messages of the tracking may have lasted while the pointer moved on:
    // a panel's own runner, started by MSG_GOTMOUSE, returns only once the
    // pointer has left the panel, often with the next press already down.
    // A press goes to the object under the pointer, so the next turn tracks
    // it first; clicking what was seen before would hand the press to the
    // panel area, which does nothing with it.
    if (object_under_mouse(run.dialog) != run.mouse_obj) return;

    // No key is read and no idle message sent while a button is down.
    if (input::mouse_b()) {
        handle_click(run);
        return;
    }
    bool key_read = false;
    if (input::keypressed()) {
        key_read = true;
        if (handle_key(run, input::readkey())) return;
    }
    run.res |= dialog_broadcast(run.dialog, MSG_IDLE, 0, &run.ret);
    if (!key_read) input::idle();
}

int finish_runner(Runner& run, bool pointer_was_shown) {
    for (int i = 0; run.dialog[i].proc; ++i)
        if (!(run.dialog[i].flags & D_HIDDEN)) send_message(&run.dialog[i], MSG_END, 0);
    if (--dialog_depth <= 0) input::remove_timer(dclick_tick);
    if (run.mouse_obj >= 0) run.dialog[run.mouse_obj].flags &= ~D_GOTMOUSE;
    if (pointer_was_shown) input::show_pointer();
    else input::hide_pointer();
    return run.ret;
}

bool keeps_running(const Runner& run, const Area* area) {
    if (run.res & D_CLOSE) return false;
    if (!gui_running || every_dialog_ended) return false;
    return !area || area->contains_pointer();
}

int run(DIALOG* dialog, int focus, int first_res, Kind kind, const Area* area) {
    const bool pointer_was_shown = input::pointer_shown();
    // A runner started from inside a redraw (a message box about a failed
    // drawing) must still show the pointer while it waits for the user.
    const int hidden_outside = pointer_hidden_depth;
    pointer_hidden_depth = 0;
    Runner r{dialog, focus, first_res, kind};
    start_runner(r);
    while (keeps_running(r, area)) turn(r);
    const int ret = finish_runner(r, pointer_was_shown);
    pointer_hidden_depth = hidden_outside;
    return ret;
}

}  // namespace

// Runs beside the program (on Allegro's timer thread): it looks at the buttons
// without taking a press, which belongs to the runner's next turn.
void dclick_tick() {
    switch (dclick_state) {
    case DCLICK_START:
        if (!input::pending_mouse_b()) {
            dclick_state = DCLICK_RELEASE;
            dclick_ticks = 0;
        } else {
            dclick_count();
        }
        break;
    case DCLICK_RELEASE:
        if (input::pending_mouse_b()) {
            dclick_state = DCLICK_AGAIN;
            dclick_ticks = 0;
        } else {
            dclick_count();
        }
        break;
    default:
        break;
    }
}

int run_dialog(DIALOG* dialog, int focus, bool draw_first) {
    return run(dialog, focus, draw_first ? D_REDRAW : 0, Kind::SCREEN, nullptr);
}

int run_dialog_in_area(DIALOG* dialog, int focus, int x1, int y1, int x2, int y2) {
    const Area area{x1, y1, x2, y2};
    return run(dialog, focus, 0, Kind::SCREEN, &area);
}

void end_every_dialog() { every_dialog_ended = true; }

// Saves what the first object covers, runs the dialog, puts the screen back.
// Without memory for the copy the dialog still runs; the caller then redraws.
int run_popup(DIALOG* dialog, int focus) {
    const bool pointer_was_shown = input::pointer_shown();
    // The copy goes back where it was taken, even if the dialog moved meanwhile.
    const int x = dialog[0].x, y = dialog[0].y;
    BitmapPtr saved(new_bitmap(dialog[0].w + 1, dialog[0].h + 1));
    if (saved) {
        input::hide_pointer();
        blit(screen, saved.get(), x, y, 0, 0, saved->w, saved->h);
    }
    const int ret = run(dialog, focus, D_REDRAW, Kind::POPUP, nullptr);
    if (saved) {
        input::hide_pointer();
        blit(saved.get(), screen, 0, 0, x, y, saved->w, saved->h);
    }
    if (pointer_was_shown) input::show_pointer();
    else input::hide_pointer();
    return ret;
}

}  // namespace gui
