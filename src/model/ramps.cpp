// The ramps of the palette and the step a shade takes along them.
#include "model/ramps.h"

#include <algorithm>

RampSet ramps;

Ramp ramp_between(int from, int to) {
    Ramp r;
    const int step = from <= to ? 1 : -1;
    for (int i = from;; i += step) {
        r.entries.push_back(static_cast<unsigned char>(i));
        if (i == to) break;
    }
    return r;
}

bool valid_ramp(const Ramp& ramp) {
    if (ramp.entries.size() < MIN_RAMP_ENTRIES) return false;
    bool seen[256] = {};
    for (unsigned char e : ramp.entries) {
        if (seen[e]) return false;
        seen[e] = true;
    }
    return true;
}

bool add_ramp(RampSet& set, const Ramp& ramp) {
    if (!valid_ramp(ramp) || set.list.size() >= MAX_RAMPS) return false;
    if (std::find(set.list.begin(), set.list.end(), ramp) != set.list.end()) return false;
    set.list.push_back(ramp);
    return true;
}

bool add_spread_ramp(RampSet& set, int a, int b) {
    return add_ramp(set, ramp_between(std::min(a, b), std::max(a, b)));
}

int shaded_entry(const RampSet& set, int index, bool toward_first) {
    for (const Ramp& r : set.list) {
        const auto at = std::find(r.entries.begin(), r.entries.end(), static_cast<unsigned char>(index));
        if (at == r.entries.end()) continue;
        if (toward_first) return at == r.entries.begin() ? index : *(at - 1);
        return at + 1 == r.entries.end() ? index : *(at + 1);
    }
    return index;
}
