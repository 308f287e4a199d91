// The tables of image and palette formats: which format a file is taken for,
// by its bytes, its name and its length, and what the table promises its
// users (ids, words, extensions).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "codec/image_formats.h"
#include "codec/memory_packfile.h"
#include "codec/palette_formats.h"
#include "codec/pbm_testing.h"
#include "codec/pcx_codec.h"
#include "codec/png_codec.h"
#include "core/alloc.h"

namespace {

using Bytes = std::vector<unsigned char>;
using pbm_testing::pbm_file;

// A 4 x 3 picture written by a shipped writer.
Bytes written(bool (*write)(PACKFILE*, BITMAP*, const RGB*)) {
    BitmapPtr picture(create_bitmap_ex(8, 4, 3));
    clear_to_color(picture.get(), 5);
    PALETTE palette = {};
    MemorySink sink;
    EXPECT_TRUE(write(sink.get(), picture.get(), palette));
    return Bytes(sink.data(), sink.data() + sink.size());
}

Bytes png_bytes() {
    return written([](PACKFILE* f, BITMAP* b, const RGB* p) { return write_png(f, b, b->w, b->h, p); });
}
Bytes pcx_bytes() { return written(write_pcx); }
Bytes text(size_t n) { return Bytes(n, 't'); }
Bytes cut(Bytes bytes, size_t n) {
    bytes.resize(n);
    return bytes;
}

// The id of the format `name` holding `bytes` is taken for; -1 for none.
int recognised(const std::string& name, const Bytes& bytes) {
    const size_t head = std::min(bytes.size(), IMAGE_HEAD_BYTES);
    const ImageFormatRow* row = recognise_image(name, bytes.data(), head, bytes.size());
    return row ? static_cast<int>(row->id) : -1;
}

constexpr int PBM = static_cast<int>(ImageFormat::pbm), PCX = static_cast<int>(ImageFormat::pcx),
              PNG = static_cast<int>(ImageFormat::png), NONE = -1;

TEST(ImageRecognition, SignaturesFirstThenTheExtensionWithTheLengthThenTheExtensionAlone) {
    const struct Case {
        const char* what;
        std::string name;
        Bytes bytes;
        int format;
    } cases[] = {
        {"a PNG named .pcx", "art/ball.pcx", png_bytes(), PNG},
        {"a PCX named .png", "ball.png", pcx_bytes(), PCX},
        {"a PNG named .pbm", "ball.pbm", png_bytes(), PNG},
        {"a PNG without an extension", "ball", png_bytes(), PNG},
        {"a PCX in capitals", "BALL.PCX", pcx_bytes(), PCX},
        {"a PBM with one-byte fields", "hero.pbm", pbm_file(3, 5, true, 4 * 3 * 5), PBM},
        {"a PBM with 16-bit fields", "hero.PBM", pbm_file(3, 5, false, 4 * 3 * 5), PBM},
        {"a PBM of the wrong length: by its name, for its reader to refuse", "hero.pbm",
         pbm_file(3, 5, true, 7), PBM},
        {"a PBM named .dat: a PBM has no signature", "hero.dat", pbm_file(3, 5, true, 4 * 3 * 5), NONE},
        {"text named .pcx", "notes.pcx", text(200), PCX},
        {"text named .png", "notes.png", text(200), PNG},
        {"text of a PBM's length named .txt", "notes.txt", pbm_file(3, 5, true, 4 * 3 * 5), NONE},
        {"an empty file without an extension", "empty", {}, NONE},
        {"a hidden file of no extension", "art/.png", text(10), NONE},
        {"the dot in a folder's name", "art.png/notes", text(10), NONE},
        {"a PCX cut inside its header: by its name", "cut.pcx", cut(pcx_bytes(), 60), PCX},
        {"a PNG cut inside its header: by its name", "cut.pcx", cut(png_bytes(), 5), PCX},
    };
    for (const Case& c : cases) EXPECT_EQ(recognised(c.name, c.bytes), c.format) << c.what;
}

TEST(ImageRecognition, AFileOnDiskIsToldByItsBytesAndReadByThatFormat) {
    const std::string path = testing::TempDir() + "pelkin_png_named_pcx.pcx";
    const Bytes png = png_bytes();
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
    const ImageFormatRow* row = recognise_image_file(path);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, ImageFormat::png);
    ImportedImage image;
    PALETTE target = {};
    ImageReadRequest request;
    request.target = target;
    EXPECT_EQ(read_image_path(*row, path, request, image).status, ImageReadStatus::ok);
    ASSERT_TRUE(image.bitmap);
    EXPECT_EQ(image.bitmap->w, 4);
    EXPECT_EQ(getpixel(image.bitmap.get(), 3, 2), 5);
    std::remove(path.c_str());
    EXPECT_EQ(recognise_image_file(path), find_image_format(ImageFormat::pcx)) << "a missing file by its name";
}

TEST(ImageFormatTable, IdsAreTheConfigurationsNumbersAndEachWordAndExtensionIsOnce) {
    const struct {
        ImageFormat id;
        const char* word;
        const char* extension;
    } shipped[] = {
        {ImageFormat::pbm, "pbm", "pbm"}, {ImageFormat::pcx, "pcx", "pcx"}, {ImageFormat::png, "png", "png"}};
    for (const auto& s : shipped) {
        const ImageFormatRow* row = find_image_format(s.id);
        ASSERT_TRUE(row) << s.word;
        EXPECT_EQ(image_format_of_word(s.word), row);
        EXPECT_EQ(row->extensions.front(), s.extension);
        EXPECT_TRUE(row->read && row->write && row->caption) << s.word;
        EXPECT_NE(static_cast<bool>(row->signature), s.id == ImageFormat::pbm) << "only PBM has no signature";
    }
    EXPECT_EQ(find_image_format(-1), nullptr);
    EXPECT_EQ(find_image_format(image_format_count()), nullptr);
    EXPECT_EQ(image_format_of_word("gif"), nullptr);
}

TEST(ImageFormatTable, ARegisteredFormatMustTakeTheNextId) {
    const int before = image_format_count();
    ImageFormatRow row = *find_image_format(ImageFormat::png);
    row.id = static_cast<ImageFormat>(before + 1);
    EXPECT_THROW(register_image_format_for_tests(row), std::logic_error);
    row.id = ImageFormat::pcx;
    EXPECT_THROW(register_image_format_for_tests(row), std::logic_error);
    EXPECT_EQ(image_format_count(), before);
}

TEST(PaletteRecognition, TheRawPaletteByItsNameAndLength) {
    const struct {
        const char* what;
        std::string name;
        size_t size;
        bool raw;
    } cases[] = {
        {"768 bytes named .pal", "warm.pal", 768, true},
        {"in capitals", "WARM.PAL", 768, true},
        {"700 bytes named .pal: by the name, for the reader to refuse", "warm.pal", 700, true},
        {"768 bytes named .dat", "warm.dat", 768, false},
        {"768 bytes without a name's extension", "warm", 768, false},
    };
    for (const auto& c : cases) {
        const Bytes bytes(c.size, 1);
        const PaletteFormatRow* row = recognise_palette(c.name, bytes.data(), PALETTE_HEAD_BYTES, c.size);
        EXPECT_EQ(row, c.raw ? &palette_format(PaletteFormat::raw) : nullptr) << c.what;
    }
}

TEST(PaletteFormatTable, TheRawReaderRefusesAnyOtherLengthAndLeavesThePalette) {
    const PaletteFormatRow& raw = palette_format(PaletteFormat::raw);
    EXPECT_STREQ(raw.caption, "Pal");
    const struct {
        size_t size, declared;
        PaletteReadStatus status;
    } cases[] = {{768, 768, PaletteReadStatus::ok},
                 {700, 700, PaletteReadStatus::bad_file},
                 {500, 768, PaletteReadStatus::read_error}};
    for (const auto& c : cases) {
        const Bytes bytes(c.size, 9);
        MemoryPackfile in(bytes.data(), bytes.size());
        PALETTE palette = {};
        const PaletteReadResult result = raw.read(in.get(), c.declared, palette);
        EXPECT_EQ(result.status, c.status) << c.size;
        EXPECT_EQ(palette[255].b, c.status == PaletteReadStatus::ok ? 9 : 0) << c.size;
    }
}

}  // namespace
