// Mode bits of the look and target screen, and the meanings of the map
// symbols that the symbol query shows.
#pragma once

#include "platform/basic_types.h"

inline constexpr int TARGET_KILL = 0x01;  // only targetable monsters are interesting
inline constexpr int TARGET_LOOK = 0x02;  // looking: space walks through a grid's description

// Each entry is a map symbol, a colon and its meaning; a null entry ends the
// list.
inline constexpr int IDENT_INFO_MAX = 92;
extern const cptr ident_info[IDENT_INFO_MAX];
