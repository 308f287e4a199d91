// Fuzz target: the C header of object indexes that names a v2.1 datafile's
// sprites.  The first byte is the palette's object index (as a signed byte, so
// -1, "no palette", is reachable), the second the number of sprites to name
// (0 to 31); the rest is the header's text.
#include <cctype>
#include <string>
#include <vector>

#include "codec/datafile_format.h"
#include "codec/datafile_header.h"
#include "codec/memory_packfile.h"
#include "fuzz_support.h"

namespace {

constexpr int MAX_NAMES = 31;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int palette_index = static_cast<signed char>(data[0]);
    const int count = data[1] & MAX_NAMES;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(default_sprite_name(i));
    const std::vector<std::string> before = names;

    MemoryPackfile stream(data + 2, size - 2);
    if (!stream.get()) return 0;
    read_index_header_stream(stream.get(), palette_index, names);

    fuzz::require(names.size() == before.size(), "the header changed the number of sprites");
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == before[i]) continue;
        const std::string& n = names[i];
        fuzz::require(!n.empty() && n.size() <= MAX_READ_NAME_LENGTH, "a header name of a length no line gives");
        for (char c : n) {
            fuzz::require(c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0',
                          "a header name with a blank or line end");
            fuzz::require(!std::islower(static_cast<unsigned char>(c)), "a header name not in upper case");
        }
    }
    return 0;
}
