// Fired and thrown missiles: what they need, how far they fly, whom they
// hit, and where they land or break.
#include "player/missile.h"

#include "objects/inventory.h"
#include "objects/tval.h"
#include "player/player.h"
#include "player/player_world.h"
#include "player/stat_tables.h"
#include "support/global_guard.h"
#include "support/scripted_rand.h"
#include "world/cave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Puts a level 10 archer with fixed skills and bonuses into the world. The tests script both keys
// and dice, so the order in which a shot draws its rolls is part of what they rely on.
class Fire : public PlayerWorld {
protected:
	Fire()
	{
		p_ptr->lev = 10;
		p_ptr->to_h = p_ptr->to_d = 0;
		p_ptr->skill_thb = p_ptr->skill_tht = 100;
		// One shot a turn makes a shot cost the full 100 energy; a test that sets 2 expects 50.
		p_ptr->num_fire = 1;
		p_ptr->ammo_mult = 2;
		p_ptr->ammo_tval = TV_ARROWS;
		p_ptr->stat_ind[A_STR] = 0;
		op_ptr->delay_factor = 0;
		w_.kinds()[K_ARROW].weight = 2;
	}
	void bow() { inventory[INVEN_SHOOT] = ObjectWorld::make(K_BOOTS); }  // any launcher will do
	// The recomputation after each shot knows no launcher of this world,
	// so the ammunition type is set again before every shot.
	void arrows(int n)
	{
		p_ptr->ammo_tval = TV_ARROWS;
		inventory[0] = ObjectWorld::make(K_ARROW, n);
		p_ptr->inven_cnt = 1;
	}
	// The objects lying on a grid, newest first.
	static std::vector<s16b> pile(int y, int x)
	{
		// Follows next_o_idx from the grid's first object until index 0, which ends the chain; an
		// empty grid gives an empty list.
		std::vector<s16b> out;
		for (s16b o = cave_o_idx[y][x]; o; o = o_list[o].next_o_idx) out.push_back(o);
		return out;
	}
	// Compares whole messages; parts of a message are searched for separately where a test needs
	// them.
	bool said_any(const Msgs &msgs, const std::string &text)
	{
		return std::find(msgs.begin(), msgs.end(), text) != msgs.end();
	}
	RandGuard rand_guard_;
};

TEST_F(Fire, RangesGrowWithTheLauncherAndShrinkWithWeight)
{
	// The range is 10 plus 5 for each step of the multiplier: 10 + 2 * 5 = 20 and 10 + 3 * 5 = 25.
	EXPECT_EQ(fire_range(2), 20);
	EXPECT_EQ(fire_range(3), 25);
	// Looks up a strength index whose blow value is 3, so the throwing ranges below can be worked
	// out by hand.
	int three = 0;
	while (adj_str_blow[three] != 3) three++;
	p_ptr->stat_ind[A_STR] = static_cast<s16b>(three);
	EXPECT_EQ(throw_range(200), 1);  // ((3 * 5 + 100) * 2) / 200
	// One unit past the 230 of the formula rounds down to nothing.
	EXPECT_EQ(throw_range(231), 0);
	// 230 / 20 would be 11; the range is capped at 10. Weight 0, counted as 10, would give 23 and
	// meets the same cap.
	EXPECT_EQ(throw_range(20), 10);
	EXPECT_EQ(throw_range(0), 10);   // counted as 10
}

TEST_F(Fire, NothingToFireWithOrCancelledSpendsNothing)
{
	arrows(3);
	p_ptr->energy_use = 0;
	do_cmd_fire();
	EXPECT_EQ(said(), (Msgs{"You have nothing to fire with."}));
	bow();
	// A launcher is in its slot now, but without an ammunition type it still counts as nothing to
	// fire with.
	p_ptr->ammo_tval = 0;
	do_cmd_fire();
	EXPECT_EQ(said(), (Msgs{"You have nothing to fire with."}));

	p_ptr->ammo_tval = TV_ARROWS;
	lay({"#####", "#@..#", "#####"});
	term_.script_keys("a\x1b");  // the direction is cancelled
	do_cmd_fire();
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(inventory[0].number, 3);
	// This time the escape answers the choice of the object, before a direction is asked for.
	term_.script_keys("\x1b");
	do_cmd_throw();
	EXPECT_EQ(p_ptr->energy_use, 0);
}

TEST_F(Fire, AMissStopsAtTheMonsterAndBreaksByItsChance)
{
	lay({"#######", "#@....#", "#######"});
	const s16b m = monster(1, 4);
	(void)m;
	bow();
	arrows(3);
	struct Row {
		s32b breakage_roll;
		bool broken;
	} rows[] = {{34, true}, {35, false}};
	// Both shots share one level and one stack. The broken arrow comes first and leaves the floor
	// empty, so the second count sees its own arrow alone. The rolls 34 and 35 bracket a breakage
	// chance of 35 in 100.
	for (const auto &r : rows) {
		ScriptedRand dice{0, 7, r.breakage_roll};  // damage roll, the automatic miss, breakage
		// The first key picks pack slot a, the second aims east along the corridor.
		term_.script_keys("a6");
		p_ptr->ammo_tval = TV_ARROWS;
		p_ptr->energy_use = 0;
		do_cmd_fire();
		EXPECT_EQ(p_ptr->energy_use, 100);
		said();
		// The missile may come to rest beside the monster, so the neighbouring grids are counted
		// with its own.
		const std::size_t lying = pile(1, 3).size() + pile(1, 4).size() + pile(1, 5).size();
		EXPECT_EQ(lying, r.broken ? 0u : 1u);
	}
	EXPECT_EQ(inventory[0].number, 1);
}

TEST_F(Fire, AHitDamagesTheMonsterWithTheLauncherMultiplier)
{
	lay({"#######", "#@....#", "#######"});
	const s16b m = monster(1, 4);
	bow();
	inventory[INVEN_SHOOT].to_d = 1;
	arrows(2);
	inventory[0].to_d = 1;
	p_ptr->num_fire = 2;
	// Damage roll 3 (1d4 gives 4) + 1 + 1 = 6, times 2; a hit; no critical.
	ScriptedRand dice{3, 20, 4999};
	term_.script_keys("a6");
	do_cmd_fire();
	// With two shots a turn one shot costs 100 / 2.
	EXPECT_EQ(p_ptr->energy_use, 50);
	EXPECT_EQ(m_list[m].hp, 20 - 12);
	EXPECT_TRUE(said_any(said(), "The Arrow (1d4) hits the cave orc."));
}

TEST_F(Fire, StrongBowDoublesOneShot)
{
	lay({"#######", "#@....#", "#######"});
	const s16b m = monster(1, 4);
	bow();
	arrows(2);
	p_ptr->strong_bow = 1;
	ScriptedRand dice{1, 20, 4999};  // 1d4 gives 2: (2 * 2) * 2
	term_.script_keys("a6");
	do_cmd_fire();
	EXPECT_EQ(m_list[m].hp, 20 - 8);
	// The effect is spent by the shot, so a second one would do ordinary damage.
	EXPECT_EQ(p_ptr->strong_bow, 0);
}

TEST_F(Fire, WithNothingInTheWayTheMissileLandsAtTheEndOfItsRange)
{
	// A corridor longer than any projection: the flight follows the range.
	std::string corridor = "#@" + std::string(40, '.') + "#";
	lay({std::string(corridor.size(), '#'), corridor, std::string(corridor.size(), '#')});
	bow();
	arrows(2);
	// The range is 10 + 5 * 5 = 35, and the player stands in column 1, so the arrow lands in
	// column 36, short of the far wall.
	p_ptr->ammo_mult = 5;  // range 35
	ScriptedRand dice{0};
	term_.script_keys("a6");
	do_cmd_fire();
	EXPECT_EQ(pile(1, 1 + 35).size(), 1u);

	// Against a wall it lands on the last open grid, unbroken.
	lay({"#####", "#@.##", "#####"});
	arrows(2);
	term_.script_keys("a6");
	do_cmd_fire();
	EXPECT_EQ(pile(1, 2).size(), 1u);
	// With walls on all sides the last open grid is the player's own, and the arrow drops there.
	lay({"###", "#@#", "###"});
	arrows(2);
	term_.script_keys("a6");
	do_cmd_fire();
	EXPECT_EQ(pile(1, 1).size(), 1u);
}

TEST_F(Fire, ThrowingUsesTheThrowingSkillAndTheObjectsWeight)
{
	lay({"############", "#@.........#", "############"});
	const s16b m = monster(1, 9);
	inventory[0] = ObjectWorld::make(K_SWORD);  // 2d5
	inventory[0].weight = 80;
	p_ptr->inven_cnt = 1;
	p_ptr->stat_ind[A_STR] = 0;
	const int reach = throw_range(80);
	// The monster stands 8 grids away, from column 1 to column 9. The test means something only if
	// the throw falls short of that.
	ASSERT_LT(reach, 8);
	ScriptedRand dice{0, 0};
	term_.script_keys("a6");
	do_cmd_throw();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(m_list[m].hp, 20);  // out of reach
	EXPECT_EQ(pile(1, 1 + reach).size(), 1u);
	// The only sword was thrown, so the slot must be empty rather than hold a stack of none.
	EXPECT_EQ(inventory[0].k_idx, 0);
}

TEST_F(Fire, ShadowClonesMultiplyTheHit)
{
	lay({"#######", "#@....#", "#######"});
	const s16b m = monster(1, 4);
	w_.kind(K_WAND, TV_THROWING_WEAPONS, 0, 10);
	inventory[0] = ObjectWorld::make(K_WAND);
	// A 1d1 die can only give 1, so the damage checked below comes from the multiplier alone.
	inventory[0].dd = 1;
	inventory[0].ds = 1;
	// The arrow in slot b is there to be refused: choosing it must not start a throw, and the
	// escape then leaves without spending energy.
	inventory[1] = ObjectWorld::make(K_ARROW);
	p_ptr->inven_cnt = 2;
	ScriptedRand dice{0, 4999};  // a hit, no critical
	term_.script_keys("b\x1b");     // only throwing weapons are offered
	do_cmd_shuriken_bunshin();
	EXPECT_EQ(p_ptr->energy_use, 0);
	term_.script_keys("a6");
	do_cmd_shuriken_bunshin();
	EXPECT_EQ(p_ptr->energy_use, 100);
	// 1 * (10 / 5 + 2) = 4, which leaves 16 of the 20 hit points.
	EXPECT_EQ(m_list[m].hp, 20 - 1 * (10 / 5 + 2));
	const Msgs got = said();
	// Searches for a part of the text, since the message begins with words this test does not fix.
	EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const std::string &t) {
		return t.find("splits into several shadow clones!") != std::string::npos;
	}));
}

}  // namespace

namespace {

TEST_F(Fire, HitsNameTheMonsterOrOnlyTheMarkAndKillsWithTheRightWord)
{
	// Damage is 1 * 2 = 2, enough to kill the rows with 1 hit point, while the unseen orc with 20
	// survives. An empty string skips that check.
	struct Row {
		int race;
		bool seen;
		int hp;
		std::string hit;
		std::string end;  // a part of the last message
	} rows[] = {
	    {R_ORC, true, 1, "The Arrow (1d4) hits the cave orc.", " dies."},
	    {R_GHOST, true, 1, "", " is destroyed."},
	    {R_ORC, false, 20, "The Arrow (1d4) finds a mark.", ""},
	};
	for (const auto &r : rows) {
		// Laying the level anew for a row keeps the last row's monster and arrows out of this one.
		lay({"#######", "#@....#", "#######"});
		const s16b m = monster(1, 4, r.race);
		// Visibility decides the wording: unseen, the monster is not named.
		m_list[m].ml = r.seen;
		m_list[m].hp = static_cast<s16b>(r.hp);
		bow();
		arrows(2);
		ScriptedRand dice{0, 0, 4999};  // 1d4 gives 1, a hit, no critical
		term_.script_keys("a6");
		do_cmd_fire();
		const Msgs got = said();
		ASSERT_FALSE(got.empty());
		if (!r.hit.empty()) {
			EXPECT_TRUE(said_any(got, r.hit)) << r.hit;
		}
		if (!r.end.empty()) {
			EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const std::string &t) {
				return t.find(r.end) != std::string::npos;
			})) << r.end;
		}
		if (!r.seen) {
			EXPECT_EQ(m_list[m].hp, 20 - 2);
		}
	}
}

TEST_F(Fire, AReplacementMonsterVanishesInSmokeAndTheMissileIsGone)
{
	lay({"#########", "#@......#", "#########"});
	const s16b m = monster(1, 4);
	races_[R_ORC].flags8 |= RF8_REPLACEMENT;
	bow();
	arrows(2);
	// The third roll is spent on the smoke, where an ordinary hit would use it for the critical.
	ScriptedRand dice{0, 0, 10};  // 1d4 gives 1, a hit, the smoke (10 < 50)
	term_.script_keys("a6");
	do_cmd_fire();
	EXPECT_TRUE(said_any(said(), "There is a puff of smoke!"));
	// Seeing the trick records the flag in the monster's lore.
	EXPECT_TRUE(lore_[R_ORC].r_flags8 & RF8_REPLACEMENT);
	// The hit is cancelled altogether, so no damage is taken.
	EXPECT_EQ(m_list[m].hp, 20);
	// Counts over the whole level, because a dropped missile could lie on a grid other than the
	// monster's.
	int arrows_left = 0;
	for (int y = 0; y < 3; y++)
		for (int x = 0; x < 9; x++)
			for (s16b o = cave_o_idx[y][x]; o; o = o_list[o].next_o_idx) arrows_left += o_list[o].tval == TV_ARROWS;
	EXPECT_EQ(arrows_left, 0);
}

}  // namespace
