// Summon kinds: which races a summon may bring (summon_specific's type).
//
// Monster spells and the player's effects pass these numbers; any number not
// listed accepts no race.
#pragma once

inline constexpr int SUMMON_ANY = 0;
inline constexpr int SUMMON_GOON = 11;
inline constexpr int SUMMON_SPIDER = 12;
inline constexpr int SUMMON_HOUND = 13;
inline constexpr int SUMMON_HYDRA = 14;
inline constexpr int SUMMON_ANGEL = 15;
inline constexpr int SUMMON_DEMON = 16;
inline constexpr int SUMMON_UNDEAD = 17;
inline constexpr int SUMMON_DRAGON = 18;
inline constexpr int SUMMON_HI_DEMON = 26;
inline constexpr int SUMMON_HI_UNDEAD = 27;
inline constexpr int SUMMON_HI_DRAGON = 28;
inline constexpr int SUMMON_WRAITH = 31;
inline constexpr int SUMMON_UNIQUE = 32;
inline constexpr int SUMMON_KIN = 33;
inline constexpr int SUMMON_FROG = 34;

// The glyph a kin summon must match (set before summoning kin).
extern char summon_kin_type;
