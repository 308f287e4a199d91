// Reader of filters.rc.
//
// The file is a stream of words separated by white space: for each filter its
// name, its divisor and its 25 coefficients, top row first; the word "end" (any
// case) or the end of the file closes the list.
//
// What the reader does with files that break the rules, chosen so that a
// hand-edited file never takes the editor down and loses as little as possible:
// - A word is kept to its first 31 characters; the rest of an overlong word is
//   dropped (it never turns into a word of its own).  Names keep 12 characters.
// - A zero byte separates words as white space does.
// - A number is a whole word of decimal digits with an optional sign.  Any other
//   word where a number belongs is left unread: the numbers of that filter that
//   were not read yet are 0, and the word becomes the next filter's name.
// - A file that ends in the middle of a filter keeps that filter; its missing
//   numbers are 0.
// - Numbers beyond +-FILTER_NUMBER_LIMIT are held at the limit, so that applying
//   the filter never overflows.
// - A divisor of 0 is kept: applying the filter deals with it.
// - After 1000 filters the reader stops and keeps those 1000; the rest of the
//   file is ignored.
#include "ops/filter_file.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "codec/file_reasons.h"
#include "codec/refusal_reasons.h"
#include "core/alloc.h"
#include "core/regular_file.h"

FILTER** filter_list = nullptr;
int filter_count = 0;

namespace {

// White space separates words, and so does a zero byte: a word holding one
// would make a name that ends before its first character.
bool is_separator(int c) { return c == '\0' || std::isspace(c); }

// Words of the file, with room to put one back unread.
class WordReader {
public:
    explicit WordReader(std::FILE* file) : file_(file) {}

    // The next word, or false at the end of the file.
    bool next(std::string& word) {
        if (held_) {
            held_ = false;
            word.swap(held_word_);
            return true;
        }
        int c;
        do {
            c = std::fgetc(file_);
        } while (c != EOF && is_separator(c));
        if (c == EOF) return false;
        word.clear();
        for (; c != EOF && !is_separator(c); c = std::fgetc(file_)) {
            if (word.size() < static_cast<size_t>(FILTER_WORD_LENGTH)) word += static_cast<char>(c);
        }
        return true;
    }

    void put_back(std::string word) {
        held_word_ = std::move(word);
        held_ = true;
    }

private:
    std::FILE* file_;
    std::string held_word_;
    bool held_ = false;
};

bool is_end_word(const std::string& word) {
    return word.size() == 3 && std::tolower(static_cast<unsigned char>(word[0])) == 'e' &&
           std::tolower(static_cast<unsigned char>(word[1])) == 'n' &&
           std::tolower(static_cast<unsigned char>(word[2])) == 'd';
}

// A whole word of digits with an optional sign, held to the number limit.
bool parse_number(const std::string& word, int& value) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    if (i == word.size()) return false;
    long magnitude = 0;
    for (; i < word.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
        magnitude = magnitude * 10 + (word[i] - '0');
        if (magnitude > FILTER_NUMBER_LIMIT) magnitude = FILTER_NUMBER_LIMIT;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// A filter named after the word cut to 12 characters, every number 0.
FILTER* make_filter(const std::string& word) {
    FILTER* filter = static_cast<FILTER*>(new_memory(sizeof(FILTER)));
    if (!filter) return nullptr;
    std::memset(filter, 0, sizeof(FILTER));
    filter->filter_name = new_string(word.substr(0, FILTER_NAME_LENGTH).c_str());
    if (!filter->filter_name) {
        std::free(filter);
        return nullptr;
    }
    return filter;
}

// The divisor, then the kernel; stops at the first word that is no number.
void read_numbers(WordReader& words, FILTER& filter) {
    std::string word;
    for (int i = -1; i < FILTER_KERNEL_SIZE; ++i) {
        if (!words.next(word)) return;
        int value;
        if (!parse_number(word, value)) {
            words.put_back(std::move(word));
            return;
        }
        (i < 0 ? filter.divisor : filter.kernel[i]) = value;
    }
}

void print_now(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// A table of places for the most filters, plus one for the end marker, all
// empty; null when there is no memory for it.
FILTER** new_filter_table() {
    auto** table = static_cast<FILTER**>(new_memory((MAX_FILTERS + 1) * sizeof(FILTER*)));
    if (table) std::memset(table, 0, (MAX_FILTERS + 1) * sizeof(FILTER*));
    return table;
}

// Reads the filters of `file` into `table`, which becomes filter_list.
bool read_filters_into(std::FILE* file, FILTER** table) {
    filter_list = table;
    WordReader words(file);
    std::string word;
    while (filter_count < MAX_FILTERS && words.next(word) && !is_end_word(word)) {
        FILTER* filter = make_filter(word);
        if (!filter) {
            free_filters();
            return false;
        }
        table[filter_count] = filter;
        print_now(".");
        read_numbers(words, *filter);
        ++filter_count;
    }
    return true;
}

}  // namespace

bool load_filters(const char* path, std::string* why) {
    free_filters();
    FILTER** table = new_filter_table();
    if (!table) {
        if (why) *why = NO_MEMORY_TO_READ;
        return false;
    }

    FilePtr file(fopen_regular(path));
    print_now("\nLoading filters");
    if (!file) {
        std::free(table);
        print_now("Can't open filters file");
        if (why) *why = read_failure_reason(path);
        return false;
    }
    if (read_filters_into(file.get(), table)) return true;
    if (why) *why = NO_MEMORY_TO_READ;
    return false;
}

bool load_filters_stream(std::FILE* file) {
    free_filters();
    FILTER** table = new_filter_table();
    if (!table) return false;
    return read_filters_into(file, table);
}

void free_filters() {
    if (filter_list) {
        for (FILTER** f = filter_list; *f; ++f) {
            std::free((*f)->filter_name);
            std::free(*f);
        }
        std::free(filter_list);
    }
    filter_list = nullptr;
    filter_count = 0;
}
