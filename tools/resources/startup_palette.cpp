#include "startup_palette.h"

#include <algorithm>
#include <cmath>

namespace res {
namespace {

// The grid shows the palette column by column, 16 entries to a column, so
// every group below fills whole columns:
//   column 0       black, the eight interface colours, seven pure colours
//   columns 1-12   twelve hues, each from near black to the full colour and on
//                  towards white
//   column 13      skin tones, dark to light
//   column 14      earth tones: browns, olive, khaki, sand
//   column 15      grey ramp ending in white at 255, the first drawing colour
constexpr int HUES = 12, RAMP = 16;

const uint8_t kInterface[8][3] = {
    {0, 0, 0}, {20, 20, 20}, {40, 40, 40}, {63, 63, 63},
    {59, 61, 0}, {0, 19, 31}, {8, 24, 36}, {24, 40, 52},
};

const uint8_t kPure[7][3] = {
    {63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {0, 63, 63}, {63, 0, 63}, {63, 63, 0}, {63, 32, 0},
};

const uint8_t kSkin[RAMP][3] = {
    {14, 7, 4},   {18, 9, 5},   {22, 12, 7},  {26, 14, 9},  {30, 17, 11}, {34, 20, 13},
    {38, 24, 16}, {42, 27, 19}, {46, 30, 22}, {49, 34, 25}, {52, 37, 29}, {55, 41, 33},
    {57, 44, 37}, {59, 48, 41}, {61, 52, 46}, {63, 56, 51},
};

const uint8_t kEarth[RAMP][3] = {
    {12, 8, 4},   {18, 12, 6},  {24, 16, 8},  {30, 20, 10}, {36, 25, 13}, {42, 30, 16},
    {16, 18, 8},  {22, 26, 11}, {30, 34, 16}, {38, 38, 22}, {44, 42, 28}, {50, 46, 32},
    {54, 50, 38}, {57, 54, 43}, {60, 57, 48}, {62, 60, 54},
};

void set(PaletteData& p, int i, const uint8_t rgb[3]) {
    for (int c = 0; c < 3; ++c) p.rgb[i][c] = rgb[c];
}

uint8_t clamp63(double v) {
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 63));
}

// Hue h (0..HUES-1) as a fully saturated colour, components 0..1.
void hue_color(int h, double out[3]) {
    const double hh = h * 6.0 / HUES;
    const double x = 1.0 - std::fabs(std::fmod(hh, 2.0) - 1.0);
    const int sector = static_cast<int>(hh) % 6;
    const double table[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    for (int c = 0; c < 3; ++c) out[c] = table[sector][c];
}

// Step s of a ramp: steps 0 to 9 brighten from near black to the full colour,
// steps 10 to 15 lighten it towards white.
void ramp_step(const double full[3], int s, uint8_t out[3]) {
    for (int c = 0; c < 3; ++c) {
        double v;
        if (s <= 9)
            v = full[c] * (s + 1) / 10.0;
        else
            v = full[c] + (1.0 - full[c]) * (s - 9) / 7.0;
        out[c] = clamp63(v * 63.0);
    }
}

}  // namespace

PaletteData make_start_palette() {
    PaletteData p;
    const uint8_t black[3] = {0, 0, 0};
    set(p, 0, black);
    for (int i = 0; i < 8; ++i) set(p, 1 + i, kInterface[i]);
    for (int i = 0; i < 7; ++i) set(p, 9 + i, kPure[i]);
    for (int h = 0; h < HUES; ++h) {
        double full[3];
        hue_color(h, full);
        for (int s = 0; s < RAMP; ++s) {
            uint8_t rgb[3];
            ramp_step(full, s, rgb);
            set(p, RAMP * (1 + h) + s, rgb);
        }
    }
    for (int s = 0; s < RAMP; ++s) {
        set(p, RAMP * 13 + s, kSkin[s]);
        set(p, RAMP * 14 + s, kEarth[s]);
        const uint8_t v = static_cast<uint8_t>(4 + s * 59 / 15);
        const uint8_t grey[3] = {v, v, v};
        set(p, RAMP * 15 + s, grey);
    }
    return p;
}

}  // namespace res
