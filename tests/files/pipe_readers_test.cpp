// The editor's commands never wait on a pipe: each of them given one ends at
// once with the message of a file it cannot read, and changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/config_file.h"
#include "files/datafile_commands.h"
#include "files/sprite_files_testing.h"
#include "ops/filter_file.h"
#include "reliability/pipe_testing.h"

namespace {

using namespace sprite_files_testing;
using pipe_testing::expect_no_reader_waits;
using pipe_testing::PipeReader;

class PipeReaders : public SpriteFileTest {
protected:
    void SetUp() override {
        SpriteFileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(places.make());
    }
    pipe_testing::PipePlaces places{dir};
    const std::string& pipe = places.pipe;
};

TEST_F(PipeReaders, NoCommandWaitsOnAPipe) {
    const std::string pal = dir.file("to_pipe.pal");
    const char* const reason = "is not a regular file";
    const std::vector<PipeReader> readers = {
        {"datafile",
         [&] { return message_shown([&] { read_datafile(pipe.c_str()); }, reason) == gui::MESSAGE_READ_ERROR; }},
        {"pbm",
         [&] { return message_shown([&] { load_pbm_sprite(pipe.c_str()); }, reason) == gui::MESSAGE_READ_ERROR; }},
        {"pcx", [&] { return message_shown([&] { import_pcx(pipe.c_str()); }, reason) == gui::MESSAGE_BAD_PCX; }},
        {"palette",
         [&] {
             return message_shown([&] { load_palette_file(pal.c_str()); }, reason) == gui::MESSAGE_BAD_PALETTE_FILE;
         }},
        {"configuration", [&] {
             load_config(pipe.c_str());
             return current_config().font_index == default_config().font_index;
         }},
        {"filters", [&] { return !load_filters(pipe.c_str()) && filter_count == 0; }},
    };
    expect_no_reader_waits(readers, pipe);
}

}  // namespace
