#include "codec/text_object.h"

#include <utility>

BodyLines split_lines(const std::vector<unsigned char>& body) {
    BodyLines out;
    std::string line;
    for (const unsigned char c : body) {
        if (c == '\n') {
            out.lines.push_back(std::move(line));
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) {
        out.lines.push_back(std::move(line));
        out.last_ended = false;
    }
    return out;
}

std::string fault_reason(const FaultWording& words, bool whole_object, int line) {
    if (whole_object) return words.reason;
    return std::string(words.reason) + " on line " + std::to_string(line);
}

std::string kept_object_text(uint32_t object, const char* type, const char* read_as, const std::string& reason) {
    return "object " + std::to_string(object) + " (" + type + ") kept as it is, not read as " + read_as + ": " +
           reason;
}

std::string kept_objects_summary(size_t count, const char* type, const std::string& reason, const char* brief,
                                 const std::function<bool(const std::string&)>& fits) {
    if (count == 0) return "";
    const std::string unread = (count > 1 ? std::to_string(count) + " " : "") + type + " unread";
    for (const std::string& text : {unread + ": " + reason, unread + ": " + brief})
        if (fits(text)) return text;
    return unread;
}
