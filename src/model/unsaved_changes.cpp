// The record of unsaved work.  Files are kept by their real path: the Disk
// Op panel builds names from its directory, the command line may give a
// relative one or a link, and all of them must be known as the same file.
#include "model/unsaved_changes.h"

#include <climits>
#include <cstdlib>

UnsavedChanges unsaved_changes;

namespace {

std::string real_path(const char* path) {
    if (!path || !*path) return "";
    char real[PATH_MAX];
    return realpath(path, real) ? std::string(real) : std::string(path);
}

}  // namespace

void note_bank_changed() {
    unsaved_changes.bank = true;
    unsaved_changes.only_animations = false;
}

void note_animations_changed() {
    if (!unsaved_changes.bank) unsaved_changes.only_animations = true;
    unsaved_changes.bank = true;
}

void note_sprite_stored() {
    unsaved_changes.bank = true;
    unsaved_changes.only_animations = false;
    unsaved_changes.sprite = false;
}

void note_sprite_fetched() { unsaved_changes.sprite = false; }

void note_sprite_changed() { unsaved_changes.sprite = true; }

void note_palette_changed() { unsaved_changes.palette = true; }

void note_bank_file(const char* path, const FileIdentity& on_disk) {
    unsaved_changes.bank = false;
    unsaved_changes.only_animations = false;
    unsaved_changes.palette = false;
    if (!same_file(unsaved_changes.bank_file, path)) {
        unsaved_changes.bank_has_header = false;
        unsaved_changes.header_on_disk = FileIdentity();
    }
    unsaved_changes.bank_file = real_path(path);
    unsaved_changes.bank_on_disk = on_disk;
}

void note_bank_header(const FileIdentity& on_disk) {
    unsaved_changes.bank_has_header = true;
    unsaved_changes.header_on_disk = on_disk;
}

void note_sprite_file(const char* path, const FileIdentity& on_disk) {
    unsaved_changes.sprite = false;
    unsaved_changes.sprite_file = real_path(path);
    unsaved_changes.sprite_on_disk = on_disk;
}

void note_palette_file(const char* path, const FileIdentity& on_disk) {
    unsaved_changes.palette = false;
    unsaved_changes.palette_file = real_path(path);
    unsaved_changes.palette_on_disk = on_disk;
}

std::string unsaved_work_words(bool bank, bool palette, bool sprite, bool only_animations) {
    if (sprite && !bank && !palette) return "the edited sprite";
    std::string pieces[3];
    int n = 0;
    if (bank) pieces[n++] = only_animations ? "animations" : "bank";
    if (palette) pieces[n++] = "palette";
    if (sprite) pieces[n++] = "sprite";
    if (n == 0) return "";
    std::string words = "the " + pieces[0];
    for (int i = 1; i < n; ++i) words += (i == n - 1 ? " and " : ", ") + pieces[i];
    return words;
}

bool same_file(const std::string& recorded, const char* path) {
    return !recorded.empty() && recorded == real_path(path);
}

void reset_unsaved_changes() { unsaved_changes = UnsavedChanges(); }
