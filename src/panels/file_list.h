// A scrolling list of text rows with its own row drawing and activation: the
// Disk Op panel's file list, and the Tools panel's filter list.
#pragma once

#include <allegro.h>

// The list object's dp.  The scroll bar's d1 is the first visible entry and its
// d2 the number of entries.
struct FileListData {
    // Draws row `row` (0 … visible rows − 1) showing entry `entry` (which may be
    // past the last one: then the row is empty), highlighted or not.
    void (*draw_row)(DIALOG* list, int row, int entry, bool highlighted);
    // Called with the entry released on.
    void (*activate)(int entry);
    DIALOG* scrollbar;
};

// Rows are this many pixels apart, the first one pixel below the list's top.
constexpr int FILE_LIST_ROW_HEIGHT = 17;

// d1: the highlighted row (-1 none); d2: the number of visible rows.
int file_list_proc(int msg, DIALOG* d, int c);
