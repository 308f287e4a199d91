// pelkin import FILE.dat IMAGE... [--palette keep|replace|remap|remap-not-0]
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "cli/printable_text.h"
#include "cli/safe_names.h"
#include "cli/sprite_import.h"

namespace {

// Two images of one name would put one sprite in place of the other.
std::vector<std::string> sprite_names(const std::vector<std::string>& images) {
    std::vector<std::string> names;
    std::map<std::string, std::string> first_of;
    for (const std::string& image : images) {
        names.push_back(sprite_name_for_file(image));
        const auto [it, fresh] = first_of.emplace(names.back(), image);
        if (!fresh)
            fail(image, "gives the sprite name " + printable(names.back()) + ", as " + printable(it->second) +
                            " does");
    }
    return names;
}

}  // namespace

void run_import(const ImportOptions& options, std::ostream& out) {
    CliDatafile data;
    read_or_start_cli_datafile(options.file, data);
    const std::vector<std::string> names = sprite_names(options.images);
    PaletteChoice palette(options.palette.value_or(default_palette_mode(data)), data);

    std::vector<NewSprite> sprites;
    for (size_t i = 0; i < options.images.size(); ++i) {
        ImportedImage image;
        read_image_file(options.images[i], data.palette, palette.first_matched_entry(), image);
        palette.apply(options.images[i], image);
        sprites.push_back({names[i], std::move(image.bitmap)});
    }
    const std::vector<std::string> lines = put_sprites(data, sprites);
    write_cli_datafile(options.file, data, data.layout, data.packed);
    for (const std::string& line : lines) out << line << "\n";
}
