// The named locations of the world, their names and panel rule, and the
// location maps w_info with their buffers.
//
// A location number is what the player record's location holds; 0 is the
// town and the dungeon below it.  wilderness_type is a record of the
// location-map cache, so its layout is fixed.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

#include <cstddef>

// Locations.
enum : int {
	LOC_TOWN = 0,
	LOC_DULK_HOUSE = 1,
	LOC_DULK_HOUSE_2 = 2,
	LOC_HEKAR_TOMB = 3,
	LOC_FUN_PATH = 4,
	LOC_FUN_MAZE = 5,
	LOC_FUN_CHAIN = 6,
	LOC_FUN_MASTERMIND = 7,
	LOC_FUN_COIN = 8,
	LOC_FUN_ROOM = 9,
	LOC_DUEL_ARENA = 10,
	LOC_FUN_CITY = 11,
	LOC_PUZZLE_LAND = 12,
	LOC_TOWER_ROOF = 13,
	LOC_TOWER_FLOOR_9 = 14,  // the tower floors count down
	LOC_TOWER_FLOOR_8 = 15,
	LOC_TOWER_FLOOR_7 = 16,
	LOC_TOWER_FLOOR_6 = 17,
	LOC_TOWER_FLOOR_5 = 18,
	LOC_TOWER_FLOOR_4 = 19,
	LOC_TOWER_FLOOR_3 = 20,
	LOC_TOWER_FLOOR_2 = 21,
	LOC_TOWER_FLOOR_1 = 22,
	LOC_TOKYO_TOWER = 23,
	LOC_KUMITE_ARENA = 24,
	LOC_TOLLBERG = 25,
	LOC_BAKERY = 26,
	LOC_FOREST = 27,
	LOC_PAGODA_ROOF = 28,
	LOC_PAGODA_FLOOR_6 = 29,  // the pagoda floors count down
	LOC_PAGODA_FLOOR_5 = 30,
	LOC_PAGODA_FLOOR_4 = 31,
	LOC_PAGODA_FLOOR_3 = 32,
	LOC_PAGODA_FLOOR_2 = 33,
	LOC_PAGODA_FLOOR_1 = 34,
};
inline constexpr int MAX_LOCATIONS = 35;

// Bytes of one location name field.
inline constexpr int LOC_NAME_LEN = 32;

// Short names (status line) and long names of the locations.
extern const char display_loc[MAX_LOCATIONS][LOC_NAME_LEN];
extern const char long_display_loc[MAX_LOCATIONS][LOC_NAME_LEN];

// Whether the map panel stays fixed at depth 0 in each location.
extern const bool no_scroll[MAX_LOCATIONS];

// One location map (a row of w_info): text holds hgt rows of wid characters.
struct wilderness_type {
	u32b name;
	u32b text;
	byte hgt;
	byte wid;
	byte no_scroll;  // never set by the file
	s16b unique;     // never set by the file
	byte act_index;  // never set by the file
	byte quest;      // never set by the file
};

static_assert(sizeof(wilderness_type) == 16, "location-map cache record");
static_assert(offsetof(wilderness_type, hgt) == 8);
static_assert(offsetof(wilderness_type, no_scroll) == 10);
static_assert(offsetof(wilderness_type, unique) == 12);
static_assert(offsetof(wilderness_type, act_index) == 14);
static_assert(offsetof(wilderness_type, quest) == 15);

// The location maps and their buffers (w_max rows).
extern header w_head;
extern wilderness_type *w_info;
extern char *w_name;
extern char *w_text;
