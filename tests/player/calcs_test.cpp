// The recomputations on small characters built here: a race and a class row
// set directly, a few object kinds, and the items worn.  Stats of 10 give
// no table bonus at all, so each case shows only what it changes.
#include "player/calcs.h"

#include "files/options.h"
#include "magic/project.h"
#include "monsters/race.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/message_capture.h"
#include "support/scripted_rand.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Kinds of the fixture.
enum : int {
	// Numbering starts at 1 because the case tables use 0 for an empty slot. K_MAX sizes kinds_
	// and serves as k_max.
	K_SWORD = 1,    // 12 lb
	K_MAIL,         // body armour, 40 lb
	K_RING,         // to-hit ring
	K_AMULET,       // strength amulet
	K_GLOVES,
	K_GLOVES_FA,    // gloves of free action
	K_BOW,          // arrows x2
	K_TORCH,
	K_LANTERN,
	K_MECHA,
	K_SHIELD,
	K_POLEARM,
	K_MAX,
};

// Gives each test a small world of its own. The guards at the end of the class take their copies
// when the fixture is constructed, before SetUp points the globals at the members here; tests then
// adjust race_, class_, kinds_ and the worn items and call the recomputation themselves.
class Calcs : public ::testing::Test {
protected:
	void SetUp() override
	{
		limits_.k_max = K_MAX;
		// Valid race indices are 0 to 2. ATakenFormLendsItsNature relies on 3 being the first one
		// out of range.
		limits_.r_max = 3;
		z_info = &limits_;
		// Sized once, before k_info takes its address below. Growing the vector later would leave
		// k_info dangling; kind() and the tests write to entries in place.
		kinds_.assign(K_MAX, object_kind{});
		kind(K_SWORD, TV_SWORD, 1, 120);
		kind(K_MAIL, TV_HARD_ARMOR, 1, 400);
		kind(K_RING, TV_RING, 1, 1);
		kind(K_AMULET, TV_AMULET, 1, 3).flags1 = TR1_STR;
		kind(K_GLOVES, TV_GLOVES, 1, 10);
		kind(K_GLOVES_FA, TV_GLOVES, 2, 10).flags3 = TR3_FREE_ACT;
		kind(K_BOW, TV_BOW, 12, 30);
		kind(K_TORCH, TV_LITE, SV_LITE_TORCH, 30);
		kind(K_LANTERN, TV_LITE, SV_LITE_LANTERN, 50);
		kind(K_MECHA, TV_MECHAS, 0, 30000);
		kind(K_SHIELD, TV_SHIELD, 1, 60);
		kind(K_POLEARM, TV_POLEARM, 1, 150);
		k_info = kinds_.data();
		races_.assign(3, monster_race{});
		r_info = races_.data();

		*p_ptr = player_type{};
		race_ = player_race{};
		class_ = player_class{};
		// These three feed the blows sum: strength factor times att_multiply, divided by the
		// weapon's weight or min_weight if that is larger, then capped by max_attacks.
		class_.max_attacks = 6;
		class_.min_weight = 30;
		class_.att_multiply = 5;
		rp_ptr = &race_;
		cp_ptr = &class_;
		mp_ptr = &class_.spells;
		p_ptr->lev = 1;
		for (int i = 0; i < A_MAX; i++) p_ptr->stat_max[i] = p_ptr->stat_cur[i] = 10;
		for (object_type &o : inventory) o = object_type{};
		adult_maximize = false;
		view_reduce_lite = false;
		// Zero lets the handicap and spell messages through. Tests set it to 1 to check or obtain
		// silence.
		character_xtra = 0;
	}
	object_kind &kind(int k, int tval, int sval, int weight)
	{
		// The entry is returned by reference so that SetUp can add flags in the same statement.
		object_kind &k_ref = kinds_[k];
		k_ref.tval = static_cast<byte>(tval);
		k_ref.sval = static_cast<byte>(sval);
		k_ref.weight = static_cast<s16b>(weight);
		k_ref.cost = 10;
		return k_ref;
	}
	// Puts a new object of a kind into an equipment slot; known unless told.
	object_type &wear(int slot, int k, bool known = true)
	{
		// Prepares the slot afresh from the kind, so a case can wear over the previous item. Set
		// pval, weight or bonuses on the returned reference afterwards, or the next wear() loses
		// them. Flags are different: they are set on the kind.
		object_prep(&inventory[slot], k);
		if (known) inventory[slot].ident |= IDENT_KNOWN;
		return inventory[slot];
	}
	void set_stat(int stat, int value)
	{
		// Sets maximum and current together. A test that needs a drained stat must change one of
		// them afterwards, as StatsTakeRaceAndClassOnlyWhenMaximized does.
		p_ptr->stat_max[stat] = p_ptr->stat_cur[stat] = static_cast<s16b>(value);
	}

	player_race race_{};
	player_class class_{};
	std::vector<object_kind> kinds_;
	std::vector<monster_race> races_;
	maxima limits_{};

private:
	// The guards are declared after race_, class_ and the vectors, so they are destroyed first,
	// while the storage the globals point to still exists. Keep new guards below the data they
	// cover.
	GlobalGuard<decltype(inventory)> keep_inventory_{inventory};
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	GlobalGuard<decltype(rp_ptr)> keep_race_{rp_ptr};
	GlobalGuard<decltype(cp_ptr)> keep_class_{cp_ptr};
	GlobalGuard<decltype(mp_ptr)> keep_magic_{mp_ptr};
	GlobalGuard<decltype(k_info)> keep_k_{k_info};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(character_xtra)> keep_xtra_{character_xtra};
	RandGuard keep_rand_;
};

TEST_F(Calcs, ToHitAndArmourTotalsKeepTheWeaponsOwnAndTheUnknownApart)
{
	// Above 18 a stat is stored as 18 plus its percentile, so 118 means 18/100.
	set_stat(A_STR, 118);
	set_stat(A_DEX, 118);
	object_type &sword = wear(INVEN_WIELD, K_SWORD);
	sword.to_h = 5;
	sword.to_d = 3;
	object_type &mail = wear(INVEN_BODY, K_MAIL);
	mail.ac = 10;
	mail.to_a = 4;
	mail.to_h = 2;
	// Left unknown, so its bonuses count in the real totals but not in the dis_ ones shown to the
	// player.
	object_type &ring = wear(INVEN_LEFT, K_RING, false);
	ring.to_a = 3;
	ring.to_h = 1;
	ring.to_d = 2;

	// The sword's own +5 and +3 stay out of the totals. To hit is mail 2, ring 1 and stats 11,
	// making 14; the displayed figure leaves out the ring and is 13.
	calc_bonuses();

	// 18/100 strength and dexterity: +11 to hit, +6 to damage, +6 armour.
	EXPECT_EQ(p_ptr->to_h, 2 + 1 + 11);
	EXPECT_EQ(p_ptr->dis_to_h, 2 + 11);
	EXPECT_EQ(p_ptr->to_d, 2 + 6);
	EXPECT_EQ(p_ptr->dis_to_d, 6);
	EXPECT_EQ(p_ptr->ac, 10);
	EXPECT_EQ(p_ptr->dis_ac, 10);
	EXPECT_EQ(p_ptr->to_a, 4 + 3 + 6);
	EXPECT_EQ(p_ptr->dis_to_a, 4 + 6);
	EXPECT_TRUE(p_ptr->redraw & PR_ARMOR);

	// Nothing accumulates from one call to the next.
	p_ptr->redraw = 0;
	// With nothing changed the totals must come out the same and no redraw may be asked for, which
	// shows that each call starts its sums from zero and compares with the last result.
	calc_bonuses();
	EXPECT_EQ(p_ptr->to_h, 14);
	EXPECT_EQ(p_ptr->to_a, 13);
	EXPECT_FALSE(p_ptr->redraw & (PR_ARMOR | PR_STATS | PR_SPEED));
}

TEST_F(Calcs, StatsTakeRaceAndClassOnlyWhenMaximized)
{
	race_.r_adj[A_STR] = 2;
	class_.c_adj[A_STR] = 1;
	set_stat(A_STR, 16);
	// Maximum above current: stat_top is worked out from 18 and stat_use from 16.
	p_ptr->stat_max[A_STR] = 18;
	wear(INVEN_NECK, K_AMULET).pval = 1;

	calc_bonuses();
	EXPECT_EQ(p_ptr->stat_add[A_STR], 1);
	EXPECT_EQ(p_ptr->stat_use[A_STR], 17);
	// From 18 on, one point of bonus is worth ten percentiles, so 18 + 1 becomes 18/10, stored as
	// 28.
	EXPECT_EQ(p_ptr->stat_top[A_STR], 28);
	// Indices start at a stat of 3, so 17 gives 14.
	EXPECT_EQ(p_ptr->stat_ind[A_STR], 14);
	EXPECT_TRUE(p_ptr->redraw & PR_STATS);

	adult_maximize = true;
	calc_bonuses();
	EXPECT_EQ(p_ptr->stat_use[A_STR], 38);  // 16 -> 17 -> 18 -> 18/10 -> 18/20
	// Amulet 1, race 2 and class 1 make four steps: 18, 28, 38, 48, 58.
	EXPECT_EQ(p_ptr->stat_top[A_STR], 58);
	// 18 has index 15 and each full ten percentiles add one, so 18/20 gives 17.
	EXPECT_EQ(p_ptr->stat_ind[A_STR], 17);
}

TEST_F(Calcs, ChangedIndicesAskForHitPointsAndMana)
{
	class_.spell_book = TV_MAGIC_BOOK;
	class_.spell_stat = A_INT;
	calc_bonuses();
	// The first call moves the indices away from zero and raises flags of its own. Clearing them
	// here lets the exact comparisons below see just the stat under test.
	p_ptr->update = 0;

	set_stat(A_CON, 18);
	calc_bonuses();
	EXPECT_EQ(p_ptr->update, PU_HP);

	p_ptr->update = 0;
	set_stat(A_WIS, 18);
	calc_bonuses();
	EXPECT_EQ(p_ptr->update, 0u) << "wisdom does not feed an arcane caster";

	set_stat(A_INT, 18);
	calc_bonuses();
	EXPECT_EQ(p_ptr->update, PU_MANA | PU_SPELLS);
}

TEST_F(Calcs, SpeedFromTheWeightCarried)
{
	// Strength 10: a limit of 120 lb, slowing from 60 lb, one point per 12.
	struct Case {
		s32b weight;
		bool mecha;
		s16b food;
		bool searching;
		int speed;
	};
	// Weights are in tenths of a pound. 719 is 119 over the 600 threshold and costs nothing, 720
	// costs one point, and 1000 costs 400 / 120 = 3. Riding takes the mecha's own 30000 off, so
	// 31000 slows like 1000; without it the loss of 253 stops at speed 0. Food from 15000 and
	// searching each cost 10, and they add up.
	const Case cases[] = {
		{600, false, 0, false, 110},   {719, false, 0, false, 110}, {720, false, 0, false, 109},
		{1000, false, 0, false, 107},  {31000, true, 0, false, 107}, {31000, false, 0, false, 0},
		{0, false, 15000, false, 100}, {0, false, 14999, true, 100}, {0, false, 15000, true, 90},
	};
	for (const Case &c : cases) {
		// Emptied each time, or the mecha of one case would go on carrying the next.
		inventory[INVEN_RIDING] = object_type{};
		if (c.mecha) wear(INVEN_RIDING, K_MECHA);
		// Set directly, because the speed depends on this field and not on a sum over the worn
		// items.
		p_ptr->total_weight = c.weight;
		p_ptr->food = c.food;
		p_ptr->searching = c.searching;
		calc_bonuses();
		EXPECT_EQ(p_ptr->pspeed, c.speed) << c.weight << (c.mecha ? " riding" : "");
	}
}

TEST_F(Calcs, BlowsFromTheBlowsTable)
{
	// 18/100 strength and dexterity: a strength factor of 120 and a
	// dexterity index of 6.
	set_stat(A_STR, 118);
	set_stat(A_DEX, 118);
	// extra is the pval of a ring that grants blows; 0 means no ring is worn.
	struct Case {
		int weight, min_weight, max_attacks, extra;
		int blows;
	};
	// The divisor is the heavier of weapon and min_weight, so 60 against 200 divides by 200. Extra
	// blows are added last: 4 + 1 passes the class cap of 4, and 5 - 9 = -4 is raised to 1.
	const Case cases[] = {
		{120, 30, 6, 0, 5},   // 120 x 5 / 120 = 5: row 5, column 6
		{120, 30, 4, 0, 4},   // capped by the class
		{120, 30, 4, 1, 5},   // extra blows come after the cap
		{60, 200, 6, 0, 4},   // the class's least weight: 600 / 200 = 3
		{30, 30, 6, 0, 5},    // 600 / 30 = 20, at most row 11
		{0, 0, 6, 0, 5},      // weightless: no division by zero
		{120, 30, 6, -9, 1},  // never below one
	};
	for (const Case &c : cases) {
		class_.min_weight = static_cast<u16b>(c.min_weight);
		class_.max_attacks = static_cast<u16b>(c.max_attacks);
		wear(INVEN_WIELD, K_SWORD).weight = static_cast<s16b>(c.weight);
		inventory[INVEN_LEFT] = object_type{};
		if (c.extra) {
			// The flag stays on the kind for later cases, which is harmless because the slot is
			// cleared at the start of each one.
			kinds_[K_RING].flags1 = TR1_BLOWS;
			wear(INVEN_LEFT, K_RING).pval = static_cast<s16b>(c.extra);
		}
		calc_bonuses();
		EXPECT_EQ(p_ptr->num_blow, c.blows) << c.weight << " " << c.min_weight;
	}

	inventory[INVEN_WIELD] = object_type{};
	calc_bonuses();
	EXPECT_EQ(p_ptr->num_blow, 1) << "bare hands";
}

TEST_F(Calcs, HeavyWeaponAndBowMessagesOnChange)
{
	MessageCapture log;
	// Strength 10 holds 14 lb.
	wear(INVEN_WIELD, K_SWORD).weight = 200;
	kinds_[K_RING].flags1 = TR1_BLOWS;
	wear(INVEN_LEFT, K_RING).pval = 2;
	calc_bonuses();
	EXPECT_TRUE(p_ptr->heavy_wield);
	EXPECT_EQ(p_ptr->num_blow, 1) << "extra blows need a weapon one can wield";
	// The penalty is twice the pounds above the limit: 2 x (14 - 20) = -12.
	EXPECT_EQ(p_ptr->to_h, 2 * (14 - 20));
	calc_bonuses();  // unchanged: no second message

	// 10 lb is within the 14 lb limit, so the heavy state ends while the weapon is still held.
	// That gives a different message from emptying the slot, which is why the weapon is made heavy
	// again before it is taken off.
	inventory[INVEN_WIELD].weight = 100;
	calc_bonuses();
	wear(INVEN_WIELD, K_SWORD).weight = 200;
	calc_bonuses();
	inventory[INVEN_WIELD] = object_type{};
	calc_bonuses();

	wear(INVEN_SHOOT, K_BOW).weight = 300;
	calc_bonuses();
	EXPECT_TRUE(p_ptr->heavy_shoot);
	inventory[INVEN_SHOOT].weight = 30;
	calc_bonuses();
	inventory[INVEN_SHOOT].weight = 300;
	calc_bonuses();
	inventory[INVEN_SHOOT] = object_type{};
	calc_bonuses();

	// Comparing the whole list in order also proves that the repeated call above added nothing.
	EXPECT_EQ(log.messages(), (std::vector<std::string>{
		"You have trouble wielding such a heavy weapon.",
		"You have no trouble wielding your weapon.",
		"You have trouble wielding such a heavy weapon.",
		"You feel relieved to put down your heavy weapon.",
		"You have trouble wielding such a heavy bow.",
		"You have no trouble wielding your bow.",
		"You have trouble wielding such a heavy bow.",
		"You feel relieved to put down your heavy bow.",
	}));

	// While a game is set up the handicaps change silently.
	character_xtra = 1;
	wear(INVEN_WIELD, K_SWORD).weight = 200;
	calc_bonuses();
	EXPECT_EQ(log.messages().size(), 8u);
}

TEST_F(Calcs, BowsByKind)
{
	// Extra shots come at levels 20 and 40 and go to the arrow bow here; the bolt case at level 40
	// stays at one.
	class_.flags = CF_EXTRA_SHOT;
	struct Case {
		int sval, lev, might, shots;
		int tval, mult, fire;
	};
	// The sval sets ammunition and multiplier. The unlisted 7 yields no ammunition and multiplier
	// 0 but still one shot. Might adds to the multiplier and stops at 0 (2 - 3), while shots stop
	// at 1 (1 - 2).
	const Case cases[] = {
		{2, 1, 0, 0, TV_SHOTS, 2, 1},    {12, 1, 0, 0, TV_ARROWS, 2, 1}, {13, 1, 0, 0, TV_ARROWS, 3, 1},
		{23, 1, 0, 0, TV_BOLTS, 3, 1},   {24, 1, 0, 0, TV_BOLTS, 4, 1},  {7, 1, 0, 0, 0, 0, 1},
		{12, 20, 0, 0, TV_ARROWS, 2, 2}, {12, 40, 0, 0, TV_ARROWS, 2, 3}, {23, 40, 0, 0, TV_BOLTS, 3, 1},
		{12, 1, 1, 1, TV_ARROWS, 3, 2},  {12, 1, -3, -2, TV_ARROWS, 0, 1},
	};
	for (const Case &c : cases) {
		p_ptr->lev = static_cast<s16b>(c.lev);
		object_type &bow = wear(INVEN_SHOOT, K_BOW);
		// Changed on the object alone, so one bow kind serves for every launcher in the table.
		bow.sval = static_cast<byte>(c.sval);
		inventory[INVEN_LEFT] = object_type{};
		inventory[INVEN_RIGHT] = object_type{};
		if (c.might) {
			kinds_[K_RING].flags1 = TR1_MIGHT;
			wear(INVEN_LEFT, K_RING).pval = static_cast<s16b>(c.might);
		}
		if (c.shots) {
			// Replaces the amulet's strength flag, so its pval grants shots and leaves the stats
			// alone. It sits in a ring slot because the neck is not needed for the bonus to count.
			kinds_[K_AMULET].flags1 = TR1_SHOTS;
			wear(INVEN_RIGHT, K_AMULET).pval = static_cast<s16b>(c.shots);
		}
		calc_bonuses();
		EXPECT_EQ(p_ptr->ammo_tval, c.tval) << c.sval << " at " << c.lev;
		EXPECT_EQ(p_ptr->ammo_mult, c.mult) << c.sval << " at " << c.lev;
		EXPECT_EQ(p_ptr->num_fire, c.fire) << c.sval << " at " << c.lev;
	}

	for (object_type &o : inventory) o = object_type{};
	calc_bonuses();
	EXPECT_EQ(p_ptr->num_fire, 0) << "no bow, no shots";
}

TEST_F(Calcs, TimedStatesAndTechniques)
{
	p_ptr->lev = 10;
	struct Case {
		const char *name;
		// Sets one state on a freshly wiped player. The lambdas capture nothing, since p_ptr is
		// global.
		std::function<void()> set;
		int to_h, to_d, to_a, speed;
	};
	const Case cases[] = {
		{"heavy stun", [] { p_ptr->stun = 51; }, -20, -20, 0, 110},
		{"stun", [] { p_ptr->stun = 50; }, -5, -5, 0, 110},
		{"invulnerable", [] { p_ptr->invuln = 1; }, 0, 0, 100, 110},
		{"blessed", [] { p_ptr->blessed = 1; }, 10, 0, 5, 110},
		{"shield", [] { p_ptr->shield = 1; }, 0, 0, 50, 110},
		{"hero", [] { p_ptr->hero = 1; }, 12, 0, 0, 110},
		{"berserk", [] { p_ptr->shero = 1; }, 24, 0, -10, 110},
		{"kaioken", [] { p_ptr->kaioken = 1; }, 36, 36, 12, 120},
		{"super form", [] { p_ptr->s_sayian = 1; }, 20, 20, 10, 140},
		{"sand style", [] { p_ptr->pgroove = GROOVE_SAND; }, 5, 0, 0, 115},
		{"chakra gate 2", [] { p_ptr->chakra_gate = 1, p_ptr->chakra_gate_level = 2; }, 10, 10, 10, 120},
		{"wu", [] { p_ptr->wu_transform = 1; }, 40, 40, 20, 140},
		{"student", [] { p_ptr->mag_student = 1; }, 5, 5, 5, 111},
		{"fast", [] { p_ptr->fast = 1; }, 0, 0, 0, 120},
		{"slow", [] { p_ptr->slow = 1; }, 0, 0, 0, 100},
	};
	for (const Case &c : cases) {
		*p_ptr = player_type{};
		p_ptr->lev = 10;
		// The wipe left the stats at 0, which would bring table penalties of their own; 10 makes
		// them neutral again.
		for (int i = 0; i < A_MAX; i++) set_stat(i, 10);
		c.set();
		calc_bonuses();
		EXPECT_EQ(p_ptr->to_h, c.to_h) << c.name;
		// The displayed totals match the real ones, since the player knows of these states, unlike
		// the unknown ring in the first test.
		EXPECT_EQ(p_ptr->dis_to_h, c.to_h) << c.name;
		EXPECT_EQ(p_ptr->to_d, c.to_d) << c.name;
		EXPECT_EQ(p_ptr->to_a, c.to_a) << c.name;
		EXPECT_EQ(p_ptr->dis_to_a, c.to_a) << c.name;
		EXPECT_EQ(p_ptr->pspeed, c.speed) << c.name;
	}

	// The states that feed the character hold food one below gorged.
	*p_ptr = player_type{};
	p_ptr->wu_transform = 1;
	p_ptr->food = 3000;
	calc_bonuses();
	EXPECT_EQ(p_ptr->food, 14999);
	EXPECT_TRUE(p_ptr->resist_fear);
	// Food of 15000 would cost 10 speed and give 130, so the cap of 14999 must apply before the
	// speed is worked out.
	EXPECT_EQ(p_ptr->pspeed, 140 - 0) << "not slowed by the food it gives";

	*p_ptr = player_type{};
	p_ptr->sharingan = 1;
	p_ptr->tim_invis = 1;
	p_ptr->tim_infra = 1;
	p_ptr->findme = 1;
	// Held in race_, not in the player record, so the wipe above does not touch it. The expected 3
	// is this 2 plus 1.
	race_.infra = 2;
	calc_bonuses();
	EXPECT_TRUE(p_ptr->telepathy);
	EXPECT_TRUE(p_ptr->see_inv);
	EXPECT_EQ(p_ptr->see_infra, 3);
	EXPECT_EQ(p_ptr->skill_stl, 10 + 1);
	EXPECT_TRUE(p_ptr->update & PU_MONSTERS);
	EXPECT_TRUE(p_ptr->redraw & PR_STATUS);
}

TEST_F(Calcs, SkillsFromRaceClassStatsAndLevel)
{
	race_.r_dis = 5;
	class_.c_dis = 10;
	class_.x_dis = 15;
	race_.r_thb = 7;
	class_.c_thb = 3;
	class_.x_thb = 25;
	race_.r_stl = 40;
	p_ptr->lev = 10;
	set_stat(A_DEX, 118);
	set_stat(A_INT, 118);
	set_stat(A_STR, 118);
	wear(INVEN_WIELD, K_SWORD);
	calc_bonuses();
	// The x_ values are per ten levels, so at level 10 they count once in full: 15 x 10 / 10 = 15.
	EXPECT_EQ(p_ptr->skill_dis, 5 + 10 + 8 + 10 + 15);  // race, class, DEX, INT, level
	EXPECT_EQ(p_ptr->skill_thb, 7 + 3 + 25);
	// Built from the same three fields as skill_thb, so changing r_thb, c_thb or x_thb moves both.
	EXPECT_EQ(p_ptr->skill_tht, 7 + 3 + 25);
	EXPECT_EQ(p_ptr->skill_stl, 30) << "stealth stops at 30";
	EXPECT_EQ(p_ptr->noise, 1u);
	// The sword's weight counts in pounds: 120 / 10 = 12.
	EXPECT_EQ(p_ptr->skill_dig, 50 + 12) << "strength and the weapon's weight";
}

TEST_F(Calcs, TheChiWarriorFightsBareHanded)
{
	MessageCapture log;
	p_ptr->pclass = CLASS_CHI_WARRIOR;
	class_.max_attacks = 6;
	set_stat(A_STR, 118);
	set_stat(A_DEX, 118);
	kinds_[K_RING].flags1 = TR1_BLOWS;
	// Worn throughout the test to show that its +3 never reaches the number of blows.
	wear(INVEN_LEFT, K_RING).pval = 3;

	calc_bonuses();
	EXPECT_EQ(p_ptr->num_blow, 5) << "row 11, column 6, and no extra blows";
	EXPECT_EQ(p_ptr->to_h, 11);
	EXPECT_FALSE(p_ptr->icky_wield);

	wear(INVEN_WIELD, K_SWORD);
	wear(INVEN_ARM, K_SHIELD);
	calc_bonuses();
	EXPECT_TRUE(p_ptr->icky_wield);
	// With the sword and shield on, 100 is lost both to hit and to damage, yet the blows stay at 5
	// because they do not come from the sword.
	EXPECT_EQ(p_ptr->to_h, 11 - 100);
	EXPECT_EQ(p_ptr->to_d, 6 - 100);
	EXPECT_EQ(p_ptr->num_blow, 5);

	p_ptr->bakusai_tengetsu = 1;
	// The shield stays on. Only the weapon has messages here, so the log below ends with its
	// removal.
	inventory[INVEN_WIELD] = object_type{};
	calc_bonuses();
	EXPECT_EQ(p_ptr->skill_dig, 1000);

	p_ptr->pgroove = GROOVE_SAND;
	p_ptr->geneijin = 1;
	calc_bonuses();
	// The addition comes before the multiplication: 21 blows, where 5 x 3 + 2 would give 17.
	EXPECT_EQ(p_ptr->num_blow, (5 + 2) * 3);

	EXPECT_EQ(log.messages(), (std::vector<std::string>{
		"You do not feel comfortable with your weapon.",
		"You feel more comfortable after removing your weapon.",
	}));
}

TEST_F(Calcs, BlessedWeaponsForTheBlessedClass)
{
	MessageCapture log;
	class_.flags = CF_BLESS_WEAPON;
	// Lightened from the kind's 15 lb, which is over the 14 lb that strength 10 can hold and would
	// cost 2 x (14 - 15) = -2 to hit by itself. At 10 lb the -2 below can come just from the
	// class's dislike.
	wear(INVEN_WIELD, K_POLEARM).weight = 100;
	calc_bonuses();
	EXPECT_TRUE(p_ptr->icky_wield);
	EXPECT_EQ(p_ptr->to_h, -2);
	EXPECT_EQ(p_ptr->to_d, -2);

	// Set on the kind while the weapon is worn; the next call picks it up, so nothing needs to be
	// worn again.
	kinds_[K_POLEARM].flags3 = TR3_BLESSED;
	calc_bonuses();
	EXPECT_FALSE(p_ptr->icky_wield);
	EXPECT_EQ(log.messages(), (std::vector<std::string>{
		"You do not feel comfortable with your weapon.",
		"You feel comfortable with your weapon.",
	}));
}

TEST_F(Calcs, ATakenFormLendsItsNature)
{
	monster_race &form = races_[1];
	form.flags4 = RF4_BR_FIRE | RF4_BR_DARK;
	form.flags3 = RF3_UNDEAD | RF3_NO_SLEEP | RF3_IM_COLD;
	form.flags2 = RF2_INVISIBLE;
	form.speed = 120;
	race_.flags2 = TR2_RES_ACID;
	// An index alone changes nothing: the form counts once mimic is set as well, as the two
	// player_flags() calls below show.
	p_ptr->mimic_idx = 1;

	u32b f1, f2, f3;
	player_flags(&f1, &f2, &f3);
	EXPECT_EQ(f2, TR2_RES_ACID) << "no form taken";
	p_ptr->mimic = 1;
	player_flags(&f1, &f2, &f3);
	// The form adds to the race's flags and does not replace them, so acid resistance remains.
	EXPECT_EQ(f2, TR2_RES_ACID | TR2_RES_FIRE | TR2_RES_DARK | TR2_RES_BLIND | TR2_RES_NETHR | TR2_IM_COLD);
	EXPECT_EQ(f3, TR3_SLOW_DIGEST | TR3_SEE_INVIS | TR3_HOLD_LIFE | TR3_DRAIN_EXP | TR3_FREE_ACT);

	calc_bonuses();
	EXPECT_TRUE(p_ptr->resist_acid);
	EXPECT_TRUE(p_ptr->resist_fire);
	EXPECT_TRUE(p_ptr->resist_blind);
	EXPECT_TRUE(p_ptr->immune_cold);
	EXPECT_TRUE(p_ptr->hold_life);
	EXPECT_TRUE(p_ptr->exp_drain);
	EXPECT_TRUE(p_ptr->free_act);
	// Immunity and resistance are separate fields, and the form's immunity to cold does not set
	// the resistance.
	EXPECT_FALSE(p_ptr->resist_cold);
	EXPECT_EQ(p_ptr->skill_stl, 20 + 1);
	// The form's speed of 120 counts as +10 over the normal 110.
	EXPECT_EQ(p_ptr->pspeed, 120);

	// Equal to r_max, so it is out of range. Fire resistance and speed fall back although mimic is
	// still set.
	p_ptr->mimic_idx = 3;  // names no race
	calc_bonuses();
	EXPECT_FALSE(p_ptr->resist_fire);
	EXPECT_EQ(p_ptr->pspeed, 110);

	class_.flags = CF_BRAVERY_30;
	// One level below the threshold first, then on it, to pin the boundary at 30.
	p_ptr->lev = 29;
	player_flags(&f1, &f2, &f3);
	EXPECT_FALSE(f2 & TR2_RES_FEAR);
	p_ptr->lev = 30;
	player_flags(&f1, &f2, &f3);
	EXPECT_TRUE(f2 & TR2_RES_FEAR);
}

TEST_F(Calcs, LightRadius)
{
	struct Case {
		bool lite;
		int k;  // 0: nothing in the light slot
		int pval;
		bool artifact, running, reduce;
		int radius;
	};
	// Torches and lanterns need fuel, the artifact does not. The lite state gives at least 1, even
	// with an empty lantern. A lantern drops from 2 to 1 only when running and view_reduce_lite
	// hold together; either alone leaves it at 2.
	const Case cases[] = {
		{false, 0, 0, false, false, false, 0},        {true, 0, 0, false, false, false, 1},
		{false, K_TORCH, 100, false, false, false, 1}, {false, K_TORCH, 0, false, false, false, 0},
		{false, K_LANTERN, 100, false, false, false, 2}, {true, K_LANTERN, 0, false, false, false, 1},
		{false, K_TORCH, 0, true, false, false, 3},   {false, K_LANTERN, 100, false, true, true, 1},
		{false, K_LANTERN, 100, false, true, false, 2}, {false, K_LANTERN, 100, false, false, true, 2},
		{false, K_MAIL, 100, false, false, false, 0},
	};
	for (const Case &c : cases) {
		p_ptr->lite = c.lite;
		inventory[INVEN_LIGHT] = object_type{};
		if (c.k) {
			object_type &o = wear(INVEN_LIGHT, c.k);
			o.pval = static_cast<s16b>(c.pval);
			// A nonzero name1 is what makes the light an artifact; the kind stays an ordinary
			// torch.
			o.name1 = c.artifact ? 1 : 0;
		}
		p_ptr->running = c.running ? 5 : 0;
		view_reduce_lite = c.reduce;
		// The radius carries over from the previous case, so the expected flags depend on the
		// order of the table: an update is due just where two neighbouring rows differ. Inserting
		// or moving rows is fine, since the old value is read here.
		const s16b before = p_ptr->cur_lite;
		p_ptr->update = 0;
		calc_torch();
		EXPECT_EQ(p_ptr->cur_lite, c.radius) << c.k << " fuel " << c.pval;
		EXPECT_EQ(p_ptr->update, before == c.radius ? 0u : (PU_VIEW | PU_MONSTERS));
		EXPECT_EQ(p_ptr->old_lite, c.radius);
	}
}

TEST_F(Calcs, MaximumHitPoints)
{
	struct Case {
		int lev, rolled, con, chp;
		int mhp, after_chp;
	};
	// The constitution bonus is counted in half points per level: 100 + 10 x 10 / 2 = 150. In the
	// last row -5 x 5 / 2 truncates to -12, and 8 - 12 = -4 is raised to level + 1 = 6.
	const Case cases[] = {
		{1, 10, 10, 10, 10, 10},
		{10, 100, 118, 50, 150, 50},   // +10 a level from 18/100
		{10, 100, 118, 200, 150, 150}, // current hit points follow a lower maximum
		{1, 10, 3, 10, 8, 8},          // -5 / 2 truncates to -2
		{5, 8, 3, 1, 6, 1},            // at least level + 1
	};
	for (const Case &c : cases) {
		*p_ptr = player_type{};
		p_ptr->lev = static_cast<s16b>(c.lev);
		// The entry for a level holds the whole rolled total up to it, so it is not summed over
		// the levels.
		p_ptr->player_hp[c.lev - 1] = static_cast<s16b>(c.rolled);
		// Written directly because calc_bonuses(), which normally sets the index, is not called
		// here.
		p_ptr->stat_ind[A_CON] = stat_index(c.con);
		p_ptr->chp = static_cast<s16b>(c.chp);
		p_ptr->chp_frac = 100;
		calc_hitpoints();
		EXPECT_EQ(p_ptr->mhp, c.mhp) << c.lev << " " << c.con;
		EXPECT_EQ(p_ptr->chp, c.after_chp) << c.lev << " " << c.con;
		// The fraction is dropped once current points reach the maximum, even when they are
		// exactly equal, as in the first row.
		EXPECT_EQ(p_ptr->chp_frac, c.chp >= c.mhp ? 0 : 100);
		EXPECT_TRUE(p_ptr->redraw & PR_HP);
	}
	p_ptr->redraw = 0;
	calc_hitpoints();
	EXPECT_EQ(p_ptr->redraw, 0u) << "unchanged";
}

TEST_F(Calcs, MaximumSpellPoints)
{
	class_.spell_book = TV_MAGIC_BOOK;
	class_.spell_stat = A_INT;
	class_.spell_first = 1;
	class_.spell_weight = 300;
	struct Case {
		int lev, first, k_hands, k_body;
		u32b flags;
		int msp;
	};
	// Levels count from the first casting level: 10 - 1 + 1 = 10, while level 3 against 5 gives
	// none. Gloves leave 41 x 3 / 4 = 30. Armour over the limit costs a point per pound: (400 -
	// 300) / 10 = 10, and the gloves' 10 tenths make it 11.
	const Case cases[] = {
		{10, 1, 0, 0, 0, 41},                         // 8 x 10 / 2, plus one
		{10, 1, K_GLOVES, 0, CF_CUMBER_GLOVE, 30},    // three quarters
		{10, 1, K_GLOVES_FA, 0, CF_CUMBER_GLOVE, 41}, // free action
		{10, 1, K_AMULET, 0, CF_CUMBER_GLOVE, 41},    // dexterity (below)
		{10, 1, K_GLOVES, 0, 0, 41},                  // no class handicap
		{10, 1, 0, K_MAIL, 0, 31},                    // 400 - 300: ten points
		{10, 1, K_GLOVES, K_MAIL, 0, 30},             // and the gloves' pound
		{3, 5, 0, 0, 0, 0},                           // below the first level
		{1, 1, 0, 0, 0, 5},
	};
	// Lets the amulet, put in the hands slot, stand for gloves that give dexterity. The pval of 1
	// set in the loop makes that bonus positive.
	kinds_[K_AMULET].flags1 = TR1_DEX;
	for (const Case &c : cases) {
		*p_ptr = player_type{};
		p_ptr->stat_ind[A_INT] = stat_index(118);
		p_ptr->lev = static_cast<s16b>(c.lev);
		p_ptr->csp = 100;
		class_.spell_first = static_cast<u16b>(c.first);
		class_.flags = c.flags;
		for (object_type &o : inventory) o = object_type{};
		if (c.k_hands) wear(INVEN_HANDS, c.k_hands).pval = 1;
		if (c.k_body) wear(INVEN_BODY, c.k_body);
		// Keeps the handicap messages quiet; CastingHandicapMessages covers them.
		character_xtra = 1;
		calc_mana();
		EXPECT_EQ(p_ptr->msp, c.msp) << c.lev << " " << c.k_hands << " " << c.k_body;
		// Current points follow a lower maximum, and only a changed one.
		EXPECT_EQ(p_ptr->csp, c.msp ? c.msp : 100);
	}

	class_.spell_book = 0;
	p_ptr->msp = 7;
	calc_mana();
	EXPECT_EQ(p_ptr->msp, 7) << "a class without books has no spell points to compute";
}

TEST_F(Calcs, CastingHandicapMessages)
{
	MessageCapture log;
	class_.spell_book = TV_MAGIC_BOOK;
	class_.spell_stat = A_INT;
	class_.spell_first = 1;
	class_.spell_weight = 300;
	class_.flags = CF_CUMBER_GLOVE;
	// The gloves weigh 1 lb, far below spell_weight, so only the glove handicap can speak here.
	wear(INVEN_HANDS, K_GLOVES);
	calc_mana();
	inventory[INVEN_HANDS] = object_type{};
	calc_mana();
	wear(INVEN_BODY, K_MAIL);
	calc_mana();
	// Called again with the mail still on: a message marks a change, so this must add none.
	calc_mana();
	inventory[INVEN_BODY] = object_type{};
	calc_mana();
	EXPECT_EQ(log.messages(), (std::vector<std::string>{
		"Your covered hands feel unsuitable for spellcasting.",
		"Your hands feel more suitable for spellcasting.",
		"The weight of your armor encumbers your movement.",
		"You feel able to move more freely.",
	}));
}

TEST_F(Calcs, SpellsForgottenRememberedAndOffered)
{
	MessageCapture log;
	class_.spell_book = TV_MAGIC_BOOK;
	class_.spell_stat = A_INT;
	class_.spell_first = 1;
	// Puts the other spells out of reach at the levels used here, leaving three to count.
	for (magic_type &m : class_.spells.info) m.slevel = 99;
	class_.spells.info[0].slevel = 1;
	class_.spells.info[1].slevel = 3;
	class_.spells.info[2].slevel = 5;
	for (byte &o : p_ptr->spell_order) o = SPELL_ORDER_EMPTY;
	// At level 5 this allows 2 x 5 / 2 = 5 spells.
	p_ptr->stat_ind[A_INT] = 9;  // two spells per two levels
	p_ptr->lev = 5;

	calc_spells();
	EXPECT_EQ(p_ptr->new_spells, 3) << "five allowed, three within the level";
	EXPECT_TRUE(p_ptr->redraw & PR_STUDY);

	// Learn all three, then lose two levels.
	p_ptr->spell_learned1 = 0x7;
	p_ptr->spell_order[0] = 0;
	// Spell 2 is learned before spell 1, so that order of learning and order of number give
	// different results below.
	p_ptr->spell_order[1] = 2;
	p_ptr->spell_order[2] = 1;
	p_ptr->lev = 3;
	calc_spells();
	// Level 3 still allows three spells, but spell 2 needs level 5. Its bit moves from learned to
	// forgotten: 0x7 becomes 0x3.
	EXPECT_EQ(p_ptr->spell_learned1, 0x3u);
	EXPECT_EQ(p_ptr->spell_forgotten1, 0x4u);
	EXPECT_EQ(p_ptr->new_spells, 0);

	// A lower allowance forgets the most recently learned.
	p_ptr->stat_ind[A_INT] = 5;  // one spell per two levels: one in all
	calc_spells();
	// The allowance is now 3 / 2 = 1. Going back from the end of the order, spell 1 is the first
	// one still known, so it goes and spell 0 stays.
	EXPECT_EQ(p_ptr->spell_learned1, 0x1u);

	p_ptr->stat_ind[A_INT] = 9;
	p_ptr->lev = 5;
	calc_spells();
	// Remembering runs forward through the order, so spell 2 returns before spell 1, as the
	// messages below confirm.
	EXPECT_EQ(p_ptr->spell_learned1, 0x7u);
	EXPECT_EQ(p_ptr->spell_forgotten1, 0u);

	EXPECT_EQ(log.messages(), (std::vector<std::string>{
		"You can learn 3 more spells.",
		"You have forgotten the spell of Phase Door.",
		"You have forgotten the spell of Detect Monsters.",
		"You have remembered the spell of Phase Door.",
		"You have remembered the spell of Detect Monsters.",
	}));

	// Remembering stops at the first empty entry of the order.
	p_ptr->spell_learned1 = 0x1;
	p_ptr->spell_forgotten1 = 0x2;
	// Spell 1 still stands in entry 2, but behind this gap it is not reached.
	p_ptr->spell_order[1] = SPELL_ORDER_EMPTY;
	calc_spells();
	EXPECT_EQ(p_ptr->spell_forgotten1, 0x2u);
}

TEST_F(Calcs, SpellWordsAndTheStudyMarker)
{
	MessageCapture log;
	class_.spell_stat = A_WIS;
	for (magic_type &m : class_.spells.info) m.slevel = 99;
	class_.spells.info[0].slevel = 1;
	// At level 1 this allows 2 x 1 / 2 = 1, matching the single spell in reach.
	p_ptr->stat_ind[A_WIS] = 9;

	const int books[] = {TV_PRIEST_BOOK, TV_LARGE_SCROLL};
	for (int book : books) {
		class_.spell_book = static_cast<byte>(book);
		// The offer is made when the count differs from old_spells, so resetting it lets the
		// second book speak too.
		p_ptr->old_spells = 0;
		calc_spells();
	}
	class_.flags = CF_NO_STUDY;
	p_ptr->old_spells = 0;
	calc_spells();
	// With CF_NO_STUDY the count is still recorded, but the offer is left out: the log below holds
	// just the two lines from the loop.
	EXPECT_EQ(p_ptr->old_spells, 1);

	// Nothing while a game is set up.
	character_xtra = 1;
	p_ptr->old_spells = 0;
	calc_spells();
	// Still 0, so the call stopped before recording the count, unlike the CF_NO_STUDY case.
	EXPECT_EQ(p_ptr->old_spells, 0);

	EXPECT_EQ(log.messages(), (std::vector<std::string>{
		"You can learn 1 more prayer.",
		"You can learn 1 more ninjutsu.",
	}));
}

}  // namespace
