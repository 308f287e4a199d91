#include "model/palette.h"

PALETTE edit_palette;
int current_color = 255;
int second_color = 0;
