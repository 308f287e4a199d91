// Left Shift on the canvas: the block selection follows the pointer while the
// key is held, and the canvas never keeps a stale outline.
#include "edit/canvas_testing.h"

namespace {

using namespace canvas_testing;

class SelectDrag : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        draw_canvas();
    }
    // The screen after the drag must equal a fresh drawing of the canvas
    // with the selection the drag left.
    void expect_screen_matches_fresh_draw() {
        BITMAP* after = harness::copy_screen();
        draw_canvas();
        EXPECT_EQ(harness::count_differences(after, screen), 0);
        destroy_bitmap(after);
    }
    static std::string shift_drag(const std::string& moves) {
        return "hold " + std::to_string(KEY_LSHIFT) + "\nwait 20\n" + moves + "unhold " + std::to_string(KEY_LSHIFT) +
               "\nwait 20\n";
    }
};

void expect_selection(int x1, int y1, int x2, int y2) {
    EXPECT_EQ(edited_sprite().selection().x1, x1);
    EXPECT_EQ(edited_sprite().selection().y1, y1);
    EXPECT_EQ(edited_sprite().selection().x2, x2);
    EXPECT_EQ(edited_sprite().selection().y2, y2);
}

TEST_F(SelectDrag, ShiftWithoutMovingSelectsTheWholeSprite) {
    edited_sprite().set_selection(Selection{3, 3, 6, 6});
    draw_canvas();
    harness::play(move_to_cell(2, 2) + shift_drag(""));
    select_drag();
    expect_selection(0, 0, 31, 31);
    EXPECT_FALSE(input::key_down(KEY_LSHIFT));
    expect_screen_matches_fresh_draw();
}

TEST_F(SelectDrag, DragUpAndRightOrdersTheCorners) {
    harness::play(move_to_cell(2, 2) + shift_drag(move_to_cell(4, 2) + "wait 20\n" + move_to_cell(5, 1) + "wait 20\n"));
    select_drag();
    expect_selection(2, 1, 5, 2);
    EXPECT_STREQ(status_text(), "x :   5  y :   1        ");
    expect_screen_matches_fresh_draw();
}

TEST_F(SelectDrag, ShrinkingTheSelectionWipesTheLargerOutline) {
    for (const int grid_value : {3, 256 + 3}) {
        settings.grid_value = grid_value;
        edited_sprite().set_selection(whole_sprite());
        draw_canvas();
        harness::play(move_to_cell(1, 1) +
                      shift_drag(move_to_cell(20, 25) + "wait 20\n" + move_to_cell(3, 4) + "wait 20\n"));
        select_drag();
        expect_selection(1, 1, 3, 4);
        SCOPED_TRACE(grid_value);
        expect_screen_matches_fresh_draw();
    }
}

TEST_F(SelectDrag, GrowingToTheLastCellsWorksWithoutGrid) {
    settings.grid_value = 256 + 3;
    draw_canvas();
    harness::play(move_to_cell(31, 31) +
                  shift_drag(move_to_cell(10, 12) + "wait 20\n" + move_to_cell(30, 30) + "wait 20\n"));
    select_drag();
    expect_selection(30, 30, 31, 31);
    expect_screen_matches_fresh_draw();
}

TEST_F(SelectDrag, ReleasedOffTheSpriteSelectsTheWholeSprite) {
    harness::play(move_to_cell(5, 5) + shift_drag(move_to_cell(8, 8) + "wait 20\nmove 20 20\nwait 20\n"));
    select_drag();
    expect_selection(0, 0, 31, 31);
    expect_screen_matches_fresh_draw();
}

TEST_F(SelectDrag, ComingBackOntoTheSpriteDrawsTheNewOutline) {
    harness::play(move_to_cell(5, 5) +
                  shift_drag(move_to_cell(8, 8) + "wait 20\nmove 20 20\nwait 20\n" + move_to_cell(7, 2) + "wait 20\n"));
    select_drag();
    expect_selection(5, 2, 7, 5);
    expect_screen_matches_fresh_draw();
}

TEST_F(SelectDrag, BackToTheStartCellOnReleaseSelectsTheWholeSprite) {
    harness::play(move_to_cell(5, 5) + shift_drag(move_to_cell(9, 9) + "wait 20\n" + move_to_cell(5, 5) + "wait 20\n"));
    select_drag();
    expect_selection(0, 0, 31, 31);
    expect_screen_matches_fresh_draw();
}

TEST_F(SelectDrag, CanvasStartsTheDragOnIdleWithShiftOverTheSprite) {
    harness::play(move_to_cell(2, 3) + shift_drag(move_to_cell(6, 7) + "wait 20\n"));
    send(MSG_IDLE);
    expect_selection(2, 3, 6, 7);
}

// Left Shift held to type capitals into the name field, with the pointer
// resting on the canvas, used to start a selection and wipe the user's.
TEST_F(SelectDrag, AShiftThatTypesCapitalsLeavesTheSelectionAlone) {
    edited_sprite().set_selection(Selection{3, 3, 6, 6});
    draw_canvas();
    const std::string shift = std::to_string(KEY_LSHIFT);
    harness::play(move_to_cell(10, 10) + "hold " + shift + "\nwait 20\nkey 0x1e41\nwait 20\nkey 0x3042\nwait 20\n" +
                  "wait 100\nunhold " + shift + "\nwait 20\n" + "hold " + shift + "\nwait 20\nunhold " + shift +
                  "\nwait 1000\n");
    send(MSG_IDLE);
    expect_selection(3, 3, 6, 6);
    expect_screen_matches_fresh_draw();
    ASSERT_TRUE(input::keypressed());
    EXPECT_EQ(input::readkey(), 0x1e41) << "the capital is left for the name field";
    // Shift stays down for another capital and a while after it, as the
    // runner goes on sending idle messages: still no selection.
    int keys = 0;
    while (input::key_down(KEY_LSHIFT)) {
        send(MSG_IDLE);
        if (input::keypressed()) keys += input::readkey() == 0x3042;
        input::pause();
    }
    send(MSG_IDLE);
    EXPECT_EQ(keys, 1);
    expect_selection(3, 3, 6, 6);
    // Let go and pressed again on its own, Shift selects as ever.
    while (!input::key_down(KEY_LSHIFT)) input::pause();
    send(MSG_IDLE);
    expect_selection(0, 0, 31, 31);
}

TEST_F(SelectDrag, ShiftWithCtrlHeldSelectsNothing) {
    edited_sprite().set_selection(Selection{3, 3, 6, 6});
    harness::play(move_to_cell(10, 10) + "hold " + std::to_string(KEY_LCONTROL) + "\n" +
                  shift_drag(move_to_cell(12, 12) + "wait 20\n") + "wait 1000\n");
    for (int i = 0; i < 100; ++i) {
        send(MSG_IDLE);
        input::pause();
    }
    EXPECT_FALSE(input::key_down(KEY_LSHIFT));
    expect_selection(3, 3, 6, 6);
}

TEST_F(SelectDrag, ShiftOverTheMarginSelectsNothing) {
    edited_sprite().set_selection(Selection{3, 3, 6, 6});
    harness::play("move 56 100\n" + shift_drag("move 100 100\nwait 20\n"));
    send(MSG_IDLE);
    expect_selection(3, 3, 6, 6);
}

}  // namespace
