// The coding: for each run of changed pixels, in row order, the number of
// unchanged pixels before it and its length (both as little-endian base-128
// numbers), then the exclusive-or of its pixels.  Gaps of up to two unchanged
// pixels are kept inside a run: coding them costs no more than a new run.
#include "model/history_diff.h"

#include <cstring>

namespace {

constexpr int MERGED_GAP = 2;

unsigned char& pixel(PictureRows rows, int p) { return rows[p / PICTURE_SIDE][p % PICTURE_SIDE]; }

bool differs(PictureRows a, PictureRows b, int p) { return pixel(a, p) != pixel(b, p); }

// The first changed pixel at or after p (PICTURE_PIXELS when there is none);
// whole rows that are equal are passed over at once.
int next_change(PictureRows a, PictureRows b, int p) {
    while (p < PICTURE_PIXELS) {
        const int row = p / PICTURE_SIDE;
        if (p % PICTURE_SIDE == 0 && std::memcmp(a[row], b[row], PICTURE_SIDE) == 0) {
            p += PICTURE_SIDE;
            continue;
        }
        if (differs(a, b, p)) return p;
        ++p;
    }
    return PICTURE_PIXELS;
}

// One past the last pixel of the run that starts at `start`.
int run_end(PictureRows a, PictureRows b, int start) {
    int end = start + 1;
    for (int p = end; p < PICTURE_PIXELS && p - end <= MERGED_GAP; ++p)
        if (differs(a, b, p)) end = p + 1;
    return end;
}

unsigned char* put_number(unsigned char* out, int n) {
    while (n >= 0x80) {
        *out++ = static_cast<unsigned char>(0x80 | (n & 0x7f));
        n >>= 7;
    }
    *out++ = static_cast<unsigned char>(n);
    return out;
}

// False when the coding ends inside the number.
bool get_number(const unsigned char*& in, const unsigned char* end, int* n) {
    int value = 0;
    for (int shift = 0; in < end && shift < 28; shift += 7) {
        const unsigned char byte = *in++;
        value |= (byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            *n = value;
            return true;
        }
    }
    return false;
}

}  // namespace

size_t encode_difference(PictureRows before, PictureRows after, unsigned char* out) {
    unsigned char* const first = out;
    int done = 0;  // pixels coded so far
    for (int start = next_change(before, after, 0); start < PICTURE_PIXELS;
         start = next_change(before, after, done)) {
        const int end = run_end(before, after, start);
        out = put_number(out, start - done);
        out = put_number(out, end - start);
        for (int p = start; p < end; ++p) *out++ = static_cast<unsigned char>(pixel(before, p) ^ pixel(after, p));
        done = end;
    }
    return static_cast<size_t>(out - first);
}

void apply_difference(const unsigned char* difference, size_t size, PictureRows picture) {
    const unsigned char* in = difference;
    const unsigned char* const end = difference + size;
    int p = 0;
    int skip = 0, length = 0;
    while (get_number(in, end, &skip) && get_number(in, end, &length)) {
        p += skip;
        for (int i = 0; i < length && in < end; ++i, ++p, ++in)
            if (p < PICTURE_PIXELS) pixel(picture, p) ^= *in;
        if (p >= PICTURE_PIXELS) return;
    }
}

void remap_difference(unsigned char* difference, size_t size, PictureRows picture, const unsigned char* table) {
    const unsigned char* in = difference;
    const unsigned char* const end = difference + size;
    int p = 0;
    int skip = 0, length = 0;
    while (get_number(in, end, &skip) && get_number(in, end, &length)) {
        p += skip;
        for (int i = 0; i < length && in < end; ++i, ++p, ++in) {
            if (p >= PICTURE_PIXELS) continue;
            unsigned char& here = pixel(picture, p);
            const unsigned char other = static_cast<unsigned char>(here ^ *in);
            difference[in - difference] = static_cast<unsigned char>(table[here] ^ table[other]);
            here = other;
        }
        if (p >= PICTURE_PIXELS) return;
    }
}
