// Magic on objects with scripted dice: curse removal, identification's
// report, enchantment with its failure table and stack multiplier,
// recharging with its backfire, and cooking's table, skill and refusals.
#include "magic/object_area_magic.h"

#include "magic/enchant.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

bool starts(const std::string &s, const std::string &head)
{
	// Searching backwards from position 0 can only match at the very start, so this tests the
	// prefix without scanning the rest.
	return s.rfind(head, 0) == 0;
}
bool ends(const std::string &s, const std::string &tail)
{
	// The size test comes first because the subtraction would wrap for a message shorter than the
	// tail.
	return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class ObjectMagic : public PlayerWorld {
protected:
	ObjectMagic()
	{
		lay({"#####", "#.@.#", "#####"});
		// Drains the messages so far, so that a test's first said() holds only what the test
		// itself caused.
		said();
	}

	// Writes the slot directly and returns a reference to it, so later checks through the
	// reference see what the magic did to the object. The counters go up by one slot, whatever the
	// stack's size.
	object_type &put(int slot, int k_idx, int number = 1)
	{
		inventory[slot] = ObjectWorld::make(k_idx, number);
		if (slot < INVEN_WIELD) p_ptr->inven_cnt++;
		else p_ptr->equip_cnt++;
		return inventory[slot];
	}
};

// --- Curses ---

TEST_F(ObjectMagic, UncursingSensesTheObjectAndKeepsARealDiscount)
{
	struct Case {
		int discount;
		int after;
	};
	// The discount field doubles as an inscription. An empty one or the cursed mark gives way to
	// the uncursed mark, while a true price cut such as 25 or 99 is kept.
	const Case cases[] = {{0, INSCRIP_UNCURSED}, {INSCRIP_CURSED, INSCRIP_UNCURSED}, {25, 25}, {99, 99}};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.discount);
		object_type o = ObjectWorld::make(K_SWORD);
		// The known bit is set as well so that the exact comparison below shows only the cursed
		// bit being exchanged for the sense bit.
		o.ident = IDENT_CURSED | IDENT_KNOWN;
		o.discount = static_cast<byte>(c.discount);
		uncurse_object(&o);
		EXPECT_EQ(o.ident, IDENT_SENSE | IDENT_KNOWN);
		EXPECT_EQ(o.discount, c.after);
	}
}

TEST_F(ObjectMagic, RemoveCurseSparesHeavyCursesUnlessAllAndPermanentOnesAlways)
{
	// How strong a curse is comes from the kind's flags; the object's own ident only says that it
	// is cursed.
	w_.kinds()[K_BOOTS].flags3 = TR3_HEAVY_CURSE;
	w_.kinds()[K_RING].flags3 = TR3_PERMA_CURSE;
	put(INVEN_WIELD, K_SWORD).ident = IDENT_CURSED;
	put(INVEN_FEET, K_BOOTS).ident = IDENT_CURSED;
	put(INVEN_LEFT, K_RING).ident = IDENT_CURSED;
	put(0, K_SWORD).ident = IDENT_CURSED;  // carried, not worn

	// Only the wielded sword's plain curse gives way: the boots are heavily cursed, the ring
	// permanently, and the pack is not searched.
	EXPECT_EQ(remove_curse_aux(false), 1);
	EXPECT_FALSE(inventory[INVEN_WIELD].ident & IDENT_CURSED);
	EXPECT_TRUE(inventory[INVEN_FEET].ident & IDENT_CURSED);
	EXPECT_TRUE(p_ptr->window & PW_EQUIP);

	// The stronger call lifts the heavy curse too. What stays cursed is the ring and the carried
	// sword, so the two calls at the end find nothing to do and return false.
	EXPECT_TRUE(remove_all_curse());
	EXPECT_FALSE(inventory[INVEN_FEET].ident & IDENT_CURSED);
	EXPECT_TRUE(inventory[INVEN_LEFT].ident & IDENT_CURSED);
	EXPECT_TRUE(inventory[0].ident & IDENT_CURSED);

	EXPECT_FALSE(remove_curse());
	EXPECT_FALSE(remove_all_curse());
}

// --- Identification ---

TEST_F(ObjectMagic, IdentifyReportsWhereTheObjectIs)
{
	// The kind starts unknown to show that identifying one object also teaches its kind.
	w_.kinds()[K_SWORD].aware = false;
	// The food takes slot 0, which puts the sword in slot 1 and gives it the label (b) in the
	// message.
	put(0, K_FOOD);
	put(1, K_SWORD);
	put(INVEN_WIELD, K_SWORD);
	const s16b floor = drop(1, 2, K_ARROW, 3);

	ident_aux(1, false);
	EXPECT_TRUE(inventory[1].ident & IDENT_KNOWN);
	EXPECT_TRUE(w_.kinds()[K_SWORD].aware);
	EXPECT_FALSE(inventory[1].ident & IDENT_FULLY);
	Msgs m = said();
	ASSERT_EQ(m.size(), 1u);
	EXPECT_TRUE(starts(m[0], "In your pack: ") && ends(m[0], " (b).")) << m[0];

	// Labels start again at (a) for the equipment.
	ident_aux(INVEN_WIELD, false);
	m = said();
	ASSERT_EQ(m.size(), 1u);
	EXPECT_TRUE(starts(m[0], "Attacking monsters with: ") && ends(m[0], " (a).")) << m[0];

	// A negative item number means the floor object with that index. Its message has no slot
	// letter, so only the full stop is checked at the end.
	ident_aux(-floor, false);
	m = said();
	ASSERT_EQ(m.size(), 1u);
	EXPECT_TRUE(starts(m[0], "On the ground: ") && ends(m[0], ".")) << m[0];
	EXPECT_TRUE(o_list[floor].ident & IDENT_KNOWN);
	EXPECT_TRUE(p_ptr->notice & PN_COMBINE);
}

TEST_F(ObjectMagic, IdentifyPackKnowsEverySlot)
{
	w_.kinds()[K_WAND].aware = false;
	put(0, K_WAND);
	put(INVEN_NECK, K_AMULET);
	// Worn items are covered as well as carried ones, hence the amulet on the neck.
	identify_pack();
	EXPECT_TRUE(inventory[0].ident & IDENT_KNOWN);
	EXPECT_TRUE(inventory[INVEN_NECK].ident & IDENT_KNOWN);
	EXPECT_TRUE(w_.kinds()[K_WAND].aware);
}

// --- Enchantment ---

TEST_F(ObjectMagic, EnchantmentFollowsTheFailureTable)
{
	struct Case {
		int bonus;
		s32b roll;  // Rand_div(1000)
		bool works;
	};
	// A try works when the roll reaches the table's entry for the present bonus. The paired rows
	// sit on both sides of an edge: at +9 a roll of 949 fails and 950 works, at +14 only 999 does.
	const Case cases[] = {
		{15, 999, false},  // +15 never rises
		{14, 999, true},   // +14 only on the best roll
		{14, 998, false},
		{0, 0, true},
		{-5, 0, true},     // a penalty counts as +0
		{9, 949, false},
		{9, 950, true},
		{20, 999, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.bonus) + " roll " + std::to_string(c.roll));
		object_type o = ObjectWorld::make(K_SWORD);
		o.to_d = static_cast<s16b>(c.bonus);
		ScriptedRand dice({c.roll});
		EXPECT_EQ(enchant(&o, 1, ENCH_TODAM), c.works);
		EXPECT_EQ(o.to_d, c.bonus + (c.works ? 1 : 0));
	}
}

// A stack of three swords first draws from 300, a hundred for each sword, and goes on only below
// 100, which is one time in three. Three arrows skip that draw and go straight to the table's roll
// of 1000.
TEST_F(ObjectMagic, StacksMultiplyTheChanceOfSkippingButAmmunitionLess)
{
	{
		object_type arrows = ObjectWorld::make(K_ARROW, 3);
		ScriptedRand dice({0});
		EXPECT_TRUE(enchant(&arrows, 1, ENCH_TOHIT));
		EXPECT_EQ(dice.ranges(), std::vector<s32b>{1000});
	}
	{
		object_type swords = ObjectWorld::make(K_SWORD, 3);
		// 100 is the lowest roll that skips the try, so the table is never consulted and only one
		// range is recorded.
		ScriptedRand dice({100});
		EXPECT_FALSE(enchant(&swords, 1, ENCH_TOHIT));
		EXPECT_EQ(dice.ranges(), std::vector<s32b>{300});
	}
	{
		object_type swords = ObjectWorld::make(K_SWORD, 3);
		ScriptedRand dice({99, 0});
		EXPECT_TRUE(enchant(&swords, 1, ENCH_TOHIT));
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{300, 1000}));
		EXPECT_EQ(swords.to_h, 1);
	}
}

TEST_F(ObjectMagic, ArtifactsResistHalfTheTimeAndCursesMayBreak)
{
	object_type blade = ObjectWorld::make(K_SWORD);
	blade.name1 = A_BLADE;
	{
		// The 0 passes the table at +0; the second draw is the artifact's resistance, which holds
		// at 50 and yields at 49.
		ScriptedRand dice({0, 50});
		EXPECT_FALSE(enchant(&blade, 1, ENCH_TOHIT));
	}
	{
		ScriptedRand dice({0, 49});
		EXPECT_TRUE(enchant(&blade, 1, ENCH_TOHIT));
	}

	object_type cursed = ObjectWorld::make(K_SWORD);
	cursed.ident = IDENT_CURSED;
	cursed.to_a = -2;
	{
		ScriptedRand dice({0});  // to -1: still cursed, no chance to break
		EXPECT_TRUE(enchant(&cursed, 1, ENCH_TOAC));
		EXPECT_EQ(dice.remaining(), 0u);
	}
	{
		// The armour bonus now goes from -1 to 0, which allows a draw to break the curse. 25 keeps
		// it; on the next try 24 breaks it, a chance of 25 in 100.
		ScriptedRand dice({0, 25});
		EXPECT_TRUE(enchant(&cursed, 1, ENCH_TOAC));
		EXPECT_TRUE(cursed.ident & IDENT_CURSED);
	}
	{
		ScriptedRand dice({0, 24});
		EXPECT_TRUE(enchant(&cursed, 1, ENCH_TOAC));
		EXPECT_FALSE(cursed.ident & IDENT_CURSED);
	}
	EXPECT_EQ(said(), Msgs{"The curse is broken!"});
}

TEST_F(ObjectMagic, EnchantSpellGlowsAndReportsFailure)
{
	// At +15 even the best roll fails, yet the sword still glows before the failure is reported.
	put(0, K_SWORD).to_h = 15;
	const s16b arrows = drop(1, 2, K_ARROW, 3);
	{
		ScriptedRand dice({999});
		enchant_spell_aux(0, 1, 0, 0);
	}
	Msgs m = said();
	ASSERT_EQ(m.size(), 2u);
	EXPECT_TRUE(starts(m[0], "Your ") && ends(m[0], " glows brightly!")) << m[0];
	EXPECT_EQ(m[1], "The enchantment failed.");
	{
		ScriptedRand dice({0});
		// The first count after the item is for to-hit and the second for damage. A floor stack is
		// named with "The" and takes the plural "glow".
		enchant_spell_aux(-arrows, 0, 1, 0);
	}
	m = said();
	ASSERT_EQ(m.size(), 1u);
	EXPECT_TRUE(starts(m[0], "The ") && ends(m[0], "s glow brightly!")) << m[0];
	EXPECT_EQ(o_list[arrows].to_d, 1);
}

// --- Recharging ---

TEST_F(ObjectMagic, RechargingAWandGivesChargesOrDestroysTheStack)
{
	w_.kinds()[K_WAND].level = 20;
	{
		// (100 - 20 + 50 - 50) / 15 = 5: a backfire one time in five.
		object_type &wand = put(0, K_WAND, 2);
		// The five charges account for the 50 taken off in the sum above, so a fuller wand
		// backfires more often.
		wand.pval = 5;
		ScriptedRand dice({0});
		recharge_aux(0, 50);
		EXPECT_EQ(dice.ranges(), std::vector<s32b>{5});
		EXPECT_EQ(inventory[0].k_idx, 0);
		EXPECT_EQ(said().front(), "There is a bright flash of light.");
	}
	{
		object_type &wand = put(0, K_WAND);
		wand.pval = 5;
		wand.ident = IDENT_KNOWN | IDENT_EMPTY;
		// t = 50 / 22 + 1 = 3.
		ScriptedRand dice({1, 2});
		recharge_aux(0, 50);
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{5, 3}));
		// The highest roll of the second range adds five charges, 5 to 10, and both the known and
		// the empty mark are cleared.
		EXPECT_EQ(inventory[0].pval, 10);
		EXPECT_EQ(inventory[0].ident, 0);
		EXPECT_TRUE(p_ptr->window & PW_INVEN);
	}
	{
		// A full wand of a deep kind always backfires, with no roll.
		w_.kinds()[K_STAFF].level = 50;
		// A deep level, many charges and a weak spell push the same sum below zero: 100 - 50 + 10
		// - 200 = -140.
		const s16b staff = drop(1, 2, K_STAFF);
		o_list[staff].pval = 20;
		ScriptedRand dice;
		recharge_aux(-staff, 10);
		EXPECT_EQ(dice.ranges(), std::vector<s32b>{});
		EXPECT_EQ(o_list[staff].k_idx, 0);
		EXPECT_EQ(cave_o_idx[1][2], 0);
	}
}

TEST_F(ObjectMagic, ARodThatBackfiresDrainsFurtherUnlessAlmostDrained)
{
	struct Case {
		int pval;
		s32b roll;
		int after;
	};
	// A backfire adds 100 to the rod's wait and doubles it: (100 + 100) * 2 = 400. From 10000 on
	// the wait is left alone, so the largest result is 20198, which still fits an s16b. A roll
	// other than 0 recharges silently.
	const Case cases[] = {{100, 0, 400}, {9999, 0, 20198}, {10000, 0, 10000}, {100, 1, 0}};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.pval);
		object_type &rod = put(0, K_ROD);
		rod.pval = static_cast<s16b>(c.pval);
		ScriptedRand dice({c.roll});
		recharge_aux(0, 50);
		EXPECT_EQ(dice.ranges().front(), 30);  // (100 - 0 + 50) / 5
		EXPECT_EQ(inventory[0].pval, c.after);
		EXPECT_EQ(said(), c.roll ? Msgs{} : Msgs{"The recharge backfires, draining the rod further!"});
	}
}

// --- Cooking ---

TEST_F(ObjectMagic, OnlyTheTablesIngredientsHaveARow)
{
	struct Case {
		int tval, sval, index;
	};
	// Both type and subtype must match: 37 to 39 fall between rows, and a sword with subtype 36
	// gets none.
	const Case cases[] = {
		{TV_POTION, 7, 0}, {TV_FOOD, 36, 1}, {TV_FOOD, 40, 2}, {TV_FOOD, 44, 6},
		{TV_FOOD, 37, -1}, {TV_FOOD, 38, -1}, {TV_FOOD, 39, -1}, {TV_FOOD, 45, -1}, {TV_SWORD, 36, -1},
	};
	for (const Case &c : cases) {
		object_type o{};
		o.tval = static_cast<byte>(c.tval);
		o.sval = static_cast<byte>(c.sval);
		EXPECT_EQ(cooking_index(&o), c.index) << c.tval << "/" << c.sval;
	}
}

TEST_F(ObjectMagic, ADishComesFromTheTableOrFailsByTheCooksSkill)
{
	w_.kind(K_JUNK, TV_FOOD, 73, 0);  // the failed dish
	// The first draw, out of 40, is the difficulty; the second, out of the skill of 10 set here,
	// must at least equal it. So 9 against 9 succeeds and 10 against 9 fails.
	p_ptr->stat_ind[A_DEX] = 10;
	{
		// A potion with the plain ingredient gives potion 2.
		ScriptedRand dice({9, 9});
		object_type dish{};
		EXPECT_TRUE(cook_dish(0, 1, &dish));
		EXPECT_EQ(dish.k_idx, K_DEEP);
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{40, 10}));
	}
	{
		ScriptedRand dice({10, 9});
		object_type dish{};
		// A spoiled dish still counts as made, so the call returns true.
		EXPECT_TRUE(cook_dish(1, 0, &dish));
		EXPECT_EQ(dish.k_idx, K_JUNK);
	}
	{
		// The legendary blade quadruples the skill.
		put(INVEN_WIELD, K_SWORD).sval = SV_SWORD_40;
		ScriptedRand dice({0, 0});
		object_type dish{};
		cook_dish(0, 0, &dish);
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{40, 40}));
		EXPECT_EQ(dish.k_idx, K_POTION);
	}
	{
		// A dish the data lacks makes nothing.
		ScriptedRand dice({0, 0});
		object_type dish{};
		// Two zeros would pass the skill test, so the false result comes from the missing kind.
		EXPECT_FALSE(cook_dish(3, 4, &dish));
		EXPECT_EQ(dish.k_idx, 0);
	}
}

TEST_F(ObjectMagic, CookingNeedsSightLightAndAClearHead)
{
	struct Case {
		bool blind, lit, confused;
		const char *msg;
	};
	// Each row leaves a single reason to refuse. None of the refusals may cost the player energy.
	const Case cases[] = {
		{true, true, false, "You can't see anything."},
		{false, false, false, "You have no light to cook by."},
		{false, true, true, "You are too confused!"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.msg);
		p_ptr->blind = c.blind;
		p_ptr->confused = c.confused;
		if (c.lit) cave_info[p_ptr->py][p_ptr->px] |= CAVE_SEEN;
		else cave_info[p_ptr->py][p_ptr->px] &= ~CAVE_SEEN;
		p_ptr->energy_use = 0;
		do_cmd_cook();
		EXPECT_EQ(said(), Msgs{c.msg});
		EXPECT_EQ(p_ptr->energy_use, 0);
	}
}

}  // namespace
