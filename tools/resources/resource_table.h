// The objects of pelkin.dat gathered by index before they are written: the
// editor finds every object by its position (shell/resource_numbers.h, the
// list both sides include), so the table must be complete and every index
// filled exactly once.
#pragma once

#include <string>
#include <vector>

#include "resource_file_writer.h"
#include "picture.h"
#include "shell/resource_numbers.h"

namespace res {

class ResourceTable {
public:
    void picture(int index, const std::string& name, const Picture& p);
    void font(int index, const std::string& name, const FontData& f);
    void palette(int index, const std::string& name, const PaletteData& p);

    // Adds every object in index order; throws if one is missing.
    void write_to(DatafileWriter& out) const;

    // For the contact sheet and the checks: the picture at an index, or null.
    const Picture* picture_at(int index) const;

private:
    enum class Kind { NONE, PICTURE, FONT, PALETTE };
    struct Entry {
        Kind kind = Kind::NONE;
        std::string name;
        Picture picture;
        FontData font;
        PaletteData palette;
    };
    Entry& claim(int index, const std::string& name, Kind kind);

    std::vector<Entry> entries_ = std::vector<Entry>(RES_COUNT);
};

// The groups of pictures, one file each.
void add_main_screen_pictures(ResourceTable& t);  // bank, undo, pick, dot size, fill
void add_panel_pictures(ResourceTable& t);        // Anim, Tools and Disk Op buttons
void add_icon_pictures(ResourceTable& t);         // tool icons, shift/turn/flip icons
void add_widget_pictures(ResourceTable& t);       // arrows, checkboxes, radio items, pointers
void add_about_picture(ResourceTable& t);

// The icon of the editor's desktop entry: ICON_SIZE square, CLEAR where the
// desktop shows through.
constexpr int ICON_SIZE = 64;
Picture make_desktop_icon();

}  // namespace res
