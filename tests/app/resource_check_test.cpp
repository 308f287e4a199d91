// The structural check that keeps a damaged resource datafile away from
// Allegro's loader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/resource_check.h"
#include "codec/safe_write.h"
#include "shell/resources.h"

namespace {

const std::string generated = PELKIN_BUILD_DIR "/pelkin.dat";

std::vector<char> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

std::string write_temp(const std::vector<char>& bytes) {
    char name[] = "/tmp/pelkin_res_XXXXXX";
    int fd = mkstemp(name);
    FILE* f = fdopen(fd, "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return name;
}

TEST(ResourceCheck, GeneratedDatafileIsSound) { EXPECT_TRUE(resource_file_sound(generated.c_str())); }

TEST(ResourceCheck, MissingFileIsRefused) { EXPECT_FALSE(resource_file_sound("/nonexistent/pelkin.dat")); }

TEST(ResourceCheck, EveryTruncationIsRefused) {
    const std::vector<char> whole = read_all(generated);
    ASSERT_GT(whole.size(), 1000u);
    for (size_t cut = 0; cut < whole.size(); cut += 331) {
        std::vector<char> part(whole.begin(), whole.begin() + static_cast<long>(cut));
        const std::string path = write_temp(part);
        EXPECT_FALSE(resource_file_sound(path.c_str())) << "cut at " << cut;
        std::remove(path.c_str());
    }
}

// What is wrong, as start-up tells it: what stands in the way of reading
// the file, else the byte where it goes wrong and how.
TEST(ResourceCheck, EveryRefusalSaysWhereAndWhy) {
    const std::vector<char> whole = read_all(generated);
    std::string wrong_kind(whole.begin(), whole.end());
    const size_t name_at = wrong_kind.find("FONT_DEFAULTFONT");
    ASSERT_NE(name_at, std::string::npos);
    wrong_kind.replace(name_at, 16, "FONT_DEFAULTDATA");
    const size_t type_at = name_at + 12;  // the object's type follows its name
    std::string few(whole.begin(), whole.end());
    few.replace(8, 4, std::string("\0\0\0\1", 4));
    const std::string font = "object " + std::to_string(RES_FONT_DEFAULT);
    const struct {
        const char* what;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"as generated", std::string(whole.begin(), whole.end()), ""},
        {"empty", "", "not a datafile: it is shorter than a packfile signature"},
        {"no packfile", "GIF89a, say", "not a datafile: it does not start as a packfile"},
        {"a packfile of something else", "slh.JUNK", "damaged at byte 4: no datafile follows the packfile signature"},
        {"one object", few, "damaged at byte 8: it holds 1 object, the editor needs 107"},
        {"cut after its count", std::string(whole.begin(), whole.begin() + 12),
         "damaged at byte 12: the file ends inside object 0"},
        {"a font stored as plain data", wrong_kind,
         "damaged at byte " + std::to_string(type_at) + ": " + font + " is a DATA where a font belongs"},
    };
    for (const auto& c : cases) {
        const std::string path = write_temp(std::vector<char>(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(resource_file_problem(path.c_str()), c.reason) << c.what;
        std::remove(path.c_str());
    }
    EXPECT_EQ(resource_file_problem("/nonexistent/pelkin.dat"), "no such file");
    EXPECT_EQ(resource_file_problem("/"), "is a folder");
}

// In a packed file the byte is that of the unpacked contents, which is all
// that can be pointed at.
TEST(ResourceCheck, APackedFileNamesTheByteOfItsUnpackedContents) {
    const std::vector<char> whole = read_all(generated);
    std::string body(whole.begin() + 4, whole.end());  // after the plain signature
    const size_t name_at = body.find("FONT_DEFAULTFONT");
    ASSERT_NE(name_at, std::string::npos);
    body.replace(name_at + 12, 4, "DATA");
    const std::string path = write_temp({});
    ASSERT_EQ(safe_write_packfile(path.c_str(), "wp",
                                  [&](PACKFILE* f) {
                                      return pack_fwrite(body.data(), static_cast<long>(body.size()), f) ==
                                             static_cast<long>(body.size());
                                  }),
              SaveResult::ok);
    EXPECT_EQ(resource_file_problem(path.c_str()),
              "damaged at byte " + std::to_string(name_at + 12) + " of its unpacked contents: object " +
                  std::to_string(RES_FONT_DEFAULT) + " is a DATA where a font belongs");
    std::remove(path.c_str());
}

// Wherever the file is cut, the byte named lies within what is left.
TEST(ResourceCheck, ACutFileIsDamagedWithinWhatIsLeft) {
    const std::vector<char> whole = read_all(generated);
    for (size_t cut = 12; cut < whole.size(); cut += 997) {
        const std::string path = write_temp(std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        const std::string problem = resource_file_problem(path.c_str());
        std::remove(path.c_str());
        const std::string start = "damaged at byte ";
        ASSERT_EQ(problem.compare(0, start.size(), start), 0) << "cut at " << cut << ": " << problem;
        EXPECT_LE(std::stoul(problem.substr(start.size())), cut) << problem;
    }
}

TEST(ResourceCheck, DamagedObjectsAreRefused) {
    const std::vector<char> whole = read_all(generated);
    const std::string text(whole.begin(), whole.end());
    struct Case { const char* what; std::string from, to; } cases[] = {
        {"a font stored as plain data", "FONT_DEFAULTFONT", "FONT_DEFAULTDATA"},
        {"an object count below the table", std::string("ALL.\0\0\0", 7), std::string("ALL.\0\0\0\0", 8)},
    };
    for (const Case& c : cases) {
        std::string damaged = text;
        size_t at = damaged.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        damaged.replace(at, c.to.size(), c.to);
        const std::string path = write_temp(std::vector<char>(damaged.begin(), damaged.end()));
        EXPECT_FALSE(resource_file_sound(path.c_str())) << c.what;
        std::remove(path.c_str());
    }
}

}  // namespace
