// The record of unsaved work: every place that changes the bank or the edited
// sprite says so, storing and fetching hand the sprite's changes to the bank,
// and only a complete load or a save of a file clears them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "codec/datafile_test_support.h"
#include "edit/bank_testing.h"
#include "edit/history_actions.h"
#include "edit/tools.h"
#include "files/datafile_commands.h"
#include "files/sprite_files.h"
#include "model/history.h"
#include "model/unsaved_changes.h"
#include "ops/filter_apply.h"
#include "ops/resize.h"
#include "ops/sprite_ops.h"

namespace {

class UnsavedChangesTest : public bank_testing::BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        gui::gui_running = true;
        harness::play("");
        reset_unsaved_changes();
    }
    datafile_test::ScratchDir dir;
};

// A picture that every operation changes: a dot of colour 9 near the top-left
// corner on colour 0 (a change the history has not seen: the start of a case).
void draw_lopsided_picture() {
    clear_to_color(edited_sprite().work_bitmap(), 0);
    rectfill(edited_sprite().work_bitmap(), 1, 1, 3, 2, 9);
}

// A change of one pixel of the edited sprite, as a step of its history.
void change_sprite() {
    EditStep step;
    putpixel(edited_sprite().work_bitmap(), 0, 0, getpixel(edited_sprite().work_bitmap(), 0, 0) ^ 1);
}

TEST_F(UnsavedChangesTest, EveryChangeOfTheBankOrTheSpriteIsNoted) {
    const struct {
        const char* what;
        std::function<void()> change;
        bool bank, sprite;
    } cases[] = {
        {"insert", [] { bank_insert(); }, true, false},
        {"delete", [this] { append(2, 2, 1); reset_unsaved_changes(); bank_delete(); }, true, false},
        {"clear", [] { bank_clear(); }, true, false},
        {"a step of the history", [] { change_sprite(); }, false, true},
        {"undo", [] { change_sprite(); reset_unsaved_changes(); undo_action(nullptr, 1); }, false, true},
        {"redo", [] { change_sprite(); undo_action(nullptr, 1); reset_unsaved_changes(); undo_action(nullptr, 2); },
         false, true},
        {"fill the sprite", [] { fill_sprite_action(nullptr, 1); }, false, true},
        {"flip", [] { flip_upside_down_action(nullptr, 1); }, false, true},
        {"turn", [] { turn_clockwise_action(nullptr, 1); }, false, true},
        {"shift", [] { shift_left_action(nullptr); }, false, true},
        {"outline", [] { outline_action(nullptr, 1); }, false, true},
        {"cut", [] { cut_action(nullptr, 1); }, false, true},
        {"paste", [] { cut_action(nullptr, 1); reset_unsaved_changes(); paste_action(nullptr, 1); }, false, true},
        {"resize", [] { resize_sprite(20, 12, true); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        history_clear();
        draw_lopsided_picture();
        reset_unsaved_changes();
        c.change();
        EXPECT_EQ(unsaved_changes.bank, c.bank);
        EXPECT_EQ(unsaved_changes.sprite, c.sprite);
    }
    // Copying the block into the clipboard changes nothing that is kept.
    reset_unsaved_changes();
    copy_action(nullptr, 1);
    EXPECT_FALSE(unsaved_changes.sprite);
    // A paste with nothing to paste changes nothing either.
    destroy_bitmap(clipboard_bitmap);
    clipboard_bitmap = nullptr;
    paste_action(nullptr, 1);
    EXPECT_FALSE(unsaved_changes.sprite);
}

// Store hands the sprite's changes to the bank; fetch makes the sprite an
// entry's picture, so nothing of it is unsaved beyond what the bank holds.
TEST_F(UnsavedChangesTest, StoringAndFetchingHandTheSpriteToTheBank) {
    change_sprite();
    ASSERT_TRUE(unsaved_changes.sprite);
    bank_store();
    EXPECT_TRUE(unsaved_changes.bank);
    EXPECT_FALSE(unsaved_changes.sprite);

    const std::string file = dir.file("game.dat");
    ASSERT_TRUE(write_datafile(file.c_str(), DatafileLayout::v22, false));
    EXPECT_FALSE(unsaved_changes.bank) << "saved";
    change_sprite();
    ASSERT_TRUE(write_datafile(file.c_str(), DatafileLayout::v22, false));
    EXPECT_TRUE(unsaved_changes.sprite) << "a datafile save does not take the sprite: it is not in the bank";
    bank_fetch();
    EXPECT_FALSE(unsaved_changes.sprite);
    EXPECT_FALSE(unsaved_changes.bank);
}

// Loads and saves clear the changes and make the file the work's own; a
// load that failed leaves the changes, and so does a load that stopped early
// (the bank then holds part of a file: saving it would lose the rest).
TEST_F(UnsavedChangesTest, FilesClearTheChangesAndBecomeTheWorksOwn) {
    append(3, 2, 5, "BALL");
    const std::string game = dir.file("game.dat");
    ASSERT_TRUE(write_datafile(game.c_str(), DatafileLayout::v22, false));
    ASSERT_EQ(symlink("game.dat", dir.file("link.dat").c_str()), 0);
    EXPECT_TRUE(same_file(unsaved_changes.bank_file, dir.file("link.dat").c_str())) << "a link names the same file";
    EXPECT_TRUE(same_file(unsaved_changes.bank_file, (dir.path() + "/./game.dat").c_str()));
    EXPECT_FALSE(same_file(unsaved_changes.bank_file, dir.file("other.dat").c_str()));
    EXPECT_FALSE(same_file("", ""));

    bank_insert();
    datafile_test::write_file(dir.file("broken.dat"), {1, 2, 3});
    read_datafile(dir.file("broken.dat").c_str());
    EXPECT_TRUE(unsaved_changes.bank) << "a failed load keeps the changes";
    gui::gui_running = true;
    const datafile_test::Bytes whole = datafile_test::read_file(game);
    datafile_test::write_file(dir.file("cut.dat"), datafile_test::Bytes(whole.begin(), whole.end() - 10));
    read_datafile(dir.file("cut.dat").c_str());
    EXPECT_TRUE(unsaved_changes.bank) << "a load that stopped early keeps them too";
    gui::gui_running = true;
    read_datafile(game.c_str());
    EXPECT_FALSE(unsaved_changes.bank);

    change_sprite();
    const std::string pcx = dir.file("ball.pcx");
    ASSERT_TRUE(export_pcx(pcx.c_str()));
    EXPECT_FALSE(unsaved_changes.sprite);
    EXPECT_TRUE(same_file(unsaved_changes.sprite_file, pcx.c_str()));
    ASSERT_TRUE(save_palette_file(dir.file("warm.pal").c_str()));
    EXPECT_TRUE(same_file(unsaved_changes.palette_file, dir.file("warm.pal").c_str()));
    change_sprite();
    ASSERT_TRUE(import_pcx(pcx.c_str()));
    EXPECT_FALSE(unsaved_changes.sprite) << "the sprite is what the file holds";
    const std::string pbm = dir.file("ball.pbm");
    ASSERT_TRUE(save_pbm_sprite(pbm.c_str()));
    change_sprite();
    ASSERT_TRUE(load_pbm_sprite(pbm.c_str()));
    EXPECT_FALSE(unsaved_changes.sprite) << "the sprite is what the PBM file holds";
    EXPECT_TRUE(same_file(unsaved_changes.sprite_file, pbm.c_str()));
}

// The palette goes with the bank into a datafile and has files of its own:
// each save or load of either makes it what a file holds; an import that
// replaced it with an image's colours left it unsaved.
TEST_F(UnsavedChangesTest, ThePalettesFilesClearItsChangesAndAReplacingImportMakesThem) {
    append(3, 2, 5, "BALL");
    const std::string game = dir.file("game.dat"), pal = dir.file("warm.pal"), pcx = dir.file("ball.pcx");
    ASSERT_TRUE(save_palette_file(pal.c_str()));
    ASSERT_TRUE(export_pcx(pcx.c_str()));
    const struct {
        const char* what;
        std::function<void()> file;
    } clearing[] = {
        {"datafile save", [&] { ASSERT_TRUE(write_datafile(game.c_str(), DatafileLayout::v22, false)); }},
        {"datafile load", [&] { read_datafile(game.c_str()); }},
        {"palette file save", [&] { ASSERT_TRUE(save_palette_file(pal.c_str())); }},
        {"palette file load", [&] { ASSERT_TRUE(load_palette_file(pal.c_str())); }},
    };
    for (const auto& c : clearing) {
        SCOPED_TRACE(c.what);
        unsaved_changes.palette = true;
        c.file();
        EXPECT_FALSE(unsaved_changes.palette);
    }

    const int before = pcx_palette_mode;
    for (const int mode : {PCX_LOAD_ONLY, PCX_REPLACE_PALETTE}) {
        reset_unsaved_changes();
        pcx_palette_mode = mode;
        ASSERT_TRUE(import_pcx(pcx.c_str()));
        EXPECT_EQ(unsaved_changes.palette, mode == PCX_REPLACE_PALETTE) << "mode " << mode;
    }
    pcx_palette_mode = before;
    // A failed load keeps them.
    unsaved_changes.palette = true;
    datafile_test::write_file(dir.file("broken.pal"), {1, 2, 3});
    EXPECT_FALSE(load_palette_file(dir.file("broken.pal").c_str()));
    EXPECT_TRUE(unsaved_changes.palette);
    gui::gui_running = true;
}

}  // namespace
