// The one rule that tells which format a file is, for every table of formats
// (images, palettes): first the formats with a signature, by the file's first
// bytes and whatever its name, since a file is often named after what it was
// meant to be rather than what it is; then by the name's extension, a format
// without a signature only when the file's length agrees with it (two such
// formats may share an extension); last by the extension alone, so that a
// file named like a format is refused with that format's own reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whether `name` ends in "." and one of `extensions` (lower case, without
// the dot), without regard to case.  A name that is all extension (".png",
// a hidden file) has none.
bool has_file_extension(const std::string& name, const std::vector<std::string>& extensions);

// A file's first bytes (as many as it has, up to the count asked for) and its
// length; nothing for a file that cannot be read.
struct FileHead {
    std::vector<unsigned char> bytes;
    uint64_t length = 0;
};
FileHead read_file_head(const std::string& path, size_t count);

// Rows have `signature(head, head_size)` (empty for none), `size_fits(head,
// head_size, size)` and `extensions`.  Null when nothing points to any row.
template <class Row>
const Row* recognise_format(const std::vector<Row>& rows, const std::string& name, const unsigned char* head,
                            size_t head_size, uint64_t size) {
    for (const Row& row : rows)
        if (row.signature && row.signature(head, head_size)) return &row;
    for (const Row& row : rows)
        if (!row.signature && row.size_fits && has_file_extension(name, row.extensions) &&
            row.size_fits(head, head_size, size))
            return &row;
    for (const Row& row : rows)
        if (has_file_extension(name, row.extensions)) return &row;
    return nullptr;
}
