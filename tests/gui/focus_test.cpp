// Focus hand-over and movement, the object under the pointer, broadcasting and
// centring.
#include <gtest/gtest.h>

#include <vector>

#include "gui/toolkit_testing.h"

namespace {

using namespace toolkit_testing;

// The two stand-alone procs differ only in their reply to MSG_WANTFOCUS; an object takes the focus
// only if that reply contains D_WANTFOCUS.
int accepting_proc(int msg, DIALOG* d, int c) { return msg == MSG_WANTFOCUS ? D_WANTFOCUS : D_O_K; }
int refusing_proc(int msg, DIALOG* d, int c) { return D_O_K; }

// ---- offer_focus -----------------------------------------------------------------

class OfferFocusTest : public ToolkitTest {
protected:
    // Each probe logs the messages its object receives and replies with what its answers table
    // holds for that message, so a test can both steer the hand-over and check its order.
    Probe old_probe, new_probe;
    // Object 0 starts with D_GOTFOCUS and focus starts at 0. The flag and the index describe the
    // same thing and have to agree.
    DIALOG dialog[3] = {probe(old_probe, 0, 0, 10, 10, D_GOTFOCUS), probe(new_probe, 20, 0, 10, 10),
                        end_of_dialog()};
    int focus = 0;
    void SetUp() override {
        ToolkitTest::SetUp();
        // By default the new object accepts; tests about refusal overwrite this entry.
        new_probe.answers[MSG_WANTFOCUS] = D_WANTFOCUS;
    }
};

TEST_F(OfferFocusTest, AcceptedFocusMovesAndBothObjectsRedraw) {
    old_probe.answers[MSG_LOSTFOCUS] = D_REDRAW;
    new_probe.answers[MSG_GOTFOCUS] = D_USED_CHAR;
    // The new object is asked first, and only after it agrees does the old one hear that it lost
    // the focus. The two extra answers use different bits so that the result shows both were
    // collected.
    const int r = gui::offer_focus(dialog, 1, &focus, false);
    EXPECT_EQ(focus, 1);
    EXPECT_EQ(r, D_REDRAW | D_USED_CHAR) << "answers or-ed, D_WANTFOCUS taken out";
    EXPECT_EQ(old_probe.messages(), (std::vector<int>{MSG_LOSTFOCUS, MSG_DRAW}));
    EXPECT_EQ(new_probe.messages(), (std::vector<int>{MSG_WANTFOCUS, MSG_GOTFOCUS, MSG_DRAW}));
    EXPECT_FALSE(dialog[0].flags & D_GOTFOCUS);
    EXPECT_TRUE(dialog[1].flags & D_GOTFOCUS);
    EXPECT_FALSE(old_probe.log[1].pointer_shown) << "redrawn with the pointer hidden";
    EXPECT_FALSE(new_probe.log[2].pointer_shown) << "redrawn with the pointer hidden";
}

TEST_F(OfferFocusTest, RefusalWithoutForceChangesNothing) {
    // An answer without D_WANTFOCUS is a refusal whatever else it contains, yet its other bits
    // still reach the caller. The old object is not told anything.
    new_probe.answers[MSG_WANTFOCUS] = D_REDRAW;
    EXPECT_EQ(gui::offer_focus(dialog, 1, &focus, false), D_REDRAW);
    EXPECT_EQ(focus, 0);
    EXPECT_TRUE(old_probe.log.empty());
    EXPECT_TRUE(dialog[0].flags & D_GOTFOCUS);
}

TEST_F(OfferFocusTest, ForcedRefusalTakesTheFocusAway) {
    new_probe.answers[MSG_WANTFOCUS] = D_O_K;
    // With force set, a refusal still costs the old object its focus, and the index becomes -1
    // because nobody holds it.
    gui::offer_focus(dialog, 1, &focus, true);
    EXPECT_EQ(focus, -1);
    EXPECT_EQ(old_probe.messages(), (std::vector<int>{MSG_LOSTFOCUS, MSG_DRAW}));
    EXPECT_FALSE(dialog[0].flags & D_GOTFOCUS);
    EXPECT_FALSE(dialog[1].flags & D_GOTFOCUS);
}

TEST_F(OfferFocusTest, OldObjectKeepsTheFocusWhenNobodyTakesIt) {
    // By answering MSG_LOSTFOCUS with D_WANTFOCUS the old object asks to keep the focus. Its
    // D_REDRAW is dropped as well, since the call returns 0.
    old_probe.answers[MSG_LOSTFOCUS] = D_WANTFOCUS | D_REDRAW;
    EXPECT_EQ(gui::offer_focus(dialog, -1, &focus, true), 0);
    EXPECT_EQ(focus, 0);
    EXPECT_TRUE(dialog[0].flags & D_GOTFOCUS);
    EXPECT_EQ(old_probe.messages(), (std::vector<int>{MSG_LOSTFOCUS})) << "not redrawn";

    // Same outcome by the other route: a real object is offered the focus and declines. The
    // fixture's default acceptance has to be overwritten first.
    new_probe.answers[MSG_WANTFOCUS] = D_O_K;
    old_probe.log.clear();
    EXPECT_EQ(gui::offer_focus(dialog, 1, &focus, true), 0) << "a forced refusal is no taker either";
    EXPECT_EQ(focus, 0);
}

// The wish to keep the focus counts only while there is no taker. Here the new object accepts, so
// the old one loses the focus and only its D_REDRAW is passed on.
TEST_F(OfferFocusTest, OldObjectCannotKeepTheFocusFromAnObjectThatWantsIt) {
    old_probe.answers[MSG_LOSTFOCUS] = D_WANTFOCUS | D_REDRAW;
    EXPECT_EQ(gui::offer_focus(dialog, 1, &focus, false), D_REDRAW);
    EXPECT_EQ(focus, 1);
    EXPECT_FALSE(dialog[0].flags & D_GOTFOCUS);
}

TEST_F(OfferFocusTest, NoOfferToTheFocusItselfToNobodyUnforcedOrToAHiddenObject) {
    EXPECT_EQ(gui::offer_focus(dialog, 0, &focus, true), 0);
    EXPECT_EQ(gui::offer_focus(dialog, -1, &focus, false), 0);
    // Hidden objects are ruled out before any message is sent, even when the offer is forced and
    // the object would accept.
    dialog[1].flags |= D_HIDDEN;
    EXPECT_EQ(gui::offer_focus(dialog, 1, &focus, true), 0);
    EXPECT_EQ(focus, 0);
    EXPECT_TRUE(old_probe.log.empty());
    EXPECT_TRUE(new_probe.log.empty());
}

// ---- move_focus --------------------------------------------------------------------

struct Spot {
    int x, y;
};

// One key press on a small layout. Only positions vary; the test gives every object the same size
// and a proc that accepts.
struct MoveCase {
    const char* name;
    int key;                // readkey value
    std::vector<Spot> objects;  // object 0 has the focus
    int expected;
};

// Key codes as readkey delivers them, with the scancode in the high byte. Tab also carries its
// ASCII code 9 in the low byte.
constexpr int RIGHT = KEY_RIGHT << 8, LEFT = KEY_LEFT << 8, DOWN = KEY_DOWN << 8, UP = KEY_UP << 8,
              TAB = KEY_TAB << 8 | 9;

// The distance is the step along the key's direction plus eight times the offset across it. Three
// rows off still wins, 20 + 8 * 3 = 44 against 50, but four rows off loses. Objects not ahead rank
// behind all that are: (300, 150) costs 200 + 8 * 50 = 600 and still beats (100, 101). If nothing
// lies ahead, the object furthest back is chosen, x = 20 before x = 90, so the focus wraps round.
const MoveCase move_cases[] = {
    // 50 straight across beats 20 across and 4 off the line (20 + 8 * 4 = 52).
    {"right weighs rows eight times", RIGHT, {{100, 100}, {120, 104}, {150, 100}}, 2},
    {"right takes the near one on the row", RIGHT, {{100, 100}, {150, 100}, {120, 103}}, 2},
    {"tab moves as right does", TAB, {{100, 100}, {120, 104}, {150, 100}}, 2},
    // Same column is not "to the right": far away beats one row below.
    {"right skips objects not right of it", RIGHT, {{100, 100}, {100, 101}, {300, 150}}, 2},
    {"right wraps to the nearest penalised", RIGHT, {{100, 100}, {90, 100}, {20, 100}}, 2},
    {"left weighs rows eight times", LEFT, {{100, 100}, {80, 104}, {50, 100}}, 2},
    {"left skips objects not left of it", LEFT, {{100, 100}, {100, 101}, {0, 150}}, 2},
    {"down weighs columns eight times", DOWN, {{100, 100}, {104, 120}, {100, 150}}, 2},
    {"down skips objects not below", DOWN, {{100, 100}, {101, 100}, {150, 300}}, 2},
    {"up weighs columns eight times", UP, {{100, 100}, {104, 80}, {100, 50}}, 2},
    {"up skips objects not above", UP, {{100, 100}, {101, 100}, {150, 0}}, 2},
    {"other keys move nothing", KEY_A << 8 | 'a', {{100, 100}, {120, 100}}, 0},
};

class MoveFocusTest : public ToolkitTest {};

TEST_F(MoveFocusTest, EachKeyPicksTheNearestObjectByItsDistance) {
    for (const MoveCase& c : move_cases) {
        SCOPED_TRACE(c.name);
        std::vector<DIALOG> dialog;
        // Since every object accepts, the first one offered the focus gets it, and the resulting
        // index shows which was judged nearest.
        for (const Spot& s : c.objects) dialog.push_back(object(accepting_proc, s.x, s.y, 10, 10));
        dialog.push_back(end_of_dialog());
        int focus = 0;
        gui::move_focus(dialog.data(), c.key, &focus);
        EXPECT_EQ(focus, c.expected);
    }
}

// Candidates are tried in order of distance until one accepts: the object 20 pixels away declines,
// so the one 60 away gets the focus.
TEST_F(MoveFocusTest, ARefusingObjectIsPassedOver) {
    DIALOG dialog[] = {object(accepting_proc, 100, 100, 10, 10), object(refusing_proc, 120, 100, 10, 10),
                       object(accepting_proc, 160, 100, 10, 10), end_of_dialog()};
    int focus = 0;
    gui::move_focus(dialog, RIGHT, &focus);
    EXPECT_EQ(focus, 2);
}

TEST_F(MoveFocusTest, WithoutFocusTheLowestIndexThatAcceptsGetsIt) {
    // Positions are ignored: index is the distance.
    for (int key : {TAB, RIGHT, UP}) {
        // Object 1 is far off at (600, 400) and object 2 almost at the origin, so choosing by
        // position would give 2.
        DIALOG dialog[] = {object(refusing_proc, 0, 0, 10, 10), object(accepting_proc, 600, 400, 10, 10),
                           object(accepting_proc, 1, 0, 10, 10), end_of_dialog()};
        int focus = -1;
        gui::move_focus(dialog, key, &focus);
        EXPECT_EQ(focus, 1) << "key " << key;
    }
}

TEST_F(MoveFocusTest, OnlyTheFirst512OtherObjectsAreCandidates) {
    // Object 0 has the focus; 1 … 512 refuse; 513, the nearest, would accept.
    std::vector<DIALOG> dialog;
    // The focused object is not a candidate itself, which is why the list of 512 ends at index 512
    // and not at 511.
    dialog.push_back(object(accepting_proc, 0, 0, 10, 10));
    for (int i = 1; i <= 512; ++i) dialog.push_back(object(refusing_proc, 300, 300, 10, 10));
    dialog.push_back(object(accepting_proc, 10, 0, 10, 10));
    dialog.push_back(end_of_dialog());
    int focus = 0;
    // Object 513 is only 10 pixels to the right and would win at once if it were considered. The
    // focus staying at 0 shows that candidates are gathered by index before distances matter.
    gui::move_focus(dialog.data(), RIGHT, &focus);
    EXPECT_EQ(focus, 0);

    // The 512th candidate is still in the list.
    dialog[512].proc = accepting_proc;
    // Object 512 is 300 + 8 * 300 = 2700 away and still gets the focus, as the nearer 513 remains
    // left out.
    gui::move_focus(dialog.data(), RIGHT, &focus);
    EXPECT_EQ(focus, 512);
}

// With nothing focused no object is left out of the count, so the list holds indices 0 to 511. The
// only willing object, at 512, is one too late and the focus stays at -1.
TEST_F(MoveFocusTest, WithoutFocusTheLimitCountsFromObjectZero) {
    std::vector<DIALOG> dialog;
    for (int i = 0; i < 512; ++i) dialog.push_back(object(refusing_proc, 0, 0, 10, 10));
    dialog.push_back(object(accepting_proc, 0, 0, 10, 10));
    dialog.push_back(end_of_dialog());
    int focus = -1;
    gui::move_focus(dialog.data(), TAB, &focus);
    EXPECT_EQ(focus, -1);
}

// ---- object under the pointer -----------------------------------------------------

class UnderMouseTest : public ToolkitTest {};

TEST_F(UnderMouseTest, HighestVisibleObjectWithTheRightEdgesOpen) {
    Probe a, b;
    DIALOG dialog[] = {probe(a, 10, 10, 100, 100), probe(b, 50, 50, 20, 20), object(refusing_proc, 0, 0, 0, 0),
                       end_of_dialog()};
    // The first object covers 10 to 109 and the second 50 to 69, on both axes. Where they overlap
    // the higher index wins, as it is drawn on top; (70, 69) is just past the second and falls to
    // the first.
    struct { int x, y, expected; } cases[] = {
        {10, 10, 0}, {109, 109, 0}, {110, 50, -1}, {50, 110, -1}, {9, 50, -1},
        {50, 50, 1}, {69, 69, 1},   {70, 69, 0},   {0, 0, -1},    // zero size is never under it
    };
    for (const auto& c : cases) {
        harness::play("move " + std::to_string(c.x) + " " + std::to_string(c.y));
        EXPECT_EQ(gui::object_under_mouse(dialog), c.expected) << c.x << "," << c.y;
    }
    // A hidden object does not block the one beneath it.
    dialog[1].flags |= D_HIDDEN;
    harness::play("move 55 55");
    EXPECT_EQ(gui::object_under_mouse(dialog), 0);
}

// ---- broadcast --------------------------------------------------------------------

class BroadcastTest : public ToolkitTest {};

TEST_F(BroadcastTest, SkipsHiddenObjectsAndReportsTheLastAnswer) {
    Probe p[4];
    DIALOG dialog[] = {probe(p[0], 0, 0, 1, 1), probe(p[1], 0, 0, 1, 1), probe(p[2], 0, 0, 1, 1, D_HIDDEN),
                       probe(p[3], 0, 0, 1, 1), end_of_dialog()};
    // Each object answers with a different bit, so the combined result shows exactly whose answers
    // were counted.
    p[0].answers[MSG_IDLE] = D_REDRAW;
    p[1].answers[MSG_IDLE] = D_CLOSE;
    p[2].answers[MSG_IDLE] = D_WANTFOCUS;
    int ret = -1;
    // The result is all the answers or-ed together, while ret receives the index of the last
    // object whose answer was not zero.
    EXPECT_EQ(gui::dialog_broadcast(dialog, MSG_IDLE, 7, &ret), D_REDRAW | D_CLOSE);
    EXPECT_EQ(ret, 1) << "the hidden object and the silent last one set nothing";
    EXPECT_EQ(p[2].log.size(), 0u);
    ASSERT_EQ(p[3].log.size(), 1u);
    EXPECT_EQ(p[3].log[0].c, 7);
}

TEST_F(BroadcastTest, DrawingHidesThePointerAndShowsItAfter) {
    Probe p;
    DIALOG dialog[] = {probe(p, 0, 0, 1, 1), end_of_dialog()};
    // The pointer has to be visible beforehand, or the checks could not tell hiding it from
    // leaving it as it was.
    input::show_pointer();
    gui::dialog_broadcast(dialog, MSG_DRAW, 0);
    EXPECT_FALSE(p.log[0].pointer_shown);
    EXPECT_TRUE(input::pointer_shown());
    gui::dialog_broadcast(dialog, MSG_IDLE, 0);
    EXPECT_TRUE(p.log[1].pointer_shown) << "other messages leave the pointer alone";
}

TEST_F(BroadcastTest, ANestedDrawingKeepsThePointerHiddenUntilTheOuterOneEnds) {
    // A container that draws an inner dialog inside the outer broadcast, as the
    // main screen's panel area does.
    Probe inner_probe, after;
    DIALOG inner[] = {probe(inner_probe, 0, 0, 1, 1), end_of_dialog()};
    Probe container;
    // Drawing the container starts a second broadcast while the first is still running.
    container.hook = [&inner](int msg, DIALOG*, int) {
        if (msg == MSG_DRAW) gui::dialog_broadcast(inner, MSG_DRAW, 0);
        return D_O_K;
    };
    DIALOG outer[] = {probe(container, 0, 0, 1, 1), probe(after, 0, 0, 1, 1), end_of_dialog()};
    input::show_pointer();
    gui::dialog_broadcast(outer, MSG_DRAW, 0);
    EXPECT_FALSE(inner_probe.log[0].pointer_shown);
    // This object is drawn after the inner broadcast has ended but before the outer one has. If
    // the inner one simply showed the pointer again when it finished, it would be visible here.
    EXPECT_FALSE(after.log[0].pointer_shown);
    EXPECT_TRUE(input::pointer_shown());
}

// ---- centring and colours ----------------------------------------------------------

class CentreTest : public ToolkitTest {};

TEST_F(CentreTest, BoundingBoxOfAllObjectsIsCentred) {
    // Box (10, 10)-(221, 321), hidden object included: 211 x 311.
    DIALOG dialog[] = {object(refusing_proc, 10, 10, 100, 50), object(refusing_proc, 200, 300, 21, 20),
                       object(refusing_proc, 40, 40, 1, 281, 0, 0, D_HIDDEN), end_of_dialog()};
    // Every object is shifted by the same amount, so the layout within the dialog is kept.
    gui::centre_dialog_on_screen(dialog);
    // Gives dx = 214 - 10 = 204 and dy = 84 - 10 = 74, both halves rounded down. The hidden object
    // alone sets the bottom edge at 40 + 281 = 321; without it the box would end at 320 and dy
    // would be 75.
    const int dx = (640 - 211) / 2 - 10, dy = (480 - 311) / 2 - 10;
    EXPECT_EQ(dialog[0].x, 10 + dx);
    EXPECT_EQ(dialog[0].y, 10 + dy);
    EXPECT_EQ(dialog[1].x, 200 + dx);
    EXPECT_EQ(dialog[1].y, 300 + dy);
    EXPECT_EQ(dialog[2].x, 40 + dx);
    EXPECT_EQ(dialog[2].y, 40 + dy);
    EXPECT_EQ(dialog[0].x, 214) << "left edge at (640 - 211) / 2";
    EXPECT_EQ(dialog[0].y, 84) << "top edge at (480 - 311) / 2";
}

TEST_F(CentreTest, SetDialogColorsWritesEveryObject) {
    DIALOG dialog[] = {object(refusing_proc, 0, 0, 1, 1), object(refusing_proc, 0, 0, 1, 1, 0, 0, D_HIDDEN),
                       end_of_dialog()};
    gui::set_dialog_colors(dialog, 12, 34);
    // The second object is hidden and still has to receive the colours, so that it looks right if
    // it is shown later.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dialog[i].fg, 12);
        EXPECT_EQ(dialog[i].bg, 34);
    }
}

}  // namespace
