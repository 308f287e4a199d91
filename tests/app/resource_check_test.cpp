// The structural check that keeps a damaged resource datafile away from
// Allegro's loader.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/resource_check.h"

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
