// Mode bits of the look and target screen.
#pragma once

inline constexpr int TARGET_KILL = 0x01;  // only targetable monsters are interesting
inline constexpr int TARGET_LOOK = 0x02;  // looking: space walks through a grid's description
