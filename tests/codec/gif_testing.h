// What the GIF tests share: animations of patterned frames, the writer's GIF
// as bytes, the file read back block by block by giflib's own decoder, and
// its frames as ImageMagick draws them.
#pragma once

#include <allegro.h>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codec/datafile_test_support.h"
#include "codec/gif_codec.h"
#include "codec/magick_testing.h"
#include "codec/memory_packfile.h"
#include "codec/png_testing.h"

namespace gif_testing {

using Bytes = std::vector<unsigned char>;

struct FrameSpec {
    int w, h, duration_ms;
};

// An animation whose frame i is png_testing's pattern of its size with seed
// 40 i (neighbours differ, 16 x 16 holds every index), over varied_palette.
struct TestAnimation {
    explicit TestAnimation(const std::vector<FrameSpec>& specs) {
        png_testing::varied_palette(palette);
        animation.palette = palette;
        for (size_t i = 0; i < specs.size(); ++i) {
            pictures.push_back(png_testing::pattern(specs[i].w, specs[i].h, static_cast<int>(40 * i)));
            animation.frames.push_back({pictures.back().get(), specs[i].duration_ms});
        }
    }
    TestAnimation(const TestAnimation&) = delete;
    PALETTE palette;
    std::vector<BitmapPtr> pictures;
    GifAnimation animation;
};

inline Bytes gif_of(const GifAnimation& animation) {
    MemorySink sink;
    const GifWriteResult r = write_gif(sink.get(), animation);
    EXPECT_TRUE(r.ok()) << r.reason;
    return Bytes(sink.data(), sink.data() + sink.size());
}

// The GIF as giflib's decoder reads it whole (DGifSlurp).
class Decoded {
public:
    explicit Decoded(const Bytes& bytes) : bytes_(bytes) {
        int error = 0;
        gif_ = DGifOpen(this, read_bytes, &error);
        ok_ = gif_ && DGifSlurp(gif_) == GIF_OK;
    }
    Decoded(const Decoded&) = delete;
    ~Decoded() {
        int error = 0;
        if (gif_) DGifCloseFile(gif_, &error);
    }
    bool ok() const { return ok_; }
    GifFileType* operator->() const { return gif_; }

    // The frame's graphic control block; false when it has none.
    bool control(int frame, GraphicsControlBlock& out) const {
        return DGifSavedExtensionToGCB(gif_, frame, &out) == GIF_OK;
    }
    // The NETSCAPE2.0 block's loop count, -1 when the file has no such block.
    // giflib keeps the blocks before the first image with that image.
    int loop_count() const {
        if (gif_->ImageCount < 1) return -1;
        const SavedImage& first = gif_->SavedImages[0];
        for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock& app = first.ExtensionBlocks[i];
            const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
            if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
                std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1)
                return data.Bytes[1] | data.Bytes[2] << 8;
        }
        return -1;
    }

private:
    static int read_bytes(GifFileType* gif, GifByteType* into, int n) {
        auto* self = static_cast<Decoded*>(gif->UserData);
        const int got = static_cast<int>(std::min<size_t>(size_t(n), self->bytes_.size() - self->pos_));
        std::memcpy(into, self->bytes_.data() + self->pos_, size_t(got));
        self->pos_ += size_t(got);
        return got;
    }
    Bytes bytes_;
    size_t pos_ = 0;
    GifFileType* gif_ = nullptr;
    bool ok_ = false;
};

// One frame as ImageMagick shows it once the frames before it are applied
// (-coalesce): the whole logical screen as 8-bit RGBA.
struct SeenFrame {
    int w = 0, h = 0;
    Bytes rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

inline std::vector<SeenFrame> magick_frames(const datafile_test::ScratchDir& dir, const std::string& gif) {
    magick::convert(magick::quoted(gif) + " -coalesce " + magick::quoted(dir.file("frame_%d.png")));
    std::vector<SeenFrame> frames;
    for (int i = 0; datafile_test::file_exists(dir.file("frame_" + std::to_string(i) + ".png")); ++i) {
        const std::string png = dir.file("frame_" + std::to_string(i) + ".png");
        SeenFrame f;
        if (std::sscanf(magick::identify("%w %h", png).c_str(), "%d %d", &f.w, &f.h) != 2) break;
        f.rgba = magick::rgba_of(png);
        frames.push_back(std::move(f));
    }
    return frames;
}

// ImageMagick's delays of the frames, in hundredths, space-separated.
inline std::string magick_delays(const std::string& gif) { return magick::identify("%T ", gif); }

}  // namespace gif_testing
