#include "cli/sprite_names.h"

#include "codec/datafile_format.h"

SpriteNames::SpriteNames(const SpriteBank& bank, NameUse use) : sprites_(bank.sprites()) {
    if (use == NameUse::sheet) {
        names_ = outside_sprite_names(sprites_, taken_);
        return;
    }
    std::vector<std::string> wanted;
    wanted.reserve(sprites_.size());
    for (const SPRITE_ENTRY* e : sprites_) wanted.push_back(safe_file_stem(entry_name(e)));
    names_ = unique_names(
        wanted, [](size_t i) { return default_sprite_name(static_cast<int>(i)); }, taken_,
        [&](size_t i) { return wanted[i] != entry_name(sprites_[i]); });
}

size_t SpriteNames::find(const std::string& name) const { return taken_.owner(name); }

std::string SpriteNames::another_name(size_t number) { return taken_.take_suffixed(names_[number]); }

SpriteTargets::SpriteTargets(const SpriteBank& bank, From from)
    : sheets_(bank, NameUse::sheet),
      files_(from == From::files ? std::make_unique<SpriteNames>(bank, NameUse::file) : nullptr) {}

SpriteTarget SpriteTargets::found(size_t number) const { return {sheets_.name(number), sheets_.sprites()[number]}; }

SpriteTarget SpriteTargets::for_file(const std::string& path) const {
    size_t number = files_->find(file_stem(path));
    if (number != SpriteNames::NONE) return found(number);
    const std::string spelt = sprite_name_for_file(path);
    number = sheets_.find(spelt);
    if (number != SpriteNames::NONE) return found(number);
    return {spelt, nullptr};
}

SpriteTarget SpriteTargets::for_sheet_name(const std::string& name) const {
    // No sprite goes by an empty name: a frame without one is a new, unnamed sprite.
    const size_t number = name.empty() ? SpriteNames::NONE : sheets_.find(name);
    if (number != SpriteNames::NONE) return found(number);
    return {name, nullptr};
}
