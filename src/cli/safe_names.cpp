/*
 * Makes sprite names from file names and file names from sprite names, by byte work on strings
 * alone. Towards a sprite, a path loses its folder and last extension before it is respelt;
 * towards a file, a name is cut to length and its risky bytes are replaced one for one.
 */
#include "cli/safe_names.h"

#include <cctype>

namespace {

// Taking an unsigned char keeps bytes of 128 and up, negative where plain char is signed, from
// comparing below 0x20.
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
        // Neighbours are read from `name`, since an earlier dot in `stem` is already "_": in
        // "a..b" the second dot would look single. This also sees a dot just past the cut.
        const bool dots = c == '.' && ((i > 0 && name[i - 1] == '.') || (i + 1 < name.size() && name[i + 1] == '.'));
        const bool leading = i == 0 && (c == '-' || c == '.');
        if (c == '/' || is_control(c) || dots || leading) stem[i] = '_';
    }
    return stem;
}
