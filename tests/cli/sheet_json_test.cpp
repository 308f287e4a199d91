// The sheet description: what sheet writes reads back to the same frames,
// descriptions of other tools (hash form, trimmed frames) are understood, and
// wrong ones are refused with the frame and the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "cli/sheet_json.h"

namespace {

bool frames_of(const std::string& text, std::vector<SheetFrame>& frames, std::string& error) {
    JsonValue document;
    if (!read_json(text, document, error)) return false;
    return sheet_frames_from_json(document, frames, error);
}

TEST(CliSheetJson, WhatSheetWritesReadsBackToTheSameFrames) {
    std::vector<SheetFrame> written(3);
    written[0].name = "BALL";
    written[0].frame = {0, 0, 32, 20};
    written[1].name = "A \"quoted\"\nname\\\xff";
    written[1].frame = {34, 0, 8, 8};
    written[2].name = "";
    written[2].frame = {0, 22, 1, 1};
    const std::string text = sheet_json_text({written, {}}, SheetJsonForm::array, "dir/sheet.png", 66, 23);

    JsonValue document;
    std::string error;
    ASSERT_TRUE(read_json(text, document, error)) << error;
    const JsonValue* meta = document.member("meta");
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->member("image")->text, "dir/sheet.png");
    EXPECT_EQ(meta->member("size")->member("w")->number, 66);
    EXPECT_EQ(meta->member("size")->member("h")->number, 23);
    EXPECT_EQ(meta->member("app")->text, "pelkin");

    std::vector<SheetFrame> read;
    ASSERT_TRUE(sheet_frames_from_json(document, read, error)) << error;
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].frame.x, written[i].frame.x);
        EXPECT_EQ(read[i].frame.y, written[i].frame.y);
        EXPECT_EQ(read[i].frame.w, written[i].frame.w);
        EXPECT_EQ(read[i].frame.h, written[i].frame.h);
        EXPECT_EQ(read[i].source_w, written[i].frame.w);
        EXPECT_EQ(read[i].source_h, written[i].frame.h);
        EXPECT_EQ(read[i].offset_x, 0);
    }
}

TEST(CliSheetJson, TheHashFormAndTrimmedFramesOfOtherToolsAreTaken) {
    std::vector<SheetFrame> frames;
    std::string error;
    ASSERT_TRUE(frames_of(R"({"frames": {
        "walk_01.png": {"frame": {"x": 2, "y": 3, "w": 10, "h": 12}, "rotated": false, "trimmed": true,
                        "spriteSourceSize": {"x": 4, "y": 1, "w": 10, "h": 12}, "sourceSize": {"w": 16, "h": 16}},
        "walk_02.png": {"frame": {"x": 14, "y": 3, "w": 16, "h": 16}}},
        "meta": {"image": "walk.png"}})",
                          frames, error))
        << error;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].name, "walk_01.png");
    EXPECT_EQ(frames[0].source_w, 16);
    EXPECT_EQ(frames[0].source_h, 16);
    EXPECT_EQ(frames[0].offset_x, 4);
    EXPECT_EQ(frames[0].offset_y, 1);
    EXPECT_EQ(frames[1].name, "walk_02.png");
    EXPECT_EQ(frames[1].frame.x, 14);
}

TEST(CliSheetJson, AWrongDescriptionIsRefusedWithTheFrameAndWhy) {
    const auto frame = [](const std::string& body) { return "{\"frames\": [{\"filename\": \"A\", " + body + "}]}"; };
    struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"{}", "no \"frames\" array"},
        {"{\"frames\": 3}", "no \"frames\" array"},
        {"{\"frames\": []}", "the description has no frames"},
        // A frame is named by its filename, or by its place (from 1) when it has none.
        {"{\"frames\": [3]}", "the 1st frame: not an object"},
        {"{\"frames\": [{\"frame\": {\"x\": 0, \"y\": 0, \"w\": 1, \"h\": 1}}]}",
         "the 1st frame: no \"filename\" string"},
        {"{\"frames\": [{\"filename\": \"A\", \"frame\": {\"x\": 0, \"y\": 0, \"w\": 1, \"h\": 1}}, {}, {}]}",
         "the 2nd frame: no \"filename\" string"},
        {"{\"frames\": [{\"filename\": 7, \"frame\": {\"x\": 0, \"y\": 0, \"w\": 1, \"h\": 1}}]}",
         "the 1st frame: no \"filename\" string"},
        {"{\"frames\": {\"b.png\": {\"frame\": {\"x\": 0, \"y\": 0, \"w\": 0, \"h\": 1}}}}",
         "frame \"b.png\": \"frame\" needs whole numbers"},
        {frame("\"frame\": {\"x\": 0, \"y\": 0, \"w\": 0, \"h\": 1}"), "frame \"A\": \"frame\" needs whole numbers"},
        {frame("\"frame\": {\"x\": -1, \"y\": 0, \"w\": 1, \"h\": 1}"), "\"frame\" needs whole numbers"},
        {frame("\"frame\": {\"x\": 0.5, \"y\": 0, \"w\": 1, \"h\": 1}"), "\"frame\" needs whole numbers"},
        {frame("\"frame\": {\"x\": \"0\", \"y\": 0, \"w\": 1, \"h\": 1}"), "\"frame\" needs whole numbers"},
        {frame("\"frame\": {\"x\": 0, \"y\": 0, \"w\": 1e12, \"h\": 1}"), "\"frame\" needs whole numbers"},
        {frame("\"frame\": {\"x\": 0, \"y\": 0, \"w\": 1}"), "\"frame\" needs whole numbers"},
        {frame("\"frame\": [0, 0, 1, 1]"), "\"frame\" needs whole numbers"},
        {frame("\"frame\": {\"x\": 0, \"y\": 0, \"w\": 1, \"h\": 1}, \"rotated\": true"), "frame \"A\": rotated"},
        {frame("\"frame\": {\"x\": 0, \"y\": 0, \"w\": 1, \"h\": 1}, \"trimmed\": true"),
         "a trimmed frame needs \"spriteSourceSize\""},
        {frame("\"frame\": {\"x\": 0, \"y\": 0, \"w\": 8, \"h\": 8}, \"trimmed\": true, "
               "\"spriteSourceSize\": {\"x\": 4, \"y\": 0}, \"sourceSize\": {\"w\": 10, \"h\": 8}"),
         "the frame does not fit its \"sourceSize\""},
    };
    for (const auto& c : cases) {
        std::vector<SheetFrame> frames;
        std::string error;
        EXPECT_FALSE(frames_of(c.text, frames, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

// A sprite is made the size of its frame, or of a trimmed frame's source: no
// larger than the image import makes one (8192 a side, 16 M pixels in all).
TEST(CliSheetJson, ASpriteSizeBeyondWhatTheImportTakesIsRefused) {
    const auto trimmed = [](int w, int h) {
        return "{\"frames\": [{\"filename\": \"x\", \"frame\": {\"x\": 0, \"y\": 0, \"w\": 10, \"h\": 12}, "
               "\"trimmed\": true, \"spriteSourceSize\": {\"x\": 0, \"y\": 0}, \"sourceSize\": {\"w\": " +
               std::to_string(w) + ", \"h\": " + std::to_string(h) + "}}]}";
    };
    const auto plain = [](int w, int h) {
        return "{\"frames\": [{\"filename\": \"big.png\", \"frame\": {\"x\": 0, \"y\": 0, \"w\": " + std::to_string(w) +
               ", \"h\": " + std::to_string(h) + "}}]}";
    };
    const char limits[] = "larger than a sprite may be (at most 8192 pixels a side and 16777216 in all)";
    struct {
        std::string text;
        std::string error;  // "" when taken
    } cases[] = {
        {trimmed(65536, 65536), "frame \"x\": its \"sourceSize\" is 65536 x 65536, " + std::string(limits)},
        {trimmed(30000, 30000), "frame \"x\": its \"sourceSize\" is 30000 x 30000, "},
        {trimmed(70000, 12), "its \"sourceSize\" is 70000 x 12, "},
        {trimmed(8193, 12), "its \"sourceSize\" is 8193 x 12, "},
        {trimmed(8192, 2049), "its \"sourceSize\" is 8192 x 2049, "},  // 8192 a side, but more pixels
        {trimmed(8192, 2048), ""},                                     // exactly 16 M pixels
        {trimmed(10, 8192), ""},
        {plain(8193, 1), "frame \"big.png\": its \"frame\" is 8193 x 1, " + std::string(limits)},
        {plain(4097, 4097), "its \"frame\" is 4097 x 4097, "},
        {plain(4096, 4096), ""},
    };
    for (const auto& c : cases) {
        std::vector<SheetFrame> frames;
        std::string error;
        const bool taken = frames_of(c.text, frames, error);
        EXPECT_EQ(taken, c.error.empty()) << c.text << " gave: " << error;
        if (!c.error.empty()) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        }
    }
}

}  // namespace
