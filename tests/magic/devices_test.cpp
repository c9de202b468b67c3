// Staffs, wands, rods and activations on the player world with scripted
// dice: the device roll, stacks split off in the pack, charges and timers,
// the direction asked of unknown rods, the activation timeout with its
// random part, dragon breath, and the refusals.
#include "magic/devices.h"

#include "magic/activation.h"
#include "objects/artifact.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Fixture for the device commands: a small lit-or-not agnostic room, a skilled player at (1,1),
// and item kinds already known. Tests place items with put(), script the keys for the prompts and
// the dice for the device roll, run a command, then check the turn spent, the item's pval or
// timeout, and the messages.
class Devices : public PlayerWorld {
protected:
	Devices()
	{
		name(K_STAFF, "& Staff~ of Nothing");
		name(K_ROD, "& Rod~ of Nothing");
		name(K_WAND, "& Wand~ of Nothing");
		name(K_SWORD, "& Long Sword~");
		lay({"#####", "#...#", "#...#", "#####"});
		p_ptr->py = p_ptr->px = 1;
		p_ptr->skill_dev = 100;
		p_ptr->energy_use = 0;
		// Known rods of a kind that needs no aiming skip the direction prompt, so the key scripts
		// stay short; the unknown-rod test turns this off again.
		for (s16b k : {K_STAFF, K_ROD, K_WAND}) w_.kinds()[k].aware = true;
		said();
	}

	// The offset is taken after the append, as size minus length minus one, which is where the
	// text began. The buffer may move as it grows, so k_name is pointed at it afresh.
	void name(int k_idx, const char *text)
	{
		k_names_.insert(k_names_.end(), text, text + std::strlen(text) + 1);
		w_.kinds()[k_idx].name = static_cast<u32b>(k_names_.size() - std::strlen(text) - 1);
		k_name = k_names_.data();
	}

	// Fills a slot directly and keeps the matching totals in step: the pack or equipment count,
	// chosen by the slot, and the carried weight at 10 for each item. Call it on an empty slot,
	// since it adds to the counts without taking off what was there.
	object_type &put(int slot, int k_idx, int number, int sval, int pval)
	{
		inventory[slot] = ObjectWorld::make(k_idx, number);
		inventory[slot].sval = static_cast<byte>(sval);
		inventory[slot].pval = static_cast<s16b>(pval);
		inventory[slot].weight = 10;
		if (slot < INVEN_WIELD) p_ptr->inven_cnt++;
		else p_ptr->equip_cnt++;
		p_ptr->total_weight += 10 * number;
		return inventory[slot];
	}

	// The pack slot after slot 0 that holds the kind, or -1.
	static int other_slot(s16b k_idx)
	{
		// Starts at 1 because the tests keep the original stack in slot 0; what is found beyond it
		// is the piece that was split off.
		for (int i = 1; i < INVEN_PACK; i++)
			if (inventory[i].k_idx == k_idx) return i;
		return -1;
	}

	RandGuard keep_rand_;
};

// Chance is the skill, halved by confusion, less the level. A die of that many sides must show at
// least 3, and scripted values count from zero: at 40 - 10 = 30 a script of 2 shows 3 and
// succeeds, 1 shows 2 and fails. Below 3 a rescue roll comes first, with 3 - chance + 1 sides; for
// chance 0 - 50 = -50 that is 54. A zero there raises the chance to 3.
TEST_F(Devices, TheDeviceRollAndItsRescueForTheUnskilled)
{
	struct Case {
		const char *what;
		int skill;
		bool confused;
		int level;
		std::vector<s32b> dice;
		bool ok;
		std::vector<s32b> ranges;
	};
	const std::vector<Case> cases = {
		{"easy", 40, false, 10, {2}, true, {30}},
		{"easy, low roll", 40, false, 10, {1}, false, {30}},
		{"confused halves the skill", 40, true, 10, {5}, true, {10}},
		// Chance 2: a rescue of one in two, then one in three.
		{"rescued", 12, false, 10, {0, 2}, true, {2, 3}},
		{"rescued, then fails", 12, false, 10, {0, 1}, false, {2, 3}},
		{"not rescued", 12, false, 10, {1}, false, {2}},
		// The difficulty never exceeds 50.
		{"level 60 as 50", 60, false, 60, {5}, true, {10}},
		{"hopeless still has a chance", 0, false, 50, {0, 2}, true, {54, 3}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->skill_dev = static_cast<s16b>(c.skill);
		p_ptr->confused = c.confused ? 5 : 0;
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);
		EXPECT_EQ(device_roll_succeeds(c.level), c.ok);
		// Checking the sides of each die pins the odds themselves, which the outcome alone would
		// not show.
		EXPECT_EQ(dice.ranges(), c.ranges);
	}
	p_ptr->confused = 0;
}

TEST_F(Devices, AStaffUsedFromAStackIsSplitOffWithItsSpentCharge)
{
	// pval is the charge count of each staff in the stack, so using one of two leaves slot 0 with
	// a single staff still at 4 and puts the used one elsewhere in the pack at 3.
	put(0, K_STAFF, 2, 30, 4).ident |= IDENT_KNOWN;  // sval 30 does nothing
	ScriptedRand dice({50});
	term_.script_keys("a");
	do_cmd_use_staff();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(inventory[0].number, 1);
	EXPECT_EQ(inventory[0].pval, 4);
	const int split = other_slot(K_STAFF);
	// other_slot gives -1 when nothing was split off; stopping here keeps that from being used as
	// an index below.
	ASSERT_GT(split, 0);
	EXPECT_EQ(inventory[split].number, 1);
	EXPECT_EQ(inventory[split].pval, 3);
	const Msgs msgs = said();
	ASSERT_GE(msgs.size(), 2u);
	EXPECT_EQ(msgs[0], "You unstack your staff.");
	EXPECT_NE(msgs[1].find("3 charges"), std::string::npos) << msgs[1];
}

TEST_F(Devices, AnEmptyStaffIsMarkedAndStillCostsTheTurn)
{
	put(0, K_STAFF, 1, 30, 0);
	ScriptedRand dice({50});
	term_.script_keys("a");
	do_cmd_use_staff();
	EXPECT_EQ(p_ptr->energy_use, 100);
	// The flag records that the staff was found empty, and the turn is gone all the same.
	EXPECT_TRUE(inventory[0].ident & IDENT_EMPTY);
	EXPECT_EQ(said(), (Msgs{"The staff has no charges left."}));
}

TEST_F(Devices, FloorStacksMustBePickedUpFirst)
{
	const s16b o = drop(1, 1, K_STAFF, 2);
	o_list[o].pval = 3;
	term_.script_keys("-");
	do_cmd_use_staff();
	// The refusal comes before any turn or charge is spent.
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(said(), (Msgs{"You must first pick up the staffs."}));
	EXPECT_EQ(o_list[o].pval, 3);
}

TEST_F(Devices, ARodZappedFromAStackChargesAloneAndTheRestStayReady)
{
	// For rods pval is the recharge timer, with zero meaning ready. Splitting one off lets it
	// carry the 50 while the two left in slot 0 remain at 0.
	put(0, K_ROD, 3, 0, 0);  // detection of traps: recharges in 50
	ScriptedRand dice({50});
	term_.script_keys("a");
	do_cmd_zap_rod();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(inventory[0].number, 2);
	EXPECT_EQ(inventory[0].pval, 0);
	const int split = other_slot(K_ROD);
	ASSERT_GT(split, 0);
	EXPECT_EQ(inventory[split].pval, 50);

	p_ptr->energy_use = 0;
	ScriptedRand again({50});
	// Turns the slot into its pack letter: slot 1 gives "b". Trying a charging rod fails but still
	// takes the turn.
	term_.script_keys(std::string(1, static_cast<char>('a' + split)));
	do_cmd_zap_rod();
	EXPECT_EQ(p_ptr->energy_use, 100);
	const Msgs msgs = said();
	ASSERT_FALSE(msgs.empty());
	EXPECT_EQ(msgs.back(), "The rod is still charging.");
}

TEST_F(Devices, AnUnknownRodAsksForADirectionAndAKnownOneDoesNot)
{
	put(0, K_ROD, 1, 0, 0);
	w_.kinds()[K_ROD].aware = false;
	ScriptedRand dice({50});
	term_.script_keys("a\x1b");  // the direction is cancelled
	do_cmd_zap_rod();
	// Cancelling the direction must cost neither the turn nor the rod's charge, since the player
	// has not yet acted.
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(inventory[0].pval, 0);

	w_.kinds()[K_ROD].aware = true;
	term_.script_keys("a");
	do_cmd_zap_rod();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(inventory[0].pval, 50);
	// The single key was enough and has been consumed, so no direction was asked for.
	EXPECT_EQ(term_.keys_left(), 0);
}

TEST_F(Devices, TheRandomWandPicksOneOfTheFirstTwentyFour)
{
	ScriptedRand dice({7});  // sval 7: a line of light, always noticed
	// The direction is passed in directly, so no key is needed.
	EXPECT_TRUE(wand_effect(24, 2));
	// The first draw has 24 sides, which covers svals 0 to 23 and so can never choose the random
	// wand, 24, again. Later draws belong to the chosen effect.
	EXPECT_EQ(dice.ranges().front(), 24);
	EXPECT_EQ(said(), (Msgs{"A line of blue shimmering light appears."}));
}

// Adds a wielded artifact that can be activated. Its effect number does nothing, so by default a
// test sees just the roll, the timeout and the messages; tests that want an effect overwrite the
// activation.
class Activation : public Devices {
protected:
	Activation()
	{
		artifact_type &a = a_info[A_BLADE];
		a.level = 10;
		a.time = 100;
		a.randtime = 300;
		a.activation = 200;  // does nothing
		a.flags3 |= TR3_ACTIVATE;
		object_type &sword = put(INVEN_WIELD, K_SWORD, 1, 1, 0);
		sword.name1 = A_BLADE;
		sword.ident |= IDENT_KNOWN;
	}
	// A member initializer runs before the constructor body, so the guard is given the artifact
	// entry as it was before the changes made there.
	GlobalGuard<artifact_type> keep_artifact_{a_info[A_BLADE]};
};

TEST_F(Activation, TheRandomPartOfTheTimeoutKeepsItsLowEightBits)
{
	// The device roll, then randint(300) drawing 290: 290 & 255 = 34.
	ScriptedRand dice({50, 289});
	term_.script_keys("a");
	do_cmd_activate();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(inventory[INVEN_WIELD].timeout, 100 + 34);
	EXPECT_EQ(said(), (Msgs{"You activate it..."}));

	p_ptr->energy_use = 0;
	// The first activation left the timeout at 134, so this attempt meets a sword still
	// recharging. It costs a turn as well.
	ScriptedRand again({50});
	term_.script_keys("a");
	do_cmd_activate();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(said(), (Msgs{"It whines, glows and fades..."}));
}

TEST_F(Activation, DragonArmourBreathesByItsSval)
{
	// The sword is taken off and its count undone, so the mail is the one item worn. The letters
	// follow the slots, empty ones included, which is why the mail is not "a".
	inventory[INVEN_WIELD] = object_type{};
	p_ptr->equip_cnt--;
	object_type &mail = put(INVEN_BODY, K_SWORD, 1, 0, 0);
	mail.tval = TV_DRAGON_SCALE_MAIL;
	mail.sval = DRAGON_BREATH_BALANCE;
	mail.ident |= IDENT_KNOWN;
	// The mail is no artifact, so its right to activate has to come from the kind. The flag is
	// taken off again at the end of the test.
	k_info[K_SWORD].flags3 |= TR3_ACTIVATE;
	// The roll, the element (2: disenchantment), then rand_int(300).
	ScriptedRand dice({50, 2, 10});
	term_.script_keys("g2");  // the body armour's letter, then a direction
	do_cmd_activate();
	// The last draw counts from zero and is used unchanged: 300 + 10 = 310.
	EXPECT_EQ(mail.timeout, 310);
	EXPECT_EQ(said(), (Msgs{"You activate it...", "You breathe disenchantment."}));
	k_info[K_SWORD].flags3 &= ~TR3_ACTIVATE;
}

}  // namespace

namespace {

// A sample of the activations by what they do to the player: each sets its
// state, and the timeout follows.
TEST_F(Activation, EachKindOfActivationActsOnThePlayer)
{
	// The check is a plain function pointer. The lambdas capture nothing and read the player
	// through p_ptr, so they convert to it.
	struct Case {
		int act;
		const char *what;
		bool (*done)();
	};
	const Case cases[] = {
		{ACT_HEAL_500, "heals and stops bleeding", [] { return p_ptr->chp == p_ptr->mhp && !p_ptr->cut; }},
		{ACT_HASTE_SELF_20_D20_TURNS, "hastes", [] { return p_ptr->fast >= 21; }},
		{ACT_RESISTANCE_20_D20_TURNS, "resists",
		 [] { return p_ptr->oppose_acid && p_ptr->oppose_elec && p_ptr->oppose_fire && p_ptr->oppose_cold &&
			     p_ptr->oppose_pois; }},
		{ACT_PROTECTION_FROM_EVIL, "protects", [] { return p_ptr->protevil > 0; }},
		{ACT_WORD_OF_RECALL, "recalls", [] { return p_ptr->word_recall > 0; }},
		{ACT_REMOVE_FEAR_AND_CURE_POISON, "cures", [] { return !p_ptr->afraid && !p_ptr->poisoned; }},
		{ACT_BERSERK_RAGE_BLESS_AND_RESISTANCE, "rages",
		 [] { return p_ptr->shero >= 51 && p_ptr->blessed >= 51 && p_ptr->oppose_pois >= 51; }},
		{ACT_SEPPUKU, "kills", [] { return p_ptr->is_dead; }},
	};
	// Every round starts wounded, bleeding, afraid and poisoned, so the cures have something to
	// remove. The timeout must be cleared too, or the sword would still be recharging from the
	// round before.
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		a_info[A_BLADE].activation = static_cast<byte>(c.act);
		inventory[INVEN_WIELD].timeout = 0;
		p_ptr->mhp = 100;
		p_ptr->chp = 50;
		p_ptr->cut = 20;
		p_ptr->afraid = p_ptr->poisoned = 10;
		p_ptr->is_dead = false;
		p_ptr->skill_dev = 100;  // the recomputation after a cure may lower it
		ScriptedRand dice({50});
		term_.script_keys("a");
		do_cmd_activate();
		EXPECT_TRUE(c.done());
		EXPECT_GT(inventory[INVEN_WIELD].timeout, 0);
	}
	// The last row kills the player, so the flag is cleared before the test ends.
	p_ptr->is_dead = false;
}

}  // namespace
