// The level grid arrays, the view and scratch lists, and the direction
// tables.
//
// The arrays are static, so they are zero at start-up; temp_y and temp_x are
// fixed views into temp_g's bytes.
#include "world/cave.h"

byte cave_info[DUNGEON_HGT][CAVE_INFO_WID];
byte cave_feat[DUNGEON_HGT][DUNGEON_WID];
s16b cave_o_idx[DUNGEON_HGT][DUNGEON_WID];
s16b cave_m_idx[DUNGEON_HGT][DUNGEON_WID];
byte cave_cost[DUNGEON_HGT][DUNGEON_WID];
byte cave_when[DUNGEON_HGT][DUNGEON_WID];

int view_n = 0;
u16b view_g[VIEW_MAX];

int temp_n = 0;
u16b temp_g[VIEW_MAX];
static_assert(sizeof(temp_g) == 2 * VIEW_MAX, "temp_y and temp_x each take half of temp_g");
byte *const temp_y = reinterpret_cast<byte *>(temp_g);
byte *const temp_x = reinterpret_cast<byte *>(temp_g) + VIEW_MAX;

int flow_save = 0;

const s16b ddx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
const s16b ddy[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
const s16b ddd[9] = {2, 8, 6, 4, 3, 1, 9, 7, 5};
const s16b ddx_ddd[9] = {0, 0, 1, -1, 1, -1, 1, -1, 0};
const s16b ddy_ddd[9] = {1, -1, 0, 0, 1, 1, -1, -1, 0};
