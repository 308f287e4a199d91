#include "cli/cli_bank.h"

#include <new>

void append_sprite(SpriteBank& bank, const std::string& name, BitmapPtr bitmap, int file_serial) {
    if (!bank.add(name.empty() ? nullptr : name.c_str(), bitmap, file_serial)) throw std::bad_alloc();
}
