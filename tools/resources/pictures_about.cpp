// The About panel's picture, 81 x 128: a pelican, the program's name and its
// version; and the desktop icon, the same pelican on the same water.
#include "core/version.h"
#include "pixel_font.h"
#include "resource_table.h"

namespace res {
namespace {

constexpr int ABOUT_W = 81, ABOUT_H = 128;

// Each pixel of `src` drawn as a `scale` x `scale` block.
void overlay_scaled(Picture& dst, const Picture& src, int x, int y, int scale) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (int v = src.get(i, j))
                fill_rect(dst, x + i * scale, y + j * scale, x + i * scale + scale - 1,
                          y + j * scale + scale - 1, v);
}

// Text at twice the size, with a black shadow one block down and right.
void big_text(Picture& p, const std::string& text, int cx, int y, int v) {
    const int scale = 2, advance = (GLYPH_W + 1) * scale;
    const int width = static_cast<int>(text.size()) * advance - scale;
    Picture letters(width, GLYPH_H * scale, CLEAR);
    int x = 0;
    for (unsigned char ch : text) {
        const Glyph& g = base_glyph(ch);
        for (int j = 0; j < GLYPH_H; ++j)
            for (int i = 0; i < GLYPH_W; ++i)
                if (g.on(i, j))
                    fill_rect(letters, x + i * scale, j * scale, x + i * scale + scale - 1,
                              j * scale + scale - 1, v);
        x += advance;
    }
    Picture shadow = letters;
    for (uint8_t& px : shadow.px)
        if (px) px = BLACK;
    overlay(p, shadow, cx - width / 2 + 1, y + 1);
    overlay(p, letters, cx - width / 2, y);
}

Picture pelican() {
    return art_picture({
        "..........kkkk................",
        ".........kwwwwk...............",
        "........kwwwwwwk..............",
        "........kwwkwwwkkkkkkkkkkk....",
        "........kwwwwwwyyyyyyyyyyyk...",
        ".........kwwwwwkyyyyyyyyyyyk..",
        ".........kwwwwk.kyyyyyyyyyk...",
        "..........kwwk...kyyyyyyyk....",
        "..........kwwk....kkkkkkk.....",
        ".........kwwwk................",
        "........kwwwwwk...............",
        ".......kwwwwwwwk..............",
        "......kwwwwwwwwwkk............",
        ".....kwwwgwwwwwwwwk...........",
        "....kwwggwwwwwwwwwwk..........",
        "...kwwgggwwwwwwwwwwk..........",
        "..kwggggwwwwwwwwwwk...........",
        "..kkggggwwwwwwwwwk............",
        ".....kkkkwwwwwwkk.............",
        ".........kyk.kyk..............",
        "........kyyk.kyyk.............",
        "........kkkk.kkkk.............",
    });
}

}  // namespace

void add_about_picture(ResourceTable& t) {
    Picture p(ABOUT_W, ABOUT_H, DARK_BLUE);
    // Water under the bird, in bands of the interface blues.
    fill_rect(p, 0, 58, ABOUT_W - 1, 66, BLUE);
    for (int x = 0; x < ABOUT_W; x += 6) hline(p, x, x + 2, 60, LIGHT_BLUE);
    for (int x = 3; x < ABOUT_W; x += 6) hline(p, x, x + 2, 63, LIGHT_BLUE);
    overlay_scaled(p, pelican(), 8, 8, 2);
    big_text(p, "Pelkin", ABOUT_W / 2, 74, YELLOW);
    caption_centred(p, "sprite", ABOUT_W / 2, 98, WHITE, Caption::REGULAR);
    caption_centred(p, "editor", ABOUT_W / 2, 107, WHITE, Caption::REGULAR);
    caption_centred(p, "v" PELKIN_VERSION, ABOUT_W / 2, 118, LIGHT_BLUE, Caption::REGULAR);
    t.picture(RES_ABOUT_PICTURE, "ABOUT", p);
}

Picture make_desktop_icon() {
    Picture p(ICON_SIZE, ICON_SIZE, CLEAR);
    // A dark blue tile with cut corners, water across its lower third.
    fill_rect(p, 2, 0, ICON_SIZE - 3, ICON_SIZE - 1, DARK_BLUE);
    fill_rect(p, 0, 2, ICON_SIZE - 1, ICON_SIZE - 3, DARK_BLUE);
    fill_rect(p, 1, 1, ICON_SIZE - 2, ICON_SIZE - 2, DARK_BLUE);
    fill_rect(p, 1, 46, ICON_SIZE - 2, 56, BLUE);
    for (int x = 2; x < ICON_SIZE - 2; x += 6) hline(p, x, x + 2, 49, LIGHT_BLUE);
    for (int x = 5; x < ICON_SIZE - 2; x += 6) hline(p, x, x + 2, 53, LIGHT_BLUE);
    overlay_scaled(p, pelican(), 2, 6, 2);
    return p;
}

}  // namespace res
