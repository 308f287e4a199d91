// Writing an animation as a GIF through giflib's encoder, onto a packfile.
#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "codec/color_widening.h"
#include "codec/file_reasons.h"
#include "codec/gif_codec.h"
#include "codec/safe_write.h"
#include "core/alloc.h"

namespace {

constexpr int GIF_COLOR_BITS = 8;  // 256 entries in the colour table
const char* const NO_MEMORY_TO_WRITE = "not enough memory to write it";
const char* const STREAM_FAILED = "could not be written";

// What giflib writes through: the packfile, and whether any write of it
// failed.  giflib ignores the result of the very last write (the trailer), so
// the writer looks here as well as at giflib's answers.
struct GifSink {
    PACKFILE* f;
    bool failed = false;
};

int write_to_sink(GifFileType* gif, const GifByteType* data, int n) {
    auto* sink = static_cast<GifSink*>(gif->UserData);
    if (sink->failed) return 0;
    if (n > 0 && (pack_fwrite(data, n, sink->f) != n || pack_ferror(sink->f))) {
        sink->failed = true;
        return 0;
    }
    return n;
}

// The encoder, closed (trailer written, giflib's memory freed) when it is
// done with, whatever happened before.
class GifEncoder {
public:
    explicit GifEncoder(GifSink& sink) : gif_(EGifOpen(&sink, write_to_sink, &error_)) {}
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;
    ~GifEncoder() { close(); }

    GifFileType* get() const { return gif_; }
    // giflib's last error: from the encoder while it is open, else from
    // opening or closing it.
    int error() const { return gif_ ? gif_->Error : error_; }
    // False when the trailer could not be written or giflib reported an error.
    bool close() {
        if (!gif_) return false;
        GifFileType* gif = gif_;
        gif_ = nullptr;
        return EGifCloseFile(gif, &error_) == GIF_OK;
    }

private:
    int error_ = 0;
    GifFileType* gif_;
};

struct ColorMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

GifWriteResult library_failure(int error, const GifSink& sink) {
    if (sink.failed || error == E_GIF_ERR_WRITE_FAILED) return {GifWriteStatus::failed, STREAM_FAILED};
    if (error == E_GIF_ERR_NOT_ENOUGH_MEM) return {GifWriteStatus::no_memory, NO_MEMORY_TO_WRITE};
    const char* text = GifErrorString(error);
    return {GifWriteStatus::failed, std::string("the GIF library failed: ") + (text ? text : "unknown error")};
}

// "for ever": the loop count a browser takes for an animation that loops.
bool put_loop_block(GifFileType* gif) {
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop_for_ever[] = {1, 0, 0};  // sub-block 1, then the count, little-endian
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof loop_for_ever, loop_for_ever) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool put_control_block(GifFileType* gif, const GifFrame& frame, bool transparent_zero) {
    GraphicsControlBlock control{};
    // Restoring the background after each frame: a frame's transparent
    // pixels then show the background, not every frame before them.
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = gif_delay(frame.duration_ms);
    control.TransparentColor = transparent_zero ? 0 : NO_TRANSPARENT_COLOR;
    GifByteType bytes[4];
    const size_t n = EGifGCBToExtension(&control, bytes);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), bytes) == GIF_OK;
}

// The frame's rows on the whole screen, each pixel repeated `scale` times
// across and each row `scale` times down, through one row of the screen's
// width; beyond a smaller frame, index 0.
bool put_frame_pixels(GifFileType* gif, BITMAP* picture, int scale, GifPixelType* row, int screen_w,
                      int screen_h) {
    const int frame_w = picture->w * scale;
    std::fill_n(row + frame_w, screen_w - frame_w, 0);
    for (int y = 0; y < picture->h; ++y) {
        const unsigned char* source = picture->line[y];
        for (int x = 0; x < picture->w; ++x) std::fill_n(row + x * scale, scale, source[x]);
        for (int copy = 0; copy < scale; ++copy)
            if (EGifPutLine(gif, row, screen_w) != GIF_OK) return false;
    }
    std::fill_n(row, frame_w, 0);
    for (int y = picture->h * scale; y < screen_h; ++y)
        if (EGifPutLine(gif, row, screen_w) != GIF_OK) return false;
    return true;
}

// Every frame covers the whole screen, a smaller one padded with index 0 to
// the right and below: viewers disagree on what shows where a frame leaves
// the screen uncovered (ImageMagick the background colour until a frame has
// been there, then transparency; browsers always transparency), while index 0
// shows the same in all of them, its colour or, when asked, transparency.
bool put_frame(GifFileType* gif, const GifFrame& frame, const GifAnimation& animation, GifPixelType* row,
               int screen_w, int screen_h) {
    return put_control_block(gif, frame, animation.transparent_zero) &&
           EGifPutImageDesc(gif, 0, 0, screen_w, screen_h, false, nullptr) == GIF_OK &&
           put_frame_pixels(gif, frame.picture, animation.scale, row, screen_w, screen_h);
}

std::unique_ptr<ColorMapObject, ColorMapFree> color_table(const RGB* palette) {
    GifColorType colors[PAL_SIZE];
    for (int i = 0; i < PAL_SIZE; ++i)
        colors[i] = {widen_6bit(palette[i].r), widen_6bit(palette[i].g), widen_6bit(palette[i].b)};
    return std::unique_ptr<ColorMapObject, ColorMapFree>(GifMakeMapObject(PAL_SIZE, colors));
}

std::string frame_words(size_t i) { return "frame " + std::to_string(i + 1); }

}  // namespace

int gif_delay(int duration_ms) { return std::max(GIF_SHORTEST_DELAY, (std::max(duration_ms, 0) + 5) / 10); }

std::string gif_refusal(const GifAnimation& a) {
    if (!a.palette) return "there is no palette to write";
    if (a.frames.empty()) return "there are no frames to write";
    if (a.scale < 1) return "the scale " + std::to_string(a.scale) + " is not a whole number from 1 up";
    for (size_t i = 0; i < a.frames.size(); ++i) {
        const GifFrame& frame = a.frames[i];
        if (!frame.picture || bitmap_color_depth(frame.picture) != 8)
            return frame_words(i) + " is not an 8-bit picture";
        // Compared by division: the product of a side and the scale may not fit an int.
        const long long w = frame.picture->w, h = frame.picture->h;
        if (w > GIF_MAX_SIDE / a.scale || h > GIF_MAX_SIDE / a.scale)
            return frame_words(i) + " would be " + std::to_string(w * a.scale) + " x " + std::to_string(h * a.scale) +
                   " at scale " + std::to_string(a.scale) + ", and a GIF holds at most " +
                   std::to_string(GIF_MAX_SIDE) + " a side";
        if (frame.duration_ms < 0 || frame.duration_ms > GIF_LONGEST_DURATION_MS)
            return frame_words(i) + " lasts " + std::to_string(frame.duration_ms) +
                   " ms, and a GIF holds durations from 0 to " + std::to_string(GIF_LONGEST_DURATION_MS) + " ms";
    }
    return "";
}

GifWriteResult write_gif(PACKFILE* f, const GifAnimation& a) {
    if (!f) return {GifWriteStatus::failed, STREAM_FAILED};
    const std::string refusal = gif_refusal(a);
    if (!refusal.empty()) return {GifWriteStatus::refused, refusal};
    int screen_w = 0, screen_h = 0;
    for (const GifFrame& frame : a.frames) {
        screen_w = std::max(screen_w, frame.picture->w * a.scale);
        screen_h = std::max(screen_h, frame.picture->h * a.scale);
    }
    MemoryPtr<GifPixelType> row(static_cast<GifPixelType*>(new_memory(size_t(screen_w))));
    const auto map = color_table(a.palette);
    if (!row || !map) return {GifWriteStatus::no_memory, NO_MEMORY_TO_WRITE};

    GifSink sink{f};
    GifEncoder encoder(sink);
    GifFileType* gif = encoder.get();
    if (!gif) return library_failure(encoder.error(), sink);
    // The graphic control and application blocks are GIF89a's.
    EGifSetGifVersion(gif, true);
    bool written = EGifPutScreenDesc(gif, screen_w, screen_h, GIF_COLOR_BITS, 0, map.get()) == GIF_OK &&
                   (!a.loops || put_loop_block(gif));
    for (size_t i = 0; written && i < a.frames.size(); ++i)
        written = put_frame(gif, a.frames[i], a, row.get(), screen_w, screen_h);
    if (!written) {
        const int error = encoder.error();
        encoder.close();
        return library_failure(error, sink);
    }
    if (!encoder.close() || sink.failed || pack_ferror(f)) return library_failure(encoder.error(), sink);
    return {};
}

GifWriteResult write_gif_file(const std::string& path, const GifAnimation& animation) {
    const std::string refusal = gif_refusal(animation);
    if (!refusal.empty()) return {GifWriteStatus::refused, refusal};
    GifWriteResult written;
    errno = 0;
    const SaveResult saved = safe_write_packfile(path.c_str(), "w", [&](PACKFILE* f) {
        written = write_gif(f, animation);
        return written.ok();
    });
    const int error = errno;
    if (saved == SaveResult::ok) return {};
    // A failure of the encoder keeps its own reason; one of the disk is told
    // as every save tells it.
    const bool stream_failed = written.status == GifWriteStatus::failed && written.reason == STREAM_FAILED;
    if (!written.ok() && !stream_failed) return written;
    if (saved == SaveResult::no_memory) return {GifWriteStatus::no_memory, NO_MEMORY_TO_WRITE};
    return {GifWriteStatus::failed, write_failure_reason(path, error)};
}
