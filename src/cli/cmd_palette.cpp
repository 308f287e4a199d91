// pelkin palette FILE.dat OUT [--format raw|jasc|gpl|hex|act|png]
// pelkin palette FILE.dat --set IN [--pixels keep|remap|remap-not-0]
#include <cerrno>
#include <iostream>
#include <string>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "cli/printable_text.h"
#include "codec/file_reasons.h"
#include "codec/palette_formats.h"
#include "codec/pcx_codec.h"
#include "codec/safe_write.h"

namespace {

// Pixels changed in every sprite of the bank.
struct Remapped {
    long pixels = 0;
    int sprites = 0;
};

// Every pixel of every sprite to the entry of `to` nearest its colour in
// `from`: the remapping of an import, so a colour lands where an image of it
// would.  remap-not-0 keeps colour 0 as it is and searches 1 to 255 only.
Remapped remap_bank(const SpriteBank& bank, const RGB* from, const RGB* to, PixelMode mode) {
    unsigned char table[PAL_SIZE];
    build_remap_table(from, to, mode == PixelMode::remap_not_zero ? 1 : 0, table);
    Remapped done;
    for (SPRITE_ENTRY* entry : bank.sprites()) {
        BITMAP* b = entry->bitmap;
        long changed = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) changed += table[b->line[y][x]] != b->line[y][x];
        if (changed == 0) continue;
        apply_remap_table(b, table);
        done.pixels += changed;
        ++done.sprites;
    }
    return done;
}

std::string plural(long n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

void write_palette_file(const PaletteOptions& options, std::ostream& out) {
    CliDatafile data;
    read_cli_datafile(options.file, data);
    const PaletteFormatRow& format = palette_format(options.format);
    const std::string obstacle = write_obstacle(options.out);
    if (!obstacle.empty()) fail(options.out, obstacle);
    errno = 0;
    if (safe_write_packfile(options.out.c_str(), "w", [&](PACKFILE* f) { return format.write(f, data.palette); }) !=
        SaveResult::ok)
        fail(options.out, write_failure_reason(options.out, errno));
    out << printable(options.out) << ": " << format.word << ", 256 colours\n";
    out.flush();
    if (!data.has_palette)
        std::cerr << "pelkin: " << printable(options.file) << ": holds no palette; Allegro's default palette was used\n";
}

void set_palette(const PaletteOptions& options, std::ostream& out) {
    const FolderLock lock = lock_datafile_folder(options.file);
    CliDatafile data;
    read_cli_datafile(options.file, data);
    PALETTE palette;
    std::copy(data.palette, data.palette + PAL_SIZE, palette);
    const PaletteReadResult read = read_palette_path(options.set_from, palette);
    if (read.status != PaletteReadStatus::ok) fail(options.set_from, read.reason);
    Remapped remapped;
    if (options.pixels != PixelMode::keep) remapped = remap_bank(data.bank, data.palette, palette, options.pixels);
    std::copy(palette, palette + PAL_SIZE, data.palette);
    write_cli_datafile(lock, options.file, data, data.layout, data.packed);

    out << printable(options.file) << ": " << read.count << " of 256 colours from " << printable(options.set_from);
    if (options.pixels == PixelMode::keep) out << "; pixels kept\n";
    else
        out << "; " << plural(remapped.pixels, "pixel", "pixels") << " of "
            << plural(remapped.sprites, "sprite", "sprites") << " remapped\n";
}

}  // namespace

void run_palette(const PaletteOptions& options, std::ostream& out) {
    if (options.set_from.empty()) write_palette_file(options, out);
    else set_palette(options, out);
}
