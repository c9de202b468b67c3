// Which monsters the player perceives, and how every message names one.
//
// update_mon keeps a monster's cached distance (cdis), its visibility (ml)
// and its direct-sight mark (MFLAG_VIEW) current, and reacts when it comes
// into or leaves view: the grid is redrawn, the health bar refreshed when it
// is tracked, the race's sightings counted and the player disturbed as the
// options ask.  monster_desc never writes more than MONSTER_DESC_LEN bytes,
// whatever the length of the race's name.
#pragma once

#include "monsters/monster.h"

// The buffer monster_desc writes into holds at least this many bytes.
inline constexpr int MONSTER_DESC_LEN = 80;

// With `full`, recomputes the distance to the player first.
void update_mon(int m_idx, bool full);
// update_mon for every live monster of the level.
void update_monsters(bool full);

// The name, article, pronoun or possessive of a monster for a message, by
// the MDESC_* bits of `mode`; messages capitalise it with "%^s".
void monster_desc(char *desc, const monster_type *m_ptr, int mode);

// One message on how a surviving monster took `dam` points of damage.
void message_pain(int m_idx, int dam);
