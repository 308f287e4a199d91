// Reading PNG files: the checks made before libpng sees the file, the
// transforms that bring every kind of PNG to indices or to RGBA, and the
// decoding itself, row by row, under libpng's error handling and a cap on its
// memory, into the whole picture or into a smaller one that takes the pixels
// a stretch would.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "codec/memory_packfile.h"
#include "codec/pcx_check.h"  // the import's size limits, shared with PCX
#include "codec/png_codec.h"
#include "codec/png_session.h"

namespace {

constexpr unsigned char SIGNATURE[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
// Every PNG starts with its signature and the IHDR chunk: length, type, 13
// bytes of data (width, height, depth, colour type, ...), CRC.
constexpr size_t IHDR_DATA_BYTES = 13;
constexpr size_t PREFIX_BYTES = sizeof SIGNATURE + 4 + 4 + IHDR_DATA_BYTES + 4;
constexpr size_t OFFSET_IHDR_LENGTH = 8, OFFSET_IHDR_TYPE = 12, OFFSET_WIDTH = 16, OFFSET_HEIGHT = 20;
constexpr uint32_t PNG_MAX_SIZE = 0x7fffffff;

// The reader keeps no chunk but those of the image; the ones it skips are
// still read through and CRC-checked, and none may claim to be longer than
// this (an ICC profile or a long text stays well below).
constexpr png_alloc_size_t CHUNK_BYTES_MAX = 4 * 1024 * 1024;
constexpr png_uint_32 CHUNK_CACHE_MAX = 64;

constexpr int CHANNELS_INDEXED = 1;

// The stream libpng reads: first the prefix the checks have read already,
// then the rest of the packfile.
struct Source {
    PACKFILE* f;
    unsigned char prefix[PREFIX_BYTES];
    size_t prefix_size = 0;
    size_t prefix_pos = 0;
    bool cut_short = false;
};

void read_bytes(png_structp png, png_bytep out, size_t n) {
    Source& s = *static_cast<Source*>(png_get_io_ptr(png));
    const size_t from_prefix = std::min(n, s.prefix_size - s.prefix_pos);
    std::memcpy(out, s.prefix + s.prefix_pos, from_prefix);
    s.prefix_pos += from_prefix;
    n -= from_prefix;
    if (n == 0) return;
    // libpng asks for a chunk header, a CRC or a piece of chunk data at a time.
    if (n > PNG_MAX_SIZE || pack_fread(out + from_prefix, static_cast<long>(n), s.f) != static_cast<long>(n) ||
        pack_ferror(s.f)) {
        s.cut_short = true;
        png_error(png, "the file ends early");
    }
}

uint32_t big_endian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void say(PngImage& out, const char* text) { std::snprintf(out.detail, sizeof out.detail, "%s", text); }

// The signature and IHDR, read and judged before libpng is even started: a
// size beyond the limits is refused without allocating anything.
// A read of the whole picture also refuses more pixels than it would hold;
// one that shrinks it judges the size it gives instead, once chosen.
PngRead check_prefix(Source& s, bool whole, PngImage& out) {
    const long got = pack_fread(s.prefix, static_cast<long>(PREFIX_BYTES), s.f);
    s.prefix_size = got > 0 ? static_cast<size_t>(got) : 0;
    const size_t signature = std::min(s.prefix_size, sizeof SIGNATURE);
    if (s.prefix_size == 0 || std::memcmp(s.prefix, SIGNATURE, signature) != 0) return PngRead::not_png;
    if (s.prefix_size < PREFIX_BYTES) return PngRead::truncated;
    if (big_endian(s.prefix + OFFSET_IHDR_LENGTH) != IHDR_DATA_BYTES ||
        std::memcmp(s.prefix + OFFSET_IHDR_TYPE, "IHDR", 4) != 0) {
        say(out, "IHDR is not the first chunk");
        return PngRead::damaged;
    }
    const uint32_t w = big_endian(s.prefix + OFFSET_WIDTH), h = big_endian(s.prefix + OFFSET_HEIGHT);
    if (w == 0 || h == 0 || w > PNG_MAX_SIZE || h > PNG_MAX_SIZE) {
        say(out, "IHDR: invalid image size");
        return PngRead::damaged;
    }
    if (w > uint32_t(PCX_MAX_SIDE) || h > uint32_t(PCX_MAX_SIDE)) return PngRead::too_big;
    if (whole && uint64_t(w) * h > uint64_t(PCX_MAX_PIXELS)) return PngRead::too_big;
    return PngRead::ok;
}

struct ReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ReadStructs() = default;
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;
    ~ReadStructs() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// The reader's rules, set before the first chunk (setting them may allocate,
// and so fail, inside libpng).
void limit(png_structp png, Source& s) {
    png_set_read_fn(png, &s, read_bytes);
    png_set_user_limits(png, PCX_MAX_SIDE, PCX_MAX_SIDE);
    png_set_chunk_malloc_max(png, CHUNK_BYTES_MAX);
    png_set_chunk_cache_max(png, CHUNK_CACHE_MAX);
    // A damaged chunk is refused, even one the reader would skip.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    // Only IHDR, PLTE, tRNS, IDAT and IEND are used; gamma, colour profiles
    // and text are left aside, so the samples are taken as they stand.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

// What a transformed row looks like: a palette PNG keeps its indices, a byte
// each; everything else becomes 8-bit RGBA.
void choose_transforms(png_structp png, png_infop info, int& passes) {
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        if (depth < 8) png_set_packing(png);
    } else {
        const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        if (depth == 16) png_set_scale_16(png);
        if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (has_trns) png_set_tRNS_to_alpha(png);
        if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
        if (!(type & PNG_COLOR_MASK_ALPHA) && !has_trns) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

void take_palette(png_structp png, png_infop info, PngImage& out) {
    png_colorp colors = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colors, &count)) {
        for (int i = 0; i < count && i < PAL_SIZE; ++i)
            out.palette[i] = RGB{static_cast<unsigned char>(rgb_to_6bit(colors[i].red)),
                                 static_cast<unsigned char>(rgb_to_6bit(colors[i].green)),
                                 static_cast<unsigned char>(rgb_to_6bit(colors[i].blue)), 0};
    }
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (png_get_tRNS(png, info, &alpha, &alphas, nullptr) && alpha)
        for (int i = 0; i < alphas && i < PAL_SIZE; ++i) out.alpha[i] = alpha[i];
}

// The size the picture is read at and which of the file's pixels it takes:
// target pixel (i, j) is file pixel (i * w / tw, j * h / th), as stretch_blit
// picks them.  Since tw <= w and th <= h, no file row or column is taken twice.
struct Sampling {
    int w, h, tw, th;
    int file_row(int j) const { return static_cast<int>(int64_t(j) * h / th); }
    int file_column(int i) const { return static_cast<int>(int64_t(i) * w / tw); }
    bool whole_rows() const { return tw == w; }
};

// The picture the rows are decoded into, counted in the session.
bool allocate_picture(PngImage& out, bool indexed, PngSession& session) {
    if (indexed) {
        out.indexed.reset(new_bitmap(out.width, out.height));
        if (!out.indexed) return false;
        session.charge(size_t(out.width) * size_t(out.height));
        return true;
    }
    if (!allocate_rgba(out.rgba, out.width, out.height)) return false;
    session.charge(out.rgba.bytes());
    return true;
}

unsigned char* picture_row(const PngImage& out, int y) {
    return out.indexed ? out.indexed->line[y] : out.rgba.row(y);
}

void empty(PngImage& out) {
    out.width = out.height = 0;
    out.indexed.reset();
    out.rgba = RgbaImage{};
    for (int i = 0; i < PAL_SIZE; ++i) {
        out.palette[i] = RGB{0, 0, 0, 0};
        out.alpha[i] = 255;
    }
}

PngRead failure(const Source& s, const PngSession& session) {
    if (session.out_of_memory) return PngRead::no_memory;
    if (s.cut_short) return PngRead::truncated;
    return PngRead::damaged;
}

// A file row, decoded into `file_row`, gives the target row its pixels.
void take_columns(const Sampling& at, size_t pixel, const unsigned char* file_row, unsigned char* target) {
    for (int i = 0; i < at.tw; ++i)
        std::memcpy(target + size_t(i) * pixel, file_row + size_t(at.file_column(i)) * pixel, pixel);
}

// An interlaced file gives each row's pixels over several passes, and libpng
// writes into the row only the pixels of the pass: the ones earlier passes
// gave go back where they were before it does.
void give_columns_back(const Sampling& at, size_t pixel, const unsigned char* target, unsigned char* file_row) {
    for (int i = 0; i < at.tw; ++i)
        std::memcpy(file_row + size_t(at.file_column(i)) * pixel, target + size_t(i) * pixel, pixel);
}

// Every row of every pass through libpng.  A row the target takes lands in
// it: straight when it takes the row whole, else through `scratch` (a row of
// the file).  libpng decodes the others and keeps nothing of them.
void read_rows(png_structp png, int passes, const Sampling& at, size_t pixel, unsigned char* scratch,
               const PngImage& out) {
    for (int pass = 0; pass < passes; ++pass) {
        int j = 0;  // the next target row
        for (int y = 0; y < at.h; ++y) {
            const bool taken = j < at.th && at.file_row(j) == y;
            unsigned char* target = taken ? picture_row(out, j++) : nullptr;
            if (!target || at.whole_rows()) {
                png_read_row(png, target, nullptr);
                continue;
            }
            if (passes > 1) give_columns_back(at, pixel, target, scratch);
            png_read_row(png, scratch, nullptr);
            take_columns(at, pixel, scratch, target);
        }
    }
}

// The target size the caller chose, within the file's own; false to stop.
bool choose_size(const PngSizeChoice* choose, Sampling& at) {
    at.tw = at.w;
    at.th = at.h;
    if (choose && !(*choose)(at.w, at.h, at.tw, at.th)) return false;
    at.tw = std::clamp(at.tw, 1, at.w);
    at.th = std::clamp(at.th, 1, at.h);
    return true;
}

// The read after the prefix passed: libpng set up with the limits, the header
// and transforms, the size chosen, the picture allocated, the rows decoded,
// the end checked.
PngRead decode(Source& s, PngSession& session, const PngSizeChoice* choose, PngImage& out) {
    ReadStructs r;
    r.png = png_reader_for(session);
    if (!r.png) return PngRead::no_memory;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return PngRead::no_memory;
    int passes = 1;
    if (!png_guarded(r.png, [&] {
            limit(r.png, s);
            png_read_info(r.png, r.info);
            choose_transforms(r.png, r.info, passes);
        }))
        return failure(s, session);

    Sampling at{static_cast<int>(png_get_image_width(r.png, r.info)),
                static_cast<int>(png_get_image_height(r.png, r.info)), 0, 0};
    const bool indexed = png_get_color_type(r.png, r.info) == PNG_COLOR_TYPE_PALETTE;
    const size_t pixel = indexed ? CHANNELS_INDEXED : RgbaImage::BYTES_PER_PIXEL;
    if (png_get_rowbytes(r.png, r.info) != size_t(at.w) * pixel) {
        say(out, "unexpected row layout");
        return PngRead::damaged;
    }
    if (indexed) take_palette(r.png, r.info, out);
    if (!choose_size(choose, at)) return PngRead::cancelled;
    if (int64_t(at.tw) * at.th > PCX_MAX_PIXELS) return PngRead::too_big;
    out.width = at.tw;
    out.height = at.th;
    if (!allocate_picture(out, indexed, session)) return PngRead::no_memory;
    MemoryPtr<> scratch;
    if (!at.whole_rows()) {
        scratch.reset(static_cast<unsigned char*>(new_memory(size_t(at.w) * pixel)));
        if (!scratch) return PngRead::no_memory;
        session.charge(size_t(at.w) * pixel);
    }

    if (!png_guarded(r.png, [&] {
            read_rows(r.png, passes, at, pixel, scratch.get(), out);
            png_read_end(r.png, nullptr);
        }))
        return failure(s, session);
    return PngRead::ok;
}

PngRead read_any(PACKFILE* f, const PngSizeChoice* choose, PngImage& out) {
    empty(out);
    out.detail[0] = '\0';
    out.peak_bytes = 0;
    if (!f) return PngRead::not_png;
    Source source{f};
    PngRead result = check_prefix(source, choose == nullptr, out);
    if (result == PngRead::ok) {
        PngSession session(PNG_LIBRARY_MEMORY_MAX);
        result = decode(source, session, choose, out);
        if (result != PngRead::ok && result != PngRead::cancelled && !out.detail[0]) say(out, session.message);
        out.peak_bytes = session.peak;
    }
    if (result != PngRead::ok) empty(out);
    return result;
}

}  // namespace

bool starts_png(const unsigned char* head, size_t size) {
    return size >= sizeof SIGNATURE && std::memcmp(head, SIGNATURE, sizeof SIGNATURE) == 0;
}

const char* png_read_text(PngRead result) {
    switch (result) {
    case PngRead::ok: return "the file was read";
    case PngRead::not_png: return "not a PNG file";
    case PngRead::truncated: return "the file is cut short";
    case PngRead::damaged: return "the file is damaged";
    case PngRead::too_big: return "the image is larger than an import takes";
    case PngRead::no_memory: return "not enough memory";
    case PngRead::cancelled: return "the read was cancelled";
    }
    return "unknown";
}

PngRead read_png(PACKFILE* f, PngImage& out) { return read_any(f, nullptr, out); }

PngRead read_png_stretched(PACKFILE* f, const PngSizeChoice& choose, PngImage& out) {
    return read_any(f, &choose, out);
}

PngRead read_png(const unsigned char* data, size_t size, PngImage& out) {
    MemoryPackfile stream(data, size);
    const PngRead result = read_png(stream.get(), out);
    return stream.get() ? result : PngRead::no_memory;
}

BITMAP* png_import_image(PngImage& image, RGB* palette, const RGB* target, int first) {
    if (image.indexed) {
        for (int i = 0; i < PAL_SIZE; ++i) palette[i] = image.palette[i];
        return image.indexed.release();
    }
    return match_rgba_for_import(image.rgba, target, first, palette);
}
