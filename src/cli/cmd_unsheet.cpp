// pelkin unsheet SHEET.png FILE.dat --cell WxH [--padding P] [--name PREFIX] [--palette MODE]
// pelkin unsheet SHEET.png FILE.dat --json SHEET.json [--palette MODE]
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "codec/file_reasons.h"
#include "cli/json_reader.h"
#include "cli/printable_text.h"
#include "cli/safe_names.h"
#include "cli/sheet_json.h"
#include "cli/sprite_import.h"
#include "cli/sprite_names.h"
#include "codec/datafile_format.h"
#include "core/regular_file.h"

namespace {

// No description comes near this; it keeps a wrong file from filling memory.
constexpr long MAX_JSON_BYTES = 64L * 1024 * 1024;

// Returns the whole file or ends in fail; a partly read text is never handed on.
std::string read_text_file(const std::string& path) {
    const std::string obstacle = read_obstacle(path);
    if (!obstacle.empty()) fail(path, obstacle);
    std::FILE* f = fopen_regular(path.c_str());
    if (!f) fail(path, "could not be read");
    std::string text;
    char piece[65536];
    size_t n;
    // The size is tested before each append, so text can pass the limit by one piece at most. A
    // file of exactly 64 MiB is accepted; one byte more is appended and then refused below.
    while ((n = std::fread(piece, 1, sizeof piece, f)) > 0 && text.size() <= static_cast<size_t>(MAX_JSON_BYTES))
        text.append(piece, n);
    // fread gives 0 both at the end and on an error. Only ferror tells them apart, and it has to
    // be asked before the file is closed.
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) fail(path, "could not be read");
    if (text.size() > static_cast<size_t>(MAX_JSON_BYTES)) fail(path, "is too large for a sheet's description");
    return text;
}

// Pelkin's own descriptions name sprites: their names come back whole, an
// "X.PNG" too.  Another tool's name the image files it packed ("walk_01.png"),
// which lose their extension as the files an import takes do.
bool names_sprites(const JsonValue& document) {
    const JsonValue* meta = document.member("meta");
    // A description without "meta" or "app", or whose "app" is no string, counts as another
    // tool's.
    const JsonValue* app = meta ? meta->member("app") : nullptr;
    return app && app->kind == JsonValue::Kind::string && app->text == SHEET_APP;
}

SheetDescription described_sheet(const std::string& path) {
    JsonValue document;
    std::string error;
    if (!read_json(read_text_file(path), document, error)) fail(path, "not valid JSON: " + error);
    SheetDescription d;
    if (!sheet_frames_from_json(document, d.frames, error) || !sheet_tags_from_json(document, d.frames, d.tags, error))
        fail(path, error);
    const bool sprite_names = names_sprites(document);
    for (SheetFrame& f : d.frames) {
        f.name = sprite_name_from_text(sprite_names ? f.name : without_image_extension(f.name));
        // Only Pelkin's own descriptions are known to mean by "repeats" a
        // sprite shown again.
        f.repeats = sprite_names ? sprite_name_from_text(f.repeats) : "";
    }
    return d;
}

// The sprite each frame is meant for.  Two frames meant for one sprite would
// put one in place of the other.
std::vector<SpriteTarget> frame_targets(const std::vector<SheetFrame>& frames, const CliDatafile& data,
                                        const std::string& description) {
    // Built once from the bank as it was loaded, so the target of a frame does not depend on the
    // frames before it.
    const SpriteTargets targets(data.bank, SpriteTargets::From::sheets);
    std::vector<SpriteTarget> out;
    out.reserve(frames.size());
    std::unordered_map<std::string, size_t> first_of;
    for (size_t i = 0; i < frames.size(); ++i) {
        out.push_back(targets.for_sheet_name(frames[i].name));
        if (out.back().name.empty()) continue;  // new unnamed sprites, each its own
        // emplace leaves an existing key alone, so on a clash it->second is still the first
        // frame's index, and the message can name both. The key is the folded name, while the
        // message shows the name as it is.
        const auto [it, fresh] = first_of.emplace(folded_name(out.back().name), i);
        if (!fresh)
            fail(description, frames[it->second].label + " and " + frames[i].label + " both name the sprite " +
                                  printable(out.back().name));
    }
    return out;
}

// Reads the bitmap's rows directly, with no clipping, so the rectangle must lie inside the sheet.
bool holds_a_pixel(BITMAP* sheet, const SheetRect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (sheet->line[y][x] != 0) return true;
    return false;
}

// The grid's cells up to the last that holds a pixel other than 0 (the rest
// is the unused end of the last row), named PREFIX_000, PREFIX_001, ...
std::vector<SheetFrame> grid_frames(const UnsheetOptions& options, BITMAP* sheet) {
    // options.cell must hold a value. build_unsheet sets it whenever --cell is given, and
    // run_unsheet comes here only without a description.
    const std::vector<SheetRect> cells = grid_cells(sheet->w, sheet->h, *options.cell, options.padding);
    if (cells.empty())
        fail(options.sheet, "is " + std::to_string(sheet->w) + " x " + std::to_string(sheet->h) +
                                " pixels, smaller than one cell of " + std::to_string(options.cell->w) + " x " +
                                std::to_string(options.cell->h));
    // Counts back from the end, so only blank cells at the end go. With pixels in cells 0, 2 and 5
    // of 8, used is 6, and the blank cells 1, 3 and 4 still become sprites, which keeps the
    // numbering in step with the grid.
    size_t used = cells.size();
    while (used > 0 && !holds_a_pixel(sheet, cells[used - 1])) --used;
    if (used == 0) fail(options.sheet, "no cell holds a pixel other than 0");
    const std::string prefix =
        upper_case_name(options.prefix.empty() ? sprite_name_for_file(options.sheet) : options.prefix);
    std::vector<SheetFrame> frames;
    for (size_t i = 0; i < used; ++i) {
        // Room for '_', the 20 digits of the largest 64-bit size_t and the closing zero. The width
        // of 3 is a minimum: cell 7 gives "_007", cell 1000 gives "_1000".
        char number[24];
        std::snprintf(number, sizeof number, "_%03zu", i);
        SheetFrame f;
        f.name = prefix + number;
        f.frame = cells[i];
        // A cell is not trimmed, so the sprite that cut makes is as large as the cell itself.
        f.source_w = cells[i].w;
        f.source_h = cells[i].h;
        frames.push_back(f);
    }
    return frames;
}

void check_inside(const std::vector<SheetFrame>& frames, BITMAP* sheet, const std::string& json) {
    for (size_t i = 0; i < frames.size(); ++i) {
        const SheetRect& r = frames[i].frame;
        // Added as long long, since x + w of two large ints from a description could overflow an
        // int and seem to fit.
        if (static_cast<long long>(r.x) + r.w > sheet->w || static_cast<long long>(r.y) + r.h > sheet->h)
            fail(json, frames[i].label + " reaches outside the " + std::to_string(sheet->w) + " x " +
                           std::to_string(sheet->h) + " sheet");
    }
}

// Makes a sprite of the source size and puts the frame at its offset. A 20 x 24 frame at offset 6,
// 4 in a 32 x 32 source gets margins of colour 0: 6 columns on each side and 4 rows above and
// below.
BitmapPtr cut(BITMAP* sheet, const SheetFrame& f) {
    BitmapPtr sprite(new_bitmap(f.source_w, f.source_h));
    if (!sprite) throw std::bad_alloc();
    clear_to_color(sprite.get(), 0);
    blit(sheet, sprite.get(), f.frame.x, f.frame.y, f.offset_x, f.offset_y, f.frame.w, f.frame.h);
    return sprite;
}

bool same_pixels(BITMAP* a, BITMAP* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (!std::equal(a->line[y], a->line[y] + a->w, b->line[y])) return false;
    return true;
}

// The frames to be put into sprites: all but those that show an earlier
// frame's sprite again ("repeats"), which take that frame's target.  A
// repeat whose pixels were changed on the sheet is a picture of its own, and
// goes into a sprite of its own name as any other frame does.
std::vector<NewSprite> sprites_to_put(BITMAP* sheet, const std::vector<SheetFrame>& frames,
                                      std::vector<SpriteTarget>& targets) {
    std::vector<NewSprite> sprites;
    std::vector<BITMAP*> cut_of(frames.size(), nullptr);
    std::unordered_map<std::string, size_t> place_of;
    sprites.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        BitmapPtr picture = cut(sheet, frames[i]);
        const auto first = frames[i].repeats.empty() ? place_of.end() : place_of.find(frames[i].repeats);
        if (first != place_of.end() && same_pixels(cut_of[first->second], picture.get())) {
            targets[i] = targets[first->second];
            continue;
        }
        place_of.emplace(frames[i].name, i);
        cut_of[i] = picture.get();
        sprites.push_back({targets[i], std::move(picture)});
    }
    return sprites;
}

// The description's animations, their frames naming the sprites the frames
// go into.  A frame that goes into a new unnamed sprite cannot be shown by
// one: an animation names its sprites.
std::vector<Animation> tagged_animations(const SheetDescription& d, const std::vector<SpriteTarget>& targets,
                                         const std::string& description) {
    std::vector<Animation> out;
    for (const SheetTag& tag : d.tags) {
        Animation a;
        a.name = tag.name;
        a.direction = tag.direction;
        a.loop = tag.loop;
        for (size_t i = tag.from; i <= tag.to; ++i) {
            if (targets[i].name.empty())
                fail(description, "tag \"" + printable(tag.name) + "\" holds " + d.frames[i].label +
                                      ", which names no sprite (an animation shows named sprites)");
            a.frames.push_back({targets[i].name, d.frames[i].duration});
        }
        out.push_back(a);
    }
    return out;
}

// Each animation of the description in place of the datafile's of that name,
// or after them; a line for each.
std::vector<std::string> put_animations(AnimationSet& set, std::vector<Animation>& animations) {
    std::vector<std::string> lines;
    for (Animation& a : animations) {
        const std::string frames = std::to_string(a.frames.size()) + (a.frames.size() == 1 ? " frame" : " frames");
        const std::string line = "animation " + printable(a.name);
        if (Animation* old = find_animation(set, a.name)) {
            *old = std::move(a);
            lines.push_back(line + ": replaced, " + frames);
        } else {
            set.list.push_back(std::move(a));
            lines.push_back(line + ": added, " + frames);
        }
    }
    return lines;
}

}  // namespace

void run_unsheet(const UnsheetOptions& options, std::ostream& out) {
    const FolderLock lock = lock_datafile_folder(options.file);
    CliDatafile data;
    read_or_start_cli_datafile(options.file, data);
    SheetDescription described;
    std::vector<SheetFrame>& frames = described.frames;
    std::vector<SpriteTarget> targets;
    std::vector<Animation> animations;
    if (!options.json.empty()) {
        described = described_sheet(options.json);
        targets = frame_targets(frames, data, options.json);
        // A v2.1 datafile has no room for animations: they would be lost
        // with the command telling of success.
        if (!described.tags.empty() && data.layout == DatafileLayout::v21)
            fail(options.file, "is v2.1, which cannot hold the description's animations; pelkin convert " +
                                   printable(options.file) + " " + printable(options.file) +
                                   " --layout v22 makes it v2.2 first");
    }

    PaletteChoice palette(options.palette.value_or(default_palette_mode(data)), data);
    ImportedImage sheet;
    read_image_file(options.sheet, data.palette, palette.first_matched_entry(), sheet);
    palette.apply(options.sheet, sheet);
    if (options.json.empty()) {
        frames = grid_frames(options, sheet.bitmap.get());
        targets = frame_targets(frames, data, options.sheet);
    } else {
        check_inside(frames, sheet.bitmap.get(), options.json);
    }

    std::vector<NewSprite> sprites = sprites_to_put(sheet.bitmap.get(), frames, targets);
    sheet.bitmap.reset();
    if (!options.json.empty()) animations = tagged_animations(described, targets, options.json);
    std::vector<std::string> lines = put_sprites(data, sprites);
    for (std::string& line : put_animations(data.animations, animations)) lines.push_back(std::move(line));
    write_cli_datafile(lock, options.file, data, data.layout, data.packed);
    for (const std::string& line : lines) out << line << "\n";
}
