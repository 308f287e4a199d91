// What the PNG reader and writer share around libpng: its memory taken through
// the editor's allocator, counted and capped; its errors brought back to one
// place with the message kept; its warnings silent (the editor prints nothing).
#pragma once

#include <png.h>
#include <setjmp.h>

#include <cstddef>

// One read or write.  libpng gets it as both its error and its memory
// pointer, so it must outlive the libpng structures made with it.
struct PngSession {
    size_t in_use = 0;      // bytes held now (libpng's plus those charged)
    size_t peak = 0;        // the most held at once
    size_t library = 0;     // libpng's own share of in_use
    size_t library_limit;   // libpng's allocations are refused beyond this
    bool out_of_memory = false;
    char message[96] = "";  // libpng's last error

    explicit PngSession(size_t library_limit) : library_limit(library_limit) {}
    // Counts memory the caller holds for the picture, for `peak`.
    void charge(size_t bytes);
    void release(size_t bytes);
};

// libpng's read and write structures on the session's memory and error
// handling; null without memory.
png_structp png_reader_for(PngSession& session);
png_structp png_writer_for(PngSession& session);

// Runs `body` with libpng's error handling armed: libpng reports any error by
// a long jump back here, and the answer is then false.  The jump skips C++
// destructors, so `body` must not own anything: what it fills belongs to the
// caller, who frees it whatever the answer.
template <typename Body>
bool png_guarded(png_structp png, Body&& body) {
    if (setjmp(png_jmpbuf(png))) return false;
    body();
    return true;
}
