// Saves that fail part-way or cannot start, for every writer of the editor:
// a disk that fills up (the file size limit stands in for it), a folder the
// user may not write, a file the user may not write, and a folder that has
// vanished since it was listed.  Each time the file that was there before
// keeps every byte, no temporary file is left behind, and the user is told:
// "Error opening file (don't know why)" in a message box, or for the
// configuration, which is saved after the screen is gone, on standard output;
// in the box with the reason under it, as the command line words it.
// (The configuration alone makes its vanished folder again and is saved.)
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <string>
#include <vector>

#include "app/config_file.h"
#include "files/datafile_commands.h"
#include "files/sprite_files_testing.h"
#include "reliability_support.h"

namespace {

using namespace sprite_files_testing;
using datafile_test::read_file;
using datafile_test::write_file;

struct Writer {
    const char* name;
    const char* file;       // the file the command saves
    const char* companion;  // a second file it writes (the header of object indexes), or null
    std::function<void(const char* path)> save;
    bool told_on_stdout;
};

const Writer WRITERS[] = {
    {"DatafileV22", "game.dat", nullptr, [](const char* p) { write_datafile(p, DatafileLayout::v22, false); }, false},
    {"DatafileV22Packed", "game.dat", nullptr, [](const char* p) { write_datafile(p, DatafileLayout::v22, true); },
     false},
    {"DatafileV21WithHeader", "game.dat", "game.h",
     [](const char* p) { write_datafile(p, DatafileLayout::v21, false); }, false},
    {"Pcx", "ball.pcx", nullptr, export_pcx, false},
    {"Png", "ball.png", nullptr, export_png, false},
    {"PbmTc", "ball.pbm", nullptr,
     [](const char* p) {
         settings.tc_pbm = true;
         save_pbm_sprite(p);
     },
     false},
    {"PbmDjgpp", "ball.pbm", nullptr,
     [](const char* p) {
         settings.tc_pbm = false;
         save_pbm_sprite(p);
     },
     false},
    {"Palette", "colours.pal", nullptr, save_palette_file, false},
    {"Configuration", "pelkin.cfg", nullptr,
     [](const char* p) {
         settings.save_prefs = true;
         save_config_at_exit(p);
     },
     true},
};

enum class Failure { full_disk, read_only_folder, read_only_file, vanished_folder };

// The reason the user is given under the message for a save to `target`.
std::string failure_reason(Failure f, const std::string& folder) {
    switch (f) {
    case Failure::full_disk: return "could not be written (File too large)";
    case Failure::read_only_folder: return "its folder " + folder + " is not writable";
    case Failure::read_only_file: return "is read-only";
    default: return "its folder " + folder + " does not exist";
    }
}

const char* failure_name(Failure f) {
    switch (f) {
    case Failure::full_disk: return "FullDisk";
    case Failure::read_only_folder: return "ReadOnlyFolder";
    case Failure::read_only_file: return "ReadOnlyFile";
    default: return "VanishedFolder";
    }
}

// Smaller than anything the editor saves (the configuration is 56 bytes),
// larger than the old files.
constexpr long ROOM_ON_DISK = 32;
// A message number comes back from the child as this plus the number.
constexpr int MESSAGE_CODE = 10;

const Bytes OLD = memory_stream::bytes_of("the old contents");
const Bytes OLD_HEADER = memory_stream::bytes_of("old header");

// The editor with a sprite and a bank to save, and a folder to save them in.
class SaveFixture : public SpriteFileTest {
protected:
    void SetUp() override {
        SpriteFileTest::SetUp();
        make_sprite(16, 16, 4);
        append(3, 2, 5, "BALL");
        append(0, 0, -1);
        append(4, 6, 70, "HERO");
        // "nobody" must be able to reach the folder the test writes in.
        chmod(dir.path().c_str(), 0755);
        folder = dir.file("place");
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    }
    void TearDown() override {
        chmod(folder.c_str(), 0755);
        SpriteFileTest::TearDown();
    }
    // Names in the folder, hidden ones (temporary files) included.
    int entries_in_folder() const {
        int n = 0;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
            closedir(d);
        }
        return n;
    }
    std::string folder;
};

class WriteFailure : public SaveFixture, public ::testing::WithParamInterface<std::tuple<int, Failure>> {};

TEST_P(WriteFailure, KeepsTheOldFileAndTellsTheUser) {
    const Writer& w = WRITERS[std::get<0>(GetParam())];
    const Failure failure = std::get<1>(GetParam());
    // The configuration's folder (the user's configuration folder) is made
    // again when it is missing, so that the settings are kept after all.
    const bool made_again = failure == Failure::vanished_folder && w.told_on_stdout;

    const std::string target = folder + "/" + w.file;
    const std::string companion = w.companion ? folder + "/" + w.companion : "";
    reliability::ChildLimits limits;
    if (failure == Failure::vanished_folder) {
        ASSERT_EQ(rmdir(folder.c_str()), 0);
    } else {
        write_file(target, OLD);
        if (w.companion) write_file(companion, OLD_HEADER);
    }
    // The files are the unprivileged user's own, as an ordinary user's would
    // be: only the folder's or the file's mode stops the save.
    if (geteuid() == 0 && failure != Failure::vanished_folder)
        for (const std::string& p : {folder, target, companion})
            if (!p.empty()) {
                ASSERT_EQ(chown(p.c_str(), reliability::NOBODY, reliability::NOBODY), 0) << p;
            }
    switch (failure) {
    case Failure::full_disk: limits.file_size_limit = ROOM_ON_DISK; break;
    case Failure::read_only_folder:
        limits.as_nobody = true;
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        break;
    case Failure::read_only_file:
        limits.as_nobody = true;
        ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
        ASSERT_EQ(chmod(target.c_str(), 0444), 0);
        break;
    case Failure::vanished_folder: break;
    }
    const int entries = failure == Failure::vanished_folder ? 0 : entries_in_folder();

    const std::string reason = failure_reason(failure, folder);
    const reliability::ChildResult child = reliability::run_in_child(
        limits, [&] { return MESSAGE_CODE + message_shown([&] { w.save(target.c_str()); }, reason); });
    if (!child.set_up) GTEST_SKIP() << "the child could not take on the limits";
    chmod(folder.c_str(), 0755);

    const std::string text = gui::message_catalogue[gui::MESSAGE_OPEN_ERROR].message;
    if (made_again) {
        EXPECT_EQ(child.output.find(text), std::string::npos) << child.output;
        EXPECT_EQ(read_file(target).size(), static_cast<size_t>(CONFIG_FILE_SIZE)) << "the settings were not saved";
        return;
    }
    if (w.told_on_stdout) {
        EXPECT_EQ(child.code, MESSAGE_CODE + NO_MESSAGE) << "no box: the screen is gone at exit";
        EXPECT_NE(child.output.find(text), std::string::npos) << child.output;
        // Standard error names the file and why, as the command line would.
        EXPECT_EQ(child.errors, "pelkin: " + target + ": " + reason + "\n");
    } else {
        EXPECT_EQ(child.code, MESSAGE_CODE + gui::MESSAGE_OPEN_ERROR) << "message 8 with \"" << reason << "\"";
    }
    if (failure == Failure::vanished_folder) {
        struct stat st;
        EXPECT_NE(stat(folder.c_str(), &st), 0) << "the vanished folder was made again";
        return;
    }
    EXPECT_EQ(read_file(target), OLD) << "the old file was damaged";
    if (w.companion) {
        EXPECT_EQ(read_file(companion), OLD_HEADER) << "the old header was damaged";
    }
    EXPECT_EQ(entries_in_folder(), entries) << "a temporary file was left behind";
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<int, Failure>>& info) {
    return std::string(WRITERS[std::get<0>(info.param)].name) + failure_name(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteFailure,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(WRITERS))),
                                            ::testing::Values(Failure::full_disk, Failure::read_only_folder,
                                                              Failure::read_only_file, Failure::vanished_folder)),
                         case_name);

// The header beside a datafile of the numbered layout may not be replaced:
// then the datafile is not replaced either (the two must always agree), and
// the user hears of it.
TEST_F(SaveFixture, AHeaderThatCannotBeReplacedKeepsBothOldFilesAndTheUserTold) {
    const std::string target = folder + "/game.dat", header = folder + "/game.h";
    write_file(target, OLD);
    write_file(header, OLD_HEADER);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(header.c_str(), 0444), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(target.c_str(), reliability::NOBODY, reliability::NOBODY), 0);
    }
    reliability::ChildLimits nobody;
    nobody.as_nobody = true;
    const reliability::ChildResult child = reliability::run_in_child(nobody, [&] {
        return MESSAGE_CODE + message_shown([&] { write_datafile(target.c_str(), DatafileLayout::v21, false); },
                                            "game.h: is read-only");
    });
    if (!child.set_up) GTEST_SKIP() << "the child could not drop to an unprivileged user";
    EXPECT_EQ(child.code, MESSAGE_CODE + gui::MESSAGE_OPEN_ERROR);
    EXPECT_EQ(read_file(header), OLD_HEADER) << "the read-only header was replaced";
    EXPECT_EQ(read_file(target), OLD) << "the datafile was replaced without its header";
    EXPECT_EQ(entries_in_folder(), 2) << "a temporary file was left behind";
}

}  // namespace
