#include "made_up_format.h"

#include <cstring>

namespace made_up_format {

namespace {

const unsigned char SIGNATURE[] = {'P', 'K', 'T', 'S', 'T', 0};
constexpr size_t SIZE_BYTES = 2, PALETTE_BYTES = 3 * PAL_SIZE;
constexpr size_t HEADER = sizeof SIGNATURE + SIZE_BYTES + PALETTE_BYTES;

bool has_signature(const unsigned char* head, size_t n) {
    return n >= sizeof SIGNATURE && std::memcmp(head, SIGNATURE, sizeof SIGNATURE) == 0;
}

ImageReadResult read(PACKFILE* f, uint64_t size, const ImageReadRequest& request, ImportedImage& out) {
    std::vector<unsigned char> bytes(size);
    if (size < HEADER || pack_fread(bytes.data(), static_cast<long>(size), f) != static_cast<long>(size))
        return {ImageReadStatus::refused, "the file is cut short"};
    if (!has_signature(bytes.data(), bytes.size())) return {ImageReadStatus::refused, "not a TST file"};
    const int w = bytes[sizeof SIGNATURE], h = bytes[sizeof SIGNATURE + 1];
    if (w < 1 || h < 1 || size != HEADER + uint64_t(w) * h)
        return {ImageReadStatus::refused, "its length does not fit its size"};
    out.place_w = w;
    out.place_h = h;
    if (request.choose_size && !request.choose_size(w, h, out.place_w, out.place_h))
        return {ImageReadStatus::cancelled, ""};
    const unsigned char* colors = bytes.data() + sizeof SIGNATURE + SIZE_BYTES;
    for (int c = 0; c < PAL_SIZE; ++c) out.palette[c] = RGB{colors[3 * c], colors[3 * c + 1], colors[3 * c + 2], 0};
    out.bitmap.reset(create_bitmap_ex(8, w, h));
    if (!out.bitmap) return {ImageReadStatus::no_memory, "no memory"};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) putpixel(out.bitmap.get(), x, y, bytes[HEADER + size_t(y) * w + x]);
    out.has_palette = true;
    return {};
}

bool write(PACKFILE* f, BITMAP* sprite, const RGB* palette, const ImageWriteOptions&) {
    if (sprite->w > 255 || sprite->h > 255) return false;
    std::vector<unsigned char> bytes(SIGNATURE, SIGNATURE + sizeof SIGNATURE);
    bytes.push_back(static_cast<unsigned char>(sprite->w));
    bytes.push_back(static_cast<unsigned char>(sprite->h));
    for (int c = 0; c < PAL_SIZE; ++c) bytes.insert(bytes.end(), {palette[c].r, palette[c].g, palette[c].b});
    for (int y = 0; y < sprite->h; ++y)
        for (int x = 0; x < sprite->w; ++x) bytes.push_back(static_cast<unsigned char>(getpixel(sprite, x, y)));
    return pack_fwrite(bytes.data(), static_cast<long>(bytes.size()), f) == static_cast<long>(bytes.size());
}

}  // namespace

void register_format() {
    if (find_image_format(ID)) return;
    ImageFormatRow row;
    row.id = ID;
    row.word = "tst";
    row.caption = [](const ImageWriteOptions&) { return "Tst"; };
    row.extensions = {"tst"};
    row.signature = has_signature;
    row.read = read;
    row.write = write;
    register_image_format_for_tests(row);
}

RGB color(int c) {
    return RGB{static_cast<unsigned char>(c % 64), static_cast<unsigned char>(c / 4),
               static_cast<unsigned char>(63 - c % 64), 0};
}

std::vector<unsigned char> file(int w, int h, int (*pixel)(int x, int y)) {
    std::vector<unsigned char> bytes(SIGNATURE, SIGNATURE + sizeof SIGNATURE);
    bytes.push_back(static_cast<unsigned char>(w));
    bytes.push_back(static_cast<unsigned char>(h));
    for (int c = 0; c < PAL_SIZE; ++c) bytes.insert(bytes.end(), {color(c).r, color(c).g, color(c).b});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bytes.push_back(static_cast<unsigned char>(pixel(x, y)));
    return bytes;
}

}  // namespace made_up_format
