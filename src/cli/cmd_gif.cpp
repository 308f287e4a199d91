// pelkin gif FILE.dat NAME OUT.gif [--scale N] [--transparent]
#include <algorithm>
#include <string>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "cli/printable_text.h"
#include "cli/sprite_names.h"
#include "codec/animation_gif.h"

namespace {

// Each frame's picture.  A frame whose sprite is not in the file (a name
// mended by hand in the object's text, a sprite removed by another program)
// would leave a hole in the run, so the GIF is refused, naming it.
std::vector<BITMAP*> frame_pictures(const CliDatafile& data, const Animation& a, const std::string& file) {
    if (a.frames.empty()) fail(file, "animation " + printable(a.name) + " has no frames");
    const SpriteNames names(data.bank, NameUse::sheet);
    std::vector<BITMAP*> pictures;
    for (size_t i = 0; i < a.frames.size(); ++i) {
        const size_t n = names.find(a.frames[i].sprite);
        if (n == SpriteNames::NONE)
            fail(file, "frame " + std::to_string(i + 1) + " of animation " + printable(a.name) + " shows " +
                           printable(a.frames[i].sprite) + ", which is no sprite of the file");
        pictures.push_back(names.sprites()[n]->bitmap);
    }
    return pictures;
}

}  // namespace

void run_gif(const GifOptions& options, std::ostream& out) {
    CliDatafile data;
    read_cli_datafile(options.file, data);
    const Animation* a = find_animation(data.animations, options.name);
    if (!a) fail(options.file, "no animation named " + printable(options.name));
    const std::vector<BITMAP*> pictures = frame_pictures(data, *a, options.file);
    const GifAnimation gif = animation_as_gif(*a, pictures, data.palette, options.transparent, options.scale);
    const std::string refused = gif_refusal(gif);
    if (!refused.empty()) fail(options.out, refused);
    const GifWriteResult written = write_gif_file(options.out, gif);
    if (!written.ok()) fail(options.out, written.reason);

    int w = 0, h = 0;
    for (const GifFrame& f : gif.frames) {
        w = std::max(w, f.picture->w * options.scale);
        h = std::max(h, f.picture->h * options.scale);
    }
    const size_t n = gif.frames.size();
    out << printable(options.out) << ": " << n << (n == 1 ? " frame, " : " frames, ") << w << " x " << h << ", "
        << (gif.loops ? "loops" : "plays once") << "\n";
}
