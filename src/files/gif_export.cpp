#include "files/gif_export.h"

#include <allegro.h>

#include "codec/animation_gif.h"
#include "gui/message_box.h"
#include "model/bank.h"
#include "model/palette.h"

namespace {

void tell_refused(const std::string& reason) {
    gui::show_box("Error", ("Unable to save this gif: " + reason).c_str(), " Ok ", nullptr);
}

// The names of the bank's animations, as many as a box's line holds.
std::string animation_names() {
    std::string names;
    for (const Animation& a : animations.list) {
        if (names.size() + a.name.size() > 40) return names + ", ...";
        names += (names.empty() ? "" : ", ") + a.name;
    }
    return names;
}

}  // namespace

bool export_pictures_gif(const char* path, const Animation& shape, const std::vector<BITMAP*>& pictures) {
    const GifAnimation gif = animation_as_gif(shape, pictures, edit_palette, DISKOP_GIF_TRANSPARENT, 1);
    const std::string refused = gif_refusal(gif);
    if (!refused.empty()) {
        tell_refused(refused);
        return false;
    }
    const GifWriteResult written = write_gif_file(path, gif);
    switch (written.status) {
    case GifWriteStatus::ok: return true;
    case GifWriteStatus::no_memory: gui::show_message(gui::MESSAGE_NO_MEMORY); return false;
    case GifWriteStatus::refused: tell_refused(written.reason); return false;
    case GifWriteStatus::failed: break;
    }
    gui::show_message_with_reason(gui::MESSAGE_OPEN_ERROR, written.reason.c_str());
    return false;
}

bool export_stored_animation_gif(const char* path, const std::string& base) {
    const Animation* a = animation_for_file(animations, base);
    if (!a) {
        tell_refused("name it after one of " + animation_names());
        return false;
    }
    if (a->frames.empty()) {
        tell_refused(a->name + " has no frames");
        return false;
    }
    std::vector<BITMAP*> pictures;
    size_t missing = 0;
    if (!find_animation_pictures(sprite_bank, *a, pictures, missing)) {
        tell_refused(a->name + " shows " + a->frames[missing].sprite + ", which is not in the bank");
        return false;
    }
    return export_pictures_gif(path, *a, pictures);
}
