// Reading JSON documents: the description of a sprite sheet that unsheet
// takes, written by `pelkin sheet` or by another tool.
//
// The whole grammar of JSON (RFC 8259), strictly: a malformed document is
// refused with the line and column of the fault, never guessed at.  Strings
// become bytes: a \u escape below 256 gives the byte of that number (so the
// strings json_writer.h writes come back exactly), a larger one its UTF-8
// bytes, and bytes written as themselves stay as they are.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool flag = false;
    double number = 0;
    std::string text;                                        // a string's bytes
    std::vector<JsonValue> items;                            // an array's
    std::vector<std::pair<std::string, JsonValue>> members;  // an object's, in document order

    // The first member of that key, or null (also when this is no object).
    const JsonValue* member(const std::string& key) const;
};

// Arrays and objects nested deeper than this are refused: no description
// needs it, and it keeps a hostile file from exhausting the stack.
constexpr int MAX_JSON_DEPTH = 64;

// The JSON text in `text` into `out`; false with `error` such as
// "line 3, column 14: a ',' or '}' was expected".
bool read_json(const std::string& text, JsonValue& out, std::string& error);
