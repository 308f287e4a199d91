// Prints the size and focus of the pointer the X server shows now, as
// "WxH+X+Y" (the focus is the pixel that points), or "none" when it shows
// no pointer: screenshots of a window leave the pointer out.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    int event_base = 0, error_base = 0;
    if (!XFixesQueryExtension(display, &event_base, &error_base)) return 1;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) return 1;
    int opaque = 0;
    for (int i = 0; i < image->width * image->height; ++i) opaque += (image->pixels[i] >> 24) != 0;
    if (opaque == 0) std::printf("none\n");
    else std::printf("%dx%d+%d+%d\n", image->width, image->height, image->xhot, image->yhot);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
