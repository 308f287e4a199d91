#include "cli/datafile_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <utility>

#include "cli/cli_failure.h"
#include "codec/animation_codec.h"
#include "codec/ramp_codec.h"
#include "codec/file_reasons.h"
#include "codec/datafile_header.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_writer.h"
#include "codec/memory_packfile.h"
#include "codec/refusal_reasons.h"
#include "codec/safe_write.h"
#include "cli/printable_text.h"
#include "core/regular_file.h"

namespace {

constexpr long MAX_V21_SPRITES = MAX_FORMAT_SIZE - 1;  // the palette takes one of the 16-bit count

// The packfile signature: "slh!" for a file compressed as a whole.
bool signed_packed(const std::string& path) {
    PackfilePtr f(pack_fopen_regular(path.c_str()));
    return f && static_cast<uint32_t>(pack_mgetl(f.get())) == static_cast<uint32_t>(F_PACK_MAGIC);
}

// A packfile that only counts what is written to it.
long count_write(const void*, long n, void* counted) {
    *static_cast<uint64_t*>(counted) += static_cast<uint64_t>(n);
    return n;
}
int count_putc(int c, void* counted) {
    ++*static_cast<uint64_t*>(counted);
    return c;
}
int count_nothing(void*) { return 0; }
int count_no_char(void*) { return EOF; }
int count_no_unget(int, void*) { return EOF; }
long count_no_read(void*, long, void*) { return 0; }
int count_no_seek(void*, int) { return -1; }
PACKFILE_VTABLE counting_vtable = {count_nothing, count_no_char, count_no_unget, count_no_read, count_putc,
                                   count_write,   count_no_seek, count_nothing,  count_nothing};

// A plain file that is smaller than its contents written plain had objects
// compressed one by one: it stays compressed when written again.
bool objects_were_packed(const std::string& path, const CliDatafile& data) {
    uint64_t plain = 4;  // the signature
    PackfilePtr f(pack_fopen_vtable(&counting_vtable, &plain));
    if (!f || !encode_datafile_body(f.get(), data.bank, data.palette, data.layout, nullptr, &data.kept,
                                    &data.animations, &data.ramps))
        return false;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_size) < plain;
}

void fill_bank(DatafileContents& contents, CliDatafile& out) {
    int serial = 0;
    for (DatafileEntry& e : contents.entries) {
        ++serial;
        append_sprite(out.bank, e.name, std::move(e.bitmap), out.kept.from_file ? serial : 0);
    }
}

bool holds_palette(const DatafileContents& contents) {
    if (contents.layout == DatafileLayout::v21) return contents.palette_index >= 0;
    for (const KeptObject& o : contents.kept)
        if (o.edited_palette) return true;
    return false;
}

// Bytes after the last object are odd enough to be told, and what becomes of
// them: every command that writes the datafile writes them back.
void tell_bytes_after_objects(const std::string& path, const CliDatafile& data) {
    const size_t n = data.kept.after_objects.size();
    if (n == 0) return;
    std::cerr << "pelkin: " << printable(path) << ": " << n << (n == 1 ? " byte" : " bytes")
              << " after the last object, kept as they are\n";
}

// An ANIM object kept as it is holds animations the user expected to find:
// each is told, and what became of it.
void tell_animation_faults(const std::string& path, const std::vector<AnimationObjectFault>& faults) {
    for (const AnimationObjectFault& fault : faults)
        std::cerr << "pelkin: " << printable(path) << ": " << animation_fault_text(fault) << "\n";
}

void tell_ramp_faults(const std::string& path, const std::vector<RampObjectFault>& faults) {
    for (const RampObjectFault& fault : faults)
        std::cerr << "pelkin: " << printable(path) << ": " << ramp_fault_text(fault) << "\n";
}

void check_writable(const std::string& target) {
    const std::string obstacle = write_obstacle(target);
    if (!obstacle.empty()) fail(target, obstacle);
}

}  // namespace

const char* layout_text(DatafileLayout layout) { return layout == DatafileLayout::v21 ? "v2.1" : "v2.2"; }

void read_cli_datafile(const std::string& path, CliDatafile& out) {
    const std::string obstacle = read_obstacle(path);
    if (!obstacle.empty()) fail(path, obstacle);
    DatafileContents contents;
    std::memcpy(contents.palette, default_palette, sizeof(PALETTE));
    const DatafileError e = decode_datafile_file(path.c_str(), contents);
    if (e == DatafileError::palette_size) fail(path, palette_size_reason(contents));
    if (e != DatafileError::none) fail(path, datafile_refusal(path, e));
    out.has_palette = holds_palette(contents);  // before the kept objects move out
    try {
        out.kept = take_kept_objects(contents);
        out.animations = std::move(contents.animations);
        out.ramps = std::move(contents.ramps);
        fill_bank(contents, out);
    } catch (const std::bad_alloc&) {
        fail(path, NO_MEMORY_TO_READ);
    }
    out.exists = true;
    out.layout = contents.layout;
    out.palette_index = contents.palette_index;
    std::memcpy(out.palette, contents.palette, sizeof(PALETTE));
    out.packed = signed_packed(path) || (out.layout == DatafileLayout::v22 && objects_were_packed(path, out));
    tell_bytes_after_objects(path, out);
    tell_animation_faults(path, contents.animation_faults);
    tell_ramp_faults(path, contents.ramp_faults);
}

void read_or_start_cli_datafile(const std::string& path, CliDatafile& out) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 || errno != ENOENT) {
        read_cli_datafile(path, out);
        return;
    }
    std::memcpy(out.palette, default_palette, sizeof(PALETTE));
    std::memcpy(out.kept.palette_at_load, default_palette, sizeof(PALETTE));
}

FolderLock lock_datafile_folder(const std::string& path) {
    FolderLock lock;
    if (take_folder_lock(lock, save_folder_of(path.c_str())) == FolderLockTry::held_elsewhere)
        fail(path, FOLDER_LOCKED_REASON);
    return lock;
}

// `held` says that the caller took the folder's lock before it read; the
// write itself has nothing more to do with it.
void write_cli_datafile(const FolderLock& /*held*/, const std::string& path, const CliDatafile& data,
                        DatafileLayout layout, bool packed) {
    const std::string header = header_file_name(path);
    if (layout == DatafileLayout::v21 && static_cast<long>(data.bank.sprites().size()) > MAX_V21_SPRITES)
        fail(path, "v2.1 holds at most " + std::to_string(MAX_V21_SPRITES) + " sprites");
    check_writable(path);
    if (layout == DatafileLayout::v21) {
        // The header would be written over the datafile (OUT.h, or a link).
        if (same_write_target(path.c_str(), header.c_str()))
            fail(path, "the datafile and its v2.1 header " + printable(header) + " would be the same file");
        check_writable(header);
    }

    DatafileOptions options;
    options.layout = layout;
    options.packed = packed;
    errno = 0;
    const DatafileWriteResult result =
        encode_datafile_file(path.c_str(), data.bank, data.palette, options, nullptr, &data.kept, &data.animations,
                             &data.ramps);
    const int error = errno;
    if (result == DatafileWriteResult::datafile_failed) fail(path, write_failure_reason(path, error));
    if (result == DatafileWriteResult::header_failed) fail(header, write_failure_reason(header, error));
}

std::string v21_refusal_text(const V21Loss& loss) {
    return v21_loss_sentence(loss, V21Telling::refusal, printable) + "; --drop-objects writes it " +
           (loss.drops() ? "without them" : "all the same");
}

std::string v21_done_text(const V21Loss& loss) {
    std::string text;
    if (loss.drops()) text += "; left out " + v21_dropped_list(loss, true);
    if (loss.renamed > 0)
        text += "; renamed " + std::to_string(loss.renamed) + (loss.renamed == 1 ? " sprite (" : " sprites (") +
                v21_rename_example(loss, " to ", printable) + ")";
    return text;
}
