// Small maps drawn as strings, laid into the level grid, and the grid's state
// drawn back as strings, so a test shows its map and its expectation as
// pictures.
//
// grid_reset() makes the whole level solid permanent rock (CAVE_WALL set),
// with no objects, monsters, view or sound map and character_dungeon off.
// grid_lay() then draws a map with its top-left grid at (top, left):
//
//   '.' floor              '@' the player, on floor (sets py, px)
//   '#' granite            'm' a monster (cave_m_idx 1), on floor
//   '%' magma vein         ':' rubble
//   '+' closed door        '\'' open door        's' secret door
//   '<' '>' stairs         '^' a visible trap     '1'..'8' shop entrances
//   'E' an exit            ' ' nothing (no feature, not a wall)
//
// Features are laid with cave_set_feat, so CAVE_WALL follows them.  Any other
// character fails the test.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"
#include "support/global_guard.h"
#include "world/cave.h"
#include "world/dungeon.h"

#include <string>
#include <vector>

using GridPicture = std::vector<std::string>;

// The level as a test found it: the grid arrays, the view and sound maps and
// the object list that grid_reset points at its own storage.  A fixture that
// lays maps keeps one.
struct LevelGuard {
	GlobalGuard<decltype(cave_info)> info{cave_info};
	GlobalGuard<decltype(cave_feat)> feat{cave_feat};
	GlobalGuard<decltype(cave_o_idx)> o_idx{cave_o_idx};
	GlobalGuard<decltype(cave_m_idx)> m_idx{cave_m_idx};
	GlobalGuard<decltype(cave_cost)> cost{cave_cost};
	GlobalGuard<decltype(cave_when)> when{cave_when};
	GlobalGuard<decltype(view_n)> view_count{view_n};
	GlobalGuard<decltype(view_g)> view{view_g};
	GlobalGuard<decltype(temp_n)> temp_count{temp_n};
	GlobalGuard<decltype(temp_g)> temp{temp_g};
	GlobalGuard<decltype(flow_save)> flow{flow_save};
	GlobalGuard<decltype(character_dungeon)> dungeon{character_dungeon};
	GlobalGuard<decltype(o_list)> objects{o_list};
	GlobalGuard<decltype(o_max)> object_max{o_max};
	GlobalGuard<decltype(o_cnt)> object_count{o_cnt};
};

void grid_reset();
void grid_lay(const GridPicture &rows, int top = 1, int left = 1);

// Sets CAVE_GLOW on the grids of the last laid map marked '*' in `mask`
// (same shape and origin; any other character leaves a grid as it is).
void grid_glow(const GridPicture &mask);

// The last laid map, each grid shown as its map character when it has any
// of `flags`, as ' ' otherwise.
GridPicture grid_flags(byte flags);

// The last laid map with the sound map of the latest rebuild: a grid reached
// by it shows its cost (0-9, then a-v for 10-31), walls and doors not
// reached show their map character, other grids ' '.
GridPicture grid_costs();

// Drops a new object (of kind 1) on the grid's pile and returns its index.
// The objects live in storage of the fixture, which grid_reset empties.
s16b grid_drop_object(int y, int x, byte name1 = 0);
