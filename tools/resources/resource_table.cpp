#include "resource_table.h"

#include <stdexcept>

namespace res {

ResourceTable::Entry& ResourceTable::claim(int index, const std::string& name, Kind kind) {
    if (index < 0 || index >= RES_COUNT)
        throw std::out_of_range("object index " + std::to_string(index) + " out of range");
    Entry& e = entries_[index];
    if (e.kind != Kind::NONE)
        throw std::logic_error("object " + std::to_string(index) + " filled twice (" + e.name +
                               ", " + name + ")");
    e.kind = kind;
    e.name = name;
    return e;
}

void ResourceTable::picture(int index, const std::string& name, const Picture& p) {
    claim(index, name, Kind::PICTURE).picture = p;
}

void ResourceTable::font(int index, const std::string& name, const FontData& f) {
    claim(index, name, Kind::FONT).font = f;
}

void ResourceTable::palette(int index, const std::string& name, const PaletteData& p) {
    claim(index, name, Kind::PALETTE).palette = p;
}

void ResourceTable::write_to(DatafileWriter& out) const {
    for (int i = 0; i < RES_COUNT; ++i) {
        const Entry& e = entries_[i];
        switch (e.kind) {
        case Kind::NONE: throw std::logic_error("object " + std::to_string(i) + " missing");
        case Kind::PICTURE: out.add_bitmap(e.name, e.picture); break;
        case Kind::FONT: out.add_font(e.name, e.font); break;
        case Kind::PALETTE: out.add_palette(e.name, e.palette); break;
        }
    }
}

const Picture* ResourceTable::picture_at(int index) const {
    if (index < 0 || index >= RES_COUNT) return nullptr;
    return entries_[index].kind == Kind::PICTURE ? &entries_[index].picture : nullptr;
}

}  // namespace res
