// The configuration file's bytes: its 56 bytes and the tail after them, short,
// older and newer files, and the correction of values another program wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "codec/config_bytes.h"
#include "codec/config_testing.h"
#include "codec/datafile_test_support.h"

namespace {

using namespace config_testing;

// ---- bytes ------------------------------------------------------------------------------

TEST(ConfigBytes, EveryFieldLittleEndianInFileOrderTheTailAfterThe56Bytes) {
    EXPECT_EQ(CONFIG_BODY_SIZE, 56);
    EXPECT_EQ(CONFIG_FILE_SIZE, CONFIG_BODY_SIZE + 4 * CONFIG_TAIL_FIELD_COUNT);
    CONFIG_FIELDS f{};
    for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) at(f, i) = 0x01020300 + i;
    const Bytes b = bytes_of(f);
    for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) {
        EXPECT_EQ(b[4 * i], i) << "field " << i;
        EXPECT_EQ(b[4 * i + 1], 3);
        EXPECT_EQ(b[4 * i + 2], 2);
        EXPECT_EQ(b[4 * i + 3], 1);
    }
}

TEST(ConfigBytes, DecodeGivesBackWhatEncodeWroteNegativeValuesIncluded) {
    CONFIG_FIELDS f = default_config();
    f.grid_value = -1;
    f.pcx_mode = INT32_MIN;
    f.font_row = INT32_MAX;
    CONFIG_FIELDS back{};
    const Bytes b = bytes_of(f);
    EXPECT_EQ(decode_config(b.data(), b.size(), back), CONFIG_FIELD_COUNT);
    EXPECT_EQ(bytes_of(back), b);
}

TEST(ConfigBytes, AShortBufferFillsOnlyTheFieldsItHoldsWhole) {
    CONFIG_FIELDS source{};
    for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) at(source, i) = 100 + i;
    Bytes b = bytes_of(source);
    b.push_back(0xEE);  // past the last field: ignored
    for (size_t size : {0, 3, 4, 7, 8, 30, 52, 55, 56, 57, 59, 60, 61}) {
        CONFIG_FIELDS f{};
        for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) at(f, i) = -7;
        const int whole = std::min<int>(static_cast<int>(size / 4), CONFIG_FIELD_COUNT);
        EXPECT_EQ(decode_config(b.data(), size, f), whole) << size;
        for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) EXPECT_EQ(at(f, i), i < whole ? 100 + i : -7) << size << " " << i;
    }
}

TEST(ConfigBytes, AnEarlierVersionsFileLeavesTheTailAtItsDefaults) {
    CONFIG_FIELDS written = default_config();
    written.grid_value = 99;
    written.window_scale = 4;
    const Bytes b = bytes_of(written);
    CONFIG_FIELDS f = default_config();
    EXPECT_EQ(decode_config(b.data(), CONFIG_BODY_SIZE, f), CONFIG_BODY_FIELD_COUNT);
    EXPECT_EQ(f.grid_value, 99);
    EXPECT_EQ(f.window_scale, CONFIG_SCALE_AUTOMATIC);
}

// A later version adds its fields after ours: we read ours and ignore theirs,
// as earlier versions ignore our tail.
TEST(ConfigBytes, ALaterVersionsLongerFileGivesEveryFieldWeKnow) {
    CONFIG_FIELDS written = default_config();
    written.window_scale = 2;
    Bytes b = bytes_of(written);
    const Bytes later = le32({7, -1, 123456});
    b.insert(b.end(), later.begin(), later.end());
    CONFIG_FIELDS f{};
    EXPECT_EQ(decode_config(b.data(), b.size(), f), CONFIG_FIELD_COUNT);
    EXPECT_EQ(bytes_of(f), bytes_of(written));
}

// ---- correction ---------------------------------------------------------------------------

struct Correction {
    const char* what;
    int32_t CONFIG_FIELDS::*member;
    int32_t stored, used;
};

TEST(ConfigCorrection, ValuesNoProgramOfOursWritesAreBroughtIntoRange) {
    const Correction cases[] = {
        {"grid colour kept", &CONFIG_FIELDS::grid_value, 255, 255},
        {"grid off kept", &CONFIG_FIELDS::grid_value, 256 + 9, 256 + 9},
        {"grid far off: low byte", &CONFIG_FIELDS::grid_value, 3 * 256 + 17, 256 + 17},
        {"grid negative: off, low byte", &CONFIG_FIELDS::grid_value, -1, 256 + 255},
        {"font row beyond the list", &CONFIG_FIELDS::font_row, 3, 0},
        {"font row negative", &CONFIG_FIELDS::font_row, -2, 0},
        {"aspect only on for 1", &CONFIG_FIELDS::preview_aspect, 2, 0},
        {"aspect on", &CONFIG_FIELDS::preview_aspect, 1, 1},
        {"square bitmap: any non-zero", &CONFIG_FIELDS::square_bitmap, -5, 1},
        {"wrap: any non-zero", &CONFIG_FIELDS::filter_wrap, 9, 1},
        {"square pixels off", &CONFIG_FIELDS::square_pixels, 0, 0},
        {"sprite format beyond: default Pcx", &CONFIG_FIELDS::sprite_format, 2, CONFIG_SPRITE_FORMAT_PCX},
        {"sprite format negative", &CONFIG_FIELDS::sprite_format, -1, CONFIG_SPRITE_FORMAT_PCX},
        {"datafile format beyond: v2.2", &CONFIG_FIELDS::datafile_format, 7, 0},
        {"PCX value beyond the four", &CONFIG_FIELDS::pcx_mode, 4, 0},
        {"PCX value negative", &CONFIG_FIELDS::pcx_mode, -1, 0},
        {"PCX value kept", &CONFIG_FIELDS::pcx_mode, 3, 3},
        {"state word: only D_SELECTED", &CONFIG_FIELDS::tc_pbm, 3, CONFIG_TICKED},
        {"state word without D_SELECTED", &CONFIG_FIELDS::masked_boxes, 1, 0},
        {"state word of all bits", &CONFIG_FIELDS::stretch_on_resize, -1, CONFIG_TICKED},
        {"window scale kept", &CONFIG_FIELDS::window_scale, 4, 4},
        {"window scale 1 kept", &CONFIG_FIELDS::window_scale, 1, 1},
        {"window scale automatic", &CONFIG_FIELDS::window_scale, 0, 0},
        {"window scale beyond 4: automatic", &CONFIG_FIELDS::window_scale, 5, 0},
        {"window scale negative: automatic", &CONFIG_FIELDS::window_scale, -1, 0},
    };
    for (const Correction& c : cases) {
        CONFIG_FIELDS f = default_config();
        f.*c.member = c.stored;
        EXPECT_EQ(corrected_config(f).*c.member, c.used) << c.what;
    }
}

TEST(ConfigCorrection, TheFontIndexNamesTheFontOfTheRow) {
    const struct { int32_t index, row, used; } cases[] = {
        {99, 1, 63}, {64, 0, 62}, {-1, 7, 62}, {63, 1, 63}, {62, 2, 64},
    };
    for (const auto& c : cases) {
        CONFIG_FIELDS f = default_config();
        f.font_index = c.index;
        f.font_row = c.row;
        EXPECT_EQ(corrected_config(f).font_index, c.used) << c.index << " " << c.row;
    }
}

// ---- files ------------------------------------------------------------------------------

// The fields reach a file (in a folder made for it) and come back; there is
// nothing to read where no file is, or where a folder is.
TEST(ConfigFiles, WrittenFieldsReadBack) {
    datafile_test::ScratchDir dir;
    const std::string path = dir.file("config/pelkin/pelkin.cfg");
    CONFIG_FIELDS written = default_config();
    written.grid_value = 300;
    written.window_scale = 3;
    ASSERT_TRUE(write_config_file(path.c_str(), written));
    EXPECT_EQ(datafile_test::read_file(path), bytes_of(written));
    CONFIG_FIELDS read{};
    ASSERT_TRUE(read_config_file(path.c_str(), read));
    EXPECT_EQ(bytes_of(read), bytes_of(written));

    CONFIG_FIELDS untouched = default_config();
    EXPECT_FALSE(read_config_file(dir.file("missing.cfg").c_str(), untouched));
    EXPECT_FALSE(read_config_file(dir.file("config").c_str(), untouched)) << "a folder";
    EXPECT_EQ(bytes_of(untouched), bytes_of(default_config()));
    EXPECT_FALSE(write_config_file("", written));
}

}  // namespace
