// Monster spells: only the line-of-fire test so far; casting and learning
// are still to come, so a monster never casts and never learns.
#include "monsters/monster_spells.h"

#include "magic/project.h"
#include "world/cave.h"

bool make_attack_spell(int)
{
	return false;
}

void update_smart_learn(int, int) {}

bool clean_shot(int y1, int x1, int y2, int x2)
{
	u16b path[MAX_RANGE + 1];
	const int n = project_path(path, MAX_RANGE, y1, x1, y2, x2, PROJECT_STOP);
	if (n <= 0) return false;
	const int y = grid_y(path[n - 1]);
	const int x = grid_x(path[n - 1]);
	if (cave_info[y][x] & CAVE_WALL) return false;
	return y == y2 && x == x2;
}
