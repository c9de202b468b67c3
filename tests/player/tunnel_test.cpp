// Tunnelling through each kind of wall, the wall-removal routine, and the
// alter command that picks the action from what the player remembers.
#include "player/dungeon_cmds.h"

#include "files/options.h"
#include "player/player.h"
#include "player/terrain_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/feature.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Digs at one grid beside the player and checks the message, the grid, the energy spent and the
// repeat count. The fixture lays this small room, and each test then puts the feature it needs at
// (EY, EX) and aims direction 6 at it. Where the outcome hangs on dice, a ScriptedRand supplies
// the rolls, and the tables also check that none are left over. The later tests cover twall, the
// refusal of grids off the map, and do_cmd_alter, which chooses an action from what the player
// remembers of the grid.
const GridPicture kRoom = {
    "#######",
    "#.....#",
    "#..@..#",
    "#.....#",
    "#######",
};
// The picture's top left corner lies at (1, 1), so the '@' stands at (3, 4) and this is the floor
// grid just east of it.
constexpr int EY = 3;
constexpr int EX = 5;

class Tunnel : public TerrainTest {
protected:
	void SetUp() override
	{
		TerrainTest::SetUp();
		lay(kRoom);
		p_ptr->lev = p_ptr->max_lev = 1;
		p_ptr->expfact = 100;
		// At this skill the alter rows pick a lock on a roll of 0 and fail on 99.
		p_ptr->skill_dis = 50;
	}
};

TEST_F(Tunnel, EachRockGivesWayAtItsOwnThreshold)
{
	// The digging skill must be greater than a base plus the roll. Granite has base 40: 41 beats
	// 40 + 0 and 40 does not, while 1640 beats 40 + 1599 = 1639 and 1639 does not. Quartz starts
	// from 20, magma from 10, doors from 30 and rubble from 0.
	struct Case {
		const char *name;
		int feat, dig;
		// Some rows need a second roll: cleared rubble rolls for a hidden object, where 10 finds
		// none, and a secret door that holds rolls once more.
		std::vector<s32b> rolls;
		// A wall that holds does not give itself away: the secret door is called granite, and the
		// vein with hidden treasure is named like a plain one.
		const char *msg;
		bool through;
	} cases[] = {
	    {"granite gives", FEAT_GRANITE, 41, {0}, "You have finished the tunnel.", true},
	    {"granite holds", FEAT_GRANITE, 40, {0}, "You tunnel into the granite wall.", false},
	    {"solid granite gives", FEAT_GRANITE_SOLID, 1640, {1599}, "You have finished the tunnel.", true},
	    {"outer granite holds", FEAT_GRANITE_OUTER, 1639, {1599}, "You tunnel into the granite wall.", false},
	    {"quartz gives", FEAT_QUARTZ, 21, {0}, "You have finished the tunnel.", true},
	    {"quartz holds", FEAT_QUARTZ, 20, {0}, "You tunnel into the quartz vein.", false},
	    {"quartz holds at the top", FEAT_QUARTZ, 819, {799}, "You tunnel into the quartz vein.", false},
	    {"magma gives", FEAT_MAGMA, 11, {0}, "You have finished the tunnel.", true},
	    {"magma holds", FEAT_MAGMA, 10, {0}, "You tunnel into the magma vein.", false},
	    {"magma with hidden treasure holds", FEAT_MAGMA_HIDDEN_GOLD, 10, {0}, "You tunnel into the magma vein.", false},
	    {"quartz with treasure holds", FEAT_QUARTZ_GOLD, 20, {0}, "You tunnel into the quartz vein.", false},
	    {"rubble gives", FEAT_RUBBLE, 1, {0, 10}, "You have removed the rubble.", true},
	    {"rubble holds", FEAT_RUBBLE, 5, {5}, "You dig in the rubble.", false},
	    {"secret door gives", FEAT_SECRET_DOOR, 31, {0}, "You have finished the tunnel.", true},
	    {"secret door holds", FEAT_SECRET_DOOR, 30, {0, 25}, "You tunnel into the granite wall.", false},
	    {"door gives", FEAT_CLOSED_DOOR, 31, {0}, "You have finished the tunnel.", true},
	    {"locked door holds", 35, 30, {0}, "You tunnel into the door.", false},
	    {"jammed door holds", 47, 1229, {1199}, "You tunnel into the door.", false},
	    {"permanent wall", FEAT_PERM_BUILDING, 30000, {}, "This seems to be permanent rock.", false},
	    {"permanent solid", FEAT_PERM_SOLID, 30000, {}, "This seems to be permanent rock.", false},
	    {"map wall", FEAT_MAP_WALL_A, 30000, {}, "This seems to be permanent rock.", false},
	    {"master-mind colour", FEAT_COLOR_FIRST, 30000, {}, "This seems to be permanent rock.", false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		set_feat(EY, EX, c.feat);
		// Marked beforehand, or the later check that digging clears the mark would prove nothing.
		cave_info[EY][EX] |= CAVE_MARK;
		p_ptr->skill_dig = static_cast<s16b>(c.dig);
		// A count of 3 leaves 2 repeats after a first try that fails; a finished tunnel or
		// permanent rock leaves 0.
		p_ptr->command_arg = 3;
		p_ptr->update = 0;
		p_ptr->command_dir = 6;
		{
			ScriptedRand r;
			for (s32b v : c.rolls) r.push(v);
			do_cmd_tunnel();
			// A roll left over means the code drew fewer dice than the row expects.
			EXPECT_EQ(r.remaining(), 0u);
		}
		EXPECT_EQ(taken(), Msgs{c.msg});
		EXPECT_EQ(p_ptr->energy_use, 100);
		// Holds for the features in this table; a diggable one numbered from FEAT_PERM_BUILDING up
		// would need a different test.
		const bool permanent = c.feat >= FEAT_PERM_BUILDING;
		if (c.through) {
			EXPECT_EQ(feat(EY, EX), FEAT_FLOOR);
			EXPECT_FALSE(cave_info[EY][EX] & (CAVE_WALL | CAVE_MARK));
			// An opened wall changes sight and the paths of monsters, so both the view and the
			// flow must be worked out again.
			EXPECT_EQ(p_ptr->update & (PU_VIEW | PU_MONSTERS | PU_UN_FLOW | PU_FLOW),
			          PU_VIEW | PU_MONSTERS | PU_UN_FLOW | PU_FLOW);
		} else {
			EXPECT_EQ(feat(EY, EX), c.feat);
		}
		// Only a failure that more digging can mend keeps the repeat going.
		EXPECT_EQ(p_ptr->command_rep, (!c.through && !permanent) ? 2 : 0);
		// Cleared so that the repeat of this row does not run on into the next.
		p_ptr->command_rep = 0;
	}
	// Covers the whole table, so the cleared rubble must have left no object either.
	EXPECT_EQ(loot(), 0);
}

TEST_F(Tunnel, TreasureVeinsLeaveGold)
{
	for (int f : {FEAT_MAGMA_HIDDEN_GOLD, FEAT_QUARTZ_HIDDEN_GOLD, FEAT_MAGMA_GOLD, FEAT_QUARTZ_GOLD}) {
		SCOPED_TRACE(f);
		set_feat(EY, EX, f);
		cave_info[EY][EX] |= CAVE_MARK;
		// Quartz can hold at 20 + 799 = 819 at the most, so with 1000 these veins give way on the
		// real dice.
		p_ptr->skill_dig = 1000;
		p_ptr->command_dir = 6;
		const int before = gold();
		do_cmd_tunnel();
		EXPECT_EQ(feat(EY, EX), FEAT_FLOOR);
		EXPECT_EQ(gold(), before + 1);
		EXPECT_EQ(cave_o_idx[EY][EX] != 0, true);
		EXPECT_EQ(taken(), Msgs{"You have found something!"});
		// Takes the gold away, so the next vein is laid on an empty grid.
		delete_object(EY, EX);
	}
}

TEST_F(Tunnel, RubbleSometimesHidesAnObject)
{
	p_ptr->skill_dig = 1000;
	// The object is left behind in both cases; the message about it comes only when the grid is in
	// sight.
	for (bool seen : {true, false}) {
		SCOPED_TRACE(seen);
		set_feat(EY, EX, FEAT_RUBBLE);
		cave_info[EY][EX] |= CAVE_MARK;
		if (seen) cave_info[EY][EX] |= CAVE_SEEN;
		else cave_info[EY][EX] &= ~CAVE_SEEN;
		const int before = loot();
		p_ptr->command_dir = 6;
		{
			// The 0 clears the rubble and the 9 leaves an object, where the 10 in the table above
			// leaves none.
			ScriptedRand r({0, 9});
			do_cmd_tunnel();
		}
		EXPECT_EQ(feat(EY, EX), FEAT_FLOOR);
		EXPECT_EQ(loot(), before + 1);
		const Msgs got = taken();
		EXPECT_EQ(got.front(), "You have removed the rubble.");
		EXPECT_EQ(got.size() > 1 && got[1] == "You have found something!", seen);
		delete_object(EY, EX);
	}
}

TEST_F(Tunnel, AConfusedTurnIntoOpenSpaceStillCostsTheTurn)
{
	set_feat(EY, EX, FEAT_GRANITE);
	p_ptr->confused = 5;
	p_ptr->command_dir = 6;
	{
		ScriptedRand r({0, 1});  // turned north, onto the floor
		do_cmd_tunnel();
	}
	EXPECT_EQ(taken(), (Msgs{"You are confused.", "You see nothing there to tunnel."}));
	// The turn is paid for although the new direction holds nothing to dig and the granite to the
	// east stays whole.
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(feat(EY, EX), FEAT_GRANITE);
}

TEST_F(Tunnel, TwallOnlyRemovesWallsInsideTheLevel)
{
	EXPECT_FALSE(twall(2, 2));  // floor
	EXPECT_EQ(feat(2, 2), FEAT_FLOOR);
	EXPECT_FALSE(twall(-1, 3));
	EXPECT_FALSE(twall(3, DUNGEON_WID));
	EXPECT_FALSE(twall(DUNGEON_HGT, 0));
	// Cleared first, because the comparison below is exact and stray bits from laying the room
	// would fail it.
	p_ptr->update = 0;
	EXPECT_TRUE(twall(1, 1));
	EXPECT_EQ(feat(1, 1), FEAT_FLOOR);
	EXPECT_FALSE(cave_info[1][1] & (CAVE_WALL | CAVE_MARK));
	EXPECT_EQ(p_ptr->update, PU_VIEW | PU_MONSTERS | PU_UN_FLOW | PU_FLOW);
}

TEST_F(Tunnel, TheActionsRefuseGridsOutsideTheLevel)
{
	// One step beyond each of the four edges; the sizes themselves are already outside, as indices
	// run from 0.
	for (auto [y, x] : std::vector<std::pair<int, int>>{{-1, 3}, {DUNGEON_HGT, 3}, {3, -1}, {3, DUNGEON_WID}}) {
		EXPECT_FALSE(do_cmd_open_aux(y, x));
		EXPECT_FALSE(do_cmd_tunnel_aux(y, x));
		EXPECT_FALSE(do_cmd_disarm_aux(y, x));
		EXPECT_FALSE(do_cmd_open_test(y, x));
		EXPECT_FALSE(do_cmd_spike_test(y, x));
	}
	// Some refusals may be silent, so the number of messages is left open and just their wording
	// is checked.
	for (const auto &m : taken()) EXPECT_EQ(m, "You see nothing there.");
}

// ---- The alter command ------------------------------------------------------

TEST_F(Tunnel, AlterActsOnWhatThePlayerRemembers)
{
	// What decides is the remembered feature: a closed door that is not marked gets the same spin
	// as bare floor and stays shut. A stuck door costs the turn but sets no repeat, since trying
	// again would not help.
	struct Case {
		const char *name;
		int feat;
		bool remembered;
		std::vector<s32b> rolls;
		Msgs msgs;
		int feat_after;
		bool more;
	} cases[] = {
	    {"closed door opens", FEAT_CLOSED_DOOR, true, {}, {}, FEAT_OPEN_DOOR, false},
	    {"locked door is picked", 33, true, {0}, {"You have picked the lock."}, FEAT_OPEN_DOOR, false},
	    {"lock holds", 33, true, {99}, {"You failed to pick the lock."}, 33, true},
	    {"jammed door is stuck", 44, true, {}, {"The door appears to be stuck."}, 44, false},
	    {"pit is disarmed", 17, true, {0}, {"You have disarmed the pit."}, FEAT_FLOOR, false},
	    {"rubble is dug", FEAT_RUBBLE, true, {0, 99}, {"You have removed the rubble."}, FEAT_FLOOR, false},
	    {"granite holds", FEAT_GRANITE, true, {1599}, {"You tunnel into the granite wall."}, FEAT_GRANITE, true},
	    {"secret door is dug", FEAT_SECRET_DOOR, true, {0}, {"You have finished the tunnel."}, FEAT_FLOOR, false},
	    {"floor", FEAT_FLOOR, true, {}, {"You spin around."}, FEAT_FLOOR, false},
	    {"open door", FEAT_OPEN_DOOR, true, {}, {"You spin around."}, FEAT_OPEN_DOOR, false},
	    {"stairs", FEAT_DOWN_STAIR, true, {}, {"You spin around."}, FEAT_DOWN_STAIR, false},
	    {"unknown door", FEAT_CLOSED_DOOR, false, {}, {"You spin around."}, FEAT_CLOSED_DOOR, false},
	};
	// Enough for the secret door, 100 against 30 + 0, but not for granite at 40 + 1599 = 1639.
	p_ptr->skill_dig = 100;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		set_feat(EY, EX, c.feat);
		if (c.remembered) cave_info[EY][EX] |= CAVE_MARK;
		else cave_info[EY][EX] &= ~CAVE_MARK;
		p_ptr->command_arg = 3;
		// Zeroed so that the 100 checked below is spent by this row and not left from the one
		// before.
		p_ptr->energy_use = 0;
		p_ptr->command_dir = 6;
		{
			ScriptedRand r;
			for (s32b v : c.rolls) r.push(v);
			do_cmd_alter();
			EXPECT_EQ(r.remaining(), 0u);
		}
		EXPECT_TRUE(InOrder(taken(), c.msgs));
		EXPECT_EQ(feat(EY, EX), c.feat_after);
		EXPECT_EQ(p_ptr->energy_use, 100);
		EXPECT_EQ(p_ptr->command_rep, c.more ? 2 : 0);
		p_ptr->command_rep = 0;
	}
}

TEST_F(Tunnel, AlterAttacksAMonsterWithoutAWord)
{
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	// The monster is looked for before the feature, so neither the door opens nor the spin message
	// comes.
	cave_m_idx[EY][EX] = 1;
	p_ptr->command_dir = 6;
	do_cmd_alter();
	EXPECT_EQ(taken(), Msgs{});
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
	// Takes the index off the grid again, so that nothing later finds a monster there.
	cave_m_idx[EY][EX] = 0;
}

TEST_F(Tunnel, AlterChoosesBeforeConfusionAndActsWhereThePlayerTurned)
{
	// The door east decides "open"; the confused turn goes north, to floor.
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	p_ptr->confused = 5;
	p_ptr->command_dir = 6;
	{
		ScriptedRand r({0, 1});
		do_cmd_alter();
	}
	// The words "to open" show that the action was chosen from the door and kept after the turn to
	// the north.
	EXPECT_EQ(taken(), (Msgs{"You are confused.", "You see nothing there to open."}));
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
}

}  // namespace
