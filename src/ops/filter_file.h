// The filter definitions read at start-up from filters.rc: 5 x 5 convolution
// kernels with a divisor and a short name, offered in the Tools panel's list.
#pragma once

#include <cstdio>
#include <string>

constexpr int FILTER_KERNEL_SIZE = 25;   // 5 x 5, row by row, top row first
constexpr int FILTER_CENTRE = 12;        // index of the centre coefficient
constexpr int FILTER_NAME_LENGTH = 12;   // characters kept of a name
constexpr int MAX_FILTERS = 1000;        // filters read from one file
constexpr int FILTER_WORD_LENGTH = 31;   // characters kept of any word
// Coefficients and divisors are held to this size so that a filter's weighted
// sums (25 coefficients times 6-bit colour components) always fit an int.
constexpr int FILTER_NUMBER_LIMIT = 1000000;

struct FILTER {
    int kernel[FILTER_KERNEL_SIZE];  // kernel[0] top-left, kernel[24] bottom-right
    int divisor;                     // may be 0: applying the filter copes with it
    char* filter_name;               // heap copy, at most 12 characters, no blanks
};

// The filters in file order, then a null end marker; null when no file was read.
extern FILTER** filter_list;
// Number of filters in filter_list; 0 when no file could be read.
extern int filter_count;

// Reads the filter file (printing "\nLoading filters" and one "." per filter on
// standard output).  False when the file cannot be opened or memory runs out;
// the list is then empty and `why`, when given, says which, in the command
// line's words ("no such file", "not enough memory to read it").  Any list
// read before is released first.
bool load_filters(const char* path, std::string* why = nullptr);
// The same reader over a stream that is already open (it stays open): the
// words of `file` to its end, one "." per filter on standard output.
bool load_filters_stream(std::FILE* file);

// Destroys every filter and the list; filter_count becomes 0.
void free_filters();
