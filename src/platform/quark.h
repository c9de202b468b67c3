// Quarks: interned texts (object inscriptions) addressed by a 16-bit index,
// so that a record stores the index instead of the text.  Index 0 is never
// given out and means "no text".  The table holds QUARK_MAX - 1 texts; a
// full table gives 0 and the text is simply not kept.
#pragma once

#include "platform/basic_types.h"

inline constexpr int QUARK_MAX = 512;

extern cptr *quark__str;  // QUARK_MAX entries; entry 0 stays empty
extern s16b quark__num;   // one past the last quark in use

errr quarks_init();
errr quarks_free();

// The index of the quark holding exactly `str` (made when new); 0 when the
// table is full or `str` is missing.
s16b quark_add(cptr str);
// The text of quark `i`; NULL for 0 and for any index not in use.
cptr quark_str(s16b i);
