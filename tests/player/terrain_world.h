// The ground of the terrain command tests: the real library, a hand-drawn
// map that the player remembers, a known player with hit points to spare,
// and ways to put chests and spikes where a test wants them.  Everything it touches (the pack, the
// command repetition record, the options, the player) is as it was when the
// test ends.
#pragma once

#include "platform/basic_types.h"
#include "support/grid_fixture.h"
#include "support/level_world.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "platform/input.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Msgs = std::vector<std::string>;

class TerrainTest : public ::testing::Test {
protected:
	void SetUp() override;
	void TearDown() override;

	// A fresh arrival at depth 5 with a character sturdy enough to live
	// through every trap and chest the tests spring on it.
	void arrive();

	// Lays the map over solid rock; every laid grid is remembered and the
	// player's grid is lit.
	void lay(const GridPicture &rows);
	// The feature of one grid.
	static int feat(int y, int x);
	static void set_feat(int y, int x, int feat);

	// A chest of the given sval and pval on a grid; its object index.
	s16b chest_at(int y, int x, int sval, int pval, bool known = true);
	// Spikes in the first pack slot.
	void carry_spikes(int number);
	// Live objects of the level other than chests, and how many are gold.
	static int loot();
	static int gold();

	// Messages since the last call.
	Msgs taken();

	LevelWorld world_;
	std::array<object_type, INVEN_TOTAL> saved_inventory_{};
	std::array<int, REPEAT_MAX> saved_repeat_keys_{};
	int saved_repeat_cnt_ = 0;
	int saved_repeat_idx_ = 0;
	std::size_t seen_ = 0;
};

// True when `want` appears in `got` in this order (other messages may come
// between them).
::testing::AssertionResult InOrder(const Msgs &got, const Msgs &want);
