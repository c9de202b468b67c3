// What an enchantment raises (bits, combinable).
#pragma once

inline constexpr int ENCH_TOHIT = 0x01;
inline constexpr int ENCH_TODAM = 0x02;
inline constexpr int ENCH_TOAC = 0x04;
