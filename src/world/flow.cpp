// The sound map: a breadth-first spread from the player's grid through every
// grid whose feature is at most a secret door, at most 31 steps deep.
//
// The spread never leaves the level, even where its border is not wall, and
// a full queue drops new grids rather than overwrite pending ones.
//
// Its result is that of a ring queue taken in order, grid by grid.  The
// queue itself takes the spread while its steps are narrow; once a step is
// wide, the rest is found a row of grids at a time: everything within 31
// steps lies in a square of 63 by 63 grids around the player, so each row of
// that square is one 64-bit word, and a whole step is a few word operations
// per row, with none of the unpredictable branches of visiting neighbours
// one by one.  The queue's result is kept wherever it could overflow, and
// thus drop grids (never seen on a level, but possible in principle): the
// queue then goes on itself from where it handed over.
#include "world/flow.h"

#include "files/options.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

// A step of the spread wider than this is taken a row at a time.
constexpr int NARROW_STEP = 10;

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

// The ring queue, spreading from its grids in order over the arrays seen
// flat; only the grids on the level's edge test their neighbours' bounds.
// The ring keeps one slot free, so that a full queue is told from an empty
// one.
class Spread {
public:
	Spread(byte stamp, int start)
	    : when_(&cave_when[0][0]), cost_(&cave_cost[0][0]), feat_(&cave_feat[0][0]), stamp_(stamp)
	{
		when_[start] = stamp_;
		cost_[start] = 0;
		flow_queue[tail_++] = static_cast<u16b>(start);
	}

	// Spreads to the end.
	void run() { spread(FLOW_QUEUE_SIZE); }

	// Spreads one step after another while each stays within `wide`
	// grids; TRUE when it stopped before a wider step, which the queue
	// then holds exactly: front_size() grids of cost front_cost().
	bool run_while_narrow(int wide) { return spread(wide); }

	int front_size() const { return static_cast<int>((tail_ - head_) & FLOW_QUEUE_MASK); }
	int front_grid(int i) const { return flow_queue[(head_ + i) & FLOW_QUEUE_MASK]; }
	int front_cost() const { return step_; }

private:
	// Works on local copies of the queue's ends: a byte stored to the level
	// may alias anything in memory, so members would go back to memory at
	// every grid.
	bool spread(int wide)
	{
		unsigned head = head_, tail = tail_;
		bool stopped = false;
		while (head != tail) {
			const int g = flow_queue[head];
			const int cost = cost_[g];
			// The queue runs in order of cost: the first grid of a cost
			// begins its step, and the queue then holds that step alone.
			if (cost != step_) {
				step_ = cost;
				if (cost < FLOW_MAX_COST && ((tail - head) & FLOW_QUEUE_MASK) > unsigned(wide)) {
					stopped = true;
					break;
				}
			}
			head = (head + 1) & FLOW_QUEUE_MASK;
			if (cost >= FLOW_MAX_COST) continue;
			const byte next_cost = static_cast<byte>(cost + 1);
			const int y = g / DUNGEON_WID;
			const int x = g - y * DUNGEON_WID;
			const bool room_for_all = ((tail - head) & FLOW_QUEUE_MASK) + 8 < FLOW_QUEUE_SIZE;
			if (!on_edge(y, x) && room_for_all) {
				for (int step : NEIGHBOUR_STEP) tail = reach_unchecked(g + step, next_cost, tail);
			} else {
				for (int i = 0; i < 8; i++)
					if (in_level(y + ddy_ddd[i], x + ddx_ddd[i]))
						tail = reach(g + NEIGHBOUR_STEP[i], next_cost, head, tail);
			}
		}
		head_ = head;
		tail_ = tail;
		return stopped;
	}

	// Doors, even secret ones, let sound through; rock does not.
	unsigned reach(int g, byte next_cost, unsigned head, unsigned tail) const
	{
		if (feat_[g] > FEAT_SECRET_DOOR || when_[g] == stamp_) return tail;
		when_[g] = stamp_;
		cost_[g] = next_cost;
		const unsigned next = (tail + 1) & FLOW_QUEUE_MASK;
		if (next == head) return tail;
		flow_queue[tail] = static_cast<u16b>(g);
		return next;
	}

	// The same where the queue has room for every neighbour.
	unsigned reach_unchecked(int g, byte next_cost, unsigned tail) const
	{
		if (feat_[g] > FEAT_SECRET_DOOR || when_[g] == stamp_) return tail;
		when_[g] = stamp_;
		cost_[g] = next_cost;
		flow_queue[tail] = static_cast<u16b>(g);
		return (tail + 1) & FLOW_QUEUE_MASK;
	}

	byte *const when_;
	byte *const cost_;
	const byte *const feat_;
	const byte stamp_;
	unsigned head_ = 0;
	unsigned tail_ = 0;
	int step_ = 0;
};

// The spread a row at a time.  Bit i of row r of the square stands for the
// grid (top + r, left + i).  Nothing is written to the level until the whole
// spread is known, so the queue can still take over from a clean state.
class RowSpread {
	using u64 = std::uint64_t;

public:
	RowSpread(int py, int px, byte stamp) : top_(py - REACH), left_(px - REACH), stamp_(stamp) {}

	// Goes on from the queue's front, finding the cost of every grid
	// reached after it; FALSE when the queue might have overflowed.
	bool find(const Spread &queue)
	{
		u64 *front = front_a + 1;  // rows -1 and SPAN stay empty
		u64 *next = front_b + 1;
		u64 front_rows = 0;
		int front_size = queue.front_size();
		for (int i = 0; i < front_size; i++) {
			const int g = queue.front_grid(i);
			const int r = g / DUNGEON_WID - top_;
			front[r] |= u64{1} << (g % DUNGEON_WID - left_);
			front_rows |= u64{1} << r;
		}
		bool fits = true;

		for (int cost = queue.front_cost() + 1; cost <= FLOW_MAX_COST && front_rows && fits; cost++) {
			u64 candidates = (front_rows | (front_rows << 1) | (front_rows >> 1)) & SPAN_MASK;
			u64 next_rows = 0;
			int next_size = 0;
			for (; candidates; candidates &= candidates - 1) {
				const int r = std::countr_zero(candidates);
				u64 near = front[r - 1] | front[r] | front[r + 1];
				near = (near | (near << 1) | (near >> 1)) & SPAN_MASK;
				// Whether a row beside the front gains anything is too
				// irregular to predict, so it is taken on without a branch:
				// an empty row changes nothing and its record is not kept.
				const u64 reached = near & open_row(r);
				open_[r] &= ~reached;
				next[r] = reached;
				next_rows |= u64{reached != 0} << r;
				next_size += bit_count(reached);
				found_[found_n_] = Found{static_cast<byte>(cost), static_cast<byte>(r), reached};
				found_n_ += reached != 0;
			}
			for (u64 rows = front_rows; rows; rows &= rows - 1) front[std::countr_zero(rows)] = 0;

			// While one step is taken from the queue the next is put in
			// it: the two never hold more than the ring can.
			fits = front_size + next_size <= FLOW_QUEUE_SIZE;
			std::swap(front, next);
			front_rows = next_rows;
			front_size = next_size;
		}
		// Leaves both fronts empty for the next rebuild.
		for (u64 rows = front_rows; rows; rows &= rows - 1) front[std::countr_zero(rows)] = 0;
		return fits;
	}

	void write() const
	{
		byte *const when = &cave_when[0][0];
		byte *const cost = &cave_cost[0][0];
		for (int f = 0; f < found_n_; f++) {
			const Found &row = found_[f];
			const int start = (top_ + row.row) * DUNGEON_WID + left_;
			for (u64 bits = row.bits; bits; bits &= bits - 1) {
				const int g = start + std::countr_zero(bits);
				when[g] = stamp_;
				cost[g] = row.cost;
			}
		}
	}

private:
	static constexpr int REACH = FLOW_MAX_COST;
	static constexpr int SPAN = 2 * REACH + 1;
	static_assert(SPAN <= 64, "a row of the square must fit a word");
	static constexpr u64 SPAN_MASK = (u64{1} << SPAN) - 1;
	static constexpr u64 ONES = 0x0101010101010101;
	static constexpr u64 LOW7 = 0x7f * ONES;
	static constexpr u64 HIGH = 0x80 * ONES;

	// std::popcount becomes a library call where the processor's own count
	// is not assumed, and then took a large share of the spread's time.
	static int bit_count(u64 x)
	{
		x -= (x >> 1) & 0x5555555555555555;
		x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
		x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
		return static_cast<int>((x * ONES) >> 56);
	}

	// Gathers the top bit of each byte into one byte, byte j to bit j.
	static unsigned top_bits(u64 x) { return static_cast<unsigned>((((x & HIGH) >> 7) * 0x0102040810204080u) >> 56); }

	// The grids of row r that the spread may still enter: in the level, at
	// most a secret door, and not yet stamped.  Read from the level once,
	// when the spread first comes near the row.
	u64 open_row(int r)
	{
		if (!(known_rows_ >> r & 1)) {
			known_rows_ |= u64{1} << r;
			u64 bits = 0;
			for (int group = 0; group < 8; group++) bits |= u64{passable_group(top_ + r, group)} << (8 * group);
			open_[r] = bits & SPAN_MASK;
		}
		return open_[r];
	}

	// The eight columns of one group of a row, as bits.
	unsigned passable_group(int y, int group) const
	{
		if (y < 0 || y >= DUNGEON_HGT) return 0;
		const int first = left_ + 8 * group;
		const byte *const feat = cave_feat[y];
		const byte *const when = cave_when[y];
		if constexpr (std::endian::native == std::endian::little) {
			if (first >= 0 && first + 8 <= DUNGEON_WID) return passable_of_eight(feat + first, when + first);
		}
		unsigned bits = 0;
		for (int i = 0; i < 8; i++) {
			const int x = first + i;
			if (x < 0 || x >= DUNGEON_WID) continue;
			bits |= unsigned{feat[x] <= FEAT_SECRET_DOOR && when[x] != stamp_} << i;
		}
		return bits;
	}

	// Eight grids at once, a byte each: bit j of the result is grid j.
	unsigned passable_of_eight(const byte *feat, const byte *when) const
	{
		u64 f = 0, w = 0;
		std::memcpy(&f, feat, sizeof(f));
		std::memcpy(&w, when, sizeof(w));
		// The top bit of each byte: its feature is above a secret door...
		const u64 blocked = (((f & LOW7) + (LOW7 - FEAT_SECRET_DOOR * ONES)) | f) & HIGH;
		// ...or its stamp differs from this rebuild's.
		const u64 other = w ^ (stamp_ * ONES);
		const u64 unstamped = (((other & LOW7) + LOW7) | other) & HIGH;
		return top_bits(unstamped & ~blocked);
	}

	// The grids of one row first reached at one cost.
	struct Found {
		byte cost;
		byte row;
		u64 bits;
	};

	// The fronts of the spread, one step and the next, with an empty row
	// above and below.  Each rebuild leaves them empty, so none has to
	// clear them first.
	static u64 front_a[SPAN + 2];
	static u64 front_b[SPAN + 2];

	const int top_, left_;
	const byte stamp_;
	u64 known_rows_ = 0;
	u64 open_[SPAN];
	Found found_[FLOW_MAX_COST * SPAN + 1];
	int found_n_ = 0;
};

std::uint64_t RowSpread::front_a[SPAN + 2];
std::uint64_t RowSpread::front_b[SPAN + 2];

}  // namespace

void update_flow()
{
	if (!flow_by_sound) return;

	if (++flow_save == FLOW_STAMP_LIMIT) rebase_stamps();
	const byte stamp = static_cast<byte>(flow_save);

	const int py = p_ptr->py;
	const int px = p_ptr->px;
	if (!in_level(py, px)) return;

	Spread queue(stamp, py * DUNGEON_WID + px);
	if (!queue.run_while_narrow(NARROW_STEP)) return;
	RowSpread rows(py, px, stamp);
	if (rows.find(queue))
		rows.write();
	else
		queue.run();
}

void forget_flow()
{
	if (!flow_save) return;
	std::memset(cave_cost, 0, sizeof(cave_cost));
	std::memset(cave_when, 0, sizeof(cave_when));
	flow_save = 0;
}
