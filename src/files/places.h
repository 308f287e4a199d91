// The places behind the Disk Op panel's five drive buttons.  Linux has no
// drive letters, so the buttons a:, c:, d:, e: and f: stand for the file
// system root, the home directory, the directory the editor was started in,
// and the first two mounted volumes.
#pragma once

#include <string>

enum Place { PLACE_ROOT = 0, PLACE_HOME = 1, PLACE_START_DIR = 2, PLACE_VOLUME_1 = 3, PLACE_VOLUME_2 = 4,
             PLACE_COUNT = 5 };
constexpr int MAX_VOLUMES = 2;
// Home and the start directory always count as the first two "hard disks".
constexpr int FIXED_HARD_DISKS = 2;

struct DiskopPlaces {
    std::string roots[PLACE_COUNT];  // each ending in "/"; empty for a missing volume
    int hard_disks;                  // buttons after a:, from 2 (c:, d:) to 4 (e:, f:)
};
extern DiskopPlaces places;

// Mounted volumes as desktop systems put them: the sub-directories of
// root/media/<user>, then of root/media (that user's own folder left out),
// then of root/mnt, each folder in byte order.  A sub-directory counts when it
// is a mount point or holds something (an empty folder is a mount point with
// nothing mounted).  Links are left out, so one volume is not counted twice.
// At most `max` paths, each ending in "/", go into `found`; answers how many.
int find_volumes(const std::string& root, const std::string& user, std::string found[], int max);

// The login name of the user running the editor ("" when unknown).
std::string current_user_name();
// The user's home directory, ending in "/" ("/" when unknown).
std::string home_directory();

// Fills `places`: the root, home, `start_dir`, and the volumes found under
// `volume_root` (normally "/").
void find_places(const std::string& start_dir, const std::string& volume_root);
