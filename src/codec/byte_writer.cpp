// The checked write behind the PCX, PBM and palette savers.
#include "codec/byte_writer.h"

#include "codec/memory_packfile.h"
#include "codec/safe_write.h"
#include "gui/message_box.h"

SaveResult save_from_memory(const char* target, size_t capacity, const std::function<bool(PACKFILE* f)>& body) {
    MemorySink sink(capacity);
    if (!sink.get()) return SaveResult::no_memory;
    if (!body(sink.get()) || pack_ferror(sink.get())) return SaveResult::failed;
    return safe_write_bytes(target, sink.data(), sink.size()) ? SaveResult::ok : SaveResult::failed;
}

bool report_save_failure(SaveResult result) {
    if (result == SaveResult::no_memory) gui::show_message(gui::MESSAGE_NO_MEMORY);
    if (result == SaveResult::failed) gui::show_message(gui::MESSAGE_OPEN_ERROR);
    return result == SaveResult::ok;
}
