// What the Disk Op panel's list, buttons and Item list do: opening entries,
// loading, saving and deleting files, moving between directories and
// switching the item kind.
//
// Nothing of the user's work goes without a question: loading a datafile over
// a bank with unsaved changes, deleting a file, and saving over an existing
// file that the work did not come from (the bank's datafile, the sprite's
// image, the palette's file) are asked first.  A v2.1 save names an existing
// header of the same name in that question too; the header the bank was read
// with, or a save of it wrote, counts as the bank's own.  Only regular files
// are written.
//
// Nor anybody else's work: a save over the work's own file first checks that
// the file is still the one the editor read or last wrote, and asks before it
// replaces what another program put there.  A datafile's folder is locked
// against every other Pelkin from that check to the rename.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "codec/datafile_header.h"
#include "codec/image_formats.h"
#include "codec/palette_formats.h"
#include "codec/safe_write.h"
#include "core/alloc.h"
#include "files/datafile_commands.h"
#include "files/gif_export.h"
#include "files/save_lock.h"
#include "files/sprite_files.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "model/animations.h"
#include "model/file_identity.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "panels/anim_panel.h"
#include "panels/anim_run.h"
#include "panels/diskop_panel.h"
#include "panels/diskop_questions.h"
#include "panels/playback.h"

namespace {

constexpr char PARENT_ENTRY[] = "../";
const char* const DATAFILE_EXTENSION = "dat";
const char* const GIF_EXTENSION = "gif";
constexpr int DATAFILE_FORMAT_V21 = 1;

DIALOG& object(int index) { return diskop_panel_dialog[index]; }
DIR_LIST& shown_list() { return dir_lists[selected_kind()]; }

using OwnedText = MemoryPtr<char>;

// A heap copy of a full file name; on failure the user is told and the
// operation must stop.
OwnedText full_name(const std::string& name) {
    OwnedText copy(new_string(name.c_str()));
    if (!copy) gui::show_message(gui::MESSAGE_NO_MEMORY);
    return copy;
}

// The Sprite format chosen; a setting no row has saves as a PBM, as it
// always did.
const ImageFormatRow& chosen_image_format() {
    const ImageFormatRow* format = find_image_format(diskop_settings.sprite_format);
    return format ? *format : *find_image_format(ImageFormat::pbm);
}

// Extension that Save and Kill use for the selected kind.
const char* save_extension(int kind) {
    switch (kind) {
    case ITEM_SPRITE: return chosen_image_format().extensions.front().c_str();
    case ITEM_PALETTE: return chosen_palette_format().extensions.front().c_str();
    default: return DATAFILE_EXTENSION;
    }
}

void redraw_listing() {
    input::wait_retrace();
    gui::redraw_object(&object(DISKOP_SCROLLBAR));  // draws the list after itself
}

// The listing of the selected kind read again, keeping the user's place.
void rescan_in_place() {
    shown_list().scroll = object(DISKOP_SCROLLBAR).d1;
    rescan_dir_list(selected_kind());
    sync_scrollbar();
    redraw_listing();
}

// The selected kind shows a directory it did not show before.
void enter_directory(const std::string& path) {
    DIR_LIST& l = shown_list();
    l.path = directory_path(path);
    l.scroll = 0;
    rescan_dir_list(selected_kind());
    sync_scrollbar();
}

void redraw_directory() {
    input::wait_retrace();
    update_path_display(selected_kind(), true);
    gui::redraw_object(&object(DISKOP_SCROLLBAR));
}

// A datafile picked in the list: the datafile options on show beside it
// follow the file loaded.
void load_datafile_file(const char* path) {
    const DatafileLoad load = read_datafile(path);
    packed_follows_load(load);
    if (load.loaded) gui::redraw_object(&object(DISKOP_OPTIONS_AREA));
}

void set_file_field(const char* text, size_t length) {
    if (length > FILE_NAME_LENGTH) length = FILE_NAME_LENGTH;
    std::memcpy(file_name_text, text, length);
    file_name_text[length] = 0;
    object(DISKOP_FILE_FIELD).d2 = static_cast<int>(length);
}

// The File field gets the entry's base name: everything before the dot of
// its extension (names may hold several dots), at most what the field holds.
void set_file_field_from_entry(const char* entry) {
    const char* dot = std::strrchr(entry, '.');
    set_file_field(entry, dot ? static_cast<size_t>(dot - entry) : std::strlen(entry));
    gui::redraw_object(&object(DISKOP_FILE_FIELD));
}

// The sprite is named after its file as the name field would spell it:
// letters in lower case, and every other character that a sprite name cannot
// hold (the dot of the extension first of all) as "_": ball.pcx gives
// ball_pcx.  Cut to what the name field holds.
void set_sprite_name_from_entry(const char* entry) {
    char name[NAME_LENGTH + 1];
    size_t n = 0;
    for (const char* p = entry; *p && n < NAME_LENGTH; ++p, ++n) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        char out = '_';
        if (ch >= 'A' && ch <= 'Z') out = static_cast<char>(ch - 'A' + 'a');
        else if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) out = static_cast<char>(ch);
        name[n] = out;
    }
    name[n] = 0;
    rename_edited_sprite(name);  // the name field's listener redraws it
}

// Only an import that took place names the sprite: a failed or cancelled
// one leaves the sprite, its name included, as it was.
void load_sprite(const char* entry, const char* path) {
    apply_diskop_settings();  // the importer follows the cycle button
    if (!import_sprite_file(path)) return;
    set_sprite_name_from_entry(entry);
}

// The file the selected kind's work came from or was last saved to.
const std::string& own_file(int kind) {
    switch (kind) {
    case ITEM_SPRITE: return unsaved_changes.sprite_file;
    case ITEM_PALETTE: return unsaved_changes.palette_file;
    default: return unsaved_changes.bank_file;
    }
}

// The selected kind's file as the editor last read or wrote it.
const FileIdentity& own_file_on_disk(int kind) {
    switch (kind) {
    case ITEM_SPRITE: return unsaved_changes.sprite_on_disk;
    case ITEM_PALETTE: return unsaved_changes.palette_on_disk;
    default: return unsaved_changes.bank_on_disk;
    }
}

// One file a save writes, and when it is the work's own, the file as the
// editor last read or wrote it (else null).
struct SavedFile {
    std::string path;
    const FileIdentity* own;
};

// Every file a save of the kind writes: a v2.1 datafile has its header.
std::vector<SavedFile> saved_files(int kind, const std::string& path) {
    const bool own = same_file(own_file(kind), path.c_str());
    std::vector<SavedFile> files{{path, own ? &own_file_on_disk(kind) : nullptr}};
    if (kind == ITEM_DATAFILE && diskop_settings.datafile_format == DATAFILE_FORMAT_V21) {
        const bool own_header = own && unsaved_changes.bank_has_header;
        files.push_back({header_file_name(path), own_header ? &unsaved_changes.header_on_disk : nullptr});
    }
    return files;
}

// The name the list shows for a file of the shown directory.
std::string short_name(const std::string& path) {
    const std::string& dir = shown_list().path;
    if (path.compare(0, dir.size(), dir) == 0) return path.substr(dir.size());
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the save may go ahead: never over anything but a regular file nor
// through a link to nothing; over the work's own file that another program
// changed (or removed) since the editor read or wrote it, over a file with
// other hard links (which the rename leaves with the old contents), and over
// an existing file the work does not belong to, only when the user says so.
// Each risk is asked about once: one question for the work's own files (the
// first changed, the datafile before its header: a Yes answers for the
// pair), one for each file with other links (which asks to replace it as
// well), then one for the other existing files.  (A read-only file is left
// to the writer, which refuses it with its own message.)
bool save_allowed(int kind, const std::string& path) {
    std::vector<std::string> changed, linked, existing;
    for (const SavedFile& file : saved_files(kind, path)) {
        const WriteTarget target = resolve_write_target(file.path.c_str());
        if (target.kind == TargetKind::not_regular) {
            tell_not_regular(short_name(file.path));
            return false;
        }
        if (target.kind == TargetKind::missing_link) {
            tell_missing_link(target.link_text);
            return false;
        }
        const bool other_links = target.kind == TargetKind::regular_file && target.links > 1;
        if (other_links) linked.push_back(short_name(file.path));
        if (file.own) {
            if (!same_identity(*file.own, file_identity(file.path.c_str()))) changed.push_back(short_name(file.path));
        } else if (target.kind == TargetKind::regular_file && !other_links) {
            existing.push_back(short_name(file.path));
        }
    }
    if (!changed.empty() && !ask_replace_changed(changed.front())) return false;
    for (const std::string& name : linked)
        if (!ask_replace_linked(name)) return false;
    return existing.empty() || ask_replace(existing);
}

bool exists_as_file(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

// What loading a file of this kind replaces that no save has taken: a
// datafile brings a bank and a palette, a palette file a palette.  (The
// sprite has its history: an import is a step of it.)
std::string unsaved_work_replaced_by(int kind) {
    const bool bank = kind == ITEM_DATAFILE && unsaved_changes.bank;
    const bool palette = (kind == ITEM_DATAFILE || kind == ITEM_PALETTE) && unsaved_changes.palette;
    return unsaved_work_words(bank, palette, false);
}

// A sprite saved under a name ending in ".gif" is an animation leaving as
// an animated GIF: the list of sprite formats has no room for another row,
// and a GIF of one still picture is what no one asks of it.
bool typed_gif(int kind) { return kind == ITEM_SPRITE && has_extension(file_name_text, GIF_EXTENSION); }

// The File field's name without the extension a save or a kill adds, when
// it was typed already: "hero.pcx" with Pcx chosen is hero.pcx, not
// hero.pcx.pcx.
std::string typed_base(const char* extension) {
    const size_t length = std::strlen(file_name_text), dotted = std::strlen(extension) + 1;
    if (length > dotted && has_extension(file_name_text, extension)) return std::string(file_name_text, length - dotted);
    return file_name_text;
}

// The run of the Anim panel, START to END as its preview steps through the
// bank, each picture for a frame at the panel's speed, back and forth with
// "Ping pong", over and over with "Loop": what the user sees play.
void export_run_gif(const char* path) {
    if (!anim_start || !anim_end) {
        gui::show_box("Error", "Unable to save this gif: set START and END in the Anim panel", " Ok ", nullptr);
        return;
    }
    std::vector<BITMAP*> pictures;
    for (SPRITE_ENTRY* e = anim_start;;) {
        if (e->bitmap) pictures.push_back(e->bitmap);
        SPRITE_ENTRY* next = e == anim_end ? e : anim_step_forward(e, anim_direction);
        if (next == e) break;
        e = next;
    }
    Animation shape;
    shape.direction = anim_ping_pong_on() ? AnimationDirection::ping_pong : AnimationDirection::forward;
    shape.loop = anim_loop_on();
    shape.frames.assign(pictures.size(), AnimationFrame{"", (1000 + anim_fps / 2) / anim_fps});
    export_pictures_gif(path, shape, pictures);
}

// A stored animation, chosen by the file's name when the bank has several
// (walk.gif: WALK); else the Anim panel's run.
void export_gif(const char* path, const std::string& base) {
    if (animations.list.empty()) export_run_gif(path);
    else export_stored_animation_gif(path, base);
}

}  // namespace

void activate_file_entry(int entry) {
    DIR_LIST& l = shown_list();
    if (entry < 0 || entry >= l.count) return;
    // A copy: opening a directory replaces the listing the name lives in.
    const std::string name = l.names[entry];
    if (name.empty()) return;
    if (name.back() != '/') {
        load_file_entry(name.c_str());
        redraw_listing();
        return;
    }
    if (name == PARENT_ENTRY) go_parent_dir();
    else enter_directory(l.path + name);
    redraw_directory();
}

void load_file_entry(const char* entry) {
    // A "no" changes nothing, the File field included.
    const std::string replaced = unsaved_work_replaced_by(selected_kind());
    if (!replaced.empty() && !ask_load_over_unsaved(replaced)) return;
    set_file_field_from_entry(entry);
    OwnedText path = full_name(shown_list().path + entry);
    if (!path) return;
    switch (selected_kind()) {
    case ITEM_DATAFILE: load_datafile_file(path.get()); break;
    case ITEM_SPRITE: load_sprite(entry, path.get()); break;
    case ITEM_PALETTE: load_palette_file(path.get()); break;
    default: break;
    }
}

void diskop_save() {
    if (!file_name_text[0]) return;
    const int kind = selected_kind();
    const bool gif = typed_gif(kind);
    const char* extension = gif ? GIF_EXTENSION : save_extension(kind);
    const std::string base = typed_base(extension);
    OwnedText path = full_name(resolve_file_name(shown_list().path, base.c_str(), extension));
    if (!path) return;
    // Held from the check that the datafile is still the bank's to the rename.
    FolderLock lock;
    if (kind == ITEM_DATAFILE && !lock_folder_for_save(path.get(), lock)) return;
    if (!save_allowed(kind, path.get())) return;
    switch (kind) {
    case ITEM_DATAFILE:
        write_datafile(path.get(),
                       diskop_settings.datafile_format == DATAFILE_FORMAT_V21 ? DatafileLayout::v21 : DatafileLayout::v22,
                       diskop_settings.packed);
        break;
    case ITEM_SPRITE:
        if (gif) export_gif(path.get(), base);
        else export_image_file(chosen_image_format(), path.get());
        break;
    case ITEM_PALETTE: save_palette_file_as(chosen_palette_format(), path.get()); break;
    default: break;
    }
    lock.release();
    rescan_in_place();
}

void diskop_kill() {
    if (!file_name_text[0]) return;
    const DIR_LIST& l = shown_list();
    const char* extension = typed_gif(selected_kind()) ? GIF_EXTENSION : save_extension(selected_kind());
    const std::string target = resolve_file_name(l.path, typed_base(extension).c_str(), extension);
    OwnedText path = full_name(target);
    if (!path) return;
    const std::string name = target.substr(l.path.size());
    // A missing file (or a directory) is not asked about: it cannot go.
    if (exists_as_file(path.get()) && !ask_kill(name)) return;
    // unlink, not remove: a directory of that name is never deleted.
    if (unlink(path.get()) != 0) {
        tell_kill_failed(name);
        return;
    }
    rescan_in_place();
}

bool go_parent_dir() {
    std::string path = shown_list().path;
    if (!parent_path(path)) return false;
    enter_directory(path);
    return true;
}

// Even the directory already shown is read again: a drive button also
// refreshes the listing.
void set_drive(const char* root) {
    enter_directory(root);
    redraw_directory();
}

int on_item_kind_change(int msg, DIALOG* d, int c) {
    if (msg != MSG_DRAW) return D_O_K;
    const int previous = d->d1 >= 0 && d->d1 < ITEM_KIND_COUNT ? d->d1 : ITEM_DATAFILE;
    const int kind = selected_kind();
    DIALOG& bar = object(DISKOP_SCROLLBAR);

    DIR_LIST& before = dir_lists[previous];
    std::memcpy(before.saved_name, file_name_text, FILE_NAME_STORAGE);
    before.scroll = bar.d1;

    const char* saved = dir_lists[kind].saved_name;
    set_file_field(saved, std::strlen(saved));
    // The kind's listing may be long out of date (another program saves
    // into its folder while the user looks at another kind): it is read
    // again, keeping the user's place in it as far as it still reaches.
    rescan_dir_list(kind);
    sync_scrollbar();
    d->d1 = kind;

    // The options of the new kind are drawn before the pointer ever started
    // them: start them here, so that they are laid out.
    gui::dialog_broadcast(diskop_options_table[kind], MSG_START, 0);
    gui::redraw_object(&object(DISKOP_OPTIONS_AREA));
    gui::redraw_object(&bar);
    gui::redraw_object(&object(DISKOP_FILE_FIELD));
    update_path_display(kind, true);
    return D_O_K;
}
