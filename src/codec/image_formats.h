// The sprite image formats, one row each: what the Disk Op panel lists and
// names, which files the file list shows, the range of the configuration's
// Sprite format, what the command line's --format takes, how a file is told
// to be of a format, and the format's reader and writer.  Adding a format is
// its codec and one row here; every user of images goes through this table.
//
// Pure format code: streams and plain bitmaps, no part of the interface.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/alloc.h"

// A row's id: the number pelkin.cfg keeps for the Disk Op panel's Sprite
// format.  The numbers never change; a new format takes the next one.
enum class ImageFormat : int { pbm = 0, pcx = 1, png = 2 };

// What an image file gives, whatever its format.
struct ImportedImage {
    BitmapPtr bitmap;  // 8-bit
    // The image's colours (6-bit).  A true-colour picture comes matched to
    // the request's target and has the target's colours here.
    PALETTE palette = {};
    // False for a format without colours of its own (PBM): its pixel values
    // are taken as they are, whatever the palette handling.
    bool has_palette = false;
    // The opacity of each palette entry, when the file gives one (a palette
    // PNG's tRNS); a fully transparent colour becomes 0 under remapping.
    bool has_alpha = false;
    unsigned char alpha[PAL_SIZE] = {};
    // The size the picture is to be placed at: its own, or the one the
    // request's size choice gave (the bitmap then is stretched to it).
    int place_w = 0, place_h = 0;
};

// Asked once the image's size is known, before its pixels are decoded where
// the format allows: the size to place it at.  False cancels the read.
using ImageSizeChoice = std::function<bool(int w, int h, int& target_w, int& target_h)>;

struct ImageReadRequest {
    const RGB* target = nullptr;  // true-colour pictures are matched to it
    int first = 0;                // from this entry on (0 or 1)
    ImageSizeChoice choose_size;  // null: placed at its own size
};

enum class ImageReadStatus {
    ok,
    refused,    // not a valid file of the format: `reason` says why
    too_big,    // larger than a sprite, for a format that cannot be stretched
    no_memory,
    cancelled,  // the size choice said no
};

struct ImageReadResult {
    ImageReadStatus status = ImageReadStatus::ok;
    std::string reason;  // for the command line and the editor's boxes
    std::string detail;  // more for the command line (what a library said), or ""
};

struct ImageWriteOptions {
    bool pbm_one_byte_header = false;  // the Prefs "TC pbm" box, "--pbm tc"
};

struct ImageFormatRow {
    ImageFormat id;
    const char* word;  // the command line's --format value, "png"
    // The Disk Op panel's caption of the format, which may follow the
    // writing options (the PBM header kind).
    std::function<const char*(const ImageWriteOptions&)> caption;
    // Without the dot, in lower case; the first is the one a save gives.
    std::vector<std::string> extensions;
    // Formats with a signature: whether the file's first bytes (all there
    // are, up to IMAGE_HEAD_BYTES) are one of this format.  Null: none.
    std::function<bool(const unsigned char* head, size_t size)> signature;
    // Formats without one: whether a file of `size` bytes starting with
    // these bytes may be one (its length agreeing with its header).
    std::function<bool(const unsigned char* head, size_t head_size, uint64_t size)> size_fits;
    // Reads the whole file of `size` bytes from f.
    std::function<ImageReadResult(PACKFILE* f, uint64_t size, const ImageReadRequest& request, ImportedImage& out)>
        read;
    // Writes the whole 8-bit `sprite` with `palette`; false on a write error
    // or without memory.
    std::function<bool(PACKFILE* f, BITMAP* sprite, const RGB* palette, const ImageWriteOptions& options)> write;
};

// The bytes recognition looks at: a whole PCX header.
constexpr size_t IMAGE_HEAD_BYTES = 128;

// Every format, in id order.
const std::vector<ImageFormatRow>& image_formats();
int image_format_count();
// The row of an id; null for an id no row has.
const ImageFormatRow* find_image_format(ImageFormat id);
const ImageFormatRow* find_image_format(int id);
// The row whose --format word this is; null for none.
const ImageFormatRow* image_format_of_word(const std::string& word);

// Whether `name` ends in "." and one of the row's extensions, without
// regard to case.
bool names_image_format(const ImageFormatRow& row, const std::string& name);

// Which format a file is, by the rule of codec/format_recognition.h.
const ImageFormatRow* recognise_image(const std::string& name, const unsigned char* head, size_t head_size,
                                      uint64_t size);
// The same for a file on disk (its first bytes and its length); a file
// that cannot be read is recognised by its name alone.
const ImageFormatRow* recognise_image_file(const std::string& path);

// Reads the file at `path` with the row's reader: a file that is missing,
// not regular or unreadable is refused with the reason.
ImageReadResult read_image_path(const ImageFormatRow& row, const std::string& path, const ImageReadRequest& request,
                                ImportedImage& out);

// Adds a row to the table; for the test build only, which shows that a
// format needs nothing but its row.  The id must be the next free one.
void register_image_format_for_tests(ImageFormatRow row);
