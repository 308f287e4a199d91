// pelkin sheet FILE.dat OUT.png [--json OUT.json] [--json-form array|hash] [--columns N] [--padding P]
//              [NAME...]
#include <climits>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "codec/file_reasons.h"
#include "cli/printable_text.h"
#include "cli/sheet_json.h"
#include "cli/sheet_layout.h"
#include "cli/sheet_plan.h"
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

BitmapPtr draw_sheet(const std::vector<PlannedFrame>& frames, const SheetLayout& layout) {
    BitmapPtr sheet(new_bitmap(layout.width, layout.height));
    if (!sheet) throw std::bad_alloc();
    clear_to_color(sheet.get(), 0);
    for (size_t i = 0; i < frames.size(); ++i) {
        BITMAP* b = frames[i].sprite.entry->bitmap;
        blit(b, sheet.get(), 0, 0, layout.places[i].x, layout.places[i].y, b->w, b->h);
    }
    return sheet;
}

// Each frame is named as every sheet of the datafile names its sprite
// (sprite_names.h); a sprite laid out again gets a name of its own.
SheetDescription description_of(SpriteNames& names, const SheetPlan& plan, const SheetLayout& layout) {
    std::unordered_map<const SPRITE_ENTRY*, std::string> first_frame;
    SheetDescription description;
    for (size_t i = 0; i < plan.frames.size(); ++i) {
        const ChosenSprite& c = plan.frames[i].sprite;
        SheetFrame f;
        const auto [first, fresh] = first_frame.emplace(c.entry, names.name(c.number));
        f.name = fresh ? first->second : names.another_name(c.number);
        if (!fresh) f.repeats = first->second;
        f.frame = layout.places[i];
        f.duration = plan.frames[i].duration;
        description.frames.push_back(f);
    }
    description.tags = plan.tags;
    return description;
}

}  // namespace

void run_sheet(const SheetOptions& options, std::ostream& out) {
    CliDatafile data;
    read_cli_datafile(options.file, data);
    const std::vector<ChosenSprite> chosen = choose_sprites(data, options.names, options.file);
    SpriteNames names(data.bank, NameUse::sheet);
    const SheetPlan plan = plan_sheet(data.animations, names, chosen);
    std::vector<CellSize> sizes;
    for (const PlannedFrame& p : plan.frames)
        sizes.push_back({p.sprite.entry->bitmap->w, p.sprite.entry->bitmap->h});
    SheetLayout layout;
    std::string error;
    if (!lay_out_sheet(sizes, options.columns, options.padding, layout, error)) fail(options.image, error);

    std::vector<std::string> targets{options.image};
    if (!options.json.empty()) targets.push_back(options.json);
    for (const std::string& t : targets) {
        const std::string obstacle = write_obstacle(t);
        if (!obstacle.empty()) fail(t, obstacle);
    }
    const BitmapPtr sheet = draw_sheet(plan.frames, layout);
    std::vector<PackfileWrite> writes{{options.image, "w", [&](PACKFILE* f) {
                                            return write_png(f, sheet.get(), layout.width, layout.height,
                                                             data.palette);
                                        }}};
    std::string json;
    if (!options.json.empty()) {
        json = sheet_json_text(description_of(names, plan, layout), options.json_form,
                               image_seen_from(options.image, options.json), layout.width, layout.height);
        writes.push_back({options.json, "w", [&](PACKFILE* f) {
                              return pack_fwrite(json.data(), static_cast<long>(json.size()), f) ==
                                     static_cast<long>(json.size());
                          }});
    }
    errno = 0;
    if (const std::optional<size_t> failed = safe_write_packfiles(writes))
        fail(targets[*failed], write_failure_reason(targets[*failed], errno));

    const size_t count = plan.frames.size();
    out << printable(options.image) << ": " << count << (count == 1 ? " sprite" : " sprites") << " in "
        << layout.columns << " x " << layout.rows << " cells of " << layout.cell_w << " x " << layout.cell_h << ", "
        << layout.width << " x " << layout.height << " pixels\n";
    if (!options.json.empty()) {
        out << printable(options.json);
        if (!plan.tags.empty())
            out << ": " << plan.tags.size() << (plan.tags.size() == 1 ? " animation" : " animations");
        out << "\n";
    }
    for (const std::string& note : plan.notes) std::cerr << "pelkin: " << printable(options.file) << ": " << note << "\n";
    if (!data.has_palette)
        std::cerr << "pelkin: " << printable(options.file) << ": holds no palette; Allegro's default palette was used\n";
}
