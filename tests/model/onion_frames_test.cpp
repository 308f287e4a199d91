// Which frames the onion skin shows: from the first animation that holds the
// current sprite, by the name it goes by outside the datafile, or from the
// bank's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/alloc.h"
#include "model/onion_frames.h"

namespace {

// A bank of A, B, C, (empty), DUP, DUP, (unnamed), E: the second DUP goes by
// DUP_2 outside the datafile, the unnamed sprite by SPRITE_005.
struct OnionBank : ::testing::Test {
    SpriteBank bank;
    std::vector<SPRITE_ENTRY*> entries;
    const char* const labels[8] = {"A", "B", "C", "(empty)", "DUP", "DUP_2", "SPRITE_005", "E"};

    void SetUp() override {
        const char* const names[8] = {"A", "B", "C", "", "DUP", "DUP", nullptr, "E"};
        for (int i = 0; i < 8; ++i) {
            BitmapPtr picture(i == 3 ? nullptr : new_bitmap(4, 4));
            ASSERT_TRUE(bank.add(names[i] && *names[i] ? names[i] : nullptr, picture));
        }
        for (SPRITE_ENTRY* e = bank.first; e; e = e->next) entries.push_back(e);
    }

    // The frames as the entries' labels, nearest first; "-" for a frame that
    // shows nothing.
    std::string label(const BITMAP* b) const {
        if (!b) return "-";
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->bitmap == b) return labels[i];
        return "?";
    }
    std::string labels_of(const std::vector<const BITMAP*>& list) const {
        std::string out;
        for (const BITMAP* b : list) out += (out.empty() ? "" : " ") + label(b);
        return out;
    }
};

Animation animation(const std::string& name, const std::vector<std::string>& sprites) {
    Animation a;
    a.name = name;
    for (const std::string& s : sprites) a.frames.push_back({s, 100});
    return a;
}

struct Case {
    const char* what;
    int current;  // place of the current entry
    int reach;
    std::vector<Animation> animations;
    const char* before;
    const char* after;
    bool new_frame = false;  // the canvas holds a frame to follow the current one
};

TEST_F(OnionBank, TheFramesAroundTheCurrentOneComeFromItsAnimationOrTheBank) {
    const Animation walk = animation("WALK", {"E", "C", "A", "DUP_2", "SPRITE_005"});
    const Case cases[] = {
        {"in no animation: the bank's neighbours", 1, 1, {}, "A", "C"},
        {"the bank's first entry has none before it", 0, 2, {}, "", "B C"},
        {"the bank's last entry has none after it", 7, 3, {}, "SPRITE_005 DUP_2 DUP", ""},
        {"an empty neighbour in the bank shows nothing", 2, 2, {}, "B A", "- DUP"},
        {"an empty current entry is in no animation", 3, 1, {walk}, "C", "DUP"},
        {"a sprite of an animation: its frames in their order", 0, 1, {walk}, "C", "DUP_2"},
        {"reach 2 in the middle", 0, 2, {walk}, "C E", "DUP_2 SPRITE_005"},
        {"the first frame has none before it", 7, 3, {walk}, "", "C A DUP_2"},
        {"the last frame has none after it", 6, 3, {walk}, "DUP_2 A C", ""},
        {"a second sprite of one name by its DUP_2", 5, 1, {walk}, "A", "SPRITE_005"},
        {"a sprite not in the animation: the bank", 4, 1, {walk}, "-", "DUP_2"},
        {"the reach is at least 1", 2, 0, {walk}, "E", "A"},
        {"the reach is at most 3", 2, 9, {walk}, "E", "A DUP_2 SPRITE_005"},
        {"names found in either case", 1, 1, {animation("X", {"a", "b", "c"})}, "A", "C"},
        {"the first animation of the set that holds it", 1, 1,
         {animation("RUN", {"C", "E"}), animation("JUMP", {"DUP", "B", "E"}), animation("FALL", {"A", "B", "C"})},
         "DUP", "E"},
        {"the current sprite held twice shows nothing there", 1, 2, {animation("HOLD", {"A", "B", "B", "C"})}, "A",
         "- C"},
        {"a frame whose sprite the bank lacks shows nothing", 1, 1, {animation("GONE", {"NOBODY", "B", "C"})}, "-",
         "C"},
        {"a new frame after a bank entry: that entry is the nearest before", 1, 2, {}, "B A", "C -", true},
        {"a new frame after the bank's last entry", 7, 1, {}, "E", "", true},
        {"a new frame goes into an empty current entry", 3, 1, {}, "C", "DUP", true},
        {"a new frame after an animation's first frame", 7, 2, {walk}, "E", "C A", true},
        {"a new frame after an animation's last frame", 6, 2, {walk}, "SPRITE_005 DUP_2", "", true},
    };
    for (const Case& c : cases) {
        AnimationSet set;
        set.list = c.animations;
        bank.select(entries[static_cast<size_t>(c.current)]);
        const OnionFrames f = onion_frames(bank, set, c.reach, c.new_frame);
        EXPECT_EQ(labels_of(f.before), c.before) << c.what;
        EXPECT_EQ(labels_of(f.after), c.after) << c.what;
    }
}

TEST(OnionFrames, AnEmptyBankHasNoFrames) {
    SpriteBank bank;
    AnimationSet set;
    set.list.push_back(animation("WALK", {"A", "B"}));
    const OnionFrames f = onion_frames(bank, set, 3);
    EXPECT_TRUE(f.before.empty() && f.after.empty());
}

}  // namespace
