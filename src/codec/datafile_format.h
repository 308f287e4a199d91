// Numbers of the two datafile layouts the editor writes and reads.  Tags and
// object types of the named layout are Allegro's own DAT_* ids (datafile.h).
//
// Named layout:    "ALL." count32 { ("prop" type32 len32 text)* type32 chunk }
//                  chunk = stored32 unpacked32 data (unpacked32 < 0: LZSS data)
// Numbered layout: "all." count16 { type16 data }   (10 bitmap, 11 palette)
// All numbers are big-endian.
#pragma once

#include <allegro.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/outside_names.h"  // default_sprite_name

enum class DatafileLayout { none, v21, v22 };

constexpr uint32_t DAT_MAGIC_V21 = DAT_ID('a', 'l', 'l', '.');
constexpr uint32_t DAT_MAGIC_V22 = DAT_MAGIC;

constexpr int V21_TYPE_BITMAP = 10;
constexpr int V21_TYPE_PALETTE = 11;

constexpr int PAL_OBJECT_BYTES = PAL_SIZE * 4;  // r, g, b, filler per entry
constexpr int V21_PALETTE_BYTES = PAL_SIZE * 3;
constexpr int BMP_HEADER_BYTES = 6;            // depth, width, height
constexpr int BMP_DEPTH = 8;
constexpr long MAX_FORMAT_SIZE = 65535;        // widths, heights, v2.1 counts
constexpr long MAX_CHUNK_BYTES = 0x7fffffffL;  // chunk size words are signed

// Sprite names are held in upper case, whatever the file had.
inline std::string upper_case_name(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Longest sprite name kept from a file; the rest of a longer name is dropped.
// Names the editor writes have at most 16 characters; other tools' names fit
// this easily.
constexpr size_t MAX_READ_NAME_LENGTH = 255;

// The name a sprite gets from the text of its NAME property: up to a zero
// byte, if any, at most MAX_READ_NAME_LENGTH characters, in upper case.
inline std::string sprite_name_from_text(const std::string& text) {
    return upper_case_name(text.substr(0, std::min(text.find('\0'), MAX_READ_NAME_LENGTH)));
}
