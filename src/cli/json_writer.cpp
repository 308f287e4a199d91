/*
 * Builds JSON text in one growing string, while a stack of open containers decides commas, line
 * breaks and indentation. Keys and values first pass through begin_value, which writes whatever
 * separates them from what came before; opening a container pushes a level and close pops it. The
 * caller gives each object member its key before its value, and closes each container it opened.
 */
#include "cli/json_writer.h"

#include <cstdio>

std::string json_string(const std::string& bytes) {
    std::string out = "\"";
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\t': out += "\\t"; continue;
        case '\r': out += "\\r"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        default: break;
        }
        if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        }
    }
    return out + "\"";
}

void JsonWriter::new_line() {
    out_ += '\n';
    out_.append(2 * levels_.size(), ' ');
}

// A comma after the previous member or item, and its line; nothing after a key.
void JsonWriter::begin_value() {
    if (after_key_) {
        // key() has already written the comma and the line break, so its value follows on the same
        // line. The flag covers one value only.
        after_key_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) out_ += level.one_line ? ", " : ",";
    if (!level.one_line) new_line();
    level.empty = false;
}

JsonWriter& JsonWriter::open(char opening, char closing, bool one_line) {
    begin_value();
    out_ += opening;
    // Inside a container on one line, everything stays on that line.
    const bool inherited = !levels_.empty() && levels_.back().one_line;
    // Pushed only after begin_value, which had to place the bracket as an item of the enclosing
    // level.
    levels_.push_back({closing, one_line || inherited, true});
    return *this;
}

JsonWriter& JsonWriter::open_object(bool one_line) { return open('{', '}', one_line); }
JsonWriter& JsonWriter::open_array(bool one_line) { return open('[', ']', one_line); }

JsonWriter& JsonWriter::close() {
    const Level level = levels_.back();
    levels_.pop_back();
    // With the level already popped, the closing bracket lines up with the line that opened it; an
    // empty container stays together as {} or [].
    if (!level.one_line && !level.empty) new_line();
    out_ += level.closing;
    return *this;
}

JsonWriter& JsonWriter::key(const std::string& name) {
    begin_value();
    out_ += json_string(name) + ": ";
    after_key_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(const std::string& bytes) {
    begin_value();
    out_ += json_string(bytes);
    return *this;
}

JsonWriter& JsonWriter::number(long long n) {
    begin_value();
    out_ += std::to_string(n);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool b) {
    begin_value();
    out_ += b ? "true" : "false";
    return *this;
}
