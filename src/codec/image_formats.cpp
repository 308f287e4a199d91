// The table of image formats and the one rule that tells a file's format.
#include "codec/image_formats.h"

#include <stdexcept>
#include <utility>

#include "codec/file_reasons.h"
#include "codec/format_recognition.h"
#include "codec/image_rows.h"
#include "codec/memory_packfile.h"
#include "core/regular_file.h"

namespace {

std::vector<ImageFormatRow>& table() {
    static std::vector<ImageFormatRow> rows = shipped_image_formats();
    return rows;
}

}  // namespace

const std::vector<ImageFormatRow>& image_formats() { return table(); }

int image_format_count() { return static_cast<int>(table().size()); }

const ImageFormatRow* find_image_format(int id) {
    for (const ImageFormatRow& row : table())
        if (static_cast<int>(row.id) == id) return &row;
    return nullptr;
}

const ImageFormatRow* find_image_format(ImageFormat id) { return find_image_format(static_cast<int>(id)); }

const ImageFormatRow* image_format_of_word(const std::string& word) {
    for (const ImageFormatRow& row : table())
        if (word == row.word) return &row;
    return nullptr;
}

bool names_image_format(const ImageFormatRow& row, const std::string& name) {
    return has_file_extension(name, row.extensions);
}

const ImageFormatRow* recognise_image(const std::string& name, const unsigned char* head, size_t head_size,
                                      uint64_t size) {
    return recognise_format(table(), name, head, head_size, size);
}

const ImageFormatRow* recognise_image_file(const std::string& path) {
    const FileHead head = read_file_head(path, IMAGE_HEAD_BYTES);
    return recognise_image(path, head.bytes.data(), head.bytes.size(), head.length);
}

ImageReadResult read_image_path(const ImageFormatRow& row, const std::string& path, const ImageReadRequest& request,
                                ImportedImage& out) {
    const std::string obstacle = read_obstacle(path);
    if (!obstacle.empty()) return {ImageReadStatus::refused, obstacle};
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    if (!f) return {ImageReadStatus::refused, read_failure_reason(path)};
    const long long size = regular_file_bytes_left(f.get());
    return row.read(f.get(), size > 0 ? static_cast<uint64_t>(size) : 0, request, out);
}

void register_image_format_for_tests(ImageFormatRow row) {
    if (static_cast<int>(row.id) != image_format_count())
        throw std::logic_error("an image format takes the next id");
    table().push_back(std::move(row));
}
