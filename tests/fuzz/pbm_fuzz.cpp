// Fuzz target: Xlib PBM files of either header variant, told apart by the
// file's length.  A file that loads must be written back, in the variant it
// came in, to exactly the same bytes: the format leaves no room for anything
// else.
#include <cstring>
#include <vector>

#include "codec/memory_packfile.h"
#include "codec/pbm_codec.h"
#include "core/alloc.h"
#include "fuzz_support.h"
#include "model/sprite.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        // Without memory for the image a file is refused as such, whatever it holds.
        MemoryPackfile stream(data, size);
        if (!stream.get()) return 0;
        BitmapPtr image;
        fail_allocation(1);
        const PbmRead result = read_pbm(stream.get(), size, image);
        fail_allocation(0);
        fuzz::require(!image, "a PBM read without memory gave an image");
        fuzz::require(result != PbmRead::ok, "a PBM read without memory succeeded");
    }
    MemoryPackfile stream(data, size);
    if (!stream.get()) return 0;
    BitmapPtr image;
    const PbmRead result = read_pbm(stream.get(), size, image);
    if (result != PbmRead::ok) {
        fuzz::require(!image, "a refused PBM left an image");
        return 0;
    }
    fuzz::require(image != nullptr, "a PBM read without an image");
    const int w = image->w, h = image->h;
    fuzz::require(w > 0 && h > 0 && w % 4 == 0 && w <= MAX_SPRITE_SIZE && h <= MAX_SPRITE_SIZE,
                  "a PBM image of a size the editor cannot hold");
    fuzz::touch_pixels(image.get());

    const bool one_byte_header = size == 2 + size_t(w) * h;
    fuzz::require(one_byte_header || size == 4 + size_t(w) * h, "a PBM whose length fits neither variant");
    MemorySink sink(size);
    fuzz::require(sink.get() != nullptr, "no memory for the rewritten PBM");
    fuzz::require(write_pbm(sink.get(), image.get(), w, h, one_byte_header), "a loaded PBM cannot be written");
    fuzz::require(sink.size() == size && std::memcmp(sink.data(), data, size) == 0,
                  "a PBM written back differs from the file it was read from");
    return 0;
}
