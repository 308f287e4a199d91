// Writing and reading the header of object indexes.
#include "codec/datafile_header.h"

#include <cctype>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "codec/datafile_format.h"
#include "codec/memory_packfile.h"
#include "core/regular_file.h"

namespace {

constexpr char PALETTE_IDENTIFIER[] = "PALETTE_0";
constexpr char HEADER_START[] =
    "// Allegro data file object indexes \r\n"
    "// Do not hand edit! \r\n"
    "\r\n"
    "#define PALETTE_0     0 \r\n";
constexpr char DEFINE_PREFIX[] = "#define ";
constexpr size_t DEFINE_PREFIX_LENGTH = sizeof DEFINE_PREFIX - 1;
// A line is looked at up to this many characters, room for "#define ", the
// longest name the reader keeps and its number; the rest of a longer line is
// skipped, never read as a line of its own.
constexpr size_t LINE_LENGTH = 1023;
// Object numbers beyond this are no object of any datafile.
constexpr long NUMBER_LIMIT = 1L << 40;

bool is_identifier_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// One line without its CR and LF; false at the end of the file.
bool read_line(PACKFILE* f, std::string& line) {
    line.clear();
    int c = pack_getc(f);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = pack_getc(f)) {
        if (c != '\r' && line.size() < LINE_LENGTH) line += static_cast<char>(c);
    }
    return true;
}

// A "#define NAME n" line: the name (up to a blank, of which the reader keeps
// at most MAX_READ_NAME_LENGTH characters) and the number after it (0
// without digits).  The whole name is passed over, whatever its length, so
// that every name the header writer writes reads back with its number.
bool parse_define(const std::string& line, std::string& name, long& number) {
    if (line.compare(0, DEFINE_PREFIX_LENGTH, DEFINE_PREFIX) != 0) return false;
    size_t i = DEFINE_PREFIX_LENGTH;
    name.clear();
    for (; i < line.size() && !is_blank(line[i]); ++i) {
        if (line[i] == '\0') break;
        if (name.size() < MAX_READ_NAME_LENGTH) name += line[i];
    }
    while (i < line.size() && is_blank(line[i])) ++i;
    number = 0;
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
        if (number < NUMBER_LIMIT) number = number * 10 + (line[i] - '0');
    }
    return true;
}

// The name an identifier reads back as: two identifiers clash when it is the
// same.
std::string read_back_name(const std::string& identifier) {
    return upper_case_name(identifier.substr(0, MAX_READ_NAME_LENGTH));
}

// Gives out identifiers that read back as no other one.  Every identifier
// the images are spelt as is held back from the suffixed ones, so that a
// sprite really named DUP_2 keeps its name whichever comes first.
class IdentifierChooser {
public:
    explicit IdentifierChooser(const std::vector<std::string>& spelt) {
        for (const std::string& id : spelt) spelt_.insert(read_back_name(id));
    }
    std::string choose(const std::string& id) {
        const std::string name = read_back_name(id);
        if (taken_.insert(name).second) return id;
        // The search goes on from the last number given for this name, so
        // that many sprites of one name cost no more than few.
        int& next = next_suffix_.emplace(name, 2).first->second;
        for (;; ++next) {
            const std::string suffix = "_" + std::to_string(next);
            // Cut where the reader would, so that the suffix is read back.
            const std::string candidate = id.substr(0, MAX_READ_NAME_LENGTH - suffix.size()) + suffix;
            const std::string candidate_name = read_back_name(candidate);
            if (spelt_.count(candidate_name) || !taken_.insert(candidate_name).second) continue;
            ++next;
            return candidate;
        }
    }

private:
    std::unordered_set<std::string> spelt_, taken_;
    std::unordered_map<std::string, int> next_suffix_;
};

}  // namespace

std::string header_file_name(const std::string& datafile_name) {
    const size_t slash = datafile_name.rfind('/');
    const size_t dot = datafile_name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return datafile_name + "h";
    }
    return datafile_name.substr(0, dot + 1) + "h";
}

std::string header_identifier(const std::string& name) {
    std::string id;
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') id += '_';
    for (char c : name) id += is_identifier_char(c) ? c : '_';
    return id;
}

std::vector<std::string> header_identifiers(const SPRITE_BANK& bank) {
    // Who keeps an identifier that two images are spelt as: a sprite whose
    // name reads back unchanged, then one whose name changes anyway, then an
    // image without a name; within each, the first in the bank.
    enum Claim { spelt_as_named, named, unnamed };
    std::vector<std::string> ids;
    std::vector<Claim> claims;
    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next) {
        if (!e->bitmap) continue;
        if (e->name && e->name[0]) {
            ids.push_back(header_identifier(e->name));
            claims.push_back(read_back_name(ids.back()) == e->name ? spelt_as_named : named);
        } else {
            ids.push_back(default_sprite_name(static_cast<int>(ids.size())));
            claims.push_back(unnamed);
        }
    }
    std::vector<std::string> spelt = ids;
    spelt.push_back(PALETTE_IDENTIFIER);
    IdentifierChooser chooser(spelt);
    chooser.choose(PALETTE_IDENTIFIER);
    for (const Claim claim : {spelt_as_named, named, unnamed}) {
        for (size_t i = 0; i < ids.size(); ++i)
            if (claims[i] == claim) ids[i] = chooser.choose(ids[i]);
    }
    return ids;
}

std::string index_header_text(const SPRITE_BANK& bank) {
    std::string text = HEADER_START;
    int object = 0;
    for (const std::string& id : header_identifiers(bank))
        text += DEFINE_PREFIX + id + "   " + std::to_string(++object) + " \r\n";
    return text;
}

std::vector<std::string> header_read_back_names(const SPRITE_BANK& bank) {
    const std::string text = index_header_text(bank);
    std::vector<std::string> names;
    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next)
        if (e->bitmap) names.push_back(default_sprite_name(static_cast<int>(names.size())));
    MemoryPackfile stream(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (!stream.get()) throw std::bad_alloc();
    read_index_header_stream(stream.get(), 0, names);
    return names;
}

bool write_index_header_stream(PACKFILE* f, const SPRITE_BANK& bank) {
    const std::string text = index_header_text(bank);
    return pack_fwrite(text.data(), static_cast<long>(text.size()), f) ==
           static_cast<long>(text.size());
}

void read_index_header_stream(PACKFILE* f, int palette_index, std::vector<std::string>& names) {
    size_t next = 0;
    std::string line, name;
    long number;
    while (!names.empty() && read_line(f, line)) {
        // A define without a name defines nothing: the sprite keeps its name.
        if (!parse_define(line, name, number) || name.empty() || number == palette_index) continue;
        names[next] = upper_case_name(name);
        if (next + 1 < names.size()) ++next;
    }
}

bool read_index_header(const char* datafile_name, int palette_index, std::vector<std::string>& names) {
    std::string name = header_file_name(datafile_name);
    PACKFILE* f = pack_fopen_regular(name.c_str());
    if (!f) {
        // Files made on systems that ignore case often come as GAME.DAT and GAME.H.
        name.back() = 'H';
        f = pack_fopen_regular(name.c_str());
    }
    if (!f) return false;
    read_index_header_stream(f, palette_index, names);
    pack_fclose(f);
    return true;
}
