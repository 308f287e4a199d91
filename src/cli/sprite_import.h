// Putting imported pictures into a datafile, as import and unsheet do: the
// palette choice of the editor's PCX import, then each picture added as a new
// sprite or put into the sprite its name means.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/datafile_io.h"
#include "cli/image_files.h"
#include "cli/sprite_names.h"

// keep for a datafile that exists, replace for a new one (which has no
// colours of its own to keep).
PaletteMode default_palette_mode(const CliDatafile& data);

// One palette choice applied to every picture of a command, in turn.
class PaletteChoice {
public:
    PaletteChoice(PaletteMode mode, CliDatafile& data) : mode_(mode), data_(data) {}

    // The entry true-colour pictures are matched from: 1 with remap-not-0 (so
    // that only transparent pixels become 0), else 0.
    int first_matched_entry() const { return mode_ == PaletteMode::remap_not_zero ? 1 : 0; }

    // keep: nothing; replace: the datafile takes the picture's colours;
    // remap: the picture's pixels become the nearest colours of the
    // datafile's palette (from entry 1 with remap-not-0, 0 staying 0).  A
    // picture without a palette (PBM) is left as it is.  Under replace, a
    // picture whose colours differ from those an earlier picture of the same
    // command gave is refused (CliFailure naming `source`): one datafile has
    // one palette.
    void apply(const std::string& source, ImportedImage& image);

private:
    PaletteMode mode_;
    CliDatafile& data_;
    std::string replaced_from_;  // the picture whose colours replaced the palette
};

struct NewSprite {
    SpriteTarget target;  // the sprite that takes the pixels, or a new one's name (sprite_names.h)
    BitmapPtr bitmap;
};

// Each sprite goes into its target (which keeps its name, place and
// properties) or is added after the last; a sprite larger than the editor's
// canvas is kept whole.  Answers a line per sprite for the user, such as
// "WALK_000: added, 32 x 32" or "DUP_3 (named DUP): replaced, 8 x 8".
// Throws std::bad_alloc.
std::vector<std::string> put_sprites(CliDatafile& data, std::vector<NewSprite>& sprites);
