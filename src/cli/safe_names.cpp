#include "cli/safe_names.h"

#include <cctype>
#include <map>
#include <set>

namespace {

std::string folded(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

std::string spelt_as_sprite_name(std::string text) {
    for (char& ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 'a' + 'A');
        else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) ch = '_';
    }
    return text;
}

std::string sprite_name_for_file(const std::string& path) {
    std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    return spelt_as_sprite_name(base);
}

std::string safe_file_stem(const std::string& name) {
    std::string stem = name.substr(0, MAX_FILE_STEM);
    for (size_t i = 0; i < stem.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(stem[i]);
        const bool dots = c == '.' && ((i > 0 && name[i - 1] == '.') || (i + 1 < name.size() && name[i + 1] == '.'));
        const bool leading = i == 0 && (c == '-' || c == '.');
        if (c == '/' || is_control(c) || dots || leading) stem[i] = '_';
    }
    return stem;
}

std::vector<std::string> unique_names(const std::vector<std::string>& names,
                                      const std::function<std::string(size_t)>& unnamed) {
    std::vector<std::string> out;
    std::map<std::string, int> count;
    for (size_t i = 0; i < names.size(); ++i) {
        out.push_back(names[i].empty() ? unnamed(i) : names[i]);
        ++count[folded(out.back())];
    }
    // Every name as it stands is reserved, so that no suffix makes one of them.
    std::set<std::string> used;
    for (const auto& c : count) used.insert(c.first);
    std::set<std::string> met;
    for (std::string& name : out) {
        const std::string key = folded(name);
        if (count[key] == 1 || met.insert(key).second) continue;
        for (int n = 2;; ++n) {
            const std::string candidate = name + "_" + std::to_string(n);
            if (used.insert(folded(candidate)).second) {
                name = candidate;
                break;
            }
        }
    }
    return out;
}
