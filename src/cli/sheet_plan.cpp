#include "cli/sheet_plan.h"

#include <unordered_set>

#include "cli/printable_text.h"

namespace {

// The places among the datafile's sprites of an animation's frames; false,
// with a note when the animation shows a chosen sprite, when one is not
// chosen or goes by no sprite at all.
bool frames_on_sheet(const Animation& a, const SpriteNames& names, const std::unordered_set<size_t>& chosen,
                     std::vector<size_t>& places, std::vector<std::string>& notes) {
    std::string missing, unchosen;
    bool shows_a_chosen_one = false;
    for (const AnimationFrame& f : a.frames) {
        const size_t place = names.find(f.sprite);
        if (place == SpriteNames::NONE) {
            if (missing.empty()) missing = f.sprite;
            continue;
        }
        if (chosen.count(place)) shows_a_chosen_one = true;
        else if (unchosen.empty()) unchosen = names.name(place);
        places.push_back(place);
    }
    if (missing.empty() && unchosen.empty()) return true;
    // An animation of sprites the command was not asked for is no concern
    // of this sheet; one the user may have expected on it is told.
    if (!shows_a_chosen_one && missing.empty()) return false;
    const std::string why = !missing.empty() ? "no sprite goes by " + printable(missing)
                                             : "it shows " + printable(unchosen) + ", which is not among the sprites named";
    notes.push_back("animation " + printable(a.name) + " left out: " + why);
    return false;
}

}  // namespace

SheetPlan plan_sheet(const AnimationSet& animations, const SpriteNames& names,
                     const std::vector<ChosenSprite>& chosen) {
    SheetPlan plan;
    std::unordered_set<size_t> chosen_places, shown;
    for (const ChosenSprite& c : chosen) chosen_places.insert(static_cast<size_t>(c.number));
    for (const Animation& a : animations.list) {
        std::vector<size_t> places;
        if (a.frames.empty() || !frames_on_sheet(a, names, chosen_places, places, plan.notes)) continue;
        SheetTag tag;
        tag.name = a.name;
        tag.from = plan.frames.size();
        tag.to = tag.from + places.size() - 1;
        tag.direction = a.direction;
        tag.loop = a.loop;
        for (size_t i = 0; i < places.size(); ++i) {
            const ChosenSprite sprite{names.sprites()[places[i]], static_cast<int>(places[i])};
            plan.frames.push_back({sprite, a.frames[i].duration});
            shown.insert(places[i]);
        }
        plan.tags.push_back(tag);
    }
    for (const ChosenSprite& c : chosen)
        if (!shown.count(static_cast<size_t>(c.number))) plan.frames.push_back({c, 0});
    return plan;
}
