/*
 * Writes the JSON description of a sprite sheet and reads one back into frames. Writing is one
 * chain of JsonWriter calls. Reading takes an already parsed document and goes down from the frame
 * list through each entry to its rectangles, checking each number before it is used; the first
 * fault ends the reading, and its reason travels up through `why` to be joined with the frame's
 * label.
 */
#include "cli/sheet_json.h"

#include <cmath>

#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "cli/printable_text.h"
#include "codec/pcx_check.h"  // the image import's size limits

namespace {

void write_size(JsonWriter& json, int w, int h) {
    json.open_object(true).key("w").number(w).key("h").number(h).close();
}

// The object is not asked to be on one line, but inside a frame's one-line object it inherits that
// from the writer.
void write_rect(JsonWriter& json, int x, int y, int w, int h) {
    json.open_object().key("x").number(x).key("y").number(y).key("w").number(w).key("h").number(h).close();
}

// A whole number from min to max held by member `key` of `object`.
bool whole_member(const JsonValue& object, const char* key, int min, int max, int& out) {
    const JsonValue* v = object.member(key);
    // The range is checked before the conversion to int, which would be undefined for a value that
    // does not fit. Fractions such as 1.5 differ from their floor and are refused; on failure
    // `out` is left unchanged.
    if (!v || v->kind != JsonValue::Kind::number || v->number != std::floor(v->number) || v->number < min ||
        v->number > max)
        return false;
    out = static_cast<int>(v->number);
    return true;
}

// Fits an int with room to spare, though the sum of two such values may not: hence the long long
// arithmetic below.
constexpr int MAX_COORDINATE = 1 << 30;

// A null object, from a missing member, counts as a failure. On failure r may be partly filled, so
// callers must not use it. Without with_size, w and h are neither required nor touched.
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

// Only a real JSON true counts; a missing member, a number or the string "true" is taken as false.
bool is_true(const JsonValue* v) { return v && v->kind == JsonValue::Kind::boolean && v->flag; }

// A sprite is made the size a description gives: no larger than the image
// import makes one, so that a wrong or hostile number cannot ask for
// gigabytes (65536 x 65536) or a datafile no reader takes back.
bool importable_size(const char* what, int w, int h, std::string& why) {
    // The sides are compared first, and the area in long long: 65536 x 65536 is 2^32, which would
    // overflow an int.
    if (w <= PCX_MAX_SIDE && h <= PCX_MAX_SIDE && static_cast<long long>(w) * h <= PCX_MAX_PIXELS) return true;
    why = std::string(what) + " is " + std::to_string(w) + " x " + std::to_string(h) +
          ", larger than a sprite may be (at most " + std::to_string(PCX_MAX_SIDE) + " pixels a side and " +
          std::to_string(PCX_MAX_PIXELS) + " in all)";
    return false;
}

// A trimmed frame's source size and the place of its pixels in it.
bool read_trim(const JsonValue& entry, SheetFrame& f, std::string& why) {
    SheetRect placed;
    if (!read_rect(entry.member("spriteSourceSize"), false, 0, placed) ||
        !read_size(entry.member("sourceSize"), f.source_w, f.source_h)) {
        why = "a trimmed frame needs \"spriteSourceSize\" {x, y} and \"sourceSize\" {w, h}";
        return false;
    }
    if (!importable_size("its \"sourceSize\"", f.source_w, f.source_h, why)) return false;
    f.offset_x = placed.x;
    f.offset_y = placed.y;
    // Offsets are 0 or more, so only the right and bottom edges need checking: a frame 20 wide at
    // offset 4 just fits a source width of 24, while offset 5 is refused.
    if (static_cast<long long>(f.offset_x) + f.frame.w > f.source_w ||
        static_cast<long long>(f.offset_y) + f.frame.h > f.source_h) {
        why = "the frame does not fit its \"sourceSize\"";
        return false;
    }
    return true;
}

bool read_frame(const JsonValue& entry, SheetFrame& f, std::string& why) {
    if (!read_rect(entry.member("frame"), true, 1, f.frame)) {
        why = "\"frame\" needs whole numbers x, y (0 or more), w and h (1 or more)";
        return false;
    }
    if (!importable_size("its \"frame\"", f.frame.w, f.frame.h, why)) return false;
    // Refused rather than turned upright, since the pixels would be copied in the wrong
    // orientation.
    if (is_true(entry.member("rotated"))) {
        why = "rotated, and frames are taken as they stand on the sheet";
        return false;
    }
    // An untrimmed frame is its own source; read_trim overwrites these two for a trimmed one.
    f.source_w = f.frame.w;
    f.source_h = f.frame.h;
    return !is_true(entry.member("trimmed")) || read_trim(entry, f, why);
}

// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st", ...
std::string ordinal(size_t n) {
    // The tens digit decides first: 112 has tens 1 and gives "112th", while 22 gives "22nd".
    const size_t last = n % 10, tens = n % 100 / 10;
    const char* suffix = tens == 1 || last > 3 || last == 0 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
    return std::to_string(n) + suffix;
}

}  // namespace

std::string sheet_json_text(const std::vector<SheetFrame>& frames, const std::string& image, int width, int height) {
    JsonWriter json;
    json.open_object().key("frames").open_array();
    for (const SheetFrame& f : frames) {
        json.open_object(true).key("filename").string(f.name).key("frame");
        write_rect(json, f.frame.x, f.frame.y, f.frame.w, f.frame.h);
        json.key("rotated").boolean(false).key("trimmed").boolean(false).key("spriteSourceSize");
        // Frames are written untrimmed, so the source rectangle starts at 0, 0 and has the frame's
        // own size.
        write_rect(json, 0, 0, f.frame.w, f.frame.h);
        json.key("sourceSize");
        write_size(json, f.frame.w, f.frame.h);
        json.close();
    }
    json.close().key("meta").open_object();
    // Keeps what follows the first space of the version text. Without a space, find gives npos,
    // npos + 1 wraps to 0, and the whole text is kept.
    json.key("app").string(SHEET_APP).key("version").string(version_text().substr(version_text().find(' ') + 1));
    json.key("image").string(image).key("format").string("I8").key("size");
    write_size(json, width, height);
    json.key("scale").string("1").close().close();
    return json.text();
}

// Takes both layouts: an array whose entries carry "filename", or an object whose keys are the
// names. The object's members are walked in document order, so a repeated key gives another frame
// of that name. On failure `out` may still hold the frames read before the fault.
bool sheet_frames_from_json(const JsonValue& document, std::vector<SheetFrame>& out, std::string& error) {
    out.clear();
    const JsonValue* frames = document.member("frames");
    const bool array = frames && frames->kind == JsonValue::Kind::array;
    if (!array && !(frames && frames->kind == JsonValue::Kind::object)) {
        error = "no \"frames\" array (or object) in the description";
        return false;
    }
    const size_t count = array ? frames->items.size() : frames->members.size();
    for (size_t i = 0; i < count; ++i) {
        const JsonValue& entry = array ? frames->items[i] : frames->members[i].second;
        SheetFrame f;
        // The position serves as the label until a name is known, so that an entry without one can
        // still be pointed out in the error.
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
        // The name comes from the document and may hold control characters, so it goes through
        // printable before it reaches a message.
        if (why.empty()) f.label = "frame \"" + printable(f.name) + "\"";
        // read_frame runs only when no fault was found above; otherwise it could replace the first
        // reason with another.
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
