// The Disk Op panel asks before it replaces work: loading over a bank with
// unsaved changes, deleting a file, and saving over a file that the work did
// not come from.  The answers are "  Yes  " and "  No   ", as at the quit
// question; Esc answers "No" and closes the box alone.
#include "panels/diskop_questions.h"

#include "codec/safe_write.h"
#include "gui/message_box.h"

namespace {

// A box is at most 76 characters of the message font wide; these leave room
// for the words around one name, or two.
constexpr size_t ONE_NAME_ROOM = 46;
constexpr size_t TWO_NAMES_ROOM = 22;
constexpr size_t CHANGED_NAME_ROOM = 26;
constexpr char ELISION[] = "...";

constexpr char QUESTION_TITLE[] = "System Request";
constexpr char ERROR_TITLE[] = "Error";

bool ask(const std::string& question) {
    return gui::show_box(QUESTION_TITLE, ("  " + question + "  ").c_str(), gui::YES_BUTTON, gui::NO_BUTTON) == 1;
}

void tell(const std::string& message) { gui::show_box(ERROR_TITLE, message.c_str(), " Ok ", nullptr); }

}  // namespace

std::string boxed_name(const std::string& name, size_t room) {
    const size_t elision = sizeof ELISION - 1;
    if (name.size() <= room || room <= elision) return name;
    const size_t head = (room - elision) / 2, tail = room - elision - head;
    return name.substr(0, head) + ELISION + name.substr(name.size() - tail);
}

bool ask_load_over_unsaved(const std::string& what) {
    return ask("Unsaved changes in " + what + " will be lost: load anyway ?");
}

bool ask_kill(const std::string& name) { return ask("Really kill " + boxed_name(name, ONE_NAME_ROOM) + " ?"); }

bool ask_replace(const std::vector<std::string>& names) {
    if (names.size() >= 2)
        return ask(boxed_name(names[0], TWO_NAMES_ROOM) + " and " + boxed_name(names[1], TWO_NAMES_ROOM) +
                   " exist: replace both ?");
    return ask(boxed_name(names.empty() ? "" : names[0], ONE_NAME_ROOM) + " exists: replace it ?");
}

bool ask_replace_changed(const std::string& name) {
    return ask(boxed_name(name, CHANGED_NAME_ROOM) + " was changed by another program: replace it ?");
}

bool ask_replace_linked(const std::string& name) {
    return ask(boxed_name(name, ONE_NAME_ROOM) + " has other links: replace it ?");
}

void tell_kill_failed(const std::string& name) { tell("Unable to kill " + boxed_name(name, ONE_NAME_ROOM)); }

void tell_not_regular(const std::string& name) {
    tell("Unable to write " + boxed_name(name, ONE_NAME_ROOM) + ": not a regular file");
}

void tell_missing_link(const std::string& link_text) {
    gui::show_message_with_reason(gui::MESSAGE_OPEN_ERROR, missing_link_reason(link_text).c_str());
}
