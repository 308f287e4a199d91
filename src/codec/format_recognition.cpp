#include "codec/format_recognition.h"

#include <strings.h>

#include "codec/memory_packfile.h"
#include "core/regular_file.h"

bool has_file_extension(const std::string& name, const std::vector<std::string>& extensions) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || name.find('/', dot) != std::string::npos) return false;
    if (name[dot - 1] == '/') return false;  // a hidden name, not an extension
    for (const std::string& extension : extensions)
        if (strcasecmp(name.c_str() + dot + 1, extension.c_str()) == 0) return true;
    return false;
}

FileHead read_file_head(const std::string& path, size_t count) {
    FileHead head;
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    if (!f) return head;
    const long long left = regular_file_bytes_left(f.get());
    head.length = left > 0 ? static_cast<uint64_t>(left) : 0;
    head.bytes.resize(count);
    const long got = pack_fread(head.bytes.data(), static_cast<long>(count), f.get());
    head.bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return head;
}
