// One key, one answer: what each kind of box answers to each key sequence.
// An error box and the Disk Op's questions are answered by their own Esc and
// stop nothing beneath them; the quit question keeps unsaved work from a
// stray Esc, Enter or resting pointer, and quits on Esc when nothing is lost.
// The arrows give the same answer whichever button the focus started on.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/quit_question.h"
#include "edit/bank_testing.h"
#include "gui/dialog.h"
#include "gui/message_box.h"
#include "model/unsaved_changes.h"
#include "panels/diskop_questions.h"

namespace {

// Every box here has 8 x 8 letters (the fake resources' fonts): a question's
// "  Yes  " spans 232 to 312 and "  No   " 328 to 408 on the rows 248 to 264;
// an error box's one button sits between them, off both points.
struct Point {
    int x, y;
};
constexpr Point YES_BUTTON{272, 256}, NO_BUTTON{368, 256}, AWAY{0, 0};

std::string at(Point p) { return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }

// The pointer rests at p from before the box opens.
std::string resting(Point p) { return at(p); }
// The pointer, resting at p since the box opened, moves a little.
std::string nudged(Point p) { return at(p) + "wait 20\n" + at(Point{p.x + 2, p.y + 1}); }

// The box is up 20 ms into the script; a key typed then answers it.
std::string typed(int scancode, int ascii = 0) {
    char line[32];
    std::snprintf(line, sizeof line, "key 0x%x\n", scancode << 8 | ascii);
    return std::string("wait 20\n") + line + "wait 20\n";
}

const std::string ESC = typed(KEY_ESC, 27);
const std::string ENTER = typed(KEY_ENTER, 13);

// True for the first button's answer: " Ok " of the error box, "  Yes  " of a
// question, quitting at the quit question.
constexpr bool YES = true, NO = false;

struct Row {
    const char* what;
    std::string script;  // a spent script answers Esc
    bool error, replace, load_over, quit_unsaved, quit_plain;
};

const Row rows[] = {
    {"Esc", at(AWAY) + ESC, NO, NO, NO, NO, YES},
    {"Enter", at(AWAY) + ENTER, YES, YES, YES, NO, YES},
    {"space", at(AWAY) + typed(KEY_SPACE, ' '), YES, YES, YES, NO, YES},
    {"y, a key of the quit question alone", at(AWAY) + typed(KEY_Y, 'y'), NO, NO, NO, YES, YES},
    {"Y", at(AWAY) + typed(KEY_Y, 'Y'), NO, NO, NO, YES, YES},
    {"n", at(AWAY) + typed(KEY_N, 'n'), NO, NO, NO, NO, NO},
    {"Right, then Enter", at(AWAY) + typed(KEY_RIGHT) + ENTER, YES, NO, NO, NO, NO},
    {"Right, Right, then Enter", at(AWAY) + typed(KEY_RIGHT) + typed(KEY_RIGHT) + ENTER, YES, NO, NO, NO, NO},
    {"Tab, then Enter", at(AWAY) + typed(KEY_TAB, 9) + ENTER, YES, NO, NO, NO, NO},
    {"Left, then Enter", at(AWAY) + typed(KEY_LEFT) + ENTER, YES, YES, YES, YES, YES},
    {"Down, then Enter", at(AWAY) + typed(KEY_DOWN) + ENTER, YES, YES, YES, NO, YES},
    {"Esc, Esc: the second one finds no box", at(AWAY) + ESC + ESC, NO, NO, NO, NO, YES},
    {"pointer resting where Yes appears, Enter", resting(YES_BUTTON) + ENTER, YES, YES, YES, NO, YES},
    {"pointer resting on Yes moves, Enter", nudged(YES_BUTTON) + ENTER, YES, YES, YES, YES, YES},
    {"pointer resting on No moves, Enter", nudged(NO_BUTTON) + ENTER, YES, NO, NO, NO, NO},
    {"pointer resting where Yes appears, y", resting(YES_BUTTON) + typed(KEY_Y, 'y'), NO, NO, NO, YES, YES},
};

class BoxAnswers : public bank_testing::BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        reset_unsaved_changes();
    }
    void TearDown() override {
        reset_unsaved_changes();
        BankTest::TearDown();
    }
    // The box's answer to `script`; every runner beneath it must still run.
    static bool answer(const std::function<bool()>& box, const std::string& script) {
        harness::play(script);
        gui::gui_running = true;
        const bool yes = box();
        EXPECT_TRUE(gui::gui_running) << "the box stopped the runners beneath it";
        return yes;
    }
    static bool quit_question(bool unsaved) {
        reset_unsaved_changes();
        unsaved_changes.bank = unsaved;
        // As the Esc on the main screen that asks it leaves the runners.
        gui::gui_running = false;
        return quit_confirmed();
    }
};

TEST_F(BoxAnswers, EachKindOfBoxGivesItsOwnAnswerToEachKeySequence) {
    const struct {
        const char* box;
        bool Row::*expected;
        std::function<bool()> show;
    } kinds[] = {
        {"error box", &Row::error, [] { return gui::show_message(gui::MESSAGE_BAD_PCX) == 1; }},
        {"HERO.PCX exists: replace it ?", &Row::replace, [] { return ask_replace({"HERO.PCX"}); }},
        {"Unsaved changes in the bank will be lost: load anyway ?", &Row::load_over,
         [] { return ask_load_over_unsaved("the bank"); }},
        {"quit question with unsaved work", &Row::quit_unsaved, [] { return quit_question(true); }},
        {"quit question with nothing unsaved", &Row::quit_plain, [] { return quit_question(false); }},
    };
    for (const Row& row : rows) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(kind.box) + ": " + row.what);
            EXPECT_EQ(answer(kind.show, row.script), row.*kind.expected);
        }
    }
}

TEST_F(BoxAnswers, AClickOnEitherButtonOfTheQuitQuestionAnswersIt) {
    const std::string click = "wait 20\npress 1\nwait 30\nrelease\nwait 20\n";
    for (bool unsaved : {true, false}) {
        SCOPED_TRACE(unsaved ? "unsaved work" : "nothing unsaved");
        EXPECT_TRUE(answer([=] { return quit_question(unsaved); }, at(YES_BUTTON) + click));
        EXPECT_FALSE(answer([=] { return quit_question(unsaved); }, at(NO_BUTTON) + click));
    }
}

}  // namespace
