// What an object is known to do, as fixed English lines, and the screen that
// shows them.
//
// Every line is a fixed text of this module (or an activation text), so a
// caller may keep the pointers as long as it likes.  The line builders never
// write more lines than the caller's array holds.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

// Activation texts, indexed by an artifact's `activation`.
inline constexpr int MAX_ACT_DESCRIPTION = 48;
extern const cptr act_description[MAX_ACT_DESCRIPTION];

// Every line one object can give.
inline constexpr int IDENTIFY_MAX_LINES = 76;

// What the object does when activated: an artifact's activation text or a
// dragon scale mail's breath; null when it cannot be activated or has no
// text.
cptr item_activation(const object_type *o_ptr);

// Fills info (len entries) with the lines of the object's flags as assembled
// in flag mode `mode` (OBJECT_FLAGS_KNOWN or OBJECT_FLAGS_RANDOM); returns
// how many were written.
int identify_fully_aux2(const object_type *o_ptr, int mode, cptr *info, int len);
// The lines of the random mode: the powers that full identification reveals
// beyond the kind and the ego type.
int identify_random_gen(const object_type *o_ptr, cptr *info, int len);

// Shows a known artifact's description and the known lines, page by page,
// over a saved screen; FALSE, with nothing shown, when there is nothing to
// tell.
bool identify_fully_aux(const object_type *o_ptr);
