// What the editor's own text objects in a datafile (the animations' ANIM,
// the ramps' RAMP) share: a body read as lines, and the words that tell why
// one was kept as it is rather than read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The body's lines, without their "\n"; whether the last one had its end (a
// body cut in the middle of a line has not).
struct BodyLines {
    std::vector<std::string> lines;
    bool last_ended = true;
};
BodyLines split_lines(const std::vector<unsigned char>& body);

// The two wordings of one fault: the reason the command line gives, and the
// word the status line has room for (some 24 characters in all).
struct FaultWording {
    const char* reason;
    const char* brief;
};

// "bad syntax on line 3"; the reason alone when the fault is the whole
// object's (a second object of the kind) rather than a line's.
std::string fault_reason(const FaultWording& words, bool whole_object, int line);

// The command line's line on standard error, after "pelkin: FILE: ":
// "object 7 (ANIM) kept as it is, not read as animations: REASON".
std::string kept_object_text(uint32_t object, const char* type, const char* read_as, const std::string& reason);

// The status line's account of `count` objects of `type` a load kept unread,
// the first for `reason`, as long as `fits` allows: "ANIM unread: REASON",
// then "ANIM unread: BRIEF", at last "ANIM unread"; "2 ANIM unread: ..." for
// two.  Empty for none.
std::string kept_objects_summary(size_t count, const char* type, const std::string& reason, const char* brief,
                                 const std::function<bool(const std::string&)>& fits);
