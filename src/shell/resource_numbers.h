// The index of every object of the resource datafile pelkin.dat.  The editor
// finds each object by its index, never by name, and the generator
// (tools/resources) fills each index with the object named here, so both
// include this one list: it depends on nothing, not even Allegro.
//
// Buttons have two pictures, released and then pressed at the next index;
// the dialogs rely on that order (a pressed picture is its released one + 1).
#pragma once

enum ResourceIndex {
    RES_ANIM_START_UP = 0, RES_ANIM_START_DOWN = 1,  // "Set", beside the START and END boxes
    RES_ANIM_TRANSPORT_A_UP = 2, RES_ANIM_TRANSPORT_A_DOWN = 3,  // one frame back
    RES_ANIM_TRANSPORT_B_UP = 4, RES_ANIM_TRANSPORT_B_DOWN = 5,  // one frame on
    RES_BANK_DELETE_UP = 6, RES_BANK_DELETE_DOWN = 7,
    RES_BANK_STORE_UP = 8, RES_BANK_STORE_DOWN = 9,
    RES_BANK_INSERT_UP = 10, RES_BANK_INSERT_DOWN = 11,
    RES_BANK_FETCH_UP = 12, RES_BANK_FETCH_DOWN = 13,
    RES_SCROLL_DOWN_UP = 14, RES_SCROLL_DOWN_DOWN = 15,
    RES_SLIDER_LEFT_UP = 16, RES_SLIDER_LEFT_DOWN = 17,
    RES_SLIDER_RIGHT_UP = 18, RES_SLIDER_RIGHT_DOWN = 19,
    RES_SCROLL_UP_UP = 20, RES_SCROLL_UP_DOWN = 21,
    RES_CHECK_ON = 22, RES_CHECK_ON_PRESSED = 23,
    RES_CHECK_OFF = 24, RES_CHECK_OFF_PRESSED = 25,
    RES_TOOL_CIRCLE = 26, RES_TOOL_FILLED_CIRCLE = 27,
    RES_FILL_SPRITE_UP = 28, RES_FILL_SPRITE_DOWN = 29,
    RES_COPY_UP = 30, RES_COPY_DOWN = 31,  // the Tools panel's block buttons
    RES_CUT_UP = 32, RES_CUT_DOWN = 33,
    RES_SPEED_DOWN_UP = 34, RES_SPEED_DOWN_DOWN = 35,
    RES_TOOL_PEN = 36,
    RES_OUTLINE_UP = 37, RES_OUTLINE_DOWN = 38,
    // 39 … 48: the Disk Op panel's five place buttons a:, c:, d:, e:, f:,
    // a pair each, in the order of the places.
    RES_DRIVE_FIRST = 39,
    RES_DISKOP_KILL_UP = 49, RES_DISKOP_KILL_DOWN = 50,
    RES_DISKOP_SAVE_UP = 51, RES_DISKOP_SAVE_DOWN = 52,
    RES_DISKOP_PARENT_UP = 53, RES_DISKOP_PARENT_DOWN = 54,
    RES_SHIFT_DOWN_UP = 55, RES_SHIFT_DOWN_DOWN = 56,
    RES_TOOL_FLOOD_FILL = 57,
    RES_MIRROR_UP = 58, RES_MIRROR_DOWN = 59,
    RES_FLIP_UP = 60, RES_FLIP_DOWN = 61,
    RES_FONT_DEFAULT = 62, RES_FONT_OLD = 63, RES_FONT_FUNNY = 64,
    RES_FONT_MESSAGE = 65,
    RES_START_PALETTE = 66,
    RES_SPEED_UP_UP = 67, RES_SPEED_UP_DOWN = 68,
    RES_SHIFT_LEFT_UP = 69, RES_SHIFT_LEFT_DOWN = 70,
    RES_TOOL_LINE = 71,
    RES_FONT_SMALL = 72,
    RES_ABOUT_PICTURE = 73,
    RES_POINTER_NORMAL = 74,
    RES_POINTER_PICK = 75,
    RES_TOOL_BRUSH = 76,
    RES_PASTE_UP = 77, RES_PASTE_DOWN = 78,
    RES_UNUSED_79 = 79, RES_UNUSED_80 = 80,  // kept so that the indices after them stay
    RES_ANIM_PLAY_UP = 81, RES_ANIM_PLAY_DOWN = 82,
    RES_TOOL_BOX = 83, RES_TOOL_FILLED_BOX = 84,
    RES_ANIM_REWIND_UP = 85, RES_ANIM_REWIND_DOWN = 86,
    RES_SHIFT_RIGHT_UP = 87, RES_SHIFT_RIGHT_DOWN = 88,
    RES_TURN_CLOCKWISE_UP = 89, RES_TURN_CLOCKWISE_DOWN = 90,
    RES_TURN_ANTICLOCKWISE_UP = 91, RES_TURN_ANTICLOCKWISE_DOWN = 92,
    RES_PICK_COLOR_UP = 93, RES_PICK_COLOR_DOWN = 94,
    RES_RADIO_OFF = 95, RES_RADIO_ON = 96, RES_RADIO_PRESSED = 97,
    RES_DOT_THIN_UP = 98, RES_DOT_THIN_DOWN = 99,
    RES_DOT_THICK_UP = 100, RES_DOT_THICK_DOWN = 101,
    RES_UNDO_UP = 102, RES_UNDO_DOWN = 103,
    RES_SHIFT_UP_UP = 104, RES_SHIFT_UP_DOWN = 105,
    RES_TOOL_SHADE = 106,
    RES_COUNT = 107  // indices 0 … 106
};

// The number of place buttons from RES_DRIVE_FIRST on.
constexpr int RES_DRIVE_COUNT = 5;
static_assert(RES_DRIVE_FIRST + 2 * RES_DRIVE_COUNT == RES_DISKOP_KILL_UP,
              "the place buttons' pairs fill the indices up to the Disk Op actions");
