// The realms of book magic: the spell_type of a class, which selects the
// realm's words and spell tables.
#pragma once

inline constexpr int REALM_ARCANE = 0;    // books of TV_MAGIC_BOOK
inline constexpr int REALM_PRAYER = 1;    // books of TV_PRIEST_BOOK
inline constexpr int REALM_NINJUTSU = 2;  // scrolls of TV_LARGE_SCROLL
