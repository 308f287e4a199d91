// A structural check of the resource datafile before Allegro loads it.
#pragma once

// True when the file holds every object of the editor's table in order, each of
// the expected kind and with sizes that agree with the bytes that follow, and
// every further object its count announces, each one Allegro keeps as bytes.
// Allegro's own loader trusts the sizes it reads, and a truncated or damaged
// file would make it read past its buffers; this check runs first.
bool resource_file_sound(const char* path);
