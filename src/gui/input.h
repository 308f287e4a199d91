// The one module that reads the mouse and the keyboard, and the one place the
// toolkit's sense of time comes from.
//
// In the editor every call goes straight to Allegro.  In tests the same calls are
// answered from a script: the pointer, buttons, held keys and typed keys change at
// scripted moments of a virtual clock, and the clock moves only when the program
// waits (a pause, a retrace).  Timer callbacks installed here are then called by
// that virtual clock, so timing rules can be tested tick by tick without real time.
#pragma once

#include <string>
#include <vector>

struct BITMAP;

namespace input {

// ---- pointer -------------------------------------------------------------
int mouse_x();
int mouse_y();
// Bit 0 left, bit 1 right, bit 2 middle.  A press and its release both made
// between two looks (a tap on a touchpad, a quick click) still count: the
// button reads down until the program next waits (pause, idle, a sleep, a
// retrace), so the look that found it and the widget it went to see one
// press, and up after that wait.  Such a tap counts once.
int mouse_b();
// The buttons mouse_b would read now, without taking a new press: for the
// double-click timer, which must neither count a tap the program has not
// seen yet nor take it from the program.
int pending_mouse_b();
// Where a button last went down, in interface pixels, however far the
// pointer has moved since; false before any press was seen.  Allegro's
// mouse_callback notes the place as the press happens.
bool press_position(int* x, int* y);

// Pointer visibility on the screen.  The toolkit hides the pointer around every
// drawing; it remembers whether it was shown so runners can restore it.
void show_pointer();
void hide_pointer();
bool pointer_shown();
// The pointer's picture and its focus (the pixel that points), in interface
// pixels: the window shows them at its scale.  As with Allegro's own call, a
// new picture has the focus Allegro gives it.
void set_pointer_picture(BITMAP* picture);
// The picture set_pointer_picture was last given (null before any).
BITMAP* pointer_picture();
void set_pointer_focus(int x, int y);
// Allegro's own pointer again, before the library shuts down.
void release_pointer_picture();

// ---- keyboard ------------------------------------------------------------
bool keypressed();
int readkey();  // scancode << 8 | ASCII, as Allegro's readkey
void clear_keybuf();
bool key_down(int allegro_key);  // key state, not the buffer (TAB, Left Shift)
// A key still held from before (the Esc that opened the quit question) and
// the repeats it keeps typing must not answer what comes next: every key that
// is down now is ignored, its repeats dropped from the buffer, until it has
// been released.  A fresh press after that counts as usual.
void ignore_held_keys();

// ---- time ----------------------------------------------------------------
// Every wait below first shows what was drawn (window::present): the program
// waits after it drew, and a scaled window must show that before it sleeps.
// Give the processor back on a polling pass that found nothing to do.
void pause();
// A dialog runner's turn found nothing to do.  Shortly after the last sign of
// the user (pointer moved, button, key) this is pause(); once the editor has
// been left alone for a while it sleeps longer, so that an idle editor costs
// almost nothing, and the first movement brings the short pauses back.
void idle();
// Sleeps ms milliseconds (virtual ones in scripted mode), in one piece: for
// waits that know when they end.
void sleep_ms(int ms);
// Waits for the (emulated) vertical retrace.
void wait_retrace();
// Milliseconds since start (virtual in scripted mode).
long now_ms();

// Timer callbacks: `period_ms` milliseconds, or a rate in Allegro hardware ticks
// (1193181 per second) for install_int_ex-style periods.
void install_timer_ms(void (*proc)(), int period_ms);
void install_timer_hw(void (*proc)(), long hw_ticks);
void remove_timer(void (*proc)());

// ---- scripted replay (tests) ---------------------------------------------
struct Step {
    enum Kind { Wait, Move, Buttons, Key, Hold, Release } kind;
    int a = 0, b = 0;
};

// Switches to scripted mode with the given steps.  Steps are applied in order;
// a Wait step lets that many virtual milliseconds pass before the next step.
// Once the script is spent, all buttons and keys are released and readkey keeps
// answering Esc, so that every runner ends.
void play_script(const std::vector<Step>& steps);
// Parses a script text: one step a line, e.g.
//   move 60 300 / press 1 / release / wait 100 / key 0x3b1b / hold 64 / unhold 64
// "press 1" then "release" with no wait between is a tap shorter than any look.
std::vector<Step> parse_script(const std::string& text);
bool scripted();
bool script_done();
// The Esc keys the program read from scripts (typed ones and a spent
// script's endless one) since forget_escapes_read: with its script spent, a
// test tells by this that the program asked something and was answered Esc.
int escapes_read();
void forget_escapes_read();
// Back to the real Allegro devices.
void use_real_devices();

}  // namespace input
