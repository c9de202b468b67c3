// The program's allocator: lengths are explicit on both sides, a request of
// 0 bytes gives no block, and running out of memory ends the run through
// `core("Out of Memory!")` rather than handing back NULL.  Blocks are not
// cleared; callers that need zeroed memory clear it themselves.
#pragma once

#include "platform/basic_types.h"

// Replaces the system allocator when set.
extern vptr (*ralloc_aux)(huge len);
// Replaces the system release when set.
extern vptr (*rnfree_aux)(vptr p, huge len);
// Replaces the out-of-memory handling when set.
extern vptr (*rpanic_aux)(huge len);

// A block of `len` bytes; NULL (and no call at all) for 0.
vptr ralloc(huge len);
// Releases `p`, which was allocated with `len`; 0 does nothing.  Returns
// NULL so callers write `p = rnfree(p, len)`.
vptr rnfree(vptr p, huge len);
// What `ralloc` returns when the allocator yields nothing.
vptr rpanic(huge len);

// A new copy of `str` (NULL for NULL); release it with `string_free`.
char *string_make(cptr str);
// Releases a string made by `string_make`; NULL does nothing.  Returns 0.
errr string_free(cptr str);
