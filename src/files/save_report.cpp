#include "files/save_report.h"

#include "gui/message_box.h"

bool report_save_failure(SaveResult result) {
    if (result == SaveResult::no_memory) gui::show_message(gui::MESSAGE_NO_MEMORY);
    if (result == SaveResult::failed) gui::show_message(gui::MESSAGE_OPEN_ERROR);
    return result == SaveResult::ok;
}
