// An 8-bit picture of the resource datafile and the few drawing primitives the
// pictures are made with.
//
// Pixel values are interface colour slots, not palette indices: value v from 1
// to 8 is slot v - 1, and 0 is left alone when the editor re-colours its
// pictures (and is the transparent colour of the mouse pointers).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace res {

// The eight slot values, named as the interface uses them.
enum Ink : uint8_t {
    CLEAR = 0,
    BLACK = 1,
    DARK_GREY = 2,
    GREY = 3,
    WHITE = 4,
    YELLOW = 5,
    DARK_BLUE = 6,
    BLUE = 7,
    LIGHT_BLUE = 8,
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;

    Picture() = default;
    Picture(int width, int height, int fill = CLEAR);

    // Drawing outside the picture is clipped.
    void put(int x, int y, int v);
    int get(int x, int y) const;  // -1 outside
};

struct Point {
    int x, y;
};

void fill_rect(Picture& p, int x0, int y0, int x1, int y1, int v);
void rect(Picture& p, int x0, int y0, int x1, int y1, int v);
void hline(Picture& p, int x0, int x1, int y, int v);
void vline(Picture& p, int x, int y0, int y1, int v);
void line(Picture& p, int x0, int y0, int x1, int y1, int v);
// A line drawn with a square pen `size` pixels wide, its top-left on the path.
void thick_line(Picture& p, int x0, int y0, int x1, int y1, int size, int v);
// Discs and rings centred on (cx, cy) in half pixels, so that a picture of even
// width can have its shape centred between two columns.
void disc2(Picture& p, int cx2, int cy2, int r2, int v);
void ring2(Picture& p, int cx2, int cy2, int outer2, int inner2, int v);
// Pixels whose centre lies within `r` of the segment a-b (coordinates of
// pixel centres are x + 0.5, y + 0.5).
void capsule(Picture& p, double ax, double ay, double bx, double by, double r, int v);
// Part of a ring around (cx, cy) between radii r_in and r_out, from angle a0
// to a1 in degrees, counted anticlockwise from east (90 is up); a0 > a1 wraps
// through 0.
void arc(Picture& p, double cx, double cy, double r_in, double r_out, double a0, double a1, int v);
// Filled polygon (pixel centres inside the outline, edges included).
void polygon(Picture& p, const std::vector<Point>& corners, int v);
// Every pixel of value `inside` that touches (four ways) a pixel of another
// value, or the picture's edge, becomes `edge`: outlines filled shapes.
void outline_region(Picture& p, int inside, int edge);
// Copies `src` onto `dst` at (x, y), leaving out pixels of value CLEAR.
void overlay(Picture& dst, const Picture& src, int x, int y);

// Text art: one string per row; '.' and ' ' leave the pixel alone, and the
// letters k d g w y n b l stand for black, dark grey, grey, white, yellow,
// dark blue, blue and light blue; 'o' writes 0.
void art(Picture& p, int x, int y, const std::vector<std::string>& rows);
Picture art_picture(const std::vector<std::string>& rows, int fill = CLEAR);

// Captions drawn with the generator's pixel font (pixel_font.h).
enum class Caption { REGULAR, BOLD };
int caption_width(const std::string& text, Caption style);
void caption(Picture& p, const std::string& text, int x, int y, int v, Caption style);
// Centred horizontally on cx, top at y.
void caption_centred(Picture& p, const std::string& text, int cx, int y, int v, Caption style);

}  // namespace res
