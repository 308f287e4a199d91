// Allegro's palettes hold 6-bit components (0 to 63); PNG and GIF files hold
// 8-bit ones.  Every writer widens them the same way, so that a colour leaves
// the editor as the same 8-bit value whatever the format.
#pragma once

#include <algorithm>

// The 6-bit component c as an 8-bit one: the top bits repeated into the
// bottom, so that 0 stays 0, 63 becomes 255, and a reader's c >> 2 gives back
// exactly the component written.  Values beyond 63 are taken as 63.
inline unsigned char widen_6bit(int c) {
    c = std::clamp(c, 0, 63);
    return static_cast<unsigned char>((c << 2) | (c >> 4));
}
