// The faces that button pictures are drawn on.
#pragma once

#include "picture.h"

namespace res {

// A picture with the area its symbol or caption goes in.  The area is already
// moved one pixel right and down on a pressed face, so the same drawing code
// serves both pictures of a pair.
struct Face {
    Picture pic;
    int x = 0, y = 0;  // top-left of the content area
    int w = 0, h = 0;  // size of the content area
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

// What lies just right of a framed button on the screen.
enum class Beside { PANEL, FRAMED_BUTTON };

// A picture of a framed image button.  The button draws its sunken outline and
// a black frame around the object and then the picture at two pixels in, at
// the picture's full size, so a picture as large as the object covers the
// frame's right and bottom sides and a pixel beyond.  The picture therefore
// repeats them (black frame, light blue edge, then what is beside the button)
// and keeps its grey face inside the frame.
Face framed_face(int w, int h, bool pressed, Beside beside = Beside::PANEL);

// A free-standing grey tile with a one-pixel bevel, raised or pressed: tool
// icons, the Tools panel's icons and the arrow buttons.
Face tile_face(int w, int h, bool pressed);

// A caption centred in the face's content area, in black.
void face_caption(Face& f, const std::string& text, Caption style);

}  // namespace res
