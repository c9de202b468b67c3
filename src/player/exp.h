// Experience and the character level.
//
// Experience changes only through gain_exp and lose_exp, and the level only
// through check_experience, which keeps exp and max_exp within
// 0..PY_MAX_EXP, the level within 1..PY_MAX_LEVEL and max_lev at least the
// level, and announces every level gained.  The magic knight's class sword
// grows with each new highest level.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

// The most experience a character can hold.
inline constexpr s32b PY_MAX_EXP = 99999999L;

// The experience needed to reach a level (0 for level 1 and below).
s32b player_exp_for_level(int lev);

void gain_exp(s32b amount);
void lose_exp(s32b amount);
void check_experience();
