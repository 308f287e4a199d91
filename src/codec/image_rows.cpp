// The shipped image formats as rows of the table: each codec's reader and
// writer behind the table's one shape, and how each is told by its bytes.
#include "codec/image_rows.h"

#include <cstring>
#include <utility>

#include "codec/pbm_codec.h"
#include "codec/pcx_check.h"
#include "codec/pcx_codec.h"
#include "codec/pcx_decode.h"
#include "codec/png_codec.h"
#include "codec/refusal_reasons.h"

namespace {

// ---- Xlib PBM: no signature; the length agrees with the header ---------------

constexpr uint64_t PBM_PLANES = 4;

bool pbm_header_fits(uint64_t header, uint64_t b, uint64_t h, uint64_t size) {
    return b > 0 && h > 0 && size == header + PBM_PLANES * b * h;
}

bool pbm_size_fits(const unsigned char* head, size_t n, uint64_t size) {
    if (n >= 2 && pbm_header_fits(2, head[0], head[1], size)) return true;
    return n >= 4 && pbm_header_fits(4, head[0] | head[1] << 8, head[2] | head[3] << 8, size);
}

ImageReadResult read_pbm_row(PACKFILE* f, uint64_t size, const ImageReadRequest&, ImportedImage& out) {
    const PbmRead read = read_pbm(f, size, out.bitmap);
    switch (read) {
    case PbmRead::ok: break;
    case PbmRead::too_big: return {ImageReadStatus::too_big, pbm_read_text(read)};
    case PbmRead::no_memory: return {ImageReadStatus::no_memory, NO_MEMORY_TO_READ};
    default: return {ImageReadStatus::refused, pbm_read_text(read)};
    }
    out.has_palette = false;
    out.place_w = out.bitmap->w;
    out.place_h = out.bitmap->h;
    return {};
}

ImageFormatRow pbm_row() {
    ImageFormatRow row;
    row.id = ImageFormat::pbm;
    row.word = "pbm";
    row.caption = [](const ImageWriteOptions& o) {
        return o.pbm_one_byte_header ? "Xlib pbm (tc)" : "Xlib pbm (djgpp)";
    };
    row.extensions = {"pbm"};
    row.size_fits = pbm_size_fits;
    row.read = read_pbm_row;
    row.write = [](PACKFILE* f, BITMAP* sprite, const RGB*, const ImageWriteOptions& o) {
        return write_pbm(f, sprite, sprite->w, sprite->h, o.pbm_one_byte_header);
    };
    return row;
}

// ---- PCX: the header's manufacturer, version, encoding and depth -------------

bool pcx_signature(const unsigned char* head, size_t n) {
    constexpr unsigned char MANUFACTURER = 10, RLE = 1;
    constexpr size_t HEADER = 128, VERSION = 1, ENCODING = 2, BITS = 3, Planes = 65;
    if (n < HEADER || head[0] != MANUFACTURER || head[ENCODING] != RLE) return false;
    const unsigned char v = head[VERSION], bits = head[BITS], planes = head[Planes];
    return (v == 0 || (v >= 2 && v <= 5)) && (bits == 1 || bits == 8) && (planes == 1 || planes == 3 || planes == 4);
}

// The whole file in memory, so that what is decoded is what was checked.
ImageReadResult read_pcx_bytes(PACKFILE* f, uint64_t size, PcxBytes& bytes) {
    if (size == 0) return {ImageReadStatus::refused, pcx_file_read_text(PcxFileRead::bad_length)};
    if (size > static_cast<uint64_t>(PCX_MAX_FILE_BYTES))
        return {ImageReadStatus::refused, "the image is larger than an import takes"};
    bytes.data.reset(static_cast<unsigned char*>(new_memory(static_cast<size_t>(size))));
    if (!bytes.data) return {ImageReadStatus::no_memory, NO_MEMORY_TO_READ};
    bytes.size = static_cast<size_t>(size);
    if (pack_fread(bytes.data.get(), static_cast<long>(size), f) != static_cast<long>(size) || pack_ferror(f))
        return {ImageReadStatus::refused, pcx_file_read_text(PcxFileRead::cannot_read)};
    return {};
}

ImageReadResult read_pcx_row(PACKFILE* f, uint64_t size, const ImageReadRequest& request, ImportedImage& out) {
    PcxBytes bytes;
    ImageReadResult result = read_pcx_bytes(f, size, bytes);
    if (result.status != ImageReadStatus::ok) return result;
    PcxInfo info;
    const PcxCheck check = check_pcx(bytes.data.get(), bytes.size, &info);
    if (check != PcxCheck::ok) return {ImageReadStatus::refused, pcx_check_text(check)};
    out.place_w = info.width;
    out.place_h = info.height;
    if (request.choose_size && !request.choose_size(info.width, info.height, out.place_w, out.place_h))
        return {ImageReadStatus::cancelled, ""};
    out.bitmap.reset(decode_pcx(bytes.data.get(), bytes.size, out.palette, request.target, request.first));
    if (!out.bitmap) return {ImageReadStatus::no_memory, NO_MEMORY_TO_READ};
    out.has_palette = true;
    return result;
}

ImageFormatRow pcx_row() {
    ImageFormatRow row;
    row.id = ImageFormat::pcx;
    row.word = "pcx";
    row.caption = [](const ImageWriteOptions&) { return "Pcx"; };
    row.extensions = {"pcx"};
    row.signature = pcx_signature;
    row.read = read_pcx_row;
    row.write = [](PACKFILE* f, BITMAP* sprite, const RGB* palette, const ImageWriteOptions&) {
        return write_pcx(f, sprite, palette);
    };
    return row;
}

// ---- PNG: its eight-byte signature ---------------------------------------------

ImageReadResult png_refusal(PngRead read, const PngImage& image) {
    switch (read) {
    case PngRead::cancelled: return {ImageReadStatus::cancelled, ""};
    case PngRead::no_memory: return {ImageReadStatus::no_memory, png_read_text(read)};
    case PngRead::not_png: return {ImageReadStatus::refused, png_read_text(read), "no PNG signature"};
    default: return {ImageReadStatus::refused, png_read_text(read), image.detail};
    }
}

// A size choice reads the rows straight into the chosen size, so that a huge
// picture in a small file never needs more than a row of it.
ImageReadResult read_png_row(PACKFILE* f, uint64_t, const ImageReadRequest& request, ImportedImage& out) {
    PngImage image;
    const PngRead read = request.choose_size ? read_png_stretched(f, request.choose_size, image) : read_png(f, image);
    if (read != PngRead::ok) return png_refusal(read, image);
    if (image.indexed) {
        out.has_alpha = true;
        std::memcpy(out.alpha, image.alpha, sizeof out.alpha);
    }
    out.bitmap.reset(png_import_image(image, out.palette, request.target, request.first));
    if (!out.bitmap) return {ImageReadStatus::no_memory, NO_MEMORY_TO_READ};
    out.has_palette = true;
    out.place_w = out.bitmap->w;
    out.place_h = out.bitmap->h;
    return {};
}

ImageFormatRow png_row() {
    ImageFormatRow row;
    row.id = ImageFormat::png;
    row.word = "png";
    row.caption = [](const ImageWriteOptions&) { return "Png"; };
    row.extensions = {"png"};
    row.signature = starts_png;
    row.read = read_png_row;
    row.write = [](PACKFILE* f, BITMAP* sprite, const RGB* palette, const ImageWriteOptions&) {
        return write_png(f, sprite, sprite->w, sprite->h, palette);
    };
    return row;
}

}  // namespace

std::vector<ImageFormatRow> shipped_image_formats() { return {pbm_row(), pcx_row(), png_row()}; }
