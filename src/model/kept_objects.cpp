// The kept objects of the bank, and how the user is told about them.
#include "model/kept_objects.h"

#include <algorithm>
#include <cctype>
#include <cstring>

KeptObjectSet kept_objects;

namespace {

using Kinds = std::vector<std::pair<std::string, int>>;

void count_kind(Kinds& kinds, const std::string& name) {
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == name; });
    if (it == kinds.end()) kinds.emplace_back(name, 1);
    else ++it->second;
}

// Most numerous first, ties in the order they first came.
void sort_kinds(Kinds& kinds) {
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
}

bool same_letters(const std::string& text, const char* name) {
    return std::equal(text.begin(), text.end(), name, name + std::strlen(name), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

// Counts the types of the records a name-only layout drops, each type once
// for the object; false when there are none.
bool count_dropped(const PropertyList& properties, const char* kept_name, Kinds& kinds) {
    Kinds own;
    for (const PropertyRecord& p : properties) {
        const bool kept = p.type == static_cast<uint32_t>(DAT_NAME) && (!kept_name || same_letters(p.text, kept_name));
        if (!kept) count_kind(own, type_name(p.type));
    }
    for (const auto& k : own) count_kind(kinds, k.first);
    return !own.empty();
}

}  // namespace

int kept_object_count(const KeptObjectSet& kept) {
    return static_cast<int>(std::count_if(kept.objects.begin(), kept.objects.end(),
                                          [](const KeptObject& o) { return !o.edited(); }));
}

std::string type_name(uint32_t type) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) name += static_cast<char>((type >> shift) & 0xff);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::vector<std::pair<std::string, int>> kept_object_kinds(const KeptObjectSet& kept) {
    Kinds kinds;
    for (const KeptObject& o : kept.objects)
        if (!o.edited()) count_kind(kinds, type_name(o.type));
    sort_kinds(kinds);
    return kinds;
}

PropertiesBeyondNames properties_beyond_names(const SPRITE_BANK& bank, const KeptObjectSet& kept) {
    PropertiesBeyondNames beyond;
    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next) {
        const size_t serial = static_cast<size_t>(e->file_serial);
        if (e->bitmap && serial > 0 && serial <= kept.sprite_properties.size())
            beyond.sprites += count_dropped(kept.sprite_properties[serial - 1], nullptr, beyond.kinds);
    }
    for (const KeptObject& o : kept.objects)
        if (o.edited_palette) beyond.palette = count_dropped(o.properties, "PAL", beyond.kinds) || beyond.palette;
    sort_kinds(beyond.kinds);
    return beyond;
}

namespace {

// The total, the first `shown` kinds by count and name, the others as "+n"
// ("and n more"); the total alone when no kind is shown.
int total_of(const Kinds& kinds) {
    int total = 0;
    for (const auto& k : kinds) total += k.second;
    return total;
}

std::string summary_of(const Kinds& kinds, size_t shown) {
    const int total = total_of(kinds);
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

// "3072 trailing bytes"; shortened, a count of more than four digits in
// KB or MB, rounded up ("12K trailing bytes").
std::string trailing_text(size_t n, bool shortened) {
    constexpr size_t LONGEST_EXACT = 9999, KB = 1024, MB = KB * KB;
    std::string count = std::to_string(n);
    if (shortened && n > LONGEST_EXACT)
        count = n <= LONGEST_EXACT * KB ? std::to_string((n + KB - 1) / KB) + "K" : std::to_string((n + MB - 1) / MB) + "M";
    return count + (n == 1 ? " trailing byte" : " trailing bytes");
}

// The texts a summary may be, longest first.  The bytes after the objects
// are the odd part of a file, so their account is the last to go: the
// objects' account folds first, down to their count and at last to nothing.
std::vector<std::string> summaries(const Kinds& kinds, size_t after) {
    const std::string exact = trailing_text(after, false), shortened = trailing_text(after, true);
    const std::string tail = after == 0 ? "" : ", " + exact;
    std::vector<std::string> texts;
    for (size_t shown = kinds.size(); shown > 0; --shown) texts.push_back(summary_of(kinds, shown) + tail);
    if (!kinds.empty()) texts.push_back(summary_of(kinds, 0) + tail);
    if (after == 0) return texts;
    if (!kinds.empty()) {
        const std::string total = "Kept " + std::to_string(total_of(kinds));
        texts.push_back(total + " + " + exact);
        texts.push_back(total + " + " + shortened);
    }
    texts.push_back("Kept " + exact);
    texts.push_back("Kept " + shortened);
    return texts;
}

}  // namespace

std::string kept_summary(const KeptObjectSet& kept, const std::function<bool(const std::string&)>& fits) {
    const std::vector<std::string> texts = summaries(kept_object_kinds(kept), kept.after_objects.size());
    for (const std::string& text : texts)
        if (fits(text)) return text;
    return texts.empty() ? "" : texts.back();
}
