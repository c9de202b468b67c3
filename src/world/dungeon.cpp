// The main loop's and the level's shared state, and the energy table.
#include "world/dungeon.h"

s32b turn = 0;
s32b old_turn = 0;

bool character_generated = false;
bool character_dungeon = false;
bool character_loaded = false;
s16b character_icky = 0;
s16b character_xtra = 0;

u32b seed_flavor = 0;
u32b seed_town = 0;
u32b seed_randart = 0;

bool shimmer_monsters = false;
bool shimmer_objects = false;
bool repair_mflag_born = false;
bool repair_mflag_nice = false;
bool repair_mflag_show = false;
bool repair_mflag_mark = false;

s16b monster_level = 0;
s16b object_level = 0;
s16b rating = 0;
bool good_item_flag = false;
byte feeling = 0;

const byte extract_energy[MAX_SPEED] = {
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 0-9
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 10-19
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 20-29
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 30-39
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 40-49
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 50-59
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 60-69
	 2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  // 70-79
	 2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  // 80-89
	 3,  3,  3,  3,  3,  4,  4,  4,  4,  4,  // 90-99
	 5,  5,  5,  5,  6,  6,  7,  7,  8,  9,  // 100-109
	10, 11, 12, 13, 14, 15, 16, 17, 18, 19,  // 110-119
	20, 21, 22, 23, 24, 25, 26, 27, 28, 29,  // 120-129
	30, 31, 32, 33, 34, 35, 36, 36, 37, 37,  // 130-139
	38, 38, 39, 39, 40, 40, 40, 41, 41, 41,  // 140-149
	42, 42, 42, 43, 43, 43, 44, 44, 44, 44,  // 150-159
	45, 45, 45, 45, 45, 46, 46, 46, 46, 46,  // 160-169
	47, 47, 47, 47, 47, 48, 48, 48, 48, 48,  // 170-179
	49, 49, 49, 49, 49, 49, 49, 49, 49, 49,  // 180-189
	49, 49, 49, 49, 49, 49, 49, 49, 49, 49,  // 190-199
};
