// The interface drawn at its own size and shown a whole number of times larger.
//
// The toolkit draws into `picture()` exactly as it would draw into a 640 x 480
// screen; present() copies what changed since the last present to the target
// (the window), each interface pixel as a scale x scale block.  Nothing has to
// tell it what was drawn: the picture notes every row that any Allegro routine
// writes, and of those rows only the pixels that really differ from what the
// target shows are copied.
//
// One scaled screen exists at a time (the row notes come through a routine
// Allegro calls without a context).
#pragma once

#include <allegro.h>

#include <vector>

#include "core/alloc.h"

namespace gui {

class ScaledScreen {
public:
    ScaledScreen() = default;
    ScaledScreen(const ScaledScreen&) = delete;
    ScaledScreen& operator=(const ScaledScreen&) = delete;
    ~ScaledScreen() { close(); }

    // A w x h 8-bit picture shown on `target`, which must be at least
    // w * scale x h * scale.  The target is painted from the (cleared) picture
    // at once.  False without memory for the picture and its copies.
    bool open(int w, int h, int scale, BITMAP* target);
    void close();
    bool is_open() const { return picture_ != nullptr; }

    BITMAP* picture() const { return picture_.get(); }
    int scale() const { return scale_; }

    // Shows on the target every pixel of the picture that changed since the
    // last present.  Cheap when nothing was drawn.
    void present();

    // Rows written since the last present (for tests).
    bool row_written(int y) const { return y >= 0 && y < static_cast<int>(written_.size()) && written_[y]; }

private:
    friend struct ScaledScreenRows;

    void present_band(int top, int bottom, int left, int right);

    BitmapPtr picture_;
    BitmapPtr shown_;   // the picture as the target shows it now
    BitmapPtr scaled_;  // the target's pixels, built here and blitted in one piece per band
    BITMAP* target_ = nullptr;
    int scale_ = 1;
    std::vector<unsigned char> written_;
    bool any_written_ = false;
};

// A copy of `source` with every pixel an n x n block (the mouse pointer at the
// interface's scale).  Null without memory.
BITMAP* scaled_copy(BITMAP* source, int n);

}  // namespace gui
