#include "cli/cli_bank.h"

#include <cstdlib>
#include <new>
#include <utility>

CliBank::~CliBank() {
    for (SPRITE_ENTRY* e = bank_.first; e;) {
        SPRITE_ENTRY* next = e->next;
        std::free(e->name);
        if (e->bitmap) destroy_bitmap(e->bitmap);
        std::free(e);
        e = next;
    }
}

SPRITE_ENTRY* CliBank::append(const std::string& name, BitmapPtr bitmap, int file_serial) {
    auto* e = static_cast<SPRITE_ENTRY*>(new_memory(sizeof(SPRITE_ENTRY)));
    if (!e) throw std::bad_alloc();
    *e = SPRITE_ENTRY{nullptr, nullptr, nullptr, last_};
    e->file_serial = file_serial;
    if (!name.empty()) {
        e->name = new_string(name.c_str());
        if (!e->name) {
            std::free(e);
            throw std::bad_alloc();
        }
    }
    e->bitmap = bitmap.release();
    (last_ ? last_->next : bank_.first) = e;
    last_ = e;
    if (!bank_.current_sprite) bank_.current_sprite = e;
    ++bank_.count;
    return e;
}

void CliBank::replace_bitmap(SPRITE_ENTRY* entry, BitmapPtr bitmap) {
    if (entry->bitmap) destroy_bitmap(entry->bitmap);
    entry->bitmap = bitmap.release();
}

std::vector<SPRITE_ENTRY*> CliBank::sprites() const {
    std::vector<SPRITE_ENTRY*> out;
    for (SPRITE_ENTRY* e = bank_.first; e; e = e->next)
        if (e->bitmap) out.push_back(e);
    return out;
}
