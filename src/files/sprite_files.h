// Single sprites and palettes through files: PCX images, Xlib PBM images and
// raw palette files.  Each command reports its own failures to the user.
#pragma once

// PCX palette handling of an import (the Disk Op cycle button's value).
enum PcxPaletteMode {
    PCX_LOAD_ONLY = 0,       // "Load only sprite data   "
    PCX_REMAP_ALL = 1,       // "Remap all colors        "
    PCX_REMAP_NOT_ZERO = 2,  // "Remap colors (not 0)    "
    PCX_REPLACE_PALETTE = 3  // "Replace palette         "
};
extern int pcx_palette_mode;

void import_pcx(const char* path);
void export_pcx(const char* path);

void load_palette_file(const char* path);
void save_palette_file(const char* path);

void load_pbm_sprite(const char* path);
void save_pbm_sprite(const char* path);
