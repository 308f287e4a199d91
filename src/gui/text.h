// Text output with the toolkit's own current text background, standing in for
// Allegro's deprecated text_mode/textout pair: text_mode(-1) draws transparent.
#pragma once

#include <allegro.h>

namespace gui {

// Sets the background palette index of following text (-1: transparent).
void text_mode(int background);
int current_text_mode();

// Draws `s` in the current `font` at (x, y) in palette index `color`.
void textout(BITMAP* bmp, const char* s, int x, int y, int color);

// Draws text with `&` hot-key marks: "&&" is one '&', a single '&' underlines the
// character after it (the last such mark counts).  Text is cut at 159 characters.
// Centred text is drawn around x.  A null bitmap only measures.  Returns the width.
int draw_hotkey_text(BITMAP* bmp, const char* text, int x, int y, int color, bool centred);
int hotkey_text_length(const char* text);

}  // namespace gui
