// The player's field of view, the lighting and memory of grids, and the
// whole-level lighting and mapping effects.
//
// The view is walked over a template of one octant of the grids within
// sight, built once at start-up and never changed.  update_view marks the
// grids in line of sight (CAVE_VIEW) and those among them that are lit
// (CAVE_SEEN), memorises newly seen grids and redraws exactly the grids whose
// seen state changed.  The grids now in view are view_g/view_n (world/cave.h).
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

// Builds the template; 0, or the program ends (only if its constants are
// ever changed into an inconsistent set).
errr vinfo_init();

// Sorting hooks for an array of longs (u), for vek_sort.
bool vek_sort_comp_hook_longs(vptr u, vptr v, int a, int b);
void vek_sort_swap_hook_longs(vptr u, vptr v, int a, int b);

// Rebuilds the view from the player's grid, light radius and blindness.
void update_view();
// Empties the view, redrawing every grid that was in it.
void forget_view();

// Memorises a grid the player sees: the objects of its pile, and the grid
// itself unless it is a plain floor that the view options leave unmarked.
void note_spot(int y, int x);

// TRUE when the player cannot see their own grid (too dark, or blind).
bool no_lite();

// Lights and memorises the whole level; forgets the whole level.
void wiz_lite();
void wiz_dark();
// Day or night light over the town.
void town_illuminate(bool daytime);
// Memorises (without lighting) the terrain around the panel.
void map_area();
