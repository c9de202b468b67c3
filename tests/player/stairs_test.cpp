// Staircases: one level up or down in the dungeon, one floor up or down in
// the locations of several floors, never past the top or the bottom.
#include "player/dungeon_cmds.h"

#include "files/options.h"
#include "player/player.h"
#include "player/terrain_world.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"

#include <gtest/gtest.h>

namespace {

// Puts the player on a staircase in a one-row level and checks what the go-up and go-down commands
// do to depth, location, the leaving flag and the energy spent. The level is laid once per test;
// the table loops reuse it, setting the coordinates with at() and swapping the terrain under the
// player with stand_on(), both before the command runs. Reading taken() after a command also
// empties the log for the next case.
class Stairs : public TerrainTest {
protected:
	void SetUp() override
	{
		TerrainTest::SetUp();
		lay({
		    "#####",
		    "#.@.#",
		    "#####",
		});
	}
	void stand_on(int f) { set_feat(p_ptr->py, p_ptr->px, f); }
	// Also clears what the previous case left behind, so a flag or energy seen after the command
	// was set by that command. Otherwise the leaving flag of one successful case would still be
	// true in the next.
	void at(int depth, int location)
	{
		p_ptr->depth = static_cast<s16b>(depth);
		p_ptr->location = static_cast<s16b>(location);
		p_ptr->leaving = p_ptr->create_up_stair = p_ptr->create_down_stair = false;
		p_ptr->energy_use = 0;
	}
};

TEST_F(Stairs, TakingAStaircase)
{
	// One coordinate moves per row: the dungeon rows change depth and keep location 0, the others
	// change location and keep depth 0. Going up from depth 5 gives 4; going down from the tower
	// roof gives floor 9.
	struct Case {
		const char *name;
		bool up;
		int depth, location;
		int depth_after, location_after;
	} cases[] = {
	    {"dungeon up", true, 5, 0, 4, 0},
	    {"dungeon up to the town", true, 1, 0, 0, 0},
	    {"dungeon down", false, 5, 0, 6, 0},
	    {"town down", false, 0, 0, 1, 0},
	    {"to the deepest level", false, DUNGEON_DEEPEST - 1, 0, DUNGEON_DEEPEST, 0},
	    {"tower: roof to floor 9", false, 0, LOC_TOWER_ROOF, 0, LOC_TOWER_FLOOR_9},
	    {"tower: floor 9 to the roof", true, 0, LOC_TOWER_FLOOR_9, 0, LOC_TOWER_ROOF},
	    {"tower: floor 1 up", true, 0, LOC_TOWER_FLOOR_1, 0, LOC_TOWER_FLOOR_2},
	    {"pagoda: floor 1 up", true, 0, LOC_PAGODA_FLOOR_1, 0, LOC_PAGODA_FLOOR_2},
	    {"pagoda: floor 6 to the roof", true, 0, LOC_PAGODA_FLOOR_6, 0, LOC_PAGODA_ROOF},
	    {"Dulk's house down", false, 0, LOC_DULK_HOUSE, 0, LOC_DULK_HOUSE_2},
	    {"Dulk's house up to the town", true, 0, LOC_DULK_HOUSE, 0, LOC_TOWN},
	    {"the maze down to the chain", false, 0, LOC_FUN_MAZE, 0, LOC_FUN_CHAIN},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		at(c.depth, c.location);
		stand_on(c.up ? FEAT_UP_STAIR : FEAT_DOWN_STAIR);
		if (c.up) do_cmd_go_up();
		else do_cmd_go_down();
		EXPECT_EQ(p_ptr->depth, c.depth_after);
		EXPECT_EQ(p_ptr->location, c.location_after);
		EXPECT_TRUE(p_ptr->leaving);
		EXPECT_EQ(p_ptr->energy_use, 100);
		// The way back waits at the other end.
		EXPECT_EQ(p_ptr->create_down_stair, c.up);
		EXPECT_EQ(p_ptr->create_up_stair, !c.up);
		EXPECT_EQ(taken(), Msgs{c.up ? "You enter a maze of up staircases." : "You enter a maze of down staircases."});
	}
}

TEST_F(Stairs, NoStaircaseLeadsPastTheTopOrTheBottom)
{
	// A refused staircase must leave the player as at() set him, with no turn spent. Each row
	// stands on the matching staircase, so the place causes the refusal, not the terrain.
	struct Case {
		const char *name;
		bool up;
		int depth, location;
	} cases[] = {
	    {"above the town", true, 0, 0},
	    {"below the deepest level", false, DUNGEON_DEEPEST, 0},
	    {"below the last location", false, 0, LOC_PAGODA_FLOOR_1},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		at(c.depth, c.location);
		stand_on(c.up ? FEAT_UP_STAIR : FEAT_DOWN_STAIR);
		if (c.up) do_cmd_go_up();
		else do_cmd_go_down();
		EXPECT_EQ(p_ptr->depth, c.depth);
		EXPECT_EQ(p_ptr->location, c.location);
		EXPECT_FALSE(p_ptr->leaving);
		EXPECT_FALSE(p_ptr->create_up_stair || p_ptr->create_down_stair);
		EXPECT_EQ(p_ptr->energy_use, 0);
		EXPECT_EQ(taken(), Msgs{"Nothing happens."});
	}
}

TEST_F(Stairs, OnlyOnTheRightStaircase)
{
	// Depth 5 allows a step either way, so the terrain alone decides. The message names the
	// staircase asked for, not the one underfoot.
	struct Case {
		int feat;
		bool up;
		const char *msg;
	} cases[] = {
	    {FEAT_FLOOR, true, "I see no up staircase here."},
	    {FEAT_DOWN_STAIR, true, "I see no up staircase here."},
	    {FEAT_FLOOR, false, "I see no down staircase here."},
	    {FEAT_UP_STAIR, false, "I see no down staircase here."},
	};
	for (const Case &c : cases) {
		at(5, 0);
		stand_on(c.feat);
		if (c.up) do_cmd_go_up();
		else do_cmd_go_down();
		EXPECT_EQ(taken(), Msgs{c.msg});
		EXPECT_EQ(p_ptr->depth, 5);
		EXPECT_EQ(p_ptr->energy_use, 0);
		EXPECT_FALSE(p_ptr->leaving);
	}
}

TEST_F(Stairs, AnIronmanOnlyGoesDown)
{
	adult_ironman = true;
	at(5, 0);
	stand_on(FEAT_UP_STAIR);
	do_cmd_go_up();
	EXPECT_EQ(taken(), Msgs{"Nothing happens!"});
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(p_ptr->depth, 5);
	EXPECT_FALSE(p_ptr->leaving);

	stand_on(FEAT_DOWN_STAIR);
	do_cmd_go_down();
	EXPECT_EQ(p_ptr->depth, 6);
	EXPECT_TRUE(p_ptr->leaving);
}

TEST_F(Stairs, NextFloorKeepsTheOtherCoordinate)
{
	// A step of +1 leads down and -1 leads up. In the tower +1 turns floor 5 into floor 4 while
	// depth stays 7; in the town -1 turns depth 7 into 6 while the location stays.
	s16b depth = 7, location = LOC_TOWER_FLOOR_5;
	EXPECT_TRUE(next_floor(+1, &depth, &location));
	EXPECT_EQ(depth, 7);
	EXPECT_EQ(location, LOC_TOWER_FLOOR_4);
	depth = 7;
	location = LOC_TOWN;
	EXPECT_TRUE(next_floor(-1, &depth, &location));
	EXPECT_EQ(depth, 6);
	EXPECT_EQ(location, LOC_TOWN);
	// Values no staircase can reach are refused as they are.
	depth = -4;
	EXPECT_FALSE(next_floor(-1, &depth, &location));
	EXPECT_EQ(depth, -4);
	location = 900;
	EXPECT_FALSE(next_floor(+1, &depth, &location));
	EXPECT_EQ(location, 900);
}

}  // namespace
