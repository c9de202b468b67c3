// The options menu: the six option pages, the sub-window flag editor, the
// option dump, the base delay factor and the hit-point warning.
//
// Guarantees: the menu changes only the option bytes, window masks and the
// two small values of op_ptr (delay factor and hit-point warning stay
// 0..9); a cheat option that is on when a page is left marks its score
// option for good; typed file names are kept inside the user directory.
#pragma once

#include "platform/basic_types.h"

// The titles of the six pages, in menu order.
extern const cptr option_page_title[6];

void do_cmd_options();
void do_cmd_options_aux(int page, cptr info);
