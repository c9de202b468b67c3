// The line parser of the monster data file "monster" (r_info), run under
// the shared reader of world/datafile.h; it fills the race that error_idx
// names.
//
// Guarantees: a fifth blow is refused rather than written past the four
// blow slots, a race level outside 0..127 is refused before it can overrun
// the allocation counters, a spell frequency is 1_IN_1 to 1_IN_100, and no
// field is read past the end of its line.  Other numbers are kept to the
// width of their field.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

errr parse_r_info(char *buf, header *head);
