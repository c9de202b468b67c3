// The character dump file and the review of a dead character.
#pragma once

#include "platform/basic_types.h"

// Writes the dump into the file `name` of the user directory: 0 when
// written; -1 when the player declined to replace an existing file, or the
// file could not be opened or fully written.  `full` is not read.  Leaves
// page 0 of the sheet on the screen and prints no message.
errr file_character(cptr name, bool full);

// The paged review after death: the sheet, then the equipment, the pack
// and the home; Escape ends it at any page.
void show_info();
