// Writing and reading the text of the RAMP object.
//
// The reader takes only what the writer makes, to the byte, as the
// animations' reader does: a body made by hand that strays is kept as it is
// and the user told on which line, rather than guessed at.
#include "codec/ramp_codec.h"
#include "codec/text_object.h"

#include <algorithm>

namespace {

constexpr char HEADER[] = "pelkin ramps ";
constexpr char RAMP[] = "ramp ";
constexpr size_t MAX_VERSION_DIGITS = 9;  // an int's worth
constexpr size_t MAX_INDEX_DIGITS = 3;    // 255


bool all_digits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "0" or digits not starting with 0: the one way the writer spells a number.
bool plain_number(const std::string& s) { return all_digits(s) && (s.size() == 1 || s[0] != '0'); }

RampDecoding header(const BodyLines& body) {
    if (body.lines.empty() || body.lines[0].compare(0, sizeof HEADER - 1, HEADER) != 0)
        return {RampFault::bad_syntax, 1};
    const std::string version = body.lines[0].substr(sizeof HEADER - 1);
    if (!plain_number(version)) return {RampFault::bad_syntax, 1};
    if (version.size() > MAX_VERSION_DIGITS || std::stoi(version) > RAMPS_LAYOUT_VERSION)
        return {RampFault::later_version, 1};
    if (std::stoi(version) != RAMPS_LAYOUT_VERSION) return {RampFault::bad_syntax, 1};
    return {};
}

// One "ramp" line into `out`.
RampFault ramp_line(const std::string& line, Ramp& out) {
    if (line.compare(0, sizeof RAMP - 1, RAMP) != 0) return RampFault::bad_syntax;
    size_t at = sizeof RAMP - 1;
    bool seen[256] = {};
    for (;;) {
        const size_t space = line.find(' ', at);
        const std::string number = line.substr(at, space == std::string::npos ? std::string::npos : space - at);
        if (!plain_number(number)) return RampFault::bad_syntax;
        if (number.size() > MAX_INDEX_DIGITS || std::stoi(number) > 255) return RampFault::bad_entry;
        const int index = std::stoi(number);
        if (seen[index]) return RampFault::entry_twice;
        seen[index] = true;
        out.entries.push_back(static_cast<unsigned char>(index));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    return out.entries.size() < MIN_RAMP_ENTRIES ? RampFault::too_short : RampFault::none;
}

struct FaultWords {
    RampFault fault;
    FaultWording words;
};
constexpr FaultWords FAULT_WORDS[] = {
    {RampFault::bad_syntax, {"bad syntax", "syntax"}},
    {RampFault::bad_entry, {"entry above 255", "entry"}},
    {RampFault::too_short, {"ramp of one entry", "short ramp"}},
    {RampFault::entry_twice, {"entry twice in a ramp", "entry twice"}},
    {RampFault::ramp_twice, {"ramp given twice", "ramp twice"}},
    {RampFault::too_many, {"more than 256 ramps", "too many"}},
    {RampFault::later_version, {"layout of a later version", "new version"}},
    {RampFault::second_object, {"a second RAMP object", "second one"}},
};

const FaultWording& words_of(RampFault fault) {
    for (const FaultWords& w : FAULT_WORDS)
        if (w.fault == fault) return w.words;
    return FAULT_WORDS[0].words;
}

}  // namespace

std::string encode_ramps(const RampSet& set) {
    std::string out = HEADER + std::to_string(RAMPS_LAYOUT_VERSION) + "\n";
    for (const Ramp& r : set.list) {
        out += RAMP;
        for (size_t i = 0; i < r.entries.size(); ++i) out += (i ? " " : "") + std::to_string(r.entries[i]);
        out += "\n";
    }
    return out;
}

RampDecoding decode_ramps(const std::vector<unsigned char>& body, RampSet& out) {
    const BodyLines lines = split_lines(body);
    const RampDecoding why = header(lines);
    if (why.fault != RampFault::none) return why;
    RampSet read;
    for (size_t i = 1; i < lines.lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        Ramp r;
        const RampFault fault = ramp_line(lines.lines[i], r);
        if (fault != RampFault::none) return {fault, line};
        if (std::find(read.list.begin(), read.list.end(), r) != read.list.end()) return {RampFault::ramp_twice, line};
        if (read.list.size() >= MAX_RAMPS) return {RampFault::too_many, line};
        read.list.push_back(std::move(r));
    }
    // A last line without its end is one the body was cut in.
    if (!lines.last_ended) return {RampFault::bad_syntax, static_cast<int>(lines.lines.size())};
    out = std::move(read);
    return {};
}

std::string ramp_fault_reason(const RampDecoding& why) {
    return fault_reason(words_of(why.fault), why.fault == RampFault::second_object, why.line);
}

std::string ramp_fault_text(const RampObjectFault& fault) {
    return kept_object_text(fault.object, "RAMP", "ramps", ramp_fault_reason(fault.why));
}

std::string ramp_faults_summary(const std::vector<RampObjectFault>& faults,
                                const std::function<bool(const std::string&)>& fits) {
    if (faults.empty()) return "";
    const RampDecoding& first = faults.front().why;
    return kept_objects_summary(faults.size(), "RAMP", ramp_fault_reason(first), words_of(first.fault).brief, fits);
}
