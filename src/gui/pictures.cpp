// Pictures the application handed over, drawn at their own size.
#include "gui/assets.h"
#include "gui/widgets.h"

namespace gui {

BITMAP* picture(int index) {
    const ToolkitAssets& a = toolkit_assets();
    return a.picture ? a.picture(index) : nullptr;
}

// The resource datafile always holds every picture, but a table without one
// (a damaged file, a test) must not bring the editor down: nothing is drawn.
void draw_picture(int index, int x, int y) {
    BITMAP* bmp = picture(index);
    if (bmp) blit(bmp, screen, 0, 0, x, y, bmp->w, bmp->h);
}

}  // namespace gui
