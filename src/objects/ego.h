// Ego types: the e_info array with its name and text buffers.
//
// Records are filled by the data-file reader and written to the binary
// cache exactly as held here (44 bytes on every build).  Record 0 is never
// filled; an object's name2 indexes this array, so it holds at most 256.
#pragma once

#include <cstddef>

#include "platform/basic_types.h"
#include "world/info.h"

inline constexpr int EGO_TVALS_MAX = 3;

struct ego_item_type {
	u32b name;                      // offset into e_name
	u32b text;                      // offset into e_text
	byte slot;
	byte rating;                    // added to the level's rating
	byte level;
	byte rarity;                    // 0: never drawn at random
	byte tval[EGO_TVALS_MAX];       // kinds it fits: tval 0 unused
	byte min_sval[EGO_TVALS_MAX];   // inclusive sval range
	byte max_sval[EGO_TVALS_MAX];
	byte xtra;                      // family of its random extra power
	byte max_to_h;
	byte max_to_d;
	byte max_to_a;
	byte max_pval;
	s32b cost;                      // 0 makes the object broken
	u32b flags1;
	u32b flags2;
	u32b flags3;
};

static_assert(sizeof(ego_item_type) == 44, "ego_item_type cache record");
static_assert(offsetof(ego_item_type, tval) == 12);
static_assert(offsetof(ego_item_type, xtra) == 21);
static_assert(offsetof(ego_item_type, max_pval) == 25);
static_assert(offsetof(ego_item_type, cost) == 28);
static_assert(offsetof(ego_item_type, flags3) == 40);

// Ego types the game sets by number; ego_item.txt must agree.
inline constexpr int EGO_GROOVE_SAND = 69;    // fighting-style swords
inline constexpr int EGO_GROOVE_WATER = 72;
inline constexpr int EGO_GROOVE_METAL = 73;
inline constexpr int EGO_GROOVE_FIRE = 74;    // also the fire brand prayer
inline constexpr int EGO_GROOVE_WIND = 75;    // also the frost brand prayer
inline constexpr int EGO_GROOVE_DRUNK = 76;
inline constexpr int EGO_GREAT_DIGGER = 100;
inline constexpr int EGO_FIRE_BOLTS = 122;
inline constexpr int EGO_CURSED_WEAPON = 126;
inline constexpr int EGO_CURSED_ARMOUR = 127;

extern ego_item_type *e_info;
extern char *e_name;
extern char *e_text;
extern header e_head;
