// What the Disk Op panel does with files: opening entries from the list,
// loading each kind, saving with the chosen options, deleting, and moving
// between directories.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "files/datafile_commands.h"
#include "gui/input.h"
#include "model/history.h"
#include "model/palette.h"
#include "panels/diskop_test_support.h"

namespace {

using namespace diskop_testing;
using datafile_test::Bytes;
using datafile_test::read_file;
using Names = std::vector<std::string>;

constexpr int LIST_X = 374, LIST_Y = 323, LIST_H = 154;


class DiskopActionsTest : public DiskopTest {
protected:
    void SetUp() override {
        DiskopTest::SetUp();
        gui::gui_running = true;
    }
    std::string bank_names() const {
        std::string s;
        for (SPRITE_ENTRY* e : entries()) s += std::string(e->name ? e->name : "-") + " ";
        return s;
    }
};

// ---- directories ------------------------------------------------------------------------------

TEST_F(DiskopActionsTest, OpeningADirectoryAndItsParent) {
    make_dir(start + "sub");
    touch(start + "sub/inner.dat");
    init();
    open(ITEM_DATAFILE, "sub/");
    EXPECT_EQ(dir_lists[ITEM_DATAFILE].path, start + "sub/");
    EXPECT_EQ(listing(ITEM_DATAFILE), (Names{"../", "inner.dat"}));
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d2, 2);
    char expected[PATH_DISPLAY_LENGTH + 1];
    format_path_display(start + "sub/", expected);
    EXPECT_STREQ(path_text, expected);
    EXPECT_STREQ(file_name_text, "") << "a directory is no file name";

    open(ITEM_DATAFILE, "../");
    EXPECT_EQ(dir_lists[ITEM_DATAFILE].path, start);
    EXPECT_EQ(dir_lists[ITEM_SPRITE].path, start) << "the other kinds stay where they were";
}

TEST_F(DiskopActionsTest, TheParentButtonStopsAtTheRoot) {
    init();
    DIALOG* parent = object(DISKOP_PARENT);
    const std::string click = at(parent->x + 10, parent->y + 9) + "press 1\nwait 5\nrelease\nwait 5\n";
    harness::play(click);
    gui::send_message(parent, MSG_CLICK, 0);
    std::string up = start;
    ASSERT_TRUE(parent_path(up));
    EXPECT_EQ(dir_lists[ITEM_DATAFILE].path, up);

    set_drive("/");
    const Names at_root = listing(ITEM_DATAFILE);
    EXPECT_TRUE(go_parent_dir() == false);
    harness::play(click);
    gui::send_message(parent, MSG_CLICK, 0);
    EXPECT_EQ(dir_lists[ITEM_DATAFILE].path, "/");
    EXPECT_EQ(listing(ITEM_DATAFILE), at_root);
    for (const std::string& n : at_root) EXPECT_NE(n, "../");
}

TEST_F(DiskopActionsTest, ADriveButtonAlsoRefreshesTheShownDirectory) {
    init();
    touch(start + "new.dat");
    set_drive(start.c_str());
    EXPECT_EQ(listing(ITEM_DATAFILE), (Names{"../", "new.dat"}));
}

// ---- the list under the mouse ---------------------------------------------------------------------

TEST_F(DiskopActionsTest, DraggingBelowTheListScrollsToTheEndAndLoadsNothing) {
    for (int i = 0; i < 30; ++i) touch(start + "junk" + std::to_string(10 + i) + ".dat", "not a datafile");
    init();
    ASSERT_EQ(object(DISKOP_SCROLLBAR)->d2, 31);
    harness::play(at(400, LIST_Y + 30) + "press 1\nwait 5\n" + at(400, LIST_Y + LIST_H + 2) +
                  "wait 3000\nrelease\nwait 5\n");
    gui::send_message(object(DISKOP_FILE_LIST), MSG_CLICK, 0);
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d1, 31 - DISKOP_VISIBLE_ROWS);
    EXPECT_FALSE(harness::esc_was_read()) << "no load, so no complaint about the junk";
    EXPECT_STREQ(file_name_text, "");
}

TEST_F(DiskopActionsTest, ClickingAFileLoadsIt) {
    append(3, 2, 5, "BALL");
    append(4, 4, 6, "HERO");
    ASSERT_TRUE(write_datafile((start + "game.dat").c_str(), DatafileLayout::v22, true));
    bank_clear();
    append(1, 1, 1, "OTHER");
    init();
    const int row = index_of(ITEM_DATAFILE, "game.dat");
    // The bank holds OTHER, which no save has seen: the load asks first.
    harness::play(at(400, LIST_Y + 1 + 17 * row + 8) + "press 1\nwait 5\nrelease\nwait 5\n" + YES);
    gui::send_message(object(DISKOP_FILE_LIST), MSG_CLICK, 0);
    EXPECT_FALSE(harness::esc_was_read());
    EXPECT_EQ(bank_names(), "BALL HERO ");
    EXPECT_STREQ(file_name_text, "game");
}

// ---- loading --------------------------------------------------------------------------------------

TEST_F(DiskopActionsTest, ASpriteIsNamedAfterItsFile) {
    BITMAP* image = create_bitmap(5, 3);
    clear_to_color(image, 7);
    PALETTE pal;
    get_palette(pal);
    ASSERT_EQ(save_pcx((start + "Ball.v2.PCX").c_str(), image, pal), 0);
    destroy_bitmap(image);
    init();
    show_kind(ITEM_SPRITE);
    open(ITEM_SPRITE, "Ball.v2.PCX");
    EXPECT_EQ(edited_sprite().sprite_w(), 5);
    EXPECT_EQ(edited_sprite().sprite_h(), 3);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 4, 2), 7);
    EXPECT_STREQ(edited_sprite().edit_name(), "ball_v2_pcx");
    EXPECT_STREQ(file_name_text, "Ball.v2") << "the base name, as on disk";
}

// A double click on a sprite file imports it once: undo still brings back
// the drawing from before the import.  (The second press of the double click
// lands on the list as a click of its own.)
TEST_F(DiskopActionsTest, ADoubleClickOnASpriteFileImportsItOnce) {
    BITMAP* image = create_bitmap(5, 3);
    clear_to_color(image, 7);
    ASSERT_EQ(save_pcx((start + "ball.pcx").c_str(), image, edit_palette), 0);
    destroy_bitmap(image);
    init();
    show_kind(ITEM_SPRITE);
    rectfill(edited_sprite().work_bitmap(), 0, 0, 31, 31, 42);
    const int y = LIST_Y + 1 + 17 * index_of(ITEM_SPRITE, "ball.pcx") + 8;
    harness::play(at(400, y) + "wait 20\npress 1\nwait 40\nrelease\nwait 60\npress 1\nwait 40\nrelease\nwait 100\n" +
                  at(10, 10) + "wait 10\n");
    gui::run_dialog_in_area(diskop_panel_dialog, -1, 108, 321, 504, 478);
    EXPECT_EQ(edited_sprite().sprite_w(), 5);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), 7);
    EXPECT_EQ(history_steps_back(), 1) << "one import, not two";

    // A click after the double click opens again: nothing is left swallowing.
    {
        EditStep step;
        rectfill(edited_sprite().work_bitmap(), 0, 0, 4, 2, 43);
    }
    harness::play(at(400, y) + "wait 20\npress 1\nwait 40\nrelease\nwait 300\n" + at(10, 10) + "wait 10\n");
    gui::run_dialog_in_area(diskop_panel_dialog, -1, 108, 321, 504, 478);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), 7);
    ASSERT_EQ(history_steps_back(), 3);
    // Back through the second import, the drawing, the first import: the
    // drawing from before the imports comes back.
    const int expected[] = {43, 7, 42};
    for (int color : expected) {
        history_back();
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), color);
    }
}

// " Cancel " at the size question: the sprite, its size, its name and its
// history stay as they were.
TEST_F(DiskopActionsTest, ACancelledImportChangesNothing) {
    BITMAP* image = create_bitmap(200, 100);
    clear_to_color(image, 7);
    ASSERT_EQ(save_pcx((start + "wide.pcx").c_str(), image, edit_palette), 0);
    destroy_bitmap(image);
    init();
    show_kind(ITEM_SPRITE);
    rectfill(edited_sprite().work_bitmap(), 0, 0, 31, 31, 42);
    const int steps = history_steps_back();
    BITMAP* const work = edited_sprite().work_bitmap();
    harness::play(NO);  // Right and Enter: " Cancel "
    open(ITEM_SPRITE, "wide.pcx");
    EXPECT_FALSE(harness::esc_was_read());
    EXPECT_EQ(edited_sprite().work_bitmap(), work);
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), 42);
    EXPECT_EQ(history_steps_back(), steps);
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_000");
}

TEST_F(DiskopActionsTest, ALongNameIsWholeInTheFileFieldAndCutInTheSpriteName) {
    // An Xlib pbm of the one-byte header kind: 8 x 2 pixels.
    Bytes pbm = {2, 2};
    pbm.resize(2 + 16, 9);
    datafile_test::write_file(start + "A_Really-Long Sprite Name.pbm", pbm);
    init();
    show_kind(ITEM_SPRITE);
    open(ITEM_SPRITE, "A_Really-Long Sprite Name.pbm");
    EXPECT_EQ(edited_sprite().sprite_w(), 8);
    EXPECT_EQ(edited_sprite().sprite_h(), 2);
    EXPECT_STREQ(edited_sprite().edit_name(), "a_really_long_sp");
    EXPECT_STREQ(file_name_text, "A_Really-Long Sprite Name");
}

// Only an import that took place renames the sprite.  The File field still
// follows the pick, so that Kill can remove the file that would not load.
TEST_F(DiskopActionsTest, AFailedImportLeavesTheSpriteAndItsName) {
    touch(start + "broken.pcx", "garbage");
    touch(start + "broken.pbm", "x");
    touch(start + "broken.png", "\x89PNG\r\n\x1a\n cut");
    init();
    show_kind(ITEM_SPRITE);
    for (const char* file : {"broken.pcx", "broken.pbm", "broken.png"}) {
        SCOPED_TRACE(file);
        harness::forget_esc();
        open(ITEM_SPRITE, file);
        EXPECT_TRUE(harness::esc_was_read()) << "the importer complained";
        EXPECT_STREQ(edited_sprite().edit_name(), "sprite_000");
        EXPECT_STREQ(file_name_text, "broken");
    }
}

TEST_F(DiskopActionsTest, NoMemoryForTheFileNameLoadsNothing) {
    append(2, 2, 3, "KEEP");
    ASSERT_TRUE(write_datafile((start + "game.dat").c_str(), DatafileLayout::v22, false));
    init();
    fail_allocation(1);
    load_file_entry("game.dat");
    fail_allocation(0);
    EXPECT_TRUE(harness::esc_was_read()) << "the memory message";
    EXPECT_EQ(bank_names(), "KEEP ");
}

// ---- saving ---------------------------------------------------------------------------------------

TEST_F(DiskopActionsTest, SavingFollowsTheOptionsAndListsTheFile) {
    append(2, 2, 3, "BALL");
    init();
    struct Case {
        int kind;
        DiskopSettings options;
        const char* file;
        Bytes begins;
    } cases[] = {
        {ITEM_DATAFILE, {0, 1, 0, true}, "game.dat", {'s', 'l', 'h', '!'}},
        {ITEM_DATAFILE, {1, 1, 0, false}, "old.dat", {'s', 'l', 'h', '.'}},
        {ITEM_SPRITE, {0, SPRITE_FORMAT_PCX, 0, true}, "ball.pcx", {0x0a, 0x05}},  // PCX, version 5
        {ITEM_SPRITE, {0, SPRITE_FORMAT_PBM, 0, true}, "ball.pbm", {0x08, 0x00, 0x20, 0x00}},
        {ITEM_SPRITE, {0, SPRITE_FORMAT_PNG, 0, true}, "ball.png", {0x89, 'P', 'N', 'G'}},
        {ITEM_PALETTE, {0, 1, 0, true}, "warm.pal", {}},
    };
    const std::string bases[] = {"game", "old", "ball", "ball", "ball", "warm"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        show_kind(c.kind);
        diskop_settings = c.options;
        type_file_name(bases[i].c_str());
        diskop_save();
        const Bytes bytes = read_file(start + c.file);
        ASSERT_GE(bytes.size(), c.begins.size());
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.begins.size()), c.begins);
        EXPECT_GE(index_of(c.kind, c.file), 0) << "listed after the save";
    }
    EXPECT_TRUE(exists(start + "old.h")) << "the v2.1 layout has its header";
    EXPECT_FALSE(exists(start + "game.h"));
    EXPECT_EQ(read_file(start + "warm.pal").size(), 768u);
    EXPECT_EQ(read_file(start + "ball.pbm").size(), 4u + 4 * 8 * 32) << "a 32 x 32 sprite, djgpp header";
    EXPECT_FALSE(harness::esc_was_read());
}

// A name typed with the extension the save adds gets it once; any other
// dot stays part of the name.
TEST_F(DiskopActionsTest, AnExtensionTypedInTheFieldIsNotAddedTwice) {
    append(2, 2, 3, "BALL");
    init();
    const struct {
        int kind;
        int sprite_format;
        const char* typed;
        const char* written;
    } cases[] = {
        {ITEM_SPRITE, SPRITE_FORMAT_PCX, "hero.pcx", "hero.pcx"},
        {ITEM_SPRITE, SPRITE_FORMAT_PCX, "hero.v2", "hero.v2.pcx"},
        {ITEM_SPRITE, SPRITE_FORMAT_PNG, "tile.png", "tile.png"},
        {ITEM_DATAFILE, SPRITE_FORMAT_PCX, "game.dat", "game.dat"},
        {ITEM_PALETTE, SPRITE_FORMAT_PCX, "warm.pal", "warm.pal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        show_kind(c.kind);
        diskop_settings = {0, c.sprite_format, 0, true};
        type_file_name(c.typed);
        diskop_save();
        EXPECT_TRUE(exists(start + c.written));
        EXPECT_FALSE(exists(start + c.written + "." + std::string(std::strrchr(c.written, '.') + 1)));
    }
    show_kind(ITEM_SPRITE);
    diskop_settings = {0, SPRITE_FORMAT_PCX, 0, true};
    type_file_name("hero.pcx");
    harness::play(YES);  // "Kill hero.pcx ?"
    diskop_kill();
    EXPECT_FALSE(exists(start + "hero.pcx")) << "Kill finds the file the name typed with its extension means";
}

TEST_F(DiskopActionsTest, SavingOverAFilePickedInOtherCaseReplacesIt) {
    touch(start + "GAME.DAT", "old");
    init();
    type_file_name("GAME");
    harness::play(YES);  // it is no file the bank came from
    diskop_save();
    EXPECT_EQ(read_file(start + "GAME.DAT").size() > 3, true) << "written over";
    EXPECT_FALSE(exists(start + "GAME.dat")) << "no twin beside it";
}

TEST_F(DiskopActionsTest, SavingKeepsTheScrollPosition) {
    for (int i = 0; i < 30; ++i) touch(start + "f" + std::to_string(10 + i) + ".dat");
    init();
    object(DISKOP_SCROLLBAR)->d1 = 10;
    type_file_name("zz");
    diskop_save();
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d2, 32);
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d1, 10);
}

TEST_F(DiskopActionsTest, SaveAndKillWithAnEmptyFieldDoNothing) {
    touch(start + "a.dat");
    init();
    touch(start + "late.dat");  // a rescan would list it
    type_file_name("");
    for (void (*action)() : {diskop_save, diskop_kill}) {
        action();
        EXPECT_FALSE(harness::esc_was_read()) << "no message";
        EXPECT_EQ(listing(ITEM_DATAFILE), (Names{"../", "a.dat"}));
    }
    EXPECT_FALSE(exists(start + ".dat"));
    EXPECT_TRUE(exists(start + "a.dat"));
}

TEST_F(DiskopActionsTest, NoMemoryForTheFileNameSavesNothing) {
    init();
    type_file_name("game");
    fail_allocation(1);
    diskop_save();
    fail_allocation(0);
    EXPECT_TRUE(harness::esc_was_read());
    EXPECT_FALSE(exists(start + "game.dat"));
}

// ---- deleting -------------------------------------------------------------------------------------

TEST_F(DiskopActionsTest, KillDeletesTheFileOfTheChosenFormatOnly) {
    const struct {
        int format;
        const char* gone;
        Names kept;
    } cases[] = {{SPRITE_FORMAT_PCX, "name.pcx", {"../", "name.pbm", "name.png"}},
                 {SPRITE_FORMAT_PBM, "name.pbm", {"../", "name.pcx", "name.png"}},
                 {SPRITE_FORMAT_PNG, "name.png", {"../", "name.pbm", "name.pcx"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gone);
        for (const char* f : {"name.pcx", "name.pbm", "name.png"}) touch(start + f);
        init();
        show_kind(ITEM_SPRITE);
        diskop_settings.sprite_format = c.format;
        type_file_name("name");
        harness::play(YES);
        diskop_kill();
        EXPECT_FALSE(harness::esc_was_read());
        EXPECT_FALSE(exists(start + c.gone));
        EXPECT_EQ(listing(ITEM_SPRITE), c.kept);
        for (const std::string& f : c.kept) std::remove((start + f).c_str());
    }
}

TEST_F(DiskopActionsTest, KillFindsTheFileWhateverTheCaseOfItsExtension) {
    touch(start + "BALL.PCX");
    init();
    show_kind(ITEM_SPRITE);
    type_file_name("BALL");
    harness::play(YES);
    diskop_kill();
    EXPECT_FALSE(harness::esc_was_read());
    EXPECT_FALSE(exists(start + "BALL.PCX"));
}

// What the alert showed, caught while it waits for the user.
BITMAP* alert_shot = nullptr;
FONT* alert_font = nullptr;
void catch_alert() {
    if (alert_shot) return;
    alert_shot = create_bitmap(screen->w, screen->h);
    blit(screen, alert_shot, 0, 0, 0, 0, screen->w, screen->h);
    alert_font = font;
}

TEST_F(DiskopActionsTest, KillingAMissingFileSaysSoAndDoesNotRescan) {
    touch(start + "a.dat");
    init();
    touch(start + "late.dat");
    FONT* message_font = extract_font_range(font, -1, -1);
    void* saved = res_data[RES_FONT_MESSAGE].dat;
    res_data[RES_FONT_MESSAGE].dat = message_font;
    FONT* const before = font;
    clear_to_color(screen, 0);
    type_file_name("ghost");
    harness::play(at(0, 0) + "wait 40\n");
    input::install_timer_ms(catch_alert, 10);
    diskop_kill();
    input::remove_timer(catch_alert);
    res_data[RES_FONT_MESSAGE].dat = saved;

    EXPECT_TRUE(harness::esc_was_read()) << "the alert was shown";
    EXPECT_EQ(alert_font, message_font) << "in the message font";
    EXPECT_EQ(font, before) << "and the font in use came back";
    ASSERT_NE(alert_shot, nullptr);
    // The box is as wide as "Unable to kill ghost.dat" plus four spaces,
    // centred; its outer bevel starts white.
    const int width = 8 * static_cast<int>(std::strlen("Unable to kill ghost.dat")) + 32;
    const int box_x = (screen->w - width) / 2, box_y = (screen->h - 64) / 2;
    EXPECT_EQ(getpixel(alert_shot, box_x, box_y), gui::slot_color(gui::SLOT_WHITE));
    EXPECT_EQ(getpixel(alert_shot, box_x - 1, box_y), 0);
    EXPECT_EQ(listing(ITEM_DATAFILE), (Names{"../", "a.dat"})) << "not rescanned";
    destroy_bitmap(alert_shot);
    alert_shot = nullptr;
    destroy_font(message_font);
}

TEST_F(DiskopActionsTest, KillNeverDeletesADirectory) {
    make_dir(start + "keep.dat");
    init();
    type_file_name("keep");
    diskop_kill();
    EXPECT_TRUE(harness::esc_was_read()) << "unable to kill";
    EXPECT_TRUE(exists(start + "keep.dat"));
}

TEST_F(DiskopActionsTest, KillingTheLastEntriesPullsTheScrollBack) {
    for (int i = 0; i < 12; ++i) touch(start + "f" + std::to_string(10 + i) + ".dat");
    init();
    object(DISKOP_SCROLLBAR)->d1 = 4;  // 13 entries: the last row shows f21.dat
    type_file_name("f21");
    harness::play(YES);
    diskop_kill();
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d2, 12);
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d1, 3);
}

}  // namespace
