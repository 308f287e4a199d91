// The datafile targets' common part: read a body from the fuzzer's bytes, check
// what the reader promises about every entry, and when the body was read whole,
// write what was read with the editor's own writer and read that back: it must
// give the same sprites, names and palette.
#pragma once

#include <allegro.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "files/datafile_reader.h"
#include "files/datafile_writer.h"
#include "files/memory_packfile.h"
#include "fuzz_support.h"

namespace fuzz {

// A bank that borrows the entries' names and bitmaps (it frees nothing).
class BorrowedBank {
public:
    explicit BorrowedBank(const DatafileContents& contents) {
        entries_.reserve(contents.entries.size());
        for (const DatafileEntry& e : contents.entries) {
            entries_.push_back({const_cast<char*>(e.name.c_str()), e.bitmap.get(), nullptr, nullptr});
        }
        for (size_t i = 0; i < entries_.size(); ++i) {
            entries_[i].prev = i ? &entries_[i - 1] : nullptr;
            entries_[i].next = i + 1 < entries_.size() ? &entries_[i + 1] : nullptr;
        }
        bank.first = bank.current_sprite = entries_.empty() ? nullptr : &entries_[0];
        bank.count = static_cast<int>(entries_.size());
    }
    SPRITE_BANK bank{nullptr, nullptr, 0};

private:
    std::vector<SPRITE_ENTRY> entries_;
};

inline void check_entries(const DatafileContents& out, DatafileError error) {
    for (const DatafileEntry& e : out.entries) {
        require(e.name.size() <= MAX_READ_NAME_LENGTH, "a name longer than the reader keeps");
        require(std::strlen(e.name.c_str()) == e.name.size(), "a name with a zero byte inside");
        for (char c : e.name) require(!std::islower(static_cast<unsigned char>(c)), "a name not in upper case");
        if (!e.bitmap) {
            require(error == DatafileError::no_memory, "an entry without an image after a load that had memory");
            continue;
        }
        BITMAP* b = e.bitmap.get();
        require(bitmap_color_depth(b) == 8, "an image that is not 8-bit");
        require(b->w > 0 && b->h > 0 && static_cast<long long>(b->w) * b->h <= MAX_IMAGE_PIXELS,
                "an image of a size the reader refuses");
        touch_pixels(b);
    }
}

inline bool same_image(BITMAP* a, BITMAP* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->line[y], b->line[y], a->w) != 0) return false;
    return true;
}

// A palette every reader leaves recognisable where a file does not reach it.
inline void starting_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = RGB{static_cast<unsigned char>(i % 64), 7, 63, 1};
}

inline void read_back(const DatafileContents& first, DatafileLayout layout) {
    BorrowedBank borrowed(first);
    // Room for the palette object and, per sprite, its name, tags, sizes and pixels.
    size_t room = 2 * PAL_OBJECT_BYTES;
    for (const DatafileEntry& e : first.entries) room += 64 + e.name.size() + size_t(e.bitmap->w) * e.bitmap->h;
    MemorySink sink(room);
    require(sink.get() != nullptr, "no memory for the rewritten datafile");
    if (!write_datafile_body(sink.get(), borrowed.bank, first.palette, layout, nullptr)) {
        // The one thing a body read whole may hold that the writer refuses.
        require(layout == DatafileLayout::v21 && first.entries.size() + 1 > MAX_FORMAT_SIZE,
                "the writer refused what the reader read");
        return;
    }
    MemoryPackfile again(sink.data(), sink.size());
    DatafileContents second;
    starting_palette(second.palette);
    require(read_datafile_stream(again.get(), second) == DatafileError::none, "a rewritten datafile fails to read");
    require(second.layout == layout, "a rewritten datafile changed layout");
    require(second.entries.size() == first.entries.size(), "a rewritten datafile has another number of sprites");
    for (size_t i = 0; i < first.entries.size(); ++i) {
        require(second.entries[i].name == first.entries[i].name, "a sprite name changed on the way round");
        require(same_image(second.entries[i].bitmap.get(), first.entries[i].bitmap.get()),
                "a sprite's pixels changed on the way round");
    }
    for (int i = 0; i < PAL_SIZE; ++i) {
        const RGB &a = first.palette[i], &b = second.palette[i];
        require(a.r == b.r && a.g == b.g && a.b == b.b, "a palette colour changed on the way round");
        if (layout == DatafileLayout::v22) require(a.filler == b.filler, "a palette filler changed on the way round");
    }
}

struct ReadOutcome {
    DatafileError error;
    int allocations;  // made by the reading
};

inline ReadOutcome read_and_check(const uint8_t* data, size_t size, DatafileLayout layout, bool short_of_memory) {
    MemoryPackfile stream(data, size);
    if (!stream.get()) return {DatafileError::none, 0};
    DatafileContents out;
    starting_palette(out.palette);
    const int before = allocations_made();
    const DatafileError error = read_datafile_body(stream.get(), layout, out);
    const int made = allocations_made() - before;
    require(out.layout == layout, "the reader forgot the layout it was given");
    check_entries(out, error);
    // A v2.1 palette is read as 8-bit components made 6-bit.
    if (layout == DatafileLayout::v21) {
        for (int i = 0; i < PAL_SIZE; ++i)
            require(out.palette[i].r < 64 && out.palette[i].g < 64 && out.palette[i].b < 64,
                    "a v2.1 palette component above 63");
    }
    if (error == DatafileError::none && !short_of_memory) read_back(out, layout);
    return {error, made};
}

// Reads the body once as it is, and once more with one of the allocations the
// first reading made failing (which one follows from the input), so that
// every way of running out of memory half-way meets hostile files too.
inline int fuzz_datafile_body(const uint8_t* data, size_t size, DatafileLayout layout) {
    const ReadOutcome first = read_and_check(data, size, layout, false);
    if (first.allocations > 0) {
        fail_allocation(1 + static_cast<int>(size % static_cast<size_t>(first.allocations)));
        const ReadOutcome second = read_and_check(data, size, layout, true);
        fail_allocation(0);
        if (first.error == DatafileError::none)
            require(second.error == DatafileError::no_memory, "a read that ran out of memory did not say so");
    }
    return 0;
}

}  // namespace fuzz
