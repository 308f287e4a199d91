// The tool column at the left of the editing area (main-screen object 20) and
// the pop-up from which a tool's variant is chosen.
#pragma once

#include <allegro.h>

#include "edit/tools.h"

struct TOOL_ENTRY {
    int icon;              // res_data index of a 32 x 32 image; -1 ends a table
    ToolProc proc;
    TOOL_ENTRY* variants;  // another table ending in icon -1, or null
};

// The five entries of the column.  Choosing a variant overwrites an entry's
// icon and procedure in place, so the column always shows the variant in use.
extern TOOL_ENTRY tool_table[];

// d1: the selected entry (0, the pen, at start-up); d2: the number of entries,
// counted on MSG_START; dp: the table.  Answers D_O_K to every message.
int tool_column_proc(int msg, DIALOG* d, int c);

// Shows the variants beside the column icon whose top-left corner is (x, y)
// while the button is held, and answers the index of the chosen one.
int variant_popup(TOOL_ENTRY* variants, int x, int y);
