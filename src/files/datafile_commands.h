// The editor's datafile commands: loading a datafile into the sprite bank and
// the edited palette, and saving them, with the editor's messages and status
// line.  The Disk Op panel and start-up call these.
#pragma once

#include <string>
#include <vector>

#include "codec/datafile_format.h"
#include "model/animations.h"
#include "model/bank.h"
#include "model/kept_objects.h"
#include "model/ramps.h"

// Replaces the bank, edit_palette, the kept objects, the animations and the
// ramps with
// the datafile's contents and says on the status line what was kept aside
// ("Kept 12: 9 SAMP 2 BMP 1 FONT", "Kept 3072 trailing bytes"), or first of
// all an ANIM object kept unread ("ANIM unread: unknown direction on line 3",
// shortened to fit: codec/animation_codec.h), then a RAMP object kept unread
// ("RAMP unread: entry above 255 on line 2", codec/ramp_codec.h).  Only a file read whole to its
// end changes anything: one that cannot be opened, is no datafile, is damaged
// anywhere or cannot be held in memory shows its message ("Error reading
// file", "Not a valid datafile", "Not enough memory to complete operation"),
// the first two with the reason the command line gives under them ("damaged
// datafile: it ends before its contents do", "no such file", for a palette
// object of the wrong size "damaged datafile: palette object of 1016 bytes,
// 1024 expected"), and leaves the bank, the palette and the screen as they
// were.  A file loaded becomes the bank's own, noted as it was before the
// read (model/unsaved_changes.h), with the header a v2.1 file is read with.
// Tells what happened, so that the save options can follow the file.
struct DatafileLoad {
    bool loaded = false;  // the bank is the file's now
    bool packed = false;  // the file was stored packed (codec's stored_packed)
};
DatafileLoad read_datafile(const char* path);

// Saves the bank, edit_palette, the kept objects, the animations and the ramps in the layout (v2.1 also
// writes the header of object indexes beside the file), packed or not, showing
// "Saving:NAME" as it goes (the first entry's name, then the name of the entry
// being written a few times a second).  v2.1 cannot hold everything: when the
// save would lose something (codec/v21_loss.h) the user is asked first ("v2.1
// cannot hold 23 objects of this file; they will not be saved") and "No"
// writes nothing; a header that would be the datafile itself (through a
// link) is refused with a message.  A failure shows "Error opening file
// (don't know why)" with the reason under it (the header's name first when
// it was the header that failed) and leaves the old file as it was.  True
// when everything was written; the file, and a v2.1 header, are then the
// bank's own, noted as the save left them.
bool write_datafile(const char* path, DatafileLayout layout, bool packed);

// The lines of the question a v2.1 save of the bank asks: the losses in one
// sentence, broken between words into at most three lines of at most 76
// characters (the widest a box can be), long names cut in the middle.  Empty
// when the save loses nothing.  Throws std::bad_alloc.
std::vector<std::string> v21_question_lines(const SPRITE_BANK& bank, const KeptObjectSet& kept,
                                            const AnimationSet& animations, const RampSet& ramps = RampSet());
