// The visible traps going off under the player, and disarming them.
#include "player/dungeon_cmds.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "player/player.h"
#include "player/terrain_world.h"
#include "support/headless_term.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

const GridPicture kRoom = {
    "#########",
    "#.......#",
    "#.......#",
    "#...@...#",
    "#.......#",
    "#.......#",
    "#########",
};
// The map is laid one grid in from the corner, so the player at row 3, column 4 of the drawing
// stands at 4, 5 on the level.
constexpr int PY = 4;
constexpr int PX = 5;

// Puts the player in a bare room, where a test turns the grid underfoot into a trap and calls
// hit_trap() with scripted dice. Scripted rolls count from 0, so a die showing 3 is written as 2.
class Traps : public TerrainTest {
protected:
	void SetUp() override
	{
		TerrainTest::SetUp();
		lay(kRoom);
		// A first-level character with a plain experience factor keeps the experience from
		// disarming easy to predict.
		p_ptr->lev = p_ptr->max_lev = 1;
		p_ptr->expfact = 100;
	}
	// The trap goes off under the player.
	void spring(int trap, std::initializer_list<s32b> rolls)
	{
		set_feat(PY, PX, trap);
		ScriptedRand r(rolls);
		hit_trap(PY, PX);
		// A roll left in the script means the trap took a shorter path than the test expects.
		EXPECT_EQ(r.remaining(), 0u);
	}
};

// Many rows fix a formula through its roll: a slowing dart adds 20 to its last roll, so 7 gives
// 27, black gas gives 25 + 49 = 74 and white mist 5 + 9 = 14. Darts roll for a sure result first:
// 4 always hits, 5 always misses, and 50 goes on to the armour roll. Resisted effects have an
// empty script because no die may be thrown.
TEST_F(Traps, EachTrapSaysWhatHappensAndSetsItsState)
{
	struct Case {
		const char *name;
		int trap;
		std::function<void()> setup;
		std::vector<s32b> rolls;
		Msgs msgs;
		// The timed state to compare, or null where the trap sets none that this table checks.
		s16b player_type::*state;
		int value;
	} cases[] = {
	    {"pit", 17, [] {}, {0, 0}, {"You fall into a pit!"}, nullptr, 0},
	    {"pit, feather fall", 17, [] { p_ptr->ffall = true; }, {},
	     {"You fall into a pit!", "You float gently to the bottom of the pit."}, nullptr, 0},
	    {"teleport rune", 21, [] {}, {}, {"You hit a teleport trap!"}, nullptr, 0},
	    {"fire", 22, [] {}, {0, 0, 0, 0}, {"You are enveloped in flames!"}, nullptr, 0},
	    {"acid", 23, [] {}, {0, 0, 0, 0}, {"You are splashed with acid!"}, nullptr, 0},
	    {"slowing dart", 24, [] {}, {50, 124, 0, 7}, {"A small dart hits you!"}, &player_type::slow, 27},
	    {"slowing dart, sure hit", 24, [] { p_ptr->ac = 200; }, {4, 0, 19}, {"A small dart hits you!"},
	     &player_type::slow, 39},
	    {"slowing dart, sure miss", 24, [] {}, {5}, {"A small dart barely misses you."}, &player_type::slow, 0},
	    // Armour 100: the dart needs a roll of 75 in 125.
	    {"dart against armour, miss", 24, [] { p_ptr->ac = 60; p_ptr->to_a = 40; }, {50, 73},
	     {"A small dart barely misses you."}, &player_type::slow, 0},
	    {"dart against armour, hit", 24, [] { p_ptr->ac = 60; p_ptr->to_a = 40; }, {50, 74, 0, 0},
	     {"A small dart hits you!"}, &player_type::slow, 20},
	    {"strength dart", 25, [] {}, {50, 0, 0}, {"A small dart hits you!"}, nullptr, 0},
	    {"dexterity dart miss", 26, [] {}, {9}, {"A small dart barely misses you."}, nullptr, 0},
	    {"constitution dart", 27, [] {}, {50, 0, 0}, {"A small dart hits you!"}, nullptr, 0},
	    {"black gas", 28, [] {}, {49}, {"You are surrounded by a black gas!"}, &player_type::blind, 74},
	    {"black gas, resisted", 28, [] { p_ptr->resist_blind = true; }, {},
	     {"You are surrounded by a black gas!"}, &player_type::blind, 0},
	    {"scintillating gas", 29, [] {}, {3}, {"You are surrounded by a gas of scintillating colors!"},
	     &player_type::confused, 13},
	    {"scintillating gas, resisted", 29, [] { p_ptr->resist_confu = true; }, {},
	     {"You are surrounded by a gas of scintillating colors!"}, &player_type::confused, 0},
	    {"green gas", 30, [] {}, {19}, {"You are surrounded by a pungent green gas!"}, &player_type::poisoned, 29},
	    {"green gas, resisted", 30, [] { p_ptr->resist_pois = true; }, {},
	     {"You are surrounded by a pungent green gas!"}, &player_type::poisoned, 0},
	    {"green gas, opposed", 30, [] { p_ptr->oppose_pois = 10; }, {},
	     {"You are surrounded by a pungent green gas!"}, &player_type::poisoned, 0},
	    {"white mist", 31, [] {}, {9}, {"You are surrounded by a strange white mist!"}, &player_type::paralyzed, 14},
	    {"white mist, free action", 31, [] { p_ptr->free_act = true; }, {},
	     {"You are surrounded by a strange white mist!"}, &player_type::paralyzed, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		// A fresh arrival clears what the last row left behind, such as resistances, armour and
		// timed states. The room is laid again afterwards because the arrival replaces the level.
		arrive();
		lay(kRoom);
		c.setup();
		set_feat(PY, PX, c.trap);
		{
			// The scripted dice cover only the call to hit_trap(), so the next arrival does not
			// draw from them.
			ScriptedRand r;
			for (s32b v : c.rolls) r.push(v);
			hit_trap(PY, PX);
			EXPECT_EQ(r.remaining(), 0u);
		}
		const Msgs got = taken();
		ASSERT_FALSE(got.empty());
		EXPECT_EQ(got.front(), c.msgs.front());
		// Messages from damage or from the state setters may come between the trap's own, so only
		// their order is checked.
		EXPECT_TRUE(InOrder(got, c.msgs));
		if (c.state) {
			EXPECT_EQ(p_ptr->*c.state, c.value);
		}
		EXPECT_EQ(feat(PY, PX), c.trap);  // only the summoning rune goes away
		EXPECT_FALSE(p_ptr->leaving);
	}
}

// Both a repeated command and a rest are running, and springing a pit must stop both.
TEST_F(Traps, ATrapInterruptsWhatThePlayerWasDoing)
{
	p_ptr->command_rep = 5;
	p_ptr->resting = 10;
	spring(17, {0, 0});
	EXPECT_EQ(p_ptr->command_rep, 0);
	EXPECT_EQ(p_ptr->resting, 0);
}

// The first two rolls are the 2d6 of damage and the third decides on the spikes: 49 impales, 50
// does not. Impaled, the damage doubles and a cut is rolled; poison doubles it again, 7 to 14 to
// 28. Resisting skips the last doubling and the poison roll, leaving 14. Feather fall avoids it
// all without a roll.
TEST_F(Traps, SpikedPits)
{
	struct Case {
		const char *name;
		int trap;
		bool ffall, resist;
		std::vector<s32b> rolls;
		Msgs msgs;
		int cut, poisoned, hurt;
	} cases[] = {
	    {"not impaled", 18, false, false, {2, 3, 50}, {"You fall into a spiked pit!"}, 0, 0, 7},
	    // 2d6 = 3 + 4 = 7, doubled to 14; cut 1 + 5.
	    {"impaled", 18, false, false, {2, 3, 49, 5}, {"You fall into a spiked pit!", "You are impaled!"}, 6, 0, 14},
	    {"feather fall", 18, true, false, {},
	     {"You fall into a spiked pit!", "You float gently to the floor of the pit.",
	      "You carefully avoid touching the spikes."},
	     0, 0, 0},
	    {"poisoned, not impaled", 19, false, false, {0, 0, 99}, {"You fall into a spiked pit!"}, 0, 0, 2},
	    // 14 after the doubling, 28 after the poison's: poisoned 1 + 27.
	    {"poisoned, impaled", 19, false, false, {2, 3, 0, 13, 27},
	     {"You fall into a spiked pit!", "You are impaled on poisonous spikes!"}, 14, 28, 28},
	    {"poisoned, impaled, resisted", 19, false, true, {2, 3, 0, 13},
	     {"You fall into a spiked pit!", "You are impaled on poisonous spikes!", "The poison does not affect you!"},
	     14, 0, 14},
	    {"poisoned, feather fall", 19, true, false, {},
	     {"You fall into a spiked pit!", "You float gently to the floor of the pit.",
	      "You carefully avoid touching the spikes."},
	     0, 0, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		// The rows share one arrival, so wounds and poison are cleared by hand; otherwise a later
		// row would add to an earlier one. Hit points are not restored, only compared before and
		// after.
		p_ptr->cut = p_ptr->poisoned = 0;
		p_ptr->ffall = c.ffall;
		// The setters recompute the derived resistances; the timed one stays.
		p_ptr->oppose_pois = c.resist ? 10 : 0;
		set_feat(PY, PX, c.trap);
		const s16b hp = p_ptr->chp;
		{
			ScriptedRand r;
			for (s32b v : c.rolls) r.push(v);
			hit_trap(PY, PX);
			EXPECT_EQ(r.remaining(), 0u);
		}
		EXPECT_TRUE(InOrder(taken(), c.msgs));
		EXPECT_EQ(p_ptr->cut, c.cut);
		EXPECT_EQ(p_ptr->poisoned, c.poisoned);
		EXPECT_EQ(hp - p_ptr->chp, c.hurt);
	}
}

// A trap that kills names itself as the cause of death.
TEST_F(Traps, ADeadlyTrapIsTheCauseOfDeath)
{
	// Fire and acid give their own names as the cause, while the door, the pits and the darts
	// share "a trap".
	struct Case {
		int trap;
		std::vector<s32b> rolls;
		const char *cause;
	} cases[] = {
	    {16, {0, 0}, "a trap"},
	    {17, {0, 0}, "a trap"},
	    {19, {0, 0, 99}, "a trap"},
	    {22, {0, 0, 0, 0}, "a fire trap"},
	    {23, {0, 0, 0, 0, 0}, "an acid trap"},
	    {27, {4, 0}, "a trap"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.trap);
		arrive();
		lay(kRoom);
		// At 0 hit points even the smallest damage kills, so the lowest rolls will do.
		p_ptr->chp = 0;
		set_feat(PY, PX, c.trap);
		{
			ScriptedRand r;
			for (s32b v : c.rolls) r.push(v);
			hit_trap(PY, PX);
		}
		EXPECT_TRUE(p_ptr->is_dead);
		EXPECT_TRUE(p_ptr->leaving);
		EXPECT_STREQ(p_ptr->died_from, c.cause);
	}
}

// In the dungeon the depth goes up by one, and from the town it leads to 1. On a tower floor the
// depth stays 0 and the location changes instead, from floor 9 to floor 8.
TEST_F(Traps, ATrapDoorLeadsOneFloorDown)
{
	struct Case {
		const char *name;
		int depth, location;
		bool ffall;
		int depth_after, location_after;
		Msgs msgs;
	} cases[] = {
	    {"dungeon", 5, 0, false, 6, 0, {"You fall through a trap door!"}},
	    {"dungeon, feather fall", 5, 0, true, 6, 0,
	     {"You fall through a trap door!", "You float gently down to the next level."}},
	    {"town", 0, 0, false, 1, 0, {"You fall through a trap door!"}},
	    {"tower floor", 0, LOC_TOWER_FLOOR_9, false, 0, LOC_TOWER_FLOOR_8, {"You fall through a trap door!"}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		p_ptr->depth = static_cast<s16b>(c.depth);
		p_ptr->location = static_cast<s16b>(c.location);
		p_ptr->ffall = c.ffall;
		// A fall sets this flag, so it is lowered for each row; the check below would otherwise
		// pass on the previous fall.
		p_ptr->leaving = false;
		set_feat(PY, PX, 16);
		hit_trap(PY, PX);
		EXPECT_EQ(p_ptr->depth, c.depth_after);
		EXPECT_EQ(p_ptr->location, c.location_after);
		EXPECT_TRUE(p_ptr->leaving);
		const Msgs got = taken();
		// The whole list is compared here, so a fall may say nothing beyond these messages.
		EXPECT_EQ(got, c.msgs);
	}
}

// A trap door on the deepest level or on the lowest location floor has
// nowhere to lead, and stays shut.
TEST_F(Traps, ATrapDoorWithNoFloorBelowStaysShut)
{
	struct Case {
		int depth, location;
	} cases[] = {{DUNGEON_DEEPEST, 0}, {0, LOC_PAGODA_FLOOR_1}};
	for (const Case &c : cases) {
		p_ptr->depth = static_cast<s16b>(c.depth);
		p_ptr->location = static_cast<s16b>(c.location);
		p_ptr->leaving = false;
		set_feat(PY, PX, 16);
		hit_trap(PY, PX);
		EXPECT_EQ(p_ptr->depth, c.depth);
		EXPECT_EQ(p_ptr->location, c.location);
		EXPECT_FALSE(p_ptr->leaving);
		EXPECT_EQ(taken(), Msgs{});
	}
}

// The first roll picks among three outcomes, and the scripted 2 is the highest, for 3 + 2 = 5
// summons. The rune is gone afterwards, and the grid is no longer remembered.
TEST_F(Traps, TheSummoningRuneVanishesAndCallsMonsters)
{
	set_feat(PY, PX, 20);
	const s16b before = m_cnt;
	{
		ScriptedRand r({2});  // five summons; the rest is the generator's
		hit_trap(PY, PX);
		ASSERT_GE(r.ranges().size(), 1u);
		EXPECT_EQ(r.ranges().front(), 3);
	}
	EXPECT_EQ(feat(PY, PX), FEAT_FLOOR);
	EXPECT_FALSE(cave_info[PY][PX] & CAVE_MARK);
	EXPECT_GT(m_cnt, before);
	// A summons can bring a group, so the bound allows 30 monsters for each of the five, 150 in
	// all.
	EXPECT_LE(m_cnt - before, 5 * 30);  // groups may come along
	EXPECT_TRUE(InOrder(taken(), {"You are enveloped in a cloud of smoke!"}));
}

// Coordinates off the level must be turned away before anything else, even the disturbance, which
// the surviving repeat count of 3 shows. On the level, grids without a visible trap stay as they
// are: a hidden trap is not revealed by the call.
TEST_F(Traps, NothingHappensOnOtherGridsOrOutsideTheLevel)
{
	p_ptr->command_rep = 3;
	for (auto [y, x] : std::vector<std::pair<int, int>>{{-1, 5}, {DUNGEON_HGT, 5}, {5, -1}, {5, DUNGEON_WID}, {-40, 900}}) {
		hit_trap(y, x);
	}
	EXPECT_EQ(p_ptr->command_rep, 3);  // not even disturbed
	for (int f : {FEAT_FLOOR, FEAT_HIDDEN_TRAP, FEAT_OPEN_DOOR, FEAT_CLOSED_DOOR}) {
		set_feat(PY, PX, f);
		hit_trap(PY, PX);
		EXPECT_EQ(feat(PY, PX), f);
	}
	EXPECT_EQ(taken(), Msgs{});
	p_ptr->command_rep = 0;
}

// ---- Disarming ----------------------------------------------------------

class Disarm : public Traps {
protected:
	// With a skill of 50 the chance against the pit is 45 in 100, so the tests below use 44 as the
	// last success and 45 as the first failure.
	void SetUp() override
	{
		Traps::SetUp();
		set_feat(PY, PX + 1, 17);  // a pit east of the player
		p_ptr->skill_dis = 50;
	}
	// Direction 6 is east. The ranges show how many sides each roll asked for, which tells the
	// disarming rolls (100, then the skill) from the damage dice that follow.
	void disarm_east(std::initializer_list<s32b> rolls, std::vector<s32b> *ranges = nullptr)
	{
		p_ptr->command_dir = 6;
		ScriptedRand r(rolls);
		do_cmd_disarm();
		EXPECT_EQ(r.remaining(), 0u);
		if (ranges) *ranges = r.ranges();
	}
};

// The trap becomes floor and its grid is forgotten. The pit is worth 5 experience, and the attempt
// costs a full turn of 100 energy.
TEST_F(Disarm, SuccessClearsTheTrapAndTeaches)
{
	disarm_east({44});
	EXPECT_EQ(feat(PY, PX + 1), FEAT_FLOOR);
	EXPECT_FALSE(cave_info[PY][PX + 1] & CAVE_MARK);
	EXPECT_EQ(p_ptr->exp, 5);
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(taken(), Msgs{"You have disarmed the pit."});
}

// After a failed 45, a second roll out of the skill of 50 decides how bad it was: 5 only fails, 4
// would set the trap off. An argument of 4 counts this attempt, so 3 repeats are left.
TEST_F(Disarm, AFailureCanBeRepeated)
{
	p_ptr->command_arg = 4;
	std::vector<s32b> ranges;
	disarm_east({45, 5}, &ranges);
	EXPECT_EQ(ranges, (std::vector<s32b>{100, 50}));
	EXPECT_EQ(feat(PY, PX + 1), 17);
	EXPECT_EQ(p_ptr->command_rep, 3);
	EXPECT_EQ(taken(), Msgs{"You failed to disarm the pit."});
}

// The second roll of 4 is just low enough to spring the pit, and the two zeros are its damage
// dice. Going off disturbs the player, so the repeats are dropped.
TEST_F(Disarm, ABadFailureSetsTheTrapOff)
{
	p_ptr->command_arg = 4;
	disarm_east({45, 4, 0, 0});
	EXPECT_EQ(feat(PY, PX + 1), 17);
	EXPECT_EQ(p_ptr->command_rep, 0);
	EXPECT_EQ(taken(), (Msgs{"You set off the pit!", "You fall into a pit!"}));
}

TEST_F(Disarm, WithLittleSkillEveryFailureSetsTheTrapOff)
{
	// Skill 5: a 2 in 100 chance, and no second roll.
	// 50 in the dark, and 500 in the dark while hallucinating, come to 5.
	for (int skill : {5, 0, 50, 500}) {
		SCOPED_TRACE(skill);
		p_ptr->skill_dis = static_cast<s16b>(skill);
		// Darkness divides the skill by ten, and hallucination does so again: 50 / 10 = 5 and 500
		// / 10 / 10 = 5. The dark grid stays dark for the next round, which is why 500 comes last.
		if (skill >= 50) cave_info[PY][PX] &= ~CAVE_SEEN;
		if (skill == 500) p_ptr->image = 10;
		std::vector<s32b> ranges;
		disarm_east({2, 0, 0}, &ranges);
		// One roll of 100 fails, and the two sixes are the damage of the pit. No range for a
		// second disarming roll appears between them.
		EXPECT_EQ(ranges, (std::vector<s32b>{100, 6, 6}));
		EXPECT_EQ(taken(), (Msgs{"You set off the pit!", "You fall into a pit!"}));
	}
	p_ptr->image = 0;
	p_ptr->skill_dis = 5;
	// The chance never falls below 2, so a roll of 1 still succeeds where the 2 in the loop
	// failed.
	disarm_east({1});
	EXPECT_EQ(taken(), Msgs{"You have disarmed the pit."});
}

TEST_F(Disarm, TheNameIsTheTrapsOwn)
{
	set_feat(PY, PX + 1, 31);
	disarm_east({0});
	EXPECT_EQ(taken(), Msgs{"You have disarmed the sleeping gas trap."});
	set_feat(PY, PX + 1, 25);
	cave_info[PY][PX + 1] |= CAVE_MARK;  // forgotten with the last trap
	// 99 fails the attempt, and 49 is the highest roll out of 50, so the trap stays quiet and only
	// the failure is reported.
	disarm_east({99, 49});
	EXPECT_EQ(taken(), Msgs{"You failed to disarm the weakness dart trap."});
}

// 99 fails and 0 springs the trap; the last two rolls are the damage of the fall from depth 3 to
// 4.
TEST_F(Disarm, SettingOffATrapDoorDropsThePlayer)
{
	set_feat(PY, PX + 1, 16);
	p_ptr->depth = 3;
	disarm_east({99, 0, 0, 0});
	EXPECT_TRUE(p_ptr->leaving);
	EXPECT_EQ(p_ptr->depth, 4);
}

TEST_F(Disarm, EasyOpenFindsTheTrapUnderThePlayer)
{
	HeadlessTerm t;
	easy_open = true;
	// The pit to the east is removed, leaving the trap underfoot as the only one to find.
	set_feat(PY, PX + 1, FEAT_FLOOR);
	set_feat(PY, PX, 30);
	t.script_keys("6");
	{
		ScriptedRand r({0});
		do_cmd_disarm();
	}
	// The scripted direction key is still waiting, which proves that the command did not ask for a
	// direction.
	EXPECT_EQ(t.keys_left(), 1);
	EXPECT_EQ(feat(PY, PX), FEAT_FLOOR);
	EXPECT_EQ(taken(), Msgs{"You have disarmed the poison gas trap."});
}

}  // namespace
