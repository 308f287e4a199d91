// The quit question, which names the work that quitting would lose.
#pragma once

#include <string>

// The question's line for what has unsaved changes: the plain question when
// nothing is unsaved, else one that says what is.
// `only_animations`: the bank's changes are all to its animations, named so.
std::string quit_question_line(bool bank_unsaved, bool palette_unsaved, bool sprite_unsaved,
                               bool only_animations = false);

// Asks "System Request" with the line for the work as it stands; true to
// quit: "  Yes  " or the key y, or Esc when nothing is unsaved.  With unsaved
// work the focus starts on "  No   " and Esc answers "  No   ".
bool quit_confirmed();
