// A file the user may not read, picked to load or import: every command
// shows its message with the reason the command line gives, and changes
// nothing.  Run as an unprivileged user, whom the permission stops where it
// would not stop root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "files/datafile_commands.h"
#include "files/sprite_files_testing.h"
#include "reliability/reliability_support.h"

namespace {

using namespace sprite_files_testing;

const char* const REASON = "cannot be read (permission denied)";

class UnreadableFiles : public SpriteFileTest {};

TEST_F(UnreadableFiles, EveryLoadTellsThePermissionThatStopsIt) {
    const struct {
        const char* file;
        std::function<void(const char*)> load;
        int message;
        bool catalogue;  // PNG has a box of its own
    } cases[] = {
        {"game.dat", [](const char* p) { read_datafile(p); }, gui::MESSAGE_READ_ERROR, true},
        {"ball.pcx", [](const char* p) { import_pcx(p); }, gui::MESSAGE_BAD_PCX, true},
        {"ball.pbm", [](const char* p) { load_pbm_sprite(p); }, gui::MESSAGE_READ_ERROR, true},
        {"colours.pal", [](const char* p) { load_palette_file(p); }, gui::MESSAGE_BAD_PALETTE_FILE, true},
        {"ball.png", [](const char* p) { import_png(p); }, OTHER_BOX, false},
    };
    chmod(dir.path().c_str(), 0755);
    make_sprite(16, 16, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.file(c.file);
        datafile_test::write_file(path, Bytes(768, 1));
        ASSERT_EQ(chmod(path.c_str(), 0200), 0);  // not even its owner may read it
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), reliability::NOBODY, reliability::NOBODY), 0);
        }
        reliability::ChildLimits nobody;
        nobody.as_nobody = true;
        const reliability::ChildResult child = reliability::run_in_child(nobody, [&] {
            const EditorSnapshot before;
            const std::string png_box = std::string("Unable to load this png: ") + REASON;
            const bool shown = c.catalogue
                                   ? message_shown([&] { c.load(path.c_str()); }, REASON) == c.message
                                   : shows_box_of([&] { c.load(path.c_str()); },
                                                  [&] { gui::show_box("Error", png_box.c_str(), " Ok ", nullptr); });
            before.expect_unchanged();
            return shown && !::testing::Test::HasFailure() ? 1 : 0;
        });
        if (!child.set_up) GTEST_SKIP() << "the child could not drop to an unprivileged user";
        EXPECT_EQ(child.code, 1) << child.output;
    }
}

}  // namespace
