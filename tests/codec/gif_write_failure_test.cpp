// GIFs that cannot be written: an animation a GIF cannot hold is refused with
// its reason before anything is written, and a stream or a disk that fails is
// a failure, never a silent success, that leaves the old file as it was.
#include <string>
#include <vector>

#include "codec/gif_testing.h"
#include "reliability/reliability_support.h"

namespace {

using namespace gif_testing;

TEST(GifWriteFailure, AnimationsAGifCannotHoldAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::vector<FrameSpec> frames;
        int scale;
        std::string reason;  // "" for one that is written
    } const cases[] = {
        {"no frames", {}, 1, "there are no frames to write"},
        {"scale 0", {{2, 2, 100}}, 0, "the scale 0 is not a whole number from 1 up"},
        {"scale -2", {{2, 2, 100}}, -2, "the scale -2 is not a whole number from 1 up"},
        {"65535 wide", {{65535, 1, 100}}, 1, ""},
        {"65536 wide", {{2, 2, 100}, {65536, 1, 100}}, 1,
         "frame 2 would be 65536 x 1 at scale 1, and a GIF holds at most 65535 a side"},
        {"65536 tall", {{1, 65536, 100}}, 1,
         "frame 1 would be 1 x 65536 at scale 1, and a GIF holds at most 65535 a side"},
        {"21845 x 3 is 65535", {{21845, 1, 100}}, 3, ""},
        {"21846 x 3", {{21846, 2, 100}}, 3,
         "frame 1 would be 65538 x 6 at scale 3, and a GIF holds at most 65535 a side"},
        // The product of the side and the scale beyond an int.
        {"a huge scale", {{2, 2, 100}}, 2000000000,
         "frame 1 would be 4000000000 x 4000000000 at scale 2000000000, and a GIF holds at most 65535 a side"},
        {"a negative duration", {{2, 2, 100}, {2, 2, 100}, {2, 2, -5}}, 1,
         "frame 3 lasts -5 ms, and a GIF holds durations from 0 to 655354 ms"},
        {"a duration too long", {{2, 2, 655355}}, 1,
         "frame 1 lasts 655355 ms, and a GIF holds durations from 0 to 655354 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestAnimation t(c.frames);
        t.animation.scale = c.scale;
        EXPECT_EQ(gif_refusal(t.animation), c.reason);
        MemorySink sink;
        const GifWriteResult r = write_gif(sink.get(), t.animation);
        if (c.reason.empty()) {
            EXPECT_EQ(r.status, GifWriteStatus::ok) << r.reason;
            Decoded gif(Bytes(sink.data(), sink.data() + sink.size()));
            ASSERT_TRUE(gif.ok());
            EXPECT_EQ(gif->SWidth, c.frames[0].w * c.scale);
            EXPECT_EQ(gif->SHeight, c.frames[0].h * c.scale);
        } else {
            EXPECT_EQ(r.status, GifWriteStatus::refused);
            EXPECT_EQ(r.reason, c.reason);
            EXPECT_EQ(sink.size(), 0u) << "written before it was refused";
        }
    }
}

TEST(GifWriteFailure, AFrameThatIsNotAnEightBitPictureOrNoPaletteIsRefused) {
    TestAnimation t({{2, 2, 100}, {2, 2, 100}});
    BitmapPtr true_color(create_bitmap_ex(32, 2, 2));
    t.animation.frames[1].picture = true_color.get();
    EXPECT_EQ(gif_refusal(t.animation), "frame 2 is not an 8-bit picture");
    t.animation.frames[1].picture = nullptr;
    EXPECT_EQ(gif_refusal(t.animation), "frame 2 is not an 8-bit picture");
    MemorySink sink;
    EXPECT_EQ(write_gif(sink.get(), t.animation).status, GifWriteStatus::refused);
    t.animation.frames[1].picture = t.pictures[1].get();
    t.animation.palette = nullptr;
    EXPECT_EQ(gif_refusal(t.animation), "there is no palette to write");
    EXPECT_EQ(write_gif(sink.get(), t.animation).status, GifWriteStatus::refused);
    EXPECT_EQ(sink.size(), 0u);
}

// A stream that stops taking bytes at every point of the file, the very last
// byte (the trailer, whose write giflib does not check) included: each is a
// failure with its reason.
TEST(GifWriteFailure, AStreamThatFailsAnywhereIsAFailure) {
    TestAnimation t({{6, 5, 100}, {3, 4, 200}});
    const size_t whole = gif_of(t.animation).size();
    ASSERT_GT(whole, 3u * PAL_SIZE);
    for (size_t limit = 0; limit < whole; ++limit) {
        MemorySink sink(limit);
        const GifWriteResult r = write_gif(sink.get(), t.animation);
        ASSERT_EQ(r.status, GifWriteStatus::failed) << "cut at " << limit << " of " << whole;
        ASSERT_EQ(r.reason, "could not be written");
    }
    MemorySink exact(whole);
    EXPECT_TRUE(write_gif(exact.get(), t.animation).ok());
}

TEST(GifWriteFailure, NoMemoryIsToldApart) {
    TestAnimation t({{6, 5, 100}});
    MemorySink sink;
    fail_allocation(1);
    const GifWriteResult r = write_gif(sink.get(), t.animation);
    fail_allocation(0);
    EXPECT_EQ(r.status, GifWriteStatus::no_memory);
    EXPECT_EQ(r.reason, "not enough memory to write it");
}

// The file is replaced only by a whole GIF: a full disk, a missing folder and
// a refused animation leave the old file and no temporary file beside it.
TEST(GifWriteFailure, AFailedSaveLeavesTheOldFile) {
    datafile_test::ScratchDir dir;
    const std::string path = dir.file("walk.gif");
    const Bytes old = {'o', 'l', 'd'};
    datafile_test::write_file(path, old);
    TestAnimation t({{64, 64, 100}, {64, 64, 100}});
    const size_t whole = gif_of(t.animation).size();

    reliability::ChildLimits full;
    full.file_size_limit = static_cast<long>(whole / 2);
    const reliability::ChildResult child = reliability::run_in_child(full, [&] {
        const GifWriteResult r = write_gif_file(path, t.animation);
        std::printf("%s", r.reason.c_str());
        return static_cast<int>(r.status);
    });
    ASSERT_TRUE(child.set_up);
    EXPECT_EQ(child.code, static_cast<int>(GifWriteStatus::failed)) << "saved on a full disk";
    EXPECT_NE(child.output, "") << "a failure without its reason";
    EXPECT_EQ(datafile_test::read_file(path), old);

    TestAnimation none({});
    const GifWriteResult refused = write_gif_file(path, none.animation);
    EXPECT_EQ(refused.status, GifWriteStatus::refused);
    EXPECT_EQ(refused.reason, "there are no frames to write");
    EXPECT_EQ(datafile_test::read_file(path), old);

    bool ok = false;
    const magick::Bytes listing = magick::run("ls -A " + magick::quoted(dir.path()), ok);
    EXPECT_EQ(std::string(listing.begin(), listing.end()), "walk.gif\n") << "a temporary file was left";

    const std::string missing = dir.file("no such folder/walk.gif");
    const GifWriteResult r = write_gif_file(missing, t.animation);
    EXPECT_EQ(r.status, GifWriteStatus::failed);
    EXPECT_NE(r.reason.find("does not exist"), std::string::npos) << r.reason;

    const GifWriteResult saved = write_gif_file(path, t.animation);
    EXPECT_TRUE(saved.ok()) << saved.reason;
    EXPECT_EQ(datafile_test::read_file(path), gif_of(t.animation));
}

}  // namespace
