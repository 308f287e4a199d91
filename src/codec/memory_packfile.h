// Packfiles over memory.  Reading: a file read and checked once is decoded
// from exactly the bytes that were checked.  Writing: a file is first made
// whole in memory, then written to the disk with every write checked (the
// library's own file streams take a short write for a whole one).
#pragma once

#include <allegro.h>

#include <cstddef>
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

// A packfile that writes into a buffer of fixed capacity (taken through the
// editor's allocator).  Writing past the capacity is a stream error.
class MemorySink {
public:
    explicit MemorySink(size_t capacity);
    MemorySink(const MemorySink&) = delete;
    MemorySink& operator=(const MemorySink&) = delete;
    ~MemorySink();

    // Null when the buffer or the packfile could not be made.
    PACKFILE* get() const { return file_.get(); }
    const unsigned char* data() const { return target_.data; }
    size_t size() const { return target_.size; }

    struct Target {
        unsigned char* data;
        size_t capacity;
        size_t size;
        bool overflowed;
    };

private:
    Target target_;
    PackfilePtr file_;
};
