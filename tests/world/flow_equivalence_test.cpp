// update_flow builds exactly the sound map of the plain breadth-first spread.
//
// `before` below is the spread as it stood before its interior fast path:
// a bounds test and a ring remainder for every neighbour.  On random levels
// of every feature (with and without a wall border, with old stamps lying
// about, some equal to the coming one) and from random positions (the edges
// and corners included, and a few outside the level), across the rebase of
// the stamps, both run from the same state and cave_cost, cave_when and
// flow_save must come out byte for byte the same.
#include "world/flow.h"

#include "files/options.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "world/cave.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

namespace before {

constexpr int FLOW_MAX_COST = 31;
constexpr int FLOW_STAMP_LIMIT = 256;
constexpr int FLOW_STAMP_KEEP = 128;

u16b flow_queue[FLOW_QUEUE_SIZE];

bool in_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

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

}  // namespace before

// Everything update_flow reads or writes, but the level's features.
struct FlowState {
	std::vector<byte> cost;
	std::vector<byte> when;
	int save = 0;

	static FlowState capture()
	{
		FlowState s;
		s.cost.assign(&cave_cost[0][0], &cave_cost[0][0] + sizeof(cave_cost));
		s.when.assign(&cave_when[0][0], &cave_when[0][0] + sizeof(cave_when));
		s.save = flow_save;
		return s;
	}
	void restore() const
	{
		std::memcpy(cave_cost, cost.data(), sizeof(cave_cost));
		std::memcpy(cave_when, when.data(), sizeof(cave_when));
		flow_save = save;
	}
	bool operator==(const FlowState &) const = default;
};

std::string first_difference(const FlowState &a, const FlowState &b)
{
	if (a.save != b.save) return "flow_save " + std::to_string(a.save) + " vs " + std::to_string(b.save);
	for (std::size_t i = 0; i < a.cost.size(); i++) {
		const std::string where =
		    " at (" + std::to_string(i / DUNGEON_WID) + ", " + std::to_string(i % DUNGEON_WID) + ")";
		if (a.when[i] != b.when[i]) return "cave_when" + where;
		if (a.cost[i] != b.cost[i]) return "cave_cost" + where;
	}
	return "nothing";
}

class FlowEquivalence : public ::testing::Test {
protected:
	// The player record and the level go back as the test found them (a
	// started game may own both); TearDown only empties them.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	LevelGuard keep_level_;

	void SetUp() override
	{
		grid_reset();
		saved_flow_by_sound_ = flow_by_sound;
		*p_ptr = player_type{};
		flow_by_sound = true;
	}
	void TearDown() override
	{
		flow_by_sound = saved_flow_by_sound_;
		*p_ptr = player_type{};
		grid_reset();
	}

	bool saved_flow_by_sound_ = false;

	std::mt19937 rng{11};

	int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
	bool chance(int percent) { return below(100) < percent; }

	// Open features, doors up to the secret door (which pass sound), and
	// the rubble, veins, walls and higher features (which do not).
	int random_feature(int block_percent)
	{
		if (chance(block_percent)) return std::array{49, 50, 56, 63, 66, 88, 95, 100}[below(8)];
		if (chance(85)) return FEAT_FLOOR;
		return std::array{0, 2, 3, 4, 7, 8, 16, 31, 32, 40, 47, 48}[below(12)];
	}

	void random_level(bool bordered)
	{
		grid_reset();
		const int block_percent = std::array{0, 10, 25, 40, 55}[below(5)];
		for (int y = 0; y < DUNGEON_HGT; y++) {
			for (int x = 0; x < DUNGEON_WID; x++) {
				const bool border = y == 0 || x == 0 || y == DUNGEON_HGT - 1 || x == DUNGEON_WID - 1;
				cave_set_feat(y, x, (border && bordered) ? FEAT_PERM_SOLID : random_feature(block_percent));
				cave_when[y][x] = static_cast<byte>(below(256));
				cave_cost[y][x] = static_cast<byte>(below(32));
			}
		}
		flow_save = std::array{0, 1, 100, 200, 250, 254}[below(6)];
	}

	int near_edge(int size)
	{
		const int d = below(3);
		return chance(50) ? d : size - 1 - d;
	}

	void move_player()
	{
		int y = p_ptr->py, x = p_ptr->px;
		const int roll = below(100);
		if (roll < 45) {
			y = std::clamp(y + below(3) - 1, 0, DUNGEON_HGT - 1);
			x = std::clamp(x + below(3) - 1, 0, DUNGEON_WID - 1);
		} else if (roll < 60) {
			y = near_edge(DUNGEON_HGT);
			x = below(DUNGEON_WID);
		} else if (roll < 75) {
			y = below(DUNGEON_HGT);
			x = near_edge(DUNGEON_WID);
		} else if (roll < 80) {
			y = near_edge(DUNGEON_HGT);
			x = near_edge(DUNGEON_WID);
		} else if (roll < 97) {
			y = below(DUNGEON_HGT);
			x = below(DUNGEON_WID);
		} else {
			y = chance(50) ? -1 : DUNGEON_HGT;
			x = chance(50) ? below(DUNGEON_WID) : DUNGEON_WID;
		}
		p_ptr->py = static_cast<s16b>(y);
		p_ptr->px = static_cast<s16b>(x);
	}

	// Stamps a few grids with the coming stamp, as a level read back from a
	// save may have them: they stop the spread like reached grids.
	void prestamp_some()
	{
		if (!chance(20)) return;
		const byte coming = static_cast<byte>(flow_save + 1 == 256 ? 128 : flow_save + 1);
		for (int i = below(300); i > 0; i--) cave_when[below(DUNGEON_HGT)][below(DUNGEON_WID)] = coming;
	}

	void expect_same_flow(int level, int step)
	{
		const FlowState start = FlowState::capture();
		before::update_flow();
		const FlowState expected = FlowState::capture();
		start.restore();
		update_flow();
		const FlowState got = FlowState::capture();
		ASSERT_TRUE(got == expected) << "level " << level << " step " << step << " at (" << p_ptr->py
		                             << ", " << p_ptr->px << "): " << first_difference(got, expected);
	}
};

TEST_F(FlowEquivalence, SameMapOnRandomLevelsAcrossTheRebase)
{
	for (int level = 0; level < 60; level++) {
		random_level(level % 3 != 0);
		p_ptr->py = static_cast<s16b>(below(DUNGEON_HGT));
		p_ptr->px = static_cast<s16b>(below(DUNGEON_WID));
		for (int step = 0; step < 40; step++) {
			move_player();
			prestamp_some();
			expect_same_flow(level, step);
			if (HasFatalFailure()) return;
		}
	}
}

TEST_F(FlowEquivalence, SameOnOpenGroundFromEveryRowAndCorner)
{
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, FEAT_FLOOR);
	const int columns[] = {0, 1, 2, 30, 31, 32, 98, 165, 166, 167, 195, 196, 197};
	int step = 0;
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x : columns) {
			p_ptr->py = static_cast<s16b>(y);
			p_ptr->px = static_cast<s16b>(x);
			expect_same_flow(0, step++);
			if (HasFatalFailure()) return;
		}
	}
}

}  // namespace
