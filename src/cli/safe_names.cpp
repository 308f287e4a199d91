/*
 * Turns file names into sprite names and sprite names into file stems, and hands out names that
 * differ even when case is ignored. The spelling functions work byte by byte and keep no state.
 * NameRegister holds the names taken, under their folded form, and unique_names fills it in passes
 * whose order decides who keeps a contested name.
 */
#include "cli/safe_names.h"

#include <cctype>

namespace {

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

std::string folded_name(const std::string& name) {
    std::string out = name;
    // The cast to unsigned char is needed: tolower is undefined for negative values other than
    // EOF, which bytes above 127 would be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string spelt_as_sprite_name(std::string text) {
    for (char& ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Explicit ranges keep the result independent of the locale. A letter of two UTF-8 bytes
        // becomes two underscores.
        if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 'a' + 'A');
        else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) ch = '_';
    }
    return text;
}

std::string file_stem(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    return base;
}

std::string sprite_name_for_file(const std::string& path) { return spelt_as_sprite_name(file_stem(path)); }

std::string without_image_extension(const std::string& name) {
    // The kinds of image a sprite-sheet tool packs.
    static const char* const IMAGE_EXTENSIONS[] = {"png", "pcx", "pbm", "bmp", "gif", "jpg", "jpeg", "tga",
                                                   "tif", "tiff", "webp", "psd", "ase", "aseprite", "lbm"};
    const size_t dot = name.rfind('.'), slash = name.rfind('/');
    // A dot that starts the base name ("art/.png") or belongs to a folder ("v1.2/hero") begins no
    // extension.
    if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot <= slash + 1)) return name;
    const std::string extension = folded_name(name.substr(dot + 1));
    for (const char* known : IMAGE_EXTENSIONS)
        if (extension == known) return name.substr(0, dot);
    return name;
}

std::string safe_file_stem(const std::string& name) {
    std::string stem = name.substr(0, MAX_FILE_STEM);
    for (size_t i = 0; i < stem.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(stem[i]);
        // Neighbours are looked up in name, not in stem, whose earlier dots may already be "_":
        // "a..b" must give "a__b", not "a_.b".
        const bool dots = c == '.' && ((i > 0 && name[i - 1] == '.') || (i + 1 < name.size() && name[i + 1] == '.'));
        const bool leading = i == 0 && (c == '-' || c == '.');
        if (c == '/' || is_control(c) || dots || leading) stem[i] = '_';
    }
    return stem;
}

bool NameRegister::take(const std::string& name, size_t owner) {
    return taken_.emplace(folded_name(name), owner).second;
}

std::string NameRegister::take_suffixed(const std::string& base, size_t owner) {
    // The reference into next_ stays valid through the loop, since take() changes only taken_.
    // Bases differing only in case share one counter.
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
            // The first pass skips altered names and the second skips the others. A name already
            // taken stays not given and gets its suffix in the last loop.
            if (names[i].empty() || own == (altered && altered(i)) || !taken.take(names[i], i)) continue;
            out[i] = names[i];
            given[i] = true;
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty()) continue;
        out[i] = unnamed(i);
        // A made-up name that is taken already stays in out[i] as the base for its suffix.
        given[i] = taken.take(out[i], i);
    }
    for (size_t i = 0; i < names.size(); ++i)
        if (!given[i]) out[i] = taken.take_suffixed(names[i].empty() ? out[i] : names[i], i);
    return out;
}
