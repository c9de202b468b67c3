// Damage to monsters and what a monster's death leaves behind: its
// possessions and treasure, the magical stairs of quest monsters, the
// quests it completes and the victory.
//
// mon_take_hit is the one place where damage kills a monster; a killed
// monster's record is gone when it returns TRUE, so callers never touch it
// afterwards.  Experience is worked out in 64 bits and the kill counts of
// the lore stop at their caps instead of wrapping.
#pragma once

#include "platform/basic_types.h"

// Applies dam to the monster.  TRUE when it is gone (killed or run away).
// *fear becomes TRUE when the monster newly takes fright and FALSE when it
// dies or this hit breaks its fear; otherwise it keeps the caller's value.
// note, when given, is the end of the death message after the name.
bool mon_take_hit(int m_idx, int dam, bool *fear, cptr note);

// The drops and quest handling of a monster that is about to be deleted.
void monster_death(int m_idx);
