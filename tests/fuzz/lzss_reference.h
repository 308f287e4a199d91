// A slow model of Allegro's LZSS decoder, lzss_read, that also knows which
// window bytes were ever written: the window starts cleared up to 4078 bytes,
// as Allegro clears it, and the rest counts as unwritten until the decoding
// writes there.  It gives the bytes lzss_read gives and says whether lzss_read
// would have copied an unwritten byte (heap garbage, different on every run);
// it stops there.  The strict decoder must accept exactly the streams this
// model finds sound, with the same bytes, and refuse the others after the
// same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzss_reference {

constexpr int WINDOW = 4096;
constexpr int CLEARED = WINDOW - 18;

struct Decoding {
    std::vector<unsigned char> bytes;  // at most `most`
    bool copies_unwritten = false;     // stopped at a copy of an unwritten byte
};

inline Decoding decode(const uint8_t* data, size_t size, size_t most) {
    Decoding d;
    unsigned char window[WINDOW] = {};
    bool written[WINDOW];
    for (int p = 0; p < WINDOW; ++p) written[p] = p < CLEARED;
    int r = CLEARED;
    unsigned flags = 0;
    size_t pos = 0;
    auto next = [&]() -> int { return pos < size ? data[pos++] : -1; };
    auto put = [&](unsigned char c) {
        window[r] = c;
        written[r] = true;
        r = (r + 1) % WINDOW;
        d.bytes.push_back(c);
    };
    while (d.bytes.size() < most) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            const int c = next();
            if (c < 0) break;
            flags = static_cast<unsigned>(c) | 0xFF00;
        }
        if (flags & 1) {
            const int c = next();
            if (c < 0) break;
            put(static_cast<unsigned char>(c));
            continue;
        }
        const int low = next();
        if (low < 0) break;
        const int high = next();
        if (high < 0) break;
        const int from = low | ((high & 0xF0) << 4), length = (high & 0x0F) + 3;
        for (int k = 0; k < length && d.bytes.size() < most; ++k) {
            const int p = (from + k) % WINDOW;
            if (!written[p]) {
                d.copies_unwritten = true;
                return d;
            }
            put(window[p]);
        }
    }
    return d;
}

}  // namespace lzss_reference
