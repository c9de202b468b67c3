// The super moves (the player's l_break) and the mecha commands.
//
// A super move outside 0-13, and the move SUPER_RANDOM draws as 12, does
// nothing.
#pragma once

inline constexpr int SUPER_INVULNERABLE = 0;
inline constexpr int SUPER_FAIRY_HEAL = 1;
inline constexpr int SUPER_SAYIAN = 2;
inline constexpr int SUPER_SHIELD = 3;
inline constexpr int SUPER_NUKE = 4;
inline constexpr int SUPER_FURY_SWIPES = 5;
inline constexpr int SUPER_FRENZY = 6;
inline constexpr int SUPER_WU_TRANSFORM = 7;
inline constexpr int SUPER_KEKKAI = 8;
inline constexpr int SUPER_BEAM = 9;
inline constexpr int SUPER_NOTHING = 10;
inline constexpr int SUPER_GENEI_JIN = 11;
inline constexpr int SUPER_RANDOM = 12;     // a fresh move each time
inline constexpr int SUPER_MOOGLE_DANCE = 13;

// Rows of the mecha menu (keys a, b, c).
inline constexpr int MECHA_CMD_FIRE = 0;
inline constexpr int MECHA_CMD_SCUTTLE = 1;
inline constexpr int MECHA_CMD_RENAME = 2;
