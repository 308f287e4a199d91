#include "cli/sprite_choice.h"

#include "cli/cli_failure.h"
#include "cli/printable_text.h"
#include "files/datafile_format.h"

std::vector<ChosenSprite> choose_sprites(const CliDatafile& data, const std::vector<std::string>& names,
                                         const std::string& file) {
    const std::vector<SPRITE_ENTRY*> sprites = data.bank.sprites();
    if (sprites.empty()) fail(file, "holds no sprites");
    std::vector<ChosenSprite> chosen;
    if (names.empty()) {
        for (size_t i = 0; i < sprites.size(); ++i) chosen.push_back({sprites[i], static_cast<int>(i)});
        return chosen;
    }
    std::string unknown;
    int unknown_count = 0;
    for (const std::string& given : names) {
        const std::string name = upper_case_name(given);
        bool found = false;
        for (size_t i = 0; i < sprites.size(); ++i) {
            if (name.empty() || entry_name(sprites[i]) != name) continue;
            chosen.push_back({sprites[i], static_cast<int>(i)});
            found = true;
        }
        if (found) continue;
        unknown += (unknown.empty() ? "" : ", ") + printable(given);
        ++unknown_count;
    }
    if (unknown_count > 0) fail(file, (unknown_count == 1 ? "no sprite named " : "no sprites named ") + unknown);
    return chosen;
}
