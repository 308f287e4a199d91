/*
 * Works out the name each sprite goes by from the whole bank at once, since one sprite's name can
 * depend on the others, and carries animation frames over when those names move. A
 * SpriteNamesBefore is built before the bank changes, and its follow runs after the change. The
 * names of the two moments are matched by entry pointer, not by place, so a sprite that only moved
 * in the bank is still recognised.
 */
#include "model/animation_names.h"

#include <unordered_map>

#include "model/outside_names.h"
#include "model/sprite_bank.h"

namespace {

std::vector<std::string> naming(const SpriteBank& bank) {
    NameRegister taken;
    return outside_names(bank.sprites(), taken);
}

bool named(const SPRITE_ENTRY* e) { return e && e->bitmap && e->name && *e->name; }

}  // namespace

std::string outside_name(const SpriteBank& bank, const SPRITE_ENTRY* entry) {
    if (!named(entry)) return "";
    const std::vector<SPRITE_ENTRY*> sprites = bank.sprites();
    const std::vector<std::string> names = naming(bank);
    for (size_t i = 0; i < sprites.size() && i < names.size(); ++i)
        if (sprites[i] == entry) return names[i];
    return "";
}

SPRITE_ENTRY* entry_by_outside_name(const SpriteBank& bank, const std::string& name) {
    if (name.empty()) return nullptr;
    const std::vector<SPRITE_ENTRY*> sprites = bank.sprites();
    const std::vector<std::string> names = naming(bank);
    for (size_t i = 0; i < sprites.size() && i < names.size(); ++i)
        if (named(sprites[i]) && same_sprite_name(names[i], name)) return sprites[i];
    return nullptr;
}

SpriteNamesBefore::SpriteNamesBefore(const SpriteBank& bank) {
    const std::vector<SPRITE_ENTRY*> sprites = bank.sprites();
    const std::vector<std::string> names = naming(bank);
    for (size_t i = 0; i < sprites.size() && i < names.size(); ++i)
        if (named(sprites[i])) names_.emplace_back(sprites[i], names[i]);
}

// Every frame is looked at once against the names before the change, so
// that two names that swap (A to B while B goes to C) never rename a frame
// twice.
SpriteNamesBefore::Followed SpriteNamesBefore::follow(AnimationSet& set, const SpriteBank& bank) const {
    // With two sprites named DUP, the names before are DUP and DUP_2. Once the first is deleted,
    // this map holds only the second, now DUP: frames that said DUP have an owner missing here and
    // go, frames that said DUP_2 become DUP.
    std::unordered_map<const SPRITE_ENTRY*, std::string> now;
    const std::vector<SPRITE_ENTRY*> sprites = bank.sprites();
    const std::vector<std::string> names = naming(bank);
    for (size_t i = 0; i < sprites.size() && i < names.size(); ++i)
        now[sprites[i]] = named(sprites[i]) ? names[i] : "";
    Followed followed;
    for (Animation& a : set.list) {
        std::vector<AnimationFrame> kept;
        for (AnimationFrame& f : a.frames) {
            const SPRITE_ENTRY* owner = nullptr;
            for (const auto& [entry, name] : names_)
                if (same_sprite_name(name, f.sprite)) owner = entry;
            // A frame whose name belonged to no sprite before the change has no owner and is kept
            // as it is.
            const auto it = owner ? now.find(owner) : now.end();
            if (owner && (it == now.end() || it->second.empty())) {
                ++followed.removed;
                continue;
            }
            // A name that differs only in case leaves the frame's spelling alone and is not
            // counted.
            if (owner && !same_sprite_name(it->second, f.sprite)) {
                f.sprite = it->second;
                ++followed.renamed;
            }
            kept.push_back(f);
        }
        a.frames = std::move(kept);
    }
    return followed;
}
