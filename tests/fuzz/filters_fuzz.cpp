// Fuzz target: the filter definitions file, read from memory through the
// reader's stream form.  Whatever the words, the list that comes out holds at
// most 1000 filters with short, blank-free names and numbers within the limits
// that keep applying a filter free of overflow.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/alloc.h"
#include "fuzz_support.h"
#include "ops/filter_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    // The reader prints a dot per filter; nobody reads them here.
    if (!std::freopen("/dev/null", "w", stdout)) fuzz::fail("no /dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // fmemopen needs at least one byte: an empty file is a single blank.
    static const char blank[] = " ";
    std::FILE* f = size ? fmemopen(const_cast<uint8_t*>(data), size, "r") : fmemopen(const_cast<char*>(blank), 1, "r");
    if (!f) return 0;
    // Once with one of the allocations failing (which one follows from the
    // input): the list is then empty, nothing kept, nothing leaked.
    const int before = allocations_made();
    load_filters_stream(f);
    const int made = allocations_made() - before;
    free_filters();
    rewind(f);
    fail_allocation(1 + static_cast<int>(size % static_cast<size_t>(made)));
    const bool loaded_short = load_filters_stream(f);
    fail_allocation(0);
    fuzz::require(!loaded_short && filter_count == 0 && filter_list == nullptr,
                  "a filter file read without memory kept filters");
    rewind(f);
    const bool loaded = load_filters_stream(f);
    std::fclose(f);
    fuzz::require(loaded, "a filter file in memory failed to load");
    fuzz::require(filter_count >= 0 && filter_count <= MAX_FILTERS, "more filters than the list holds");
    fuzz::require(filter_list != nullptr && filter_list[filter_count] == nullptr, "the list has no end marker");
    for (int i = 0; i < filter_count; ++i) {
        const FILTER* filter = filter_list[i];
        fuzz::require(filter != nullptr && filter->filter_name != nullptr, "a filter without a name");
        const size_t length = std::strlen(filter->filter_name);
        fuzz::require(length >= 1 && length <= size_t(FILTER_NAME_LENGTH), "a filter name of the wrong length");
        for (size_t c = 0; c < length; ++c)
            fuzz::require(!std::isspace(static_cast<unsigned char>(filter->filter_name[c])), "a blank in a filter name");
        fuzz::require(filter->divisor >= -FILTER_NUMBER_LIMIT && filter->divisor <= FILTER_NUMBER_LIMIT,
                      "a divisor beyond the limit");
        for (int k = 0; k < FILTER_KERNEL_SIZE; ++k)
            fuzz::require(filter->kernel[k] >= -FILTER_NUMBER_LIMIT && filter->kernel[k] <= FILTER_NUMBER_LIMIT,
                          "a coefficient beyond the limit");
    }
    free_filters();
    return 0;
}
