// Drawings used by more than one picture.
#pragma once

#include "picture.h"

namespace res {

// An eye dropper with its tip at (tx, ty), lying along the direction (dx, dy),
// `scale` times its natural size (about 15 pixels long).  White glass, a dark grey
// rubber bulb, outlined in black; with `color` >= 0 the glass holds some of
// that colour.
void eye_dropper(Picture& p, double tx, double ty, double dx, double dy, double scale, int color);

// A pencil with its point at (tx, ty) lying along (dx, dy), `length` long.
void pencil(Picture& p, double tx, double ty, double dx, double dy, double length);

}  // namespace res
