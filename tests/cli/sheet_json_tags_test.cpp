// A description's animations: what sheet writes in either form reads back to
// the same frames, durations and tags, the two forms keep one frame order,
// and tags that cannot be animations are refused with the tag and the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "cli/sheet_json.h"

namespace {

SheetFrame frame(const std::string& name, int x, int duration, const std::string& repeats = "") {
    SheetFrame f;
    f.name = name;
    f.frame = {x, 0, 8, 6};
    f.duration = duration;
    f.repeats = repeats;
    return f;
}

SheetTag tag(const std::string& name, size_t from, size_t to, AnimationDirection direction, bool loop = true) {
    SheetTag t;
    t.name = name;
    t.from = from;
    t.to = to;
    t.direction = direction;
    t.loop = loop;
    return t;
}

// A walk that shows A again at its end, a run played once that shows B again,
// and a sprite of no animation.
SheetDescription walk_sheet() {
    SheetDescription d;
    d.frames = {frame("A", 0, 120), frame("B", 8, 240), frame("A_2", 16, 60, "A"), frame("B_2", 24, 80, "B"),
                frame("\"ODD\"\n\xe9", 32, 0)};
    d.tags = {tag("WALK", 0, 2, AnimationDirection::ping_pong), tag("die", 3, 3, AnimationDirection::reverse, false),
              tag("walk", 1, 1, AnimationDirection::forward)};
    return d;
}

JsonValue parsed(const std::string& text) {
    JsonValue document;
    std::string error;
    EXPECT_TRUE(read_json(text, document, error)) << error;
    return document;
}

std::vector<std::string> names_of(const JsonValue& list) {
    std::vector<std::string> names;
    for (const JsonValue& item : list.items) names.push_back(item.text);
    return names;
}

TEST(CliSheetJsonTags, BothFormsReadBackToTheSameFramesDurationsAndTags) {
    const SheetDescription written = walk_sheet();
    for (const SheetJsonForm form : {SheetJsonForm::array, SheetJsonForm::hash}) {
        SCOPED_TRACE(form == SheetJsonForm::hash ? "hash" : "array");
        const JsonValue document = parsed(sheet_json_text(written, form, "walk.png", 40, 6));
        const JsonValue* frames = document.member("frames");
        ASSERT_NE(frames, nullptr);
        ASSERT_EQ(frames->kind, form == SheetJsonForm::hash ? JsonValue::Kind::object : JsonValue::Kind::array);
        if (form == SheetJsonForm::hash) {
            // The keys stand in the frames' order, which "from" and "to" count.
            ASSERT_EQ(frames->members.size(), written.frames.size());
            for (size_t i = 0; i < written.frames.size(); ++i) {
                EXPECT_EQ(frames->members[i].first, written.frames[i].name);
                EXPECT_EQ(frames->members[i].second.member("filename"), nullptr);
            }
        }
        // A frame of no animation has no time to tell.
        const JsonValue& last = form == SheetJsonForm::hash ? frames->members.back().second : frames->items.back();
        EXPECT_EQ(last.member("duration"), nullptr);

        // PixiJS's lists: each animation's frames by name, in order.
        const JsonValue* animations = document.member("animations");
        ASSERT_NE(animations, nullptr);
        ASSERT_EQ(animations->members.size(), 3u);
        EXPECT_EQ(animations->members[0].first, "WALK");
        EXPECT_EQ(names_of(animations->members[0].second), (std::vector<std::string>{"A", "B", "A_2"}));
        EXPECT_EQ(names_of(*animations->member("die")), std::vector<std::string>{"B_2"});
        EXPECT_EQ(names_of(*animations->member("walk")), std::vector<std::string>{"B"});
        const JsonValue* die = &document.member("meta")->member("frameTags")->items[1];
        EXPECT_EQ(die->member("direction")->text, "reverse");
        EXPECT_EQ(die->member("repeat")->text, "1");
        EXPECT_EQ(document.member("meta")->member("frameTags")->items[0].member("repeat"), nullptr);

        std::vector<SheetFrame> frames_read;
        std::vector<SheetTag> tags_read;
        std::string error;
        ASSERT_TRUE(sheet_frames_from_json(document, frames_read, error)) << error;
        ASSERT_TRUE(sheet_tags_from_json(document, frames_read, tags_read, error)) << error;
        ASSERT_EQ(frames_read.size(), written.frames.size());
        for (size_t i = 0; i < frames_read.size(); ++i) {
            EXPECT_EQ(frames_read[i].name, written.frames[i].name) << i;
            EXPECT_EQ(frames_read[i].frame.x, written.frames[i].frame.x) << i;
            EXPECT_EQ(frames_read[i].duration, written.frames[i].duration) << i;
            EXPECT_EQ(frames_read[i].repeats, written.frames[i].repeats) << i;
        }
        ASSERT_EQ(tags_read.size(), written.tags.size());
        for (size_t i = 0; i < tags_read.size(); ++i) {
            EXPECT_EQ(tags_read[i].name, written.tags[i].name) << i;
            EXPECT_EQ(tags_read[i].from, written.tags[i].from) << i;
            EXPECT_EQ(tags_read[i].to, written.tags[i].to) << i;
            EXPECT_EQ(tags_read[i].direction, written.tags[i].direction) << i;
            EXPECT_EQ(tags_read[i].loop, written.tags[i].loop) << i;
        }
    }
}

// Another tool's description with two frames, A (no duration) and B.
std::string two_frames(const std::string& tags, const std::string& b_member = "\"duration\": 70") {
    return R"({"frames": [{"filename": "A", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}},
                          {"filename": "B", "frame": {"x": 4, "y": 0, "w": 4, "h": 4}, )" +
           b_member + R"(}], "meta": {"frameTags": )" + tags + "}}";
}

bool tags_of(const std::string& text, std::vector<SheetFrame>& frames, std::vector<SheetTag>& tags,
             std::string& error) {
    JsonValue document;
    return read_json(text, document, error) && sheet_frames_from_json(document, frames, error) &&
           sheet_tags_from_json(document, frames, tags, error);
}

TEST(CliSheetJsonTags, OtherToolsTagsAreTakenWithAsepritesDefaults) {
    struct {
        std::string tags;
        AnimationDirection direction;
        bool loop;
    } cases[] = {
        {R"([{"name": "run", "from": 0, "to": 1}])", AnimationDirection::forward, true},  // no direction: forward
        {R"([{"name": "run", "from": 0, "to": 1, "direction": "pingpong", "repeat": 1}])",
         AnimationDirection::ping_pong, false},
        {R"([{"name": "run", "from": 0, "to": 1, "direction": "reverse", "repeat": "0"}])",
         AnimationDirection::reverse, true},
        // Played three times: Pelkin's nearest is over and over.
        {R"([{"name": "run", "from": 0, "to": 1, "direction": "forward", "repeat": "3"}])",
         AnimationDirection::forward, true},
    };
    for (const auto& c : cases) {
        std::vector<SheetFrame> frames;
        std::vector<SheetTag> tags;
        std::string error;
        ASSERT_TRUE(tags_of(two_frames(c.tags), frames, tags, error)) << c.tags << ": " << error;
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_EQ(tags[0].direction, c.direction) << c.tags;
        EXPECT_EQ(tags[0].loop, c.loop) << c.tags;
        // A tagged frame given no time gets the default; one given one keeps it.
        EXPECT_EQ(frames[0].duration, SHEET_DEFAULT_DURATION);
        EXPECT_EQ(frames[1].duration, 70);
    }
    // No "frameTags" at all: no animations.  A wrong time on a frame no tag
    // holds is no concern.
    std::vector<SheetFrame> frames;
    std::vector<SheetTag> tags;
    std::string error;
    ASSERT_TRUE(tags_of(two_frames("[{\"name\": \"a\", \"from\": 0, \"to\": 0}]", "\"duration\": 0"), frames, tags,
                        error))
        << error;
    EXPECT_EQ(tags.size(), 1u);
    JsonValue bare;
    ASSERT_TRUE(read_json(R"({"frames": [{"filename": "A", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}}]})", bare,
                          error));
    ASSERT_TRUE(sheet_frames_from_json(bare, frames, error));
    ASSERT_TRUE(sheet_tags_from_json(bare, frames, tags, error)) << error;
    EXPECT_TRUE(tags.empty());
}

TEST(CliSheetJsonTags, TagsThatCannotBeAnimationsAreRefusedWithTheTagAndWhy) {
    const auto one = [](const std::string& members) { return "[{\"name\": \"run\", " + members + "}]"; };
    struct {
        std::string tags;
        std::string b_member;
        const char* error;
    } cases[] = {
        {"{}", "\"duration\": 70", "\"frameTags\" is not an array"},
        {"[3]", "\"duration\": 70", "the 1st tag: not an object"},
        {"[{\"from\": 0, \"to\": 1}]", "\"duration\": 70", "the 1st tag: no \"name\" of 1 to 255 bytes"},
        {"[{\"name\": \"\", \"from\": 0, \"to\": 1}]", "\"duration\": 70", "the 1st tag: no \"name\""},
        {"[{\"name\": \"a\\u0000b\", \"from\": 0, \"to\": 1}]", "\"duration\": 70", "no \"name\" of 1 to 255"},
        {"[{\"name\": \"" + std::string(256, 'X') + "\", \"from\": 0, \"to\": 1}]", "\"duration\": 70",
         "no \"name\" of 1 to 255"},
        {one("\"from\": 0, \"to\": 2"), "\"duration\": 70", "tag \"run\": \"to\" is 2, past the last frame (1)"},
        {one("\"from\": 5, \"to\": 5"), "\"duration\": 70", "tag \"run\": \"from\" is 5, past the last frame (1)"},
        {one("\"from\": 1, \"to\": 0"), "\"duration\": 70", "tag \"run\": \"from\" (1) is after \"to\" (0)"},
        {one("\"from\": -1, \"to\": 0"), "\"duration\": 70", "tag \"run\": \"from\" and \"to\" need whole numbers"},
        {one("\"from\": 0.5, \"to\": 1"), "\"duration\": 70", "\"from\" and \"to\" need whole numbers"},
        {one("\"from\": 0"), "\"duration\": 70", "\"from\" and \"to\" need whole numbers"},
        {one("\"from\": 0, \"to\": 1, \"direction\": \"sideways\""), "\"duration\": 70",
         "tag \"run\": unknown direction \"sideways\" (forward, reverse or pingpong)"},
        // Aseprite's later direction, which Pelkin's animations cannot play.
        {one("\"from\": 0, \"to\": 1, \"direction\": \"pingpong_reverse\""), "\"duration\": 70",
         "unknown direction \"pingpong_reverse\""},
        {one("\"from\": 0, \"to\": 1, \"direction\": 2"), "\"duration\": 70", "unknown direction value"},
        {one("\"from\": 0, \"to\": 1, \"repeat\": \"twice\""), "\"duration\": 70",
         "tag \"run\": \"repeat\" needs a whole number"},
        {one("\"from\": 0, \"to\": 1, \"repeat\": -1"), "\"duration\": 70", "\"repeat\" needs a whole number"},
        {"[{\"name\": \"run\", \"from\": 0, \"to\": 0}, {\"name\": \"run\", \"from\": 1, \"to\": 1}]",
         "\"duration\": 70", "two tags are named \"run\""},
        {one("\"from\": 0, \"to\": 1"), "\"duration\": 0",
         "frame \"B\" of tag \"run\": \"duration\" needs a whole number of 1 to 65535 ms"},
        {one("\"from\": 1, \"to\": 1"), "\"duration\": 65536", "frame \"B\" of tag \"run\": \"duration\""},
        {one("\"from\": 1, \"to\": 1"), "\"duration\": \"70\"", "frame \"B\" of tag \"run\": \"duration\""},
    };
    for (const auto& c : cases) {
        std::vector<SheetFrame> frames;
        std::vector<SheetTag> tags;
        std::string error;
        EXPECT_FALSE(tags_of(two_frames(c.tags, c.b_member), frames, tags, error)) << c.tags;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.tags << " gave: " << error;
    }
}

}  // namespace
