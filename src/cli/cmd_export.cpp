// pelkin export FILE.dat OUTDIR [--format png|pcx|pbm] [--pbm djgpp|tc] [NAME...]
#include <cerrno>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "codec/file_reasons.h"
#include "cli/image_files.h"
#include "cli/output_folder.h"
#include "cli/printable_text.h"
#include "cli/sprite_choice.h"
#include "cli/sprite_names.h"
#include "codec/datafile_format.h"
#include "codec/safe_write.h"
#include "model/sprite.h"  // MAX_SPRITE_SIZE, the largest sprite PBM holds

namespace {

// One file per sprite, named after it as every export of the datafile names
// it (sprite_names.h), all different.
std::vector<std::string> file_names(const CliDatafile& data, const std::vector<ChosenSprite>& chosen,
                                    const std::string& folder, const char* extension) {
    const SpriteNames stems(data.bank, NameUse::file);
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> names;
    for (const ChosenSprite& c : chosen) names.push_back(prefix + stems.name(c.number) + "." + extension);
    return names;
}

// A sprite named twice on the command line is one file, written once.
std::vector<ChosenSprite> each_once(const std::vector<ChosenSprite>& chosen) {
    std::unordered_set<const SPRITE_ENTRY*> met;
    std::vector<ChosenSprite> once;
    for (const ChosenSprite& c : chosen)
        if (met.insert(c.entry).second) once.push_back(c);
    return once;
}

void check_pbm_sizes(const std::vector<ChosenSprite>& chosen, const std::string& file) {
    for (const ChosenSprite& c : chosen) {
        const BITMAP* b = c.entry->bitmap;
        if (b->w > MAX_SPRITE_SIZE || b->h > MAX_SPRITE_SIZE)
            fail(file, "sprite " + printable(entry_name(c.entry)) + " is " + std::to_string(b->w) + " x " +
                           std::to_string(b->h) + ", and PBM holds sprites of at most 128 x 128");
    }
}

// Xlib planar PBM keeps four columns to a byte of each plane row (the
// Mode X layout): a sprite of another width is written wider, with columns of
// colour 0 at its right, and comes back that wide.  The user is told.
void tell_widened(const std::vector<ChosenSprite>& chosen, const std::vector<std::string>& targets) {
    for (size_t i = 0; i < chosen.size(); ++i) {
        const BITMAP* b = chosen[i].entry->bitmap;
        if (b->w % 4 == 0) continue;
        std::cerr << "pelkin: " << printable(targets[i]) << ": written " << (b->w + 3) / 4 * 4 << " x " << b->h
                  << ", " << b->w << " x " << b->h << " widened to a multiple of 4 as PBM lays pixels out"
                  << " (the added columns are colour 0)\n";
    }
}

}  // namespace

void run_export(const ExportOptions& options, std::ostream& out) {
    CliDatafile data;
    read_cli_datafile(options.file, data);
    const std::vector<ChosenSprite> chosen = each_once(choose_sprites(data, options.names, options.file));
    if (options.format == ImageFormat::pbm) check_pbm_sizes(chosen, options.file);
    const std::vector<std::string> targets =
        file_names(data, chosen, options.folder, image_extension(options.format));

    OutputFolder folder(options.folder);
    std::vector<PackfileWrite> writes;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const std::string obstacle = write_obstacle(targets[i]);
        if (!obstacle.empty()) fail(targets[i], obstacle);
        if (same_file(targets[i], options.file))
            fail(targets[i], "is the datafile " + printable(options.file) + " itself, which it would be written over");
        writes.push_back({targets[i], "w",
                          image_file_body(options.format, chosen[i].entry->bitmap, data.palette,
                                          options.pbm_one_byte_header)});
    }
    errno = 0;
    if (const std::optional<size_t> failed = safe_write_packfiles(writes))
        fail(targets[*failed], write_failure_reason(targets[*failed], errno));
    folder.keep();

    for (const std::string& t : targets) out << printable(t) << "\n";
    out.flush();
    if (options.format == ImageFormat::pbm) tell_widened(chosen, targets);
    if (!data.has_palette && options.format != ImageFormat::pbm)
        std::cerr << "pelkin: " << printable(options.file) << ": holds no palette; Allegro's default palette was used\n";
}
