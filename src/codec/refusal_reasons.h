// Why a file of a format was refused, in one wording for the command line
// ("pelkin: game.dat: damaged datafile: it ends before its contents do") and
// for the line the editor's message box adds under its message.
#pragma once

#include <string>

#include "codec/datafile_reader.h"
#include "codec/pcx_codec.h"

// Memory that ran out while a file was read.
extern const char* const NO_MEMORY_TO_READ;  // "not enough memory to read it"

// The words for a datafile error, each its own: "damaged datafile: it ends
// before its contents do", "not a valid datafile", NO_MEMORY_TO_READ, ...
const char* datafile_error_text(DatafileError error);

// Why the datafile at `path` was refused with `error` (not `none`): one that
// could not be opened gives read_obstacle's reason when there is one (a
// file missing, a folder, a file the user may not read), else the words for
// the error.
std::string datafile_refusal(const std::string& path, DatafileError error);

// Why read_pcx_file refused the file at `path` with `read` (not `ok`): what
// stands in the way of reading it, else NO_MEMORY_TO_READ, "the image is
// larger than an import takes" for a long file, else pcx_file_read_text.
std::string pcx_file_refusal(const std::string& path, PcxFileRead read);
