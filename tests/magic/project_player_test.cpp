// What projections do to the player: every type with and without its
// resistance (damage, side effect, the draws it takes), the cap and the
// distance, parrying and dodging, the message a blind player reads, the
// name of the caster as the cause of death, and the notice.
#include "magic/project.h"

#include "magic/project_world.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "player/race_class.h"
#include "player/stat_tables.h"
#include "support/scripted_rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using P = player_type;

// Strikes the player directly through project_p, whose arguments are caster, distance from the
// centre, grid, damage and type. The tests call it on (1, 1), the one floor grid. Each sets up
// player fields, scripts the random draws where the outcome hangs on them, and then compares hit
// points, states and messages.
class ProjectPlayer : public ProjectWorld {
protected:
	ProjectPlayer()
	{
		// A single grid: teleports find nowhere to go and draw nothing.
		lay({"###", "#@#", "###"});
		caster_ = monster(0, 0);
		p_ptr->expfact = 100;
		// Six different values, 10 to 15, so that a stat drained or swapped by mistake shows up in
		// the comparisons.
		for (int i = 0; i < A_MAX; i++) p_ptr->stat_cur[i] = p_ptr->stat_max[i] = static_cast<s16b>(10 + i);
		for (s16b &hp : p_ptr->player_hp) hp = 1000;
		// Has to come before grant, which writes to race_ and recomputes through rp_ptr. The hit
		// points are filled after it, once the maximum has been worked out.
		rp_ptr = &race_;
		grant(0);
		p_ptr->chp = p_ptr->mhp;
		// The nexus test leans on this number: a saving draw of 49 resists and one of 50 does not.
		p_ptr->skill_sav = 50;
	}

	// Resistances and the hold on life come from the race, so that the
	// recomputation a timed state's change runs keeps them.
	void grant(u32b flags2, u32b flags3 = 0)
	{
		race_.flags2 = flags2;
		race_.flags3 = flags3;
		// Changing the race flags alone does nothing to the player until the bonuses are
		// recomputed, so the update is requested and run at once.
		p_ptr->update |= PU_BONUS | PU_HP;
		update_stuff();
	}

	player_race race_{};
	// Initialised before the constructor's body runs, so it sees rp_ptr before that is pointed at
	// race_. Being declared after race_, it is also destroyed first.
	GlobalGuard<decltype(rp_ptr)> keep_race_{rp_ptr};
	s16b caster_ = 0;
};

// One blow and all that should follow from it. The dice are fed in order, and ranges must match
// the draws in number and order, so an extra, absent or reordered draw fails the case.
struct Case {
	const char *what;
	int typ;
	u32b resists;  // flags of the race
	std::vector<s32b> dice;
	std::vector<s32b> ranges;  // the ranges the draws were taken from
	int dam;
	int lost;
	// Pointers to members let one loop check whichever timed fields a case names; fields left out
	// are not compared.
	std::vector<std::pair<s16b P::*, int>> after;  // timed states afterwards
};

}  // namespace

TEST_F(ProjectPlayer, EachTypeWithAndWithoutItsResistance)
{
	// Draws count from zero. For water, 9 out of 40 gives a stun of 10, and 2 out of 5 gives a
	// confusion of 5 + 3 = 8. Where a resistance draws from 6, the draw joins the divisor:
	// resisted sound at 70 with a draw of 0 costs 70 * 5 / 7 = 50, and resisted dark at 72 with a
	// draw of 5 costs 72 * 4 / 12 = 24. Resisted fire and poison are cut to a third without such a
	// draw.
	const Case cases[] = {
		{"arrow", GF_ARROW, 0, {}, {}, 70, 70, {}},
		{"missile", GF_MISSILE, 0, {}, {}, 70, 70, {}},
		{"mana", GF_MANA, 0, {}, {}, 70, 70, {}},
		{"explosion", GF_EXPLOSION, 0, {}, {}, 70, 70, {}},
		{"radiation", GF_RADIATION, 0, {}, {}, 70, 70, {}},
		{"holy orb", GF_HOLY_ORB, 0, {}, {}, 70, 35, {}},
		{"water", GF_WATER, 0, {9, 2}, {40, 5}, 70, 70, {{&P::stun, 10}, {&P::confused, 8}}},
		{"water resisted", GF_WATER, TR2_RES_SOUND | TR2_RES_CONFU, {}, {}, 70, 70,
		 {{&P::stun, 0}, {&P::confused, 0}}},
		{"plasma", GF_PLASMA, 0, {4}, {35}, 70, 70, {{&P::stun, 5}}},
		{"light plasma", GF_PLASMA, 0, {19}, {20}, 20, 20, {{&P::stun, 20}}},
		{"plasma resisted", GF_PLASMA, TR2_RES_SOUND, {}, {}, 70, 70, {{&P::stun, 0}}},
		{"ice", GF_ICE, 0, {0, 1, 2, 3, 4, 2}, {8, 8, 8, 8, 8, 15}, 70, 70, {{&P::cut, 15}, {&P::stun, 3}}},
		{"ice resisted", GF_ICE, TR2_RES_SHARD | TR2_RES_SOUND | TR2_RES_COLD, {}, {}, 70, 24,
		 {{&P::cut, 0}, {&P::stun, 0}}},
		{"gravity", GF_GRAVITY, 0, {1, 9}, {4, 25}, 60, 60, {{&P::slow, 5}, {&P::stun, 10}}},
		{"heavy gravity", GF_GRAVITY, 0, {0, 0}, {4, 35}, 100, 100, {{&P::slow, 4}, {&P::stun, 1}}},
		{"gravity resisted", GF_GRAVITY, TR2_RES_SOUND, {3}, {4}, 60, 60, {{&P::slow, 7}, {&P::stun, 0}}},
		{"inertia", GF_INERTIA, 0, {3}, {4}, 50, 50, {{&P::slow, 7}}},
		{"force", GF_FORCE, 0, {4}, {20}, 50, 50, {{&P::stun, 5}}},
		{"force resisted", GF_FORCE, TR2_RES_SOUND, {}, {}, 50, 50, {{&P::stun, 0}}},
		{"acid", GF_ACID, 0, {0}, {6}, 60, 60, {}},
		{"acid resisted", GF_ACID, TR2_RES_ACID, {0}, {6}, 60, 20, {}},
		{"lightning", GF_ELEC, 0, {}, {}, 60, 60, {}},
		{"fire", GF_FIRE, 0, {}, {}, 60, 60, {}},
		{"fire resisted", GF_FIRE, TR2_RES_FIRE, {}, {}, 60, 20, {}},
		{"cold", GF_COLD, 0, {}, {}, 60, 60, {}},
		{"poison", GF_POIS, 0, {5}, {30}, 30, 30, {{&P::poisoned, 15}}},
		{"poison resisted", GF_POIS, TR2_RES_POIS, {}, {}, 30, 10, {{&P::poisoned, 0}}},
		{"light", GF_LITE, 0, {1}, {5}, 70, 70, {{&P::blind, 4}}},
		{"light resisted", GF_LITE, TR2_RES_LITE, {0}, {6}, 70, 40, {{&P::blind, 0}}},
		{"light on sight kept", GF_LITE, TR2_RES_BLIND, {}, {}, 70, 70, {{&P::blind, 0}}},
		{"dark", GF_DARK, 0, {4}, {5}, 70, 70, {{&P::blind, 7}}},
		{"dark resisted", GF_DARK, TR2_RES_DARK, {5}, {6}, 72, 24, {{&P::blind, 0}}},
		{"confusion", GF_CONFUSION, 0, {4}, {20}, 70, 70, {{&P::confused, 15}}},
		{"confusion resisted", GF_CONFUSION, TR2_RES_CONFU, {0}, {6}, 70, 50, {{&P::confused, 0}}},
		{"sound", GF_SOUND, 0, {0}, {25}, 60, 60, {{&P::stun, 1}}},
		{"sound resisted", GF_SOUND, TR2_RES_SOUND, {0}, {6}, 70, 50, {{&P::stun, 0}}},
		{"shards", GF_SHARDS, 0, {}, {}, 60, 60, {{&P::cut, 60}}},
		{"shards resisted", GF_SHARDS, TR2_RES_SHARD, {0}, {6}, 70, 60, {{&P::cut, 0}}},
		{"nexus resisted", GF_NEXUS, TR2_RES_NEXUS, {0}, {6}, 70, 60, {}},
		{"nether resisted", GF_NETHER, TR2_RES_NETHR, {0}, {6}, 70, 60, {}},
		{"chaos", GF_CHAOS, 0, {0, 0}, {20, 10}, 70, 70, {{&P::confused, 10}, {&P::image, 1}}},
		{"chaos resisted", GF_CHAOS, TR2_RES_CHAOS, {0, 3}, {6, 20}, 70, 60,
		 {{&P::confused, 13}, {&P::image, 0}}},
		{"chaos, confusion resisted", GF_CHAOS, TR2_RES_CONFU | TR2_RES_NETHR, {2}, {10}, 70, 70,
		 {{&P::confused, 0}, {&P::image, 3}}},
		{"disenchantment", GF_DISENCHANT, 0, {0}, {8}, 70, 70, {}},
		{"disenchantment resisted", GF_DISENCHANT, TR2_RES_DISEN, {0}, {6}, 70, 60, {}},
		{"weak light", GF_LITE_WEAK, 0, {}, {}, 70, 0, {{&P::blind, 0}}},
		{"silence", GF_SILENCE, 0, {}, {}, 70, 0, {}},
		{"stone to mud", GF_KILL_WALL, 0, {}, {}, 70, 0, {}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		// A copy of the whole player, put back after the case so that stuns, cuts or lost hit
		// points do not carry over into the next one.
		const player_type fresh = *p_ptr;
		p_ptr->exp = p_ptr->max_exp = 0;  // nothing to drain
		grant(c.resists);
		// Read after grant, so that a change its recomputation makes to the hit points is not
		// counted as damage.
		const int before = p_ptr->chp;
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);

		// True is expected even from the types that cost no hit points, such as silence.
		EXPECT_TRUE(project_p(caster_, 0, 1, 1, c.dam, c.typ));
		EXPECT_EQ(before - p_ptr->chp, c.lost);
		for (const auto &[field, value] : c.after) EXPECT_EQ(p_ptr->*field, value);
		EXPECT_EQ(dice.ranges(), c.ranges);
		EXPECT_EQ(dice.remaining(), 0u);
		*p_ptr = fresh;
		// The race is not part of the copied player, so its flags have to be cleared separately
		// and the bonuses worked out again.
		grant(0);
		said();
	}
}

TEST_F(ProjectPlayer, TheDamageIsCappedThenShrinksWithDistance)
{
	struct Dist {
		int dam, r, lost;
	};
	// The share is the capped damage divided by distance + 1, rounded up: 100 at distance 2 gives
	// 102 / 3 = 34, and 5 at distance 9 still costs 1. The cap of 1600 comes first, so 2000 at
	// distance 1 costs 800 and not 1000.
	for (const Dist &c : {Dist{2000, 0, 1600}, Dist{2000, 1, 800}, Dist{90, 2, 30}, Dist{100, 2, 34},
	                      Dist{5, 9, 1}, Dist{0, 3, 0}}) {
		SCOPED_TRACE(testing::Message() << c.dam << " at " << c.r);
		// More than the cap, so that the largest blow leaves the player alive and the loss can be
		// read off.
		p_ptr->chp = 2000;
		p_ptr->mhp = 2000;
		project_p(caster_, c.r, 1, 1, c.dam, GF_MISSILE);
		EXPECT_EQ(2000 - p_ptr->chp, c.lost);
	}
}

TEST_F(ProjectPlayer, ABlindPlayerIsToldWhatHitFirst)
{
	struct Told {
		int typ;
		const char *msg;
	};
	const Told cases[] = {
		{GF_FIRE, "You are hit by fire!"},        {GF_ACID, "You are hit by acid!"},
		{GF_ELEC, "You are hit by lightning!"},   {GF_COLD, "You are hit by cold!"},
		{GF_POIS, "You are hit by poison!"},      {GF_ARROW, "You are hit by something sharp!"},
		{GF_SHARDS, "You are hit by something sharp!"}, {GF_ICE, "You are hit by something sharp!"},
		{GF_MISSILE, "You are hit by something!"}, {GF_SOUND, "You are hit by something!"},
		{GF_NEXUS, "You are hit by something strange!"}, {GF_TIME, "You are hit by something strange!"},
	};
	// As the first test shows, these resistances keep poisoning, cuts and stuns away, so the blows
	// leave less behind for the cases that follow.
	grant(TR2_RES_POIS | TR2_RES_SHARD | TR2_RES_SOUND | TR2_RES_NEXUS);
	for (const Told &c : cases) {
		SCOPED_TRACE(c.msg);
		p_ptr->blind = 10;
		project_p(caster_, 0, 1, 1, 10, c.typ);
		const Msgs msgs = said();
		ASSERT_FALSE(msgs.empty());
		// Further messages may follow from the blow itself; the line for the blind has to be the
		// first.
		EXPECT_EQ(msgs.front(), c.msg);
		p_ptr->blind = 0;
		project_p(caster_, 0, 1, 1, 10, c.typ);
		// The earlier call to said() has already taken the blind player's messages, so this holds
		// what the sighted blow alone produced.
		const Msgs sighted = said();
		EXPECT_EQ(std::count(sighted.begin(), sighted.end(), c.msg), 0);
	}
	// No line for a type that does no harm.
	p_ptr->blind = 10;
	project_p(caster_, 0, 1, 1, 10, GF_SILENCE);
	EXPECT_EQ(said(), Msgs{});
}

TEST_F(ProjectPlayer, ParryAndDodgeByFightingStyle)
{
	// The skill at dexterity index 0 and level 1.
	const int skill = adj_dex_safe[0] + 1;
	p_ptr->stat_ind[A_DEX] = 0;
	struct Style {
		const char *what;
		int groove;
		int dam;
		std::vector<s32b> dice;
		std::vector<s32b> ranges;
		bool avoided;
		Msgs msgs;
		// Compared, like msgs, just for avoided blows; the -1 in the other cases is a filler.
		int meter;
	};
	// Water parries on a draw from 350 and gains 20 on the meter; wind dodges on a draw from 300
	// and gains nothing. A blow of 0 is dodged by wind without any draw.
	const Style cases[] = {
		{"parried", GROOVE_WATER, 10, {skill - 1}, {350}, true, {"You parry the projectile!"}, 20},
		{"not parried", GROOVE_WATER, 10, {skill}, {350}, false, {}, -1},
		{"dodged", GROOVE_WIND, 10, {skill - 1}, {300}, true, {"You dodge the projectile!"}, 0},
		{"not dodged", GROOVE_WIND, 10, {skill}, {300}, false, {}, -1},
		{"nothing dodges a blow of 0 but wind", GROOVE_WIND, 0, {}, {}, true, {"You dodge the projectile!"}, 0},
		{"other styles neither", GROOVE_FIRE, 10, {}, {}, false, {}, -1},
	};
	for (const Style &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->pgroove = static_cast<byte>(c.groove);
		p_ptr->chp = 1000;
		p_ptr->c_meter = 0;
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);
		// An avoided blow makes project_p return false, the opposite of one that lands.
		EXPECT_EQ(project_p(caster_, 0, 1, 1, c.dam, GF_MISSILE), !c.avoided);
		EXPECT_EQ(dice.ranges(), c.ranges);
		if (c.avoided) {
			EXPECT_EQ(p_ptr->chp, 1000);
			EXPECT_EQ(said(), c.msgs);
			EXPECT_EQ(p_ptr->c_meter, c.meter);
		} else {
			// Any loss will do here, since the exact amounts are checked in the tests above.
			EXPECT_LT(p_ptr->chp, 1000);
			said();
		}
	}
}

TEST_F(ProjectPlayer, TheCasterIsTheCauseOfDeath)
{
	p_ptr->chp = 10;
	project_p(caster_, 0, 1, 1, 50, GF_MISSILE);
	EXPECT_TRUE(p_ptr->is_dead);
	EXPECT_STREQ(p_ptr->died_from, "a cave orc");

	// Without a casting monster (none, or an index that holds none) the
	// player is hit by "something".
	for (int who : {0, 50}) {
		SCOPED_TRACE(who);
		// The previous blow left the player dead, so the flag is cleared; otherwise the check
		// below would pass without a new death.
		p_ptr->is_dead = false;
		p_ptr->chp = 10;
		project_p(who, 0, 1, 1, 50, GF_MISSILE);
		EXPECT_TRUE(p_ptr->is_dead);
		EXPECT_STREQ(p_ptr->died_from, "something");
	}
}

TEST_F(ProjectPlayer, TimeTakesExperienceOrStatsDownToThree)
{
	struct Time {
		const char *what;
		std::vector<s32b> dice;
		s32b exp_after;
		std::vector<int> stats_after;
		Msgs msgs;
	};
	// The first draw picks the effect: 4 takes experience, 5 and 8 take one stat named by the
	// second draw, and 9 takes all six. A stat falls to three quarters, rounded down but not below
	// 3: 13 becomes 9, 10 becomes 7, and both 4 and 3 end at 3.
	const Time cases[] = {
		{"experience", {4}, 10000 - 300, {10, 11, 12, 13, 4, 3}, {"You feel life has clocked back."}},
		{"one stat", {5, 3}, 10000, {10, 11, 12, 9, 4, 3}, {"You're not as agile as you used to be..."}},
		{"the last stat", {8, 5}, 10000, {10, 11, 12, 13, 4, 3}, {"You're not as beautiful as you used to be..."}},
		{"every stat", {9}, 10000, {7, 8, 9, 9, 3, 3}, {"You're not as powerful as you used to be..."}},
	};
	for (const Time &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->exp = p_ptr->max_exp = 10000;
		p_ptr->lev = 50;
		for (int i = 0; i < A_MAX; i++) p_ptr->stat_cur[i] = p_ptr->stat_max[i] = static_cast<s16b>(10 + i);
		// Low values for the last two stats bring the floor of 3 into play.
		p_ptr->stat_cur[4] = 4;
		p_ptr->stat_cur[5] = 3;
		// Cleared so that a PU_BONUS found after the blow was requested by the blow.
		p_ptr->update = 0;
		{
			ScriptedRand dice;
			for (s32b v : c.dice) dice.push(v);
			project_p(caster_, 0, 1, 1, 10, GF_TIME);
		}
		EXPECT_EQ(p_ptr->exp, c.exp_after);
		for (int i = 0; i < A_MAX; i++) EXPECT_EQ(p_ptr->stat_cur[i], c.stats_after[i]) << i;
		// The loss touches the current values; the maxima stay as they were.
		for (int i = 0; i < A_MAX; i++) EXPECT_EQ(p_ptr->stat_max[i], 10 + i) << i;
		// Losing a stat asks for the bonuses to be recomputed, while the experience case must not.
		EXPECT_EQ((p_ptr->update & PU_BONUS) != 0, c.dice.front() >= 5);
		const Msgs msgs = said();
		ASSERT_FALSE(msgs.empty());
		EXPECT_EQ(msgs.front(), c.msgs.front());
	}
}

TEST_F(ProjectPlayer, NexusTeleportsBanishesOrScrambles)
{
	struct Nexus {
		const char *what;
		std::vector<s32b> dice;
		Msgs first;
		std::pair<int, int> swapped;  // (-1, -1): none
	};
	// The first draw picks the effect, and for 5 and 6 the second is the saving throw against 50.
	// A scramble then draws two stats; a second draw at or above the first moves up by one, so 1,
	// 1 swaps stats 1 and 2, while 5, 0 swaps 5 and 0 unchanged.
	const Nexus cases[] = {
		{"a teleport", {0}, {}, {-1, -1}},
		{"toward the caster", {3}, {}, {-1, -1}},
		{"the level resisted", {5, 49}, {"You resist the effects!"}, {-1, -1}},
		{"the scramble resisted", {6, 0}, {"You resist the effects!"}, {-1, -1}},
		// The second stat is drawn from the other five.
		{"scrambled", {6, 50, 1, 1}, {"Your body starts to scramble..."}, {1, 2}},
		{"scrambled past the first", {6, 50, 4, 4}, {"Your body starts to scramble..."}, {4, 5}},
		{"scrambled below the first", {6, 50, 5, 0}, {"Your body starts to scramble..."}, {5, 0}},
	};
	for (const Nexus &c : cases) {
		SCOPED_TRACE(c.what);
		for (int i = 0; i < A_MAX; i++) {
			// Maxima start from 10 and current values from 20, so a swap has to move both arrays
			// and cannot mix them up.
			p_ptr->stat_max[i] = static_cast<s16b>(10 + i);
			p_ptr->stat_cur[i] = static_cast<s16b>(20 + i);
		}
		p_ptr->chp = 1000;
		{
			ScriptedRand dice;
			for (s32b v : c.dice) dice.push(v);
			project_p(caster_, 0, 1, 1, 10, GF_NEXUS);
			EXPECT_EQ(dice.remaining(), 0u);
		}
		// The damage lands in full whether or not the side effect is resisted.
		EXPECT_EQ(p_ptr->chp, 990);
		for (int i = 0; i < A_MAX; i++) {
			int from = i;
			// A swapped stat should hold its partner's starting value: with (1, 2), stat 1 ends at
			// 12 and 22. The pair (-1, -1) matches no index, so every stat is expected unchanged.
			if (i == c.swapped.first) from = c.swapped.second;
			if (i == c.swapped.second) from = c.swapped.first;
			EXPECT_EQ(p_ptr->stat_max[i], 10 + from) << i;
			EXPECT_EQ(p_ptr->stat_cur[i], 20 + from) << i;
		}
		const Msgs msgs = said();
		// The teleport cases name no message, so none is checked for them.
		if (!c.first.empty()) {
			ASSERT_FALSE(msgs.empty());
			EXPECT_EQ(msgs.front(), c.first.front());
		}
	}
}

TEST_F(ProjectPlayer, NetherAndChaosDrainLifeUnlessHeld)
{
	struct Drain {
		const char *what;
		int typ;
		bool hold_life;
		std::vector<s32b> dice;
		s32b exp_after;
		const char *msg;
	};
	// Without the hold there is no draw for it. With it, nether is held at 74 but slips at 75,
	// costing 400 instead of 2200. Chaos spends its first two draws on confusion and
	// hallucination, so its hold is decided by the third.
	const Drain cases[] = {
		{"nether", GF_NETHER, false, {}, 100000 - 2200, "You feel your life draining away!"},
		{"nether held", GF_NETHER, true, {74}, 100000, "You keep hold of your life force!"},
		{"nether slips", GF_NETHER, true, {75}, 100000 - 400, "You feel your life slipping away!"},
		{"chaos", GF_CHAOS, false, {0, 0}, 100000 - 7000, "You feel your life draining away!"},
		{"chaos held", GF_CHAOS, true, {0, 0, 0}, 100000, "You keep hold of your life force!"},
		{"chaos slips", GF_CHAOS, true, {0, 0, 99}, 100000 - 700, "You feel your life slipping away!"},
	};
	for (const Drain &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->exp = p_ptr->max_exp = 100000;
		p_ptr->lev = 50;
		grant(0, c.hold_life ? TR3_HOLD_LIFE : 0);
		// Clears what an earlier chaos case left, so each one starts from the same state.
		p_ptr->confused = p_ptr->image = 0;
		{
			ScriptedRand dice;
			for (s32b v : c.dice) dice.push(v);
			project_p(caster_, 0, 1, 1, 10, c.typ);
			EXPECT_EQ(dice.remaining(), 0u);
		}
		EXPECT_EQ(p_ptr->exp, c.exp_after);
		const Msgs msgs = said();
		// Chaos can report its other effects too, so the message is counted wherever it stands in
		// the list.
		EXPECT_EQ(std::count(msgs.begin(), msgs.end(), c.msg), 1);
	}
}

TEST_F(ProjectPlayer, ElementsHarmThePack)
{
	inventory[0] = ObjectWorld::make(K_POTION, 1);
	p_ptr->inven_cnt = 1;
	{
		ScriptedRand dice({0});  // the one potion's chance
		project_p(caster_, 0, 1, 1, 20, GF_COLD);
	}
	// A kind index of 0 marks the slot as empty: the single potion was destroyed by the cold.
	EXPECT_EQ(inventory[0].k_idx, 0);
}
