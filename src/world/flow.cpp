// The sound map: a breadth-first spread from the player's grid through every
// grid whose feature is at most a secret door, at most 31 steps deep.
//
// The spread never leaves the level, even where its border is not wall, and
// a full queue drops new grids rather than overwrite pending ones.
#include "world/flow.h"

#include "files/options.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"

#include <cstring>

namespace {

// The deepest cost; grids this far away are reached but spread no further.
constexpr int FLOW_MAX_COST = 31;

// Stamps run up to 255; then the last 128 rebuilds are kept, shifted down.
constexpr int FLOW_STAMP_LIMIT = 256;
constexpr int FLOW_STAMP_KEEP = 128;

u16b flow_queue[FLOW_QUEUE_SIZE];

bool in_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

}  // namespace

void update_flow()
{
	if (!flow_by_sound) return;

	if (++flow_save == FLOW_STAMP_LIMIT) {
		for (auto &row : cave_when)
			for (byte &w : row)
				w = (w >= FLOW_STAMP_KEEP) ? static_cast<byte>(w - FLOW_STAMP_KEEP) : 0;
		flow_save = FLOW_STAMP_KEEP;
	}
	const byte n = static_cast<byte>(flow_save);

	const int py = p_ptr->py;
	const int px = p_ptr->px;
	if (!in_level(py, px)) return;

	cave_when[py][px] = n;
	cave_cost[py][px] = 0;

	int head = 0;
	int tail = 0;
	flow_queue[tail++] = grid_pack(py, px);

	while (head != tail) {
		const u16b g = flow_queue[head];
		head = (head + 1) % FLOW_QUEUE_SIZE;
		const int y = grid_y(g);
		const int x = grid_x(g);
		const int cost = cave_cost[y][x];
		if (cost >= FLOW_MAX_COST) continue;

		for (int i = 0; i < 8; i++) {
			const int yy = y + ddy_ddd[i];
			const int xx = x + ddx_ddd[i];
			if (!in_level(yy, xx)) continue;
			if (cave_when[yy][xx] == n) continue;
			// Doors, even secret ones, let sound through; rock does not.
			if (cave_feat[yy][xx] > FEAT_SECRET_DOOR) continue;

			cave_when[yy][xx] = n;
			cave_cost[yy][xx] = static_cast<byte>(cost + 1);

			const int next = (tail + 1) % FLOW_QUEUE_SIZE;
			if (next == head) continue;
			flow_queue[tail] = grid_pack(yy, xx);
			tail = next;
		}
	}
}

void forget_flow()
{
	if (!flow_save) return;
	std::memset(cave_cost, 0, sizeof(cave_cost));
	std::memset(cave_when, 0, sizeof(cave_when));
	flow_save = 0;
}
