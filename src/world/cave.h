// The level grid: its dimensions, the six grid arrays, the grid flags, the
// view and scratch grid lists, and the direction tables.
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
