// The sound map on drawn maps: costs rise by one a step, rock blocks and
// doors pass, the spread stops at 31 steps, and the byte stamps rebase.
#include "world/flow.h"

#include "files/options.h"
#include "player/player.h"
#include "support/grid_fixture.h"
#include "world/cave.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lays small maps from text pictures, rebuilds the sound flow with update_flow, and compares the
// costs in cave_cost and the rebuild stamps in cave_when. The map, flow_save, flow_by_sound and
// the player are globals, so the fixture resets them before a test and puts the option back
// afterwards. Row r, column c of a picture is cave grid (r + 1, c + 1).
class Flow : public ::testing::Test {
protected:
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
		grid_reset();
	}

	bool saved_flow_by_sound_ = false;
};

TEST_F(Flow, CostIsStepsAroundWallsAndThroughDoors)
{
	grid_lay({
		"##########",
		"#....#...#",
		"#.@..+...#",
		"#....#.s.#",
		"######s#:#",
		"#....:...#",
		"##########",
	});
	update_flow();
	// A diagonal step costs one like a straight one: the door has cost 3, and all three grids on
	// its far side have 4. The ':' grids get no cost, so the lower left stays blank.
	EXPECT_EQ(grid_costs(), (GridPicture{
		"##########",
		"#1112#456#",
		"#10123456#",
		"#1112#456#",
		"######5#:#",
		"#    :667#",
		"##########",
	}));
	EXPECT_EQ(flow_save, 1);
}

TEST_F(Flow, SpreadStopsAtThirtyOneSteps)
{
	const std::string wall(40, '#');
	grid_lay({wall, "#@" + std::string(37, '.') + "#", wall});
	update_flow();
	EXPECT_EQ(grid_costs()[1], "#0123456789abcdefghijklmnopqrstuv      #");

	// Moving on, the grids beyond reach keep the older stamp.
	const byte old_stamp = cave_when[2][20];
	p_ptr->px = 35;
	update_flow();
	EXPECT_EQ(cave_when[2][2], old_stamp);
	// 35 - 31 = 4, so x = 4 is the last grid in reach and x = 3 keeps its old data.
	EXPECT_EQ(cave_when[2][4], flow_save);
	EXPECT_EQ(cave_cost[2][4], 31);
	EXPECT_EQ(cave_when[2][3], old_stamp);
	EXPECT_EQ(cave_cost[2][3], 1) << "still the cost of the first rebuild";
}

TEST_F(Flow, NothingWhileFlowBySoundIsOff)
{
	grid_lay({"#####", "#.@.#", "#####"});
	flow_by_sound = false;
	update_flow();
	EXPECT_EQ(flow_save, 0);
	EXPECT_EQ(grid_costs(), (GridPicture{"#####", "#   #", "#####"}));
}

TEST_F(Flow, StampsRebaseAfter255RebuildsAndStayApart)
{
	grid_lay({"######", "#@...#", "######"});
	cave_when[2][4] = 200;  // reached 55 rebuilds ago
	cave_when[2][5] = 100;  // reached long before
	cave_when[1][1] = 255;  // a wall stamped by the last rebuild
	flow_save = 254;
	update_flow();
	EXPECT_EQ(flow_save, 255);

	// The rebuild above stamped both grids 255, so the old values are planted again.
	cave_when[2][4] = 200;
	cave_when[2][5] = 100;
	cave_set_feat(2, 3, FEAT_RUBBLE);  // leaves (2,4) and (2,5) out of reach
	update_flow();
	// A byte holds no stamp past 255, so older stamps drop by 128: 200 to 72, 255 to 127, and 100
	// stops at 0. The new stamp, 128, stays above them all.
	EXPECT_EQ(flow_save, 128);
	EXPECT_EQ(cave_when[2][4], 72);
	EXPECT_EQ(cave_when[2][5], 0);
	EXPECT_EQ(cave_when[1][1], 127);
	EXPECT_EQ(cave_when[2][2], 128);
	EXPECT_EQ(cave_cost[2][2], 0);
}

TEST_F(Flow, ForgetFlowDropsTheMap)
{
	grid_lay({"#####", "#.@.#", "#####"});
	update_flow();
	forget_flow();
	EXPECT_EQ(flow_save, 0);
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) {
			ASSERT_EQ(cave_when[y][x], 0);
			ASSERT_EQ(cave_cost[y][x], 0);
		}
}

TEST_F(Flow, SpreadNeverLeavesALevelWithoutABorder)
{
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, FEAT_FLOOR);
	p_ptr->py = 0;
	p_ptr->px = 0;
	update_flow();
	EXPECT_EQ(cave_cost[0][0], 0);
	// Thirty-one diagonal steps lead here, while (32, 0) needs 32.
	EXPECT_EQ(cave_cost[31][31], 31);
	EXPECT_EQ(cave_when[32][0], 0) << "beyond reach";
	EXPECT_EQ(cave_when[0][31], 1);
}

}  // namespace
