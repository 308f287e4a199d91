// The Disk Op panel itself: start-up, the drive buttons and their places,
// switching the item kind, the File field and its hand-over of the cursor
// with the sprite name field, the save options and the drawn list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gui/text.h"
#include "panels/diskop_test_support.h"

namespace {

using namespace diskop_testing;
using Names = std::vector<std::string>;

// A folder with something in it, as a mounted volume looks.
void make_volume(const std::string& path) {
    make_dir(path);
    // The file is needed because find_volumes passes over empty directories. Callers make the
    // parent directory first.
    touch(path + "/inside.dat");
}

// Adds nothing to the fixture and gives these tests a suite name of their own. Unlike
// DiskopActionsTest it does not set gui_running.
class DiskopPanelTest : public DiskopTest {};

// ---- start-up -------------------------------------------------------------------

TEST_F(DiskopPanelTest, StartsEveryKindInTheStartDirectory) {
    touch(start + "game.dat");
    touch(start + "ball.pcx");
    touch(start + "warm.pal");
    // Typed before init, so that the empty field checked below shows that init clears it.
    type_file_name("leftover");
    init();
    // Each kind has its own path, scroll and saved name, and init has to reset them together, not
    // just those of the kind on show.
    for (int kind = 0; kind < ITEM_KIND_COUNT; ++kind) {
        EXPECT_EQ(dir_lists[kind].path, start);
        EXPECT_EQ(dir_lists[kind].scroll, 0);
        EXPECT_STREQ(dir_lists[kind].saved_name, "");
    }
    EXPECT_EQ(listing(ITEM_DATAFILE), (Names{"../", "game.dat"}));
    EXPECT_EQ(listing(ITEM_SPRITE), (Names{"../", "ball.pcx"}));
    EXPECT_EQ(listing(ITEM_PALETTE), (Names{"../", "warm.pal"}));
    EXPECT_STREQ(file_name_text, "");
    EXPECT_EQ(selected_kind(), ITEM_DATAFILE);
    char expected[PATH_DISPLAY_LENGTH + 1];
    format_path_display(start, expected);
    EXPECT_STREQ(path_text, expected);
    // The scroll bar uses its DIALOG fields in its own way: d2 is the number of entries, d1 the
    // first one shown, and bg the number of visible rows rather than a colour.
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d2, 2);
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d1, 0);
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->bg, DISKOP_VISIBLE_ROWS);
}

TEST_F(DiskopPanelTest, ExitFreesEveryListing) {
    touch(start + "game.dat");
    init();
    diskop_exit();
    for (const DIR_LIST& l : dir_lists) {
        EXPECT_EQ(l.count, 0);
        // The first name pointer must be null as well as the count zero, so that nothing can reach
        // the freed names.
        EXPECT_EQ(l.names[0], nullptr);
    }
}

// ---- places and drive buttons ----------------------------------------------------------

TEST_F(DiskopPanelTest, VolumesAreFoundUnderMediaAndMntInOrder) {
    const std::string user = current_user_name();
    // With an empty user name the path media/<user> would be media itself, and the order checked
    // below would mean nothing.
    ASSERT_FALSE(user.empty());
    make_dir(volumes + "media");
    make_dir(volumes + "media/" + user);
    make_volume(volumes + "media/" + user + "/STICK");
    make_dir(volumes + "media/" + user + "/empty");      // nothing mounted there
    // This one has a file inside, so the leading dot is the one thing that keeps it out of the
    // result.
    make_volume(volumes + "media/" + user + "/.hidden");
    make_dir(volumes + "media/cdrom");
    make_volume(volumes + "media/usb");
    ASSERT_EQ(symlink("usb", (volumes + "media/link").c_str()), 0);  // the same volume again
    make_dir(volumes + "mnt");
    make_volume(volumes + "mnt/disk");

    // Room for more than the three expected, so that a directory wrongly taken for a volume shows
    // up in the count instead of being cut off by the limit.
    std::string found[5];
    // The user's own directory under media is searched first, then media, then mnt. The user's
    // directory is not itself reported although it has content, and the link is left out although
    // it sorts before "usb".
    ASSERT_EQ(find_volumes(volumes, user, found, 5), 3);
    EXPECT_EQ(found[0], volumes + "media/" + user + "/STICK/");
    EXPECT_EQ(found[1], volumes + "media/usb/");
    EXPECT_EQ(found[2], volumes + "mnt/disk/");
    EXPECT_EQ(find_volumes(volumes, user, found, 2), 2) << "at most as many as asked";
    // A root that does not exist gives no volumes rather than an error.
    EXPECT_EQ(find_volumes(volumes + "nothing/", user, found, 2), 0);
}

TEST_F(DiskopPanelTest, DriveButtonsEndAfterTheLastPlaceFound) {
    make_dir(volumes + "mnt");
    // Volumes found -> the last drive button left in the array.
    const struct {
        // The counts rise and then fall back to 0, since the array is shared between calls of
        // init: buttons cut off by one call have to return in the next, and the end has to move
        // back again.
        int volumes, last_button;
    } cases[] = {{0, DISKOP_DRIVE_D}, {1, DISKOP_DRIVE_E}, {2, DISKOP_DRIVE_F}, {3, DISKOP_DRIVE_F}, {0, DISKOP_DRIVE_D}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volumes);
        // The star stands outside the quotes so that the shell expands it, while the quotes
        // protect the path. With -f an already empty directory is no error.
        std::system(("rm -rf '" + volumes + "mnt'/*").c_str());
        for (int i = 0; i < c.volumes; ++i) make_volume(volumes + "mnt/v" + std::to_string(i));
        init();
        // Two places are there without any volume, the home and start directories. At most two
        // volumes join them, so three volumes still give 4.
        EXPECT_EQ(places.hard_disks, 2 + std::min(c.volumes, 2));
        for (int i = DISKOP_DRIVE_A; i <= c.last_button; ++i) EXPECT_NE(object(i)->proc, nullptr) << i;
        // A null proc ends an Allegro dialog array, so the object after the last button must have
        // one; otherwise the dialog would go on to draw and serve buttons with no place behind
        // them.
        EXPECT_EQ(object(c.last_button + 1)->proc, nullptr);
    }
}

TEST_F(DiskopPanelTest, EachDriveButtonOpensItsPlace) {
    make_dir(volumes + "mnt");
    make_volume(volumes + "mnt/first");
    make_volume(volumes + "mnt/second");
    init();
    const struct {
        int button;
        std::string path;
    } cases[] = {
        {DISKOP_DRIVE_A, "/"},
        {DISKOP_DRIVE_C, home},
        {DISKOP_DRIVE_E, volumes + "mnt/first/"},
        {DISKOP_DRIVE_F, volumes + "mnt/second/"},
        {DISKOP_DRIVE_D, start},
    };
    // The start directory comes last. init already shows it, so opening it first would prove
    // nothing, and the check after the loop relies on it being the one left open.
    for (const auto& c : cases) {
        DIALOG* b = object(c.button);
        // A scroll from the previous directory is put in before each click, as a newly opened
        // place has to be shown from its top.
        dir_lists[ITEM_DATAFILE].scroll = 3;
        harness::play(at(b->x + 10, b->y + 9) + "press 1\nwait 5\nrelease\nwait 5\n");
        gui::send_message(b, MSG_CLICK, 0);
        EXPECT_EQ(dir_lists[ITEM_DATAFILE].path, c.path) << c.button;
        EXPECT_EQ(object(DISKOP_SCROLLBAR)->d1, 0);
        char expected[PATH_DISPLAY_LENGTH + 1];
        format_path_display(c.path, expected);
        EXPECT_STREQ(path_text, expected);
    }
    // An empty directory still has its parent row.
    EXPECT_EQ(listing(ITEM_DATAFILE), Names{"../"}) << "the start directory is empty";
}

// Files another program makes while the panel is open: the listing shows them
// after a click on Here, whichever kind was shown when it was clicked, and
// after every change of kind (each kind's listing was read at start-up).
TEST_F(DiskopPanelTest, FilesMadeAfterStartUpAreListedAfterHereAndAfterAKindChange) {
    init();
    gui::dialog_broadcast(diskop_panel_dialog, MSG_START, 0);
    DIALOG* here = object(DISKOP_DRIVE_D);
    const std::string click_here = at(here->x + 10, here->y + 9) + "press 1\nwait 5\nrelease\nwait 5\n";
    const struct {
        const char* what;
        int shown_at_click;    // the kind shown when Here is clicked (-1: no click)
        int looked_at;         // the kind then shown
        const char* made;      // the file made after start-up
    } cases[] = {
        {"Here on the sprites", ITEM_SPRITE, ITEM_SPRITE, "walk.png"},
        {"Here on the datafiles", ITEM_DATAFILE, ITEM_DATAFILE, "level.dat"},
        {"Here on the datafiles, then the sprites", ITEM_DATAFILE, ITEM_SPRITE, "run.pcx"},
        {"no Here, only a change to the palettes", -1, ITEM_PALETTE, "grey.pal"},
        {"no Here, back to the sprites", -1, ITEM_SPRITE, "jump.pbm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        touch(start + c.made);
        if (c.shown_at_click >= 0) {
            choose_kind(c.shown_at_click);
            harness::play(click_here);
            gui::send_message(here, MSG_CLICK, 0);
        } else {
            // Away from the kind, so that looking at it is a change.
            choose_kind(c.looked_at == ITEM_DATAFILE ? ITEM_SPRITE : ITEM_DATAFILE);
        }
        choose_kind(c.looked_at);
        EXPECT_GE(index_of(c.looked_at, c.made), 0);
        EXPECT_EQ(object(DISKOP_SCROLLBAR)->d2, dir_lists[c.looked_at].count) << "the scroll bar's range follows";
    }
}

// A kind read again when it is shown keeps the place the user had in it, as
// far as the listing still reaches.
TEST_F(DiskopPanelTest, AKindReadAgainKeepsItsScrollWhereTheListingAllows) {
    for (int i = 0; i < 20; ++i) touch(start + "s" + std::to_string(10 + i) + ".pcx");
    init();
    gui::dialog_broadcast(diskop_panel_dialog, MSG_START, 0);
    choose_kind(ITEM_SPRITE);
    object(DISKOP_SCROLLBAR)->d1 = 6;
    choose_kind(ITEM_DATAFILE);
    choose_kind(ITEM_SPRITE);
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d1, 6);

    object(DISKOP_SCROLLBAR)->d1 = 12;  // the last page: 21 entries, 9 rows
    choose_kind(ITEM_DATAFILE);
    for (int i = 0; i < 10; ++i) ::unlink((start + "s" + std::to_string(10 + i) + ".pcx").c_str());
    choose_kind(ITEM_SPRITE);
    EXPECT_EQ(dir_lists[ITEM_SPRITE].count, 11);
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d1, 2) << "held to the last page of the shorter listing";
}

// ---- switching kinds ------------------------------------------------------------------------

TEST_F(DiskopPanelTest, SwitchingKindsAndBackRestoresDirectoryNameAndScroll) {
    make_dir(start + "sub");
    for (int i = 0; i < 20; ++i) touch(start + "sub/f" + std::to_string(10 + i) + ".dat");
    touch(start + "a.pcx");
    init();
    set_drive((start + "sub/").c_str());
    type_file_name("level1");
    // Changed on the bar alone and not in dir_lists, so the switch has to read the bar's position
    // when it leaves the kind.
    object(DISKOP_SCROLLBAR)->d1 = 5;  // scrolled with the bar

    // The first visit to this kind, so it shows the start directory from the top with an empty
    // name, not what Datafile had. Directories are listed for each kind, hence 3 entries.
    choose_kind(ITEM_SPRITE);
    EXPECT_EQ(selected_kind(), ITEM_SPRITE);
    EXPECT_STREQ(file_name_text, "");
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d1, 0);
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d2, 3) << "../, sub/ and a.pcx";
    char expected[PATH_DISPLAY_LENGTH + 1];
    format_path_display(start, expected);
    EXPECT_STREQ(path_text, expected);
    type_file_name("ball");

    // Everything left behind has to return: the path, the typed name, the scroll of 5 and the 21
    // entries, which are twenty files and "../".
    choose_kind(ITEM_DATAFILE);
    EXPECT_EQ(dir_lists[ITEM_DATAFILE].path, start + "sub/");
    EXPECT_STREQ(file_name_text, "level1");
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d1, 5);
    EXPECT_EQ(object(DISKOP_SCROLLBAR)->d2, 21);
    format_path_display(start + "sub/", expected);
    EXPECT_STREQ(path_text, expected);

    choose_kind(ITEM_SPRITE);
    EXPECT_STREQ(file_name_text, "ball");
}

TEST_F(DiskopPanelTest, TheOptionsAreaShowsTheChosenKindsOptions) {
    init();
    // The panel has to be started and drawn once, because the checks read pixels and choose_kind
    // then redraws on top of this.
    gui::dialog_broadcast(diskop_panel_dialog, MSG_START, 0);
    gui::dialog_broadcast(diskop_panel_dialog, MSG_DRAW, 0);
    // What lies at the place of the second option widget (the ticked
    // "Packed" box, the cycler's box, or only the panel's face), and the
    // first format row's button (Sprite saves as Pcx, its second row).
    const struct {
        // Datafile is on show after init, so it comes last: each case is then a real change of
        // kind, and what the kind before it drew has to be covered.
        int kind, second_widget, first_row;
    } cases[] = {
        {ITEM_SPRITE, fake_resources::picture_color(RES_CHECK_OFF), fake_resources::picture_color(RES_RADIO_OFF)},
        {ITEM_PALETTE, gui::slot_color(gui::SLOT_BLUE), fake_resources::picture_color(RES_RADIO_ON)},
        {ITEM_DATAFILE, fake_resources::picture_color(RES_CHECK_ON), fake_resources::picture_color(RES_RADIO_ON)},
    };
    for (const auto& c : cases) {
        choose_kind(c.kind);
        EXPECT_EQ(getpixel(screen, 112, 464), c.second_widget) << "kind " << c.kind;
        EXPECT_EQ(getpixel(screen, 155, 431), c.first_row) << "kind " << c.kind;
    }
}

TEST_F(DiskopPanelTest, ClickingTheShownKindChangesNothing) {
    init();
    type_file_name("keep");
    // Datafile is the kind init selects, so this call asks for what is already there, and the name
    // typed just above must survive it.
    choose_kind(ITEM_DATAFILE);
    EXPECT_STREQ(file_name_text, "keep");
}

// ---- the File field -----------------------------------------------------------------------

// The field holds a whole base name (the longest a file name can be, less
// ".ext"), typed through the name filter with the dot of a name like
// "walk.gif" kept, and shows its end while typing.
TEST_F(DiskopPanelTest, TheFileFieldTakesWholeFilteredNames) {
    init();
    DIALOG* field = object(DISKOP_FILE_FIELD);
    gui::send_message(field, MSG_START, 0);
    for (char ch : std::string("Ab c.D-e/")) gui::send_message(field, MSG_CHAR, static_cast<unsigned char>(ch));
    EXPECT_STREQ(file_name_text, "ab_c.de");
    for (int i = 0; i < 300; ++i) gui::send_message(field, MSG_CHAR, i < 20 ? 'x' : 'y');
    EXPECT_EQ(std::strlen(file_name_text), static_cast<size_t>(FILE_NAME_LENGTH));
    EXPECT_EQ(std::string(file_name_text, 27), "ab_c.dexxxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(FILE_NAME_LENGTH + 1 + 3, 255) << "base name, dot and extension fill a file name";
    EXPECT_GT(file_name_first_shown, FILE_NAME_LENGTH - 14) << "the field shows the end it is typing at";
}

TEST_F(DiskopPanelTest, OnlyOneOfTheTwoNameFieldsShowsTheCursor) {
    init();
    DIALOG* name_field = &main_dialog[MAIN_NAME_FIELD];
    DIALOG* file_field = object(DISKOP_FILE_FIELD);
    gui::send_message(name_field, MSG_START, 0);
    // Gives the sprite name field the cursor by hand, so that there is one to lose when the
    // pointer enters the File field.
    name_field->flags |= D_GOTFOCUS;

    // The pointer goes to the File field in the running panel and types.
    harness::play(at(120, 400) + "wait 20\n" + at(200, 350) + "wait 30\nkey 0x0141\nwait 30\nkey 0x4b20\nwait 30\n" + at(10, 10) + "wait 10\n");
    // The low byte of each scripted key is its character: 0x41 is "A" and 0x20 is a space, which
    // the filter turns into "a_". The move to (10, 10) leaves the panel's area and ends the run.
    gui::run_dialog_in_area(diskop_panel_dialog, -1, 108, 321, 504, 478);
    EXPECT_STREQ(file_name_text, "a_");
    EXPECT_FALSE(name_field->flags & D_GOTFOCUS) << "the name field gave its cursor away";

    // Now the other way round: the File field holds the cursor and the name field is told that the
    // pointer has arrived.
    file_field->flags |= D_GOTFOCUS;
    gui::send_message(name_field, MSG_GOTMOUSE, 0);
    EXPECT_TRUE(name_field->flags & D_GOTFOCUS);
    EXPECT_FALSE(file_field->flags & D_GOTFOCUS) << "and takes it back";
    // main_dialog is shared by the whole program, so the flag must not stay set for later tests.
    name_field->flags = 0;
}

// ---- save options -----------------------------------------------------------------------------

DIALOG* option(int kind, int index) { return &diskop_options_table[kind][index]; }
// Indexes into a kind's row of diskop_options_table. The format list is at 2 for Datafile and
// Sprite alike, but 3 is the "Packed" box for Datafile alone; Sprite has its "Png" list there and
// the cycle button after it.
constexpr int FORMAT_LIST = 2, SECOND_WIDGET = 3;
// The Sprite options: "Xlib pbm" above "Pcx", "Png" to the right of "Pcx",
// then the cycle button.
constexpr int PNG_LIST = 3, PCX_MODE_CYCLE = 4;
// Format rows are 16 pixels high and begin at y = 431, so the second one is at 447. PNG_X is the
// left edge of the "Png" button on that row.
constexpr int PNG_X = 227, PCX_ROW_Y = 447;

// A click on the Sprite options, given to the object the pointer is over as
// the dialog runner gives it.
void click_options(int x, int y) {
    DIALOG* const sprite = diskop_options_table[ITEM_SPRITE];
    harness::play(click_at(x, y));
    // The object is looked up and not named by the caller, so that the test also covers which
    // widget wins where two of them overlap. A negative result means there is none, and the
    // assertion then leaves this function before it is used as an index.
    const int under = gui::object_under_mouse(sprite);
    ASSERT_GE(under, 0);
    gui::send_message(&sprite[under], MSG_CLICK, 0);
}

TEST_F(DiskopPanelTest, TheOptionWidgetsChangeTheSettings) {
    init();
    for (int kind = 0; kind < ITEM_KIND_COUNT; ++kind) gui::dialog_broadcast(diskop_options_table[kind], MSG_START, 0);
    // Half way down the second row: 431 + 16 + 8 = 455. Rows count from 0, so the format becomes
    // 1.
    harness::play(click_at(160, 431 + 16 + 8));
    gui::send_message(option(ITEM_DATAFILE, FORMAT_LIST), MSG_CLICK, 0);
    EXPECT_EQ(diskop_settings.datafile_format, 1);

    harness::play(click_at(115, 470));
    gui::send_message(option(ITEM_DATAFILE, SECOND_WIDGET), MSG_CLICK, 0);
    // Packed is on to begin with, so one click has to turn it off.
    EXPECT_FALSE(diskop_settings.packed);

    harness::play(click_at(160, 431 + 8));
    gui::send_message(option(ITEM_SPRITE, FORMAT_LIST), MSG_CLICK, 0);
    EXPECT_EQ(diskop_settings.sprite_format, SPRITE_FORMAT_PBM);

    // The mode starts at 0 and each click adds one; after 3 it wraps to 0. The importer's own
    // variable has to follow at every step, not just at the end.
    for (int expected : {1, 2, 3, 0}) {
        harness::play(click_at(115, 470));
        gui::send_message(option(ITEM_SPRITE, PCX_MODE_CYCLE), MSG_CLICK, 0);
        EXPECT_EQ(diskop_settings.pcx_mode, expected);
        EXPECT_EQ(pcx_palette_mode, expected) << "the importer agrees with the button";
    }
}

TEST_F(DiskopPanelTest, TheOptionWidgetsShowSettingsMadeElsewhere) {
    init();
    // Written straight into the settings without telling any widget, so the drawing has to take
    // its state from there and not from a choice the lists remember.
    diskop_settings.sprite_format = SPRITE_FORMAT_PNG;
    gui::dialog_broadcast(diskop_options_table[ITEM_SPRITE], MSG_DRAW, 0);
    EXPECT_EQ(getpixel(screen, 155, 431), fake_resources::picture_color(RES_RADIO_OFF));
    EXPECT_EQ(getpixel(screen, 155, 447), fake_resources::picture_color(RES_RADIO_OFF));
    EXPECT_EQ(getpixel(screen, PNG_X, 447), fake_resources::picture_color(RES_RADIO_ON));
    diskop_settings.sprite_format = SPRITE_FORMAT_PBM;
    diskop_settings.datafile_format = 1;
    diskop_settings.packed = false;
    gui::dialog_broadcast(diskop_options_table[ITEM_SPRITE], MSG_DRAW, 0);
    EXPECT_EQ(getpixel(screen, 155, 431), fake_resources::picture_color(RES_RADIO_ON));
    EXPECT_EQ(getpixel(screen, 155, 447), fake_resources::picture_color(RES_RADIO_OFF));
    EXPECT_EQ(getpixel(screen, PNG_X, 447), fake_resources::picture_color(RES_RADIO_OFF));
    // Drawn last, because both kinds use the same part of the screen and this would cover the
    // Sprite rows read above.
    gui::dialog_broadcast(diskop_options_table[ITEM_DATAFILE], MSG_DRAW, 0);
    EXPECT_EQ(getpixel(screen, 155, 447), fake_resources::picture_color(RES_RADIO_ON));
    EXPECT_EQ(getpixel(screen, 110, 462), fake_resources::picture_color(RES_CHECK_OFF));
}

// The Sprite format rows: a click on each sets the format, and each list
// redraws the other, so that one row alone is ever chosen.  The "Png" list
// takes its whole part of the "Pcx" row; the cycle button keeps the pixel row
// it shares with both lists.
TEST_F(DiskopPanelTest, TheSpriteFormatRowsChooseOneFormatBetweenThem) {
    init();
    DIALOG* const sprite = diskop_options_table[ITEM_SPRITE];
    gui::dialog_broadcast(sprite, MSG_START, 0);
    gui::dialog_broadcast(sprite, MSG_DRAW, 0);
    const int on = fake_resources::picture_color(RES_RADIO_ON), off = fake_resources::picture_color(RES_RADIO_OFF);
    // Reads one pixel from each radio button in the order Xlib pbm, Pcx, Png, which is also the
    // order of the rows in the table below.
    auto shown = [&] {
        return std::vector<int>{getpixel(screen, 155, 431), getpixel(screen, 155, PCX_ROW_Y),
                                getpixel(screen, PNG_X, PCX_ROW_Y)};
    };
    EXPECT_EQ(shown(), (std::vector<int>{off, on, off})) << "Pcx at first";
    const struct {
        const char* what;
        int x, y, format;
        std::vector<int> rows;
    } clicks[] = {
        {"on Png", PNG_X + 8, PCX_ROW_Y + 8, SPRITE_FORMAT_PNG, {off, off, on}},
        {"on Xlib pbm", 160, 431 + 8, SPRITE_FORMAT_PBM, {on, off, off}},
        {"on the right of the Pcx row", 300, PCX_ROW_Y + 4, SPRITE_FORMAT_PNG, {off, off, on}},
        {"on Pcx", 160, PCX_ROW_Y + 8, SPRITE_FORMAT_PCX, {off, on, off}},
    };
    // Each click picks a format other than the current one, so one button must go out as another
    // comes on, even when the two belong to different lists.
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        click_options(c.x, c.y);
        EXPECT_EQ(diskop_settings.sprite_format, c.format);
        EXPECT_EQ(shown(), c.rows);
    }
    const int mode = diskop_settings.pcx_mode;
    // The row that starts at 447 ends at 447 + 15 = 462, the pixel row where the lists and the
    // cycle button meet. The click has to reach the button: the mode advances and the format
    // stays.
    click_options(PNG_X + 8, 462);
    EXPECT_EQ(diskop_settings.sprite_format, SPRITE_FORMAT_PCX) << "the cycle button's row";
    EXPECT_EQ(diskop_settings.pcx_mode, (mode + 1) % PCX_MODE_COUNT);
}

// "Png" reads as the system's other short formats, in the same place on its
// row as it always is, whatever "TC pbm" says.
TEST_F(DiskopPanelTest, ThePngRowReadsPngBesidePcx) {
    init();
    DIALOG* const sprite = diskop_options_table[ITEM_SPRITE];
    gui::dialog_broadcast(sprite, MSG_START, 0);
    for (bool tc : {false, true}) {
        settings.tc_pbm = tc;
        gui::dialog_broadcast(sprite, MSG_DRAW, 0);
        // The expected picture is the screen itself with the caption painted again at its known
        // place. If the caption was right already, repainting changes nothing and the two are
        // equal.
        BitmapPtr expected(harness::copy_screen());
        // The caption starts at 227 + 18 = 245, and three letters of 8 pixels take it to 268.
        const int caption_x = PNG_X + 18;
        rectfill(expected.get(), caption_x, PCX_ROW_Y, caption_x + 3 * 8 - 1, PCX_ROW_Y + 15,
                 gui::slot_color(gui::SLOT_BLUE));
        textout_ex(expected.get(), font, "Png", caption_x, PCX_ROW_Y, gui::slot_color(gui::SLOT_WHITE),
                   gui::slot_color(gui::SLOT_BLUE));
        EXPECT_EQ(harness::count_differences(screen, expected.get()), 0) << "TC pbm " << tc;
        rectfill(expected.get(), caption_x, PCX_ROW_Y, caption_x + 3 * 8 - 1, PCX_ROW_Y + 15,
                 gui::slot_color(gui::SLOT_BLUE));
        // Guards the check above. With the caption wiped from the copy the two must differ, or
        // blank text would have passed as equal.
        EXPECT_GT(harness::count_differences(screen, expected.get()), 10) << "a caption was drawn";
    }
    settings.tc_pbm = false;
}

TEST_F(DiskopPanelTest, SettingsFromAnotherProgramAreBroughtIntoRange) {
    diskop_settings.datafile_format = -3;
    diskop_settings.sprite_format = 7;
    diskop_settings.pcx_mode = 9;
    // Values out of range go to the nearest valid end and not to a default: -3 becomes 0, 7
    // becomes the last format and 9 becomes 3. The call also hands the corrected mode to the
    // importer.
    apply_diskop_settings();
    EXPECT_EQ(diskop_settings.datafile_format, 0);
    EXPECT_EQ(diskop_settings.sprite_format, SPRITE_FORMAT_PNG);
    EXPECT_EQ(diskop_settings.pcx_mode, 3);
    EXPECT_EQ(pcx_palette_mode, 3);
}

TEST_F(DiskopPanelTest, ThePbmRowFollowsTheTcPbmBox) {
    settings.tc_pbm = true;
    EXPECT_STREQ(pbm_format_caption(), "Xlib pbm (tc)");
    settings.tc_pbm = false;
    EXPECT_STREQ(pbm_format_caption(), "Xlib pbm (djgpp)");
}

// ---- the drawn list ------------------------------------------------------------------------------

TEST_F(DiskopPanelTest, RowsAreWhiteOnBlackOrYellowAndLongNamesStayInside) {
    // Sorted after "../", this name takes row 1 and b.dat takes row 2, which leaves row 3 as the
    // first one without an entry.
    touch(start + "a_file_name_far_too_long_for_the_list.dat");
    touch(start + "b.dat");
    init();
    const int x = 374, y = 323, w = 109;
    gui::dialog_broadcast(diskop_panel_dialog, MSG_DRAW, 0);
    const int black = gui::slot_color(gui::SLOT_BLACK), white = gui::slot_color(gui::SLOT_WHITE);
    // The rightmost column is sampled because the short "../" does not reach it, so the pixel
    // shows the background and not a letter.
    EXPECT_EQ(getpixel(screen, x + w - 1, y + 1), black) << "row 0 background";
    EXPECT_EQ(getpixel(screen, x + w - 1, y + 17 * 3 + 5), black) << "a row past the last entry";
    bool white_seen = false;
    // Looks over the whole of row 1, the 17 pixel rows from y + 18 to y + 34, so the result does
    // not depend on the shape of any letter.
    for (int px = x + 1; px < x + w; ++px)
        for (int py = y + 18; py < y + 35; ++py) white_seen = white_seen || getpixel(screen, px, py) == white;
    EXPECT_TRUE(white_seen) << "the long name is drawn";
    // The same pixel rows at the list's right edge: the outline must be unbroken, and the column
    // after it free of white, so the text is cut at the edge and not drawn over it.
    for (int py = y + 18; py < y + 35; ++py) {
        EXPECT_EQ(getpixel(screen, x + w, py), gui::slot_color(gui::SLOT_LIGHT_BLUE)) << "outline at " << py;
        EXPECT_NE(getpixel(screen, x + w + 1, py), white) << "nothing beyond the list";
    }
    // In the list, d1 is the highlighted row, and -1 stands for none. Row 2 begins at y + 35, so
    // the pixel read at y + 36 lies inside it.
    object(DISKOP_FILE_LIST)->d1 = 2;
    gui::redraw_object(object(DISKOP_FILE_LIST));
    EXPECT_EQ(getpixel(screen, x + w - 1, y + 17 * 2 + 2), gui::slot_color(gui::SLOT_YELLOW));
    // The dialog array outlives this test, so the highlight is taken away again.
    object(DISKOP_FILE_LIST)->d1 = -1;
}

}  // namespace
