// Object kinds: the k_info array with its name and text buffers.
//
// Records are filled by the data-file reader and written to the binary
// cache exactly as held here, so the field order, types and size are fixed
// (60 bytes on every build).  Record 0 is never filled.
#pragma once

#include <cstddef>

#include "platform/basic_types.h"
#include "world/info.h"

struct object_kind {
	u32b name;        // offset into k_name (0: no name)
	u32b text;        // offset into k_text
	byte tval;
	byte sval;
	s16b pval;
	s16b to_h;
	s16b to_d;
	s16b to_a;
	s16b ac;
	byte dd;
	byte ds;
	s16b weight;
	s32b cost;        // base value; 0 or less marks a worthless kind
	u32b flags1;      // TR1_*
	u32b flags2;      // TR2_*
	u32b flags3;      // TR3_*
	byte locale[4];   // native depths of the allocation pairs
	byte chance[4];   // and their rarities
	byte level;
	byte extra;
	byte d_attr;      // default colour and glyph
	char d_char;
	byte x_attr;      // colour and glyph in use
	char x_char;
	byte flavor;      // class code and colour of the flavour (0: none)
	bool aware;       // the player knows what this kind is
	bool tried;       // used once without learning it
};

static_assert(sizeof(object_kind) == 60, "object_kind cache record");
static_assert(offsetof(object_kind, tval) == 8);
static_assert(offsetof(object_kind, cost) == 24);
static_assert(offsetof(object_kind, flags3) == 36);
static_assert(offsetof(object_kind, locale) == 40);
static_assert(offsetof(object_kind, level) == 48);
static_assert(offsetof(object_kind, flavor) == 54);
static_assert(offsetof(object_kind, tried) == 56);

// Kind indices with a fixed meaning (object.txt must agree): the coins, coin
// type i being kind KIND_COIN_FIRST + i, and the three vending-machine foods
// (TV_FOOD svals 70, 71, 72), which are always sold at a fixed price.
inline constexpr int KIND_COIN_FIRST = 480;
inline constexpr int KIND_COIN_LAST = 497;
inline constexpr int KIND_FIXED_PRICE_FIRST = 543;
inline constexpr int KIND_FIXED_PRICE_LAST = 545;

extern object_kind *k_info;
extern char *k_name;
extern char *k_text;
extern header k_head;
