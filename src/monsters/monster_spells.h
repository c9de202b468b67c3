// Monster spells and innate ranged attacks, and the line-of-fire test the
// movement code shares with them.
//
// clean_shot is exact; the casting itself is not yet in place, so no monster
// casts (make_attack_spell always reports that nothing was used) and no
// monster learns the player's defences.
#pragma once

#include "platform/basic_types.h"

// TRUE when the monster used a spell or innate attack this turn.
bool make_attack_spell(int m_idx);

// Teaches the monster one of the player's defences (a DRS_* code).
void update_smart_learn(int m_idx, int what);

// A bolt from (y1, x1) would reach (y2, x2) without first stopping on a
// monster or a wall.
bool clean_shot(int y1, int x1, int y2, int x2);
