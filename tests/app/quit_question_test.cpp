// The quit question names unsaved work; with nothing unsaved it is the plain
// question.  Its answers are among those of every box (box_answers_test).
#include <gtest/gtest.h>

#include <string>

#include "app/quit_question.h"
#include "edit/bank_testing.h"
#include "files/sprite_files_testing.h"
#include "gui/message_box.h"
#include "model/unsaved_changes.h"

namespace {

class QuitQuestionTest : public bank_testing::BankTest {};

TEST_F(QuitQuestionTest, TheQuestionSaysWhatIsUnsaved) {
    const struct {
        bool bank, palette, sprite;
        const char* line;
    } cases[] = {
        {false, false, false, "       Really want to quit ?       "},
        {true, false, false, "  Unsaved changes in the bank: really want to quit ?  "},
        {false, false, true, "  Unsaved changes in the edited sprite: really want to quit ?  "},
        {true, false, true, "  Unsaved changes in the bank and sprite: really want to quit ?  "},
        {false, true, false, "  Unsaved changes in the palette: really want to quit ?  "},
        {true, true, false, "  Unsaved changes in the bank and palette: really want to quit ?  "},
        {false, true, true, "  Unsaved changes in the palette and sprite: really want to quit ?  "},
        {true, true, true, "  Unsaved changes in the bank, palette and sprite: really want to quit ?  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(quit_question_line(c.bank, c.palette, c.sprite), c.line);
        // The widest still fits the screen in the message font (8 pixels a
        // character, with four spaces of margin).
        EXPECT_LE(8 * std::string(c.line).size() + 32, 640u);
        reset_unsaved_changes();
        unsaved_changes.bank = c.bank;
        unsaved_changes.palette = c.palette;
        unsaved_changes.sprite = c.sprite;
        gui::gui_running = false;  // as Esc on the main screen leaves it
        EXPECT_TRUE(sprite_files_testing::shows_box_of([] { quit_confirmed(); },
                                                       [&] { gui::show_box("System Request", c.line, "  Yes  ", "  No   "); },
                                                       "key 0x430d\nwait 20\n"));
    }
}

}  // namespace
