// Settings that the configuration file keeps and the Prefs panel shows.  Other
// parts read them here; the Prefs panel and the configuration reader change them.
#pragma once

// grid_value from here on means "no grid"; its low byte keeps the grid colour
// (which colours the border meanwhile).
constexpr int NO_GRID = 256;
constexpr int GRID_COLOR_MASK = 0xFF;

// Where the onion skin lies: behind the sprite, as a silhouette on its
// colour-0 pixels only, or in front of every pixel as a dither of screen
// pixels within each cell (only at cells of 3 screen pixels or more, where
// half a cell still shows the sprite's own colour).
enum class OnionPlace { behind = 0, in_front = 1 };
constexpr int ONION_PLACE_COUNT = 2;
// The magenta of the start-up palette, a colour sprites seldom use, so that
// the skin is not taken for drawn pixels.
constexpr int DEFAULT_ONION_COLOR = 13;

// The onion skin (F3, the Prefs panel): the frames before and after the one
// being drawn, shown by the canvas and never drawn into the sprite.
struct OnionSettings {
    bool on = false;
    OnionPlace place = OnionPlace::behind;
    int reach = 1;                     // frames back and forth, 1 … 3
    int color = DEFAULT_ONION_COLOR;   // palette index of the skin
};

struct EditorSettings {
    // Below 256: palette index of the grid lines, grid on.  256 or more: no grid,
    // and the low byte is the colour of the border around the image.
    int grid_value = 3;
    // Row of the Prefs grid list: 0 Black, 1 Gray, 2 Custom, 3 No grid.
    int grid_row = 0;
    // Start-up gives these their configured values (or the configuration's
    // defaults: "Gray" row, square pixels on) before the screen is drawn.
    bool square_pixels = false;
    bool preview_aspect = true;   // "320x240 aspect on preview"
    bool masked_boxes = true;     // brush stamps leave colour 0 out
    bool tc_pbm = false;          // "TC pbm": the one-byte PBM header ("Xlib pbm (tc)")
    bool play_anim_in_grid = false;
    bool save_prefs = true;       // "Save prefs when exiting"
    // The window scale asked for with --scale (1..4), which later starts ask
    // for again; 0 when none was, and the scale is chosen for the desktop.
    int window_scale = 0;
    OnionSettings onion;
};

extern EditorSettings settings;
