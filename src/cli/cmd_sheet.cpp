// pelkin sheet FILE.dat OUT.png [--json OUT.json] [--columns N] [--padding P] [NAME...]
#include <climits>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "codec/file_reasons.h"
#include "cli/printable_text.h"
#include "cli/sheet_json.h"
#include "cli/sheet_layout.h"
#include "cli/sprite_choice.h"
#include "cli/sprite_names.h"
#include "codec/datafile_format.h"
#include "codec/png_codec.h"
#include "codec/safe_write.h"

namespace {

std::string base_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The real path of a folder, ending in "/"; "" when it cannot be found.
std::string real_folder(const std::string& path) {
    char resolved[PATH_MAX];
    if (!realpath(folder_of(path).c_str(), resolved)) return "";
    const std::string folder = resolved;
    return folder.back() == '/' ? folder : folder + "/";
}

// How the description names the PNG: relative to the description's own
// folder, as tools and engines look for it.
std::string image_seen_from(const std::string& image, const std::string& json) {
    std::string from = real_folder(json), to = real_folder(image);
    if (from.empty() || to.empty()) return image;
    size_t common = 0;
    for (size_t i = 0; i < from.size() && i < to.size() && from[i] == to[i]; ++i)
        if (from[i] == '/') common = i + 1;
    std::string relative;
    for (size_t i = common; i < from.size(); ++i)
        if (from[i] == '/') relative += "../";
    return relative + to.substr(common) + base_name(image);
}

BitmapPtr draw_sheet(const std::vector<ChosenSprite>& chosen, const SheetLayout& layout) {
    BitmapPtr sheet(new_bitmap(layout.width, layout.height));
    if (!sheet) throw std::bad_alloc();
    clear_to_color(sheet.get(), 0);
    for (size_t i = 0; i < chosen.size(); ++i) {
        BITMAP* b = chosen[i].entry->bitmap;
        blit(b, sheet.get(), 0, 0, layout.places[i].x, layout.places[i].y, b->w, b->h);
    }
    return sheet;
}

// Each frame is named as every sheet of the datafile names its sprite
// (sprite_names.h); a sprite laid out again gets a name of its own.
std::vector<SheetFrame> frames_of(const CliDatafile& data, const std::vector<ChosenSprite>& chosen,
                                  const SheetLayout& layout) {
    SpriteNames names(data.bank, NameUse::sheet);
    std::unordered_set<const SPRITE_ENTRY*> shown;
    std::vector<SheetFrame> frames;
    for (size_t i = 0; i < chosen.size(); ++i) {
        SheetFrame f;
        const bool again = !shown.insert(chosen[i].entry).second;
        f.name = again ? names.another_name(chosen[i].number) : names.name(chosen[i].number);
        f.frame = layout.places[i];
        frames.push_back(f);
    }
    return frames;
}

}  // namespace

void run_sheet(const SheetOptions& options, std::ostream& out) {
    CliDatafile data;
    read_cli_datafile(options.file, data);
    const std::vector<ChosenSprite> chosen = choose_sprites(data, options.names, options.file);
    std::vector<CellSize> sizes;
    for (const ChosenSprite& c : chosen) sizes.push_back({c.entry->bitmap->w, c.entry->bitmap->h});
    SheetLayout layout;
    std::string error;
    if (!lay_out_sheet(sizes, options.columns, options.padding, layout, error)) fail(options.image, error);

    std::vector<std::string> targets{options.image};
    if (!options.json.empty()) targets.push_back(options.json);
    for (const std::string& t : targets) {
        const std::string obstacle = write_obstacle(t);
        if (!obstacle.empty()) fail(t, obstacle);
    }
    const BitmapPtr sheet = draw_sheet(chosen, layout);
    std::vector<PackfileWrite> writes{{options.image, "w", [&](PACKFILE* f) {
                                            return write_png(f, sheet.get(), layout.width, layout.height,
                                                             data.palette);
                                        }}};
    std::string json;
    if (!options.json.empty()) {
        json = sheet_json_text(frames_of(data, chosen, layout), image_seen_from(options.image, options.json),
                               layout.width, layout.height);
        writes.push_back({options.json, "w", [&](PACKFILE* f) {
                              return pack_fwrite(json.data(), static_cast<long>(json.size()), f) ==
                                     static_cast<long>(json.size());
                          }});
    }
    errno = 0;
    if (const std::optional<size_t> failed = safe_write_packfiles(writes))
        fail(targets[*failed], write_failure_reason(targets[*failed], errno));

    out << printable(options.image) << ": " << chosen.size() << (chosen.size() == 1 ? " sprite" : " sprites") << " in "
        << layout.columns << " x " << layout.rows << " cells of " << layout.cell_w << " x " << layout.cell_h << ", "
        << layout.width << " x " << layout.height << " pixels\n";
    if (!options.json.empty()) out << printable(options.json) << "\n";
    if (!data.has_palette)
        std::cerr << "pelkin: " << printable(options.file) << ": holds no palette; Allegro's default palette was used\n";
}
