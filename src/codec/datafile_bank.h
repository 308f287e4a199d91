// A datafile read whole (codec/datafile_reader.h) made ready to become the
// sprite bank: its entries, built beside the bank, and the objects it keeps.
// The editor's load and any other program that edits a datafile's sprites go
// through here, so both give entries the same serials and kept objects.
#pragma once

#include "codec/datafile_reader.h"
#include "model/bank.h"
#include "model/kept_objects.h"

// Moves the images of `contents` into `entries` (in file order, empty images
// as empty entries, which have no name) and its other objects into `kept`.
// Serials count the sprites of a named file: they key the sprites' kept
// properties and the places of the kept objects (a numbered file keeps
// nothing, serials are 0).
// False when memory ran out; the bank is untouched either way, and
// bank_replace(entries, ...) then makes them the bank.
bool take_datafile_bank(DatafileContents& contents, SpriteBank& entries, KeptObjectSet& kept);
