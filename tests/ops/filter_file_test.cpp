// The filter file reader: the file's word rules, hostile files, the console
// texts, and the filters.rc shipped with the editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "core/alloc.h"
#include <unistd.h>

#include "ops/filter_file.h"

namespace {

const char BLUR3[] =
    "Blur3 9\n"
    "0 0 0 0 0\n0 1 1 1 0\n0 1 1 1 0\n0 1 1 1 0\n0 0 0 0 0\n"
    "end\n";

class FilterFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        fail_allocation(0);
        free_filters();
        std::remove(path_.c_str());
    }

    // Writes the text to a file, loads it and keeps what it printed.
    bool load_text(const std::string& text) {
        std::ofstream(path_, std::ios::binary) << text;
        return load_path(path_);
    }
    bool load_path(const std::string& path) {
        testing::internal::CaptureStdout();
        why_ = "(not told)";
        bool ok = load_filters(path.c_str(), &why_);
        printed_ = testing::internal::GetCapturedStdout();
        return ok;
    }

    std::string name(int i) const { return filter_list[i]->filter_name; }
    std::vector<int> kernel(int i) const {
        return std::vector<int>(filter_list[i]->kernel, filter_list[i]->kernel + FILTER_KERNEL_SIZE);
    }

    // One file per process: ctest runs the tests of this suite side by side.
    std::string path_ = testing::TempDir() + "filter_file_test_" + std::to_string(getpid()) + ".rc";
    std::string printed_;
    std::string why_;  // what load_filters said of a failure
};

// The 25 coefficients from, from + 1, ...
std::string kernel_words(int from) {
    std::string s;
    for (int i = 0; i < FILTER_KERNEL_SIZE; ++i) s += " " + std::to_string(from + i);
    return s + "\n";
}

// A divisor and its kernel.
std::string numbers(int divisor, int from) { return std::to_string(divisor) + kernel_words(from); }

std::vector<int> zeros_after(std::vector<int> head) {
    head.resize(FILTER_KERNEL_SIZE, 0);
    return head;
}

TEST_F(FilterFileTest, ReadsTheBlurExampleAndPrintsOneDotPerFilter) {
    ASSERT_TRUE(load_text(BLUR3));
    ASSERT_EQ(filter_count, 1);
    EXPECT_EQ(name(0), "Blur3");
    EXPECT_EQ(filter_list[0]->divisor, 9);
    EXPECT_EQ(kernel(0), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0,
                                           0, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(filter_list[1], nullptr) << "end marker";
    EXPECT_EQ(printed_, "\nLoading filters.");
}

TEST_F(FilterFileTest, FirstCoefficientIsTopLeftAndLayoutIsFree) {
    // All on one line with tabs and CR LF: only the word order matters.
    ASSERT_TRUE(load_text("Order\t-3\r\n" + kernel_words(1) + "end"));
    ASSERT_EQ(filter_count, 1);
    EXPECT_EQ(filter_list[0]->divisor, -3);
    for (int i = 0; i < FILTER_KERNEL_SIZE; ++i) EXPECT_EQ(filter_list[0]->kernel[i], i + 1);
    EXPECT_EQ(filter_list[0]->kernel[0], 1);
    EXPECT_EQ(filter_list[0]->kernel[FILTER_CENTRE], 13);
}

TEST_F(FilterFileTest, EndInAnyCaseFirstGivesAnEmptyListThatCountsAsRead) {
    ASSERT_TRUE(load_text("END\nBlur3 9 " + numbers(9, 0)));
    EXPECT_EQ(filter_count, 0);
    ASSERT_NE(filter_list, nullptr);
    EXPECT_EQ(filter_list[0], nullptr);
    EXPECT_EQ(printed_, "\nLoading filters");
}

TEST_F(FilterFileTest, WithoutEndTheFileIsReadToItsEnd) {
    ASSERT_TRUE(load_text("One " + numbers(1, 0) + "Two " + numbers(2, 0)));
    ASSERT_EQ(filter_count, 2);
    EXPECT_EQ(name(1), "Two");
    EXPECT_EQ(filter_list[1]->kernel[24], 24);
}

TEST_F(FilterFileTest, EndEndsTheListWhateverFollows) {
    ASSERT_TRUE(load_text("One " + numbers(1, 0) + "eNd Two " + numbers(2, 0)));
    EXPECT_EQ(filter_count, 1);
    // "end" only counts as a whole word.
    ASSERT_TRUE(load_text("Endless " + numbers(1, 0) + "end"));
    ASSERT_EQ(filter_count, 1);
    EXPECT_EQ(name(0), "Endless");
}

TEST_F(FilterFileTest, LongNamesAreCutTo12AndDuplicatesKept) {
    ASSERT_TRUE(load_text("GaussianBlurBig " + numbers(1, 0) + "Same " + numbers(2, 0) +
                          "Same " + numbers(3, 0) + "end"));
    ASSERT_EQ(filter_count, 3);
    EXPECT_EQ(name(0), "GaussianBlur");
    EXPECT_EQ(name(1), "Same");
    EXPECT_EQ(name(2), "Same");
    EXPECT_EQ(filter_list[1]->divisor, 2);
    EXPECT_EQ(filter_list[2]->divisor, 3);
}

TEST_F(FilterFileTest, NonNumberIsLeftForTheNextFiltersName) {
    ASSERT_TRUE(load_text("A 9 1 2 Next " + numbers(4, 100) + "end"));
    ASSERT_EQ(filter_count, 2);
    EXPECT_EQ(filter_list[0]->divisor, 9);
    EXPECT_EQ(kernel(0), zeros_after({1, 2}));
    EXPECT_EQ(name(1), "Next");
    EXPECT_EQ(filter_list[1]->divisor, 4);
    EXPECT_EQ(filter_list[1]->kernel[0], 100);
}

TEST_F(FilterFileTest, OnlyWholeSignedDigitWordsAreNumbers) {
    struct Case {
        const char* word;
        bool number;
        int value;
    } cases[] = {{"+7", true, 7}, {"-0", true, 0}, {"-12", true, -12}, {"12abc", false, 0},
                 {"-", false, 0}, {"+", false, 0}, {"1.5", false, 0}, {"0x10", false, 0},
                 {"99999999999999999999", true, FILTER_NUMBER_LIMIT},
                 {"-99999999999999999999", true, -FILTER_NUMBER_LIMIT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_TRUE(load_text(std::string("F ") + c.word + kernel_words(5) + "end"));
        if (c.number) {
            ASSERT_EQ(filter_count, 1);
            EXPECT_EQ(filter_list[0]->divisor, c.value);
            EXPECT_EQ(filter_list[0]->kernel[0], 5);
        } else {
            ASSERT_EQ(filter_count, 2);
            EXPECT_EQ(filter_list[0]->divisor, 0);
            EXPECT_EQ(kernel(0), zeros_after({}));
            EXPECT_EQ(name(1), std::string(c.word).substr(0, FILTER_NAME_LENGTH));
        }
    }
}

TEST_F(FilterFileTest, TruncatedFileKeepsTheLastFilterWithZeros) {
    ASSERT_TRUE(load_text("Whole " + numbers(1, 1) + "Cut 4 7 8"));
    ASSERT_EQ(filter_count, 2);
    EXPECT_EQ(filter_list[1]->divisor, 4);
    EXPECT_EQ(kernel(1), zeros_after({7, 8}));
    // A name alone at the very end still makes a filter, with divisor 0.
    ASSERT_TRUE(load_text("Lonely"));
    ASSERT_EQ(filter_count, 1);
    EXPECT_EQ(filter_list[0]->divisor, 0);
    EXPECT_EQ(printed_, "\nLoading filters.");
}

TEST_F(FilterFileTest, OverlongWordsAreCutAndNeverSplit) {
    const std::string huge_name(5000, 'N');
    const std::string long_number = std::string(40, '0') + "3";
    ASSERT_TRUE(load_text(huge_name + " " + numbers(6, 0) + "B " + long_number + " " +
                          numbers(1, 0) + "end"));
    ASSERT_EQ(filter_count, 3);
    EXPECT_EQ(name(0), std::string(FILTER_NAME_LENGTH, 'N'));
    EXPECT_EQ(filter_list[0]->divisor, 6) << "the tail of the long word is dropped, not read";
    // The 41-digit word is cut to 31 zeros: still a number, read as 0.
    EXPECT_EQ(filter_list[1]->divisor, 0);
    EXPECT_EQ(filter_list[1]->kernel[0], 1);
}

TEST_F(FilterFileTest, KeepsTheFirstThousandFilters) {
    std::string text;
    for (int i = 0; i < MAX_FILTERS + 5; ++i) text += "F" + std::to_string(i) + " " + numbers(i, i);
    ASSERT_TRUE(load_text(text));
    ASSERT_EQ(filter_count, MAX_FILTERS);
    EXPECT_EQ(name(MAX_FILTERS - 1), "F999");
    EXPECT_EQ(filter_list[MAX_FILTERS - 1]->kernel[24], 999 + 24);
    EXPECT_EQ(filter_list[MAX_FILTERS], nullptr);
    EXPECT_EQ(printed_, "\nLoading filters" + std::string(MAX_FILTERS, '.'));
}

TEST_F(FilterFileTest, MissingFileFailsWithItsMessage) {
    ASSERT_TRUE(load_text(BLUR3));
    EXPECT_FALSE(load_path(testing::TempDir() + "no/such/filters.rc"));
    EXPECT_EQ(printed_, "\nLoading filters" "Can't open filters file");
    EXPECT_EQ(why_, "no such file");
    EXPECT_EQ(filter_count, 0);
    EXPECT_EQ(filter_list, nullptr) << "the earlier list is released";
    EXPECT_FALSE(load_path(testing::TempDir()));
    EXPECT_EQ(why_, "is a folder");
}

TEST_F(FilterFileTest, RunningOutOfMemoryReleasesEverything) {
    const std::string three = "A " + numbers(1, 0) + "B " + numbers(1, 0) + "C " + numbers(1, 0);
    // Allocations: the table, then record and name per filter.
    for (int n : {1, 2, 3, 6, 7}) {
        SCOPED_TRACE(n);
        fail_allocation(n);
        EXPECT_FALSE(load_text(three));
        EXPECT_EQ(why_, "not enough memory to read it");
        EXPECT_EQ(filter_count, 0);
        EXPECT_EQ(filter_list, nullptr);
    }
    fail_allocation(8);
    EXPECT_TRUE(load_text(three));
    EXPECT_EQ(filter_count, 3);
}

// The filters.rc that ships beside the editor.
class ShippedFilters : public FilterFileTest {};

TEST_F(ShippedFilters, LoadAndAreSane) {
    ASSERT_TRUE(load_path(PELKIN_SOURCE_DIR "/data/filters.rc"));
    ASSERT_GE(filter_count, 8);
    EXPECT_EQ(printed_, "\nLoading filters" + std::string(filter_count, '.'));
    int blurs = 0, edges = 0;
    for (int i = 0; i < filter_count; ++i) {
        const FILTER& f = *filter_list[i];
        SCOPED_TRACE(f.filter_name);
        const std::string n = f.filter_name;
        EXPECT_LE(n.size(), static_cast<size_t>(FILTER_NAME_LENGTH));
        EXPECT_NE(f.divisor, 0);
        const int sum = std::accumulate(f.kernel, f.kernel + FILTER_KERNEL_SIZE, 0);
        // Either brightness is kept (sum = divisor) or flat areas go to 0.
        EXPECT_TRUE(sum == f.divisor || sum == 0) << "sum " << sum << " divisor " << f.divisor;
        if (n.find("Blur") != std::string::npos || n.find("Gauss") != std::string::npos) {
            ++blurs;
            EXPECT_EQ(sum, f.divisor);
            for (int k : f.kernel) EXPECT_GE(k, 0);
        }
        if (sum == 0) ++edges;
        for (int j = 0; j < i; ++j) EXPECT_NE(n, filter_list[j]->filter_name);
    }
    EXPECT_GE(blurs, 3);
    EXPECT_GE(edges, 2);
}

TEST_F(ShippedFilters, BuildTreeCopyIsTheSame) {
    ASSERT_TRUE(load_path(PELKIN_SOURCE_DIR "/data/filters.rc"));
    const int count = filter_count;
    ASSERT_TRUE(load_path(PELKIN_BUILD_DIR "/filters.rc"));
    EXPECT_EQ(filter_count, count);
}

}  // namespace
