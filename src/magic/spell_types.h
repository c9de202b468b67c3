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

// The realms of book magic (spell_type of a class) and the book svals each
// realm has.
inline constexpr int MAX_REALMS = 3;
inline constexpr int BOOK_SVALS = 9;

// The name of every spell by realm and index; "(blank)" where a realm has
// no spell.
extern const char *const spell_names[MAX_REALMS][PY_MAX_SPELLS];

// The spells each book holds, by realm and book sval: bit i of word 0 is
// spell i, bit i - 32 of word 1 spell i (i from 32).
extern const u32b spell_flags[MAX_REALMS][BOOK_SVALS][2];

// Whether book sval `sval` of realm `realm` holds spell `spell`; FALSE for
// any number outside the tables, so an unknown realm or sval is an empty
// book.
bool book_has_spell(int realm, int sval, int spell);

// The name of a spell; "(blank)" for any number outside the tables.
const char *spell_name_of(int realm, int spell);
