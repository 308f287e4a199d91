#include "codec/refusal_reasons.h"

#include "codec/file_reasons.h"

const char* const NO_MEMORY_TO_READ = "not enough memory to read it";

const char* datafile_error_text(DatafileError error) {
    switch (error) {
    case DatafileError::none: return "read";
    // What is left once the file was found there and readable.
    case DatafileError::cannot_open: return "not a valid datafile: it does not start as a packfile";
    case DatafileError::not_datafile: return "not a valid datafile";
    case DatafileError::read_error: return "damaged datafile: it ends before its contents do";
    case DatafileError::no_memory: return NO_MEMORY_TO_READ;
    // The reader's palette_size_reason names the size; this is for a caller
    // without the contents.
    case DatafileError::palette_size: return "damaged datafile: palette object of the wrong size";
    }
    return "";
}

std::string datafile_refusal(const std::string& path, DatafileError error) {
    const std::string obstacle = error == DatafileError::cannot_open ? read_obstacle(path) : "";
    return obstacle.empty() ? datafile_error_text(error) : obstacle;
}

std::string pcx_file_refusal(const std::string& path, PcxFileRead read) {
    const std::string obstacle = read_obstacle(path);
    if (!obstacle.empty()) return obstacle;
    if (read == PcxFileRead::no_memory) return NO_MEMORY_TO_READ;
    // An empty file is told apart from one too long for an import.
    if (read == PcxFileRead::bad_length && file_size_ex(path.c_str()) > 0)
        return "the image is larger than an import takes";
    return pcx_file_read_text(read);
}
