// pelkin anim FILE.dat [NAME [SPRITE[:MS]...]] [--direction D] [--no-loop] [--delete] [--json]
#include <cstdio>
#include <string>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "cli/json_writer.h"
#include "cli/printable_text.h"
#include "cli/sprite_names.h"

namespace {

long total_ms(const Animation& a) {
    long ms = 0;
    for (const AnimationFrame& f : a.frames) ms += f.duration;
    return ms;
}

// "WALK: 4 frames, 480 ms, pingpong, loops": what a define reports and the
// first line of a listing's animation.
std::string summary(const Animation& a) {
    const size_t n = a.frames.size();
    return printable(a.name) + ": " + std::to_string(n) + (n == 1 ? " frame, " : " frames, ") +
           std::to_string(total_ms(a)) + " ms, " + animation_direction_word(a.direction) + ", " +
           (a.loop ? "loops" : "plays once");
}

void print_animation(const Animation& a, std::ostream& out) {
    out << summary(a) << "\n";
    for (const AnimationFrame& f : a.frames) {
        char time[32];
        std::snprintf(time, sizeof time, "  %6d ms  ", f.duration);
        out << time << printable(f.sprite) << "\n";
    }
}

void write_animation(JsonWriter& json, const Animation& a) {
    json.open_object().key("name").string(a.name).key("direction").string(animation_direction_word(a.direction));
    json.key("loop").boolean(a.loop).key("frames").open_array();
    for (const AnimationFrame& f : a.frames)
        json.open_object(true).key("sprite").string(f.sprite).key("duration").number(f.duration).close();
    json.close().close();
}

void print_listing(const std::string& file, const std::vector<const Animation*>& shown, bool as_json,
                   std::ostream& out) {
    if (!as_json) {
        for (const Animation* a : shown) print_animation(*a, out);
        return;
    }
    JsonWriter json;
    json.open_object().key("file").string(file).key("animations").open_array();
    for (const Animation* a : shown) write_animation(json, *a);
    json.close().close();
    out << json.text();
}

const Animation& existing(const CliDatafile& data, const std::string& file, const std::string& name) {
    const Animation* a = find_animation(data.animations, name);
    if (!a) fail(file, "no animation named " + printable(name));
    return *a;
}

// The frames as given, each sprite found and spelt as it goes by outside the
// datafile.  Every sprite that is not there is named at once, so that one run
// tells the user all the names to mend.
std::vector<AnimationFrame> found_frames(const CliDatafile& data, const AnimOptions& options) {
    const SpriteNames names(data.bank, NameUse::sheet);
    std::vector<AnimationFrame> frames;
    std::string unknown;
    int unknown_count = 0;
    for (const AnimationFrame& given : options.frames) {
        const size_t n = names.find(given.sprite);
        if (n == SpriteNames::NONE) {
            unknown += (unknown.empty() ? "" : ", ") + printable(given.sprite);
            ++unknown_count;
            continue;
        }
        // An unnamed sprite's SPRITE_nnn is its place, which the next sprite
        // added or removed before it gives to another: the frame would show
        // some other picture then.
        if (!names.sprites()[n]->name || !*names.sprites()[n]->name)
            fail(options.file, printable(names.name(n)) +
                                   " is an unnamed sprite, and only a sprite with a name can join an animation");
        frames.push_back({names.name(n), given.duration});
    }
    if (unknown_count > 0) fail(options.file, (unknown_count == 1 ? "no sprite named " : "no sprites named ") + unknown);
    return frames;
}

void change(const AnimOptions& options, std::ostream& out) {
    const FolderLock lock = lock_datafile_folder(options.file);
    CliDatafile data;
    read_cli_datafile(options.file, data);
    std::string done;
    if (options.remove) {
        const Animation& gone = existing(data, options.file, options.name);
        data.animations.list.erase(data.animations.list.begin() + (&gone - data.animations.list.data()));
        done = "animation " + printable(options.name) + " deleted";
    } else {
        // The numbered layout has no object an animation could go in.
        if (data.layout == DatafileLayout::v21)
            fail(options.file, "v2.1 cannot hold animations; pelkin convert it with --layout v22 first");
        Animation made{options.name, found_frames(data, options), options.direction, options.loop};
        Animation* old = find_animation(data.animations, options.name);
        done = std::string(old ? "replaced " : "defined ") + summary(made);
        if (old) *old = std::move(made);
        else data.animations.list.push_back(std::move(made));
    }
    write_cli_datafile(lock, options.file, data, data.layout, data.packed);
    out << printable(options.file) << ": " << done << "\n";
}

}  // namespace

void run_anim(const AnimOptions& options, std::ostream& out) {
    if (options.remove || !options.frames.empty()) {
        change(options, out);
        return;
    }
    CliDatafile data;
    read_cli_datafile(options.file, data);
    std::vector<const Animation*> shown;
    if (!options.name.empty()) shown.push_back(&existing(data, options.file, options.name));
    else
        for (const Animation& a : data.animations.list) shown.push_back(&a);
    print_listing(options.file, shown, options.json, out);
}
