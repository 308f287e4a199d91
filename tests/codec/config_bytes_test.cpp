// The configuration file's bytes: its 56 bytes and the tail after them, short,
// older and newer files, and the correction of values another program wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "codec/config_bytes.h"
#include "codec/palette_formats.h"
#include "codec/config_testing.h"
#include "codec/datafile_test_support.h"

namespace {

using namespace config_testing;

// ---- bytes ------------------------------------------------------------------------------

TEST(ConfigBytes, EveryFieldLittleEndianInFileOrderTheTailAfterThe56Bytes) {
    EXPECT_EQ(CONFIG_BODY_SIZE, 56);
    EXPECT_EQ(CONFIG_FILE_SIZE, CONFIG_BODY_SIZE + 4 * CONFIG_TAIL_FIELD_COUNT);
    ConfigFields f{};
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
    ConfigFields f = default_config();
    f.grid_value = -1;
    f.pcx_mode = INT32_MIN;
    f.font_row = INT32_MAX;
    ConfigFields back{};
    const Bytes b = bytes_of(f);
    EXPECT_EQ(decode_config(b.data(), b.size(), back), CONFIG_FIELD_COUNT);
    EXPECT_EQ(bytes_of(back), b);
}

TEST(ConfigBytes, AShortBufferFillsOnlyTheFieldsItHoldsWhole) {
    ConfigFields source{};
    for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) at(source, i) = 100 + i;
    Bytes b = bytes_of(source);
    b.push_back(0xEE);  // past the last field: ignored
    for (size_t size : {0, 3, 4, 7, 8, 30, 52, 55, 56, 57, 59, 60, 61}) {
        ConfigFields f{};
        for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) at(f, i) = -7;
        const int whole = std::min<int>(static_cast<int>(size / 4), CONFIG_FIELD_COUNT);
        EXPECT_EQ(decode_config(b.data(), size, f), whole) << size;
        for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) EXPECT_EQ(at(f, i), i < whole ? 100 + i : -7) << size << " " << i;
    }
}

TEST(ConfigBytes, AnEarlierVersionsFileLeavesTheTailAtItsDefaults) {
    ConfigFields written = default_config();
    written.grid_value = 99;
    written.window_scale = 4;
    const Bytes b = bytes_of(written);
    ConfigFields f = default_config();
    EXPECT_EQ(decode_config(b.data(), CONFIG_BODY_SIZE, f), CONFIG_BODY_FIELD_COUNT);
    EXPECT_EQ(f.grid_value, 99);
    EXPECT_EQ(f.window_scale, CONFIG_SCALE_AUTOMATIC);
}

// A file of the version before the onion skin (the body and two tail
// fields) keeps its own fields and leaves the skin off, behind, reaching one
// frame, in the start-up palette's magenta.
TEST(ConfigBytes, AFileWithoutTheOnionFieldsReadsWithTheSkinAtItsDefaults) {
    ConfigFields written = default_config();
    written.window_scale = 3;
    written.sprite_format_row = CONFIG_SPRITE_FORMAT_PNG;
    written.onion_on = 1;
    written.onion_reach = 3;
    const Bytes b = bytes_of(written);
    constexpr size_t BEFORE_ONION = CONFIG_BODY_SIZE + 2 * CONFIG_FIELD_SIZE;
    ConfigFields f = default_config();
    EXPECT_EQ(decode_config(b.data(), BEFORE_ONION, f), CONFIG_BODY_FIELD_COUNT + 2);
    const ConfigFields c = corrected_config(f);
    EXPECT_EQ(c.window_scale, 3);
    EXPECT_EQ(config_sprite_format(c), CONFIG_SPRITE_FORMAT_PNG);
    EXPECT_EQ(c.onion_on, 0);
    EXPECT_EQ(c.onion_place, 0);
    EXPECT_EQ(c.onion_reach, 1);
    EXPECT_EQ(c.onion_color, CONFIG_DEFAULT_ONION_COLOR);
    EXPECT_EQ(c.palette_format, 0) << "Pal, the raw palette file";
}

// The stored palette format is a row of the palette formats that are written.
TEST(ConfigBytes, ThePaletteFormatsStoredAreTheOnesWritten) {
    const std::vector<const PaletteFormatRow*> rows = writable_palette_formats();
    ASSERT_EQ(static_cast<int32_t>(rows.size()), CONFIG_PALETTE_FORMAT_COUNT);
    for (int32_t i = 0; i < CONFIG_PALETTE_FORMAT_COUNT; ++i) EXPECT_EQ(static_cast<int32_t>(rows[i]->id), i);
}

// A later version adds its fields after ours: we read ours and ignore theirs,
// as earlier versions ignore our tail.
TEST(ConfigBytes, ALaterVersionsLongerFileGivesEveryFieldWeKnow) {
    ConfigFields written = default_config();
    written.window_scale = 2;
    Bytes b = bytes_of(written);
    const Bytes later = le32({7, -1, 123456});
    b.insert(b.end(), later.begin(), later.end());
    ConfigFields f{};
    EXPECT_EQ(decode_config(b.data(), b.size(), f), CONFIG_FIELD_COUNT);
    EXPECT_EQ(bytes_of(f), bytes_of(written));
}

// ---- correction ---------------------------------------------------------------------------

struct Correction {
    const char* what;
    int32_t ConfigFields::*member;
    int32_t stored, used;
};

TEST(ConfigCorrection, ValuesNoProgramOfOursWritesAreBroughtIntoRange) {
    const Correction cases[] = {
        {"grid colour kept", &ConfigFields::grid_value, 255, 255},
        {"grid off kept", &ConfigFields::grid_value, 256 + 9, 256 + 9},
        {"grid far off: low byte", &ConfigFields::grid_value, 3 * 256 + 17, 256 + 17},
        {"grid negative: off, low byte", &ConfigFields::grid_value, -1, 256 + 255},
        {"font row beyond the list", &ConfigFields::font_row, 3, 0},
        {"font row negative", &ConfigFields::font_row, -2, 0},
        {"aspect only on for 1", &ConfigFields::preview_aspect, 2, 0},
        {"aspect on", &ConfigFields::preview_aspect, 1, 1},
        {"square bitmap: any non-zero", &ConfigFields::square_bitmap, -5, 1},
        {"wrap: any non-zero", &ConfigFields::filter_wrap, 9, 1},
        {"square pixels off", &ConfigFields::square_pixels, 0, 0},
        {"sprite format beyond: default Pcx", &ConfigFields::sprite_format, 2, CONFIG_SPRITE_FORMAT_PCX},
        {"sprite format negative", &ConfigFields::sprite_format, -1, CONFIG_SPRITE_FORMAT_PCX},
        {"datafile format beyond: v2.2", &ConfigFields::datafile_format, 7, 0},
        {"PCX value beyond the four", &ConfigFields::pcx_mode, 4, 0},
        {"PCX value negative", &ConfigFields::pcx_mode, -1, 0},
        {"PCX value kept", &ConfigFields::pcx_mode, 3, 3},
        {"state word: only D_SELECTED", &ConfigFields::tc_pbm, 3, CONFIG_TICKED},
        {"state word without D_SELECTED", &ConfigFields::masked_boxes, 1, 0},
        {"state word of all bits", &ConfigFields::stretch_on_resize, -1, CONFIG_TICKED},
        {"window scale kept", &ConfigFields::window_scale, 4, 4},
        {"window scale 1 kept", &ConfigFields::window_scale, 1, 1},
        {"window scale automatic", &ConfigFields::window_scale, 0, 0},
        {"window scale beyond 4: automatic", &ConfigFields::window_scale, 5, 0},
        {"window scale negative: automatic", &ConfigFields::window_scale, -1, 0},
        {"onion skin: any non-zero is on", &ConfigFields::onion_on, 7, 1},
        {"onion skin off", &ConfigFields::onion_on, 0, 0},
        {"onion in front kept", &ConfigFields::onion_place, 1, 1},
        {"onion place beyond the list: behind", &ConfigFields::onion_place, 2, 0},
        {"onion place negative: behind", &ConfigFields::onion_place, -1, 0},
        {"onion reach 3 kept", &ConfigFields::onion_reach, 3, 3},
        {"onion reach beyond 3: 3", &ConfigFields::onion_reach, 40, 3},
        {"onion reach 0: 1", &ConfigFields::onion_reach, 0, 1},
        {"onion reach negative: 1", &ConfigFields::onion_reach, -5, 1},
        {"onion colour kept", &ConfigFields::onion_color, 255, 255},
        {"onion colour beyond the palette: low byte", &ConfigFields::onion_color, 256 + 40, 40},
        {"onion colour negative: low byte", &ConfigFields::onion_color, -1, 255},
        {"palette format Png kept", &ConfigFields::palette_format, 5, 5},
        {"palette format beyond the written ones: Pal", &ConfigFields::palette_format, 6, 0},
        {"palette format negative: Pal", &ConfigFields::palette_format, -1, 0},
    };
    for (const Correction& c : cases) {
        ConfigFields f = default_config();
        f.*c.member = c.stored;
        EXPECT_EQ(corrected_config(f).*c.member, c.used) << c.what;
    }
}

TEST(ConfigCorrection, TheFontIndexNamesTheFontOfTheRow) {
    const struct { int32_t index, row, used; } cases[] = {
        {99, 1, 63}, {64, 0, 62}, {-1, 7, 62}, {63, 1, 63}, {62, 2, 64},
    };
    for (const auto& c : cases) {
        ConfigFields f = default_config();
        f.font_index = c.index;
        f.font_row = c.row;
        EXPECT_EQ(corrected_config(f).font_index, c.used) << c.index << " " << c.row;
    }
}

// ---- the Sprite format row: three rows, two of which earlier versions know -----------

// How an earlier version reads the sprite format of the 56 bytes: a row it
// does not know is Pcx.
int32_t earlier_versions_row(const Bytes& file) {
    const int32_t v = field(Bytes(file.begin(), file.begin() + CONFIG_BODY_SIZE), 6);
    return v == CONFIG_SPRITE_FORMAT_PBM || v == CONFIG_SPRITE_FORMAT_PCX ? v : CONFIG_SPRITE_FORMAT_PCX;
}

// The row as this version takes it from a file of `size` bytes.
int32_t row_read_from(const Bytes& file, size_t size) {
    ConfigFields f = default_config();
    decode_config(file.data(), size, f);
    return config_sprite_format(corrected_config(f));
}

TEST(ConfigSpriteFormat, EarlierVersionsFilesKeepTheirRow) {
    // 56 bytes (the first versions) and 60 (with the window scale).
    for (int32_t body : {CONFIG_SPRITE_FORMAT_PBM, CONFIG_SPRITE_FORMAT_PCX, 7, -1}) {
        ConfigFields earlier = default_config();
        earlier.sprite_format = body;
        earlier.window_scale = 2;
        const Bytes file = bytes_of(earlier);
        const int32_t want = body == CONFIG_SPRITE_FORMAT_PBM ? CONFIG_SPRITE_FORMAT_PBM : CONFIG_SPRITE_FORMAT_PCX;
        EXPECT_EQ(row_read_from(file, CONFIG_BODY_SIZE), want) << "56 bytes, row " << body;
        EXPECT_EQ(row_read_from(file, CONFIG_BODY_SIZE + 4), want) << "60 bytes, row " << body;
    }
}

TEST(ConfigSpriteFormat, EarlierVersionsReadOurFileAsARowTheyKnow) {
    const struct {
        int32_t row, in_56_bytes;
    } cases[] = {{CONFIG_SPRITE_FORMAT_PBM, CONFIG_SPRITE_FORMAT_PBM},
                 {CONFIG_SPRITE_FORMAT_PCX, CONFIG_SPRITE_FORMAT_PCX},
                 {CONFIG_SPRITE_FORMAT_PNG, CONFIG_SPRITE_FORMAT_PCX}};
    for (const auto& c : cases) {
        ConfigFields ours = default_config();
        set_config_sprite_format(ours, c.row);
        const Bytes file = bytes_of(ours);
        EXPECT_EQ(field(file, 6), c.in_56_bytes) << "row " << c.row << ": no correction needed by an earlier version";
        EXPECT_EQ(earlier_versions_row(file), c.in_56_bytes);
        EXPECT_EQ(row_read_from(file, file.size()), c.row) << "and read back by this version";
        EXPECT_EQ(field(file, CONFIG_BODY_FIELD_COUNT + 1), c.row) << "the row itself is the tail's second field";
    }
}

// Another program's values: the tail's row beyond the list leaves the body's,
// and the body then agrees with the tail.
TEST(ConfigSpriteFormat, AForeignRowIsBroughtIntoItsLists) {
    const struct {
        int32_t body, tail, row, body_after;
    } cases[] = {
        {CONFIG_SPRITE_FORMAT_PBM, 3, CONFIG_SPRITE_FORMAT_PBM, CONFIG_SPRITE_FORMAT_PBM},
        {CONFIG_SPRITE_FORMAT_PCX, -7, CONFIG_SPRITE_FORMAT_PCX, CONFIG_SPRITE_FORMAT_PCX},
        {CONFIG_SPRITE_FORMAT_PBM, CONFIG_SPRITE_FORMAT_PNG, CONFIG_SPRITE_FORMAT_PNG, CONFIG_SPRITE_FORMAT_PCX},
        {CONFIG_SPRITE_FORMAT_PCX, CONFIG_SPRITE_FORMAT_PBM, CONFIG_SPRITE_FORMAT_PBM, CONFIG_SPRITE_FORMAT_PBM},
        {CONFIG_SPRITE_FORMAT_PNG, CONFIG_SPRITE_FORMAT_OF_BODY, CONFIG_SPRITE_FORMAT_PCX, CONFIG_SPRITE_FORMAT_PCX},
    };
    for (const auto& c : cases) {
        ConfigFields f = default_config();
        f.sprite_format = c.body;
        f.sprite_format_row = c.tail;
        const ConfigFields corrected = corrected_config(f);
        EXPECT_EQ(corrected.sprite_format_row, c.row) << c.body << " " << c.tail;
        EXPECT_EQ(corrected.sprite_format, c.body_after) << c.body << " " << c.tail;
    }
}

// ---- files ------------------------------------------------------------------------------

// The fields reach a file (in a folder made for it) and come back; there is
// nothing to read where no file is, or where a folder is.
TEST(ConfigFiles, WrittenFieldsReadBack) {
    datafile_test::ScratchDir dir;
    const std::string path = dir.file("config/pelkin/pelkin.cfg");
    ConfigFields written = default_config();
    written.grid_value = 300;
    written.window_scale = 3;
    ASSERT_TRUE(write_config_file(path.c_str(), written));
    EXPECT_EQ(datafile_test::read_file(path), bytes_of(written));
    ConfigFields read{};
    ASSERT_TRUE(read_config_file(path.c_str(), read));
    EXPECT_EQ(bytes_of(read), bytes_of(written));

    ConfigFields untouched = default_config();
    EXPECT_FALSE(read_config_file(dir.file("missing.cfg").c_str(), untouched));
    EXPECT_FALSE(read_config_file(dir.file("config").c_str(), untouched)) << "a folder";
    EXPECT_EQ(bytes_of(untouched), bytes_of(default_config()));
    EXPECT_FALSE(write_config_file("", written));
}

// Bytes numbered from `from`, so that every kept byte is told apart from its
// neighbours.
Bytes counting_bytes(size_t n, unsigned from) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((from + i * 7 + i / 251) & 0xff);
    return b;
}

// Whatever the file there holds past our fields when it is written over is
// written back after them, up to CONFIG_KEPT_SIZE in all; a shorter file is
// made whole from the fields.
TEST(ConfigFiles, WhatTheFileHoldsPastOurFieldsIsWrittenBackAfterThem) {
    const struct {
        const char* what;
        size_t size;  // of the file there before (0: none)
        size_t kept;  // bytes of it kept after our fields
    } cases[] = {
        {"no file", 0, 0},
        {"an earlier version's 56 bytes", 56, 0},
        {"a field and a half of the tail", 62, 0},
        {"exactly our fields", CONFIG_FILE_SIZE, 0},
        {"one byte more", CONFIG_FILE_SIZE + 1, 1},
        {"a later version's 4,064 bytes", 4064, 4064 - CONFIG_FILE_SIZE},
        {"exactly the most kept", CONFIG_KEPT_SIZE, CONFIG_KEPT_SIZE - CONFIG_FILE_SIZE},
        {"more than is kept", CONFIG_KEPT_SIZE + 1000, CONFIG_KEPT_SIZE - CONFIG_FILE_SIZE},
    };
    ConfigFields fields = default_config();
    fields.grid_value = 42;
    fields.window_scale = 2;
    const Bytes ours = bytes_of(fields);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        datafile_test::ScratchDir dir;
        const std::string path = dir.file("pelkin.cfg");
        const Bytes before = counting_bytes(c.size, static_cast<unsigned>(c.size));
        if (c.size > 0) datafile_test::write_file(path, before);
        ASSERT_TRUE(write_config_file(path.c_str(), fields));
        Bytes expected = ours;
        expected.insert(expected.end(), before.begin() + std::min<size_t>(c.size, CONFIG_FILE_SIZE),
                        before.begin() + std::min<size_t>(c.size, CONFIG_FILE_SIZE) + c.kept);
        EXPECT_EQ(datafile_test::read_file(path), expected);
    }
}

// What is kept is what the file holds when it is written, not what it held
// when it was read: another copy of a later version may have written it
// since.  A file that cannot be read is not written over.
TEST(ConfigFiles, TheLaterFieldsAreReadWhenTheFileIsWritten) {
    datafile_test::ScratchDir dir;
    const std::string path = dir.file("pelkin.cfg");
    datafile_test::write_file(path, counting_bytes(4064, 1));
    ConfigFields fields = default_config();
    ASSERT_TRUE(read_config_file(path.c_str(), fields));
    const Bytes meanwhile = counting_bytes(5000, 99);
    datafile_test::write_file(path, meanwhile);
    fields.font_row = 2;
    ASSERT_TRUE(write_config_file(path.c_str(), fields));
    const Bytes now = datafile_test::read_file(path);
    ASSERT_EQ(now.size(), meanwhile.size());
    EXPECT_TRUE(std::equal(now.begin() + CONFIG_FILE_SIZE, now.end(), meanwhile.begin() + CONFIG_FILE_SIZE));
    EXPECT_EQ(field(now, 13), 2) << "our own field as we set it";

    // A file its user may write but not read.  Root reads a file of any
    // mode: as root the write is tried by a child running as "nobody", who
    // then owns the file.
    chmod(dir.path().c_str(), 0777);
    chmod(path.c_str(), 0200);
    int written = -1;
    if (geteuid() != 0) {
        written = write_config_file(path.c_str(), default_config());
    } else if (chown(path.c_str(), 65534, 65534) == 0) {
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(write_config_file(path.c_str(), default_config()) ? 1 : 0);
        }
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) < 2)
            written = WEXITSTATUS(status);
    }
    chmod(path.c_str(), 0600);
    if (written < 0) GTEST_SKIP() << "no user without read access to run as";
    EXPECT_EQ(written, 0) << "written over a file that could not be read";
    EXPECT_EQ(datafile_test::read_file(path), now) << "left as it was";
}

}  // namespace
