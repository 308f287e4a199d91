// The quit question.  Quitting keeps only the configuration, so the user is
// told when the bank, the palette or the edited sprite holds changes that no
// save has taken; with nothing unsaved the question is the plain one.
#include "app/quit_question.h"

#include "gui/dialog.h"
#include "gui/message_box.h"
#include "model/unsaved_changes.h"

std::string quit_question_line(bool bank_unsaved, bool palette_unsaved, bool sprite_unsaved) {
    const std::string unsaved = unsaved_work_words(bank_unsaved, palette_unsaved, sprite_unsaved);
    if (unsaved.empty()) return "       Really want to quit ?       ";
    return "  Unsaved changes in " + unsaved + ": really want to quit ?  ";
}

bool quit_confirmed() {
    gui::gui_running = true;
    const std::string line = quit_question_line(unsaved_changes.bank, unsaved_changes.palette, unsaved_changes.sprite);
    const int answer = gui::show_box("System Request", line.c_str(), gui::YES_BUTTON, gui::NO_BUTTON);
    // Esc inside the question itself means quit as well.
    return answer == 1 || !gui::gui_running;
}
