// pelkin.cfg and the settings: every field taken from and given to the
// setting or the panel object that holds it.
#include "app/config_file.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>

#include "app/companion_problem.h"
#include "codec/file_reasons.h"
#include "codec/safe_write.h"
#include "gui/message_box.h"
#include "model/onion_frames.h"
#include "model/sprite.h"
#include "panels/diskop_panel.h"
#include "panels/misc_panel.h"
#include "panels/prefs_panel.h"
#include "panels/tools_panel.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "shell/window_scale.h"

// The file's numbers are the editor's own names for the same things.
static_assert(CONFIG_FONT_INDEX[FONT_ROW_DEFAULT] == RES_FONT_DEFAULT && CONFIG_FONT_INDEX[FONT_ROW_OLD] == RES_FONT_OLD &&
              CONFIG_FONT_INDEX[FONT_ROW_FUNNY] == RES_FONT_FUNNY && CONFIG_FONT_ROW_COUNT == FONT_ROW_COUNT);
static_assert(CONFIG_SPRITE_FORMAT_PBM == SPRITE_FORMAT_PBM && CONFIG_SPRITE_FORMAT_PCX == SPRITE_FORMAT_PCX &&
              CONFIG_SPRITE_FORMAT_PNG == SPRITE_FORMAT_PNG);
static_assert(CONFIG_SCALE_AUTOMATIC == SCALE_AUTOMATIC && CONFIG_SCALE_MAX == SCALE_MAX);
static_assert(CONFIG_GRID_OFF == NO_GRID);
static_assert(CONFIG_ONION_PLACE_COUNT == ONION_PLACE_COUNT && CONFIG_DEFAULT_ONION_COLOR == DEFAULT_ONION_COLOR &&
              CONFIG_ONION_REACH_MIN == MIN_ONION_REACH && CONFIG_ONION_REACH_MAX == MAX_ONION_REACH);

namespace {

int32_t switch_word(bool on) { return on ? 1 : 0; }
int32_t state_word(bool on) { return on ? CONFIG_TICKED : 0; }
bool ticked(int32_t word) { return (word & CONFIG_TICKED) != 0; }

void set_selected(DIALOG& box, bool on) {
    if (on) box.flags |= D_SELECTED;
    else box.flags &= ~D_SELECTED;
}

}  // namespace

// ---- settings -------------------------------------------------------------------

ConfigFields current_config() {
    ConfigFields f{};
    f.grid_value = settings.grid_value;
    f.font_index = font_index;
    f.preview_aspect = switch_word(settings.preview_aspect);
    f.square_bitmap = switch_word(square_bitmap);
    // The box, not filter_wrap: the variable only takes the box's state when
    // a filter is applied.
    f.filter_wrap = switch_word(tools_panel_dialog[TOOLS_WRAP_CHECKBOX].flags & D_SELECTED);
    f.square_pixels = switch_word(settings.square_pixels);
    set_config_sprite_format(f, diskop_settings.sprite_format);
    f.datafile_format = diskop_settings.datafile_format;
    f.pcx_mode = diskop_settings.pcx_mode;
    f.tc_pbm = state_word(settings.tc_pbm);
    f.play_anim_in_grid = state_word(settings.play_anim_in_grid);
    f.masked_boxes = state_word(settings.masked_boxes);
    f.stretch_on_resize = state_word(stretch_on_resize());
    f.font_row = prefs_font_row();
    f.window_scale = settings.window_scale;
    f.onion_on = switch_word(settings.onion.on);
    f.onion_place = static_cast<int32_t>(settings.onion.place);
    f.onion_reach = settings.onion.reach;
    f.onion_color = settings.onion.color;
    f.palette_format = diskop_settings.palette_format;
    return f;
}

void apply_config(const ConfigFields& fields) {
    const ConfigFields c = corrected_config(fields);

    // The list cannot tell which colour was "Black" or "Gray" when saved.
    settings.grid_value = c.grid_value;
    settings.grid_row = c.grid_value >= NO_GRID ? GRID_ROW_NO_GRID : GRID_ROW_CUSTOM;
    prefs_follow_grid_row();

    set_prefs_font_row(c.font_row);
    font_index = c.font_index;
    if (FONT* chosen = res_font(font_index)) font = chosen;

    settings.preview_aspect = c.preview_aspect != 0;
    set_selected(misc_panel_dialog[MISC_ASPECT_BOX], settings.preview_aspect);
    // A sprite that is not square cannot be under "Square bitmap".
    square_bitmap = c.square_bitmap != 0 && edited_sprite().sprite_w() == edited_sprite().sprite_h();
    set_selected(misc_panel_dialog[MISC_SQUARE_BOX], square_bitmap);
    set_filter_wrap(c.filter_wrap != 0);
    settings.square_pixels = c.square_pixels != 0;

    diskop_settings.sprite_format = config_sprite_format(c);
    diskop_settings.datafile_format = c.datafile_format;
    diskop_settings.pcx_mode = c.pcx_mode;
    diskop_settings.palette_format = c.palette_format;
    apply_diskop_settings();

    settings.tc_pbm = ticked(c.tc_pbm);
    settings.play_anim_in_grid = ticked(c.play_anim_in_grid);
    settings.masked_boxes = ticked(c.masked_boxes);
    set_stretch_on_resize(ticked(c.stretch_on_resize));
    // The window is open by now: this is only the choice a later start makes.
    settings.window_scale = c.window_scale;
    settings.onion = OnionSettings{c.onion_on != 0, static_cast<OnionPlace>(c.onion_place), c.onion_reach, c.onion_color};
}

void apply_default_settings() {
    apply_config(default_config());
    settings.grid_row = GRID_ROW_GRAY;
    prefs_follow_grid_row();
    settings.save_prefs = true;
}

// ---- files ----------------------------------------------------------------------

int stored_window_scale(const char* path) {
    ConfigFields fields = default_config();
    read_config_file(path, fields);
    return corrected_config(fields).window_scale;
}

void load_config(const char* path) {
    // Fields the file does not reach keep their defaults.
    ConfigFields fields = default_config();
    if (read_config_file(path, fields)) apply_config(fields);
    else apply_default_settings();
    // Never stored: every run starts with it ticked.
    settings.save_prefs = true;
}

bool save_config(const char* path) { return write_config_file(path, current_config()); }

// A pelkin.cfg with other hard links is written all the same, with no
// question at exit: the rename gives this name the settings of the session
// and leaves the other names with the old ones, both whole, where keeping the
// file as it is would lose the session's settings.
ConfigExit save_config_at_exit(const char* path) {
    if (!settings.save_prefs) return ConfigExit::not_wanted;
    errno = 0;
    if (save_config(path)) return ConfigExit::saved;
    const int error = errno;
    // A pelkin.cfg that is (or links to) a device or a pipe, or a link to
    // nothing, is left alone, and the user is told what it is rather than
    // that something went wrong.
    const WriteTarget target = path ? resolve_write_target(path) : WriteTarget{};
    if (path && target.kind == TargetKind::not_regular)
        std::printf("\nUnable to write %s: not a regular file\n", path);
    else if (path && target.kind == TargetKind::missing_link)
        std::printf("\nUnable to write %s: %s\n", path, missing_link_reason(target.link_text).c_str());
    else
        std::printf("\n%s\n%s\n", gui::message_catalogue[gui::MESSAGE_OPEN_ERROR].message, path ? path : "");
    std::fflush(stdout);
    if (path) tell_companion_problem(path, write_failure_reason(path, error));
    return ConfigExit::failed;
}
