#include "cli/sprite_choice.h"

#include <unordered_map>

#include "cli/cli_failure.h"
#include "cli/printable_text.h"
#include "cli/safe_names.h"
#include "codec/datafile_format.h"

namespace {

// The one sprite the user may have meant by a name no sprite has: the name
// spelt as the editor spells names from file names (hero.pcx: HERO_PCX, as
// dat names sprites too), or the only name that begins with it and "_"
// (hero: HERO_PCX); "" when there is no single one.
std::string likely_meant(const std::vector<SPRITE_ENTRY*>& sprites, const std::string& given) {
    const std::string exact = spelt_as_sprite_name(given), prefix = exact + "_";
    std::string found;
    for (const SPRITE_ENTRY* e : sprites) {
        const std::string name = entry_name(e);
        if (name == exact) return name;
        if (name.compare(0, prefix.size(), prefix) != 0 || name == found) continue;
        if (!found.empty()) return "";
        found = name;
    }
    return found;
}

}  // namespace

std::vector<ChosenSprite> choose_sprites(const CliDatafile& data, const std::vector<std::string>& names,
                                         const std::string& file) {
    const std::vector<SPRITE_ENTRY*> sprites = data.bank.sprites();
    if (sprites.empty()) fail(file, "holds no sprites");
    std::vector<ChosenSprite> chosen;
    if (names.empty()) {
        for (size_t i = 0; i < sprites.size(); ++i) chosen.push_back({sprites[i], static_cast<int>(i)});
        return chosen;
    }
    // The places of each name's sprites, found once: a build script may name
    // thousands of sprites of a datafile of many more.
    std::unordered_map<std::string, std::vector<int>> places;
    for (size_t i = 0; i < sprites.size(); ++i) places[entry_name(sprites[i])].push_back(static_cast<int>(i));
    std::string unknown;
    std::string last_unknown;
    int unknown_count = 0;
    for (const std::string& given : names) {
        const auto it = given.empty() ? places.end() : places.find(upper_case_name(given));
        if (it != places.end()) {
            for (const int i : it->second) chosen.push_back({sprites[static_cast<size_t>(i)], i});
            continue;
        }
        unknown += (unknown.empty() ? "" : ", ") + printable(given);
        last_unknown = given;
        ++unknown_count;
    }
    if (unknown_count > 1) fail(file, "no sprites named " + unknown);
    if (unknown_count == 1) {
        const std::string meant = likely_meant(sprites, last_unknown);
        fail(file, "no sprite named " + unknown + (meant.empty() ? "" : "; did you mean " + printable(meant) + "?"));
    }
    return chosen;
}
