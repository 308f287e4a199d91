// pelkin export FILE.dat OUTDIR [--format png|pcx|pbm] [--pbm djgpp|tc] [NAME...]
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/file_reasons.h"
#include "cli/image_files.h"
#include "cli/output_folder.h"
#include "cli/printable_text.h"
#include "cli/safe_names.h"
#include "cli/sprite_choice.h"
#include "codec/datafile_format.h"
#include "codec/safe_write.h"
#include "model/sprite.h"  // MAX_SPRITE_SIZE, the largest sprite PBM holds

namespace {

// One file per sprite, named after it, all different.
std::vector<std::string> file_names(const std::vector<ChosenSprite>& chosen, const std::string& folder,
                                    const char* extension) {
    std::vector<std::string> stems;
    for (const ChosenSprite& c : chosen) stems.push_back(safe_file_stem(entry_name(c.entry)));
    stems = unique_names(stems, [&](size_t i) { return default_sprite_name(chosen[i].number); });
    std::vector<std::string> names;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& stem : stems) names.push_back(prefix + stem + "." + extension);
    return names;
}

void check_pbm_sizes(const std::vector<ChosenSprite>& chosen, const std::string& file) {
    for (const ChosenSprite& c : chosen) {
        const BITMAP* b = c.entry->bitmap;
        if (b->w > MAX_SPRITE_SIZE || b->h > MAX_SPRITE_SIZE)
            fail(file, "sprite " + printable(entry_name(c.entry)) + " is " + std::to_string(b->w) + " x " +
                           std::to_string(b->h) + ", and PBM holds sprites of at most 128 x 128");
    }
}

}  // namespace

void run_export(const ExportOptions& options, std::ostream& out) {
    CliDatafile data;
    read_cli_datafile(options.file, data);
    const std::vector<ChosenSprite> chosen = choose_sprites(data, options.names, options.file);
    if (options.format == ImageFormat::pbm) check_pbm_sizes(chosen, options.file);
    const std::vector<std::string> targets = file_names(chosen, options.folder, image_extension(options.format));

    OutputFolder folder(options.folder);
    std::vector<PACKFILE_WRITE> writes;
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
    const int failed = safe_write_packfiles(writes);
    if (failed >= 0) fail(targets[failed], write_failure_reason(targets[failed], errno));
    folder.keep();

    for (const std::string& t : targets) out << printable(t) << "\n";
    if (!data.has_palette && options.format != ImageFormat::pbm)
        std::cerr << "pelkin: " << printable(options.file) << ": holds no palette; Allegro's default palette was used\n";
}
