// JSON as the command line writes it (names of any bytes) and reads it
// (sheet descriptions of any origin): escaping, the way back, and the
// refusal of malformed documents with the place of the fault.
#include <gtest/gtest.h>

#include <string>

#include "cli/json_reader.h"
#include "cli/json_writer.h"

namespace {

TEST(CliJson, NamesOfAnyBytesAreWrittenAsPlainAsciiStrings) {
    struct {
        std::string bytes;
        const char* json;
    } cases[] = {
        {"BALL", "\"BALL\""},
        {"", "\"\""},
        {"A \"B\" \\C/", "\"A \\\"B\\\" \\\\C/\""},
        {"line\nfeed\ttab\rret\bbs\ffeed", "\"line\\nfeed\\ttab\\rret\\bbs\\ffeed\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"caf\xc3\xa9", "\"caf\\u00c3\\u00a9\""},  // UTF-8 bytes stay two bytes
        {"\xff\x80", "\"\\u00ff\\u0080\""},
        {"</script>", "\"</script>\""},
    };
    for (const auto& c : cases) EXPECT_EQ(json_string(c.bytes), c.json);
}

TEST(CliJson, EveryByteComesBackThroughTheReader) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    JsonWriter w;
    w.open_object().key(all).string(all).close();
    const std::string text = w.text();
    for (char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
    JsonValue v;
    std::string error;
    ASSERT_TRUE(read_json(text, v, error)) << error;
    ASSERT_EQ(v.members.size(), 1u);
    EXPECT_EQ(v.members[0].first, all);
    EXPECT_EQ(v.members[0].second.text, all);
}

TEST(CliJson, TheWriterNestsWithCommasAndKeepsOneLineContainersOnOneLine) {
    JsonWriter w;
    w.open_object().key("a").number(-3).key("b").open_array();
    w.open_object(true).key("x").number(1).key("y").open_object().key("z").boolean(true).close().close();
    w.open_array(true).close();
    w.close().key("c").boolean(false).key("d").open_object().close().close();
    EXPECT_EQ(w.text(),
              "{\n"
              "  \"a\": -3,\n"
              "  \"b\": [\n"
              "    {\"x\": 1, \"y\": {\"z\": true}},\n"
              "    []\n"
              "  ],\n"
              "  \"c\": false,\n"
              "  \"d\": {}\n"
              "}\n");
}

TEST(CliJson, TheReaderTakesTheWholeGrammar) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(read_json("\xEF\xBB\xBF {\"n\": [0, -1.5e2, 12.25, 1E+1, true, false, null],"
                          " \"s\": \"\\u0041\\u00e9\\u20ac\\ud83d\\ude00\\/\", \"raw\": \"\xc3\xa9\", \"o\": {}}\n",
                          v, error))
        << error;
    const JsonValue* n = v.member("n");
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->items.size(), 7u);
    EXPECT_EQ(n->items[0].number, 0);
    EXPECT_EQ(n->items[1].number, -150);
    EXPECT_EQ(n->items[2].number, 12.25);
    EXPECT_EQ(n->items[3].number, 10);
    EXPECT_TRUE(n->items[4].flag);
    EXPECT_EQ(n->items[5].kind, JsonValue::Kind::boolean);
    EXPECT_FALSE(n->items[5].flag);
    EXPECT_EQ(n->items[6].kind, JsonValue::Kind::null);
    // Below 256 a byte, above it UTF-8, a surrogate pair as one character.
    EXPECT_EQ(v.member("s")->text, "A\xe9\xe2\x82\xac\xf0\x9f\x98\x80/");
    EXPECT_EQ(v.member("raw")->text, "\xc3\xa9");
    EXPECT_EQ(v.member("o")->kind, JsonValue::Kind::object);
    EXPECT_EQ(v.member("missing"), nullptr);
}

TEST(CliJson, AMalformedDocumentIsRefusedWithThePlaceOfItsFault) {
    struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "line 1, column 1: the JSON is empty"},
        {"   \n ", "line 2, column 2: the JSON is empty"},
        {"{\"a\": 1,}", "line 1, column 9: a member's name in quotes was expected"},
        {"{\"a\" 1}", "line 1, column 6: a ':' was expected"},
        {"{\"a\": 1\n \"b\": 2}", "line 2, column 2: a ',' or '}' was expected"},
        {"[1 2]", "line 1, column 4: a ',' or ']' was expected"},
        {"[1", "line 1, column 3: the JSON ends inside an array"},
        {"{\"a\": {}", "line 1, column 9: the JSON ends inside an object"},
        {"[1,]", "line 1, column 4: a value was expected"},
        {"{\"frames\": [", "line 1, column 13: the JSON ends where a value was expected"},
        {"\"abc", "line 1, column 5: the JSON ends inside a string"},
        {"\"a\tb\"", "line 1, column 3: a control character inside a string"},
        {"\"\\x41\"", "line 1, column 3: an unknown escape in a string"},
        {"\"\\u12\"", "\\u needs four hexadecimal digits"},
        {"\"\\ud83d\"", "a \\u escape holds half a character"},
        {"\"\\ude00\"", "a \\u escape holds half a character"},
        {"\"\\ud83d\\u0041\"", "a \\u escape holds half a character"},
        {"01", "line 1, column 2: there is more after the JSON's end"},
        {"1.", "a digit was expected after the decimal point"},
        {"1e", "a digit was expected in the exponent"},
        {"-", "a value was expected"},
        {"+1", "a value was expected"},
        {"tru", "a value was expected"},
        {"{} {}", "there is more after the JSON's end"},
        {"NaN", "a value was expected"},
        {std::string("[1\0]", 4), "a ',' or ']' was expected"},
    };
    for (const auto& c : cases) {
        JsonValue v;
        std::string error;
        EXPECT_FALSE(read_json(c.text, v, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(v.kind, JsonValue::Kind::null) << c.text;
    }
}

TEST(CliJson, NestingDeeperThanTheLimitIsRefusedNotFollowed) {
    JsonValue v;
    std::string error;
    const std::string deepest_taken = std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']');
    EXPECT_TRUE(read_json(deepest_taken, v, error)) << error;
    const std::string hostile(100000, '[');
    EXPECT_FALSE(read_json(hostile, v, error));
    EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
}

}  // namespace
