// The coding of a step: applying the difference of two pictures to either
// gives the other, for every shape of change, and it costs about as much as
// the pixels that changed.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/history_diff.h"

namespace {

// A picture of its own with the row pointers the coding takes.
struct Picture {
    std::vector<unsigned char> pixels = std::vector<unsigned char>(PICTURE_PIXELS);
    unsigned char* rows[PICTURE_SIDE];
    Picture() {
        for (int y = 0; y < PICTURE_SIDE; ++y) rows[y] = pixels.data() + y * PICTURE_SIDE;
    }
    Picture(const Picture& other) : Picture() { pixels = other.pixels; }
    unsigned char& at(int x, int y) { return rows[y][x]; }
    unsigned char at(int x, int y) const { return rows[y][x]; }
};

struct Coded {
    std::vector<unsigned char> bytes = std::vector<unsigned char>(DIFFERENCE_CAPACITY);
    size_t size = 0;
};

Coded difference(const Picture& before, const Picture& after) {
    Coded c;
    c.size = encode_difference(before.rows, after.rows, c.bytes.data());
    return c;
}

int changed_pixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (int i = 0; i < PICTURE_PIXELS; ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

Picture noise(unsigned seed) {
    Picture p;
    std::mt19937 random(seed);
    for (auto& v : p.pixels) v = static_cast<unsigned char>(random());
    return p;
}

struct ChangeCase {
    const char* name;
    std::function<void(Picture&)> change;
};

const ChangeCase CHANGES[] = {
    {"first pixel", [](Picture& p) { p.at(0, 0) ^= 1; }},
    {"last pixel", [](Picture& p) { p.at(127, 127) ^= 0xff; }},
    {"across a row end", [](Picture& p) { for (int x = 120; x < 128; ++x) p.at(x, 4) += 1, p.at(x - 120, 5) += 1; }},
    {"diagonal line", [](Picture& p) { for (int i = 0; i < 128; ++i) p.at(i, i) += 7; }},
    {"vertical line", [](Picture& p) { for (int y = 0; y < 128; ++y) p.at(64, y) += 9; }},
    {"filled box", [](Picture& p) { for (int y = 10; y < 90; ++y) for (int x = 20; x < 70; ++x) p.at(x, y) = 200; }},
    {"every other pixel", [](Picture& p) { for (int i = 0; i < PICTURE_PIXELS; i += 2) p.pixels[i] += 1; }},
    {"gaps of two", [](Picture& p) { for (int i = 0; i < PICTURE_PIXELS; i += 3) p.pixels[i] += 1; }},
    {"gaps of three", [](Picture& p) { for (int i = 0; i < PICTURE_PIXELS; i += 4) p.pixels[i] += 1; }},
    {"everything", [](Picture& p) { for (auto& v : p.pixels) v = static_cast<unsigned char>(~v); }},
};

TEST(HistoryDifference, AppliedToEitherPictureItGivesTheOther) {
    for (const ChangeCase& c : CHANGES) {
        SCOPED_TRACE(c.name);
        const Picture before = noise(3);
        Picture after = before;
        c.change(after);
        const Coded d = difference(before, after);
        ASSERT_LE(d.size, DIFFERENCE_CAPACITY);

        Picture walked = before;
        apply_difference(d.bytes.data(), d.size, walked.rows);
        EXPECT_EQ(changed_pixels(walked, after), 0) << "forward";
        apply_difference(d.bytes.data(), d.size, walked.rows);
        EXPECT_EQ(changed_pixels(walked, before), 0) << "and back";
    }
}

TEST(HistoryDifference, EqualPicturesCodeToNothing) {
    const Picture p = noise(5);
    EXPECT_EQ(difference(p, p).size, 0u);
}

// About the changed pixels and a few bytes a run; never near a whole copy
// unless nearly everything changed.
TEST(HistoryDifference, CostsAboutTheBytesThatChanged) {
    const struct {
        const char* name;
        size_t at_most;
    } limits[] = {
        {"first pixel", 3},      {"last pixel", 5},          {"across a row end", 20},
        {"diagonal line", 4 * 128}, {"vertical line", 3 * 128},    {"filled box", 4000 + 80 * 4},
        {"everything", 16384 + 4},
    };
    for (const auto& limit : limits) {
        SCOPED_TRACE(limit.name);
        const ChangeCase* c = nullptr;
        for (const ChangeCase& k : CHANGES)
            if (std::string(k.name) == limit.name) c = &k;
        ASSERT_NE(c, nullptr);
        const Picture before = noise(11);
        Picture after = before;
        c->change(after);
        EXPECT_LE(difference(before, after).size, limit.at_most) << changed_pixels(before, after) << " changed";
    }
}

// Many random pictures and random runs of change: every coding is within the
// capacity and round-trips.
TEST(HistoryDifference, RandomChangesRoundTrip) {
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        const Picture before = noise(round);
        Picture after = before;
        const int runs = static_cast<int>(random() % 40);
        for (int r = 0; r < runs; ++r) {
            const int start = static_cast<int>(random() % PICTURE_PIXELS);
            const int length = static_cast<int>(random() % 300);
            for (int i = start; i < start + length && i < PICTURE_PIXELS; ++i)
                after.pixels[i] = static_cast<unsigned char>(random());
        }
        const Coded d = difference(before, after);
        ASSERT_LE(d.size, DIFFERENCE_CAPACITY);
        Picture walked = before;
        apply_difference(d.bytes.data(), d.size, walked.rows);
        ASSERT_EQ(changed_pixels(walked, after), 0) << "round " << round;
    }
}

// A coding cut short changes only what its whole runs say, and never writes
// past the picture.
TEST(HistoryDifference, ACodingCutShortStopsWhereItEnds) {
    const Picture before = noise(8);
    Picture after = before;
    after.at(3, 0) ^= 1;
    after.at(100, 100) ^= 1;
    const Coded d = difference(before, after);
    Picture walked = before;
    apply_difference(d.bytes.data(), d.size - 1, walked.rows);  // the last pixel's byte is missing
    EXPECT_EQ(walked.at(3, 0), after.at(3, 0));
    EXPECT_EQ(walked.at(100, 100), before.at(100, 100));

    // A run claiming to go beyond the last pixel is cut there.
    const unsigned char past_the_end[] = {0xff, 0x7f, 0x05, 1, 1, 1, 1, 1};  // skip 16383, 5 pixels
    Picture edge = before;
    apply_difference(past_the_end, sizeof past_the_end, edge.rows);
    EXPECT_EQ(edge.at(127, 127), before.at(127, 127) ^ 1);
    EXPECT_EQ(changed_pixels(edge, before), 1);
}

}  // namespace
