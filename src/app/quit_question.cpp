// The quit question.  Quitting keeps only the configuration, so the user is
// told when the bank or the edited sprite holds changes that no save has
// taken; with nothing unsaved the question is the plain one.
#include "app/quit_question.h"

#include "gui/dialog.h"
#include "gui/message_box.h"
#include "model/unsaved_changes.h"

const char* quit_question_line(bool bank_unsaved, bool sprite_unsaved) {
    if (bank_unsaved && sprite_unsaved) return "  Unsaved changes in the bank and sprite: really want to quit ?  ";
    if (bank_unsaved) return "  Unsaved changes in the bank: really want to quit ?  ";
    if (sprite_unsaved) return "  Unsaved changes in the edited sprite: really want to quit ?  ";
    return "       Really want to quit ?       ";
}

bool quit_confirmed() {
    gui::gui_running = true;
    const char* line = quit_question_line(unsaved_changes.bank, unsaved_changes.sprite);
    const int answer = gui::show_box("System Request", line, gui::YES_BUTTON, gui::NO_BUTTON);
    // Esc inside the question itself means quit as well.
    return answer == 1 || !gui::gui_running;
}
