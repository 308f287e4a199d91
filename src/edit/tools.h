// What the canvas needs from the drawing tools.
#pragma once

// A tool follows the pointer until the buttons are released and answers 1 if
// it changed the sprite.
using ToolProc = int (*)(int color);

extern ToolProc current_tool;   // null until a tool is chosen
extern bool brush_overlay_shown;
bool brush_tool_selected();
// Draws the brush preview with its anchor at sprite pixel (x, y).
void brush_preview(int x, int y);
