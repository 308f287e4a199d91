#include "cli/printable_text.h"

#include <cstdio>

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at text[i] (2 to 4), with its
// code point; 0 when none starts there.
size_t utf8_length(const std::string& text, size_t i, unsigned& code) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n;
    unsigned least;
    if (c >= 0xC2 && c <= 0xDF) n = 2, least = 0x80, code = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, least = 0x800, code = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, least = 0x10000, code = c & 0x07;
    else return 0;
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if (!is_continuation(next)) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode's are no characters.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return n;
}

void escape(unsigned char c, std::string& out) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
}

}  // namespace

std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\t': out += "\\t"; continue;
        case '\r': out += "\\r"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7f) {
            escape(c, out);
            continue;
        }
        if (c < 0x80) {
            out += text[i];
            continue;
        }
        unsigned code = 0;
        const size_t n = utf8_length(text, i, code);
        if (n == 0) {
            // A byte of another encoding (ISO 8859-1, as datafile names are
            // read): 128 to 159 are its control characters.
            if (c <= 0x9F) escape(c, out);
            else out += text[i];
            continue;
        }
        for (size_t k = 0; k < n; ++k) {
            if (code <= 0x9F) escape(static_cast<unsigned char>(text[i + k]), out);
            else out += text[i + k];
        }
        i += n - 1;
    }
    return out;
}
