#include "gui/input.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "gui/scaled_screen.h"
#include "gui/window.h"

namespace input {
namespace {

struct Timer {
    void (*proc)();
    long period_us;
    long elapsed_us;
};

// Everything the scripted mode pretends the devices hold.
struct Replay {
    bool active = false;
    std::vector<Step> steps;
    size_t next = 0;
    long due_ms = 0;  // virtual time at which the next step applies
    int x = 320, y = 240, buttons = 0;
    bool held[KEY_MAX] = {};
    std::deque<int> keys;
    long clock_ms = 0;
    long spent_passes = 0;  // pauses after the script ran out
};

Replay replay;
std::vector<Timer> virtual_timers;

// ---- presses -------------------------------------------------------------
// Allegro's mouse thread tells of every press through mouse_callback, which
// may run between two looks of the program; a script's button steps do the
// same.  Only ints are shared with it, each an atomic of its own.
constexpr int BUTTON_COUNT = 3;
std::atomic<int> downs[BUTTON_COUNT];  // presses of each button so far
// Where the last press happened: (y << 16) | x in the device's pixels (the
// window's, or the script's interface pixels); -1 before the first.
std::atomic<int> press_place{-1};

int packed_place(int x, int y) { return (std::max(0, std::min(y, 0x7fff)) << 16) | std::max(0, std::min(x, 0xffff)); }

// Noted before the press is counted, so that whoever sees the count sees
// the place too.
void note_presses(int pressed_buttons, int x, int y) {
    if (!pressed_buttons) return;
    press_place = packed_place(x, y);
    for (int b = 0; b < BUTTON_COUNT; ++b)
        if (pressed_buttons & (1 << b)) downs[b].fetch_add(1);
}

void on_mouse_event(int flags) {
    int pressed = 0;
    if (flags & MOUSE_FLAG_LEFT_DOWN) pressed |= 1;
    if (flags & MOUSE_FLAG_RIGHT_DOWN) pressed |= 2;
    if (flags & MOUSE_FLAG_MIDDLE_DOWN) pressed |= 4;
    // Allegro has set mouse_x and mouse_y to the event's place already.
    note_presses(pressed, ::mouse_x, ::mouse_y);
}

// What the program has made of the presses, as of its last look.  Written by
// the program alone; the double-click timer reads it.
struct Looks {
    std::atomic<int> taken[BUTTON_COUNT];  // presses accounted for
    int last_device = 0;                   // the device's buttons at the last look
    std::atomic<int> taps_held{0};         // taps read down until the next wait
};
Looks looks;

// From now on only presses made after this count.
void forget_presses(int device_buttons) {
    for (int b = 0; b < BUTTON_COUNT; ++b) looks.taken[b] = downs[b].load();
    looks.last_device = device_buttons;
    looks.taps_held = 0;
    press_place = -1;
}

// A tap read down has been seen by everything up to this wait.
void end_taps() { looks.taps_held = 0; }

bool shown = false;
int escapes = 0;  // Esc keys read in scripted mode, until forgotten

// The typed keys the toolkit may see: what the device buffer held, less the
// repeats of ignored keys, in their order.
struct Keyboard {
    bool ignored[KEY_MAX] = {};
    bool any_ignored = false;  // some key of `ignored` is still held
    std::deque<int> typed;
};
Keyboard keyboard;

// Applies every step that is due now; a Wait step makes the following ones due
// that many virtual milliseconds later.
void apply_due_steps() {
    while (replay.next < replay.steps.size() && replay.clock_ms >= replay.due_ms) {
        const Step& s = replay.steps[replay.next++];
        switch (s.kind) {
        case Step::Wait: replay.due_ms = replay.clock_ms + s.a; break;
        case Step::Move: replay.x = s.a; replay.y = s.b; break;
        case Step::Buttons:
            note_presses(s.a & ~replay.buttons, replay.x, replay.y);
            replay.buttons = s.a;
            break;
        case Step::Key: replay.keys.push_back(s.a); break;
        case Step::Hold: if (s.a > 0 && s.a < KEY_MAX) replay.held[s.a] = true; break;
        case Step::Release: if (s.a > 0 && s.a < KEY_MAX) replay.held[s.a] = false; break;
        }
    }
}

void run_virtual_timers(long us) {
    // Indexed and re-read after every call: a callback that installs or removes
    // a timer must not leave this loop holding a dangling reference.
    for (size_t i = 0; i < virtual_timers.size(); ++i) {
        virtual_timers[i].elapsed_us += us;
        while (i < virtual_timers.size() && virtual_timers[i].period_us > 0 &&
               virtual_timers[i].elapsed_us >= virtual_timers[i].period_us) {
            virtual_timers[i].elapsed_us -= virtual_timers[i].period_us;
            virtual_timers[i].proc();
        }
    }
}

// Lets virtual time pass one millisecond at a time, so that timers and script
// steps interleave as they would in real time.
void advance(long ms) {
    for (long i = 0; i < ms; ++i) {
        ++replay.clock_ms;
        run_virtual_timers(1000);
        apply_due_steps();
    }
    if (script_done()) {
        // A spent script releases everything, so tracking loops end; a program
        // that keeps polling long after that is stuck, and a test must not hang.
        replay.buttons = 0;
        for (bool& h : replay.held) h = false;
        if (++replay.spent_passes > 2000000) {
            std::fprintf(stderr, "input script: program still polling long after the script ended\n");
            std::abort();
        }
    }
}

}  // namespace

bool scripted() { return replay.active; }

int escapes_read() { return escapes; }

void forget_escapes_read() { escapes = 0; }

// A script is spent once its last step was applied and its last wait has
// passed: "press 1 / wait 300" holds the button for the whole 300 ms.
bool script_done() {
    return replay.active && replay.next >= replay.steps.size() && replay.clock_ms >= replay.due_ms;
}

void play_script(const std::vector<Step>& steps) {
    replay = Replay();
    keyboard = Keyboard();
    replay.active = true;
    replay.steps = steps;
    forget_presses(0);
    apply_due_steps();
}

void use_real_devices() {
    replay = Replay();
    keyboard = Keyboard();
    virtual_timers.clear();
    forget_presses(::mouse_b);
}

std::vector<Step> parse_script(const std::string& text) {
    std::vector<Step> out;
    std::istringstream in(text);
    std::string word;
    auto number = [&in]() {
        std::string w;
        in >> w;
        return static_cast<int>(std::strtol(w.c_str(), nullptr, 0));
    };
    while (in >> word) {
        Step s{Step::Wait};
        if (word == "wait") { s.kind = Step::Wait; s.a = number(); }
        else if (word == "move") { s.kind = Step::Move; s.a = number(); s.b = number(); }
        else if (word == "press") { s.kind = Step::Buttons; s.a = number(); }
        else if (word == "release") { s.kind = Step::Buttons; s.a = 0; }
        else if (word == "key") { s.kind = Step::Key; s.a = number(); }
        else if (word == "hold") { s.kind = Step::Hold; s.a = number(); }
        else if (word == "unhold") { s.kind = Step::Release; s.a = number(); }
        else { std::fprintf(stderr, "input script: unknown step '%s'\n", word.c_str()); std::abort(); }
        out.push_back(s);
    }
    return out;
}

// The window is the interface's scale times as large: the pointer's place in
// it, divided back, is the interface pixel under the pointer.
int mouse_x() { return replay.active ? replay.x : ::mouse_x / window::scale(); }
int mouse_y() { return replay.active ? replay.y : ::mouse_y / window::scale(); }

namespace {

int device_buttons() {
    if (replay.active) return replay.buttons;
    // Installed at the first look, before any press can matter; the
    // start-up installed the mouse itself.
    if (!::mouse_callback) ::mouse_callback = on_mouse_event;
    return ::mouse_b;
}

}  // namespace

// Every press made since the last look is taken now.  One that found the
// button up at both looks was a tap: it reads down until the next wait.  A
// button seen down at the last look made no tap, even when Allegro counted
// its press only after that look.
int mouse_b() {
    const int device = device_buttons();
    int taps = 0;
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        const int bit = 1 << b;
        const int pressed = downs[b].load();
        if (pressed == looks.taken[b]) continue;
        looks.taken[b] = pressed;
        if (!(device & bit) && !(looks.last_device & bit)) taps |= bit;
    }
    looks.last_device = device;
    if (taps) looks.taps_held |= taps;
    return device | looks.taps_held;
}

int pending_mouse_b() {
    int buttons = (replay.active ? replay.buttons : ::mouse_b) | looks.taps_held;
    for (int b = 0; b < BUTTON_COUNT; ++b)
        if (downs[b].load() != looks.taken[b]) buttons |= 1 << b;
    return buttons;
}

bool press_position(int* x, int* y) {
    const int place = press_place;
    if (place < 0) return false;
    const int n = replay.active ? 1 : window::scale();
    *x = (place & 0xffff) / n;
    *y = (place >> 16) / n;
    return true;
}

namespace {
// The pointer picture at the window's scale, while Allegro shows it.  A plain
// pointer: a static holder would destroy it after allegro_exit on the paths
// that end the program early; release_pointer_picture frees it on the others.
BITMAP* scaled_pointer = nullptr;

void keep_scaled_pointer(BITMAP* picture) {
    if (scaled_pointer && scaled_pointer != picture) destroy_bitmap(scaled_pointer);
    scaled_pointer = picture;
}
}  // namespace

// Drawing ends where the pointer comes back: what was drawn is shown first.
void show_pointer() {
    shown = true;
    if (replay.active) return;
    window::present();
    window::PointerCalls calls;
    if (screen) show_mouse(calls.window_bitmap());
}

void hide_pointer() {
    shown = false;
    if (replay.active) return;
    window::PointerCalls calls;
    show_mouse(nullptr);
}

// The picture last asked for: the X server draws the pointer, so neither a
// screenshot nor a replay shows which one it is.
BITMAP* given_pointer_picture = nullptr;

void set_pointer_picture(BITMAP* picture) {
    if (picture) given_pointer_picture = picture;
    if (replay.active || !picture) return;
    const int n = window::scale();
    window::PointerCalls calls;
    if (n == 1) {
        set_mouse_sprite(picture);
        keep_scaled_pointer(nullptr);
        return;
    }
    BITMAP* copy = gui::scaled_copy(picture, n);
    if (!copy) return;  // the pointer keeps its picture
    set_mouse_sprite(copy);
    // Allegro puts the focus back on a pixel of the picture; at scale n that
    // pixel is an n x n block.
    set_mouse_sprite_focus(mouse_x_focus * n, mouse_y_focus * n);
    keep_scaled_pointer(copy);
}

BITMAP* pointer_picture() { return given_pointer_picture; }

void set_pointer_focus(int x, int y) {
    if (replay.active) return;
    const int n = window::scale();
    window::PointerCalls calls;
    set_mouse_sprite_focus(x * n, y * n);
}

void release_pointer_picture() {
    if (!scaled_pointer) return;
    {
        window::PointerCalls calls;
        set_mouse_sprite(nullptr);
    }
    keep_scaled_pointer(nullptr);
}

bool pointer_shown() { return shown; }

namespace {

// What the device has typed and not yet given; a spent script's endless Esc
// is not counted here (keypressed and readkey answer it themselves).
bool device_has_typed() { return replay.active ? !replay.keys.empty() : ::keypressed(); }

int device_readkey() {
    if (!replay.active) return ::readkey();
    if (replay.keys.empty()) return script_done() ? (KEY_ESC << 8) | 27 : 0;
    int k = replay.keys.front();
    replay.keys.pop_front();
    return k;
}

// Moves what the device typed into `keyboard.typed`.  A key ignored when this
// look began is dropped even when it has been released meanwhile: it was
// typed before the release was seen, so it is a repeat of the held key (a
// new press needs the key to go up and down again between two looks, some
// milliseconds apart).  Keys seen released stop being ignored afterwards.
void take_typed_keys() {
    // The keys seen released now stop being ignored after this look.
    bool released[KEY_MAX] = {};
    if (keyboard.any_ignored) {
        keyboard.any_ignored = false;
        for (int k = 1; k < KEY_MAX; ++k) {
            if (!keyboard.ignored[k]) continue;
            released[k] = !key_down(k);
            keyboard.any_ignored = keyboard.any_ignored || !released[k];
        }
    }
    while (device_has_typed()) {
        const int c = device_readkey();
        const int scancode = c >> 8;
        if (scancode > 0 && scancode < KEY_MAX && keyboard.ignored[scancode]) continue;
        keyboard.typed.push_back(c);
    }
    for (int k = 1; k < KEY_MAX; ++k)
        if (released[k]) keyboard.ignored[k] = false;
}

}  // namespace

bool keypressed() {
    take_typed_keys();
    // A spent script keeps typing Esc.
    return !keyboard.typed.empty() || script_done();
}

namespace {

int next_key() {
    take_typed_keys();
    if (keyboard.typed.empty()) return device_readkey();
    const int c = keyboard.typed.front();
    keyboard.typed.pop_front();
    return c;
}

}  // namespace

int readkey() {
    const int c = next_key();
    if (replay.active && (c & 0xff) == 27) ++escapes;
    return c;
}

void clear_keybuf() {
    keyboard.typed.clear();
    if (replay.active) replay.keys.clear();
    else ::clear_keybuf();
}

bool key_down(int allegro_key) {
    if (allegro_key <= 0 || allegro_key >= KEY_MAX) return false;
    return replay.active ? replay.held[allegro_key] : ::key[allegro_key] != 0;
}

void ignore_held_keys() {
    keyboard.any_ignored = false;
    for (int k = 1; k < KEY_MAX; ++k) {
        keyboard.ignored[k] = key_down(k);
        keyboard.any_ignored = keyboard.any_ignored || keyboard.ignored[k];
    }
}

void pause() {
    end_taps();
    if (replay.active) {
        advance(1);
        return;
    }
    window::present();
    rest(1);
}

void sleep_ms(int ms) {
    if (ms <= 0) return;
    end_taps();
    if (replay.active) {
        advance(ms);
        return;
    }
    // What was drawn before the sleep is on the window while it lasts.
    window::present();
    rest(static_cast<unsigned>(ms));
}

namespace {
constexpr int QUIET_TURNS_BEFORE_DOZING = 100;  // about a tenth of a second
constexpr int DOZE_MS = 10;
// Left alone for some seconds, the editor sleeps longer still: every wake-up
// costs the kernel a switch, and the first movement after such a while is
// still noticed within a fiftieth of a second.
constexpr int DOZES_BEFORE_DEEP_DOZE = 300;  // about three seconds
constexpr int DEEP_DOZE_MS = 20;
}  // namespace

void idle() {
    end_taps();
    if (replay.active) {
        pause();
        return;
    }
    window::present();
    static int last_x = -1, last_y = -1, quiet_turns = 0;
    const int x = ::mouse_x, y = ::mouse_y;
    if (x != last_x || y != last_y || ::mouse_b || ::keypressed()) {
        last_x = x;
        last_y = y;
        quiet_turns = 0;
    }
    if (quiet_turns < QUIET_TURNS_BEFORE_DOZING + DOZES_BEFORE_DEEP_DOZE) ++quiet_turns;
    if (quiet_turns <= QUIET_TURNS_BEFORE_DOZING) rest(1);
    else if (quiet_turns < QUIET_TURNS_BEFORE_DOZING + DOZES_BEFORE_DEEP_DOZE) rest(DOZE_MS);
    else rest(DEEP_DOZE_MS);
}

void wait_retrace() {
    end_taps();
    if (replay.active || !gfx_driver) {
        if (replay.active) advance(14);
        return;
    }
    window::present();
    vsync();
}

long now_ms() {
    if (replay.active) return replay.clock_ms;
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

namespace {

// Installing a callback that is already there only changes its period, as
// Allegro's install_int does.
void install_virtual_timer(void (*proc)(), long period_us) {
    for (Timer& t : virtual_timers)
        if (t.proc == proc) { t.period_us = period_us; return; }
    virtual_timers.push_back({proc, period_us, 0});
}

}  // namespace

void install_timer_hw(void (*proc)(), long hw_ticks) {
    if (!replay.active) {
        install_int_ex(proc, hw_ticks);
        return;
    }
    install_virtual_timer(proc, std::lround(hw_ticks * 1000000.0 / TIMERS_PER_SECOND));
}

void install_timer_ms(void (*proc)(), int period_ms) {
    if (!replay.active) {
        install_int(proc, period_ms);
        return;
    }
    // Exact: going through hardware ticks would make a 20 ms timer 19.999 ms
    // long and let it drift against the script's milliseconds.
    install_virtual_timer(proc, period_ms * 1000L);
}

void remove_timer(void (*proc)()) {
    if (!replay.active) {
        remove_int(proc);
        return;
    }
    for (size_t i = 0; i < virtual_timers.size(); ++i)
        if (virtual_timers[i].proc == proc) {
            virtual_timers.erase(virtual_timers.begin() + static_cast<long>(i));
            return;
        }
}

}  // namespace input
