// Walking, jumping, staying, resting and searching on hand-made levels:
// what a step into each kind of grid does, what it costs and says, counts
// and confusion, the rest prompt, and the search odds.
#include "player/move.h"

#include "files/options.h"
#include "objects/tval.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/grid_fixture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

class Move : public PlayerWorld {
protected:
	Move()
	{
		// Searching as one walks draws nothing when it cannot find anything.
		p_ptr->skill_fos = 50;
		p_ptr->skill_srh = 0;
		// The traps walked into hurt for real; the walker lives through them.
		p_ptr->mhp = p_ptr->chp = 1000;
	}

	// Walks once in `dir` from a fresh turn.
	void walk(char dir, bool jump = false)
	{
		p_ptr->energy_use = 0;
		p_ptr->command_dir = 0;
		term_.script_keys(std::string(1, dir));
		if (jump)
			do_cmd_jump();
		else
			do_cmd_walk();
	}
};

TEST_F(Move, BumpsTeachTheUnknownAndThenNameWhatIsRemembered)
{
	lay({
		"#####",
		"#.#.#",
		"#:@+#",
		"#####",
	});
	struct Case { int dir; const char *first; const char *again; };
	const Case cases[] = {
		{8, "You feel a wall blocking your way.", "There is a wall blocking your way."},
		{4, "You feel a pile of rubble blocking your way.", "There is a pile of rubble blocking your way."},
		{6, "You feel a door blocking your way.", "There is a door blocking your way."},
	};
	for (const Case &c : cases) {
		const int y = p_ptr->py + ddy[c.dir];
		const int x = p_ptr->px + ddx[c.dir];
		p_ptr->running = 7;
		move_player(c.dir, false);
		EXPECT_EQ(said(), (Msgs{c.first}));
		EXPECT_TRUE(cave_info[y][x] & CAVE_MARK);
		EXPECT_EQ(p_ptr->running, 0) << "a bump disturbs";
		move_player(c.dir, false);
		EXPECT_EQ(said(), (Msgs{c.again}));
		EXPECT_EQ(p_ptr->py, 2);
		EXPECT_EQ(p_ptr->px, 2);
	}
}

TEST_F(Move, TheWalkTestRefusesRememberedObstaclesForFree)
{
	lay({
		"#######",
		"#.:#+.#",
		"#..@..#",
		"#######",
	});
	remember_all();
	struct Case { char key; const char *says; bool moved; };
	const Case cases[] = {
		{'7', "There is a pile of rubble in the way!", false},
		{'8', "There is a wall in the way!", false},
		{'9', "There is a door in the way!", false},
		{'2', "There is a wall in the way!", false},
	};
	for (const Case &c : cases) {
		walk(c.key);
		EXPECT_EQ(said(), (Msgs{c.says})) << c.key;
		EXPECT_EQ(p_ptr->energy_use, 0) << c.key;
	}
	EXPECT_EQ(p_ptr->py, 2);
	EXPECT_EQ(p_ptr->px, 3);

	// Walking into an unknown grid is always allowed.
	cave_info[1][4] &= ~CAVE_MARK;
	walk('9');
	EXPECT_EQ(said(), (Msgs{"You feel a door blocking your way."}));
	EXPECT_EQ(p_ptr->energy_use, 100);
}

TEST_F(Move, EasyAlterWorksRememberedDoorsAndTrapsUnlessJumping)
{
	lay({
		"#####",
		"#.+.#",
		"#.@^#",
		"#####",
	});
	remember_all();
	easy_alter = true;
	always_repeat = true;

	// Walking into the door opens it instead, as a repeatable alteration;
	// the door gives at once, so the repetition ends with it.
	walk('8');
	EXPECT_EQ(said(), (Msgs{}));
	EXPECT_EQ(cave_feat[1][2], FEAT_OPEN_DOOR);
	EXPECT_EQ(p_ptr->command_rep, 0);
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(p_ptr->py, 2);

	// A count already running is left to the alteration: walking into the
	// trap disarms it rather than stepping on it.
	p_ptr->command_rep = 5;
	p_ptr->command_dir = 6;
	move_player(6, false);
	EXPECT_EQ(p_ptr->px, 2);

	// Jumping bumps into a door instead.
	cave_set_feat(1, 2, FEAT_CLOSED_DOOR);
	p_ptr->command_rep = 0;
	walk('8', true);
	EXPECT_EQ(said().back(), "There is a door blocking your way.");
	EXPECT_EQ(p_ptr->command_rep, 0);
}

TEST_F(Move, WhatTheNewGridSetsOff)
{
	lay({
		"#######",
		"#@1^.E#",
		"#######",
	});
	cave_set_feat(1, 4, FEAT_HIDDEN_TRAP);
	// The trap found is drawn at random; a fixed draw keeps it one that
	// stays where it was (a summoning rune would vanish).
	RandGuard keep_rand;
	Rand_quick = false;
	Rand_state_init(1);

	walk('6');
	EXPECT_EQ(p_ptr->px, 2);
	EXPECT_EQ(p_ptr->command_new, '_') << "the store visit is the next command";
	EXPECT_EQ(p_ptr->energy_use, 0) << "entering a store is free";

	p_ptr->command_new = 0;
	p_ptr->command_rep = 4;
	walk('6');
	EXPECT_EQ(p_ptr->px, 3);
	EXPECT_EQ(p_ptr->command_rep, 0) << "a trap disturbs";
	EXPECT_EQ(p_ptr->energy_use, 100);

	walk('6');
	const Msgs msgs = said();
	EXPECT_NE(std::find(msgs.begin(), msgs.end(), "You found a trap!"), msgs.end()) << "then the trap goes off";
	EXPECT_GE(cave_feat[1][4], FEAT_TRAP_FIRST);
	EXPECT_LE(cave_feat[1][4], FEAT_TRAP_LAST);
	EXPECT_EQ(p_ptr->command_new, 0);
}

TEST_F(Move, EverySpecialGridStopsTheWalkAndStoresAreEnteredFree)
{
	struct Case { int feat; bool store; };
	const Case cases[] = {
		{FEAT_TRAIN_STATION, false}, {FEAT_TELE_PAD_FIRST, false}, {FEAT_SPENT_PAD, false},
		{FEAT_PUZZLE_TRIGGER, false}, {FEAT_EXIT, false}, {FEAT_UP_STAIR, false},
		{FEAT_SHOP_VENDING, true}, {FEAT_SHOP_EXTRA, true}, {FEAT_DUEL_GUILD, true}, {FEAT_SHOP_LAST, true},
	};
	for (const Case &c : cases) {
		lay({"#####", "#@..#", "#####"});
		cave_set_feat(1, 2, c.feat);
		p_ptr->command_rep = 5;
		p_ptr->leaving = false;  // an exit sets off for its location
		p_ptr->command_new = 0;
		p_ptr->energy_use = 100;
		// The station's menu waits for a choice; Escape stays.
		if (c.feat == FEAT_TRAIN_STATION) term_.script_keys("\x1b");
		move_player(6, false);
		// A pad sends the player on at once.
		const bool pad = c.feat == FEAT_TELE_PAD_FIRST || c.feat == FEAT_SPENT_PAD;
		if (!pad) {
			EXPECT_EQ(p_ptr->px, 2) << c.feat;
		}
		// Stairs are only walked onto; everything else disturbs.
		EXPECT_EQ(p_ptr->command_rep, c.feat == FEAT_UP_STAIR ? 5 : 0) << c.feat;
		EXPECT_EQ(p_ptr->command_new, c.store ? '_' : 0) << c.feat;
		EXPECT_EQ(p_ptr->energy_use, c.store ? 0 : 100) << c.feat;
	}
}

TEST_F(Move, AStepThatLeavesTheLevelEndsRunsRestsAndRepeats)
{
	lay({
		"#####",
		"#@..#",
		"#####",
	});
	p_ptr->running = 20;
	p_ptr->command_rep = 8;
	p_ptr->resting = -2;
	p_ptr->leaving = true;
	move_player(6, false);
	EXPECT_EQ(p_ptr->px, 2);
	EXPECT_EQ(p_ptr->running, 0);
	EXPECT_EQ(p_ptr->command_rep, 0);
	EXPECT_EQ(p_ptr->resting, 0);

	// While the level goes on, a plain step leaves them alone.
	p_ptr->leaving = false;
	p_ptr->running = 20;
	p_ptr->resting = 15;
	move_player(6, false);
	EXPECT_EQ(p_ptr->running, 20);
	EXPECT_EQ(p_ptr->resting, 15);
}

TEST_F(Move, AMonsterInTheWayIsFoughtNotSwapped)
{
	lay({
		"#####",
		"#@..#",
		"#####",
	});
	const s16b m = monster(1, 2);
	walk('6');
	EXPECT_EQ(p_ptr->px, 1);
	EXPECT_EQ(cave_m_idx[1][2], m);
	EXPECT_EQ(p_ptr->energy_use, 100);
}

TEST_F(Move, TheEdgeOfTheLevelIsAWall)
{
	lay({"#"});
	cave_set_feat(0, 5, FEAT_FLOOR);
	cave_set_feat(0, 6, FEAT_FLOOR);
	cave_m_idx[0][5] = -1;
	p_ptr->py = 0;
	p_ptr->px = 5;

	walk('8');
	EXPECT_EQ(said(), (Msgs{"There is a wall in the way!"}));
	EXPECT_EQ(p_ptr->energy_use, 0);

	move_player(9, false);
	EXPECT_EQ(said(), (Msgs{"There is a wall blocking your way."}));
	EXPECT_EQ(p_ptr->py, 0);

	// Searching at the edge looks only at grids of the level.
	p_ptr->skill_srh = 100;
	search();
	EXPECT_EQ(said(), (Msgs{}));
}

TEST_F(Move, ACountRepeatsTheStepAndConfusionMayTurnIt)
{
	lay({
		"#####",
		"##..#",
		"##@.#",
		"##..#",
		"#####",
	});
	remember_all();
	p_ptr->command_arg = 3;
	walk('6');
	EXPECT_EQ(p_ptr->command_rep, 2);
	EXPECT_EQ(p_ptr->command_arg, 0);
	EXPECT_TRUE(p_ptr->redraw & PR_STATE);
	EXPECT_EQ(p_ptr->px, 3);

	// Confused: three times in four a random way, here west twice over.
	p_ptr->confused = 10;
	{
		ScriptedRand r{74, 3};
		walk('8');
		EXPECT_EQ(said(), (Msgs{"You are confused."}));
		EXPECT_EQ(p_ptr->px, 2);
		EXPECT_EQ(p_ptr->py, 2);
	}
	{
		// Staggering into a wall still costs the turn.
		ScriptedRand r{0, 3};
		walk('8');
		EXPECT_EQ(said(), (Msgs{"You are confused.", "There is a wall in the way!"}));
		EXPECT_EQ(p_ptr->energy_use, 100);
		EXPECT_EQ(p_ptr->px, 2);
	}
	{
		// A quarter of the time the chosen way holds.
		ScriptedRand r{75};
		walk('8');
		EXPECT_EQ(said(), (Msgs{}));
		EXPECT_EQ(p_ptr->py, 1);
	}
}

TEST_F(Move, HoldAndStayPickUpByTheOptionAndEnterStores)
{
	lay({
		"####",
		"#@1#",
		"####",
	});
	drop(1, 1, K_JUNK);
	always_pickup = true;
	carry_query_flag = false;
	easy_floor = false;
	do_cmd_stay();
	EXPECT_EQ(said(), (Msgs{"You see a Shard of Pottery."}));
	EXPECT_EQ(p_ptr->energy_use, 100);

	// An object underfoot interrupts a repetition.
	p_ptr->command_arg = 4;
	do_cmd_hold();
	EXPECT_EQ(said(), (Msgs{"You have a Shard of Pottery (a)."}));
	EXPECT_EQ(p_ptr->command_rep, 0);
	p_ptr->command_arg = 4;
	do_cmd_hold();
	EXPECT_EQ(p_ptr->command_rep, 3);

	monster_swap(1, 1, 1, 2);
	do_cmd_hold();
	EXPECT_EQ(p_ptr->command_new, '_');
	EXPECT_EQ(p_ptr->energy_use, 0);
}

TEST_F(Move, RestPromptAndCounts)
{
	lay({"###", "#@#", "###"});
	struct Case { const char *keys; s16b resting; };
	const Case cases[] = {
		{"\r", -2},        // the default answer, '&'
		{"*\r", -1},
		{"25\r", 25},
		{"12345\r", 1234}, // four characters at most
		{"0\r", 0},
		{"\b\r", 0},
		{"\x1b", 0},
	};
	for (const Case &c : cases) {
		p_ptr->resting = 0;
		p_ptr->energy_use = 0;
		p_ptr->searching = 1;
		term_.script_keys(c.keys);
		do_cmd_rest();
		EXPECT_EQ(p_ptr->resting, c.resting) << c.keys;
		EXPECT_EQ(p_ptr->energy_use, c.resting ? 100 : 0) << c.keys;
		EXPECT_EQ(p_ptr->searching, c.resting ? 0 : 1) << c.keys;
	}
	EXPECT_EQ(prompts()[0], "Rest (0-9999, '*' for HP/SP, '&' as needed): &");

	// A count typed before the command is used at once, at most 9999.
	p_ptr->command_arg = 20000;
	do_cmd_rest();
	EXPECT_EQ(p_ptr->resting, 9999);
	EXPECT_EQ(p_ptr->command_arg, 0);
	EXPECT_EQ(term_.keys_left(), 0);
}

TEST_F(Move, SearchOddsFollowSkillLightBlindnessAndConfusion)
{
	lay({
		"#####",
		"#...#",
		"#.@.#",
		"#...#",
		"#####",
	});
	cave_info[2][2] |= CAVE_SEEN;
	p_ptr->skill_srh = 40;
	struct Case { s16b blind; s16b confused; bool lit; s32b roll; bool found; };
	const Case cases[] = {
		{0, 0, true, 39, true},   {0, 0, true, 40, false},
		{5, 0, true, 3, true},    {5, 0, true, 4, false},
		{0, 0, false, 3, true},   {0, 0, false, 4, false},
		{5, 5, true, 0, false},   // 40 / 10 / 10 rounds down to nothing
	};
	for (const Case &c : cases) {
		cave_set_feat(1, 1, FEAT_HIDDEN_TRAP);
		p_ptr->blind = c.blind;
		p_ptr->confused = c.confused;
		if (c.lit) cave_info[2][2] |= CAVE_SEEN;
		else cave_info[2][2] &= ~CAVE_SEEN;
		ScriptedRand r{c.roll, 0, 99, 99, 99, 99, 99, 99, 99, 99};
		search();
		EXPECT_EQ(said(), c.found ? Msgs{"You have found a trap."} : Msgs{}) << c.roll;
		EXPECT_EQ(cave_feat[1][1] != FEAT_HIDDEN_TRAP, c.found) << c.roll;
	}
}

TEST_F(Move, SearchFindsSecretDoorsAndChestTraps)
{
	lay({
		"#####",
		"#s..#",
		"#.@.#",
		"#...#",
		"#####",
	});
	cave_info[2][2] |= CAVE_SEEN;
	p_ptr->skill_srh = 100;
	const s16b trapped = drop(3, 3, K_CHEST);
	o_list[trapped].pval = 1;  // a trap set
	const s16b empty = drop(3, 3, K_CHEST);
	o_list[empty].pval = 0;
	const s16b damaged = drop(3, 2, K_CHEST);
	o_list[damaged].pval = -200;  // outside the trap table
	p_ptr->searching = 1;
	p_ptr->command_rep = 3;
	p_ptr->resting = 40;

	search();
	EXPECT_EQ(said(), (Msgs{"You have found a secret door.", "You have discovered a trap on the chest!"}));
	EXPECT_GE(cave_feat[1][1], FEAT_CLOSED_DOOR);
	EXPECT_LT(cave_feat[1][1], FEAT_SECRET_DOOR);
	EXPECT_TRUE(o_list[trapped].ident & IDENT_KNOWN);
	EXPECT_FALSE(o_list[empty].ident & IDENT_KNOWN);
	EXPECT_EQ(p_ptr->command_rep, 0);
	EXPECT_EQ(p_ptr->resting, 0) << "a find interrupts a rest";
	EXPECT_EQ(p_ptr->searching, 1) << "finding things does not end search mode";

	// A known trap is not found twice.
	search();
	EXPECT_EQ(said(), (Msgs{}));
}

TEST_F(Move, SearchCommandAndSearchMode)
{
	lay({"###", "#@#", "###"});
	p_ptr->command_arg = 5;
	do_cmd_search();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(p_ptr->command_rep, 4);

	p_ptr->energy_use = 0;
	p_ptr->update = p_ptr->redraw = 0;
	do_cmd_toggle_search();
	EXPECT_EQ(p_ptr->searching, 1);
	EXPECT_EQ(p_ptr->update, PU_BONUS);
	EXPECT_EQ(p_ptr->redraw, PR_STATE | PR_SPEED);
	EXPECT_EQ(p_ptr->energy_use, 0);
	p_ptr->update = p_ptr->redraw = 0;
	do_cmd_toggle_search();
	EXPECT_EQ(p_ptr->searching, 0);
	EXPECT_EQ(p_ptr->redraw, PR_STATE);
}

}  // namespace
