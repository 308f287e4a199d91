#include "cli/json_reader.h"

#include <cstdlib>
#include <cstring>

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    bool document(JsonValue& out) {
        // A byte order mark, as some editors put before UTF-8 text.
        if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
        skip_space();
        if (at_ == s_.size()) return fault("the JSON is empty");
        if (!value(out, 0)) return false;
        skip_space();
        return at_ == s_.size() || fault("there is more after the JSON's end");
    }
    const std::string& error() const { return error_; }

private:
    bool fault(const std::string& what) {
        if (!error_.empty()) return false;
        size_t line = 1, column = 1;
        for (size_t i = 0; i < at_ && i < s_.size(); ++i) {
            if (s_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    }

    void skip_space() {
        while (at_ < s_.size() && std::strchr(" \t\r\n", s_[at_]) && s_[at_] != '\0') ++at_;
    }
    bool next_is(char c) const { return at_ < s_.size() && s_[at_] == c; }

    bool value(JsonValue& out, int depth) {
        if (at_ >= s_.size()) return fault("the JSON ends where a value was expected");
        switch (s_[at_]) {
        case '{': return object(out, depth + 1);
        case '[': return array(out, depth + 1);
        case '"':
            out.kind = JsonValue::Kind::string;
            return string(out.text);
        case 't': return literal("true", out, JsonValue::Kind::boolean, true);
        case 'f': return literal("false", out, JsonValue::Kind::boolean, false);
        case 'n': return literal("null", out, JsonValue::Kind::null, false);
        default: return number(out);
        }
    }

    bool literal(const char* word, JsonValue& out, JsonValue::Kind kind, bool flag) {
        const size_t n = std::strlen(word);
        if (s_.compare(at_, n, word) != 0) return fault("a value was expected");
        at_ += n;
        out.kind = kind;
        out.flag = flag;
        return true;
    }

    bool digits() {
        const size_t start = at_;
        while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
        return at_ > start;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number(JsonValue& out) {
        const size_t start = at_;
        if (next_is('-')) ++at_;
        if (next_is('0')) {
            ++at_;
        } else if (!digits()) {
            at_ = start;
            return fault("a value was expected");
        }
        if (next_is('.')) {
            ++at_;
            if (!digits()) return fault("a digit was expected after the decimal point");
        }
        if (next_is('e') || next_is('E')) {
            ++at_;
            if (next_is('+') || next_is('-')) ++at_;
            if (!digits()) return fault("a digit was expected in the exponent");
        }
        out.kind = JsonValue::Kind::number;
        out.number = std::strtod(s_.substr(start, at_ - start).c_str(), nullptr);
        return true;
    }

    bool hex4(unsigned& code) {
        if (at_ + 4 > s_.size()) return fault("\\u needs four hexadecimal digits");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[at_++];
            const int v = c >= '0' && c <= '9' ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (v < 0) return fault("\\u needs four hexadecimal digits");
            code = code * 16 + static_cast<unsigned>(v);
        }
        return true;
    }

    static void put_utf8(unsigned code, std::string& out) {
        if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (code & 0x3F));
    }

    // \uXXXX, a surrogate pair as one character.
    bool unicode_escape(std::string& out) {
        unsigned code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return fault("a \\u escape holds half a character");
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (s_.compare(at_, 2, "\\u") != 0) return fault("a \\u escape holds half a character");
            at_ += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fault("a \\u escape holds half a character");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x100) out += static_cast<char>(code);
        else put_utf8(code, out);
        return true;
    }

    bool escape(std::string& out) {
        if (at_ >= s_.size()) return fault("the JSON ends inside a string");
        const char c = s_[at_++];
        const char* from = "\"\\/bfnrt";
        const char* to = "\"\\/\b\f\n\r\t";
        if (c == 'u') return unicode_escape(out);
        const char* known = std::strchr(from, c);
        if (!known || c == '\0') {
            --at_;
            return fault("an unknown escape in a string");
        }
        out += to[known - from];
        return true;
    }

    bool string(std::string& out) {
        ++at_;  // the opening quote
        out.clear();
        for (;;) {
            if (at_ >= s_.size()) return fault("the JSON ends inside a string");
            const unsigned char c = static_cast<unsigned char>(s_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return fault("a control character inside a string");
            ++at_;
            if (c == '\\') {
                if (!escape(out)) return false;
            } else {
                out += static_cast<char>(c);
            }
        }
    }

    bool array(JsonValue& out, int depth) {
        if (depth > MAX_JSON_DEPTH) return fault("arrays and objects nested too deep");
        ++at_;
        out.kind = JsonValue::Kind::array;
        skip_space();
        if (next_is(']')) {
            ++at_;
            return true;
        }
        for (;;) {
            out.items.emplace_back();
            skip_space();
            if (!value(out.items.back(), depth)) return false;
            skip_space();
            if (next_is(']')) {
                ++at_;
                return true;
            }
            if (at_ >= s_.size()) return fault("the JSON ends inside an array");
            if (!next_is(',')) return fault("a ',' or ']' was expected");
            ++at_;
        }
    }

    bool object(JsonValue& out, int depth) {
        if (depth > MAX_JSON_DEPTH) return fault("arrays and objects nested too deep");
        ++at_;
        out.kind = JsonValue::Kind::object;
        skip_space();
        if (next_is('}')) {
            ++at_;
            return true;
        }
        for (;;) {
            skip_space();
            if (!next_is('"')) return fault("a member's name in quotes was expected");
            out.members.emplace_back();
            if (!string(out.members.back().first)) return false;
            skip_space();
            if (!next_is(':')) return fault("a ':' was expected after the member's name");
            ++at_;
            skip_space();
            if (!value(out.members.back().second, depth)) return false;
            skip_space();
            if (next_is('}')) {
                ++at_;
                return true;
            }
            if (at_ >= s_.size()) return fault("the JSON ends inside an object");
            if (!next_is(',')) return fault("a ',' or '}' was expected");
            ++at_;
        }
    }

    const std::string& s_;
    size_t at_ = 0;
    std::string error_;
};

}  // namespace

const JsonValue* JsonValue::member(const std::string& key) const {
    for (const auto& m : members)
        if (m.first == key) return &m.second;
    return nullptr;
}

bool read_json(const std::string& text, JsonValue& out, std::string& error) {
    out = JsonValue();
    Parser parser(text);
    if (parser.document(out)) return true;
    error = parser.error();
    out = JsonValue();
    return false;
}
