// The level generator: the choice of level with its feeling and restarts,
// the random town and the normal dungeon level, with the generator's
// working state and the constants of a normal level.
//
// dun_data exists only while a normal level is being built; its lists drop
// entries beyond their capacity rather than grow.  Every search for a grid
// is bounded: a level that never offers what a search needs is made again,
// and generation that keeps failing ends the program with a message naming
// the cause instead of hanging.
#pragma once

#include "platform/basic_types.h"
#include "world/cave.h"
#include "world/room.h"

// One grid of a generator list.
struct coord {
	byte y;
	byte x;
};

// Capacities of the generator's lists.
inline constexpr int GEN_CENT_MAX = 100;  // room centres
inline constexpr int GEN_DOOR_MAX = 200;  // tunnel junctions that may get doors
inline constexpr int GEN_WALL_MAX = 500;  // pierced room walls
inline constexpr int GEN_TUNN_MAX = 900;  // tunnel grids

// The room blocks of a level.
inline constexpr int GEN_BLOCK_ROWS = DUNGEON_HGT / BLOCK_HGT;  // 6
inline constexpr int GEN_BLOCK_COLS = DUNGEON_WID / BLOCK_WID;  // 18

struct dun_data {
	int cent_n;
	coord cent[GEN_CENT_MAX];
	int door_n;
	coord door[GEN_DOOR_MAX];
	int wall_n;
	coord wall[GEN_WALL_MAX];
	int tunn_n;
	coord tunn[GEN_TUNN_MAX];
	int row_rooms;
	int col_rooms;
	bool room_map[GEN_BLOCK_ROWS][GEN_BLOCK_COLS];
	bool crowded;
};

// The normal level.
inline constexpr int GEN_ROOM_ATTEMPTS = 50;
inline constexpr int GEN_TUNNEL_RANDOM_PCT = 10;  // a random direction
inline constexpr int GEN_TUNNEL_CHANGE_PCT = 30;  // a bend
inline constexpr int GEN_TUNNEL_END_PCT = 85;     // an early end at a junction
inline constexpr int GEN_TUNNEL_END_AFTER = 10;   // grids from the start before it may end
inline constexpr int GEN_TUNNEL_MAX_STEPS = 2001;
inline constexpr int GEN_PIERCED_DOOR_PCT = 25;   // a pierced room wall becomes a door
inline constexpr int GEN_MAGMA_STREAMERS = 3;
inline constexpr int GEN_MAGMA_TREASURE = 90;     // treasure chance 1 in this
inline constexpr int GEN_QUARTZ_STREAMERS = 2;
inline constexpr int GEN_QUARTZ_TREASURE = 40;
inline constexpr int GEN_STREAMER_DENSITY = 5;    // grids per streamer step
inline constexpr int GEN_STREAMER_RANGE = 2;      // within this many grids of its line

// Where alloc_object puts things, and what.
inline constexpr int ALLOC_SET_CORR = 1;  // corridors only (no CAVE_ROOM)
inline constexpr int ALLOC_SET_ROOM = 2;  // rooms only
inline constexpr int ALLOC_SET_BOTH = 3;
inline constexpr int ALLOC_TYP_RUBBLE = 1;
inline constexpr int ALLOC_TYP_TRAP = 3;
inline constexpr int ALLOC_TYP_GOLD = 4;
inline constexpr int ALLOC_TYP_OBJECT = 5;

// Makes the current level; afterwards character_dungeon is true and
// old_turn is turn.
void generate_cave();
// A normal dungeon level, into the cleared grid.  False when the level
// turned out unusable (no grid for the player or a staircase).
bool cave_gen();

// Staircases on floor grids with at least `walls` granite neighbours,
// lowering the demand after each round; false when one found no grid at all.
bool alloc_stairs(int feat, int num, int walls);
// num things of a kind (ALLOC_TYP_*) on free floor of a set (ALLOC_SET_*);
// stops early when the level offers no such grid.
void alloc_object(int set, int typ, int num);
void build_streamer(int feat, int chance);
void try_door(int y, int x);
void rand_dir(int *rdir, int *cdir);
void correct_dir(int *rdir, int *cdir, int y1, int x1, int y2, int x2);

// The level feeling the current rating, items, turn and depth give.
byte level_feeling();
// Whether a level of this feeling at this depth is boring enough for the
// auto-scum option to make another.
bool level_is_boring(byte feeling, int depth);

// Tries a generate_cave call stops at when levels keep being unusable.
inline constexpr int GEN_MAX_UNUSABLE = 100;
// Boring levels auto_scum may reject.
inline constexpr int GEN_MAX_SCUM = 100;

// What the last generate_cave did, for tests and measurements.
struct generation_stats {
	int tries;                // levels made, the accepted one included
	int rejected_full;        // of them, thrown away for full lists
	int rejected_boring;      // thrown away as boring
	int rejected_unusable;    // thrown away for want of a grid
	bool destroyed;           // the accepted level is a destroyed one
	int rooms[ROOM_MAX];      // rooms of the accepted level, by type
};
extern generation_stats gen_stats;
