#include "files/palette_remap.h"

#include <algorithm>
#include <string>

#include "codec/file_reasons.h"
#include "codec/format_recognition.h"
#include "codec/memory_packfile.h"
#include "codec/palette_formats.h"
#include "core/regular_file.h"
#include "gui/message_box.h"
#include "model/color_work.h"
#include "model/palette.h"

namespace {

long refused(int message, const std::string& reason) {
    gui::show_message_with_reason(message, reason.c_str());
    return -1;
}

}  // namespace

long remap_to_palette_file(const char* path) {
    const std::string obstacle = read_obstacle(path);
    if (!obstacle.empty()) return refused(gui::MESSAGE_BAD_PALETTE_FILE, obstacle);
    const FileHead head = read_file_head(path, PALETTE_HEAD_BYTES);
    const PaletteFormatRow* recognised = recognise_palette(path, head.bytes.data(), head.bytes.size(), head.length);
    const PaletteFormatRow& format = recognised ? *recognised : palette_format(PaletteFormat::raw);
    PackfilePtr f(pack_fopen_regular(path));
    if (!f) return refused(gui::MESSAGE_READ_ERROR, read_failure_reason(path));
    const long long size = regular_file_bytes_left(f.get());
    // Entries past a short file's count keep the colours they have.
    PALETTE loaded;
    std::copy(edit_palette, edit_palette + PAL_SIZE, loaded);
    const PaletteReadResult result = format.read(f.get(), size > 0 ? static_cast<uint64_t>(size) : 0, loaded);
    if (result.status == PaletteReadStatus::bad_file) return refused(gui::MESSAGE_BAD_PALETTE_FILE, result.reason);
    if (result.status != PaletteReadStatus::ok) return refused(gui::MESSAGE_READ_ERROR, result.reason);
    return remap_to_palette(loaded);
}
