// Chest traps: the trap bits and the trap set of each chest pval.
//
// A chest's pval above 0 names its trap set chest_traps[pval]; below 0 it is
// disarmed, and 0 means empty.  Chest pvals stay within 0..63.
#pragma once

#include "platform/basic_types.h"

inline constexpr byte CHEST_LOSE_STR = 0x01;
inline constexpr byte CHEST_LOSE_CON = 0x02;
inline constexpr byte CHEST_POISON = 0x04;
inline constexpr byte CHEST_PARALYZE = 0x08;
inline constexpr byte CHEST_EXPLODE = 0x10;
inline constexpr byte CHEST_SUMMON = 0x20;

inline constexpr int CHEST_TRAPS_SIZE = 64;

extern const byte chest_traps[CHEST_TRAPS_SIZE];
