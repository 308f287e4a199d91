// A datafile as one command of the command line reads and writes it: the
// project's datafile reader and writer, with the file's layout, packing,
// palette, animations and every object the editor does not edit
// (model/kept_objects.h) kept, and each failure told as the one line the
// command line prints.
#pragma once

#include <allegro.h>

#include <string>

#include "cli/cli_bank.h"
#include "codec/datafile_format.h"
#include "codec/folder_lock.h"
#include "codec/v21_loss.h"
#include "model/animations.h"
#include "model/ramps.h"
#include "model/kept_objects.h"

struct CliDatafile {
    DatafileLayout layout = DatafileLayout::v22;
    // Written packed: the whole file LZSS-compressed ("slh!"), or a plain
    // file whose objects were compressed one by one (the writer cannot do
    // that, so such a file is written compressed as a whole).
    bool packed = false;
    bool exists = false;       // false: a new datafile, made by the command
    bool has_palette = false;  // false: Allegro's default palette stands in
    SpriteBank bank;           // the sprites, in file order (v2.1: empty entries too)
    PALETTE palette;
    KeptObjectSet kept;
    AnimationSet animations;
    RampSet ramps;
    int palette_index = -1;  // v2.1: the object index of the palette, else -1
};

// Reads the whole file, checked to its end.  Throws CliFailure naming the
// file ("no such file", "not a valid datafile", "damaged datafile: palette
// object of 1016 bytes, 1024 expected", ...).  Bytes after the last object
// are kept (kept.after_objects) and told on standard error, "pelkin: NAME:
// 3072 bytes after the last object, kept as they are"; so is each ANIM
// object kept as it is for want of reading as animations, "pelkin: NAME:
// object 7 (ANIM) kept as it is, not read as animations: unknown direction on
// line 3" (codec/animation_codec.h), and each RAMP object kept as it is,
// "pelkin: NAME: object 8 (RAMP) kept as it is, not read as ramps: entry
// above 255 on line 2" (codec/ramp_codec.h).
void read_cli_datafile(const std::string& path, CliDatafile& out);

// The same, or a new empty datafile (v2.2, plain, Allegro's default
// palette) when there is no file of that name.
void read_or_start_cli_datafile(const std::string& path, CliDatafile& out);

// A command that changes a datafile holds the lock of the folder it is
// written into (codec/folder_lock.h) from before it reads anything until the
// new file is in place, so that two Pelkins changing one datafile take turns
// and neither throws away what the other added.  Waits up to
// FOLDER_LOCK_WAIT for another Pelkin to let go; then throws CliFailure
// naming `path`, "in use by another Pelkin (locked)".
FolderLock lock_datafile_folder(const std::string& path);

// Writes the datafile, and for v2.1 its header of object indexes beside it,
// both or neither, each through a temporary file, under `held`, the lock
// lock_datafile_folder gave for `path`.  Throws CliFailure naming the file
// that could not be written and why, or that the header would be the
// datafile itself (OUT.h, a link); nothing is changed then.
void write_cli_datafile(const FolderLock& held, const std::string& path, const CliDatafile& data,
                        DatafileLayout layout, bool packed);

// "v2.2" or "v2.1".
const char* layout_text(DatafileLayout layout);

// Why a v2.1 write that loses something is refused, e.g. "v2.1 cannot hold 3
// objects (2 SAMP, 1 FONT) of this file; --drop-objects writes it without
// them" (codec/v21_loss.h words the losses).
std::string v21_refusal_text(const V21Loss& loss);
// What a v2.1 write told to go on lost, for the line that reports it, e.g.
// "; left out 3 objects (2 SAMP, 1 FONT); renamed 1 sprite (A B to A_B)";
// "" when nothing.
std::string v21_done_text(const V21Loss& loss);
