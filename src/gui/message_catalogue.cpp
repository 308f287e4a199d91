// The standard messages, addressed by number, and the call that shows one in
// the message font.
#include "gui/assets.h"
#include "gui/message_box.h"

namespace gui {

const MESSAGE_ENTRY message_catalogue[MESSAGE_COUNT] = {
    {"Editor Message", "_", "Not enough memory to stretch bitmap", " Sorry ", nullptr},
    {"Editor Message", "_", "Not enough memory to complete operation", " Sorry ", nullptr},
    {"Editor Message", "_", "Nothing to kill ( isn't this wonderfull ? )", " Ok ", nullptr},
    {"Error", "_", "Too much files in this directory", "Sorry", nullptr},
    {"Editor Message", "_", "This function isn't already operational", " Sorry ", nullptr},
    {"Error", "_", "Not a valid palette file", " Ok ", nullptr},
    {"Error", "_", "Error reading file", " Ok ", nullptr},
    {"Error", "_", "Sprite size too big", " Sorry", nullptr},
    {"Error", "_", "Error opening file (don't know why)", " Sorry ", nullptr},
    {"Error", "_", "Not a valid datafile", " OK ", nullptr},
    {"Fuck", "_", "Error loading this fucking bastard pcx", " shit ", nullptr},
    {"Error", "_", "Unable to read this directory", " Sorry ", nullptr},
};

const char* const YES_BUTTON = "  Yes  ";
const char* const NO_BUTTON = "  No   ";

namespace {

// Boxes always speak in the message font; afterwards the interface font chosen
// in the Prefs panel is current again.  A font missing from the table keeps
// the one in use rather than leaving the toolkit with no font at all.
template <class ShowBox>
int with_message_font(ShowBox show_box) {
    const ToolkitAssets& assets = toolkit_assets();
    FONT* const before = font;
    if (FONT* message_font = assets.message_font ? assets.message_font() : nullptr) font = message_font;
    const int r = show_box();
    FONT* const chosen = assets.interface_font ? assets.interface_font() : nullptr;
    font = chosen ? chosen : before;
    return r;
}

int in_message_font(const char* title, const char* line2, const char* message, const char* reason,
                    const char* button1, const char* button2) {
    return with_message_font(
        [=] { return message_box_with_reason(title, line2, message, reason, button1, button2); });
}

}  // namespace

// An unknown number shows nothing.
int show_message(int n) { return show_message_with_reason(n, nullptr); }

int show_message_with_reason(int n, const char* reason) {
    if (n < 0 || n >= MESSAGE_COUNT) return 0;
    const MESSAGE_ENTRY& e = message_catalogue[n];
    return in_message_font(e.title, e.line2, e.message, reason, e.button1, e.button2);
}

int show_box(const char* title, const char* message, const char* button1, const char* button2) {
    return in_message_font(title, "_", message, nullptr, button1, button2);
}

YesNoAnswer ask_yes_no(const char* title, const char* message, YesNoFocus focus) {
    const int r = with_message_font(
        [=] { return message_box3(title, "_", message, YES_BUTTON, NO_BUTTON, nullptr, 'y', 'n', 0, focus); });
    return r == 1 ? ANSWER_YES : r == 2 ? ANSWER_NO : ANSWER_ESC;
}

}  // namespace gui
