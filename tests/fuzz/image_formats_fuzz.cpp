// Fuzz target: the tables of formats as the editor and the command line use
// them.  Any bytes under any name are taken for at most one format, by the
// same rule whatever the name when a signature is in them; the format's
// reader refuses them or gives an image the sprite can hold, and an image
// read is written back by the same format's writer and read again as the
// same pixels.
#include <algorithm>
#include <cstring>
#include <string>

#include "codec/image_formats.h"
#include "codec/memory_packfile.h"
#include "codec/palette_formats.h"
#include "core/alloc.h"
#include "fuzz_support.h"

namespace {

const char* const NAMES[] = {"f.png", "f.pcx", "f.pbm", "f.pal", "f.bin"};
// The limit is on the area, not the sides: a 300 x 40 bitmap (12000 pixels) is still written back,
// a 200 x 100 one (20000) is only read.
constexpr int MAX_ROUND_TRIP_PIXELS = 128 * 128;

// Shrinks as the editor's size question does, to at most 128 a side.
bool shrink(int w, int h, int& target_w, int& target_h) {
    // Each side is cut on its own, so proportions are not kept: 300 x 40 becomes 128 x 40.
    target_w = std::min(w, 128);
    target_h = std::min(h, 128);
    return true;
}

bool same_pixels(BITMAP* a, BITMAP* b) {
    // The loops below run over a's size alone, so without this test a larger b could pass on the
    // corner it shares with a. Only colour indices are compared, not palettes.
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

ImageReadResult read(const ImageFormatRow& row, const unsigned char* data, size_t size, ImportedImage& out) {
    static PALETTE target;
    MemoryPackfile stream(data, size);
    // This is the one status for which check_read accepts an empty reason.
    if (!stream.get()) return {ImageReadStatus::no_memory, ""};
    ImageReadRequest request;
    request.target = target;
    request.choose_size = shrink;
    return row.read(stream.get(), size, request, out);
}

void check_read(const ImageFormatRow& row, const uint8_t* data, size_t size) {
    ImportedImage image;
    const ImageReadResult result = read(row, data, size, image);
    if (result.status != ImageReadStatus::ok) {
        fuzz::require(!result.reason.empty() || result.status == ImageReadStatus::no_memory,
                      "a refusal without its reason");
        return;
    }
    fuzz::require(image.bitmap != nullptr && bitmap_color_depth(image.bitmap.get()) == 8, "no 8-bit image");
    // The placed size is held to the bounds shrink gives; the bitmap's own size is tested apart,
    // below.
    fuzz::require(image.place_w >= 1 && image.place_h >= 1 && image.place_w <= 128 && image.place_h <= 128,
                  "an image placed at a size the sprite cannot hold");
    // Done before the size limit, so that large images too have their lines walked.
    fuzz::touch_pixels(image.bitmap.get());
    if (image.bitmap->w * image.bitmap->h > MAX_ROUND_TRIP_PIXELS) return;

    MemorySink sink;
    fuzz::require(sink.get() != nullptr, "no memory for the written image");
    fuzz::require(row.write(sink.get(), image.bitmap.get(), image.palette, ImageWriteOptions{}),
                  "an image read cannot be written by its format");
    ImportedImage again;
    // Stricter than the first read: here even no_memory stops the run.
    fuzz::require(read(row, sink.data(), sink.size(), again).status == ImageReadStatus::ok,
                  "an image written is refused by its own format");
    fuzz::require(same_pixels(image.bitmap.get(), again.bitmap.get()), "an image written back reads differently");
}

void check_palette(const uint8_t* data, size_t size) {
    const size_t head = std::min(size, PALETTE_HEAD_BYTES);
    const PaletteFormatRow* unnamed = recognise_palette("f.bin", data, head, size);
    // No row at all is fine; a row without a signature function, or whose signature does not
    // match, is not.
    fuzz::require(!unnamed || (unnamed->signature && unnamed->signature(data, head)),
                  "a palette without a name's extension taken for a format without its signature");
    // The extension alone must be enough here, whatever the bytes, which is why row can be used
    // below without a test.
    const PaletteFormatRow* row = recognise_palette("f.pal", data, head, size);
    fuzz::require(row != nullptr, "a .pal file not taken for a palette");
    MemoryPackfile stream(data, size);
    if (!stream.get()) return;
    // Marked entries: a read sets the first `count` of them and no others.
    PALETTE palette;
    // The marks 1, 2, 3 are themselves below 64, so untouched entries pass the range check below.
    for (int c = 0; c < PAL_SIZE; ++c) palette[c] = RGB{1, 2, 3, 4};
    const PaletteReadResult result = row->read(stream.get(), size, palette);
    // Checked both ways: the raw reader must succeed exactly when size_fits accepts the length.
    if (row->id == PaletteFormat::raw)
        fuzz::require((result.status == PaletteReadStatus::ok) == row->size_fits(data, head, size),
                      "the raw palette read a file of another length, or refused one of its own");
    // A refused read counts as 0 colours, so all 256 entries must still carry their marks. After a
    // read of 16 colours, entries 0 to 15 may change and 16 to 255 may not.
    const int count = result.status == PaletteReadStatus::ok ? result.count : 0;
    fuzz::require(result.status != PaletteReadStatus::ok || (count >= 1 && count <= PAL_SIZE),
                  "a palette read of no colours or of more than 256");
    for (int c = 0; c < PAL_SIZE; ++c) {
        fuzz::require(palette[c].r < 64 && palette[c].g < 64 && palette[c].b < 64, "a component above 63");
        fuzz::require(palette[c].filler == 4, "a filler changed");
        if (c >= count)
            fuzz::require(palette[c].r == 1 && palette[c].g == 2 && palette[c].b == 3,
                          "an entry past the file's colours changed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t head = std::min(size, IMAGE_HEAD_BYTES);
    const ImageFormatRow* unnamed = recognise_image("f.bin", data, head, size);
    fuzz::require(!unnamed || (unnamed->signature && unnamed->signature(data, head)),
                  "a file of no format's name taken for a format without its signature");
    // One slot per name is enough, since a name adds at most one row.
    const ImageFormatRow* checked[sizeof NAMES / sizeof NAMES[0]] = {};
    int count = 0;
    for (const char* name : NAMES) {
        const ImageFormatRow* row = recognise_image(name, data, head, size);
        // When unnamed is null the names may lead to different rows, and each of those is checked.
        if (unnamed) fuzz::require(row == unnamed, "a signature told apart by the file's name");
        // A row already reached through an earlier name is skipped, as its round trip would only
        // repeat.
        if (!row || std::find(checked, checked + count, row) != checked + count) continue;
        checked[count++] = row;
        check_read(*row, data, size);
    }
    // Runs for every input, including one already taken for an image.
    check_palette(data, size);
    return 0;
}
