// make_resources OUT.dat [ICON.png]: draws the editor's resource datafile,
// and the icon of its desktop entry when a second file is named.
//
// Every picture, font and the start-up palette are made here from source, so
// that pelkin.dat never has to be kept as an opaque binary.  The editor reads
// the objects by index only; the NAME properties are for people inspecting
// the file with Allegro's dat tool.
#include <cstdio>
#include <exception>
#include <string>

#include "resource_file_writer.h"
#include "fonts.h"
#include "icon_png.h"
#include "startup_palette.h"
#include "resource_table.h"

namespace {

res::ResourceTable build_table() {
    res::ResourceTable t;
    res::add_main_screen_pictures(t);
    res::add_panel_pictures(t);
    res::add_icon_pictures(t);
    res::add_widget_pictures(t);
    res::add_about_picture(t);
    t.font(RES_FONT_DEFAULT, "FONT_DEFAULT", res::make_font(res::FontKind::DEFAULT));
    t.font(RES_FONT_OLD, "FONT_OLD", res::make_font(res::FontKind::OLD));
    t.font(RES_FONT_FUNNY, "FONT_FUNNY", res::make_font(res::FontKind::FUNNY));
    t.font(RES_FONT_MESSAGE, "FONT_MESSAGE", res::make_font(res::FontKind::MESSAGE));
    t.font(RES_FONT_SMALL, "FONT_SMALL", res::make_font(res::FontKind::SMALL));
    t.palette(RES_START_PALETTE, "START_PALETTE", res::make_start_palette());
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.dat [ICON.png]\n", argc > 0 ? argv[0] : "make_resources");
        return 2;
    }
    try {
        res::DatafileWriter out;
        build_table().write_to(out);
        std::string why;
        if (!out.save(argv[1], &why)) {
            std::fprintf(stderr, "make_resources: %s\n", why.c_str());
            return 1;
        }
        if (argc == 3 && !res::write_icon_png(argv[2], res::make_desktop_icon(), res::make_start_palette(), &why)) {
            std::fprintf(stderr, "make_resources: %s\n", why.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_resources: %s\n", e.what());
        return 1;
    }
    return 0;
}
