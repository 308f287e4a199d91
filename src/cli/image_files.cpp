#include "cli/image_files.h"

#include <cctype>
#include <string>

#include "cli/cli_failure.h"
#include "codec/file_reasons.h"

namespace {

// Every id the command line holds comes from the table: a row is there.
const ImageFormatRow& row_of(ImageFormat format) { return *find_image_format(format); }

// "not a PNG, PCX or PBM image"
std::string no_image_reason() {
    const std::vector<const ImageFormatRow*> rows = command_line_formats();
    std::string names;
    for (size_t i = 0; i < rows.size(); ++i) {
        names += i == 0 ? "" : i + 1 == rows.size() ? " or " : ", ";
        for (const char* c = rows[i]->word; *c; ++c)
            names += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    return "not a " + names + " image";
}

}  // namespace

std::vector<const ImageFormatRow*> command_line_formats() {
    std::vector<const ImageFormatRow*> rows;
    for (auto row = image_formats().rbegin(); row != image_formats().rend(); ++row) rows.push_back(&*row);
    return rows;
}

void read_image_file(const std::string& path, const RGB* target, int first, ImportedImage& out) {
    const std::string obstacle = read_obstacle(path);
    if (!obstacle.empty()) fail(path, obstacle);
    const ImageFormatRow* row = recognise_image_file(path);
    if (!row) fail(path, no_image_reason());
    ImageReadRequest request;
    request.target = target;
    request.first = first;
    const ImageReadResult result = read_image_path(*row, path, request, out);
    if (result.status == ImageReadStatus::ok) return;
    fail(path, result.detail.empty() ? result.reason : result.reason + " (" + result.detail + ")");
}

const char* image_extension(ImageFormat format) { return row_of(format).extensions.front().c_str(); }

std::function<bool(PACKFILE*)> image_file_body(ImageFormat format, BITMAP* sprite, const RGB* palette,
                                               bool pbm_one_byte_header) {
    const ImageFormatRow& row = row_of(format);
    ImageWriteOptions options;
    options.pbm_one_byte_header = pbm_one_byte_header;
    return [&row, sprite, palette, options](PACKFILE* f) { return row.write(f, sprite, palette, options); };
}
