// Experience and levels on the headless display with the message log: the
// thresholds scaled by expfact, several levels at once, losses, the highest
// level and the experience ceiling, and the magic knight's sword.
#include "player/exp.h"

#include "files/options.h"
#include "objects/ego.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "player/player.h"
#include "player/race_class.h"
#include "objects/object_world.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Both ends count. An end below the start gives an empty list, so welcomes(2, 1) stands for no
// level gained.
Msgs welcomes(int from, int to)
{
	Msgs out;
	for (int l = from; l <= to; l++) out.push_back("Welcome to level " + std::to_string(l) + ".");
	return out;
}

// Starts from a zeroed player at level 1 and reads the message log in portions, so a test can
// swallow the messages of its preparation and check the rest alone.
class Exp : public ::testing::Test {
protected:
	void SetUp() override
	{
		*p_ptr = player_type{};
		// Zeroing leaves level and factor at 0. With a factor of 100 the thresholds are unscaled:
		// 10 for level 2, 380 for level 10.
		p_ptr->lev = p_ptr->max_lev = 1;
		p_ptr->expfact = 100;
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		auto_more = true;  // the options were all cleared
		seen_ = 0;
	}

	// Age 0 is the newest message, so counting down returns the unread ones oldest first. With 5
	// messages and seen_ at 3 it reads ages 1 and 0, then moves seen_ to 5.
	Msgs taken()
	{
		Msgs out;
		int n = message_num();
		for (int age = n - seen_ - 1; age >= 0; age--) out.push_back(message_str(static_cast<s16b>(age)));
		seen_ = n;
		return out;
	}

	// As members, the guards are built before SetUp runs, so they take hold of the globals before
	// it overwrites them.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_other_{*op_ptr};
	// These tests read the deferred-work bits the setters leave.
	GlobalGuard<decltype(redraw_stuff_hook)> keep_redraw_{redraw_stuff_hook, nullptr};
	GlobalGuard<decltype(window_stuff_hook)> keep_window_{window_stuff_hook, nullptr};
	MessageCapture log_;
	HeadlessTerm term_{80, 24};
	int seen_ = 0;
};

TEST_F(Exp, ThresholdsScaleWithTheExperienceFactor)
{
	struct Case {
		int expfact;
		s32b exp;
		int lev;
	};
	// The first rows sit on either side of a threshold. At factor 125 level 2 needs 10 * 125 / 100
	// = 12, the half cut off; at 200 level 10 needs 380 * 2 = 760. In the last row 255 is the
	// largest factor a byte holds, and the product still fits in 32 bits.
	const Case cases[] = {
		{125, 11, 1}, {125, 12, 2}, {125, 30, 2}, {125, 31, 3},
		{100, 9, 1},  {100, 10, 2}, {100, 380, 10}, {100, 379, 9},
		{200, 759, 9}, {200, 760, 10}, {100, 5000000, 50}, {255, 4500000 * 255 / 100, 50},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.expfact) + " " + std::to_string(c.exp));
		*p_ptr = player_type{};
		// Without a fresh player the gain would add to the previous row's experience and welcome
		// fewer levels.
		p_ptr->lev = p_ptr->max_lev = 1;
		p_ptr->expfact = static_cast<byte>(c.expfact);
		gain_exp(c.exp);
		EXPECT_EQ(p_ptr->lev, c.lev);
		EXPECT_EQ(p_ptr->max_lev, c.lev);
		EXPECT_EQ(taken(), welcomes(2, c.lev));
	}
}

TEST_F(Exp, SeveralLevelsAtOnceAreEachWelcomedInOrder)
{
	gain_exp(100);
	EXPECT_EQ(p_ptr->lev, 6);
	EXPECT_EQ(p_ptr->max_lev, 6);
	EXPECT_EQ(p_ptr->max_exp, 100);
	EXPECT_EQ(taken(), welcomes(2, 6));
	EXPECT_EQ(message_type(0), MSG_LEVEL);
	EXPECT_EQ(p_ptr->update, 0u);  // the recomputations ran at once
	EXPECT_EQ(p_ptr->redraw & (PR_EXP | PR_LEV | PR_TITLE), PR_EXP | PR_LEV | PR_TITLE);
	EXPECT_NE(p_ptr->window & PW_PLAYER_0, 0u);
}

TEST_F(Exp, RegainingDrainedExperienceGrowsTheMaximumByATenth)
{
	// Below the maximum, a gain of 100 counts in full for exp (50 + 100 = 150) but adds only 100 /
	// 10 to max_exp (500 + 10 = 510).
	p_ptr->exp = 50;
	p_ptr->max_exp = 500;
	p_ptr->lev = 4;
	p_ptr->max_lev = 11;
	gain_exp(100);
	EXPECT_EQ(p_ptr->exp, 150);
	EXPECT_EQ(p_ptr->max_exp, 510);
	EXPECT_EQ(p_ptr->lev, 7);
	EXPECT_EQ(p_ptr->max_lev, 11);
	// Levels held before are welcomed again.
	EXPECT_EQ(taken(), welcomes(5, 7));
}

TEST_F(Exp, LossesLowerTheLevelSilentlyAndKeepTheMaximum)
{
	gain_exp(100);
	// Discards the welcomes of the gain, so the check at the end sees the messages of the losses
	// alone.
	taken();
	lose_exp(60);
	EXPECT_EQ(p_ptr->exp, 40);
	EXPECT_EQ(p_ptr->lev, 3);
	EXPECT_EQ(p_ptr->max_lev, 6);
	EXPECT_EQ(p_ptr->max_exp, 100);

	// Losing more than the 40 left stops at 0 instead of going negative.
	lose_exp(1000);
	EXPECT_EQ(p_ptr->exp, 0);
	EXPECT_EQ(p_ptr->lev, 1);
	EXPECT_EQ(taken(), Msgs{});
}

TEST_F(Exp, TheHighestLevelFollowsTheHighestExperience)
{
	// Raises the maximum alone: exp stays 0, so the current level stays 1 while max_lev moves to
	// 10 without a welcome.
	p_ptr->max_exp = 380;
	check_experience();
	EXPECT_EQ(p_ptr->lev, 1);
	EXPECT_EQ(p_ptr->max_lev, 10);
	EXPECT_EQ(taken(), Msgs{});
}

TEST_F(Exp, ExperienceStopsAtItsCeilingAndTheLevelAtFifty)
{
	// The second gain would overflow a plain 32-bit sum, so the total has to be capped without
	// wrapping. It also welcomes no level again.
	gain_exp(INT32_MAX);
	gain_exp(INT32_MAX);
	EXPECT_EQ(p_ptr->exp, PY_MAX_EXP);
	EXPECT_EQ(p_ptr->max_exp, PY_MAX_EXP);
	EXPECT_EQ(p_ptr->lev, PY_MAX_LEVEL);
	EXPECT_EQ(p_ptr->max_lev, PY_MAX_LEVEL);
	EXPECT_EQ(taken(), welcomes(2, 50));

	// check_experience also mends values below zero, and the level falls from 50 back to 1 with
	// them.
	p_ptr->exp = -5;
	p_ptr->max_exp = -9;
	check_experience();
	EXPECT_EQ(p_ptr->exp, 0);
	EXPECT_EQ(p_ptr->max_exp, 0);
	EXPECT_EQ(p_ptr->lev, 1);
}

// Names an object by its kind, so the takeoff messages can be read.
void sword_namer(char *buf, std::size_t max, const object_type *o, int, int)
{
	std::snprintf(buf, max, "Kind %d", o->k_idx);
}

// A magic knight one level short of 10, in a small room, with kinds of the
// object world: 1 and 2 become the class swords, K_SWORD stays another.
class KnightSword : public Exp {
protected:
	void SetUp() override
	{
		// Must come first: it zeroes the player, which would wipe the class, level and stats set
		// below.
		Exp::SetUp();
		world_.kind(1, TV_SWORD, SV_SWORD_31, 100).weight = 100;
		// The three weights differ (100, 130, 60), so total_weight shows which weapons are
		// carried.
		world_.kind(2, TV_SWORD, SV_SWORD_31 + 1, 100).weight = 130;
		world_.kinds()[K_SWORD].weight = 60;
		// Kinds 1 and 2 are redefined above, so K_SWORD must be neither; the takeoff messages also
		// spell it out as "Kind 3".
		static_assert(K_SWORD == 3);
		object_desc_hook = sword_namer;  // the world puts it back
		std::fill(std::begin(inventory), std::end(inventory), object_type{});
		grid_lay({
			"###",
			"#@#",
			"###",
		});

		// Strong enough for any of the swords.
		for (int i = 0; i < A_MAX; i++) p_ptr->stat_cur[i] = p_ptr->stat_max[i] = 18 + 100;
		p_ptr->pclass = CLASS_MAGIC_KNIGHT;
		p_ptr->pgroove = GROOVE_WATER;
		p_ptr->lev = p_ptr->max_lev = 9;
		p_ptr->exp = p_ptr->max_exp = player_exp_for_level(9);
	}

	// Writes the slot directly, so the equipment count and weight are set by hand. The total is
	// replaced, not added to: anything already in the pack goes uncounted.
	void wield(int k)
	{
		object_prep(&inventory[INVEN_WIELD], k);
		p_ptr->equip_cnt = 1;
		p_ptr->total_weight = inventory[INVEN_WIELD].weight;
	}
	// Gains just enough to land on the threshold of lev, which must lie above the current
	// experience.
	void reach(int lev)
	{
		gain_exp(player_exp_for_level(lev) - p_ptr->exp);
	}
	// A knight at 19 holding another weapon, bettered so it can be told apart.
	void another_weapon_at_nineteen()
	{
		wield(K_SWORD);
		inventory[INVEN_WIELD].to_h = 12;
		p_ptr->lev = p_ptr->max_lev = 19;
		p_ptr->exp = p_ptr->max_exp = player_exp_for_level(19);
		// Kind 2 becomes the sword for level 20, whose sval is two above the first, as level 10
		// takes the one above it.
		world_.kind(2, TV_SWORD, SV_SWORD_31 + 2, 100);
	}

	GlobalGuard<decltype(inventory)> keep_inventory_{inventory};
	ObjectWorld world_;
};

TEST_F(KnightSword, GrowsIntoTheNextSwordAtLevelTen)
{
	wield(1);
	reach(10);
	// A reference to the slot, not a copy, so the later checks see the sword as it grows.
	const object_type &o = inventory[INVEN_WIELD];
	EXPECT_EQ(o.k_idx, 2);
	EXPECT_EQ(o.sval, SV_SWORD_31 + 1);
	EXPECT_EQ(o.pval, 2);
	// The bonuses are half the level, rounded down: 10 gives 5, 11 still 5, 13 gives 6.
	EXPECT_EQ(o.to_h, 5);
	EXPECT_EQ(o.to_d, 5);
	EXPECT_EQ(o.to_a, 5);
	EXPECT_EQ(o.name2, EGO_GROOVE_WATER);
	EXPECT_EQ(p_ptr->total_weight, 130);
	EXPECT_EQ(p_ptr->equip_cnt, 1);
	EXPECT_EQ(taken(), welcomes(10, 10));

	// Between the tens only the bonuses grow.
	reach(11);
	EXPECT_EQ(o.k_idx, 2);
	EXPECT_EQ(o.to_h, 5);
	reach(13);
	EXPECT_EQ(o.to_d, 6);
	EXPECT_EQ(o.name2, EGO_GROOVE_WATER);
}

TEST_F(KnightSword, ARegainedLevelGrowsNothing)
{
	// The level was reached before, so climbing from 9 to 10 sets no new maximum, and the sword
	// grows only with a new maximum.
	p_ptr->max_lev = 10;
	p_ptr->max_exp = player_exp_for_level(10);
	wield(1);
	reach(10);
	EXPECT_EQ(inventory[INVEN_WIELD].k_idx, 1);
	EXPECT_EQ(inventory[INVEN_WIELD].to_h, 0);
}

TEST_F(KnightSword, AnEmptyHandReceivesTheSword)
{
	reach(10);
	EXPECT_EQ(inventory[INVEN_WIELD].k_idx, 2);
	EXPECT_EQ(p_ptr->equip_cnt, 1);
	EXPECT_EQ(p_ptr->total_weight, 130);
}

TEST_F(KnightSword, AnotherWeaponGoesToThePackAndTheSwordTakesItsPlace)
{
	another_weapon_at_nineteen();
	reach(20);
	EXPECT_EQ(inventory[0].k_idx, K_SWORD);
	EXPECT_EQ(inventory[0].to_h, 12);
	EXPECT_EQ(p_ptr->inven_cnt, 1);
	EXPECT_EQ(inventory[INVEN_WIELD].k_idx, 2);
	EXPECT_EQ(inventory[INVEN_WIELD].to_h, 10);
	EXPECT_EQ(p_ptr->equip_cnt, 1);
	EXPECT_EQ(p_ptr->total_weight, 60 + 130);
	// The takeoff message comes before the welcome, and "(a)" is the pack slot the old weapon went
	// to.
	EXPECT_EQ(taken(), (Msgs{"You were wielding Kind 3 (a).", "Welcome to level 20."}));
}

TEST_F(KnightSword, AnotherWeaponFallsToTheFloorFromAFullPack)
{
	// Runs through INVEN_PACK itself, so the slot after the ordinary pack is taken too and the
	// weapon finds no room.
	for (int i = 0; i <= INVEN_PACK; i++) object_prep(&inventory[i], K_JUNK);
	p_ptr->inven_cnt = INVEN_PACK + 1;
	another_weapon_at_nineteen();
	reach(20);
	const s16b floor = cave_o_idx[p_ptr->py][p_ptr->px];
	// Index 0 means an empty grid; stopping here keeps the checks below from reading o_list[0].
	ASSERT_NE(floor, 0);
	EXPECT_EQ(o_list[floor].k_idx, K_SWORD);
	EXPECT_EQ(o_list[floor].to_h, 12);
	EXPECT_EQ(inventory[INVEN_WIELD].k_idx, 2);
	EXPECT_EQ(p_ptr->equip_cnt, 1);
	// The junk was never weighed: wield() set the total to 60, the fall takes that off and the new
	// sword adds 130.
	EXPECT_EQ(p_ptr->total_weight, 130);
	EXPECT_EQ(taken(), (Msgs{"You were wielding Kind 3.", "Welcome to level 20."}));
}

TEST_F(KnightSword, OtherClassesKeepTheirWeapon)
{
	p_ptr->pclass = CLASS_PRIEST;
	wield(1);
	reach(10);
	EXPECT_EQ(inventory[INVEN_WIELD].k_idx, 1);
	EXPECT_EQ(inventory[INVEN_WIELD].to_h, 0);
}

TEST_F(KnightSword, TheHighestLevelLiftsTheCurse)
{
	wield(1);
	inventory[INVEN_WIELD].ident |= IDENT_CURSED;
	p_ptr->lev = p_ptr->max_lev = 49;
	p_ptr->exp = p_ptr->max_exp = player_exp_for_level(49);
	reach(50);
	EXPECT_FALSE(inventory[INVEN_WIELD].ident & IDENT_CURSED);
	// The discount field doubles as the place for the special inscription, here the one for a
	// lifted curse.
	EXPECT_EQ(inventory[INVEN_WIELD].discount, INSCRIP_UNCURSED);
	EXPECT_EQ(inventory[INVEN_WIELD].to_h, 25);
}

}  // namespace
