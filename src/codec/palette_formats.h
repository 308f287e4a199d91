// The palette file formats, one row each, as the image formats have theirs:
// what the Disk Op panel lists and names, which files the file list shows,
// how a file is told to be of a format, and the format's reader and writer.
// Adding a palette format is its codec and one row here.
//
// Pure format code: streams and palettes, no part of the interface.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A row's id, in the order the Disk Op panel lists them; the formats that
// can only be read come after the others.
enum class PaletteFormat : int { raw = 0, jasc = 1, gpl = 2, hex = 3, act = 4, png = 5, riff = 6 };

enum class PaletteReadStatus {
    ok,
    bad_file,    // not a file of the format: `reason` says why
    read_error,  // the file could not be read to its end
};

struct PaletteReadResult {
    PaletteReadStatus status = PaletteReadStatus::ok;
    std::string reason;
    int count = 0;  // ok: entries 0 .. count - 1 were read, the others kept
};

struct PaletteFormatRow {
    PaletteFormat id;
    const char* word;                     // the command line's --format value, "raw"
    const char* caption;                  // the Disk Op panel's, "Pal"
    std::vector<std::string> extensions;  // without the dot; the first is a save's
    // Whether the first bytes (up to PALETTE_HEAD_BYTES) are of this format;
    // null for a format without a signature.
    std::function<bool(const unsigned char* head, size_t size)> signature;
    // Formats without one: whether a file of `size` bytes starting with
    // these bytes may be one.
    std::function<bool(const unsigned char* head, size_t head_size, uint64_t size)> size_fits;
    // Reads the whole file of `size` bytes into `palette` (its fillers kept,
    // and the entries past the file's count); on any failure `palette` is as
    // it was.
    std::function<PaletteReadResult(PACKFILE* f, uint64_t size, RGB* palette)> read;
    // Writes all 256 entries; null for a format the editor only reads.
    std::function<bool(PACKFILE* f, const RGB* palette)> write;
};

constexpr size_t PALETTE_HEAD_BYTES = 16;

// Every format, in id order.
const std::vector<PaletteFormatRow>& palette_formats();
const PaletteFormatRow& palette_format(PaletteFormat id);
// The formats a palette can be saved in, in id order.
std::vector<const PaletteFormatRow*> writable_palette_formats();
// The writable row whose --format word this is; null for none.
const PaletteFormatRow* palette_format_of_word(const std::string& word);
// The writable row a save to `name` takes by its extension: the first row
// of that extension (".pal" is the raw palette); null for none.
const PaletteFormatRow* palette_format_of_name(const std::string& name);

// Which format a palette file is, by the rule of codec/format_recognition.h.
const PaletteFormatRow* recognise_palette(const std::string& name, const unsigned char* head, size_t head_size,
                                          uint64_t size);

// The file at `path` read into `palette` by the format it is recognised as;
// a file nothing points to is read as the raw palette, which tells why it is
// none.  A file missing, not regular or that the user may not read is a
// bad_file with that reason; one that then cannot be opened a read_error.
// On any failure `palette` is as it was.
PaletteReadResult read_palette_path(const std::string& path, RGB* palette);
