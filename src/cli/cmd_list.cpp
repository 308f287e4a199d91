// pelkin list FILE.dat [--json]
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/datafile_listing.h"
#include "cli/json_writer.h"
#include "cli/printable_text.h"

namespace {

std::string size_text(const ListedObject& o) {
    if (o.sprite) return std::to_string(o.width) + " x " + std::to_string(o.height);
    return std::to_string(o.bytes) + (o.bytes == 1 ? " byte" : " bytes");
}

// index, kind, size and name, the name last as it may hold spaces.
void print_lines(const std::vector<ListedObject>& objects, const std::string& parent, std::ostream& out) {
    for (size_t i = 0; i < objects.size(); ++i) {
        const ListedObject& o = objects[i];
        const std::string index = parent + std::to_string(i);
        char line[64];
        std::snprintf(line, sizeof line, "%-7s %-5s %-14s ", index.c_str(), printable(o.kind).c_str(),
                      size_text(o).c_str());
        out << line << printable(o.name) << "\n";
        print_lines(o.objects, index + ".", out);
    }
}

void write_objects(JsonWriter& json, const std::vector<ListedObject>& objects) {
    json.open_array();
    for (size_t i = 0; i < objects.size(); ++i) {
        const ListedObject& o = objects[i];
        json.open_object(o.objects.empty());
        json.key("index").number(static_cast<long long>(i)).key("kind").string(o.kind).key("name").string(o.name);
        if (o.sprite) json.key("width").number(o.width).key("height").number(o.height);
        else json.key("bytes").number(static_cast<long long>(o.bytes));
        if (o.kind == "FILE") {
            json.key("objects");
            write_objects(json, o.objects);
        }
        json.close();
    }
    json.close();
}

}  // namespace

void run_list(const ListOptions& options, std::ostream& out) {
    CliDatafile data;
    read_cli_datafile(options.file, data);
    const std::vector<ListedObject> objects = list_objects(data);
    if (!options.json) {
        print_lines(objects, "", out);
        return;
    }
    JsonWriter json;
    json.open_object().key("file").string(options.file).key("layout").string(layout_text(data.layout));
    json.key("packed").boolean(data.packed);
    json.key("bytes_after_objects").number(static_cast<long long>(data.kept.after_objects.size()));
    json.key("objects");
    write_objects(json, objects);
    json.close();
    out << json.text();
}
