// The Disk Op panel's questions and refusals, each a message box in the
// message font.  File names are the short names the list shows.
#pragma once

#include <string>
#include <vector>

// `name` as a box shows it: whole, or when longer than `room` characters,
// its beginning, "..." and its end, so that the box fits the screen.
std::string boxed_name(const std::string& name, size_t room);

// "Unsaved changes in WHAT will be lost: load anyway ?", WHAT such as "the
// bank and palette"; true for Yes.
bool ask_load_over_unsaved(const std::string& what);
// "Really kill NAME ?"; true for Yes.
bool ask_kill(const std::string& name);
// "NAME exists: replace it ?", or for two files "NAME and NAME exist:
// replace both ?"; true for Yes.
bool ask_replace(const std::vector<std::string>& names);
// "NAME was changed by another program: replace it ?"; true for Yes.
bool ask_replace_changed(const std::string& name);
// "NAME has other links: replace it ?"; true for Yes.
bool ask_replace_linked(const std::string& name);

// "Unable to kill NAME".
void tell_kill_failed(const std::string& name);
// "Unable to write NAME: not a regular file".
void tell_not_regular(const std::string& name);
// Message 8 with the reason "is a link to a missing file (TEXT)", TEXT what
// the link names.
void tell_missing_link(const std::string& link_text);
