#include "cli/image_files.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "cli/cli_failure.h"
#include "cli/file_reasons.h"
#include "cli/pbm_bytes.h"
#include "core/regular_file.h"
#include "files/memory_packfile.h"
#include "files/pcx_check.h"
#include "files/pcx_decode.h"
#include "files/png_codec.h"
#include "files/sprite_files.h"

namespace {

const unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char PCX_MANUFACTURER = 10;  // the first byte of every PCX file

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

bool has_extension(const std::string& path, const char* extension) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    return strcasecmp(path.c_str() + dot + 1, extension) == 0;
}

uint64_t file_length(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

const char* pcx_check_text(PcxCheck c) {
    switch (c) {
    case PcxCheck::too_short: return "too short for a PCX file";
    case PcxCheck::not_pcx: return "not a PNG, PCX or PBM image";
    case PcxCheck::unsupported_depth: return "a kind of PCX that is not taken (256 colours or true colour are)";
    case PcxCheck::empty_image: return "the PCX image is empty";
    case PcxCheck::too_big: return "the image is larger than an import takes";
    case PcxCheck::bad_row_length: return "damaged PCX: its rows are shorter than the image";
    case PcxCheck::truncated: return "the PCX file is cut short";
    case PcxCheck::ok: break;
    }
    return "not a valid PCX file";
}

void read_pcx_file(const std::string& path, uint64_t length, const RGB* target, int first, ImportedImage& out) {
    if (length > static_cast<uint64_t>(PCX_MAX_FILE_BYTES)) fail(path, "the image is larger than an import takes");
    std::unique_ptr<unsigned char, FreeDeleter> data(static_cast<unsigned char*>(new_memory(length ? length : 1)));
    if (!data) fail(path, "not enough memory to read it");
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    if (!f || pack_fread(data.get(), static_cast<long>(length), f.get()) != static_cast<long>(length))
        fail(path, "could not be read");
    if (length == 0 || data.get()[0] != PCX_MANUFACTURER) fail(path, "not a PNG, PCX or PBM image");
    const PcxCheck check = check_pcx(data.get(), length);
    if (check != PcxCheck::ok) fail(path, pcx_check_text(check));
    out.bitmap.reset(decode_pcx(data.get(), length, out.palette, target, first));
    if (!out.bitmap) fail(path, "not enough memory to read it");
    out.has_palette = true;
}

void read_png_file(const std::string& path, const RGB* target, int first, ImportedImage& out) {
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    if (!f) fail(path, "could not be read");
    PngImage image;
    const PngRead result = read_png(f.get(), image);
    if (result != PngRead::ok) {
        const std::string detail = image.detail[0] ? std::string(" (") + image.detail + ")" : "";
        fail(path, png_read_text(result) + detail);
    }
    out.bitmap.reset(png_import_image(image, out.palette, target, first));
    if (!out.bitmap) fail(path, "not enough memory to read it");
    out.has_palette = true;
}

void read_pbm_file(const std::string& path, uint64_t length, ImportedImage& out) {
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    if (!f) fail(path, "could not be read");
    switch (cli_pbm::read_pbm(f.get(), length, out.bitmap)) {
    case PbmRead::ok: break;
    case PbmRead::bad_file: fail(path, "not a valid PBM file: its length fits neither kind of header");
    case PbmRead::too_big: fail(path, "a PBM image larger than 128 x 128 is not taken");
    case PbmRead::no_memory: fail(path, "not enough memory to read it");
    }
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
    read_pcx_file(path, length, target, first, out);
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
        return [=](PACKFILE* f) { return cli_pbm::write_pbm(f, sprite, sprite->w, sprite->h, pbm_one_byte_header); };
    case ImageFormat::png: break;
    }
    return [=](PACKFILE* f) { return write_png(f, sprite, sprite->w, sprite->h, palette); };
}
