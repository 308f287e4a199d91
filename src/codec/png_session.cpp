// libpng's memory, errors and warnings, routed through the editor.
#include "codec/png_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/alloc.h"

namespace {

// Each block starts with its size, so that freeing it can be counted; the
// header keeps the block as aligned as malloc's.
constexpr size_t HEADER = alignof(std::max_align_t) > sizeof(size_t) ? alignof(std::max_align_t) : sizeof(size_t);

PngSession& session_of_memory(png_structp png) { return *static_cast<PngSession*>(png_get_mem_ptr(png)); }

png_voidp session_malloc(png_structp png, png_alloc_size_t bytes) {
    PngSession& s = session_of_memory(png);
    // library never exceeds the limit, so the difference cannot wrap.
    if (bytes > s.library_limit - s.library) {
        s.out_of_memory = true;
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(new_memory(HEADER + bytes));
    if (!block) {
        s.out_of_memory = true;
        return nullptr;
    }
    *reinterpret_cast<size_t*>(block) = bytes;
    s.library += bytes;
    s.charge(bytes);
    return block + HEADER;
}

void session_free(png_structp png, png_voidp p) {
    if (!p) return;
    PngSession& s = session_of_memory(png);
    unsigned char* block = static_cast<unsigned char*>(p) - HEADER;
    const size_t bytes = *reinterpret_cast<size_t*>(block);
    s.library -= bytes;
    s.release(bytes);
    std::free(block);
}

[[noreturn]] void session_error(png_structp png, png_const_charp message) {
    auto* s = static_cast<PngSession*>(png_get_error_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", message ? message : "");
    png_longjmp(png, 1);
}

void session_warning(png_structp, png_const_charp) {}

}  // namespace

void PngSession::charge(size_t bytes) {
    in_use += bytes;
    peak = std::max(peak, in_use);
}

void PngSession::release(size_t bytes) { in_use -= std::min(bytes, in_use); }

png_structp png_reader_for(PngSession& s) {
    return png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &s, session_error, session_warning, &s, session_malloc,
                                    session_free);
}

png_structp png_writer_for(PngSession& s) {
    return png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &s, session_error, session_warning, &s, session_malloc,
                                     session_free);
}
