// Monster melee on the player world with scripted dice: the method
// messages, the effects against the player's defences, thefts, the
// techniques that turn blows aside, counters that kill the attacker, and
// the critical table.
#include "monsters/monster_melee.h"

#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Matches a whole message exactly; a text that is merely part of a longer message does not count.
bool has(const Msgs &msgs, const std::string &text)
{
	return std::find(msgs.begin(), msgs.end(), text) != msgs.end();
}

// The orc stands in the grid beside the player, who has no armour and 1000 hit points, so the drop
// in chp is exactly what a blow dealt.
class MonsterMelee : public PlayerWorld {
protected:
	MonsterMelee()
	{
		lay({"#########", "#.......#", "#.@.....#", "#.......#", "#########"});
		p_ptr->mhp = p_ptr->chp = 1000;
		p_ptr->ac = p_ptr->to_a = 0;
		p_ptr->lev = 10;
		p_ptr->au = 0;
		m_ = monster(2, 3);
		races_[R_ORC].level = 10;
		// Throws away the messages made during setup, so that a test's first said() holds just
		// what its own attack produced.
		said();
	}

	// Replaces the whole blow table of the race: the slots are cleared first, so nothing lingers
	// from an earlier call, then filled from slot 0. The list must fit the race's blow array.
	void blows(std::initializer_list<monster_blow> list)
	{
		int i = 0;
		for (auto &b : races_[R_ORC].blow) b = monster_blow{};
		for (const monster_blow &b : list) races_[R_ORC].blow[i++] = b;
	}

	s16b m_ = 0;
	RandGuard keep_rand_;
};

// Effect 0 carries 1d1 dice but must leave chp at 1000. Insults and moans pick their line at
// random, so those two cases script the pick.
TEST_F(MonsterMelee, EachMethodSaysItsLine)
{
	struct Case { byte method; std::vector<s32b> rolls; const char *text; };
	const Case cases[] = {
		{RBM_TOUCH, {}, "The cave orc touches you."},
		{RBM_STING, {}, "The cave orc stings you."},
		{8, {}, "The cave orc XXX1's you."},
		{RBM_ENGULF, {}, "The cave orc engulfs you."},
		{RBM_CRAWL, {}, "The cave orc crawls on you."},
		{RBM_SPORE, {}, "The cave orc releases spores at you."},
		{20, {}, "The cave orc projects XXX4's at you."},
		{RBM_BEG, {}, "The cave orc begs you for money."},
		{RBM_INSULT, {7}, "The cave orc moons you!!!"},
		{RBM_MOAN, {2}, "The cave orc cries."},
	};
	for (const Case &c : cases) {
		blows({{c.method, 0, 1, 1}});
		ScriptedRand dice;
		for (s32b r : c.rolls) dice.push(r);
		EXPECT_TRUE(make_attack_normal(m_));
		EXPECT_EQ(said(), (Msgs{c.text}));
		EXPECT_EQ(p_ptr->chp, 1000);
	}
}

// The blow is 100d1, so the raw damage is fixed at 100. Armour takes off 100 * ac / 250: 125
// removes 50 and leaves 950, while 150 removes 60, and 400 removes no more than that.
TEST_F(MonsterMelee, ArmourTakesOffAtMostSixtyPercent)
{
	struct Case { int ac; int left; };
	const Case cases[] = {{0, 900}, {125, 950}, {150, 960}, {400, 960}};
	for (const Case &c : cases) {
		p_ptr->chp = 1000;
		p_ptr->ac = static_cast<s16b>(c.ac);
		blows({{RBM_TOUCH, RBE_HURT, 100, 1}});
		make_attack_normal(m_);
		EXPECT_EQ(p_ptr->chp, c.left) << c.ac;
	}
	said();
}

TEST_F(MonsterMelee, StatusEffectsHonourResistancesAndSaves)
{
	blows({{RBM_TOUCH, RBE_POISON, 1, 1}});
	p_ptr->resist_pois = true;
	make_attack_normal(m_);
	EXPECT_EQ(p_ptr->poisoned, 0);
	p_ptr->resist_pois = false;
	{
		ScriptedRand dice{3};  // randint(10) = 4, + 5
		make_attack_normal(m_);
	}
	EXPECT_EQ(p_ptr->poisoned, 9);

	blows({{RBM_TOUCH, RBE_TERRIFY, 1, 1}});
	p_ptr->skill_sav = 50;
	{
		// With a saving skill of 50 a roll of 49 is the highest that still saves.
		ScriptedRand dice{49};
		said();
		make_attack_normal(m_);
	}
	EXPECT_TRUE(has(said(), "You stand your ground!"));
	EXPECT_EQ(p_ptr->afraid, 0);
}

// The blow is 0d0, so the first hit paralyses without hurting and chp is still 1000. The second
// hit leaves the counter at 5 and costs the one hit point checked below.
TEST_F(MonsterMelee, ParalysisNeverStacks)
{
	blows({{RBM_TOUCH, RBE_PARALYZE, 0, 0}});
	p_ptr->skill_sav = 0;
	{
		ScriptedRand dice{0, 1};  // the save fails; randint(10) = 2
		make_attack_normal(m_);
	}
	EXPECT_EQ(p_ptr->paralyzed, 5);
	said();
	make_attack_normal(m_);
	EXPECT_TRUE(has(said(), "You resist the effects!"));
	EXPECT_EQ(p_ptr->paralyzed, 5);
	EXPECT_EQ(p_ptr->chp, 999);  // an already paralyzed player takes at least 1
	p_ptr->free_act = true;
	make_attack_normal(m_);
	EXPECT_TRUE(has(said(), "You are unaffected!"));
}

TEST_F(MonsterMelee, GoldTheftTakesWhatThereIsAndTheThiefVanishes)
{
	blows({{RBM_TOUCH, RBE_EAT_GOLD, 1, 1}});
	p_ptr->au = 1;
	{
		ScriptedRand dice{99, 0};  // no dexterity save; randint(25) = 1
		make_attack_normal(m_);
	}
	EXPECT_EQ(p_ptr->au, 0);
	const Msgs msgs = said();
	EXPECT_TRUE(has(msgs, "All of your coins were stolen!"));
	EXPECT_TRUE(has(msgs, "There is a puff of smoke!"));
}

// The first roll, 0, passes the dexterity save. The second picks one of three outcomes: 0 keeps
// the thief here, 1 and 2 send it away. It is not moved back between rounds, because the attack is
// made by monster index.
TEST_F(MonsterMelee, AProtectedPurseSendsTheThiefAwayTwoTimesInThree)
{
	blows({{RBM_TOUCH, RBE_EAT_GOLD, 1, 1}});
	p_ptr->au = 500;
	for (s32b third : {0, 1, 2}) {
		ScriptedRand dice{0, third};
		said();
		make_attack_normal(m_);
		const Msgs msgs = said();
		EXPECT_TRUE(has(msgs, "You quickly protect your money pouch!"));
		EXPECT_EQ(has(msgs, "There is a puff of smoke!"), third != 0) << third;
	}
	EXPECT_EQ(p_ptr->au, 500);
}

TEST_F(MonsterMelee, AThiefFindingNothingStays)
{
	blows({{RBM_TOUCH, RBE_EAT_ITEM, 1, 1}});
	// An empty pack leaves the thief nothing to take, so it must still be in column 3 afterwards.
	for (int i = 0; i < INVEN_PACK; i++) object_wipe(&inventory[i]);
	ScriptedRand dice{99};
	make_attack_normal(m_);
	EXPECT_FALSE(has(said(), "There is a puff of smoke!"));
	EXPECT_EQ(m_list[m_].fx, 3);
}

// Holding life keeps the experience on rolls 0 to 94; 95 is the first roll that gets through.
TEST_F(MonsterMelee, LifeDrainRespectsHoldLife)
{
	blows({{RBM_TOUCH, RBE_EXP_10, 1, 1}});
	p_ptr->hold_life = true;
	{
		ScriptedRand dice{94};
		make_attack_normal(m_);
	}
	EXPECT_TRUE(has(said(), "You keep hold of your life force!"));
	{
		ScriptedRand dice{95};
		make_attack_normal(m_);
	}
	EXPECT_TRUE(has(said(), "You feel your life slipping away!"));
}

// The return value tells the cases apart: a blurred player still costs the monster its turn, so
// the call returns true, while a race that never blows or is friendly returns false.
TEST_F(MonsterMelee, BlurAndNonFightersDeliverNothing)
{
	blows({{RBM_HIT, RBE_HURT, 5, 5}});
	p_ptr->blur = 1;
	EXPECT_TRUE(make_attack_normal(m_));
	EXPECT_TRUE(said().empty());
	p_ptr->blur = 0;
	races_[R_ORC].flags1 |= RF1_NEVER_BLOW;
	EXPECT_FALSE(make_attack_normal(m_));
	races_[R_ORC].flags1 &= ~RF1_NEVER_BLOW;
	races_[R_ORC].flags3 |= RF3_FRIENDLY;
	EXPECT_FALSE(make_attack_normal(m_));
	EXPECT_EQ(p_ptr->chp, 1000);
}

TEST_F(MonsterMelee, EvilIsRepelledByProtection)
{
	blows({{RBM_TOUCH, RBE_HURT, 5, 1}});
	races_[R_ORC].flags3 |= RF3_EVIL;
	p_ptr->protevil = 10;
	ScriptedRand dice{41};  // 41 + 10 > 50
	make_attack_normal(m_);
	EXPECT_EQ(said(), (Msgs{"The cave orc is repelled."}));
	EXPECT_EQ(p_ptr->chp, 1000);
	// Being repelled also shows the player that the race is evil, so the flag enters the lore.
	EXPECT_TRUE(lore_[R_ORC].r_flags3 & RF3_EVIL);
}

// The theft succeeds (99 fails the dexterity save), then the counter kills the orc, which has 3
// hit points. A dead monster must not teleport, and its second blow must not be counted in the
// lore.
TEST_F(MonsterMelee, AThiefKilledByTheCounterNeitherVanishesNorIsTouched)
{
	blows({{RBM_TOUCH, RBE_EAT_GOLD, 1, 1}, {RBM_TOUCH, RBE_HURT, 1, 1}});
	p_ptr->au = 100;
	p_ptr->cross_counter = 1;
	p_ptr->lev = 50;
	m_list[m_].hp = 3;
	ScriptedRand dice{99, 0};
	EXPECT_TRUE(make_attack_normal(m_));
	// An r_idx of 0 marks the monster slot as free, that is, the orc is dead.
	EXPECT_EQ(m_list[m_].r_idx, 0);
	const Msgs msgs = said();
	EXPECT_TRUE(has(msgs, "You counterattack!"));
	EXPECT_FALSE(has(msgs, "There is a puff of smoke!"));
	EXPECT_EQ(lore_[R_ORC].r_blows[1], 0);
}

TEST_F(MonsterMelee, TheWaterStyleParriesAndTheWindStyleDodges)
{
	blows({{RBM_HIT, RBE_HURT, 1, 1}});
	p_ptr->pgroove = 1;
	{
		ScriptedRand dice{0};
		make_attack_normal(m_);
	}
	EXPECT_EQ(said(), (Msgs{"The cave orc tries to attack you, but you parry the blow."}));
	p_ptr->pgroove = 2;
	{
		ScriptedRand dice{0};
		make_attack_normal(m_);
	}
	EXPECT_EQ(said(), (Msgs{"The cave orc tries to attack you, but you dodge the blow."}));
	EXPECT_EQ(p_ptr->chp, 1000);
}

// A blow counts as critical from 95 percent of its maximum. Below 20 damage it must also roll
// under the damage itself; from 20 up, each roll of 0 or 1 adds one more step. For 10d3 showing
// 30: 4, plus 1 for the full roll, plus 2 lucky rolls, makes 7.
TEST(MonsterCritical, Boundaries)
{
	RandGuard keep;
	struct Case { int dice, sides, dam; std::vector<s32b> rolls; int k; };
	const Case cases[] = {
		{10, 2, 18, {}, 0},          // below 19/20 of 20
		{10, 2, 19, {19}, 0},        // under 20: a roll of 19 is not below 19
		{10, 2, 19, {18}, 3},        // 19 > 18
		{1, 10, 10, {5}, 2},         // the full roll adds 1
		{10, 3, 30, {1, 1, 5}, 7},   // 4 + full + two lucky rolls
		{10, 5, 48, {5}, 6},
	};
	for (const Case &c : cases) {
		ScriptedRand dice;
		for (s32b r : c.rolls) dice.push(r);
		EXPECT_EQ(monster_critical(c.dice, c.sides, c.dam), c.k) << c.dice << "d" << c.sides << " " << c.dam;
		// Every scripted roll must be used, so a critical that stops rolling early fails here even
		// when its result is right.
		EXPECT_EQ(dice.remaining(), 0u);
	}
}

}  // namespace
