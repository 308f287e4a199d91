// The Anim panel (panel 2): the START and END boxes with their buttons, the
// animation preview, the transport buttons, "Loop", "Ping pong" and the speed.
#pragma once

#include <allegro.h>

// Positions of the panel's objects that the animation code reaches.
enum AnimPanelObject {
    ANIM_PREVIEW = 5,
    ANIM_PING_PONG_BOX = 6,
    ANIM_START_BOX = 7,
    ANIM_END_BOX = 8,
    ANIM_LOOP_BOX = 9,
    ANIM_REWIND_BUTTON = 10,
    ANIM_STEP_BACK_BUTTON = 11,
    ANIM_PLAY_BUTTON = 12,
    ANIM_STEP_FORWARD_BUTTON = 13,
    ANIM_SET_START_BUTTON = 14,
    ANIM_SET_END_BUTTON = 15,
    ANIM_SPEED_TEXT = 16,
    ANIM_SPEED_UP_BUTTON = 18,
    ANIM_SPEED_DOWN_BUTTON = 19,
    ANIM_ANIMATIONS_BUTTON = 22,
    ANIM_OBJECT_COUNT = 31
};

extern DIALOG anim_panel_dialog[];

// Start-up and shutdown: the preview's drawing area, a sub-bitmap of the
// screen over the interior of the 136 x 136 preview box.  False when it cannot
// be made (the editor cannot run without it).
bool anim_create_preview_area();
void anim_destroy_preview_area();

// The panel's check boxes, read at every tick of playback.
bool anim_loop_on();
bool anim_ping_pong_on();

// Whether the Anim panel is the one on show.
bool anim_panel_shown();
// Redraws of the panel's objects; they draw whether or not the panel shows, so
// callers check anim_panel_shown() first.  The caller hides the pointer.
void anim_draw_preview();
void anim_draw_start_box();
void anim_draw_end_box();

// Widgets of the panel.
int anim_preview_proc(int msg, DIALOG* d, int c);
// dp: the variable (SPRITE_ENTRY**) holding the entry the box shows.
int anim_frame_box_proc(int msg, DIALOG* d, int c);
int anim_speed_text_proc(int msg, DIALOG* d, int c);
// dp: the caption, drawn in the small font.
int anim_caption_proc(int msg, DIALOG* d, int c);
// The button that opens the stored animations' pop-up (panels/anim_popup.h);
// dp: its caption, in the small font.
int anim_animations_button_proc(int msg, DIALOG* d, int c);
