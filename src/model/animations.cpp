// The bank's animations and the changes a rename or a deletion of a sprite
// makes to them.
#include "model/animations.h"

#include <algorithm>
#include <cctype>

AnimationSet animations;

namespace {

// One body serves the const and the plain set, and the pointer returned is const when the set is.
// It points into the list's vector, so adding or erasing an animation can leave it dangling.
template <class Set>
auto* find_in(Set& set, const std::string& name) {
    auto it = std::find_if(set.list.begin(), set.list.end(), [&](const Animation& a) { return a.name == name; });
    return it == set.list.end() ? nullptr : &*it;
}

}  // namespace

namespace {

struct DirectionWord {
    AnimationDirection direction;
    const char* word;
};
constexpr DirectionWord DIRECTION_WORDS[] = {
    {AnimationDirection::forward, "forward"},
    {AnimationDirection::reverse, "reverse"},
    {AnimationDirection::ping_pong, "pingpong"},
};

}  // namespace

const char* animation_direction_word(AnimationDirection direction) {
    for (const DirectionWord& w : DIRECTION_WORDS)
        if (w.direction == direction) return w.word;
    // A value outside the table reads as forward, so the result is never null.
    return DIRECTION_WORDS[0].word;
}

bool animation_direction_of(const std::string& word, AnimationDirection& direction) {
    for (const DirectionWord& w : DIRECTION_WORDS) {
        if (word != w.word) continue;
        direction = w.direction;
        return true;
    }
    // An unknown word leaves `direction` with the value it had.
    return false;
}

Animation* find_animation(AnimationSet& set, const std::string& name) { return find_in(set, name); }

const Animation* find_animation(const AnimationSet& set, const std::string& name) { return find_in(set, name); }

bool same_sprite_name(const std::string& a, const std::string& b) {
    // Both ends are given, so names of different lengths are unequal: dup matches DUP, but not
    // DUP_2.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// Handles one name per call: to swap A and B, a second call would also catch the frames the first
// one just renamed.
int rename_sprite_in_animations(AnimationSet& set, const std::string& from, const std::string& to) {
    int renamed = 0;
    for (Animation& a : set.list) {
        for (AnimationFrame& f : a.frames) {
            if (!same_sprite_name(f.sprite, from)) continue;
            f.sprite = to;
            ++renamed;
        }
    }
    return renamed;
}

int remove_sprite_from_animations(AnimationSet& set, const std::string& sprite) {
    size_t removed = 0;
    for (Animation& a : set.list) {
        const auto gone = std::remove_if(a.frames.begin(), a.frames.end(),
                                         [&](const AnimationFrame& f) { return same_sprite_name(f.sprite, sprite); });
        // Counted before the erase, which invalidates `gone`: of five frames with two matches,
        // `gone` stands at index 3, so 2 is added.
        removed += static_cast<size_t>(a.frames.end() - gone);
        a.frames.erase(gone, a.frames.end());
    }
    return static_cast<int>(removed);
}
