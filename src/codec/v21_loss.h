// What saving a bank in the numbered (v2.1) layout loses, counted and told.
//
// The layout holds the palette's colours and the sprites' pixels, and the
// names only as the identifiers of the C header beside it.  So it loses the
// objects the editor kept from a named datafile, the animations, every
// property record of
// the sprites and the palette besides a name, and the names the header cannot
// spell as they are ("hero walk" reads back as HERO_WALK, a second DUP as
// DUP_2).  The editor asks before such a save and the command line refuses it
// unless told; both name the losses in the same words.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/animations.h"
#include "model/bank.h"
#include "model/kept_objects.h"
#include "model/ramps.h"

struct V21Loss {
    int objects = 0;  // kept objects, the edited palette's place not counted
    std::vector<std::pair<std::string, int>> object_kinds;
    int animations = 0;
    int ramps = 0;
    PropertiesBeyondNames properties;
    // Named sprites whose name reads back otherwise, and the first of them.
    int renamed = 0;
    std::string first_name, first_read_back;

    // Something is not written at all.
    bool drops() const { return objects > 0 || animations > 0 || ramps > 0 || properties.sprites > 0 || properties.palette; }
    bool any() const { return drops() || renamed > 0; }
};

// Throws std::bad_alloc when memory runs out.
V21Loss v21_loss(const SPRITE_BANK& bank, const KeptObjectSet& kept, const AnimationSet& animations,
                 const RampSet& ramps = RampSet());

// How a sprite name is shown in the text (cut to fit a box, made printable).
using ShowName = std::function<std::string(const std::string&)>;

// What is not written: "23 objects", "2 animations", "3 ramps", "the properties of 5
// sprites", "... and of the palette", joined by ", " and a last " and "; with
// kinds, the objects and the properties name their types: "23 objects (9
// SAMP, 1 FONT)", "the properties of 5 sprites (5 ORIG, 5 DATE)".  "" when
// nothing.
std::string v21_dropped_list(const V21Loss& loss, bool with_kinds);

// The first name that changes, as "HERO WALK becomes HERO_WALK" (joined by
// `verb`), followed by ", ..." when more do.
std::string v21_rename_example(const V21Loss& loss, const char* verb, const ShowName& show);

// The sentence that tells the losses:
//   "v2.1 cannot hold 23 objects of this file"
//   "v2.1 cannot hold ... of this file, and 2 names change (A B becomes A_B, ...)"
//   "v2.1 changes 2 names of this file (A B becomes A_B, ...)"
// A question adds to what is not written "; they will not be saved" ("it"
// for one object) and gives no kinds; a refusal gives the kinds.  "" when
// nothing is lost.
enum class V21Telling { question, refusal };
std::string v21_loss_sentence(const V21Loss& loss, V21Telling telling, const ShowName& show);
