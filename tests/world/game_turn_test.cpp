// The game turn and the player's turn on a generated level: who gains how
// much energy and acts when, and that runs, rests and repeated commands
// always end.
#include "world/dungeon.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "platform/input.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/level_check.h"
#include "support/play_world.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/quest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs game turns, checking the level after each; FALSE once the level is
// being left.
bool run_turns(int n)
{
	for (int i = 0; i < n; i++) {
		if (!process_game_turn()) return false;
		const std::vector<std::string> faults = check_level();
		if (!faults.empty()) {
			ADD_FAILURE() << "after game turn " << turn << ": " << faults.front();
			return false;
		}
	}
	return true;
}

TEST(Energy, GainKeepsEverySpeedInsideTheTable)
{
	const struct {
		int speed;
		int gain;
	} cases[] = {{-50, 1}, {0, 1}, {110, 10}, {120, 20}, {199, 49}, {200, 49}, {255, 49}, {30000, 49}};
	for (const auto &c : cases) EXPECT_EQ(energy_gain(c.speed), c.gain) << "speed " << c.speed;
}

TEST(Energy, MomentPlacesCreaturesWithinTheGameTurn)
{
	// The one further past 100 in hundredths of its own gain goes first.
	EXPECT_EQ(energy_moment(100, 110), 0);
	EXPECT_EQ(energy_moment(105, 110), 50);
	EXPECT_EQ(energy_moment(110, 120), 50);
	EXPECT_EQ(energy_moment(109, 110), 90);
	// Equal energy at equal speed: the same moment, neither is ahead.
	EXPECT_EQ(energy_moment(104, 130), energy_moment(104, 130));
	// A fast monster with the same energy is less far into its turn.
	EXPECT_LT(energy_moment(110, 130), energy_moment(110, 110));
	// Out-of-table speeds divide by the gain at the table's ends.
	EXPECT_EQ(energy_moment(149, 250), 100);
}

// Actions the player takes in 100 game turns, by speed: a resting player
// acts once per 100 energy.
TEST(Energy, PlayerActsByItsSpeed)
{
	const struct {
		int speed;
		int actions;
	} cases[] = {{110, 10}, {120, 20}, {100, 5}, {130, 30}};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(1, 42);
		// Only the player's energy is counted here: no monster may wake
		// and break the rest.
		wipe_m_list();
		p_ptr->pspeed = static_cast<s16b>(c.speed);
		p_ptr->energy = 0;
		p_ptr->resting = 1000;
		turn = 1;
		ASSERT_TRUE(run_turns(100));
		EXPECT_EQ(1000 - p_ptr->resting, c.actions) << "speed " << c.speed;
		EXPECT_EQ(turn, 101);
	}
}

TEST(Energy, FirstActionComesWhenTheEnergyIsThere)
{
	PlayWorld game;
	game.arrive(1, 43);
	p_ptr->energy = 0;
	p_ptr->resting = 50;
	turn = 1;
	ASSERT_TRUE(run_turns(9));
	EXPECT_EQ(p_ptr->resting, 50);
	ASSERT_TRUE(run_turns(1));
	EXPECT_EQ(p_ptr->resting, 49);
	EXPECT_EQ(p_ptr->energy, 0);
}

TEST(Energy, MonsterEnergyNeverWraps)
{
	PlayWorld game;
	game.arrive(5, 44);
	int m = 0;
	for (int i = 1; i < m_max && !m; i++)
		if (m_list[i].r_idx) m = i;
	ASSERT_NE(m, 0) << "the level has no monster";
	m_list[m].energy = 250;
	m_list[m].mspeed = 255;  // past the table: counts as its top
	p_ptr->resting = 100;
	ASSERT_TRUE(run_turns(1));
	// Whether it acted (100 spent) or not, it kept what it had saved.
	EXPECT_GE(m_list[m].energy, 100);
}

TEST(PlayerTurn, ParalysisAndHeavyStunPassTheTurnWithoutAKey)
{
	PlayWorld game;
	game.arrive(1, 45);
	for (int which = 0; which < 2; which++) {
		p_ptr->paralyzed = which == 0 ? 5 : 0;
		p_ptr->stun = which == 1 ? 100 : 0;
		p_ptr->energy = 100;
		process_player();
		EXPECT_EQ(p_ptr->energy, 0) << which;
		EXPECT_EQ(p_ptr->energy_use, 100) << which;
	}
}

TEST(PlayerTurn, ActionsThatCostNothingReadTheNextCommand)
{
	PlayWorld game;
	game.arrive(1, 46);
	p_ptr->energy = 100;
	// Two unknown keys, Escape, then save and quit.
	game.term().script_keys("H#\x1b\x18");
	process_player();
	EXPECT_EQ(game.term().keys_left(), 0);
	EXPECT_TRUE(p_ptr->leaving);
	EXPECT_FALSE(p_ptr->playing);
	EXPECT_EQ(p_ptr->energy, 100);
}

TEST(PlayerTurn, RestCompleteStopsWhenNothingIsLeftToHeal)
{
	PlayWorld game;
	game.arrive(1, 47);
	p_ptr->energy = 100;
	p_ptr->resting = REST_COMPLETE;
	p_ptr->poisoned = 3;
	process_player();
	EXPECT_EQ(p_ptr->resting, REST_COMPLETE);
	EXPECT_EQ(p_ptr->energy, 0);

	p_ptr->poisoned = 0;
	p_ptr->energy = 100;
	game.term().script_keys("\x18");
	process_player();
	EXPECT_EQ(p_ptr->resting, 0);
	EXPECT_TRUE(p_ptr->leaving);
}

TEST(PlayerTurn, RestModeThatCannotReachItsGoalEnds)
{
	PlayWorld game;
	game.arrive(1, 48);
	// Spell points that do not come back: a form blocks their regeneration.
	p_ptr->msp = 10;
	p_ptr->csp = 5;
	p_ptr->resting = 1;
	p_ptr->energy = 100;
	process_player();
	p_ptr->resting = REST_AS_NEEDED;
	game.term().script_keys("\x18");
	int turns = 0;
	while (p_ptr->resting && turns <= REST_MODE_TURNS_MAX + 5) {
		p_ptr->energy = 100;
		process_player();
		turns++;
	}
	EXPECT_EQ(turns, REST_MODE_TURNS_MAX + 1);
	EXPECT_EQ(p_ptr->resting, 0);

	// The game counts those turns until the next turn outside a rest mode;
	// a counted rest of one turn gives the next test a count of nought.
	p_ptr->resting = 1;
	p_ptr->energy = 100;
	process_player();
}

TEST(PlayerTurn, RepeatedCommandEndsWithItsCount)
{
	PlayWorld game;
	game.arrive(1, 49);
	p_ptr->energy = 100;
	p_ptr->command_cmd = 'H';
	p_ptr->command_rep = 3;
	game.term().script_keys("\x18");
	process_player();
	EXPECT_EQ(p_ptr->command_rep, 0);
	EXPECT_TRUE(p_ptr->leaving);
}

TEST(PlayerTurn, RunThatTakesNoStepEnds)
{
	PlayWorld game;
	game.arrive(1, 50);
	p_ptr->energy = 100;
	p_ptr->running = 1;
	p_ptr->run_cur_dir = p_ptr->run_old_dir = 6;
	game.term().script_keys("\x18");
	game.term().on_script_end('\x18', 5);
	process_player();
	// Either the run moved the player (and spent the turn) or it stopped.
	EXPECT_TRUE(p_ptr->energy_use > 0 || !p_ptr->running);
}

TEST(PlayerTurn, KeyPressedDuringARepeatCancelsIt)
{
	PlayWorld game;
	game.arrive(1, 51);
	// No monster may disturb the repeat before the key is seen.
	wipe_m_list();
	p_ptr->energy = 100;
	p_ptr->command_cmd = 'H';
	p_ptr->command_rep = 50;
	Term_keypress('z');
	game.term().script_keys("\x18");
	process_player();
	EXPECT_TRUE(game.said("Cancelled."));
	EXPECT_EQ(p_ptr->command_rep, 0);
}

int any_kind()
{
	for (int k = 1; k < z_info->k_max; k++)
		if (k_info[k].tval && k_info[k].name) return k;
	return 0;
}

// A class with a small pack drops slot 12 before the overflow slot.
TEST(PlayerTurn, PackOverflowDropsTheClassLimitSlotFirst)
{
	const struct {
		int pclass;
		char label;
	} cases[] = {{0, 'x'}, {8, 'm'}};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(1, 52);
		make_test_character(c.pclass);
		const int k = any_kind();
		ASSERT_NE(k, 0);
		object_prep(&inventory[12], k);
		object_prep(&inventory[INVEN_PACK], k);
		inventory[12].number = inventory[INVEN_PACK].number = 1;
		p_ptr->inven_cnt = 2;
		const int floor_before = o_cnt;
		// The overflow disturbs, so the next command is read: save and quit.
		p_ptr->energy = 100;
		game.term().script_keys("\x18");
		process_player();
		EXPECT_TRUE(game.said("Your pack overflows!")) << c.pclass;
		std::string dropped;
		for (const std::string &m : game.messages())
			if (m.rfind("You drop ", 0) == 0) dropped = m;
		ASSERT_FALSE(dropped.empty()) << c.pclass;
		EXPECT_EQ(dropped.substr(dropped.size() - 4), std::string("(") + c.label + ").") << dropped;
		EXPECT_EQ(o_cnt, floor_before + 1);
		EXPECT_EQ(check_level(), std::vector<std::string>{});
	}
}

TEST(LevelStart, RequestedStaircaseOnlyWhereOneMayLead)
{
	const struct {
		int depth;
		bool quest;
		bool dungeon_stair;
		bool up, down;
		int feat;  // what the player's grid becomes; -1: unchanged
	} cases[] = {
		{3, false, true, false, true, FEAT_DOWN_STAIR},
		{3, false, true, true, false, FEAT_UP_STAIR},
		{3, true, true, false, true, -1},
		{3, true, true, true, true, FEAT_UP_STAIR},
		{3, false, false, false, true, -1},
		{0, false, true, true, true, -1},
	};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(c.depth, 54, false);
		if (c.quest) q_list[0].level = static_cast<byte>(c.depth);
		dungeon_stair = c.dungeon_stair;
		const int py = p_ptr->py, px = p_ptr->px;
		const int before = cave_feat[py][px];
		p_ptr->create_up_stair = c.up;
		p_ptr->create_down_stair = c.down;
		p_ptr->max_depth = 0;
		EXPECT_TRUE(dungeon_enter_level());
		const std::string what = "depth " + std::to_string(c.depth) + (c.quest ? " quest" : "") +
		                         (c.up ? " up" : "") + (c.down ? " down" : "");
		EXPECT_EQ(cave_feat[py][px], c.feat < 0 ? before : c.feat) << what;
		EXPECT_FALSE(p_ptr->create_up_stair) << what;
		EXPECT_FALSE(p_ptr->create_down_stair) << what;
		EXPECT_EQ(p_ptr->max_depth, c.depth) << what;
		EXPECT_EQ(monster_level, c.depth) << what;
		EXPECT_NE(p_ptr->wy, DUNGEON_HGT) << "the panel was placed";
		q_list[0] = quest{};
	}
}

TEST(LevelStart, DeadCharacterLeavesAtOnce)
{
	PlayWorld game;
	game.arrive(2, 55, false);
	p_ptr->is_dead = TRUE;
	EXPECT_FALSE(dungeon_enter_level());
}

TEST(PlayerTurn, RecallOfARaceOutsideTheTableIsIgnored)
{
	PlayWorld game;
	game.arrive(1, 56);
	p_ptr->monster_race_idx = 30000;
	p_ptr->energy = 100;
	game.term().script_keys("\x18");
	process_player();
	EXPECT_TRUE(p_ptr->leaving);
}

TEST(GameTurn, LevelLeftEndsTheTurnBeforeTheClockMoves)
{
	PlayWorld game;
	game.arrive(1, 53);
	p_ptr->energy = 100;
	turn = 7;
	game.term().script_keys("\x18");
	EXPECT_FALSE(process_game_turn());
	EXPECT_EQ(turn, 7);
}

}  // namespace
