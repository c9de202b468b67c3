// The world upkeep: its schedule every tenth game turn, stores and
// daylight, food and starvation, regeneration, light fuel, wounds, timed
// states, recall, recharging and sensing, and that it never reads past the
// tables it uses.
#include "world/dungeon.h"

#include "files/options.h"
#include "magic/player_damage.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "monsters/race.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/play_world.h"
#include "world/info.h"
#include "world/location.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts messages equal to the whole text; one that merely contains it does not count.
int count_said(const PlayWorld &game, const std::string &text)
{
	const std::vector<std::string> all = game.messages();
	return static_cast<int>(std::count(all.begin(), all.end(), text));
}

// Damage is dealt by the damage module; until it exists the tests only
// check what the upkeep itself does.
bool damage_is_dealt()
{
	// Tries one point of damage and puts the hit points back, so the caller can go on with the
	// value it set. Callers give the player plenty of hit points first, so that the trial cannot
	// kill him.
	const s16b hp = p_ptr->chp;
	take_hit(1, "a test");
	const bool dealt = p_ptr->chp < hp;
	p_ptr->chp = hp;
	return dealt;
}

// The first named kind of a type, searched from record 1, so that 0 can mean none was found.
// Passing false skips kinds flagged TR3_EASY_KNOW, which the sensing tests do.
int kind_of(int tval, bool easy_know_allowed)
{
	for (int k = 1; k < z_info->k_max; k++) {
		if (k_info[k].tval != tval || !k_info[k].name) continue;
		if (!easy_know_allowed && (k_info[k].flags3 & TR3_EASY_KNOW)) continue;
		return k;
	}
	return 0;
}

void give_light(int fuel)
{
	const int k = kind_of(TV_LITE, true);
	ASSERT_NE(k, 0);
	// The fields below are set after this call, so that they replace whatever it puts there for
	// the kind.
	object_prep(&inventory[INVEN_LIGHT], k);
	inventory[INVEN_LIGHT].number = 1;
	inventory[INVEN_LIGHT].name1 = 0;
	inventory[INVEN_LIGHT].pval = static_cast<s16b>(fuel);
}

// Runs the upkeep n times at one fixed turn. The default of 110 is a multiple of 10 but not of 30
// or 100, so the regular digestion stays out of tests about other things.
void world_steps(int n, s32b at = 110)
{
	for (int i = 0; i < n; i++) {
		// Set again before each step, so that the schedule sees the same turn throughout the loop.
		turn = at;
		process_world();
	}
}

TEST(Upkeep, RunsOnEveryTenthGameTurn)
{
	PlayWorld game;
	game.arrive(1, 80);
	give_light(1000);
	// A long rest lets the hundred turns pass without any keys being scripted. The light's fuel
	// serves as the counter: one unit is burnt at each upkeep, so ten upkeeps take 1000 down to
	// 990.
	p_ptr->resting = 1000;
	turn = 1;
	for (int i = 0; i < 100; i++) ASSERT_TRUE(process_game_turn());
	// Turns 10, 20, ..., 100.
	EXPECT_EQ(inventory[INVEN_LIGHT].pval, 990);
}

TEST(Upkeep, StoresInTheDungeonDaylightInTheTown)
{
	// The cases show a day of 100000 turns, with nightfall at 50000, and a store update every
	// 10000. Being at depth 0 is not enough for daylight: LOC_FUN_MAZE and LOC_DUEL_ARENA get the
	// store update instead, while the location just after the arena gets the sun.
	const struct {
		int depth;
		int location;
		s32b turn;
		cptr expected;   // said
		cptr forbidden;  // not said
	} cases[] = {
		{0, LOC_TOWN, 50000, "The sun has fallen.", "Updating Shops..."},
		{0, LOC_TOWN, 100000, "The sun has risen.", "The sun has fallen."},
		{0, LOC_TOWN, 60000, nullptr, "The sun has fallen."},
		{0, LOC_TOWN, 10000, nullptr, "Updating Shops..."},
		{5, LOC_TOWN, 10000, "Updating Shops...", nullptr},
		{5, LOC_TOWN, 50000, "Updating Shops...", "The sun has fallen."},
		{5, LOC_TOWN, 10010, nullptr, "Updating Shops..."},
		{0, LOC_FUN_MAZE, 10000, "Updating Shops...", nullptr},
		{0, LOC_DUEL_ARENA, 100000, "Done.", "The sun has risen."},
		{0, LOC_DUEL_ARENA + 1, 100000, "The sun has risen.", "Updating Shops..."},
	};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(0, 81);
		// Changes the record alone; the level made by arrive() stays, which is enough for the
		// schedule to choose its branch.
		p_ptr->depth = static_cast<s16b>(c.depth);
		p_ptr->location = static_cast<s16b>(c.location);
		// Set ahead of the step because the shop messages are the only sign of a store update this
		// test looks for.
		cheat_xtra = TRUE;
		world_steps(1, c.turn);
		const std::string where = "depth " + std::to_string(c.depth) + " location " +
		                          std::to_string(c.location) + " turn " + std::to_string(c.turn);
		if (c.expected) {
			EXPECT_TRUE(game.said(c.expected)) << where;
		}
		if (c.forbidden) {
			EXPECT_FALSE(game.said(c.forbidden)) << where;
		}
	}
}

TEST(Upkeep, FoodIsDigestedEveryHundredTurns)
{
	// At speed 110 the cost is 20. Regeneration adds 30, for 50 in all, and slow digestion takes
	// off 10. Speed 120 costs 40 and the top speed 98, so 2000 becomes 1902. The last case loses
	// 100 on a turn that is no multiple of 100: an overfull player digests at every upkeep.
	const struct {
		int food;
		int speed;
		bool regenerate, slow_digest;
		s32b turn;
		int after;
	} cases[] = {
		{2000, 110, false, false, 100, 1980},
		{2000, 110, false, false, 110, 2000},
		{2000, 110, true, false, 100, 1950},
		{2000, 110, false, true, 100, 1990},
		{2000, 120, false, false, 200, 1960},
		{2000, 400, false, false, 300, 1902},  // a speed past the table counts as 199
		{2000, 0, false, true, 300, 1999},     // never less than one
		{15100, 110, false, false, 110, 15000},
	};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(1, 82);
		p_ptr->food = static_cast<s16b>(c.food);
		p_ptr->pspeed = static_cast<s16b>(c.speed);
		p_ptr->regenerate = c.regenerate;
		p_ptr->slow_digest = c.slow_digest;
		world_steps(1, c.turn);
		EXPECT_EQ(p_ptr->food, c.after) << c.food << " at speed " << c.speed << " turn " << c.turn;
	}
}

// Run on turn 100, when other races digest: the result of 14999 shows that the food is set
// outright, since subtracting from 300 could only give less.
TEST(Upkeep, NoHungerRaceIsAlwaysFed)
{
	PlayWorld game;
	game.arrive(1, 83);
	p_ptr->prace = RACE_NO_HUNGER;
	p_ptr->food = 300;
	world_steps(1, 100);
	EXPECT_EQ(p_ptr->food, 14999);
}

TEST(Upkeep, StarvationHurtsAndHungerMakesYouFaint)
{
	PlayWorld game;
	game.arrive(1, 84);
	p_ptr->mhp = p_ptr->chp = 100;
	// Asked after the hit points are set and before the step, because the trial needs a healthy
	// player and the 95 below holds only if damage is really dealt.
	const bool dealt = damage_is_dealt();
	p_ptr->food = 50;
	world_steps(1);
	if (dealt) {
		EXPECT_EQ(p_ptr->chp, 95);
	}

	// Weak from hunger: fainting comes sooner or later.
	p_ptr->chp = 100;
	p_ptr->food = 400;
	bool fainted = false;
	// Fainting is a matter of chance, so the test allows up to 100 steps and stops at the first
	// faint. The food stays in the weak range, as turn 110 brings no regular digestion.
	for (int i = 0; i < 100 && !fainted; i++) {
		world_steps(1);
		fainted = p_ptr->paralyzed > 0;
	}
	EXPECT_TRUE(fainted);
	EXPECT_TRUE(game.said("You faint from the lack of food."));
}

// Hit points grow through a fraction of 65536 parts. Four steps of 21142 make 84568, which is one
// whole point and 19032 left over, so 50 becomes 51; three steps make 63426 and give no point yet.
TEST(Upkeep, HitAndSpellPointsRegenerateByFoodAndState)
{
	const struct {
		cptr what;
		int food;
		bool resting;
		bool paralyzed;
		int steps;
		int hp_after;
		int frac_after;
	} cases[] = {
		// 100 x 197 + 1442 = 21142 sixty-five-thousandths a step.
		{"fed, 3 steps", 5000, false, false, 3, 50, 3 * 21142},
		{"fed, 4 steps", 5000, false, false, 4, 51, 4 * 21142 - 65536},
		// Resting doubles the rate: 40842 a step.
		{"resting, 2 steps", 5000, true, false, 2, 51, 2 * 40842 - 65536},
		// Paralysis stops all but the base amount.
		{"paralysed", 5000, false, true, 4, 50, 4 * 1442},
		// 100 x 98 + 1442 when merely fed.
		{"hungry", 800, false, false, 6, 51, 6 * 11242 - 65536},
	};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(1, 85);
		p_ptr->mhp = 100;
		p_ptr->chp = 50;
		p_ptr->chp_frac = 0;
		p_ptr->food = static_cast<s16b>(c.food);
		for (int i = 0; i < c.steps; i++) {
			// Both states count down by themselves, so they are set again before each step to keep
			// the rate constant.
			p_ptr->resting = c.resting ? 50 : 0;
			p_ptr->paralyzed = c.paralyzed ? 50 : 0;
			world_steps(1);
		}
		EXPECT_EQ(p_ptr->chp, c.hp_after) << c.what;
		EXPECT_EQ(p_ptr->chp_frac, c.frac_after) << c.what;
	}

	// Spell points use the same scheme with a smaller base, 524 in place of 1442. One step adds
	// 20224.
	PlayWorld game;
	game.arrive(1, 86);
	p_ptr->msp = 100;
	p_ptr->csp = 50;
	p_ptr->csp_frac = 0;
	world_steps(4);
	EXPECT_EQ(p_ptr->csp, 51);  // 4 x (100 x 197 + 524) = 80896
	// 65000 + 20224 = 85224 passes 65536, so the last point is gained. At the maximum the
	// remainder is dropped, which is why the fraction must end at 0 and not at 19688.
	p_ptr->csp = 99;
	p_ptr->csp_frac = 65000;
	world_steps(1);
	EXPECT_EQ(p_ptr->csp, 100);
	EXPECT_EQ(p_ptr->csp_frac, 0);
}

// One spell point goes at each step, so three steps take 50 to 47 where other players would be
// gaining.
TEST(Upkeep, TransformedStudentPaysInsteadOfRegenerating)
{
	PlayWorld game;
	game.arrive(1, 87);
	p_ptr->msp = 100;
	p_ptr->csp = 50;
	p_ptr->mag_student = 1;
	world_steps(3);
	EXPECT_EQ(p_ptr->csp, 47);
}

TEST(Upkeep, MimicPaysByTheLevelOfItsRace)
{
	PlayWorld game;
	game.arrive(1, 88);
	p_ptr->msp = 100;
	p_ptr->lev = 10;
	p_ptr->mimic = 1;
	p_ptr->mimic_idx = 30000;  // no such race: counts as level 0
	p_ptr->csp = 50;
	// The turn moves on by 10 because the price depends on it. A race of level 0 costs one point
	// at each of the six upkeeps from 10 to 60, so 50 becomes 44.
	for (s32b t = 10; t <= 60; t += 10) world_steps(1, t);
	EXPECT_EQ(p_ptr->csp, 44);

	// A race above the player's level: only on multiples of 30.
	int high = 0;
	// Finds the first named race above level 10, the player's level set earlier.
	for (int r = 1; r < z_info->r_max && !high; r++)
		if (r_info[r].name && r_info[r].level > 10) high = r;
	ASSERT_NE(high, 0);
	p_ptr->mimic_idx = static_cast<s16b>(high);
	p_ptr->csp = 50;
	// Nine upkeeps, but only turns 30, 60 and 90 cost a point, so 50 becomes 47.
	for (s32b t = 10; t <= 90; t += 10) world_steps(1, t);
	EXPECT_EQ(p_ptr->csp, 47);
}

TEST(Upkeep, LightBurnsDownWithItsWarnings)
{
	PlayWorld game;
	game.arrive(1, 89);
	give_light(100);
	// Cleared so that the PW_EQUIP seen below must come from this step.
	p_ptr->window = 0;
	world_steps(1);
	EXPECT_EQ(inventory[INVEN_LIGHT].pval, 99);
	EXPECT_TRUE(p_ptr->window & PW_EQUIP);
	world_steps(99);
	EXPECT_EQ(inventory[INVEN_LIGHT].pval, 0);
	// Nine fits one warning at each ten from 90 down to 10; at 0 the other message takes its
	// place.
	EXPECT_EQ(count_said(game, "Your light is growing faint."), 9);
	EXPECT_EQ(count_said(game, "Your light has gone out!"), 1);
	// A spent light must neither go below 0 nor announce its end a second time.
	world_steps(5);
	EXPECT_EQ(inventory[INVEN_LIGHT].pval, 0);
	EXPECT_EQ(count_said(game, "Your light has gone out!"), 1);
}

TEST(Upkeep, BlindLightNeverGoesOut)
{
	PlayWorld game;
	game.arrive(1, 90);
	give_light(20);
	// Long enough to outlast the 50 steps, since blindness also counts down. The fuel falls from
	// 20 to 1 and is held there, and the usual warning at 10 stays away because the player cannot
	// see.
	p_ptr->blind = 1000;
	world_steps(50);
	EXPECT_EQ(inventory[INVEN_LIGHT].pval, 1);
	EXPECT_FALSE(game.said("Your light has gone out!"));
	EXPECT_FALSE(game.said("Your light is growing faint."));
}

// Cuts and poison each shrink by adj_con_fix plus one. With a value of 1 a cut of 50 becomes 48,
// and with 9 it becomes 40. The indexes 500 and -4 check that the lookup is clamped to the table's
// ends.
TEST(Upkeep, WoundsHealByConstitutionButDeepCutsDoNot)
{
	const struct {
		int con_ind;
		int cut;
		int cut_after;
		int poisoned;
		int poisoned_after;
	} cases[] = {
		{11, 50, 48, 30, 28},     // adj_con_fix 1
		{0, 50, 49, 30, 29},      // adj_con_fix 0
		{37, 50, 40, 30, 20},     // adj_con_fix 9
		{500, 50, 40, 30, 20},    // an index past the table counts as its top
		{-4, 50, 49, 30, 29},     // and one below as its bottom
		{11, 1500, 1500, 0, 0},   // a deep cut stays
	};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(1, 91);
		p_ptr->mhp = p_ptr->chp = 200;
		const bool dealt = damage_is_dealt();
		p_ptr->stat_ind[A_CON] = static_cast<s16b>(c.con_ind);
		p_ptr->cut = static_cast<s16b>(c.cut);
		p_ptr->poisoned = static_cast<s16b>(c.poisoned);
		world_steps(1);
		EXPECT_EQ(p_ptr->cut, c.cut_after) << "con " << c.con_ind << " cut " << c.cut;
		EXPECT_EQ(p_ptr->poisoned, c.poisoned_after) << "con " << c.con_ind;
		// This row has no poison, so the three points lost come from the deep cut alone. The other
		// rows do not check hit points.
		if (dealt && c.cut == 1500) {
			EXPECT_EQ(p_ptr->chp, 197);
		}
	}
}

// Three timers of different kinds lose one each in a single step; hero starts at 1 to show that a
// state ends exactly at 0.
TEST(Upkeep, TimedStatesCountDown)
{
	PlayWorld game;
	game.arrive(1, 92);
	p_ptr->blind = 3;
	p_ptr->hero = 1;
	p_ptr->oppose_fire = 10;
	p_ptr->delivery_time = 0;
	world_steps(1);
	EXPECT_EQ(p_ptr->blind, 2);
	EXPECT_EQ(p_ptr->hero, 0);
	EXPECT_EQ(p_ptr->oppose_fire, 9);
}

// From below, recall leads to depth 0. From the surface it leads to the deepest level reached, but
// at least to 1, as the case with max_depth 0 shows.
TEST(Upkeep, RecallTakesThePlayerUpOrDown)
{
	const struct {
		int depth, max_depth, after;
		cptr message;
	} cases[] = {
		{5, 5, 0, "You feel yourself yanked upwards!"},
		{0, 0, 1, "You feel yourself yanked downwards!"},
		{0, 7, 7, "You feel yourself yanked downwards!"},
	};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(c.depth, 93);
		p_ptr->max_depth = static_cast<s16b>(c.max_depth);
		// Two steps separate the countdown from its effect: the first takes it to 1 and must not
		// yet mark the level as left, the second fires.
		p_ptr->word_recall = 2;
		world_steps(1);
		EXPECT_FALSE(p_ptr->leaving);
		world_steps(1);
		EXPECT_TRUE(p_ptr->leaving);
		EXPECT_EQ(p_ptr->depth, c.after);
		EXPECT_TRUE(game.said(c.message)) << c.message;
		EXPECT_TRUE(p_ptr->redraw & PR_STATUS);
	}
}

TEST(Upkeep, RodsAndActivationsRecharge)
{
	PlayWorld game;
	game.arrive(1, 94);
	const int rod = kind_of(TV_ROD, true);
	ASSERT_NE(rod, 0);
	object_prep(&inventory[0], rod);
	inventory[0].number = 1;
	inventory[0].pval = 2;
	const int k = kind_of(TV_SWORD, true);
	ASSERT_NE(k, 0);
	object_prep(&inventory[INVEN_WIELD], k);
	inventory[INVEN_WIELD].number = 1;
	inventory[INVEN_WIELD].timeout = 1;
	// Both flag words are cleared so that the checks below see only what the upkeep raised.
	p_ptr->window = 0;
	p_ptr->notice = 0;
	world_steps(1);
	EXPECT_EQ(inventory[0].pval, 1);
	EXPECT_EQ(inventory[INVEN_WIELD].timeout, 0);
	EXPECT_TRUE(p_ptr->window & PW_EQUIP);
	// The rod still has one step to go. Combining is asked for only when it reaches 0, which the
	// second step brings.
	EXPECT_FALSE(p_ptr->notice & PN_COMBINE);
	world_steps(1);
	EXPECT_EQ(inventory[0].pval, 0);
	EXPECT_TRUE(p_ptr->notice & PN_COMBINE);
}

TEST(Upkeep, SensingGivesTheFeelingOfTheClass)
{
	// Heavy sensing names the exact quality, while light sensing is vaguer: a plain sword gives no
	// feeling, and an ego item is merely good. For the heavy kind a curse outweighs the ego,
	// turning excellent into worthless.
	const struct {
		bool heavy;
		int to_h;
		byte ident;
		int name2;
		int feeling;  // 0: nothing felt
	} cases[] = {
		{true, 5, 0, 0, INSCRIP_GOOD},
		{true, 0, 0, 0, INSCRIP_AVERAGE},
		{true, 0, IDENT_CURSED, 0, INSCRIP_CURSED},
		{true, 0, IDENT_CURSED, 1, INSCRIP_WORTHLESS},
		{true, 3, 0, 1, INSCRIP_EXCELLENT},
		{false, 5, 0, 0, INSCRIP_GOOD},
		{false, 0, 0, 0, 0},
		{false, 0, IDENT_BROKEN, 0, INSCRIP_BROKEN},
		{false, 0, 0, 1, INSCRIP_GOOD},
	};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(1, 95);
		// A class that senses on every step.
		player_class senser = c_info[0];
		senser.sense_base = 0;
		// Replaces the whole flag word of the copied class, so the cases differ only in how
		// strongly it senses.
		senser.flags = c.heavy ? CF_PSEUDO_ID_HEAVY : 0;
		cp_ptr = &senser;
		const int k = kind_of(TV_SWORD, false);
		ASSERT_NE(k, 0);
		object_type &o = inventory[INVEN_WIELD];
		object_prep(&o, k);
		o.number = 1;
		o.to_h = static_cast<s16b>(c.to_h);
		// The other bonuses are zeroed so that to_h alone decides whether the sword counts as
		// good.
		o.to_d = 0;
		o.to_a = 0;
		o.ident = c.ident;
		o.name2 = static_cast<byte>(c.name2);
		world_steps(1);
		const std::string what = std::string(c.heavy ? "heavy" : "light") + " to_h " + std::to_string(c.to_h) +
		                         " ident " + std::to_string(c.ident) + " ego " + std::to_string(c.name2);
		// The feeling is stored in the discount field, and IDENT_SENSE marks that it was given;
		// both must stay clear when nothing is felt.
		EXPECT_EQ(o.discount, c.feeling) << what;
		EXPECT_EQ((o.ident & IDENT_SENSE) != 0, c.feeling != 0) << what;
		// The message must begin with the first phrase and name slot (a), the wielded weapon. The
		// item's name in between is left open, as it depends on the kind found.
		bool told = false;
		for (const std::string &m : game.messages())
			if (m.rfind("You feel the ", 0) == 0 && m.find(" (a) you are ") != std::string::npos) told = true;
		EXPECT_EQ(told, c.feeling != 0) << what;
		// The class record dies at the end of this pass, so the global is moved off it first.
		cp_ptr = &c_info[0];
	}
}

// The same to_h of 5 makes a sword feel good to a class that senses. Without a class, and at level
// 0, twenty steps must pass with no feeling.
TEST(Upkeep, NoClassSensesNothing)
{
	PlayWorld game;
	game.arrive(1, 96);
	cp_ptr = nullptr;
	p_ptr->lev = 0;
	const int k = kind_of(TV_SWORD, false);
	ASSERT_NE(k, 0);
	object_prep(&inventory[INVEN_WIELD], k);
	inventory[INVEN_WIELD].number = 1;
	inventory[INVEN_WIELD].to_h = 5;
	world_steps(20);
	EXPECT_EQ(inventory[INVEN_WIELD].discount, 0);
}

}  // namespace
