// Packfiles over memory.  Reading: a file read and checked once is decoded
// from exactly the bytes that were checked.  Writing: a file is first made
// whole in memory, then written to the disk with every write checked (the
// library's own file streams take a short write for a whole one).
#pragma once

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <memory>

struct PackfileCloser {
    void operator()(PACKFILE* f) const { if (f) pack_fclose(f); }
};
using PackfilePtr = std::unique_ptr<PACKFILE, PackfileCloser>;

class MemoryPackfile {
public:
    // The bytes must outlive the stream; they are never written.
    MemoryPackfile(const unsigned char* data, size_t size);
    MemoryPackfile(const MemoryPackfile&) = delete;
    MemoryPackfile& operator=(const MemoryPackfile&) = delete;

    // Null when the packfile could not be made.
    PACKFILE* get() const { return file_.get(); }

    struct Source {
        const unsigned char* data;
        size_t size;
        size_t pos;
    };

private:
    Source source_;
    PackfilePtr file_;
};

// A packfile that writes into memory, taken through the editor's allocator as
// the bytes arrive (so that tests can make it fail), up to `limit` bytes.
// Writing past the limit, or when memory runs out, is a stream error; the
// bytes written before it stay.
class MemorySink {
public:
    explicit MemorySink(size_t limit = SIZE_MAX);
    MemorySink(const MemorySink&) = delete;
    MemorySink& operator=(const MemorySink&) = delete;
    ~MemorySink();

    // Null when the packfile could not be made.
    PACKFILE* get() const { return file_.get(); }
    const unsigned char* data() const { return target_.data; }
    size_t size() const { return target_.size; }
    // The stream error came from memory running out, not from the limit.
    bool out_of_memory() const { return target_.out_of_memory; }

    struct Target {
        unsigned char* data;
        size_t capacity;  // allocated
        size_t limit;
        size_t size;
        bool overflowed;
        bool out_of_memory;
    };

private:
    Target target_;
    PackfilePtr file_;
};
