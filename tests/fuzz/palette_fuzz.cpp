// Fuzz target: raw palette files.  What loads is 6-bit, taken as it is when
// the file is 6-bit and scaled down when any component is above 63.
#include <algorithm>

#include "codec/memory_packfile.h"
#include "codec/palette_codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryPackfile stream(data, size);
    if (!stream.get()) return 0;
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i) palette[i] = RGB{1, 2, 3, 4};
    const bool read = read_palette(stream.get(), palette);
    fuzz::require(read == (size >= size_t(PALETTE_FILE_SIZE)), "a palette read that its length does not explain");
    const bool eight_bit = read && *std::max_element(data, data + PALETTE_FILE_SIZE) > 63;
    const int shift = eight_bit ? 2 : 0;
    for (int i = 0; i < PAL_SIZE; ++i) {
        const RGB& c = palette[i];
        fuzz::require(c.filler == 4, "a palette file changed a filler byte");
        if (!read) {
            fuzz::require(c.r == 1 && c.g == 2 && c.b == 3, "a refused palette file changed the palette");
            continue;
        }
        fuzz::require(c.r == data[3 * i] >> shift && c.g == data[3 * i + 1] >> shift && c.b == data[3 * i + 2] >> shift,
                      "a palette colour that is not the file's");
    }
    return 0;
}
