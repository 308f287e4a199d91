// Fuzz target: a whole datafile as it lies on the disk, packed ("slh!", the
// whole file LZSS-compressed) and holding packed chunks inside, read by
// decode_datafile_file: the packed file's decoder, the chunk reader and the
// chunks' own decoder at once.  The first byte says how the rest is taken:
// even, the rest is the file as it is (a hostile compressed stream); odd, the
// rest is what the file holds after its signature, and the target packs it
// with Allegro's compressor, so that the search works on the datafile's
// structure while the file still goes the packed way.
//
// A file whose compressed data is sound must read exactly as what it unpacks
// to reads from memory: the same answer, layout, sprites, names and palette.
#include <allegro.h>
#include <allegro/lzss.h>

#include <vector>

#include "datafile_round_trip.h"
#include "codec/lzss_decoder.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr size_t MOST_UNPACKED = 16u << 20;
const unsigned char PACKED_SIGNATURE[] = {'s', 'l', 'h', '!'};
const unsigned char PLAIN_SIGNATURE[] = {'s', 'l', 'h', '.'};

Bytes packed_file(const uint8_t* body, size_t size) {
    Bytes file(PACKED_SIGNATURE, PACKED_SIGNATURE + 4);
    MemorySink sink(size + size / 8 + 64);
    LZSS_PACK_DATA* lzss = create_lzss_pack_data();
    if (!sink.get() || !lzss) fuzz::fail("no memory for Allegro's compressor");
    const int result = lzss_write(sink.get(), lzss, static_cast<int>(size), const_cast<uint8_t*>(body), 1);
    free_lzss_pack_data(lzss);
    if (result != 0 || pack_ferror(sink.get())) fuzz::fail("Allegro's compressor failed");
    file.insert(file.end(), sink.data(), sink.data() + sink.size());
    return file;
}

bool starts_with(const Bytes& b, const unsigned char* signature) {
    return b.size() >= 4 && std::equal(signature, signature + 4, b.begin());
}

// What follows the signature, unpacked; false when the packed data is corrupt
// or there is no signature.
bool unpacked_contents(const Bytes& file, Bytes& out) {
    if (starts_with(file, PLAIN_SIGNATURE)) {
        out.assign(file.begin() + 4, file.end());
        return true;
    }
    return starts_with(file, PACKED_SIGNATURE) && lzss_decode(file.data() + 4, file.size() - 4, out, MOST_UNPACKED);
}

void require_same(const DatafileContents& a, DatafileError ea, const DatafileContents& b, DatafileError eb) {
    fuzz::require(ea == eb, "the packed file and its contents give different answers");
    fuzz::require(a.layout == b.layout, "the packed file and its contents give different layouts");
    fuzz::require(a.entries.size() == b.entries.size(), "the packed file and its contents give different sprites");
    for (size_t i = 0; i < a.entries.size(); ++i) {
        fuzz::require(a.entries[i].name == b.entries[i].name, "a sprite name differs");
        const bool both = a.entries[i].bitmap && b.entries[i].bitmap;
        fuzz::require(both == (a.entries[i].bitmap || b.entries[i].bitmap), "a sprite's image is there only once");
        if (both)
            fuzz::require(fuzz::same_image(a.entries[i].bitmap.get(), b.entries[i].bitmap.get()), "a sprite's pixels differ");
    }
    for (int i = 0; i < PAL_SIZE; ++i) {
        const RGB &p = a.palette[i], &q = b.palette[i];
        fuzz::require(p.r == q.r && p.g == q.g && p.b == q.b && p.filler == q.filler, "a palette entry differs");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Bytes file = data[0] & 1 ? packed_file(data + 1, size - 1) : Bytes(data + 1, data + size);
    DatafileContents from_file;
    fuzz::starting_palette(from_file.palette);
    const DatafileError error = decode_datafile_file(fuzz::input_file(file.data(), file.size(), "dat"), from_file);
    fuzz::check_entries(from_file, error);

    Bytes contents;
    if (!unpacked_contents(file, contents)) return 0;
    MemoryPackfile stream(contents.data(), contents.size());
    if (!stream.get()) return 0;
    DatafileContents from_memory;
    fuzz::starting_palette(from_memory.palette);
    const DatafileError memory_error = decode_datafile_stream(stream.get(), from_memory);
    require_same(from_file, error, from_memory, memory_error);
    return 0;
}
