#include "codec/unique_names.h"

#include <cctype>

#include "codec/datafile_format.h"

std::string folded_name(const std::string& name) {
    std::string out = name;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool NameRegister::take(const std::string& name, size_t owner) {
    return taken_.emplace(folded_name(name), owner).second;
}

std::string NameRegister::take_suffixed(const std::string& base, size_t owner) {
    int& next = next_.emplace(folded_name(base), 2).first->second;
    for (;; ++next) {
        std::string candidate = base + "_" + std::to_string(next);
        if (take(candidate, owner)) {
            ++next;
            return candidate;
        }
    }
}

size_t NameRegister::owner(const std::string& name) const {
    const auto it = taken_.find(folded_name(name));
    return it == taken_.end() ? NO_OWNER : it->second;
}

std::vector<std::string> unique_names(const std::vector<std::string>& names,
                                      const std::function<std::string(size_t)>& unnamed, NameRegister& taken,
                                      const std::function<bool(size_t)>& altered) {
    std::vector<std::string> out(names.size());
    std::vector<bool> given(names.size(), false);
    taken.reserve(names.size());
    // First the names sprites really have, then those made from them, then
    // the made-up names of unnamed ones: a suffix meets none of them.
    for (const bool own : {true, false}) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty() || own == (altered && altered(i)) || !taken.take(names[i], i)) continue;
            out[i] = names[i];
            given[i] = true;
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty()) continue;
        out[i] = unnamed(i);
        given[i] = taken.take(out[i], i);
    }
    for (size_t i = 0; i < names.size(); ++i)
        if (!given[i]) out[i] = taken.take_suffixed(names[i].empty() ? out[i] : names[i], i);
    return out;
}

std::vector<std::string> outside_sprite_names(const std::vector<SPRITE_ENTRY*>& sprites, NameRegister& taken) {
    std::vector<std::string> own;
    own.reserve(sprites.size());
    for (const SPRITE_ENTRY* e : sprites) own.push_back(e->name ? e->name : "");
    return unique_names(own, [](size_t i) { return default_sprite_name(static_cast<int>(i)); }, taken);
}
