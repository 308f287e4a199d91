// ImageMagick from the tests: writing files of every kind from raw samples,
// and reading back what it makes of a file, as another program would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace magick {

using Bytes = std::vector<unsigned char>;

inline bool available() { return access("/usr/bin/convert", X_OK) == 0 && access("/usr/bin/identify", X_OK) == 0; }

#define SKIP_WITHOUT_IMAGEMAGICK() \
    if (!magick::available()) GTEST_SKIP() << "ImageMagick is not installed"

// The standard output of a shell command; `ok` tells whether it ended with 0.
inline Bytes run(const std::string& command, bool& ok) {
    Bytes out;
    ok = false;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.insert(out.end(), buffer, buffer + n);
    ok = pclose(p) == 0;
    return out;
}

inline std::string quoted(const std::string& path) { return "'" + path + "'"; }

// convert ARGS, failing the test when it fails; its output as bytes.
inline Bytes convert(const std::string& args) {
    bool ok = false;
    Bytes out = run("/usr/bin/convert " + args + " 2>/dev/null", ok);
    EXPECT_TRUE(ok) << "convert " << args;
    return out;
}

inline std::string identify(const std::string& format, const std::string& path) {
    bool ok = false;
    const Bytes out = run("/usr/bin/identify -format '" + format + "' " + quoted(path) + " 2>/dev/null", ok);
    EXPECT_TRUE(ok) << "identify " << path;
    return std::string(out.begin(), out.end());
}

// The pixels ImageMagick reads from a file, as 8-bit (or, with depth 16,
// 16-bit big-endian) RGBA samples.
inline Bytes rgba_of(const std::string& path, int depth = 8) {
    return convert(quoted(path) + " -depth " + std::to_string(depth) + " -endian MSB rgba:-");
}

}  // namespace magick
