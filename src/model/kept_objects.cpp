// The kept objects of the bank, and how the user is told about them.
#include "model/kept_objects.h"

#include <algorithm>

KEPT_OBJECTS kept_objects;

int kept_object_count(const KEPT_OBJECTS& kept) {
    return static_cast<int>(std::count_if(kept.objects.begin(), kept.objects.end(),
                                          [](const KEPT_OBJECT& o) { return !o.edited_palette; }));
}

std::string type_name(uint32_t type) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) name += static_cast<char>((type >> shift) & 0xff);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::vector<std::pair<std::string, int>> kept_object_kinds(const KEPT_OBJECTS& kept) {
    std::vector<std::pair<std::string, int>> kinds;
    for (const KEPT_OBJECT& o : kept.objects) {
        if (o.edited_palette) continue;
        const std::string name = type_name(o.type);
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == name; });
        if (it == kinds.end()) kinds.emplace_back(name, 1);
        else ++it->second;
    }
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return kinds;
}

namespace {

// The total, the first `shown` kinds by count and name, the others as "+n"
// ("and n more"); the total alone when no kind is shown.
std::string summary_of(const std::vector<std::pair<std::string, int>>& kinds, size_t shown) {
    int total = 0;
    for (const auto& k : kinds) total += k.second;
    if (shown == 0) return "Kept " + std::to_string(total) + (total == 1 ? " object" : " objects");
    std::string text = "Kept " + std::to_string(total) + ":";
    int rest = total;
    for (size_t i = 0; i < shown; ++i) {
        text += " " + std::to_string(kinds[i].second) + " " + kinds[i].first;
        rest -= kinds[i].second;
    }
    if (rest > 0) text += " +" + std::to_string(rest);
    return text;
}

}  // namespace

std::string kept_summary(const KEPT_OBJECTS& kept, const std::function<bool(const std::string&)>& fits) {
    const auto kinds = kept_object_kinds(kept);
    if (kinds.empty()) return "";
    for (size_t shown = kinds.size(); shown > 0; --shown) {
        std::string text = summary_of(kinds, shown);
        if (fits(text)) return text;
    }
    return summary_of(kinds, 0);
}
