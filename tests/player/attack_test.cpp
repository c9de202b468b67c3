// The player's melee combat with scripted dice: the hit tests, the critical
// tables and their meter-dependent bases, every slay and brand multiplier,
// the fighting styles and the melee turn's endings.
#include "player/attack.h"

#include "monsters/lore.h"
#include "monsters/race.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/scripted_rand.h"
#include "player/player_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Runs the melee code with dice scripted for each case, so that hits, criticals, multipliers and
// whole turns have exact results. The fixture gives each test a level 10 player with one blow, no
// bonuses and GROOVE_WATER, and a test then changes what it studies. The early tests call the hit,
// critical and damage functions directly, and the later ones go through py_attack, which joins
// them. ScriptedRand hands out its values in order and records the range of each roll, so a test
// can check what was asked as well as what came out.
class Attack : public PlayerWorld {
protected:
	Attack()
	{
		p_ptr->lev = 10;
		p_ptr->to_h = 0;
		p_ptr->to_d = 0;
		p_ptr->num_blow = 1;
		p_ptr->skill_thn = 100;
		p_ptr->pgroove = GROOVE_WATER;
		launch = false;
	}
	bool said_any(const std::string &text)
	{
		// The list is kept in a variable so that begin() and end() belong to the same object.
		const auto msgs = said();
		return std::find(msgs.begin(), msgs.end(), text) != msgs.end();
	}
	RandGuard rand_guard_;
	// Members are built before the constructor body runs, so the guard receives launch before the
	// body sets it to false.
	GlobalGuard<bool> launch_guard_{launch};
};

TEST_F(Attack, HitTestsDecideOneInTenOutrightAndHalveForTheUnseen)
{
	// The first die, k, decides alone below 10: 0 and 4 hit, 5 and 9 miss. From 10 on, the roll
	// must reach three quarters of the armour, and an unseen target halves the chance first, so a
	// chance of 1 becomes 0 and misses even armour 0.
	struct Case { int k, roll, chance, ac, vis; bool hit; };
	const Case cases[] = {
		{0, 0, 0, 500, 1, true},     // the automatic hit ignores everything
		{4, 0, 0, 500, 1, true},
		{5, 0, 1000, 0, 1, false},   // the automatic miss likewise
		{9, 0, 1000, 0, 1, false},
		{10, 30, 100, 40, 1, true},  // 30 >= 40 * 3 / 4
		{10, 29, 100, 40, 1, false},
		{10, 0, 0, 0, 1, false},     // no chance, no hit
		{10, 0, 1, 0, 0, false},     // halved to nothing when unseen
		{10, 0, 2, 0, 0, true},
	};
	for (const Case &c : cases) {
		for (auto test : {test_hit_norm, test_hit_fire}) {
			// The dice are built anew for each function, so both hit tests face the same two
			// values.
			ScriptedRand dice{c.k, c.roll};
			EXPECT_EQ(test(c.chance, c.ac, c.vis), c.hit) << c.k << " " << c.roll << " " << c.chance;
		}
	}
}

TEST_F(Attack, MeleeCriticalTable)
{
	// Scripted values count from zero, so 398 is a roll of 399. The table is entered with weight
	// plus roll: 0 + 399 is still good, 0 + 400 is great, and 100 + 600 = 700 is superb.
	struct Case { int weight, k; int dam; const char *msg; };
	const Case cases[] = {
		{0, 398, 2 * 10 + 5, "It was a good hit!"},
		{0, 399, 2 * 10 + 10, "It was a great hit!"},
		{100, 599, 3 * 10 + 15, "It was a superb hit!"},
		{300, 599, 3 * 10 + 20, "It was a *GREAT* hit!"},
		{700, 599, 7 * 10 / 2 + 25, "It was a *SUPERB* hit!"},
	};
	for (const Case &c : cases) {
		// Without this reset, the true left by the row before would satisfy the launch check
		// below.
		launch = false;
		ScriptedRand dice{0, c.k};
		EXPECT_EQ(critical_norm(c.weight, 0, 10), c.dam) << c.msg;
		EXPECT_TRUE(launch);
		EXPECT_TRUE(said_any(c.msg)) << c.msg;
	}
	// i = 0 + 0 + 30: a roll above it is no critical and leaves launch alone.
	launch = false;
	// A scripted 30 is a roll of 31, the smallest that fails against 30.
	ScriptedRand dice{30};
	EXPECT_EQ(critical_norm(0, 0, 10), 10);
	EXPECT_FALSE(launch);
}

TEST_F(Attack, MissileCriticalTableNeverLaunches)
{
	// Missiles reach a great hit at 500 instead of 400: 498 gives 0 + 499 and stays good, while
	// 499 gives 0 + 500.
	struct Case { int weight, k; int dam; const char *msg; };
	const Case cases[] = {
		{0, 498, 2 * 10 + 5, "It was a good hit!"},
		{0, 499, 2 * 10 + 10, "It was a great hit!"},
		{500, 499, 3 * 10 + 15, "It was a superb hit!"},
	};
	for (const Case &c : cases) {
		ScriptedRand dice{0, c.k};
		EXPECT_EQ(critical_shot(c.weight, 0, 10), c.dam) << c.msg;
		EXPECT_TRUE(said_any(c.msg)) << c.msg;
	}
	EXPECT_FALSE(launch);
}

TEST_F(Attack, CriticalBasesFollowTheGrooveAndAnEmptyMeterMaximumIsSafe)
{
	// The base is the range of the first roll, so a smaller one makes criticals more frequent.
	// With the 30 of a level 10 melee blow, a base of 5000 gives 30 in 5000, and 1250 gives four
	// times that.
	struct Case { byte groove; int c, m; bool melee; int base; };
	const Case cases[] = {
		{GROOVE_WATER, 100, 100, true, 5000},
		{GROOVE_FIRE, 100, 100, true, 2500},
		{GROOVE_FIRE, 100, 100, false, 1500},
		{GROOVE_FIRE, 49, 100, true, 5000},  // whole halves only
		{GROOVE_DRUNK, 100, 100, true, 1250},
		{GROOVE_DRUNK, 100, 100, false, 1250},
		{GROOVE_FIRE, 0, 0, true, 5000},     // no meter: no division
		{GROOVE_DRUNK, 5, 0, false, 5000},
	};
	for (const Case &c : cases) {
		p_ptr->pgroove = c.groove;
		p_ptr->c_meter = static_cast<s16b>(c.c);
		p_ptr->m_meter = static_cast<s16b>(c.m);
		ScriptedRand dice{0};
		if (c.melee) critical_norm(0, 0, 1);
		else critical_shot(0, 0, 1);
		// Stops here if nothing was rolled, since the next line reads the first range.
		ASSERT_FALSE(dice.ranges().empty());
		EXPECT_EQ(dice.ranges()[0], c.base) << int(c.groove) << " " << c.c << "/" << c.m;
	}
}

TEST_F(Attack, EverySlayAndBrandMultiplier)
{
	const s16b m = monster(5, 5, R_ORC);
	monster_race &race = races_[R_ORC];
	const u32b saved_flags = race.flags3;
	object_type sword = ObjectWorld::make(K_SWORD);
	// `learned` is what the monster lore must hold afterwards. A slay that matches is noted, and
	// so is an immunity that stops a brand, but a brand that works teaches nothing.
	struct Case { u32b obj; u32b race; int mult; u32b learned; };
	const Case cases[] = {
		{TR1_SLAY_ANIMAL, RF3_ANIMAL, 2, RF3_ANIMAL},
		{TR1_SLAY_EVIL, RF3_EVIL, 2, RF3_EVIL},
		{TR1_SLAY_UNDEAD, RF3_UNDEAD, 3, RF3_UNDEAD},
		{TR1_SLAY_DEMON, RF3_DEMON, 3, RF3_DEMON},
		{TR1_SLAY_SENTAI, RF3_SENTAI, 3, RF3_SENTAI},
		{TR1_SLAY_MECHA, RF3_MECHA, 3, RF3_MECHA},
		{TR1_SLAY_TROLL, RF3_TROLL, 3, RF3_TROLL},
		{TR1_SLAY_GIANT, RF3_GIANT, 3, RF3_GIANT},
		{TR1_SLAY_DRAGON, RF3_DRAGON, 3, RF3_DRAGON},
		{TR1_KILL_DRAGON, RF3_DRAGON, 5, RF3_DRAGON},
		{TR1_SLAY_EVIL | TR1_BRAND_FIRE, RF3_EVIL, 3, RF3_EVIL},  // best, not product
		{TR1_SLAY_DRAGON, RF3_EVIL, 1, 0},
		{TR1_SLAY_JELLY, ~0U, 1, 0},
		{TR1_BRAND_ACID, 0, 3, 0},
		{TR1_BRAND_ELEC, 0, 3, 0},
		{TR1_BRAND_FIRE, 0, 3, 0},
		{TR1_BRAND_COLD, 0, 3, 0},
		{TR1_BRAND_POIS, 0, 3, 0},
		{TR1_BRAND_ACID, RF3_IM_ACID, 1, RF3_IM_ACID},
		{TR1_BRAND_ELEC, RF3_IM_ELEC, 1, RF3_IM_ELEC},
		{TR1_BRAND_FIRE, RF3_IM_FIRE, 1, RF3_IM_FIRE},
		{TR1_BRAND_COLD, RF3_IM_COLD, 1, RF3_IM_COLD},
		{TR1_BRAND_POIS | TR1_SLAY_ANIMAL, RF3_IM_POIS | RF3_ANIMAL, 2, RF3_IM_POIS | RF3_ANIMAL},
	};
	for (const Case &c : cases) {
		// The flags are changed on the kind, and the sword made earlier picks them up without
		// being rebuilt.
		w_.kinds()[K_SWORD].flags1 = c.obj;
		race.flags3 = c.race;
		// Lore gathers flags over time, so it is emptied to show what this row alone taught.
		l_list[R_ORC].r_flags3 = 0;
		EXPECT_EQ(tot_dam_aux(&sword, 7, &m_list[m]), 7 * c.mult) << std::hex << c.obj;
		EXPECT_EQ(l_list[R_ORC].r_flags3, c.learned) << std::hex << c.obj;
	}

	// An unseen monster teaches nothing; a non-weapon has no multiplier.
	w_.kinds()[K_SWORD].flags1 = TR1_SLAY_EVIL;
	race.flags3 = RF3_EVIL;
	l_list[R_ORC].r_flags3 = 0;
	// Only the lore depends on sight: the slay still doubles 7 to 14.
	m_list[m].ml = false;
	EXPECT_EQ(tot_dam_aux(&sword, 7, &m_list[m]), 14);
	EXPECT_EQ(l_list[R_ORC].r_flags3, 0U);
	m_list[m].ml = true;
	object_type potion = ObjectWorld::make(K_POTION);
	w_.kinds()[K_POTION].flags1 = TR1_SLAY_EVIL;
	EXPECT_EQ(tot_dam_aux(&potion, 7, &m_list[m]), 7);

	// The warding scroll is used up on the first evil monster.
	w_.kinds()[K_SWORD].flags1 = 0;
	// The race is still RF3_EVIL from above, which the scroll needs. The sword has no flags now,
	// so 35 = 7 * 5 comes from the scroll alone, and the second call falls back to 7.
	p_ptr->banish_evil = 1;
	EXPECT_EQ(tot_dam_aux(&sword, 7, &m_list[m]), 35);
	EXPECT_EQ(p_ptr->banish_evil, 0);
	EXPECT_TRUE(said_any("You use your warding scroll."));
	EXPECT_EQ(tot_dam_aux(&sword, 7, &m_list[m]), 7);
	race.flags3 = saved_flags;
}

TEST_F(Attack, TheTurnEndsEarlyForFearFriendsAndTheDead)
{
	const s16b m = monster(5, 6, R_ORC);
	p_ptr->afraid = 5;
	py_attack(5, 6);
	EXPECT_TRUE(said_any("You are too afraid to attack the cave orc!"));
	p_ptr->afraid = 0;

	const u32b saved_flags = races_[R_ORC].flags3;
	races_[R_ORC].flags3 |= RF3_FRIENDLY;
	py_attack(5, 6);
	EXPECT_TRUE(said_any("You bump into the cave orc."));
	races_[R_ORC].flags3 = saved_flags;

	// Four blows, the first kills: nothing more is rolled or said of it.
	p_ptr->num_blow = 4;
	p_ptr->to_d = 100;
	{
		// 50 lies past the automatic results and 99 is the roll against armour. An unarmed blow
		// asks for nothing more, so two ranges mean one blow, and any later blow would add to
		// them.
		ScriptedRand dice{50, 99};
		py_attack(5, 6);
		EXPECT_EQ(dice.ranges().size(), 2U);
	}
	EXPECT_EQ(m_list[m].r_idx, 0);
	EXPECT_EQ(cave_m_idx[5][6], 0);
}

TEST_F(Attack, GroovesShapeTheBlowAndSandFillsTheMeter)
{
	// Fire adds 4 and drunk adds 6 to the 12 at a full meter. Sand cuts the blow to 8 and raises
	// the meter by 8, from 10 to 18.
	struct Case { byte groove; int c, m; int dam; int meter_after; };
	// An unarmed blow of 1 + to_d 11 = 12 before the groove.
	const Case cases[] = {
		{GROOVE_WATER, 0, 100, 12, 0},
		{GROOVE_FIRE, 100, 100, 12 + 2 * 2, 100},
		{GROOVE_DRUNK, 100, 100, 12 + 2 * 3, 100},
		{GROOVE_FIRE, 100, 0, 12, 100},   // no maximum: no bonus, no fault
		{GROOVE_SAND, 10, 100, 8, 18},
	};
	for (const Case &c : cases) {
		lay({"#########", "#.......#", "#.......#", "#########"});
		p_ptr->py = 1;
		p_ptr->px = 1;
		// Moving py and px does not mark the new map, so the player's grid is marked by hand.
		cave_m_idx[1][1] = -1;
		const s16b m = monster(1, 2, R_ORC);
		// With 1000 hit points the monster outlives the blow, and the loss equals the damage
		// exactly.
		m_list[m].hp = m_list[m].maxhp = 1000;
		p_ptr->pgroove = c.groove;
		p_ptr->c_meter = static_cast<s16b>(c.c);
		p_ptr->m_meter = static_cast<s16b>(c.m);
		p_ptr->to_d = 11;
		ScriptedRand dice{50, 99};
		py_attack(1, 2);
		EXPECT_EQ(m_list[m].hp, 1000 - c.dam) << int(c.groove);
		EXPECT_EQ(p_ptr->c_meter, c.meter_after) << int(c.groove);
	}
}

TEST_F(Attack, MonsterCountersStopAt200)
{
	const s16b m = monster(5, 6, R_ORC);
	m_list[m].hp = m_list[m].maxhp = 1000;
	// Both counters start just under the limit, so the additions would pass 200 if they were not
	// cut off there.
	m_list[m].silenced = 195;
	m_list[m].confused = 199;
	p_ptr->jyuken = 1;
	p_ptr->confusing = 1;
	p_ptr->lev = 50;
	// hit, (no crit: unarmed), silence roll, confusion level test, roll
	ScriptedRand dice{50, 99, 49, 99, 49};
	py_attack(5, 6);
	EXPECT_EQ(m_list[m].silenced, 200);
	EXPECT_EQ(m_list[m].confused, 200);
	EXPECT_EQ(p_ptr->jyuken, 0);
	EXPECT_EQ(p_ptr->confusing, 0);
}

}  // namespace
