// The sound map: a breadth-first spread from the player's grid through every
// grid whose feature is at most a secret door, at most 31 steps deep.
//
// The spread never leaves the level, even where its border is not wall, and
// a full queue drops new grids rather than overwrite pending ones.  The
// neighbours of a grid away from the level's edge are taken without bounds
// tests, as flat offsets into the arrays; only the edge grids pay for them.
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

// The ring wraps by masking, which needs its size to be a power of two.
static_assert((FLOW_QUEUE_SIZE & (FLOW_QUEUE_SIZE - 1)) == 0);
constexpr unsigned FLOW_QUEUE_MASK = FLOW_QUEUE_SIZE - 1;

// A grid's place in cave_cost, cave_when and cave_feat, which share a shape.
static_assert(sizeof(cave_cost) == sizeof(cave_when) && sizeof(cave_cost) == sizeof(cave_feat));
static_assert(DUNGEON_HGT * DUNGEON_WID <= 0xffff, "a flat index must fit the queue");

// The eight neighbours in the order of ddx_ddd/ddy_ddd, as flat offsets.
constexpr int NEIGHBOUR_STEP[8] = {
	DUNGEON_WID, -DUNGEON_WID, 1, -1, DUNGEON_WID + 1, DUNGEON_WID - 1, -DUNGEON_WID + 1, -DUNGEON_WID - 1,
};

// Flat indices of the grids reached and not yet spread from.
u16b flow_queue[FLOW_QUEUE_SIZE];

bool in_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

bool on_edge(int y, int x)
{
	return y == 0 || y == DUNGEON_HGT - 1 || x == 0 || x == DUNGEON_WID - 1;
}

void rebase_stamps()
{
	for (auto &row : cave_when)
		for (byte &w : row) w = (w >= FLOW_STAMP_KEEP) ? static_cast<byte>(w - FLOW_STAMP_KEEP) : 0;
	flow_save = FLOW_STAMP_KEEP;
}

// The spread itself, on the arrays seen flat.  The ring keeps one slot
// free, so the slot at tail can always take a grid, even one then dropped.
class Spread {
public:
	Spread(byte stamp, int start)
	    : when_(&cave_when[0][0]), cost_(&cave_cost[0][0]), feat_(&cave_feat[0][0]), stamp_(stamp)
	{
		when_[start] = stamp_;
		cost_[start] = 0;
		flow_queue[tail_++] = static_cast<u16b>(start);
	}

	void run()
	{
		while (head_ != tail_) {
			const int g = flow_queue[head_];
			head_ = (head_ + 1) & FLOW_QUEUE_MASK;
			const int cost = cost_[g];
			if (cost >= FLOW_MAX_COST) continue;
			const byte next_cost = static_cast<byte>(cost + 1);
			const int y = g / DUNGEON_WID;
			const int x = g - y * DUNGEON_WID;
			if (on_edge(y, x)) {
				spread_from_edge(g, y, x, next_cost);
			} else {
				for (int step : NEIGHBOUR_STEP) reach(g + step, next_cost);
			}
		}
	}

private:
	void spread_from_edge(int g, int y, int x, byte next_cost)
	{
		for (int i = 0; i < 8; i++)
			if (in_level(y + ddy_ddd[i], x + ddx_ddd[i])) reach(g + NEIGHBOUR_STEP[i], next_cost);
	}

	// Doors, even secret ones, let sound through; rock does not.
	void reach(int g, byte next_cost)
	{
		if (when_[g] == stamp_ || feat_[g] > FEAT_SECRET_DOOR) return;
		when_[g] = stamp_;
		cost_[g] = next_cost;
		const unsigned next = (tail_ + 1) & FLOW_QUEUE_MASK;
		if (next == head_) return;
		flow_queue[tail_] = static_cast<u16b>(g);
		tail_ = next;
	}

	byte *const when_;
	byte *const cost_;
	const byte *const feat_;
	const byte stamp_;
	unsigned head_ = 0;
	unsigned tail_ = 0;
};

}  // namespace

void update_flow()
{
	if (!flow_by_sound) return;

	if (++flow_save == FLOW_STAMP_LIMIT) rebase_stamps();
	const byte stamp = static_cast<byte>(flow_save);

	const int py = p_ptr->py;
	const int px = p_ptr->px;
	if (!in_level(py, px)) return;

	Spread spread(stamp, py * DUNGEON_WID + px);
	spread.run();
}

void forget_flow()
{
	if (!flow_save) return;
	std::memset(cave_cost, 0, sizeof(cave_cost));
	std::memset(cave_when, 0, sizeof(cave_when));
	flow_save = 0;
}
