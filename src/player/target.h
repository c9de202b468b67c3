// The target kept in the player record, the mode bits of the look and
// target screen, and the meanings of the map symbols that the symbol query
// shows.
//
// A monster target names a monster only while target_able holds for it;
// a grid target always lies strictly inside the level.
#pragma once

#include "platform/basic_types.h"

inline constexpr int TARGET_KILL = 0x01;  // only targetable monsters are interesting
inline constexpr int TARGET_LOOK = 0x02;  // looking: space walks through a grid's description

// Each entry is a map symbol, a colon and its meaning; a null entry ends the
// list.
inline constexpr int IDENT_INFO_MAX = 92;
extern const cptr ident_info[IDENT_INFO_MAX];

// A live, visible monster in the line of fire of a player who is not
// hallucinating.
bool target_able(int m_idx);
// True while there is a usable target; a monster target follows the
// monster to its present grid.
bool target_okay();
// Targets monster m_idx when it is targetable, else clears the target.
void target_set_monster(int m_idx);
// Targets a grid strictly inside the level, else clears the target.
void target_set_location(int y, int x);
