#include "cli/sprite_import.h"

#include <utility>

#include "cli/cli_failure.h"
#include "cli/printable_text.h"
#include "codec/pcx_codec.h"
#include "model/sprite.h"  // MAX_SPRITE_SIZE, the editor's canvas

namespace {

bool same_colors(const RGB* a, const RGB* b) {
    for (int i = 0; i < PAL_SIZE; ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

void remap(BITMAP* image, const RGB* image_palette, const RGB* target, int first) {
    unsigned char table[PAL_SIZE];
    build_remap_table(image_palette, target, first, table);
    apply_remap_table(image, table);
}

}  // namespace

PaletteMode default_palette_mode(const CliDatafile& data) {
    return data.exists ? PaletteMode::keep : PaletteMode::replace;
}

void PaletteChoice::apply(const std::string& source, ImportedImage& image) {
    if (!image.has_palette) return;
    switch (mode_) {
    case PaletteMode::keep: return;
    case PaletteMode::remap: remap(image.bitmap.get(), image.palette, data_.palette, 0); return;
    case PaletteMode::remap_not_zero: remap(image.bitmap.get(), image.palette, data_.palette, 1); return;
    case PaletteMode::replace: break;
    }
    if (same_colors(image.palette, data_.palette)) return;
    if (!replaced_from_.empty())
        fail(source, "its palette differs from that of " + printable(replaced_from_) +
                         ", which --palette replace gave the datafile");
    // The colours only: the filler bytes stay the datafile's, as the
    // editor's "Replace palette" leaves them.
    for (int i = 0; i < PAL_SIZE; ++i) {
        data_.palette[i].r = image.palette[i].r;
        data_.palette[i].g = image.palette[i].g;
        data_.palette[i].b = image.palette[i].b;
    }
    data_.has_palette = true;
    replaced_from_ = source;
}

namespace {

// A replaced sprite by the name the user gave for it, and by its own when
// that differs (a second DUP goes by DUP_3; an unnamed one by SPRITE_015).
std::string replaced_name(const SpriteTarget& t) {
    const std::string own = entry_name(t.entry);
    if (own == t.name) return printable(own);
    return printable(t.name) + (own.empty() ? " (unnamed)" : " (named " + printable(own) + ")");
}

}  // namespace

std::vector<std::string> put_sprites(CliDatafile& data, std::vector<NewSprite>& sprites) {
    std::vector<std::string> lines;
    for (NewSprite& s : sprites) {
        const int w = s.bitmap->w, h = s.bitmap->h;
        std::string line;
        if (s.target.entry) {
            line = replaced_name(s.target) + ": replaced, ";
            data.bank.replace_bitmap(s.target.entry, std::move(s.bitmap));
        } else {
            line = printable(s.target.name) + ": added, ";
            append_sprite(data.bank, s.target.name, std::move(s.bitmap));
        }
        line += std::to_string(w) + " x " + std::to_string(h);
        if (w > MAX_SPRITE_SIZE || h > MAX_SPRITE_SIZE) line += " (kept whole: larger than the editor's 128 x 128)";
        lines.push_back(line);
    }
    return lines;
}
