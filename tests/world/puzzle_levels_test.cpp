// The puzzle levels built with the real library: the maze is one tree of
// passages that reaches its staircase; the chain's pads form a round trip
// through all twenty rooms; the switches, the colour code and the coins
// lie on the grids the puzzle commands read; a missing coin kind drops
// nothing; the same seed gives the same level.
#include "world/special_levels.h"

#include "monsters/monster.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "player/player.h"
#include "special_world.h"
#include "support/info_fixture.h"
#include "support/message_capture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives each test its own SpecialWorld. The tests enter a location with a chosen seed, call one
// builder, then read the global level arrays directly.
class PuzzleLevel : public ::testing::Test {
protected:
	void SetUp() override
	{
		// A skip in SetUp also skips the test body, so no test runs on a world that failed to
		// load, and the reason is reported.
		if (!world.failure().empty()) GTEST_SKIP() << world.failure();
	}
	SpecialWorld world;
};

bool is_pad(int feat)
{
	// Both ends belong to the range, which spans twenty pads, one for each room of the chain.
	return feat >= FEAT_TELE_PAD_FIRST && feat <= FEAT_TELE_PAD_LAST;
}

// ---------------------------------------------------------------------------
// The maze.

// Open grids reachable from (1, 1) by orthogonal steps.
int reachable_from_start(std::vector<std::vector<bool>> &seen)
{
	// Sized to the whole level, so a caller can ask about any grid afterwards.
	seen.assign(DUNGEON_HGT, std::vector<bool>(DUNGEON_WID, false));
	std::vector<std::pair<int, int>> todo = {{1, 1}};
	// Grids are marked when they are queued, not when they are taken out, so none is counted
	// twice.
	seen[1][1] = true;
	int n = 0;
	while (!todo.empty()) {
		auto [y, x] = todo.back();
		todo.pop_back();
		++n;
		const int dy[4] = {1, -1, 0, 0};
		const int dx[4] = {0, 0, 1, -1};
		for (int d = 0; d < 4; d++) {
			const int ny = y + dy[d];
			const int nx = x + dx[d];
			// There is no bounds check: the search relies on the solid edge of the level to stop
			// it before an index leaves the arrays.
			if (seen[ny][nx] || (cave_info[ny][nx] & CAVE_WALL)) continue;
			seen[ny][nx] = true;
			todo.push_back({ny, nx});
		}
	}
	return n;
}

TEST_F(PuzzleLevel, MazeIsOneTreeOfPassagesThatReachesItsStaircase)
{
	// With seeds 253 and 1199 the random hunt gives up before the far
	// corner is carved (with 1199 after a handful of cells).
	for (u32b seed : {1u, 2u, 3u, 4u, 5u, 253u, 1199u}) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		world.enter(LOC_FUN_MAZE, 0, seed);
		maze_gen();
		EXPECT_EQ(world.level_faults(), "");
		EXPECT_EQ(p_ptr->py, 1);
		EXPECT_EQ(p_ptr->px, 1);
		EXPECT_EQ(cave_feat[63][195], FEAT_DOWN_STAIR);

		int open = 0;
		int cells = 0;
		for (int y = 0; y < DUNGEON_HGT; y++) {
			for (int x = 0; x < DUNGEON_WID; x++) {
				const int f = cave_feat[y][x];
				// The staircase is the one grid that may be neither wall nor floor. It counts as
				// open and, with both coordinates odd, as a cell.
				ASSERT_TRUE(f == FEAT_PERM_SOLID || f == FEAT_FLOOR || (y == 63 && x == 195)) << y << "," << x;
				if (f == FEAT_PERM_SOLID) continue;
				++open;
				// Cells lie at odd row and odd column, and the wall between two neighbours has one
				// even coordinate. A grid with both even touches only walls and must stay solid.
				ASSERT_TRUE(y % 2 == 1 || x % 2 == 1) << "a grid between four cells is open: " << y << "," << x;
				ASSERT_LE(y, 63);
				ASSERT_LE(x, 195);
				if (y % 2 == 1 && x % 2 == 1) ++cells;
			}
		}
		// A tree: every open cell but the first was reached through one
		// opened wall, so the passages hold no loop.
		EXPECT_EQ(open, 2 * cells - 1);
		std::vector<std::vector<bool>> seen;
		EXPECT_EQ(reachable_from_start(seen), open);
		EXPECT_TRUE(seen[63][195]);
		// Nearly every one of the 32 x 98 cells is carved.
		if (seed < 100) {
			EXPECT_GT(cells, 3000);
		}
	}
}

TEST_F(PuzzleLevel, MazeWhoseDrawsKeepFailingEndsAndStillReachesItsStaircase)
{
	world.enter(LOC_FUN_MAZE, 0);
	// Every draw says south: the walk runs down the first column, then
	// the 3499 draws for its next carve all point off the maze.
	ScriptedRand always_south;
	// More zeros than the 3530 direction draws counted below, so the script does not run out
	// during the walk.
	for (int i = 0; i < 3600; i++) always_south.push(0);
	maze_gen();
	int draws = 0;
	// Only draws with a range of 100 are counted, which separates the walk's direction draws from
	// others.
	for (s32b m : always_south.ranges()) draws += (m == 100);
	// Going from row 1 to row 63 in steps of two takes 31 carves, and then 3499 draws fail.
	EXPECT_EQ(draws, 31 + 3499);
	std::vector<std::vector<bool>> seen;
	reachable_from_start(seen);
	// The walk never left the first column, so the passage to column 195 must come from a step
	// that doesn't depend on the draws.
	EXPECT_TRUE(seen[63][195]);
	EXPECT_EQ(world.level_faults(), "");
}

// ---------------------------------------------------------------------------
// The chain.

int cell_top(int k)
{
	// Rooms are 4 x 4 with one wall grid between them, five to a row. Room 7 has its top at 1 + 5
	// x 1 = 6 and its left at 1 + 5 x 2 = 11.
	return 1 + 5 * (k / 5);
}
int cell_left(int k)
{
	return 1 + 5 * (k % 5);
}

// Whether the pads allow a trip from cell 0 through every cell once and
// back to 0.
bool round_trip(const std::array<std::set<int>, 20> &leads, int here, std::array<bool, 20> &been, int visited)
{
	// The caller marks cell 0 as visited and starts the count at 1. After all twenty, the trip
	// counts only if the last room has a pad back to cell 0.
	if (visited == 20) return leads[here].count(0) > 0;
	for (int next : leads[here]) {
		if (been[next]) continue;
		been[next] = true;
		if (round_trip(leads, next, been, visited + 1)) return true;
		// Undone so that another branch may pass through this cell later.
		been[next] = false;
	}
	return false;
}

TEST_F(PuzzleLevel, ChainPadsMakeARoundTripThroughEveryRoom)
{
	std::set<std::vector<int>> layouts;
	for (u32b seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		world.enter(LOC_FUN_CHAIN, 0, seed);
		build_hamilton();
		EXPECT_EQ(world.level_faults(), "");
		EXPECT_EQ(p_ptr->py, 1);
		EXPECT_EQ(p_ptr->px, 1);

		std::array<std::set<int>, 20> leads;
		std::vector<int> pads;
		// Collects every grid that belongs to a room, so that the sweep afterwards can demand
		// solid wall everywhere else.
		std::set<std::pair<int, int>> room_grids;
		for (int k = 0; k < 20; k++) {
			for (int dy = 0; dy < 4; dy++) {
				for (int dx = 0; dx < 4; dx++) {
					const int y = cell_top(k) + dy;
					const int x = cell_left(k) + dx;
					room_grids.insert({y, x});
					if (dy < 3) {
						EXPECT_EQ(cave_feat[y][x], FEAT_FLOOR) << y << "," << x;
					} else {
						// Stops here on failure, because the next line turns the feature into a
						// room number and any other feature would give a false one.
						ASSERT_TRUE(is_pad(cave_feat[y][x])) << "no pad at " << y << "," << x;
						// A pad's offset from the first pad is the room it leads to. Pads in one
						// room that share a target merge in the set.
						leads[k].insert(cave_feat[y][x] - FEAT_TELE_PAD_FIRST);
						pads.push_back(cave_feat[y][x]);
					}
				}
			}
		}
		for (int y = 0; y < DUNGEON_HGT; y++)
			for (int x = 0; x < DUNGEON_WID; x++)
				if (!room_grids.count({y, x})) {
					ASSERT_EQ(cave_feat[y][x], FEAT_PERM_SOLID) << y << "," << x;
				}

		std::array<bool, 20> been{};
		been[0] = true;
		EXPECT_TRUE(round_trip(leads, 0, been, 1));
		// The list keeps all 80 pads in a fixed order, so two layouts are equal only if every pad
		// matches.
		layouts.insert(pads);
	}
	EXPECT_EQ(layouts.size(), 6u) << "the route and pads are new every time";
}

TEST_F(PuzzleLevel, ChainWhoseDrawsRepeatOneCellStillVisitsThemAll)
{
	world.enter(LOC_FUN_CHAIN, 0);
	ScriptedRand always_first;
	// Zeros throughout make the draws name the same cell again and again, so the route can be
	// completed only by a way that doesn't wait for a lucky draw.
	for (int i = 0; i < 10100; i++) always_first.push(0);
	build_hamilton();
	std::array<std::set<int>, 20> leads;
	for (int k = 0; k < 20; k++)
		for (int dx = 0; dx < 4; dx++) leads[k].insert(cave_feat[cell_top(k) + 3][cell_left(k) + dx] - FEAT_TELE_PAD_FIRST);
	std::array<bool, 20> been{};
	been[0] = true;
	EXPECT_TRUE(round_trip(leads, 0, been, 1));
	EXPECT_EQ(world.level_faults(), "");
}

TEST_F(PuzzleLevel, RandomPadsAreEveryOneOfTheTwentyAndStayOnTheLevel)
{
	world.enter(LOC_FUN_CHAIN, 0, 5);
	std::set<int> seen;
	// 400 draws for 20 pads average 20 each, and the fixed seed makes the outcome repeatable.
	for (int i = 0; i < 400; i++) {
		place_random_tele(10, 10);
		ASSERT_TRUE(is_pad(cave_feat[10][10])) << int{cave_feat[10][10]};
		seen.insert(cave_feat[10][10]);
	}
	EXPECT_EQ(seen.size(), 20u);
	place_random_tele(0, 10);
	place_random_tele(10, DUNGEON_WID - 1);
	// Both coordinates lie outside the arrays, so the call must return without writing; there is
	// no grid to inspect afterwards.
	place_random_tele(-1, 500);
	EXPECT_EQ(cave_feat[0][10], FEAT_PERM_SOLID);
	EXPECT_EQ(cave_feat[10][DUNGEON_WID - 1], FEAT_PERM_SOLID);
}

// ---------------------------------------------------------------------------
// The switch row, the colour code and the coins, on their maps.

TEST_F(PuzzleLevel, SwitchRowSetsOnePadAndOneMarkPerColumn)
{
	std::set<std::vector<int>> settings;
	for (u32b seed = 1; seed <= 12; seed++) {
		world.enter(LOC_FUN_PATH, 0, seed);
		build_euler();
		EXPECT_EQ(world.level_faults(), "");
		std::vector<int> up;
		for (int k = 0; k < 5; k++) {
			// The columns are 87, 92, 97, 102 and 107.
			const int x = 87 + 5 * k;
			const int a = cave_feat[31][x];
			const int b = cave_feat[33][x];
			EXPECT_TRUE((a == FEAT_EULER_MARK && b == FEAT_SPENT_PAD) || (a == FEAT_SPENT_PAD && b == FEAT_EULER_MARK))
				<< "column " << x << ": " << a << " over " << b;
			// Five columns with two states allow 32 settings. The twelve seeds must give at least
			// five different ones, which leaves room for repeats.
			up.push_back(a == FEAT_EULER_MARK);
		}
		settings.insert(up);
		// The rest is the Fun Path's own map, with its warden.
		const LaidMap m = world.map(LOC_FUN_PATH);
		EXPECT_EQ(m.at(p_ptr->py, p_ptr->px), '@');
		int wardens = 0;
		// Monster slots are counted from 1 up to but not including m_max, as are the object slots
		// further down.
		for (int i = 1; i < m_max; i++) wardens += (m_list[i].r_idx == 479);
		EXPECT_EQ(wardens, 1);
		EXPECT_EQ(cave_feat[31][81], FEAT_FLOOR) << "where a spent pad sends the player";
	}
	EXPECT_GT(settings.size(), 4u);
}

TEST_F(PuzzleLevel, ColourCodeIsHiddenAboveTheMapAndTheTriggersShowTheirColours)
{
	std::set<std::vector<int>> codes;
	for (u32b seed = 1; seed <= 8; seed++) {
		world.enter(LOC_FUN_MASTERMIND, 0, seed);
		build_mastermind();
		EXPECT_EQ(world.level_faults(), "");
		std::vector<int> code;
		for (int x = 1; x <= 4; x++) {
			const int f = cave_feat[1][x];
			EXPECT_GE(f, FEAT_COLOR_FIRST);
			EXPECT_LE(f, FEAT_COLOR_LAST);
			// The code lies in wall grids, so it is kept on the level itself without being part of
			// the floor the player walks on.
			EXPECT_TRUE(cave_info[1][x] & CAVE_WALL);
			code.push_back(f);
		}
		codes.insert(code);
		for (int i = 0; i < 6; i++) {
			EXPECT_EQ(cave_feat[30][95 + 2 * i], FEAT_PUZZLE_TRIGGER);
			// Trigger i, at column 95 + 2i, has colour i directly above it: columns 95 to 105
			// carry the six colours in order.
			EXPECT_EQ(cave_feat[29][95 + 2 * i], FEAT_COLOR_FIRST + i);
		}
		for (int x = 107; x <= 110; x++) EXPECT_EQ(cave_feat[29][x], FEAT_FLOOR) << "guess slot " << x;
		for (int y = 29; y <= 32; y++) EXPECT_EQ(cave_feat[y][83], FEAT_FLOOR) << "answer column row " << y;
		EXPECT_EQ(world.map(LOC_FUN_MASTERMIND).at(p_ptr->py, p_ptr->px), '@');
		// The puzzle rooms are not lit on arrival.
		EXPECT_EQ(cave_info[p_ptr->py][p_ptr->px] & CAVE_GLOW, 0);
	}
	EXPECT_GT(codes.size(), 6u);
}

// The coins lying on the level: (row, column, pval) of each.
std::vector<std::array<int, 3>> coins_on_level(int k_idx)
{
	std::vector<std::array<int, 3>> out;
	for (int i = 1; i < o_max; i++) {
		const object_type &o = o_list[i];
		if (o.k_idx == k_idx) out.push_back({o.iy, o.ix, o.pval});
	}
	return out;
}

TEST_F(PuzzleLevel, TwelveCoinsOneOfThemLightLieInARowBesideTheBalance)
{
	const s16b coin = lookup_kind(TV_QUEST_ITEM, SV_QUEST_ITEM_4);
	ASSERT_NE(coin, 0);
	const int weight = world.kind(coin).pval;
	// The light coin is recognised by a pval of 2, so a real coin of that weight would make the
	// count below meaningless.
	ASSERT_NE(weight, 2);
	std::set<int> fakes;
	for (u32b seed = 1; seed <= 10; seed++) {
		world.enter(LOC_FUN_COIN, 0, seed);
		// The map has to be laid first, since build_counterfeit puts its coins and triggers on it.
		wilderness_gen(LOC_FUN_COIN, 0);
		build_counterfeit();
		EXPECT_EQ(world.level_faults(), "");
		const auto coins = coins_on_level(coin);
		ASSERT_EQ(coins.size(), 12u);
		int light = 0;
		for (int i = 0; i < 12; i++) {
			EXPECT_EQ(coins[static_cast<std::size_t>(i)][0], 35);
			// Twelve coins in all, and an object on each of the columns 84 to 95, together mean
			// one coin per column.
			EXPECT_EQ(cave_o_idx[35][84 + i] != 0, true) << "no coin at column " << 84 + i;
			const int pval = coins[static_cast<std::size_t>(i)][2];
			EXPECT_TRUE(pval == 2 || pval == weight) << pval;
			if (pval == 2) {
				++light;
				fakes.insert(coins[static_cast<std::size_t>(i)][1]);
			}
		}
		EXPECT_EQ(light, 1);
		EXPECT_EQ(cave_feat[30][94], FEAT_PUZZLE_TRIGGER);
		EXPECT_EQ(cave_feat[30][113], FEAT_PUZZLE_TRIGGER);
		for (int y = 28; y <= 29; y++)
			for (int x : {90, 91, 92, 96, 97, 98}) EXPECT_EQ(cave_feat[y][x], FEAT_FLOOR) << "pan " << y << "," << x;
		EXPECT_EQ(cave_feat[32][114], FEAT_FLOOR) << "the answer grid";
	}
	EXPECT_GT(fakes.size(), 3u) << "the counterfeit changes places";
}

TEST_F(PuzzleLevel, WithoutTheCoinKindNoEmptyObjectIsDropped)
{
	const s16b coin = lookup_kind(TV_QUEST_ITEM, SV_QUEST_ITEM_4);
	ASSERT_NE(coin, 0);
	// With its sval changed the kind can no longer be looked up, which stands for a data file that
	// lacks the coin.
	world.kind(coin).sval = 99;
	world.enter(LOC_FUN_COIN, 0);
	wilderness_gen(LOC_FUN_COIN, 0);
	// Created after the map is laid, so it holds only what build_counterfeit says.
	MessageCapture capture;
	build_counterfeit();
	EXPECT_EQ(o_cnt, 0);
	// Slot 0 is not used for objects, so a maximum of 1 means the list is empty.
	EXPECT_EQ(o_max, 1);
	EXPECT_EQ(capture.messages(), std::vector<std::string>{"No object (94,4)"});
	// The missing coin must not cut the build short: the balance trigger is still placed.
	EXPECT_EQ(cave_feat[30][94], FEAT_PUZZLE_TRIGGER);
	EXPECT_EQ(world.level_faults(), "");
}

TEST_F(PuzzleLevel, SameSeedGivesTheSameLevel)
{
	struct Case {
		int loc;
		void (*build)();
	};
	// Captures nothing, so it converts to the plain function pointer that Case holds.
	auto coins = [] {
		wilderness_gen(LOC_FUN_COIN, 0);
		build_counterfeit();
	};
	for (Case c : {Case{LOC_FUN_MAZE, maze_gen}, Case{LOC_FUN_CHAIN, build_hamilton}, Case{LOC_FUN_PATH, build_euler},
	               Case{LOC_FUN_MASTERMIND, build_mastermind}, Case{LOC_FUN_COIN, coins}}) {
		world.enter(c.loc, 0, 9);
		c.build();
		const auto first = world.level_hash();
		// Entering again with the same seed starts level and generator afresh; without it the
		// second build would continue from the first one's draws.
		world.enter(c.loc, 0, 9);
		c.build();
		EXPECT_EQ(world.level_hash(), first) << "location " << c.loc;
		world.enter(c.loc, 0, 10);
		c.build();
		// A builder that ignored its seed would pass the check for equality, so another seed must
		// also give another level.
		EXPECT_NE(world.level_hash(), first) << "location " << c.loc << " from another seed";
	}
}

}  // namespace
