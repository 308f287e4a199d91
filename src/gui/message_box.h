// Titled message boxes and the message catalogue.
#pragma once

namespace gui {

enum MessageNumber {
    MESSAGE_NO_MEMORY_STRETCH = 0,
    MESSAGE_NO_MEMORY = 1,
    MESSAGE_NOTHING_TO_KILL = 2,
    MESSAGE_TOO_MANY_FILES = 3,
    MESSAGE_NOT_OPERATIONAL = 4,
    MESSAGE_BAD_PALETTE_FILE = 5,
    MESSAGE_READ_ERROR = 6,
    MESSAGE_SPRITE_TOO_BIG = 7,
    MESSAGE_OPEN_ERROR = 8,
    MESSAGE_BAD_DATAFILE = 9,
    MESSAGE_BAD_PCX = 10,
    MESSAGE_UNREADABLE_DIRECTORY = 11,
    MESSAGE_COUNT = 12
};

struct MESSAGE_ENTRY {
    const char* title;
    const char* line2;
    const char* message;
    const char* button1;
    const char* button2;
};
extern const MESSAGE_ENTRY message_catalogue[MESSAGE_COUNT];

// 1 if button 1 closed the box, 2 if button 2, 3 otherwise (button 3 or Esc).
int message_box3(const char* line1, const char* line2, const char* line3, const char* button1,
                 const char* button2, const char* button3, int key1, int key2, int key3);
// As message_box3 without a third button; Esc answers like the last button.
int message_box(const char* line1, const char* line2, const char* line3, const char* button1,
                const char* button2, int key1, int key2);
// Catalogue row n, in the message font; the interface font is current again after.
int show_message(int n);
// Catalogue row n with its title and text as they stand and `reason` (why it
// failed, as the command line words it) as one more line; a null or empty
// reason shows the plain row.
int show_message_with_reason(int n, const char* reason);
// A box built by its caller: the title, the separator, one line of message
// and one or two buttons (button2 null for one), without shortcuts, in the
// message font like every box; the interface font is current again after.
// Answers as message_box.
int show_box(const char* title, const char* message, const char* button1, const char* button2);
// The answers of a question in the style of the quit question.
extern const char* const YES_BUTTON;  // "  Yes  "
extern const char* const NO_BUTTON;   // "  No   "

}  // namespace gui
