// The field-of-view template: one octant of the grids within sight of the
// player, with the view slopes through each, built once at start-up.
//
// The grids now in view and the scratch lists are in world/cave.h; this
// module holds only the template, which never changes once built.
#pragma once

#include "platform/basic_types.h"

// Grids of the octant within MAX_SIGHT, and the view slopes through them.
inline constexpr int VINFO_MAX_GRIDS = 161;
inline constexpr int VINFO_MAX_SLOPES = 126;

// One grid (y, x) of the octant, 0 <= y <= x.
struct vinfo_type {
	s16b grid[8];     // packed offset of the grid in each of the eight octants
	u32b bits_3;      // the view slopes through the grid: slope j is
	u32b bits_2;      // bit j % 32 of bits_(j / 32)
	u32b bits_1;
	u32b bits_0;
	vinfo_type *next_0;  // the grid one column further out, (y, x + 1)
	vinfo_type *next_1;  // the diagonal neighbour, (y + 1, x + 1)
	byte y;
	byte x;
	byte d;           // distance from the player
	byte r;           // x when y is 0, y when x is 0 or y equals x, else 0
};

// The template; entry 0 is the player's own grid.
extern vinfo_type vinfo[VINFO_MAX_GRIDS];
