/*
 * Turns a sheet's frames and animation tags into JSON text, and reads them back from a parsed
 * description. Writing is a single pass in which every close() has to match an earlier open.
 * Reading takes two steps in a fixed order: sheet_frames_from_json builds the frames, then
 * sheet_tags_from_json checks the tags against them and settles the durations of tagged frames. A
 * reason left in `why` gets the frame or tag it concerns put in front by the public function.
 */
#include "cli/sheet_json.h"

#include <algorithm>
#include <cmath>

#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "cli/printable_text.h"
#include "codec/pcx_check.h"  // the image import's size limits

namespace {

void write_size(JsonWriter& json, int w, int h) {
    json.open_object(true).key("w").number(w).key("h").number(h).close();
}

void write_rect(JsonWriter& json, int x, int y, int w, int h) {
    json.open_object().key("x").number(x).key("y").number(y).key("w").number(w).key("h").number(h).close();
}

// A whole number from min to max held by member `key` of `object`.
bool whole_member(const JsonValue& object, const char* key, int min, int max, int& out) {
    const JsonValue* v = object.member(key);
    if (!v || v->kind != JsonValue::Kind::number || v->number != std::floor(v->number) || v->number < min ||
        v->number > max)
        return false;
    // The range test has to come before this cast: converting a double that int cannot hold, such
    // as 1e20, is undefined. On failure `out` keeps its old value, which read_frame relies on for
    // its own marker.
    out = static_cast<int>(v->number);
    return true;
}

// One such value fits an int, but two add up to 2^31, one more than a 32-bit int holds, so sums of
// them are taken in long long.
constexpr int MAX_COORDINATE = 1 << 30;

// Without with_size only x and y are read, and w and h stay as they were. On failure `r` may be
// partly filled.
bool read_rect(const JsonValue* object, bool with_size, int min_size, SheetRect& r) {
    if (!object || object->kind != JsonValue::Kind::object) return false;
    if (!whole_member(*object, "x", 0, MAX_COORDINATE, r.x) || !whole_member(*object, "y", 0, MAX_COORDINATE, r.y))
        return false;
    return !with_size ||
           (whole_member(*object, "w", min_size, MAX_COORDINATE, r.w) &&
            whole_member(*object, "h", min_size, MAX_COORDINATE, r.h));
}

bool read_size(const JsonValue* object, int& w, int& h) {
    return object && whole_member(*object, "w", 1, MAX_COORDINATE, w) && whole_member(*object, "h", 1, MAX_COORDINATE, h);
}

// A missing member, or one of another kind such as the string "true", counts as false.
bool is_true(const JsonValue* v) { return v && v->kind == JsonValue::Kind::boolean && v->flag; }

// A sprite is made the size a description gives: no larger than the image
// import makes one, so that a wrong or hostile number cannot ask for
// gigabytes (65536 x 65536) or a datafile no reader takes back.
bool importable_size(const char* what, int w, int h, std::string& why) {
    // The product is widened before multiplying: 50000 x 50000 is 2500000000, past a 32-bit int.
    if (w <= PCX_MAX_SIDE && h <= PCX_MAX_SIDE && static_cast<long long>(w) * h <= PCX_MAX_PIXELS) return true;
    why = std::string(what) + " is " + std::to_string(w) + " x " + std::to_string(h) +
          ", larger than a sprite may be (at most " + std::to_string(PCX_MAX_SIDE) + " pixels a side and " +
          std::to_string(PCX_MAX_PIXELS) + " in all)";
    return false;
}

// A trimmed frame's source size and the place of its pixels in it.
bool read_trim(const JsonValue& entry, SheetFrame& f, std::string& why) {
    // Only x and y are taken from "spriteSourceSize"; the size of the visible part is that of
    // "frame", which read_frame has already filled in.
    SheetRect placed;
    if (!read_rect(entry.member("spriteSourceSize"), false, 0, placed) ||
        !read_size(entry.member("sourceSize"), f.source_w, f.source_h)) {
        why = "a trimmed frame needs \"spriteSourceSize\" {x, y} and \"sourceSize\" {w, h}";
        return false;
    }
    if (!importable_size("its \"sourceSize\"", f.source_w, f.source_h, why)) return false;
    f.offset_x = placed.x;
    f.offset_y = placed.y;
    // The visible part must lie wholly inside the source picture. A frame 20 wide at offset 6 in a
    // source 32 wide ends at 26 and fits; at offset 13 it would end at 33 and is refused.
    if (static_cast<long long>(f.offset_x) + f.frame.w > f.source_w ||
        static_cast<long long>(f.offset_y) + f.frame.h > f.source_h) {
        why = "the frame does not fit its \"sourceSize\"";
        return false;
    }
    return true;
}

// "frame" is read first because the default source size and the fit test in read_trim both use it.
bool read_frame(const JsonValue& entry, SheetFrame& f, std::string& why) {
    if (!read_rect(entry.member("frame"), true, 1, f.frame)) {
        why = "\"frame\" needs whole numbers x, y (0 or more), w and h (1 or more)";
        return false;
    }
    if (!importable_size("its \"frame\"", f.frame.w, f.frame.h, why)) return false;
    if (is_true(entry.member("rotated"))) {
        why = "rotated, and frames are taken as they stand on the sheet";
        return false;
    }
    // The untrimmed case, with the offsets left at 0; read_trim overwrites these when the frame is
    // trimmed.
    f.source_w = f.frame.w;
    f.source_h = f.frame.h;
    // Only an animation's frames need a time: a wrong one is told when an
    // animation holds the frame (sheet_tags_from_json).
    if (entry.member("duration") &&
        !whole_member(entry, "duration", MIN_FRAME_DURATION, MAX_FRAME_DURATION, f.duration))
        f.duration = SHEET_BAD_DURATION;
    // A "repeats" that is not a string is ignored rather than refused, so the frame counts as a
    // first one.
    const JsonValue* repeats = entry.member("repeats");
    if (repeats && repeats->kind == JsonValue::Kind::string) f.repeats = repeats->text;
    return !is_true(entry.member("trimmed")) || read_trim(entry, f, why);
}

// A name in a message, in quotes, its control bytes shown.
std::string quoted(const std::string& name) { return "\"" + printable(name) + "\""; }

// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st", ...
std::string ordinal(size_t n) {
    // The tens digit decides before the last one: 112 has last 2 but tens 1, giving "112th", while
    // 22 has tens 2, giving "22nd".
    const size_t last = n % 10, tens = n % 100 / 10;
    const char* suffix = tens == 1 || last > 3 || last == 0 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
    return std::to_string(n) + suffix;
}

}  // namespace

std::string sheet_json_text(const SheetDescription& description, SheetJsonForm form, const std::string& image,
                            int width, int height) {
    const bool hash = form == SheetJsonForm::hash;
    JsonWriter json;
    json.open_object().key("frames");
    if (hash) json.open_object();
    else json.open_array();
    for (const SheetFrame& f : description.frames) {
        if (hash) json.key(f.name).open_object(true);
        else json.open_object(true).key("filename").string(f.name);
        json.key("frame");
        write_rect(json, f.frame.x, f.frame.y, f.frame.w, f.frame.h);
        // Frames are written as untrimmed and whole, so the source size and offset fields of
        // SheetFrame play no part in the output.
        json.key("rotated").boolean(false).key("trimmed").boolean(false).key("spriteSourceSize");
        write_rect(json, 0, 0, f.frame.w, f.frame.h);
        json.key("sourceSize");
        write_size(json, f.frame.w, f.frame.h);
        // Left out for 0, so that a reader can tell a frame of no animation from one with a time.
        if (f.duration > 0) json.key("duration").number(f.duration);
        if (!f.repeats.empty()) json.key("repeats").string(f.repeats);
        json.close();
    }
    json.close().key("animations").open_object();
    for (const SheetTag& t : description.tags) {
        json.key(t.name).open_array(true);
        // `to` is included, so a run from 2 to 4 lists three names. Each tag must lie within
        // description.frames, as the places are used as indexes unchecked.
        for (size_t i = t.from; i <= t.to; ++i) json.string(description.frames[i].name);
        json.close();
    }
    json.close().key("meta").open_object();
    // Keeps what follows the first space. Were there no space, npos + 1 would wrap to 0 and the
    // whole text be written.
    json.key("app").string(SHEET_APP).key("version").string(version_text().substr(version_text().find(' ') + 1));
    json.key("image").string(image).key("format").string("I8").key("size");
    write_size(json, width, height);
    json.key("scale").string("1").key("frameTags").open_array();
    for (const SheetTag& t : description.tags) {
        json.open_object(true).key("name").string(t.name);
        json.key("from").number(static_cast<long long>(t.from)).key("to").number(static_cast<long long>(t.to));
        json.key("direction").string(animation_direction_word(t.direction));
        // A looping tag gets no "repeat", which read_repeat takes as for ever, so the flag
        // survives a round trip.
        if (!t.loop) json.key("repeat").string("1");
        json.close();
    }
    // Closes "frameTags", "meta" and the outer object, in that order.
    json.close().close().close();
    return json.text();
}

bool sheet_frames_from_json(const JsonValue& document, std::vector<SheetFrame>& out, std::string& error) {
    // After a failure `out` still holds the frames read before the bad one, so it is of use only
    // when the result is true.
    out.clear();
    const JsonValue* frames = document.member("frames");
    const bool array = frames && frames->kind == JsonValue::Kind::array;
    if (!array && !(frames && frames->kind == JsonValue::Kind::object)) {
        error = "no \"frames\" array (or object) in the description";
        return false;
    }
    // In the hash form the members are walked in their stored order, and that order gives the
    // places that tags count by.
    const size_t count = array ? frames->items.size() : frames->members.size();
    for (size_t i = 0; i < count; ++i) {
        const JsonValue& entry = array ? frames->items[i] : frames->members[i].second;
        SheetFrame f;
        // The place, counted from 1, serves until a usable name is known, so an entry without one
        // can still be reported.
        f.label = "the " + ordinal(i + 1) + " frame";
        std::string why;
        if (entry.kind != JsonValue::Kind::object) {
            why = "not an object";
        } else if (array) {
            const JsonValue* name = entry.member("filename");
            if (name && name->kind == JsonValue::Kind::string) f.name = name->text;
            else why = "no \"filename\" string";
        } else {
            f.name = frames->members[i].first;
        }
        if (why.empty() && !f.name.empty()) f.label = "frame " + quoted(f.name);
        // An entry already refused skips read_frame, which keeps the first reason from being
        // overwritten.
        if (!why.empty() || !read_frame(entry, f, why)) {
            error = f.label + ": " + why;
            return false;
        }
        out.push_back(f);
    }
    if (out.empty()) {
        error = "the description has no frames";
        return false;
    }
    return true;
}

namespace {

bool read_direction(const JsonValue* v, AnimationDirection& out, std::string& why) {
    // The caller's value stands, which for a new SheetTag is forward.
    if (!v) return true;  // Aseprite always names one; Phaser takes forward when none is
    if (v->kind == JsonValue::Kind::string && animation_direction_of(v->text, out)) return true;
    why = "unknown direction " + (v->kind == JsonValue::Kind::string ? quoted(v->text) : std::string("value")) +
          " (forward, reverse or pingpong)";
    return false;
}

// Aseprite's "repeat": how many times the run plays ("1": once), a string
// or a number; none, or 0, for ever.  Pelkin holds once or for ever: a run
// played several times is taken as looping.
bool read_repeat(const JsonValue* v, bool& loop, std::string& why) {
    if (!v) return true;
    // Stays -1 for anything that cannot be read as a number, so the test below refuses it along
    // with negative and fractional ones. Strings are held to nine digits, so std::stod has at most
    // 999999999 to convert.
    double n = -1;
    if (v->kind == JsonValue::Kind::number) n = v->number;
    else if (v->kind == JsonValue::Kind::string && !v->text.empty() &&
             v->text.find_first_not_of("0123456789") == std::string::npos && v->text.size() < 10)
        n = std::stod(v->text);
    if (n < 0 || n != std::floor(n)) {
        why = "\"repeat\" needs a whole number of times (0 or none: for ever)";
        return false;
    }
    // "1" gives false; "0" and "3" both give true.
    loop = n != 1;
    return true;
}

// `name` is set only once it has passed, so a tag with a bad name stays unnamed and its message
// falls back on its place. The length is counted in bytes, not letters.
bool read_tag_name(const JsonValue* v, std::string& name, std::string& why) {
    if (!v || v->kind != JsonValue::Kind::string || v->text.empty() || v->text.size() > MAX_ANIMATION_NAME_LENGTH ||
        v->text.find('\0') != std::string::npos) {
        why = "no \"name\" of 1 to " + std::to_string(MAX_ANIMATION_NAME_LENGTH) + " bytes (none of them 0)";
        return false;
    }
    name = v->text;
    return true;
}

bool read_run(const JsonValue& entry, size_t frame_count, SheetTag& tag, std::string& why) {
    // The cap keeps the cast within int. Five frames give 4; no frames give -1, so that even place
    // 0 is refused.
    const int last = static_cast<int>(std::min<size_t>(frame_count, static_cast<size_t>(MAX_COORDINATE))) - 1;
    int from = 0, to = 0;
    if (!whole_member(entry, "from", 0, MAX_COORDINATE, from) || !whole_member(entry, "to", 0, MAX_COORDINATE, to)) {
        why = "\"from\" and \"to\" need whole numbers, places among the frames from 0";
        return false;
    }
    const std::pair<const char*, int> ends[] = {{"from", from}, {"to", to}};
    for (const auto& [key, place] : ends) {
        if (place <= last) continue;
        why = "\"" + std::string(key) + "\" is " + std::to_string(place) + ", past the last frame (" +
              std::to_string(last) + ")";
        return false;
    }
    // Equal ends are allowed and make a run of one frame.
    if (from > to) {
        why = "\"from\" (" + std::to_string(from) + ") is after \"to\" (" + std::to_string(to) + ")";
        return false;
    }
    tag.from = static_cast<size_t>(from);
    tag.to = static_cast<size_t>(to);
    return true;
}

bool read_tag(const JsonValue& entry, size_t frame_count, SheetTag& tag, std::string& why) {
    if (entry.kind != JsonValue::Kind::object) {
        why = "not an object";
        return false;
    }
    // The name comes first so that a failure in any later member can be reported under it.
    return read_tag_name(entry.member("name"), tag.name, why) && read_run(entry, frame_count, tag, why) &&
           read_direction(entry.member("direction"), tag.direction, why) &&
           read_repeat(entry.member("repeat"), tag.loop, why);
}

// The times of a tag's frames, each checked; the default for none.
bool settle_durations(const SheetTag& tag, std::vector<SheetFrame>& frames, std::string& error) {
    // Works on the shared frames, so a default filled in for one tag is what a later tag over the
    // same frame finds. Frames outside the tags are not visited: a bad duration there raises no
    // error, and a missing one stays 0.
    for (size_t i = tag.from; i <= tag.to; ++i) {
        SheetFrame& f = frames[i];
        if (f.duration == SHEET_BAD_DURATION) {
            error = f.label + " of tag " + quoted(tag.name) + ": \"duration\" needs a whole number of " +
                    std::to_string(MIN_FRAME_DURATION) + " to " + std::to_string(MAX_FRAME_DURATION) + " ms";
            return false;
        }
        if (f.duration == 0) f.duration = SHEET_DEFAULT_DURATION;
    }
    return true;
}

}  // namespace

// `frames` must be the list sheet_frames_from_json made from the same document, in the same order,
// since tags refer to it by place.
bool sheet_tags_from_json(const JsonValue& document, std::vector<SheetFrame>& frames, std::vector<SheetTag>& out,
                          std::string& error) {
    out.clear();
    const JsonValue* meta = document.member("meta");
    const JsonValue* tags = meta ? meta->member("frameTags") : nullptr;
    if (!tags) return true;
    if (tags->kind != JsonValue::Kind::array) {
        error = "\"frameTags\" is not an array";
        return false;
    }
    for (size_t i = 0; i < tags->items.size(); ++i) {
        SheetTag tag;
        std::string why;
        if (!read_tag(tags->items[i], frames.size(), tag, why)) {
            error = (tag.name.empty() ? "the " + ordinal(i + 1) + " tag" : "tag " + quoted(tag.name)) + ": " + why;
            return false;
        }
        // Names are compared byte for byte, so "Walk" and "WALK" count as two different tags here.
        for (const SheetTag& earlier : out) {
            if (earlier.name != tag.name) continue;
            error = "two tags are named " + quoted(tag.name) + ", and an animation's name is its own";
            return false;
        }
        // Runs only after read_tag has held the run to the frames, because it indexes them without
        // a check of its own.
        if (!settle_durations(tag, frames, error)) return false;
        out.push_back(tag);
    }
    return true;
}
