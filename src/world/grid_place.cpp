// Doors, traps and staircases on single grids.
#include "world/grid_place.h"

#include "monsters/place.h"
#include "monsters/race.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"

namespace {


}  // namespace

void place_closed_door(int y, int x)
{
	if (!in_bounds(y, x)) return;
	int tmp = Rand_div(400);
	if (tmp < 300) {
		cave_set_feat(y, x, FEAT_CLOSED_DOOR);
	} else if (tmp < 399) {
		cave_set_feat(y, x, FEAT_LOCKED_DOOR_FIRST + Rand_div(7));
	} else {
		cave_set_feat(y, x, FEAT_JAMMED_DOOR_FIRST + Rand_div(8));
	}
}

void place_random_door(int y, int x)
{
	if (!in_bounds(y, x)) return;
	int tmp = Rand_div(1000);
	// Deep enough, a door may be a mimic lying in wait on an open door.
	// The doorway opens first: no monster can be placed in a wall.
	if (Rand_div(120) + 20 < p_ptr->depth) {
		cave_set_feat(y, x, FEAT_OPEN_DOOR);
		place_monster_aux(y, x, MON_DOOR_MIMIC, true, false);
		return;
	}
	if (tmp < 300) {
		cave_set_feat(y, x, FEAT_OPEN_DOOR);
	} else if (tmp < 400) {
		cave_set_feat(y, x, FEAT_BROKEN_DOOR);
	} else if (tmp < 600) {
		cave_set_feat(y, x, FEAT_SECRET_DOOR);
	} else {
		place_closed_door(y, x);
	}
}

void place_secret_door(int y, int x)
{
	if (!in_bounds(y, x)) return;
	cave_set_feat(y, x, FEAT_SECRET_DOOR);
}

void place_trap(int y, int x)
{
	if (!in_bounds(y, x)) return;
	if (cave_feat[y][x] != FEAT_FLOOR || cave_o_idx[y][x] || cave_m_idx[y][x]) return;
	cave_set_feat(y, x, FEAT_HIDDEN_TRAP);
}

void pick_trap(int y, int x)
{
	if (!in_bounds(y, x) || cave_feat[y][x] != FEAT_HIDDEN_TRAP) return;
	// A trap door needs a level below it to lead to.
	bool trap_door_ok = !is_quest(p_ptr->depth) && p_ptr->location == 0 && p_ptr->depth <= 126;
	int k;
	do {
		k = Rand_div(16);
	} while (k == 0 && !trap_door_ok);
	cave_set_feat(y, x, FEAT_TRAP_FIRST + k);
}

void place_up_stairs(int y, int x)
{
	if (!in_bounds(y, x)) return;
	cave_set_feat(y, x, FEAT_UP_STAIR);
}

void place_down_stairs(int y, int x)
{
	if (!in_bounds(y, x)) return;
	cave_set_feat(y, x, FEAT_DOWN_STAIR);
}
