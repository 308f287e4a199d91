// Writing a file without ever losing the one it replaces.
//
// Every writer of the editor (datafiles and their headers, PCX, PBM, palette
// and configuration files) writes into a temporary file in the target's own
// directory and renames it over the target only once the write has completed
// and the file is closed.  A failure anywhere leaves the old file untouched and
// removes the temporary one; so does a signal that ends the command line
// (codec/temporary_files.h).
//
// Only regular files are ever replaced.  A symbolic link is written through:
// the file it points at gets the new contents and the link stays a link.  A
// device, a pipe, a socket or a directory in the target's place (or at the end
// of its links) is refused and left exactly as it is, and so is a file the
// user may not write, and a link to a file that is not there: a save through
// it would make a file wherever the link happens to point, which is seldom
// where the user meant to save.
//
// The new file gets the old one's owner and group (where the user may give
// them) and its permissions.  A file with other hard links is replaced like
// any other (the rename leaves those names with the old contents), so the
// callers ask or refuse first (WriteTarget's links).
//
// Before it writes into a folder, a save removes the temporary files that
// saves of programs since ended left there (codec/temporary_names.h).
#pragma once

#include <allegro.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a save to a name would replace.
enum class TargetKind {
    new_file,      // nothing there yet
    regular_file,  // a regular file the user may write
    read_only,     // a regular file the user may not write
    not_regular,   // a device, pipe, socket or directory, or links that loop
    missing_link,  // a symbolic link to nothing
};
struct WriteTarget {
    std::string path;  // the name the save really writes: every link followed
    TargetKind kind;
    unsigned long links = 1;  // the names a regular file has (hard links)
    std::string link_text;    // for a missing link: what the last link names
};
// Temporary files of ended saves beside a file with several names are
// removed first: the second name a save keeps for the old file while it
// replaces it would otherwise be counted as one of the user's.
WriteTarget resolve_write_target(const char* target);
// Why a save refuses a missing link, in the words of the command line's
// one line after "pelkin: NAME: ", which the editor's box shows as well: "is
// a link to a missing file (TEXT)", TEXT what the last link names.
std::string missing_link_reason(const std::string& link_text);
// Why a file with other hard links is not replaced unasked: "has 1 other
// hard link, which would keep the old contents" (or "2 other hard links").
std::string other_links_reason(unsigned long links);
// True for the two kinds a save may write.
bool writable_target(TargetKind kind);
// Whether saves to the two names would write one file: their links followed,
// the same file (device and inode), or for names not both there yet the same
// name in the same directory, case aside.
bool same_write_target(const char* a, const char* b);

// Calls write with the path of a fresh temporary file beside target; write
// fills that file (it exists, empty, writable by its owner) and answers true
// on success.  Then the file gets the old file's owner and group and its final
// permissions (the old file's, or the usual ones for a new file, whatever they
// are, even read-only), the data is flushed to the disk and the file renamed
// over target.  False on any
// failure or refusal; target is then exactly as it was.
bool safe_write(const char* target, const std::function<bool(const char* temp_path)>& write);

// Writes `size` bytes as the new contents of target.  Every write is checked
// to its last byte: a disk that fills up half-way shows as a short write.
bool safe_write_bytes(const char* target, const unsigned char* data, size_t size);

// How a save went: a failure of memory is told apart from one of the disk,
// for the user is told differently.
enum class SaveResult { ok, no_memory, failed };

// The same for a packfile written as pack_fopen would in `mode` ("w" plain, "w!"
// with the plain signature, "wp" compressed): body writes into a packfile in
// memory and answers true on success; the finished bytes then go to the disk
// through safe_write_bytes.  (Allegro's own file streams take a short write
// for a whole one, and its compressor fails badly on a full disk, so nothing
// is written to the disk through them.)  no_memory when the file could not
// be made in memory, failed for a body that failed or a file that could not
// be written.
SaveResult safe_write_packfile(const char* target, const char* mode, const std::function<bool(PACKFILE* f)>& body);

// One file of a save that replaces several files that belong together.
struct PackfileWrite {
    std::string target;
    const char* mode;  // as for safe_write_packfile
    std::function<bool(PACKFILE* f)> body;
};
// Replaces every target or none of them: all files are made and written to
// their temporary files first, and only when every one is on the disk are they
// renamed into place (two targets that are one file are refused, the later
// failing).  Should a rename still fail, the files already renamed
// are put back as they were (where the file system can keep a second name for
// the old file while it is replaced).  Answers the index of the file that
// failed, or nothing when all of them were replaced.
std::optional<size_t> safe_write_packfiles(const std::vector<PackfileWrite>& files);
