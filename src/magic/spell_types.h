// The spell records of a class: one magic_type per spell index, sixty-four
// of them in a player_magic.
//
// A player_magic lives inside each class row of the class table (it is part
// of that table's cache record, so its layout is fixed: four bytes a spell,
// 256 bytes in all); mp_ptr points at the current class's one.
#pragma once

#include "platform/basic_types.h"

// Spell indices of one realm run 0..63.
inline constexpr int PY_MAX_SPELLS = 64;

// One spell of a class.
struct magic_type {
	byte slevel;  // level needed; 99 or more: never usable
	byte smana;   // mana cost
	byte sfail;   // base failure percent
	byte sexp;    // experience factor, paid on the first success
};

// A class's spells, by spell index.
struct player_magic {
	magic_type info[PY_MAX_SPELLS];
};

static_assert(sizeof(magic_type) == 4, "class cache records hold four bytes a spell");
static_assert(sizeof(player_magic) == 256, "class cache records hold 64 spells");

// The current class's spells; null until a class is chosen or loaded.
extern const player_magic *mp_ptr;
