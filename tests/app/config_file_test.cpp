// The configuration file and the settings: every setting through a save and a
// load, the rules of the restore, short, older, newer and corrupt files, the
// exit decision and a write that fails.  The bytes alone are
// tests/codec/config_bytes_test.cpp.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "codec/config_testing.h"
#include "codec/datafile_test_support.h"
#include "edit/canvas.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "panels/prefs_test_support.h"
#include "shell/window_scale.h"

namespace {

using datafile_test::Bytes;
using datafile_test::read_file;
using datafile_test::ScratchDir;
using datafile_test::write_file;
using prefs_testing::wrap_box_ticked;
using namespace config_testing;

// Every setting the file keeps, as its owner shows it.
struct Stored {
    int grid_value, grid_row, font_index, font_row;
    FONT* font;
    bool preview_aspect, square_bitmap, wrap, square_pixels;
    int sprite_format, datafile_format, pcx_mode;
    bool tc_pbm, play_anim, masked_boxes, stretch;
    int window_scale;
    bool onion_on;
    int onion_place, onion_reach, onion_color;
    int palette_format;
};

Stored read_settings() {
    Stored s;
    s.grid_value = settings.grid_value;
    s.grid_row = settings.grid_row;
    s.font_index = font_index;
    s.font_row = prefs_font_row();
    s.font = font;
    s.preview_aspect = settings.preview_aspect;
    s.square_bitmap = square_bitmap;
    s.wrap = wrap_box_ticked();
    s.square_pixels = settings.square_pixels;
    s.sprite_format = diskop_settings.sprite_format;
    s.datafile_format = diskop_settings.datafile_format;
    s.pcx_mode = diskop_settings.pcx_mode;
    s.tc_pbm = settings.tc_pbm;
    s.play_anim = settings.play_anim_in_grid;
    s.masked_boxes = settings.masked_boxes;
    s.stretch = stretch_on_resize();
    s.window_scale = settings.window_scale;
    s.onion_on = settings.onion.on;
    s.onion_place = static_cast<int>(settings.onion.place);
    s.onion_reach = settings.onion.reach;
    s.onion_color = settings.onion.color;
    s.palette_format = diskop_settings.palette_format;
    return s;
}

void write_settings(const Stored& s) {
    settings.grid_value = s.grid_value;
    settings.grid_row = s.grid_row;
    font_index = s.font_index;
    set_prefs_font_row(s.font_row);
    font = s.font;
    settings.preview_aspect = s.preview_aspect;
    square_bitmap = s.square_bitmap;
    set_filter_wrap(s.wrap);
    settings.square_pixels = s.square_pixels;
    diskop_settings.sprite_format = s.sprite_format;
    diskop_settings.datafile_format = s.datafile_format;
    diskop_settings.pcx_mode = s.pcx_mode;
    pcx_palette_mode = s.pcx_mode;
    settings.tc_pbm = s.tc_pbm;
    settings.play_anim_in_grid = s.play_anim;
    settings.masked_boxes = s.masked_boxes;
    set_stretch_on_resize(s.stretch);
    settings.window_scale = s.window_scale;
    settings.onion = OnionSettings{s.onion_on, static_cast<OnionPlace>(s.onion_place), s.onion_reach, s.onion_color};
    diskop_settings.palette_format = s.palette_format;
}

void expect_same(const Stored& want, const Stored& got) {
    EXPECT_EQ(got.grid_value, want.grid_value);
    EXPECT_EQ(got.grid_row, want.grid_row);
    EXPECT_EQ(got.font_index, want.font_index);
    EXPECT_EQ(got.font_row, want.font_row);
    EXPECT_EQ(got.font, want.font);
    EXPECT_EQ(got.preview_aspect, want.preview_aspect);
    EXPECT_EQ(got.square_bitmap, want.square_bitmap);
    EXPECT_EQ(got.wrap, want.wrap);
    EXPECT_EQ(got.square_pixels, want.square_pixels);
    EXPECT_EQ(got.sprite_format, want.sprite_format);
    EXPECT_EQ(got.datafile_format, want.datafile_format);
    EXPECT_EQ(got.pcx_mode, want.pcx_mode);
    EXPECT_EQ(got.tc_pbm, want.tc_pbm);
    EXPECT_EQ(got.play_anim, want.play_anim);
    EXPECT_EQ(got.masked_boxes, want.masked_boxes);
    EXPECT_EQ(got.stretch, want.stretch);
    EXPECT_EQ(got.window_scale, want.window_scale);
    EXPECT_EQ(got.onion_on, want.onion_on);
    EXPECT_EQ(got.onion_place, want.onion_place);
    EXPECT_EQ(got.onion_reach, want.onion_reach);
    EXPECT_EQ(got.onion_color, want.onion_color);
    EXPECT_EQ(got.palette_format, want.palette_format);
}

class ConfigFileTest : public prefs_testing::PrefsTest {
protected:
    ScratchDir dir;
    std::string path = dir.file("pelkin.cfg");

    // Every setting away from its default.
    Stored changed() const {
        Stored s;
        s.grid_value = 77;
        s.grid_row = GRID_ROW_CUSTOM;
        s.font_index = RES_FONT_FUNNY;
        s.font_row = FONT_ROW_FUNNY;
        s.font = res_font(RES_FONT_FUNNY);
        s.preview_aspect = s.square_bitmap = s.wrap = s.square_pixels = false;
        s.sprite_format = SPRITE_FORMAT_PBM;
        s.datafile_format = 1;
        s.pcx_mode = PCX_REPLACE_PALETTE;
        s.tc_pbm = s.play_anim = true;
        s.masked_boxes = s.stretch = false;
        s.window_scale = 3;
        s.onion_on = true;
        s.onion_place = static_cast<int>(OnionPlace::in_front);
        s.onion_reach = 3;
        s.onion_color = 200;
        s.palette_format = static_cast<int>(PaletteFormat::gpl);
        return s;
    }
    Stored defaults() {
        apply_default_settings();
        return read_settings();
    }
};

// ---- defaults ----------------------------------------------------------------------------

TEST_F(ConfigFileTest, DefaultsAreThoseOfAStartWithoutAFile) {
    write_settings(changed());
    settings.save_prefs = false;
    const Stored d = defaults();
    EXPECT_EQ(d.grid_value, 3);
    EXPECT_EQ(d.grid_row, GRID_ROW_GRAY);
    EXPECT_EQ(d.font_index, RES_FONT_DEFAULT);
    EXPECT_EQ(d.font_row, FONT_ROW_DEFAULT);
    EXPECT_EQ(d.font, default_font);
    EXPECT_TRUE(d.preview_aspect && d.square_bitmap && d.wrap && d.square_pixels);
    EXPECT_EQ(d.sprite_format, SPRITE_FORMAT_PCX);
    EXPECT_EQ(d.datafile_format, 0);
    EXPECT_EQ(d.pcx_mode, PCX_LOAD_ONLY);
    EXPECT_FALSE(d.tc_pbm || d.play_anim);
    EXPECT_TRUE(d.masked_boxes && d.stretch);
    EXPECT_EQ(d.window_scale, SCALE_AUTOMATIC);
    EXPECT_FALSE(d.onion_on);
    EXPECT_EQ(d.onion_place, static_cast<int>(OnionPlace::behind));
    EXPECT_EQ(d.onion_reach, 1);
    EXPECT_EQ(d.onion_color, DEFAULT_ONION_COLOR);
    EXPECT_TRUE(settings.save_prefs);
    // Written, the Sprite format row is in the tail as well as in the 56 bytes.
    ConfigFields written = default_config();
    written.sprite_format_row = CONFIG_SPRITE_FORMAT_PCX;
    EXPECT_EQ(bytes_of(current_config()), bytes_of(written));
}

TEST_F(ConfigFileTest, AMissingFileOrADirectoryGivesTheDefaults) {
    const Stored d = defaults();
    for (const std::string& where : {dir.file("none.cfg"), dir.path()}) {
        write_settings(changed());
        load_config(where.c_str());
        expect_same(d, read_settings());
    }
}

// ---- round trips --------------------------------------------------------------------------

TEST_F(ConfigFileTest, TheFileHoldsTheSettingsInItsOwnLayout) {
    write_settings(changed());
    ASSERT_TRUE(save_config(path.c_str()));
    EXPECT_EQ(read_file(path), le32({77, RES_FONT_FUNNY, 0, 0, 0, 0, 0, 1, 3, 2, 2, 0, 0, 2, 3, 0, 1, 1, 3, 200, 2}));
}

// The window opens before the settings are loaded: its scale is read alone.
TEST_F(ConfigFileTest, TheStoredWindowScaleIsReadBeforeEverythingElse) {
    EXPECT_EQ(stored_window_scale(dir.file("none.cfg").c_str()), SCALE_AUTOMATIC);
    write_settings(changed());
    ASSERT_TRUE(save_config(path.c_str()));
    EXPECT_EQ(stored_window_scale(path.c_str()), 3);
    const Bytes whole = read_file(path);
    write_file(path, Bytes(whole.begin(), whole.begin() + CONFIG_BODY_SIZE));
    EXPECT_EQ(stored_window_scale(path.c_str()), SCALE_AUTOMATIC) << "a file of an earlier version";
    ConfigFields foreign = default_config();
    foreign.window_scale = 9;
    write_file(path, bytes_of(foreign));
    EXPECT_EQ(stored_window_scale(path.c_str()), SCALE_AUTOMATIC) << "a scale no window has";
}

TEST_F(ConfigFileTest, EverySettingComesBackWhicheverWayItWas) {
    const Stored d = defaults();
    const Stored c = changed();
    Stored png = c;
    png.sprite_format = SPRITE_FORMAT_PNG;
    const struct { const char* name; Stored written, overwritten; } cases[] = {
        {"all changed", c, d},
        {"all default", d, c},
        {"Png as the sprite format", png, d},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        write_settings(k.written);
        settings.save_prefs = false;
        ASSERT_TRUE(save_config(path.c_str()));
        EXPECT_EQ(read_file(path).size(), static_cast<size_t>(CONFIG_FILE_SIZE));
        write_settings(k.overwritten);
        load_config(path.c_str());
        Stored want = k.written;
        want.grid_row = GRID_ROW_CUSTOM;  // a grid colour comes back as "Custom"
        expect_same(want, read_settings());
        EXPECT_TRUE(settings.save_prefs) << "ticked again at every start";
        EXPECT_EQ(pcx_palette_mode, want.pcx_mode) << "the importer follows the cycle value";
    }
}

TEST_F(ConfigFileTest, TheWrapBoxIsStoredEvenBeforeAFilterHasTakenIt) {
    tools_panel_dialog[TOOLS_WRAP_CHECKBOX].flags &= ~D_SELECTED;  // a click on the box
    filter_wrap = true;                                              // no filter applied since
    ASSERT_TRUE(save_config(path.c_str()));
    EXPECT_EQ(field(read_file(path), 4), 0);
}

TEST_F(ConfigFileTest, GridOffAfterGrayStoresTheGreyPlus256AndComesBackAsNoGrid) {
    gui::gui_colors[gui::SLOT_GREY] = 37;
    settings.grid_value = 37;  // "Gray"
    settings.grid_row = GRID_ROW_GRAY;
    grid_toggle();
    ASSERT_TRUE(save_config(path.c_str()));
    EXPECT_EQ(field(read_file(path), 0), 256 + 37);
    apply_default_settings();
    load_config(path.c_str());
    EXPECT_EQ(settings.grid_value, 256 + 37);
    EXPECT_EQ(settings.grid_row, GRID_ROW_NO_GRID);
    EXPECT_EQ(prefs_remembered_grid_row(), GRID_ROW_NO_GRID);
}

TEST_F(ConfigFileTest, AGridColorBelow256AlwaysComesBackAsCustom) {
    const struct { int value, row; } cases[] = {
        {gui::slot_color(gui::SLOT_BLACK), GRID_ROW_BLACK}, {gui::slot_color(gui::SLOT_GREY), GRID_ROW_GRAY},
        {0, GRID_ROW_CUSTOM}, {255, GRID_ROW_CUSTOM}};
    for (const auto& c : cases) {
        settings.grid_value = c.value;
        settings.grid_row = c.row;
        ASSERT_TRUE(save_config(path.c_str()));
        apply_default_settings();
        load_config(path.c_str());
        EXPECT_EQ(settings.grid_value, c.value);
        EXPECT_EQ(settings.grid_row, GRID_ROW_CUSTOM) << c.value;
    }
}

TEST_F(ConfigFileTest, SquarePixelsUntickedSurvivesAnExit) {
    settings.square_pixels = false;
    ASSERT_EQ(save_config_at_exit(path.c_str()), ConfigExit::saved);
    apply_default_settings();
    ASSERT_TRUE(settings.square_pixels);
    load_config(path.c_str());
    EXPECT_FALSE(settings.square_pixels);
}

TEST_F(ConfigFileTest, FontRowSevenStartsWithTheDefaultFontAndRowZero) {
    ConfigFields f = default_config();
    f.font_index = RES_FONT_OLD;
    f.font_row = 7;
    write_file(path, bytes_of(f));
    font = prefs_testing::funny_font();
    load_config(path.c_str());
    EXPECT_EQ(prefs_font_row(), FONT_ROW_DEFAULT);
    EXPECT_EQ(font, default_font);
    EXPECT_EQ(font_index, RES_FONT_DEFAULT);
}

// ---- short and corrupt files --------------------------------------------------------------

TEST_F(ConfigFileTest, AShortFileRestoresTheFieldsItHoldsAndLeavesTheRestAtTheirDefaults) {
    write_settings(changed());
    ASSERT_TRUE(save_config(path.c_str()));
    const Bytes whole = read_file(path);
    for (size_t size : {0, 3, 4, 8, 22, 36, 52, 55}) {
        SCOPED_TRACE(size);
        write_file(path, Bytes(whole.begin(), whole.begin() + static_cast<long>(size)));
        write_settings(changed());
        load_config(path.c_str());
        ConfigFields want = default_config();
        decode_config(whole.data(), size, want);
        want.font_index = font_index_for_row(want.font_row);
        want.sprite_format_row = want.sprite_format;  // no tail: the row of the 56 bytes
        EXPECT_EQ(bytes_of(current_config()), bytes_of(want));
        EXPECT_EQ(settings.grid_row, want.grid_value >= 256 ? GRID_ROW_NO_GRID : GRID_ROW_CUSTOM);
        EXPECT_TRUE(settings.square_pixels == (want.square_pixels != 0));
    }
}

TEST_F(ConfigFileTest, AFileOfGarbageLeavesNothingOutOfRange) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Bytes garbage(seed % 4 == 0 ? 40 : CONFIG_FILE_SIZE);
        for (unsigned char& b : garbage) b = static_cast<unsigned char>(random());
        write_file(path, garbage);
        load_config(path.c_str());
        EXPECT_GE(settings.grid_value, 0);
        EXPECT_LT(settings.grid_value, 512);
        EXPECT_EQ(settings.grid_row, settings.grid_value >= 256 ? GRID_ROW_NO_GRID : GRID_ROW_CUSTOM);
        EXPECT_GE(prefs_font_row(), 0);
        EXPECT_LT(prefs_font_row(), FONT_ROW_COUNT);
        EXPECT_EQ(font_index, font_index_for_row(prefs_font_row()));
        EXPECT_EQ(font, res_font(font_index));
        EXPECT_GE(diskop_settings.sprite_format, 0);
        EXPECT_LE(diskop_settings.sprite_format, SPRITE_FORMAT_PNG);
        EXPECT_GE(diskop_settings.datafile_format, 0);
        EXPECT_LE(diskop_settings.datafile_format, 1);
        EXPECT_GE(diskop_settings.pcx_mode, 0);
        EXPECT_LT(diskop_settings.pcx_mode, PCX_MODE_COUNT);
        EXPECT_EQ(pcx_palette_mode, diskop_settings.pcx_mode);
        // What the file holds once saved again is what the editor can use.
        EXPECT_EQ(bytes_of(current_config()), bytes_of(corrected_config(current_config())));
        // The panel and the canvas draw from these values without going astray.
        gui::dialog_broadcast(prefs_panel_dialog, MSG_START, 0);
        gui::dialog_broadcast(prefs_panel_dialog, MSG_DRAW, 0);
        gui::redraw_object(&main_dialog[MAIN_CANVAS]);
    }
}

// ---- exit and failures ------------------------------------------------------------------------

TEST_F(ConfigFileTest, AtExitTheFileIsWrittenOnlyWhenSavePrefsIsTicked) {
    const Bytes previous = bytes_of(default_config());
    for (bool wanted : {false, true}) {
        write_file(path, previous);
        settings.grid_value = 150;
        settings.save_prefs = wanted;
        EXPECT_EQ(save_config_at_exit(path.c_str()), wanted ? ConfigExit::saved : ConfigExit::not_wanted);
        EXPECT_EQ(read_file(path) == previous, !wanted) << wanted;
    }
    const std::string absent = dir.file("absent.cfg");
    settings.save_prefs = false;
    save_config_at_exit(absent.c_str());
    EXPECT_FALSE(datafile_test::file_exists(absent));
    load_config(path.c_str());
    EXPECT_TRUE(settings.save_prefs) << "ticked again at the next start";
}

// A later version's longer file, through a run of this one that changes a
// setting: our fields hold the change, everything after them comes back byte
// for byte.
TEST_F(ConfigFileTest, ALaterVersionsFieldsComeBackAfterARunThatChangesASetting) {
    ConfigFields ours = default_config();
    ours.grid_value = 12;
    Bytes later = bytes_of(ours);
    for (int i = 0; i < 4000; ++i) later.push_back(static_cast<unsigned char>(i * 11 + i / 256));
    ASSERT_EQ(later.size(), static_cast<size_t>(CONFIG_FILE_SIZE) + 4000u);
    write_file(path, later);
    load_config(path.c_str());
    ASSERT_EQ(settings.grid_value, 12);
    settings.grid_value = 40;
    ASSERT_EQ(save_config_at_exit(path.c_str()), ConfigExit::saved);
    const Bytes now = read_file(path);
    ASSERT_EQ(now.size(), later.size());
    EXPECT_TRUE(std::equal(now.begin() + CONFIG_FILE_SIZE, now.end(), later.begin() + CONFIG_FILE_SIZE));
    EXPECT_EQ(field(now, 0), 40) << "the grid colour as changed";
}

TEST_F(ConfigFileTest, AMissingConfigurationFolderIsCreated) {
    const std::string deep = dir.file("config/pelkin/pelkin.cfg");
    ASSERT_TRUE(save_config(deep.c_str()));
    EXPECT_EQ(read_file(deep).size(), static_cast<size_t>(CONFIG_FILE_SIZE));
    struct stat st;
    ASSERT_EQ(stat(dir.file("config/pelkin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Saves into `path` as a user who may not write its folder (made read-only);
// as root, whom permissions do not stop, from a child process running as
// "nobody".  Answers 1 saved, 0 refused, -1 when the test cannot be made.
int save_without_write_access(const std::string& folder, const std::string& path) {
    chmod(folder.c_str(), 0555);
    int result = -1;
    if (geteuid() != 0) {
        result = save_config(path.c_str()) ? 1 : 0;
    } else {
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(save_config(path.c_str()) ? 1 : 0);
        }
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) < 2)
            result = WEXITSTATUS(status);
    }
    chmod(folder.c_str(), 0755);
    return result;
}

TEST_F(ConfigFileTest, AFailedWriteLeavesThePreviousFileAsItWas) {
    // The folder must let "nobody" reach it, only not write into it.
    chmod(dir.path().c_str(), 0755);
    const std::string folder = dir.file("ro");
    mkdir(folder.c_str(), 0755);
    const std::string target = folder + "/pelkin.cfg";
    const Bytes previous = le32({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    write_file(target, previous);
    chmod(target.c_str(), 0644);
    settings.grid_value = 200;
    const int result = save_without_write_access(folder, target);
    if (result < 0) GTEST_SKIP() << "no user without write access to run as";
    EXPECT_EQ(result, 0) << "reported as saved";
    EXPECT_EQ(read_file(target), previous);
    int leftovers = 0;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) leftovers += std::strncmp(e->d_name, ".pelkin.cfg.", 12) == 0;
        closedir(d);
    }
    EXPECT_EQ(leftovers, 0) << "a temporary file was left behind";
}

// A pelkin.cfg that is a link to a pipe or a device (as root, a link to
// /dev/zero was once replaced by a regular file): left exactly as it is, and
// said so.  The link here points at a pipe of the test's own.
TEST_F(ConfigFileTest, APelkinCfgThatIsNoRegularFileIsLeftAlone) {
    const std::string pipe = dir.file("pipe"), link = dir.file("pelkin.cfg");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_EQ(symlink("pipe", link.c_str()), 0);
    settings.save_prefs = true;
    testing::internal::CaptureStdout();
    const ConfigExit result = save_config_at_exit(link.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, ConfigExit::failed);
    EXPECT_NE(out.find("Unable to write " + link + ": not a regular file"), std::string::npos) << out;
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A pelkin.cfg that links to nothing: no file is made where the link points,
// and the user is told why.
TEST_F(ConfigFileTest, APelkinCfgLinkedToNothingIsLeftAlone) {
    const std::string link = dir.file("pelkin.cfg");
    ASSERT_EQ(symlink("settings/pelkin.cfg", link.c_str()), 0);
    settings.save_prefs = true;
    testing::internal::CaptureStdout();
    const ConfigExit result = save_config_at_exit(link.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, ConfigExit::failed);
    EXPECT_NE(out.find("Unable to write " + link + ": is a link to a missing file (settings/pelkin.cfg)"),
              std::string::npos)
        << out;
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(lstat(dir.file("settings").c_str(), &st), 0) << "nothing made where the link points";
}

// A pelkin.cfg of two names is written at exit, no question asked: this name
// gets the session's settings, the other keeps the old ones, both whole.
TEST_F(ConfigFileTest, APelkinCfgWithAnotherNameIsWrittenAtExit) {
    const std::string other = dir.file("shared.cfg");
    ConfigFields old_fields = default_config();
    old_fields.grid_value = 17;
    const Bytes old = bytes_of(old_fields);
    write_file(path, old);
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    settings.save_prefs = true;
    settings.grid_value = 200;
    settings.grid_row = GRID_ROW_CUSTOM;
    ASSERT_EQ(save_config_at_exit(path.c_str()), ConfigExit::saved);
    EXPECT_EQ(read_file(other), old);
    apply_default_settings();
    load_config(path.c_str());
    EXPECT_EQ(settings.grid_value, 200);
}

TEST_F(ConfigFileTest, AFailedSaveAtExitIsToldOnStandardOutput) {
    const std::string blocker = dir.file("plain");
    write_file(blocker, Bytes{1});
    const std::string impossible = blocker + "/pelkin.cfg";  // a folder that is a file
    testing::internal::CaptureStdout();
    const ConfigExit result = save_config_at_exit(impossible.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, ConfigExit::failed);
    EXPECT_NE(out.find("Error opening file (don't know why)"), std::string::npos) << out;
    EXPECT_NE(out.find(impossible), std::string::npos) << out;
    EXPECT_EQ(read_file(blocker), Bytes{1});
}

}  // namespace
