// Xlib "pbm" planar bitmaps, the Mode X layout: plane p holds columns p, p + 4,
// p + 8, ... of every row.  A header of b (bytes per plane row) and h, either
// one byte each ("tc") or 16-bit little-endian each ("djgpp"), then the four
// planes.  The variant is told apart by the file's length.
#include <utility>

#include "codec/memory_packfile.h"
#include "core/regular_file.h"
#include "files/save_report.h"
#include "files/sprite_files.h"
#include "gui/message_box.h"
#include "model/bank.h"
#include "model/history.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "shell/settings.h"

namespace {

constexpr int PLANES = 4;
constexpr uint64_t SHORT_HEADER = 2, LONG_HEADER = 4;

struct PbmHeader {
    int b = 0, h = 0;
    int pending = 0;            // pixel bytes already read with the header
    unsigned char bytes[2] = {0, 0};
};

bool size_fits(uint64_t file_size, uint64_t header, int b, int h) {
    // An image without pixels is no sprite, even though its length matches.
    return b > 0 && h > 0 && file_size == header + uint64_t(PLANES) * uint64_t(b) * uint64_t(h);
}

// Reads as much header as the longer variant has and decides which one the
// file is; the bytes the short variant does not use are its first pixels.
bool read_header(PACKFILE* f, uint64_t file_size, PbmHeader& header) {
    unsigned char head[LONG_HEADER] = {0, 0, 0, 0};
    const long got = pack_fread(head, LONG_HEADER, f);
    if (got >= long(SHORT_HEADER) && size_fits(file_size, SHORT_HEADER, head[0], head[1])) {
        header.b = head[0];
        header.h = head[1];
        header.pending = static_cast<int>(got - SHORT_HEADER);
        header.bytes[0] = head[2];
        header.bytes[1] = head[3];
        return true;
    }
    const int b = head[0] | (head[1] << 8), h = head[2] | (head[3] << 8);
    if (got == long(LONG_HEADER) && size_fits(file_size, LONG_HEADER, b, h)) {
        header.b = b;
        header.h = h;
        return true;
    }
    return false;
}

// The plane data in file order; false when the stream ends before the image.
bool read_planes(PACKFILE* f, PbmHeader& header, BITMAP* image) {
    int used = 0;
    for (int p = 0; p < PLANES; ++p) {
        for (int y = 0; y < header.h; ++y) {
            for (int k = 0; k < header.b; ++k) {
                const int c = used < header.pending ? header.bytes[used++] : pack_getc(f);
                if (c == EOF) return false;
                image->line[y][p + PLANES * k] = static_cast<unsigned char>(c);
            }
        }
    }
    return true;
}

}  // namespace

PbmRead read_pbm(PACKFILE* f, uint64_t file_size, BitmapPtr& image) {
    PbmHeader header;
    if (!read_header(f, file_size, header)) return PbmRead::bad_file;
    if (PLANES * header.b > MAX_SPRITE_SIZE || header.h > MAX_SPRITE_SIZE) return PbmRead::too_big;
    BitmapPtr loaded(new_bitmap(PLANES * header.b, header.h));
    if (!loaded) return PbmRead::no_memory;
    if (!read_planes(f, header, loaded.get())) return PbmRead::bad_file;
    image = std::move(loaded);
    return PbmRead::ok;
}

bool write_pbm(PACKFILE* f, BITMAP* source, int w, int h, bool one_byte_header) {
    if (w < 1 || h < 1 || w > MAX_SPRITE_SIZE || h > MAX_SPRITE_SIZE) return false;
    const int b = (w + PLANES - 1) / PLANES;
    if (one_byte_header) {
        pack_putc(b, f);
        pack_putc(h, f);
    } else {
        pack_iputw(b, f);
        pack_iputw(h, f);
    }
    for (int p = 0; p < PLANES; ++p)
        for (int y = 0; y < h; ++y)
            for (int k = 0; k < b; ++k) {
                const int x = p + PLANES * k;
                pack_putc(x < w ? getpixel(source, x, y) : 0, f);
            }
    return !pack_ferror(f);
}

bool load_pbm_sprite(const char* path) {
    const uint64_t size = file_size_ex(path);
    PackfilePtr f(pack_fopen_regular(path));
    BitmapPtr image;
    const PbmRead result = f ? read_pbm(f.get(), size, image) : PbmRead::bad_file;
    f.reset();
    switch (result) {
    case PbmRead::bad_file: gui::show_message(gui::MESSAGE_READ_ERROR); return false;
    case PbmRead::too_big: gui::show_message(gui::MESSAGE_SPRITE_TOO_BIG); return false;
    case PbmRead::no_memory: gui::show_message(gui::MESSAGE_NO_MEMORY); return false;
    case PbmRead::ok: break;
    }
    // One step of the history, the size included.
    EditStep step;
    set_clip_rect(work_bitmap, 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
    blit(image.get(), work_bitmap, 0, 0, 0, 0, image->w, image->h);
    set_sprite_size(image->w, image->h);
    note_sprite_file(path);
    return true;
}

bool save_pbm_sprite(const char* path) {
    if (!report_save_failure(safe_write_packfile(path, "w", [](PACKFILE* f) {
            return write_pbm(f, work_bitmap, sprite_w, sprite_h, settings.tc_pbm);
        })))
        return false;
    note_sprite_file(path);
    return true;
}
