// Shared set-up of the stored animations' tests: the Anim panel's four
// entries named A, B, C and D, no animation, an empty history, and scripts
// that click the pop-up's objects and type into its fields.
#pragma once

#include <cstdlib>
#include <string>

#include "core/alloc.h"
#include "model/animations.h"
#include "model/document_history.h"
#include "model/unsaved_changes.h"
#include "panels/anim_edits.h"
#include "panels/anim_popup.h"
#include "panels/anim_testing.h"

namespace anim_popup_testing {

constexpr int CTRL_Z = KEY_Z << 8 | 26, CTRL_Y = KEY_Y << 8 | 25;

class StoredAnimTest : public anim_testing::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < anim_testing::FRAMES; ++i) {
            std::free(e[i]->name);
            e[i]->name = new_string(names[i]);
        }
        animations = AnimationSet();
        anim_chosen.clear();
        document_history_clear();
        reset_unsaved_changes();
        gui::centre_dialog_on_screen(anim_popup_dialog);
    }

    void TearDown() override {
        animations = AnimationSet();
        anim_chosen.clear();
        AnimTest::TearDown();
    }

    static std::string at_object(int object, int dx = 4, int dy = 4) {
        const DIALOG& d = anim_popup_dialog[object];
        return "move " + std::to_string(d.x + dx) + " " + std::to_string(d.y + dy) + "\nwait 20\n";
    }
    static std::string click(int object, int dx = 4, int dy = 4) {
        return at_object(object, dx, dy) + "press 1\nwait 20\nrelease\nwait 20\n";
    }
    // A click on row `row` of a list as it shows now (fewer rows than its box holds).
    static std::string click_row(int list, int row) {
        return click(list, 20, POPUP_LIST_INSET + row * POPUP_ROW_HEIGHT + 4);
    }
    static std::string key(int code) {
        char text[32];
        std::snprintf(text, sizeof text, "key 0x%x\nwait 20\n", code);
        return text;
    }
    // Clears the focused field and types `text` (letters, digits, space, _).
    static std::string type_over(const std::string& text) {
        std::string script;
        for (int i = 0; i < 45; ++i) script += key(KEY_BACKSPACE << 8 | 8);
        for (char c : text) {
            int scancode = KEY_SPACE;
            if (c >= 'A' && c <= 'Z') scancode = KEY_A + (c - 'A');
            if (c >= 'a' && c <= 'z') scancode = KEY_A + (c - 'a');
            if (c >= '0' && c <= '9') scancode = KEY_0 + (c - '0');
            if (c == '_') scancode = KEY_MINUS;
            script += key(scancode << 8 | static_cast<unsigned char>(c));
        }
        return script;
    }
    // Opens the pop-up with `script`; the spent script's Esc closes it.
    static void run_popup(const std::string& script) {
        harness::play(script);
        anim_animations_popup();
        harness::play("");
    }
    static const Animation* walk() { return find_animation(animations, "WALK"); }
    // "WALK" of the run A … D, made in the pop-up.
    void make_walk() {
        set_run(0, 3);
        run_popup(type_over("WALK") + click(POPUP_NEW));
        ASSERT_NE(walk(), nullptr);
    }
    static std::string sprites_of(const Animation& a) {
        std::string s;
        for (const AnimationFrame& f : a.frames) s += (s.empty() ? "" : " ") + f.sprite;
        return s;
    }
};

}  // namespace anim_popup_testing
