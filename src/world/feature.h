// Terrain features: the feature codes the game tests, and the feature table
// f_info with its buffers.
//
// A feature code is an index into f_info and is what cave_feat holds; the
// terrain data file numbers its records by these same codes.
// feature_type is a record of the terrain cache, so its layout is fixed.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

#include <cstddef>

// Feature codes.
inline constexpr byte FEAT_NOTHING = 0;
inline constexpr byte FEAT_FLOOR = 1;
inline constexpr byte FEAT_HIDDEN_TRAP = 2;
inline constexpr byte FEAT_WARD_GLYPH = 3;
inline constexpr byte FEAT_OPEN_DOOR = 4;
inline constexpr byte FEAT_BROKEN_DOOR = 5;
inline constexpr byte FEAT_UP_STAIR = 6;
inline constexpr byte FEAT_DOWN_STAIR = 7;
inline constexpr byte FEAT_SHOP_FIRST = 8;    // entrances of stores 0..7
inline constexpr byte FEAT_SHOP_LAST = 15;    // the home (store 7)
inline constexpr byte FEAT_TRAP_FIRST = 16;   // the trap door
inline constexpr byte FEAT_TRAP_LAST = 31;
inline constexpr byte FEAT_CLOSED_DOOR = 32;
inline constexpr byte FEAT_LOCKED_DOOR_FIRST = 33;  // strength 1..7
inline constexpr byte FEAT_JAMMED_DOOR_FIRST = 40;  // strength 0..7
inline constexpr byte FEAT_SECRET_DOOR = 48;
inline constexpr byte FEAT_RUBBLE = 49;
inline constexpr byte FEAT_MAGMA = 50;
inline constexpr byte FEAT_QUARTZ = 51;
inline constexpr byte FEAT_MAGMA_HIDDEN_GOLD = 52;
inline constexpr byte FEAT_QUARTZ_HIDDEN_GOLD = 53;
inline constexpr byte FEAT_MAGMA_GOLD = 54;
inline constexpr byte FEAT_QUARTZ_GOLD = 55;
inline constexpr byte FEAT_GRANITE = 56;
inline constexpr byte FEAT_GRANITE_INNER = 57;
inline constexpr byte FEAT_GRANITE_OUTER = 58;
inline constexpr byte FEAT_GRANITE_SOLID = 59;
inline constexpr byte FEAT_PERM_BUILDING = 60;
inline constexpr byte FEAT_PERM_INNER = 61;
inline constexpr byte FEAT_PERM_OUTER = 62;
inline constexpr byte FEAT_PERM_SOLID = 63;
inline constexpr byte FEAT_MAP_WALL_T = 64;
inline constexpr byte FEAT_MAP_WALL_A = 65;
inline constexpr byte FEAT_TRAIN_STATION = 66;
inline constexpr byte FEAT_TELE_PAD_FIRST = 67;
inline constexpr byte FEAT_TELE_PAD_LAST = 86;
inline constexpr byte FEAT_SPENT_PAD = 87;
inline constexpr byte FEAT_PUZZLE_TRIGGER = 88;
inline constexpr byte FEAT_COLOR_FIRST = 89;
inline constexpr byte FEAT_COLOR_LAST = 94;
inline constexpr byte FEAT_EXIT = 95;
inline constexpr byte FEAT_SHOP_VENDING = 96;  // store 8
inline constexpr byte FEAT_SHOP_RAMEN = 97;    // store 9
inline constexpr byte FEAT_SHOP_EXTRA = 98;    // store 10
inline constexpr byte FEAT_EULER_MARK = 99;
inline constexpr byte FEAT_DUEL_GUILD = 100;

// The features that carry CAVE_WALL: doors through the map walls, and the
// six master-mind colours.
inline constexpr byte FEAT_WALL_FIRST = FEAT_CLOSED_DOOR;
inline constexpr byte FEAT_WALL_LAST = FEAT_MAP_WALL_A;

// One terrain feature (a row of f_info).
struct feature_type {
	u32b name;
	u32b text;
	byte mimic;   // the feature shown in its place
	byte extra;
	s16b unused;
	byte d_attr;  // default glyph
	char d_char;
	byte x_attr;  // display glyph (preference files may change it)
	char x_char;
};

static_assert(sizeof(feature_type) == 16, "terrain cache record");
static_assert(offsetof(feature_type, mimic) == 8);
static_assert(offsetof(feature_type, unused) == 10);
static_assert(offsetof(feature_type, d_attr) == 12);
static_assert(offsetof(feature_type, x_char) == 15);

// The feature table and its buffers (f_max rows).
extern header f_head;
extern feature_type *f_info;
extern char *f_name;
extern char *f_text;
