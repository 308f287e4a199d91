// pelkin import FILE.dat IMAGE... [--palette keep|replace|remap|remap-not-0]
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "cli/printable_text.h"
#include "cli/safe_names.h"
#include "cli/sprite_import.h"
#include "cli/sprite_names.h"

namespace {

// The sprite each image is meant for.  Two images meant for one sprite would
// put one in place of the other.
std::vector<SpriteTarget> sprite_targets(const CliDatafile& data, const std::vector<std::string>& images) {
    const SpriteTargets targets(data.bank, SpriteTargets::From::files);
    std::vector<SpriteTarget> out;
    std::unordered_map<std::string, std::string> first_of;
    for (const std::string& image : images) {
        out.push_back(targets.for_file(image));
        const auto [it, fresh] = first_of.emplace(folded_name(out.back().name), image);
        if (!fresh)
            fail(image, "gives the sprite name " + printable(out.back().name) + ", as " + printable(it->second) +
                            " does");
    }
    return out;
}

}  // namespace

void run_import(const ImportOptions& options, std::ostream& out) {
    const FolderLock lock = lock_datafile_folder(options.file);
    CliDatafile data;
    read_or_start_cli_datafile(options.file, data);
    const std::vector<SpriteTarget> targets = sprite_targets(data, options.images);
    PaletteChoice palette(options.palette.value_or(default_palette_mode(data)), data);

    std::vector<NewSprite> sprites;
    for (size_t i = 0; i < options.images.size(); ++i) {
        ImportedImage image;
        read_image_file(options.images[i], data.palette, palette.first_matched_entry(), image);
        palette.apply(options.images[i], image);
        sprites.push_back({targets[i], std::move(image.bitmap)});
    }
    const std::vector<std::string> lines = put_sprites(data, sprites);
    write_cli_datafile(lock, options.file, data, data.layout, data.packed);
    for (const std::string& line : lines) out << line << "\n";
}
