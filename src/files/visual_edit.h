// The colour and visual editors, and the dump files that all the interface
// editors append their preference lines to.
#pragma once

#include "platform/basic_types.h"

#include <cstdio>

inline constexpr int COLOR_NAMES_MAX = 16;

extern const cptr color_names[COLOR_NAMES_MAX];

// What each editor was last showing; the next visit starts there.
extern int color_edit_index;
extern int race_edit_index;
extern int kind_edit_index;
extern int feat_edit_index;

void do_cmd_colors();
void do_cmd_visuals();

// Asks for a file on row + 2 ("File: ", default the base name plus
// ".prf") and opens it for appending in the user directory.  Null when the
// player escaped (nothing said) or when the name leaves the user directory
// or the file cannot be opened ("Failed!" said).
FILE *open_pref_dump(int row, bool *cancelled);
// Closes a dump; false (and "Failed!" said) when anything failed to reach
// the file.
bool close_pref_dump(FILE *fff);
