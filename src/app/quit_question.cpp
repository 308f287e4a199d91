// The quit question.  Quitting keeps only the configuration, so the user is
// told when the bank, the palette or the edited sprite holds changes that no
// save has taken; with nothing unsaved the question is the plain one.
#include "app/quit_question.h"

#include "gui/dialog.h"
#include "gui/message_box.h"
#include "model/unsaved_changes.h"

std::string quit_question_line(bool bank_unsaved, bool palette_unsaved, bool sprite_unsaved, bool only_animations) {
    const std::string unsaved = unsaved_work_words(bank_unsaved, palette_unsaved, sprite_unsaved, only_animations);
    if (unsaved.empty()) return "       Really want to quit ?       ";
    return "  Unsaved changes in " + unsaved + ": really want to quit ?  ";
}

// With nothing to lose, Esc and Esc again leave the editor, the quickest way
// out.  With unsaved work a second Esc (or Enter, or a pointer that happened
// to rest where "Yes" appeared) must not throw it away: the focus starts on
// "No" and Esc answers "No"; quitting takes a click on "Yes", the key y, or
// the focus moved onto "Yes" first.
bool quit_confirmed() {
    // The Esc that led here stopped every runner; the question needs one.
    gui::gui_running = true;
    const bool unsaved = unsaved_changes.bank || unsaved_changes.palette || unsaved_changes.sprite;
    const std::string line = quit_question_line(unsaved_changes.bank, unsaved_changes.palette, unsaved_changes.sprite,
                                                unsaved_changes.only_animations);
    const gui::YesNoAnswer answer =
        gui::ask_yes_no("System Request", line.c_str(), unsaved ? gui::FOCUS_ON_NO : gui::FOCUS_ON_YES);
    if (answer == gui::ANSWER_ESC) return !unsaved;
    return answer == gui::ANSWER_YES;
}
