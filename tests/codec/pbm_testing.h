// PBM files made byte by byte, for the codec and the editor's commands alike.
#pragma once

#include <cstddef>
#include <vector>

namespace pbm_testing {

using Bytes = std::vector<unsigned char>;

// A PBM of `b` x `h` declared in the given variant, pixel bytes 0, 1, 2, ...
inline Bytes pbm_file(int b, int h, bool one_byte, size_t pixel_bytes) {
    Bytes f;
    if (one_byte) {
        f = {static_cast<unsigned char>(b), static_cast<unsigned char>(h)};
    } else {
        f = {static_cast<unsigned char>(b & 0xff), static_cast<unsigned char>(b >> 8),
             static_cast<unsigned char>(h & 0xff), static_cast<unsigned char>(h >> 8)};
    }
    for (size_t i = 0; i < pixel_bytes; ++i) f.push_back(static_cast<unsigned char>(i));
    return f;
}

}  // namespace pbm_testing
