// Counting and telling what a v2.1 save loses.
#include "codec/v21_loss.h"

#include "codec/datafile_header.h"

namespace {

std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// " (9 SAMP, 1 FONT)"
std::string kinds_text(const std::vector<std::pair<std::string, int>>& kinds) {
    std::string text;
    for (const auto& k : kinds) text += (text.empty() ? " (" : ", ") + std::to_string(k.second) + " " + k.first;
    return text.empty() ? text : text + ")";
}

std::string properties_text(const PropertiesBeyondNames& p) {
    if (p.sprites == 0) return "the properties of the palette";
    std::string text = "the properties of " + counted(p.sprites, "sprite", "sprites");
    return p.palette ? text + " and of the palette" : text;
}

std::string names_changed(const V21Loss& loss, const ShowName& show) {
    return counted(loss.renamed, "name", "names") + (loss.renamed == 1 ? " changes (" : " change (") +
           v21_rename_example(loss, " becomes ", show) + ")";
}

}  // namespace

V21Loss v21_loss(const SPRITE_BANK& bank, const KeptObjectSet& kept, const AnimationSet& animations,
                 const RampSet& ramps) {
    V21Loss loss;
    loss.objects = kept_object_count(kept);
    loss.animations = static_cast<int>(animations.list.size());
    loss.ramps = static_cast<int>(ramps.list.size());
    loss.object_kinds = kept_object_kinds(kept);
    loss.properties = properties_beyond_names(bank, kept);
    const std::vector<std::string> read_back = header_read_back_names(bank);
    size_t image = 0;
    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next) {
        if (!e->bitmap) continue;
        const std::string& back = read_back[image++];
        // An image without a name has none to lose: it reads back as the
        // name a numbered file gives it.
        if (!e->name || !e->name[0] || back == e->name) continue;
        if (loss.renamed++ == 0) {
            loss.first_name = e->name;
            loss.first_read_back = back;
        }
    }
    return loss;
}

std::string v21_dropped_list(const V21Loss& loss, bool with_kinds) {
    std::vector<std::string> parts;
    if (loss.objects > 0)
        parts.push_back(counted(loss.objects, "object", "objects") + (with_kinds ? kinds_text(loss.object_kinds) : ""));
    if (loss.animations > 0) parts.push_back(counted(loss.animations, "animation", "animations"));
    if (loss.ramps > 0) parts.push_back(counted(loss.ramps, "ramp", "ramps"));
    if (loss.properties.sprites > 0 || loss.properties.palette)
        parts.push_back(properties_text(loss.properties) + (with_kinds ? kinds_text(loss.properties.kinds) : ""));
    std::string list;
    for (size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return list;
}

std::string v21_rename_example(const V21Loss& loss, const char* verb, const ShowName& show) {
    if (loss.renamed == 0) return "";
    return show(loss.first_name) + verb + show(loss.first_read_back) + (loss.renamed > 1 ? ", ..." : "");
}

std::string v21_loss_sentence(const V21Loss& loss, V21Telling telling, const ShowName& show) {
    if (!loss.drops()) {
        if (loss.renamed == 0) return "";
        return "v2.1 changes " + counted(loss.renamed, "name", "names") + " of this file (" +
               v21_rename_example(loss, " becomes ", show) + ")";
    }
    const bool question = telling == V21Telling::question;
    std::string text = "v2.1 cannot hold " + v21_dropped_list(loss, !question) + " of this file";
    if (question) {
        const bool one = loss.objects + loss.animations + loss.ramps == 1 && !loss.properties.sprites && !loss.properties.palette;
        text += one ? "; it will not be saved" : "; they will not be saved";
    }
    if (loss.renamed > 0) text += ", and " + names_changed(loss, show);
    return text;
}
