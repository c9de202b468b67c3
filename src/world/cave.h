// The level grid: its dimensions, the six grid arrays, the grid flags, the
// view and scratch grid lists, the direction tables, and the geometry built
// on them (distance, line of sight, projection paths, scattering), the
// terrain setter, the recall trackers and disturb.
//
// Every interface takes a grid as (row, column).  A packed grid is a u16b of
// row * 256 + column; cave_info has a row stride of 256 so that a packed grid
// indexes it directly (columns 198..255 are never used).  The arrays belong
// to the current level and are rebuilt for each new one.
#pragma once

#include "platform/basic_types.h"

// Level dimensions: rows 0..65, columns 0..197; the outermost rows and
// columns form the border.
inline constexpr int DUNGEON_HGT = 66;
inline constexpr int DUNGEON_WID = 198;

// Row stride of cave_info, and of a packed grid.
inline constexpr int CAVE_INFO_WID = 256;

// Grid flags (cave_info).
inline constexpr byte CAVE_MARK = 0x01;  // remembered by the player
inline constexpr byte CAVE_GLOW = 0x02;  // permanently lit
inline constexpr byte CAVE_ICKY = 0x04;  // part of a vault
inline constexpr byte CAVE_ROOM = 0x08;  // part of a room
inline constexpr byte CAVE_SEEN = 0x10;  // in view and lit
inline constexpr byte CAVE_VIEW = 0x20;  // in line of sight
inline constexpr byte CAVE_TEMP = 0x40;  // scratch mark of view and light code
inline constexpr byte CAVE_WALL = 0x80;  // blocks sight and projections

// The longest projection path projectable looks along, and the view radius.
inline constexpr int MAX_RANGE = 18;
inline constexpr int MAX_SIGHT = 20;

// Capacity of the view list and of the scratch grid list.
inline constexpr int VIEW_MAX = 1536;

// Ring queue of the sound-map rebuild.
inline constexpr int FLOW_QUEUE_SIZE = 2048;

// The six grid arrays.
extern byte cave_info[DUNGEON_HGT][CAVE_INFO_WID];
extern byte cave_feat[DUNGEON_HGT][DUNGEON_WID];
extern s16b cave_o_idx[DUNGEON_HGT][DUNGEON_WID];  // first object of the pile, 0 none
extern s16b cave_m_idx[DUNGEON_HGT][DUNGEON_WID];  // monster, -1 the player, 0 none
extern byte cave_cost[DUNGEON_HGT][DUNGEON_WID];   // sound-map steps from the player
extern byte cave_when[DUNGEON_HGT][DUNGEON_WID];   // sound-map rebuild stamp

// The grids now in view, as packed grids.
extern int view_n;
extern u16b view_g[VIEW_MAX];

// Scratch list of packed grids.  Its storage is also seen as two byte lists
// of VIEW_MAX entries each: temp_y over the first half of its bytes and
// temp_x over the second; the two views share one count, temp_n.
extern int temp_n;
extern u16b temp_g[VIEW_MAX];
extern byte *const temp_y;
extern byte *const temp_x;

// The stamp of the last sound-map rebuild (0 while no map exists).
extern int flow_save;

// Directions are keypad digits 1..9 (5 the target or none, 0 none).
// ddx and ddy give the column and row step of each direction; ddd lists the
// directions with the orthogonal ones first, then 5, and ddx_ddd/ddy_ddd
// their steps in that order.
extern const s16b ddx[10];
extern const s16b ddy[10];
extern const s16b ddd[9];
extern const s16b ddx_ddd[9];
extern const s16b ddy_ddd[9];

// Packing of a grid into a u16b (row * 256 + column) and back.
inline constexpr u16b grid_pack(int y, int x)
{
	return static_cast<u16b>(y * CAVE_INFO_WID + x);
}
inline constexpr int grid_y(u16b g)
{
	return g / CAVE_INFO_WID;
}
inline constexpr int grid_x(u16b g)
{
	return g % CAVE_INFO_WID;
}

// Services of the module that draws the map.  Each starts as that module's
// function; a test may put its own in its place, and an empty one does
// nothing.
extern void (*lite_spot_hook)(int y, int x);  // redraw one grid of the map
extern void (*verify_panel_hook)();           // re-centre the panel on the player

// True for a grid of the level arrays.
inline bool in_bounds(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

// True for a grid inside the level's permanent border.
inline bool in_bounds_fully(int y, int x)
{
	return y > 0 && y < DUNGEON_HGT - 1 && x > 0 && x < DUNGEON_WID - 1;
}

// The only way terrain changes once a level exists: stores the feature and
// keeps CAVE_WALL in step with it (set for features 32..65 and 89..94);
// on a complete level the grid is then memorised and redrawn.
void cave_set_feat(int y, int x, int feat);

// The larger of the row and column distances plus half the smaller.
int distance(int y1, int x1, int y2, int x2);

// Straight line of sight: only the grids strictly between the two are
// tested, so adjacent grids always see each other and a wall target is
// visible when the way to it is open.
bool los(int y1, int x1, int y2, int x2);

// Fills gp with the path from (y1, x1) toward (y2, x2), packed grids, not
// counting the source, and returns its length.  The path ends at the target
// (or, with PROJECT_THRU, runs on past it), at the first wall, at the first
// occupied grid with PROJECT_STOP (each included as the last grid), when
// the range is used up, or at the edge of the level.  gp must hold at least
// max(range, 1) grids.
int project_path(u16b *gp, int range, int y1, int x1, int y2, int x2, int flg);

// TRUE when a bolt from (y1, x1) reaches (y2, x2) within MAX_RANGE and the
// target is no wall.
bool projectable(int y1, int x1, int y2, int x2);

// A random interior grid within distance d of (y, x) and in its line of
// sight, into *yp, *xp.  The centre itself can be drawn; with d of 0 (or
// less) it is the answer.  m is not used.
void scatter(int *yp, int *xp, int y, int x, int d, int m);

// TRUE when destruction may change the grid: its feature is 0..5 or
// 16..59 (no stairs, shop entrances or permanent walls) and no object of its
// pile is an artifact.
bool cave_valid_bold(int y, int x);

// TRUE when a quest lives on this dungeon level (never for level 0).
bool is_quest(int level);

// Track a monster on the health bar, a race or an object kind in the recall
// windows.
void health_track(int m_idx);
void monster_race_track(int r_idx);
void object_kind_track(int k_idx);

// Interrupts whatever the player is doing over several turns: repeating a
// command, resting, running and, when stop_search is set, searching.
// The second argument is not used.
void disturb(bool stop_search, bool unused_flag);
