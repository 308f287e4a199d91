#include "gui/contrast.h"

#include <algorithm>
#include <cmath>

namespace gui {
namespace {

double linear(int c6) {
    const double s = widened_component(c6) / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

}  // namespace

int widened_component(int c) { return ((c << 2) | (c >> 4)) & 0xFF; }

double relative_luminance(const RGB& c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast_ratio(const RGB& a, const RGB& b) {
    const double la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace gui
