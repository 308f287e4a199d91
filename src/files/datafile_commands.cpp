// Datafile commands of the editor: the format code reads and writes plain
// data; this file moves it into and out of the bank, the palette, the kept
// objects and the animations, and tells the user how it went.
//
// A load is all or nothing: the file is read and checked to its end first,
// the new bank entries are made beside the old bank, and only then do bank,
// palette, kept objects and animations change, in steps that cannot fail.  A damaged file,
// or memory running out on the way, shows its message and leaves the bank, the
// palette and the screen as they were.  The colour sliders are reloaded after
// every load, of either layout (set_edit_palette tells them), so that the
// Palette panel shows the new palette's colours.
#include "files/datafile_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "codec/animation_codec.h"
#include "codec/ramp_codec.h"
#include "codec/datafile_bank.h"
#include "codec/datafile_header.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_writer.h"
#include "codec/file_reasons.h"
#include "codec/refusal_reasons.h"
#include "codec/safe_write.h"
#include "codec/v21_loss.h"
#include "core/progress_pacer.h"
#include "edit/bank_list.h"
#include "gui/dialog.h"
#include "gui/message_box.h"
#include "model/animations.h"
#include "model/ramps.h"
#include "model/bank.h"
#include "model/file_identity.h"
#include "model/kept_objects.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"
#include "shell/resources.h"
#include "shell/status_line.h"

namespace {

int message_for(DatafileError e) {
    switch (e) {
        case DatafileError::not_datafile:
        case DatafileError::palette_size: return gui::MESSAGE_BAD_DATAFILE;
        case DatafileError::no_memory: return gui::MESSAGE_NO_MEMORY;
        default: return gui::MESSAGE_READ_ERROR;
    }
}

// The status line says what the load kept aside, or is cleared.  An ANIM
// object kept unread comes first: the user expected animations from it; then
// a RAMP object kept unread, for the same reason.
void show_kept_summary(const std::vector<AnimationObjectFault>& animation_faults,
                       const std::vector<RampObjectFault>& ramp_faults) {
    const auto fits = [](const std::string& t) { return status_fits(t.c_str()); };
    const std::string text = !animation_faults.empty() ? animation_faults_summary(animation_faults, fits)
                             : !ramp_faults.empty()    ? ramp_faults_summary(ramp_faults, fits)
                                                       : kept_summary(kept_objects, fits);
    gui::PointerHidden hidden;
    status_clear();
    if (!text.empty()) status_show(text.c_str());
}

void show_saving(const char* name) {
    char text[64];
    std::snprintf(text, sizeof text, "Saving:%s", name);
    gui::PointerHidden hidden;
    status_clear();
    status_show(text);
}

void clear_status() {
    gui::PointerHidden hidden;
    status_clear();
}

// Sprite names in a box are cut in the middle to this many characters, so
// that every line of the box keeps within its 76.
constexpr size_t BOXED_NAME_ROOM = 20;
constexpr size_t BOX_LINE_LENGTH = 76;
constexpr size_t BOX_LINES = 3;

std::string boxed(const std::string& name) {
    if (name.size() <= BOXED_NAME_ROOM) return name;
    const size_t head = (BOXED_NAME_ROOM - 3) / 2;
    return name.substr(0, head) + "..." + name.substr(name.size() - (BOXED_NAME_ROOM - 3 - head));
}

std::string base_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The question's lines, broken between words.
std::vector<std::string> box_lines(const std::string& text) {
    std::vector<std::string> lines{""};
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, space - at);
        std::string& line = lines.back();
        if (!line.empty() && line.size() + 1 + word.size() > BOX_LINE_LENGTH) lines.push_back(word);
        else line += (line.empty() ? "" : " ") + word;
        at = space + 1;
    }
    return lines;
}

// A question of one line has the title and the separator above it, one of
// two lines the title; one of three (the most the names' cut allows) has the
// box to itself.
int ask_in_lines(const std::vector<std::string>& lines) {
    std::vector<const char*> box;
    if (lines.size() < BOX_LINES) box.push_back("System Request");
    if (lines.size() == 1) box.push_back("_");
    for (const std::string& line : lines) box.push_back(line.c_str());
    box.resize(BOX_LINES, nullptr);
    // Questions speak in the message font, as the catalogue's messages do.
    FONT* const before = font;
    if (FONT* message_font = res_font(RES_FONT_MESSAGE)) font = message_font;
    const int answer = gui::message_box(box[0], box[1], box[2], gui::YES_BUTTON, gui::NO_BUTTON, 0, 0);
    font = before;
    return answer;
}

// Saving as v2.1 loses what the layout cannot hold: the user says whether
// to go on.
bool v21_loss_accepted() {
    const std::vector<std::string> lines = v21_question_lines(sprite_bank, kept_objects, animations, ramps);
    return lines.empty() || ask_in_lines(lines) == 1;
}

// The header in the place of the datafile itself (a link game.h to
// game.dat) would replace the datafile just written.
bool header_is_elsewhere(const char* path) {
    const std::string header = header_file_name(path);
    if (!same_write_target(path, header.c_str())) return true;
    const std::string text =
        "Unable to save: the header " + boxed(base_name(header)) + " is " + boxed(base_name(path)) + " itself";
    gui::show_box("Error", text.c_str(), " Ok ", nullptr);
    return false;
}

// The files just written are the bank's own, as the save left them.
void note_saved_bank(const char* path, DatafileLayout layout) {
    note_bank_file(path, file_identity(path));
    if (layout == DatafileLayout::v21) note_bank_header(file_identity(header_file_name(path).c_str()));
}

// Message 8 with the reason of the file that failed; the datafile and its
// header fail together, so a failed header is named.
void tell_write_failed(const char* path, DatafileWriteResult result, int error) {
    std::string reason = write_failure_reason(path, error);
    if (result == DatafileWriteResult::header_failed) {
        const std::string header = header_file_name(path);
        reason = base_name(header) + ": " + write_failure_reason(header, error);
    }
    gui::show_message_with_reason(gui::MESSAGE_OPEN_ERROR, reason.c_str());
}

}  // namespace

DatafileLoad read_datafile(const char* path) {
    // Taken before the read: a file replaced while it is read then shows as
    // changed at the next save, where one taken after would hide the change.
    const FileIdentity on_disk = file_identity(path);
    const FileIdentity header_on_disk = file_identity(header_file_name(path).c_str());
    DatafileContents contents;
    std::memcpy(contents.palette, edit_palette, sizeof(PALETTE));
    DatafileError e = decode_datafile_file(path, contents);
    SpriteBank entries;
    KeptObjectSet kept;
    if (e == DatafileError::none && !take_datafile_bank(contents, entries, kept)) e = DatafileError::no_memory;
    if (e == DatafileError::palette_size) {
        gui::show_message_with_reason(message_for(e), palette_size_reason(contents).c_str());
        return {};
    }
    if (e != DatafileError::none) {
        // Memory that ran out says all there is to say.
        const std::string reason = e == DatafileError::no_memory ? "" : datafile_refusal(path, e);
        gui::show_message_with_reason(message_for(e), reason.c_str());
        return {};
    }

    // The numbered layout starts on its first sprite, the named one on the
    // last sprite read.
    bank_replace(entries, contents.layout == DatafileLayout::v21);
    kept_objects = std::move(kept);
    animations = std::move(contents.animations);
    ramps = std::move(contents.ramps);
    // The display and the Palette panel follow.
    set_edit_palette(contents.palette);

    bank_list_update_scroll();
    bank_list_redraw();
    note_bank_file(path, on_disk);
    // The numbered layout names its sprites from the header beside it.
    if (contents.layout == DatafileLayout::v21) note_bank_header(header_on_disk);
    show_kept_summary(contents.animation_faults, contents.ramp_faults);
    return {true, stored_packed(contents)};
}

std::vector<std::string> v21_question_lines(const SPRITE_BANK& bank, const KeptObjectSet& kept,
                                            const AnimationSet& animations, const RampSet& ramps) {
    const std::string text = v21_loss_sentence(v21_loss(bank, kept, animations, ramps), V21Telling::question, boxed);
    return text.empty() ? std::vector<std::string>() : box_lines(text);
}

bool write_datafile(const char* path, DatafileLayout layout, bool packed) {
    try {
        if (layout == DatafileLayout::v21 && (!header_is_elsewhere(path) || !v21_loss_accepted())) return false;
    } catch (const std::bad_alloc&) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return false;
    }
    DatafileOptions options;
    options.layout = layout;
    options.packed = packed;
    clear_status();
    ProgressPacer pacer;
    const auto progress = [&pacer](const char* name) {
        if (pacer.due()) show_saving(name);
    };
    errno = 0;
    const DatafileWriteResult result =
        encode_datafile_file(path, sprite_bank, edit_palette, options, progress, &kept_objects, &animations,
                             &ramps);
    const int error = errno;
    clear_status();
    if (result != DatafileWriteResult::ok) tell_write_failed(path, result, error);
    else note_saved_bank(path, layout);
    return result == DatafileWriteResult::ok;
}
