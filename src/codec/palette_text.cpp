// The text palette formats: a line at a time, each line checked, so that a
// file that is not quite one is refused with the line that is wrong rather
// than read into a palette nobody meant.
#include "codec/palette_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "codec/color_widening.h"
#include "codec/rgba_image.h"

const char* const JASC_FIRST_LINE = "JASC-PAL";
const char* const GPL_FIRST_LINE = "GIMP Palette";

namespace {

constexpr int MAX_COMPONENT = 255;
const char JASC_VERSION[] = "0100";
// The GIMP's palette editor lays the swatches out in rows of 16, as the
// editor's own palette grid does.
constexpr int GPL_COLUMNS = 16;

struct Rgb8 {
    int r = 0, g = 0, b = 0;
};

// Lines without their ends: LF, CR LF (JASC files come from Windows), or a
// lone CR.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// A whole number of up to three digits from s[at]; false when there is none
// or it exceeds 255.
bool component_at(const std::string& s, size_t& at, int& out) {
    size_t digits = 0;
    out = 0;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
        if (++digits > 3) return false;
        out = out * 10 + (s[at++] - '0');
    }
    return digits > 0 && out <= MAX_COMPONENT;
}

// A count of 1 to 256 written out whole; 0 for anything else.
int color_count(const std::string& s) {
    if (s.empty() || s.size() > 3) return 0;
    int n = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        n = n * 10 + (c - '0');
    }
    return n <= PAL_SIZE ? n : 0;
}

void skip_blanks(const std::string& s, size_t& at) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
}

// "R G B" at the start of the line, whitespace around and between; what
// follows is the GIMP's colour name, which `rest_allowed` lets through.
bool parse_rgb(const std::string& line, bool rest_allowed, Rgb8& out) {
    size_t at = 0;
    int* parts[] = {&out.r, &out.g, &out.b};
    for (int* part : parts) {
        skip_blanks(line, at);
        if (!component_at(line, at, *part)) return false;
        if (at < line.size() && line[at] != ' ' && line[at] != '\t') return false;
    }
    skip_blanks(line, at);
    return at == line.size() || rest_allowed;
}

std::string line_reason(size_t index, const char* what) {
    return "line " + std::to_string(index + 1) + " is not " + what;
}

PaletteFileRead refusal(std::string reason) { return {0, std::move(reason)}; }

// The colours found into the first entries, each component to 6 bits.
PaletteFileRead store(const std::vector<Rgb8>& colors, RGB* palette) {
    if (colors.empty()) return refusal("it holds no colours");
    if (colors.size() > PAL_SIZE)
        return refusal("it holds " + std::to_string(colors.size()) + " colours, more than the 256 of a palette");
    for (size_t i = 0; i < colors.size(); ++i) {
        palette[i].r = static_cast<unsigned char>(rgb_to_6bit(colors[i].r));
        palette[i].g = static_cast<unsigned char>(rgb_to_6bit(colors[i].g));
        palette[i].b = static_cast<unsigned char>(rgb_to_6bit(colors[i].b));
    }
    return {static_cast<int>(colors.size()), ""};
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "rrggbb", or "#rrggbb" as some sites give them.
bool parse_hex(std::string line, Rgb8& out) {
    if (!line.empty() && line[0] == '#') line.erase(0, 1);
    if (line.size() != 6) return false;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = hex_digit(line[i])) < 0) return false;
    out = {v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]};
    return true;
}

std::string rgb_line(const RGB& c, const char* format) {
    char line[40];
    std::snprintf(line, sizeof line, format, widen_6bit(c.r), widen_6bit(c.g), widen_6bit(c.b));
    return line;
}

}  // namespace

PaletteFileRead read_jasc_text(const std::string& text, RGB* palette) {
    const std::vector<std::string> lines = lines_of(text);
    if (lines.empty() || trimmed(lines[0]) != JASC_FIRST_LINE) return refusal("it does not start with JASC-PAL");
    if (lines.size() < 2 || trimmed(lines[1]) != JASC_VERSION) return refusal(line_reason(1, "the version 0100"));
    const int count = lines.size() > 2 ? color_count(trimmed(lines[2])) : 0;
    if (count < 1) return refusal(line_reason(2, "a colour count from 1 to 256"));
    std::vector<Rgb8> colors;
    for (size_t i = 3; i < lines.size() && colors.size() < static_cast<size_t>(count); ++i) {
        Rgb8 c;
        if (!parse_rgb(lines[i], false, c)) return refusal(line_reason(i, "three numbers from 0 to 255"));
        colors.push_back(c);
    }
    if (colors.size() < static_cast<size_t>(count))
        return refusal("it ends after " + std::to_string(colors.size()) + " of its " + std::to_string(count) +
                       " colours");
    return store(colors, palette);
}

PaletteFileRead read_gpl_text(const std::string& text, RGB* palette) {
    const std::vector<std::string> lines = lines_of(text);
    if (lines.empty() || trimmed(lines[0]) != GPL_FIRST_LINE) return refusal("it does not start with GIMP Palette");
    std::vector<Rgb8> colors;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string line = trimmed(lines[i]);
        if (line.empty() || line[0] == '#' || line.rfind("Name:", 0) == 0 || line.rfind("Columns:", 0) == 0)
            continue;
        Rgb8 c;
        if (!parse_rgb(line, true, c)) return refusal(line_reason(i, "three numbers from 0 to 255"));
        colors.push_back(c);
    }
    return store(colors, palette);
}

PaletteFileRead read_hex_text(const std::string& text, RGB* palette) {
    const std::vector<std::string> lines = lines_of(text);
    std::vector<Rgb8> colors;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = trimmed(lines[i]);
        if (line.empty()) continue;
        Rgb8 c;
        if (!parse_hex(line, c)) return refusal(line_reason(i, "a colour rrggbb"));
        colors.push_back(c);
    }
    return store(colors, palette);
}

// CR LF, as the program that made the format writes it.
std::string jasc_text(const RGB* palette) {
    std::string text = std::string(JASC_FIRST_LINE) + "\r\n" + JASC_VERSION + "\r\n256\r\n";
    for (int i = 0; i < PAL_SIZE; ++i) text += rgb_line(palette[i], "%d %d %d\r\n");
    return text;
}

std::string gpl_text(const RGB* palette) {
    std::string text = std::string(GPL_FIRST_LINE) + "\nName: Pelkin\nColumns: " + std::to_string(GPL_COLUMNS) + "\n#\n";
    for (int i = 0; i < PAL_SIZE; ++i) text += rgb_line(palette[i], "%3d %3d %3d\tIndex ") + std::to_string(i) + "\n";
    return text;
}

std::string hex_text(const RGB* palette) {
    std::string text;
    for (int i = 0; i < PAL_SIZE; ++i) text += rgb_line(palette[i], "%02x%02x%02x\n");
    return text;
}
