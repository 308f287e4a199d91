#include "cli/frame_arguments.h"

namespace {

bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool frame_value(const std::string& argument, AnimationFrame& out, std::string& error) {
    const size_t colon = argument.rfind(':');
    const bool timed = colon != std::string::npos && all_digits(argument.substr(colon + 1));
    const std::string sprite = timed ? argument.substr(0, colon) : argument;
    int duration = DEFAULT_FRAME_DURATION;
    if (timed) {
        const std::string digits = argument.substr(colon + 1);
        // Leading zeros are a person's way of lining numbers up; past six
        // digits the value is out of range whatever it is, and never overflows.
        const size_t first = digits.find_first_not_of('0');
        const std::string value = first == std::string::npos ? "0" : digits.substr(first);
        duration = value.size() > 6 ? MAX_FRAME_DURATION + 1 : std::stoi(value);
        if (duration < MIN_FRAME_DURATION || duration > MAX_FRAME_DURATION) {
            error = "frame " + argument + ": a frame lasts " + std::to_string(MIN_FRAME_DURATION) + " to " +
                    std::to_string(MAX_FRAME_DURATION) + " ms, not " + value;
            return false;
        }
    }
    if (sprite.empty()) {
        error = "frame " + argument + " names no sprite";
        return false;
    }
    if (sprite.size() > MAX_FRAME_NAME_LENGTH) {
        error = "frame " + argument.substr(0, 20) + "...: a sprite name of " + std::to_string(sprite.size()) +
                " bytes, and a frame holds at most " + std::to_string(MAX_FRAME_NAME_LENGTH);
        return false;
    }
    out.sprite = sprite;
    out.duration = duration;
    return true;
}
