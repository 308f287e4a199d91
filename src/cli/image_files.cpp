#include "cli/image_files.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "cli/cli_failure.h"
#include "codec/file_reasons.h"
#include "codec/memory_packfile.h"
#include "codec/pbm_codec.h"
#include "codec/pcx_check.h"
#include "codec/pcx_codec.h"
#include "codec/pcx_decode.h"
#include "codec/png_codec.h"
#include "codec/refusal_reasons.h"
#include "core/regular_file.h"

namespace {

const unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char PCX_MANUFACTURER = 10;  // the first byte of every PCX file

bool has_extension(const std::string& path, const char* extension) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    return strcasecmp(path.c_str() + dot + 1, extension) == 0;
}

uint64_t file_length(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// A PCX through the editor's own import path: the whole file read as the
// import reads it, its checks, then the decoding.
void read_pcx_image(const std::string& path, const RGB* target, int first, ImportedImage& out) {
    PCX_BYTES bytes;
    const PcxFileRead read = read_pcx_file(path.c_str(), bytes);
    if (read != PcxFileRead::ok) fail(path, pcx_file_refusal(path, read));
    if (bytes.data.get()[0] != PCX_MANUFACTURER) fail(path, "not a PNG, PCX or PBM image");
    const PcxCheck check = check_pcx(bytes.data.get(), bytes.size);
    if (check != PcxCheck::ok) fail(path, pcx_check_text(check));
    out.bitmap.reset(decode_pcx(bytes.data.get(), bytes.size, out.palette, target, first));
    if (!out.bitmap) fail(path, NO_MEMORY_TO_READ);
    out.has_palette = true;
}

void read_png_file(const std::string& path, const RGB* target, int first, ImportedImage& out) {
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    if (!f) fail(path, read_failure_reason(path));
    PngImage image;
    const PngRead result = read_png(f.get(), image);
    if (result != PngRead::ok) {
        const std::string detail = image.detail[0] ? std::string(" (") + image.detail + ")" : "";
        fail(path, png_read_text(result) + detail);
    }
    out.bitmap.reset(png_import_image(image, out.palette, target, first));
    if (!out.bitmap) fail(path, NO_MEMORY_TO_READ);
    out.has_palette = true;
}

void read_pbm_file(const std::string& path, uint64_t length, ImportedImage& out) {
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    if (!f) fail(path, read_failure_reason(path));
    const PbmRead read = read_pbm(f.get(), length, out.bitmap);
    if (read != PbmRead::ok) fail(path, pbm_read_text(read));
    out.has_palette = false;
}

// The first bytes, to tell a PNG by its signature.
bool starts_as_png(const std::string& path) {
    unsigned char head[sizeof PNG_SIGNATURE] = {};
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    return f && pack_fread(head, sizeof head, f.get()) == static_cast<long>(sizeof head) &&
           std::memcmp(head, PNG_SIGNATURE, sizeof head) == 0;
}

}  // namespace

void read_image_file(const std::string& path, const RGB* target, int first, ImportedImage& out) {
    const std::string obstacle = read_obstacle(path);
    if (!obstacle.empty()) fail(path, obstacle);
    const uint64_t length = file_length(path);
    if (starts_as_png(path)) return read_png_file(path, target, first, out);
    if (has_extension(path, "pbm")) return read_pbm_file(path, length, out);
    if (has_extension(path, "png")) fail(path, "not a PNG file (no PNG signature)");
    read_pcx_image(path, target, first, out);
}

const char* image_extension(ImageFormat format) {
    switch (format) {
    case ImageFormat::pcx: return "pcx";
    case ImageFormat::pbm: return "pbm";
    case ImageFormat::png: break;
    }
    return "png";
}

std::function<bool(PACKFILE*)> image_file_body(ImageFormat format, BITMAP* sprite, const RGB* palette,
                                               bool pbm_one_byte_header) {
    switch (format) {
    case ImageFormat::pcx: return [=](PACKFILE* f) { return write_pcx(f, sprite, palette); };
    case ImageFormat::pbm:
        return [=](PACKFILE* f) { return write_pbm(f, sprite, sprite->w, sprite->h, pbm_one_byte_header); };
    case ImageFormat::png: break;
    }
    return [=](PACKFILE* f) { return write_png(f, sprite, sprite->w, sprite->h, palette); };
}
