#include "files/save_report.h"

#include <cerrno>
#include <string>

#include "codec/file_reasons.h"
#include "gui/message_box.h"

bool report_save_failure(SaveResult result, const char* path, int error) {
    if (result == SaveResult::no_memory) gui::show_message(gui::MESSAGE_NO_MEMORY);
    if (result == SaveResult::failed)
        gui::show_message_with_reason(gui::MESSAGE_OPEN_ERROR, write_failure_reason(path, error).c_str());
    return result == SaveResult::ok;
}

bool save_packfile_told(const char* path, const char* mode, const std::function<bool(PACKFILE* f)>& body) {
    // What the system said of the write that failed, before anything else
    // can change it.
    errno = 0;
    const SaveResult result = safe_write_packfile(path, mode, body);
    return report_save_failure(result, path, errno);
}
