// pelkin gif FILE.dat NAME OUT.gif [--scale N] [--transparent]
#include <algorithm>
#include <string>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "cli/printable_text.h"
#include "codec/animation_gif.h"

namespace {

// Each frame's picture.  A frame whose sprite is not in the file would leave
// a hole in the run, so the GIF is refused, naming it.
std::vector<BITMAP*> frame_pictures(const CliDatafile& data, const Animation& a, const std::string& file) {
    if (a.frames.empty()) fail(file, "animation " + printable(a.name) + " has no frames");
    std::vector<BITMAP*> pictures;
    size_t missing = 0;
    if (!find_animation_pictures(data.bank, a, pictures, missing))
        fail(file, "frame " + std::to_string(missing + 1) + " of animation " + printable(a.name) + " shows " +
                       printable(a.frames[missing].sprite) + ", which is no sprite of the file");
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
