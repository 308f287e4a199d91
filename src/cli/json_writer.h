// Writing JSON documents: the listing of a datafile and the description of a
// sprite sheet.
//
// Names come from datafiles and may hold any bytes, which need not be UTF-8.
// Each byte is written as the character of the same number (ISO 8859-1),
// escaped as \u00XX unless it is printable ASCII, so the JSON is plain
// ASCII and valid JSON whatever the names hold, and a reader gets the bytes
// back exactly (Python: name.encode("latin-1")).  read_json (json_reader.h)
// reads such strings back to the same bytes.
#pragma once

#include <string>
#include <vector>

// The bytes as a quoted JSON string.
std::string json_string(const std::string& bytes);

// A document built member by member.  Members and items go on lines of
// their own, indented by two spaces a level, except in containers opened on
// one line (a sheet's frames read best one to a line).
class JsonWriter {
public:
    JsonWriter& open_object(bool one_line = false);
    JsonWriter& open_array(bool one_line = false);
    JsonWriter& close();
    // The key of the next member of the open object.
    JsonWriter& key(const std::string& name);
    JsonWriter& string(const std::string& bytes);
    JsonWriter& number(long long n);
    JsonWriter& boolean(bool b);
    // The JSON, ended by a newline, once everything is closed.
    std::string text() const { return out_ + "\n"; }

private:
    struct Level {
        char closing;
        bool one_line;
        bool empty;
    };
    void begin_value();
    void new_line();
    JsonWriter& open(char opening, char closing, bool one_line);

    std::string out_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};
