// Writing and reading the text of the ANIM object.
//
// The reader takes only what the writer makes, to the byte: one space between
// fields, no blank lines, no carriage returns, every line ended.  A body made
// by hand that strays is kept as it is and the user told on which line, rather
// than guessed at: a guess that went wrong would be written back as fact.
#include "codec/animation_codec.h"
#include "codec/text_object.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr char HEADER[] = "pelkin animations ";
constexpr char ANIMATION[] = "animation ";
constexpr char DIRECTION[] = "direction ";
constexpr char LOOP[] = "loop ";
constexpr char FRAME[] = "frame ";
constexpr char END[] = "end";
constexpr size_t MAX_DURATION_DIGITS = 5;  // 65535
constexpr size_t MAX_VERSION_DIGITS = 9;   // an int's worth

bool control_byte(unsigned char c) { return c < 0x20 || c == 0x7f; }

// "\" as "\\", control bytes as "\xHH": a name never breaks its line.
std::string escaped(const std::string& name) {
    std::string out;
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (control_byte(c)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The name a line's text spells; false for a bad escape, a control byte
// written as it is, a zero byte or nothing at all.
bool unescaped(const std::string& text, std::string& name) {
    name.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (control_byte(c)) return false;
        if (c != '\\') {
            name += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            name += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hex_value(text[i + 2]) >= 0 &&
                   hex_value(text[i + 3]) >= 0) {
            const int byte = hex_value(text[i + 2]) * 16 + hex_value(text[i + 3]);
            if (byte == 0) return false;
            name += static_cast<char>(byte);
            i += 3;
        } else {
            return false;
        }
    }
    return !name.empty();
}

bool all_digits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool starts_with(const std::string& line, const char* prefix, std::string& rest) {
    const std::string p(prefix);
    if (line.compare(0, p.size(), p) != 0) return false;
    rest = line.substr(p.size());
    return true;
}


// Reads the lines after the first, one animation after another.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& lines) : lines_(lines) {}

    AnimationDecoding run(AnimationSet& set) {
        while (at_ < lines_.size() && why_.fault == AnimationFault::none) animation(set);
        return why_;
    }

private:
    // Takes the next line when it starts with `prefix`: the rest of it.  A
    // line missing at the end is told as the line it would have been.
    bool next(const char* prefix, std::string& rest) {
        current_ = at_;
        if (at_ >= lines_.size() || !starts_with(lines_[at_], prefix, rest)) return fail(AnimationFault::bad_syntax);
        ++at_;
        return true;
    }
    // A fault of the line taken last.
    bool fail(AnimationFault fault) {
        why_ = {fault, static_cast<int>(current_) + 1};
        return false;
    }
    bool name(const std::string& text, size_t longest, std::string& out) {
        if (!unescaped(text, out)) return fail(AnimationFault::bad_syntax);
        return out.size() <= longest || fail(AnimationFault::name_too_long);
    }

    void animation(AnimationSet& set) {
        Animation a;
        std::string rest;
        if (!next(ANIMATION, rest) || !name(rest, MAX_ANIMATION_NAME_LENGTH, a.name)) return;
        if (find_animation(set, a.name)) {
            fail(AnimationFault::name_used_twice);
            return;
        }
        if (!next(DIRECTION, rest) || !direction(rest, a.direction)) return;
        if (!next(LOOP, rest) || !loop(rest, a.loop)) return;
        while (at_ < lines_.size() && lines_[at_] != END) {
            AnimationFrame f;
            if (!next(FRAME, rest) || !frame(rest, f)) return;
            a.frames.push_back(std::move(f));
        }
        if (!next(END, rest)) return;
        set.list.push_back(std::move(a));
    }

    bool direction(const std::string& word, AnimationDirection& out) {
        return animation_direction_of(word, out) || fail(AnimationFault::unknown_direction);
    }

    bool loop(const std::string& word, bool& out) {
        out = word == "yes";
        return out || word == "no" || fail(AnimationFault::bad_syntax);
    }

    bool frame(const std::string& rest, AnimationFrame& out) {
        const size_t space = rest.find(' ');
        const std::string digits = rest.substr(0, space);
        if (space == std::string::npos || !all_digits(digits)) return fail(AnimationFault::bad_syntax);
        const bool fits = digits.size() <= MAX_DURATION_DIGITS;
        out.duration = fits ? std::stoi(digits) : 0;
        if (!fits || out.duration < MIN_FRAME_DURATION || out.duration > MAX_FRAME_DURATION)
            return fail(AnimationFault::bad_duration);
        return name(rest.substr(space + 1), MAX_FRAME_NAME_LENGTH, out.sprite);
    }

    const std::vector<std::string>& lines_;
    size_t at_ = 1;       // the next line; the first is the layout's
    size_t current_ = 0;  // the line taken last
    AnimationDecoding why_;
};

// The first line: the layout and its version.
AnimationDecoding header(const BodyLines& body) {
    std::string version;
    if (body.lines.empty() || !starts_with(body.lines[0], HEADER, version) || !all_digits(version))
        return {AnimationFault::bad_syntax, 1};
    if (version.size() > MAX_VERSION_DIGITS || std::stoi(version) > ANIMATIONS_LAYOUT_VERSION)
        return {AnimationFault::later_version, 1};
    if (std::stoi(version) != ANIMATIONS_LAYOUT_VERSION) return {AnimationFault::bad_syntax, 1};
    return {};
}

struct FaultWords {
    AnimationFault fault;
    FaultWording words;
};
constexpr FaultWords FAULT_WORDS[] = {
    {AnimationFault::bad_syntax, {"bad syntax", "syntax"}},
    {AnimationFault::unknown_direction, {"unknown direction", "direction"}},
    {AnimationFault::bad_duration, {"duration out of range", "duration"}},
    {AnimationFault::name_too_long, {"name too long", "long name"}},
    {AnimationFault::name_used_twice, {"animation name used twice", "name twice"}},
    {AnimationFault::later_version, {"layout of a later version", "new version"}},
    {AnimationFault::second_object, {"a second ANIM object", "second one"}},
};

const FaultWording& words_of(AnimationFault fault) {
    for (const FaultWords& w : FAULT_WORDS)
        if (w.fault == fault) return w.words;
    return FAULT_WORDS[0].words;
}

}  // namespace

std::string encode_animations(const AnimationSet& set) {
    std::string out = HEADER + std::to_string(ANIMATIONS_LAYOUT_VERSION) + "\n";
    for (const Animation& a : set.list) {
        out += ANIMATION + escaped(a.name) + "\n";
        out += DIRECTION + std::string(animation_direction_word(a.direction)) + "\n";
        out += LOOP + std::string(a.loop ? "yes" : "no") + "\n";
        for (const AnimationFrame& f : a.frames)
            out += FRAME + std::to_string(f.duration) + " " + escaped(f.sprite) + "\n";
        out += END + std::string("\n");
    }
    return out;
}

AnimationDecoding decode_animations(const std::vector<unsigned char>& body, AnimationSet& out) {
    const BodyLines lines = split_lines(body);
    AnimationDecoding why = header(lines);
    if (why.fault != AnimationFault::none) return why;
    AnimationSet read;
    why = Parser(lines.lines).run(read);
    // A last line without its end is one the body was cut in.
    if (why.fault == AnimationFault::none && !lines.last_ended)
        why = {AnimationFault::bad_syntax, static_cast<int>(lines.lines.size())};
    if (why.fault == AnimationFault::none) out = std::move(read);
    return why;
}

std::string animation_fault_reason(const AnimationDecoding& why) {
    return fault_reason(words_of(why.fault), why.fault == AnimationFault::second_object, why.line);
}

std::string animation_fault_text(const AnimationObjectFault& fault) {
    return kept_object_text(fault.object, "ANIM", "animations", animation_fault_reason(fault.why));
}

std::string animation_faults_summary(const std::vector<AnimationObjectFault>& faults,
                                     const std::function<bool(const std::string&)>& fits) {
    if (faults.empty()) return "";
    const AnimationDecoding& first = faults.front().why;
    return kept_objects_summary(faults.size(), "ANIM", animation_fault_reason(first), words_of(first.fault).brief,
                                fits);
}
