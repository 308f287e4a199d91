// The table of palette file formats and the rule that tells a file's format.
#include "codec/palette_formats.h"

#include <algorithm>
#include <cstring>

#include "codec/file_reasons.h"
#include "codec/format_recognition.h"
#include "codec/memory_packfile.h"
#include "codec/palette_binary.h"
#include "codec/palette_codec.h"
#include "codec/palette_text.h"
#include "codec/png_codec.h"
#include "core/regular_file.h"

namespace {

PaletteReadResult bad_file(std::string reason) { return {PaletteReadStatus::bad_file, std::move(reason), 0}; }

// The raw palette: 768 bytes and nothing else, told by its name and length.
PaletteReadResult read_raw(PACKFILE* f, uint64_t size, RGB* palette) {
    if (size != static_cast<uint64_t>(PALETTE_FILE_SIZE))
        return bad_file(std::string(palette_read_text(PaletteRead::wrong_size)) + ", not " + std::to_string(size));
    // Read into a copy first: a file cut short leaves the palette as it was.
    PALETTE loaded;
    std::copy(palette, palette + PAL_SIZE, loaded);
    if (!read_palette(f, loaded)) return {PaletteReadStatus::read_error, palette_read_text(PaletteRead::cut_short)};
    std::copy(loaded, loaded + PAL_SIZE, palette);
    return {PaletteReadStatus::ok, "", PAL_SIZE};
}

// The formats read whole: the file's bytes, at most `max` of them, handed to
// a reader of bytes, which refuses or sets the first entries.
using ByteReader = PaletteFileRead (*)(const std::vector<unsigned char>& bytes, RGB* palette);

PaletteReadResult read_whole(PACKFILE* f, uint64_t size, size_t max, RGB* palette, ByteReader reader) {
    if (size > max) return bad_file("it is larger than a palette file can be (" + std::to_string(size) + " bytes)");
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (size > 0 && pack_fread(bytes.data(), static_cast<long>(size), f) != static_cast<long>(size))
        return {PaletteReadStatus::read_error, "the file ends before its last byte", 0};
    const PaletteFileRead read = reader(bytes, palette);
    if (!read.reason.empty()) return bad_file(read.reason);
    return {PaletteReadStatus::ok, "", read.count};
}

template <PaletteFileRead (*Text)(const std::string&, RGB*)>
PaletteFileRead as_text(const std::vector<unsigned char>& bytes, RGB* palette) {
    return Text(std::string(bytes.begin(), bytes.end()), palette);
}

bool write_bytes(PACKFILE* f, const void* data, size_t size) {
    return pack_fwrite(data, static_cast<long>(size), f) == static_cast<long>(size) && !pack_ferror(f);
}

template <std::string (*Text)(const RGB*)>
bool write_text(PACKFILE* f, const RGB* palette) {
    const std::string text = Text(palette);
    return write_bytes(f, text.data(), text.size());
}

bool write_act(PACKFILE* f, const RGB* palette) {
    const std::vector<unsigned char> bytes = act_bytes(palette);
    return write_bytes(f, bytes.data(), bytes.size());
}

// A text format told by the line it starts with.
std::function<bool(const unsigned char*, size_t)> first_line_is(const char* line) {
    return [line](const unsigned char* head, size_t size) {
        const size_t n = std::strlen(line);
        return size >= n && std::memcmp(head, line, n) == 0;
    };
}

PaletteFormatRow row(PaletteFormat id, const char* word, const char* caption, std::vector<std::string> extensions) {
    PaletteFormatRow r;
    r.id = id;
    r.word = word;
    r.caption = caption;
    r.extensions = std::move(extensions);
    return r;
}

std::vector<PaletteFormatRow> make_rows() {
    std::vector<PaletteFormatRow> rows;

    PaletteFormatRow raw = row(PaletteFormat::raw, "raw", "Pal", {"pal"});
    raw.size_fits = [](const unsigned char*, size_t, uint64_t size) {
        return size == static_cast<uint64_t>(PALETTE_FILE_SIZE);
    };
    raw.read = read_raw;
    raw.write = write_palette;
    rows.push_back(raw);

    // JASC files share .pal with the raw palette: their first line tells them.
    PaletteFormatRow jasc = row(PaletteFormat::jasc, "jasc", "Jasc", {"pal"});
    jasc.signature = first_line_is(JASC_FIRST_LINE);
    jasc.read = [](PACKFILE* f, uint64_t size, RGB* p) {
        return read_whole(f, size, PALETTE_TEXT_MAX_BYTES, p, as_text<read_jasc_text>);
    };
    jasc.write = write_text<jasc_text>;
    rows.push_back(jasc);

    PaletteFormatRow gpl = row(PaletteFormat::gpl, "gpl", "Gpl", {"gpl"});
    gpl.signature = first_line_is(GPL_FIRST_LINE);
    gpl.read = [](PACKFILE* f, uint64_t size, RGB* p) {
        return read_whole(f, size, PALETTE_TEXT_MAX_BYTES, p, as_text<read_gpl_text>);
    };
    gpl.write = write_text<gpl_text>;
    rows.push_back(gpl);

    // A list of colours has no header: its name and a length a list can have.
    PaletteFormatRow hex = row(PaletteFormat::hex, "hex", "Hex", {"hex"});
    hex.size_fits = [](const unsigned char*, size_t, uint64_t size) { return size <= PALETTE_TEXT_MAX_BYTES; };
    hex.read = [](PACKFILE* f, uint64_t size, RGB* p) {
        return read_whole(f, size, PALETTE_TEXT_MAX_BYTES, p, as_text<read_hex_text>);
    };
    hex.write = write_text<hex_text>;
    rows.push_back(hex);

    PaletteFormatRow act = row(PaletteFormat::act, "act", "Act", {"act"});
    act.size_fits = [](const unsigned char*, size_t, uint64_t size) {
        return size == ACT_FILE_SIZE || size == ACT_COUNTED_FILE_SIZE;
    };
    act.read = [](PACKFILE* f, uint64_t size, RGB* p) {
        return read_whole(f, size, ACT_COUNTED_FILE_SIZE, p, read_act_bytes);
    };
    act.write = write_act;
    rows.push_back(act);

    PaletteFormatRow png = row(PaletteFormat::png, "png", "Png", {"png"});
    png.signature = starts_png;
    png.read = [](PACKFILE* f, uint64_t size, RGB* p) {
        return read_whole(f, size, SWATCH_PNG_MAX_BYTES, p, read_swatch_png);
    };
    png.write = write_swatch_png;
    rows.push_back(png);

    // Any RIFF file comes here, whatever its name, so that one of another
    // kind is refused as what it is rather than as a raw palette of the
    // wrong length.  Read only: the formats above cover every program.
    PaletteFormatRow riff = row(PaletteFormat::riff, "riff", "Riff", {"pal"});
    riff.signature = starts_riff;
    riff.read = [](PACKFILE* f, uint64_t size, RGB* p) {
        return read_whole(f, size, PALETTE_TEXT_MAX_BYTES, p, read_riff_bytes);
    };
    rows.push_back(riff);
    return rows;
}

}  // namespace

const std::vector<PaletteFormatRow>& palette_formats() {
    static const std::vector<PaletteFormatRow> rows = make_rows();
    return rows;
}

const PaletteFormatRow& palette_format(PaletteFormat id) { return palette_formats().at(static_cast<size_t>(id)); }

std::vector<const PaletteFormatRow*> writable_palette_formats() {
    std::vector<const PaletteFormatRow*> rows;
    for (const PaletteFormatRow& r : palette_formats())
        if (r.write) rows.push_back(&r);
    return rows;
}

const PaletteFormatRow* palette_format_of_word(const std::string& word) {
    for (const PaletteFormatRow* r : writable_palette_formats())
        if (word == r->word) return r;
    return nullptr;
}

const PaletteFormatRow* palette_format_of_name(const std::string& name) {
    for (const PaletteFormatRow* r : writable_palette_formats())
        if (has_file_extension(name, r->extensions)) return r;
    return nullptr;
}

const PaletteFormatRow* recognise_palette(const std::string& name, const unsigned char* head, size_t head_size,
                                          uint64_t size) {
    return recognise_format(palette_formats(), name, head, head_size, size);
}

PaletteReadResult read_palette_path(const std::string& path, RGB* palette) {
    const std::string obstacle = read_obstacle(path);
    if (!obstacle.empty()) return bad_file(obstacle);
    const FileHead head = read_file_head(path, PALETTE_HEAD_BYTES);
    const PaletteFormatRow* format = recognise_palette(path, head.bytes.data(), head.bytes.size(), head.length);
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    if (!f) return {PaletteReadStatus::read_error, read_failure_reason(path), 0};
    const long long size = regular_file_bytes_left(f.get());
    // The readers leave the palette as it was when the file cannot be read
    // to its end, and so a copy is read only where a reader might not.
    PALETTE loaded;
    std::copy(palette, palette + PAL_SIZE, loaded);
    const PaletteReadResult result = (format ? *format : palette_format(PaletteFormat::raw))
                                         .read(f.get(), size > 0 ? static_cast<uint64_t>(size) : 0, loaded);
    if (result.status == PaletteReadStatus::ok) std::copy(loaded, loaded + PAL_SIZE, palette);
    return result;
}
