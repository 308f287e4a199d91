// The file browser's listings: one DIR_LIST per item kind of the Disk Op
// panel, each with its own directory, entries, scroll position and the File
// field text it had while another kind was shown.
#pragma once

#include <dirent.h>

#include <memory>
#include <string>
#include <vector>

// An open directory, closed with its holder.
struct DirCloser {
    void operator()(DIR* d) const { if (d) closedir(d); }
};
using DirPtr = std::unique_ptr<DIR, DirCloser>;

// Row of the Disk Op panel's Item list.
enum ItemKind { ITEM_DATAFILE = 0, ITEM_SPRITE = 1, ITEM_PALETTE = 2, ITEM_KIND_COUNT = 3 };

constexpr int MAX_DIR_ENTRIES = 2000;
// The File field holds a whole base name: a file name of the longest the
// system allows (255 bytes) less the dot and the three letters of the
// extension.  It shows 13 characters and its cursor cell, scrolling.
constexpr int FILE_NAME_LENGTH = 251;
constexpr int FILE_NAME_STORAGE = FILE_NAME_LENGTH + 1;
constexpr int PATH_DISPLAY_LENGTH = 32;

struct DIR_LIST {
    std::string path;               // the kind's directory, always ending in "/"
    char* names[MAX_DIR_ENTRIES];   // owned copies (new_string); null past count
    int count;
    int scroll;                     // first visible entry while another kind shows
    char saved_name[FILE_NAME_STORAGE];
};

extern DIR_LIST dir_lists[ITEM_KIND_COUNT];

// The extensions (without the dot) a kind lists, in listing order: Datafile
// "dat"; Sprite those of the image formats, "pbm", "pcx", "png"; Palette
// those of the palette formats, "pal".
std::vector<std::string> kind_extensions(int kind);

// Frees every entry of the listing; count 0.
void clear_dir_list(DIR_LIST& list);

// Rebuilds the listing of one kind from its path: "../" first (except at
// "/"), then the sub-directories with "/" appended, then the files of each
// extension, each group sorted byte-wise.  Names starting with "." are hidden;
// extensions match without regard to case.  A pass that meets the limit of
// MAX_DIR_ENTRIES shows "Too much files in this directory" once and adds
// nothing more.  Only directories and regular files are listed (a pipe named
// like a datafile is not).  A directory that cannot be read lists only its
// parent, and "Unable to read this directory" says why.
void rescan_dir_list(int kind);

// The path as the 32-character display shows it: padded with spaces, or, when
// longer, its first 12 characters, "...  ..." and its last 11 (and a space).
void format_path_display(const std::string& path, char out[PATH_DISPLAY_LENGTH + 1]);

// Cuts the last directory off a path ending in "/"; false (path unchanged) at
// the root "/".
bool parent_path(std::string& path);

// The path with a "/" at its end.
std::string directory_path(const std::string& path);

// True when `name` ends in "." followed by `extension`, without regard to case.
bool has_extension(const char* name, const char* extension);

// The file name that Save and Kill mean for the typed base name: an existing
// file "base.EXT" whose extension differs only in case (the one the user
// picked in the list) when there is one and no "base.ext" exists, otherwise
// "base.ext" with the extension as given.
std::string resolve_file_name(const std::string& dir, const char* base, const char* extension);
