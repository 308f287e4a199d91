// The Disk Op panel's "Packed" box after a datafile load: it shows whether the
// file was stored packed (as a whole, or any of its objects), whatever the
// user last left it at; a load that fails or is refused leaves it, and the
// datafile format row is never touched.  A datafile named on the command line
// sets it as a load from the list does.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "files/datafile_commands.h"
#include "panels/diskop_test_support.h"

namespace {

using namespace diskop_testing;
using datafile_test::Bytes;
using datafile_test::read_file;
using datafile_test::write_file;

// A sprite written into a chunk of its own through Allegro's packfile
// routines, compressed or not, as Allegro's dat tool writes each object.
void put_sprite(PACKFILE* f, const char* name, int w, int color, bool packed) {
    pack_mputl(DAT_PROPERTY, f);
    pack_mputl(DAT_NAME, f);
    pack_mputl(static_cast<int32_t>(std::strlen(name)), f);
    pack_fwrite(name, static_cast<long>(std::strlen(name)), f);
    pack_mputl(DAT_BITMAP, f);
    PACKFILE* chunk = pack_fopen_chunk(f, packed);
    pack_mputw(8, chunk);
    pack_mputw(w, chunk);
    pack_mputw(w, chunk);
    for (int i = 0; i < w * w; ++i) pack_putc(color, chunk);
    pack_fclose_chunk(chunk);
}

// A plain ("slh.") named-layout datafile of the sprites BALL and HERO, each
// object packed as `packed` says; with `nested_packed`, a nested datafile
// (itself plain) follows, holding one packed object.
void write_by_objects(const std::string& path, bool ball_packed, bool hero_packed, bool nested_packed = false) {
    PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_NOPACK);
    ASSERT_NE(f, nullptr);
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(nested_packed ? 3 : 2, f);
    put_sprite(f, "BALL", 6, 5, ball_packed);
    put_sprite(f, "HERO", 8, 6, hero_packed);
    if (nested_packed) {
        pack_mputl(DAT_FILE, f);
        PACKFILE* nested = pack_fopen_chunk(f, false);
        pack_mputl(1, nested);
        pack_mputl(DAT_DATA, nested);
        PACKFILE* data = pack_fopen_chunk(nested, true);
        for (int i = 0; i < 200; ++i) pack_putc('a', data);
        pack_fclose_chunk(data);
        pack_fclose_chunk(nested);
    }
    pack_fclose(f);
}

class DiskopPackedTest : public DiskopTest {
protected:
    void SetUp() override {
        DiskopTest::SetUp();
        gui::gui_running = true;
        // BALL and HERO in the editor's own files, plain and packed as a
        // whole, in both layouts; the bank is then the last one's own, so
        // that the loads below ask nothing.
        append(6, 6, 5, "BALL");
        append(8, 8, 6, "HERO");
        const struct {
            const char* name;
            DatafileLayout layout;
            bool packed;
        } saves[] = {{"old_plain.dat", DatafileLayout::v21, false},
                     {"old_whole.dat", DatafileLayout::v21, true},
                     {"whole.dat", DatafileLayout::v22, true},
                     {"plain.dat", DatafileLayout::v22, false}};
        for (const auto& s : saves) ASSERT_TRUE(write_datafile((start + s.name).c_str(), s.layout, s.packed));
        write_by_objects(start + "objects.dat", true, true);
        write_by_objects(start + "some.dat", false, true);
        write_by_objects(start + "nested.dat", false, false, true);
        const Bytes plain = read_file(start + "plain.dat"), whole = read_file(start + "whole.dat");
        write_file(start + "cut_plain.dat", Bytes(plain.begin(), plain.end() - 10));
        write_file(start + "cut_whole.dat", Bytes(whole.begin(), whole.begin() + whole.size() / 2));
        init();
        for (int kind = 0; kind < ITEM_KIND_COUNT; ++kind)
            gui::dialog_broadcast(diskop_options_table[kind], MSG_START, 0);
    }

    // The settings the user left, drawn as the panel shows them.
    void leave_options(bool packed, int format) {
        diskop_settings.packed = packed;
        diskop_settings.datafile_format = format;
        gui::dialog_broadcast(diskop_options_table[ITEM_DATAFILE], MSG_DRAW, 0);
    }
    static int box_on_screen() { return getpixel(screen, 110, 462); }
    static int box_picture(bool ticked) { return fake_resources::picture_color(ticked ? RES_CHECK_ON : RES_CHECK_OFF); }
    std::string bank_names() const {
        std::string s;
        for (SPRITE_ENTRY* e : entries()) s += std::string(e->name ? e->name : "-") + " ";
        return s;
    }
};

TEST_F(DiskopPackedTest, TheBoxShowsHowTheLoadedFileWasStored) {
    const struct {
        const char* file;
        bool packed;
    } cases[] = {
        {"plain.dat", false},
        {"whole.dat", true},      // "slh!": packed as a whole
        {"objects.dat", true},    // every object packed in its chunk
        {"some.dat", true},       // one object of two packed: a plain save would grow the file
        {"nested.dat", true},     // the one packed object inside a nested datafile
        {"old_plain.dat", false},
        {"old_whole.dat", true},
    };
    for (const auto& c : cases) {
        for (const bool before : {true, false}) {
            SCOPED_TRACE(std::string(c.file) + (before ? ", box ticked before" : ", box unticked before"));
            // The format row is left at either layout, whatever the file's:
            // a load must not touch it.
            const int format = before ? 1 : 0;
            leave_options(before, format);
            harness::forget_esc();
            open(ITEM_DATAFILE, c.file);
            ASSERT_FALSE(harness::esc_was_read()) << "the file loaded without a message";
            EXPECT_EQ(bank_names(), "BALL HERO ");
            EXPECT_EQ(diskop_settings.packed, c.packed);
            EXPECT_EQ(box_on_screen(), box_picture(c.packed)) << "the box is drawn again";
            EXPECT_EQ(diskop_settings.datafile_format, format);
        }
    }
}

// The box keeps what the user left when the load did not happen: a damaged
// file (one stored plain found while the box is ticked, one packed while it
// is not, so that following either would change it), or "No" to replacing
// unsaved work.
TEST_F(DiskopPackedTest, ALoadThatFailsOrIsRefusedLeavesTheBox) {
    const struct {
        const char* file;
        bool before;
        bool unsaved_work;
    } cases[] = {
        {"cut_plain.dat", true, false},
        {"cut_whole.dat", false, false},
        {"plain.dat", true, true},
        {"whole.dat", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        append(2, 2, 9, "NEW");
        if (!c.unsaved_work) {
            ASSERT_TRUE(write_datafile((start + "keep.dat").c_str(), DatafileLayout::v22, true));
        }
        const std::string bank = bank_names();
        leave_options(c.before, 0);
        harness::forget_esc();
        if (c.unsaved_work) harness::play(NO);
        open(ITEM_DATAFILE, c.file);
        EXPECT_EQ(harness::esc_was_read(), !c.unsaved_work) << "the damaged file's message, and no other";
        EXPECT_EQ(bank_names(), bank) << "nothing was loaded";
        EXPECT_EQ(diskop_settings.packed, c.before);
        EXPECT_EQ(box_on_screen(), box_picture(c.before));
    }
}

// The datafile named when the editor starts sets the box before the panel is
// ever shown; a command line without one, or naming a file that cannot be
// read, leaves the box ticked or as it was.
TEST_F(DiskopPackedTest, ADatafileNamedOnTheCommandLineSetsTheBox) {
    const std::string plain = start + "plain.dat", whole = start + "whole.dat", some = start + "some.dat",
                      missing = start + "missing.dat";
    const struct {
        std::vector<const char*> args;
        bool before, after;
        bool loads;
    } cases[] = {
        {{"pelkin", plain.c_str()}, true, false, true},
        {{"pelkin", "--scale", "2", "--", whole.c_str()}, false, true, true},
        {{"pelkin", some.c_str()}, false, true, true},
        {{"pelkin", "--scale", "2"}, false, false, false},
        {{"pelkin", "--scale", "2"}, true, true, false},
        {{"pelkin", missing.c_str()}, false, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        bank_clear();
        diskop_settings.packed = c.before;
        const CommandLine line = parse_command_line(static_cast<int>(c.args.size()), c.args.data());
        ASSERT_EQ(line.error, "");
        harness::forget_esc();
        load_command_line_datafile(line);
        EXPECT_EQ(harness::esc_was_read(), !c.loads && !line.datafile.empty()) << "a message only for the missing file";
        EXPECT_EQ(bank_names(), c.loads ? "BALL HERO " : "");
        EXPECT_EQ(diskop_settings.packed, c.after);
    }
}

}  // namespace
