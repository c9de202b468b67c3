// Damage to the player on the player world with scripted dice: the blow's
// modifiers, mechas, death and the second wind, the warning; the elements
// with their harm to pack and armour; disenchantment; the teleports.
#include "magic/player_damage.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "player/player.h"
#include "player/player_world.h"
#include "player/race_class.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"
#include "world/quest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Gives the player 100 hit points, an empty warning setting and a class record of the fixture's
// own, so that tests can switch class flags. Kinds get real names because many tests compare whole
// messages.
class PlayerDamage : public PlayerWorld {
protected:
	PlayerDamage()
	{
		name(K_POTION, "Cure Light Wounds");
		name(K_POTION_B, "Speed");
		name(K_BOOTS, "& Pair~ of Leather Boots");
		name(K_RING, "Protection");
		name(K_SCROLL, "Light");
		name(K_WAND, "Stinking Cloud");
		name(K_MECHA, "& Battle Mecha~");
		cp_ptr = &class_;
		p_ptr->mhp = p_ptr->chp = 100;
		p_ptr->m_meter = 1000;
		op_ptr->hitpoint_warn = 0;
		said();
	}

	void name(int k_idx, const char *text)
	{
		// The extra one copies the terminating zero, which keeps neighbouring names apart in the
		// shared buffer.
		k_names_.insert(k_names_.end(), text, text + std::strlen(text) + 1);
		// The offset is where the copy began: with 10 bytes in the buffer, "Speed" brings it to
		// 16, and 16 - 5 - 1 = 10.
		w_.kinds()[k_idx].name = static_cast<u32b>(k_names_.size() - std::strlen(text) - 1);
		// The insertion may have moved the buffer, so the global pointer is set again after every
		// name.
		k_name = k_names_.data();
	}

	// Puts objects into a pack slot or an equipment slot.
	object_type &put(int slot, int k_idx, int number = 1)
	{
		inventory[slot] = ObjectWorld::make(k_idx, number);
		if (slot < INVEN_WIELD) p_ptr->inven_cnt++;
		else p_ptr->equip_cnt++;
		return inventory[slot];
	}

	player_class class_{};
	RandGuard keep_rand_;
	// The level teleport cases write to the quest list, hence a guard over it.
	GlobalGuard<decltype(q_list)> keep_quests_{q_list};
};

// --- take_hit ---

TEST_F(PlayerDamage, InvulnerabilityStopsAllButTheHeaviestBlows)
{
	p_ptr->invuln = 10;
	p_ptr->mhp = p_ptr->chp = 20000;
	// 8999 is the largest blow stopped outright. At 9000 the protection does not soften the blow
	// at all: 20000 - 9000 = 11000.
	take_hit(8999, "a dragon");
	EXPECT_EQ(p_ptr->chp, 20000);
	take_hit(9000, "a dragon");
	EXPECT_EQ(p_ptr->chp, 11000);
}

TEST_F(PlayerDamage, BlowModifiersInTheirOrder)
{
	struct Case {
		const char *what;
		int groove;
		u32b class_flags;
		bool late_quest;
		std::vector<s32b> dice;
		int dam;
		int lost;
		Msgs msgs;
	};
	// The other factors, with their rounding: a spark roll above 90 doubles the blow, the late
	// quest leaves three quarters (40 to 30), sand adds half (41 to 61) and water a tenth (41 to
	// 45). The last row fixes the order, since each step works on the result of the one before.
	const Case cases[] = {
		{"plain", GROOVE_DRUNK, 0, false, {}, 40, 40, {}},
		// Metal: Rand_div(500 * 40 / 1000) = Rand_div(20) takes 7 off.
		{"metal", GROOVE_METAL, 0, false, {7}, 40, 33, {}},
		{"spark 91", GROOVE_DRUNK, CF_SPARK, false, {91}, 40, 80, {"Sparks fly out from you!"}},
		{"spark 90", GROOVE_DRUNK, CF_SPARK, false, {90}, 40, 40, {}},
		{"late quest", GROOVE_DRUNK, 0, true, {}, 40, 30, {}},
		{"sand", GROOVE_SAND, 0, false, {}, 41, 61, {}},
		{"water", GROOVE_WATER, 0, false, {}, 41, 45, {}},
		// Spark, then three quarters, then sand: 80 -> 60 -> 90.
		{"all", GROOVE_SAND, CF_SPARK, true, {95}, 40, 90, {"Sparks fly out from you!"}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->mhp = p_ptr->chp = 1000;
		// Half of the fixture's maximum of 1000, which gives the metal row its range of 20.
		p_ptr->c_meter = 500;
		p_ptr->pgroove = static_cast<byte>(c.groove);
		class_.flags = c.class_flags;
		// A value of 2 in this entry is what switches on the three quarters.
		p_ptr->normal_quests[6] = c.late_quest ? 2 : 0;
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);
		take_hit(c.dam, "a test");
		EXPECT_EQ(p_ptr->chp, 1000 - c.lost);
		// A value left over would mean that a modifier did not draw the roll its row expects.
		EXPECT_EQ(dice.remaining(), 0u);
		EXPECT_EQ(said(), c.msgs);
		EXPECT_TRUE(p_ptr->redraw & PR_HP);
	}
}

TEST_F(PlayerDamage, MetalStyleWithoutAMeterTakesTheBlowWhole)
{
	p_ptr->pgroove = GROOVE_METAL;
	// The metal reduction divides by the maximum meter, so a maximum of 0 has to skip it.
	p_ptr->m_meter = 0;
	p_ptr->c_meter = 0;
	take_hit(30, "a test");
	EXPECT_EQ(p_ptr->chp, 70);
}

TEST_F(PlayerDamage, ArmorOfSandAbsorbsAQuarterOfTheTime)
{
	p_ptr->pgroove = GROOVE_DRUNK;
	{
		p_ptr->armor_of_sand = 50;
		// A roll below 25 lets the sand take the blow: 50 - 30 = 20 is left and the hit points are
		// untouched.
		ScriptedRand dice({24});
		take_hit(30, "a test");
		EXPECT_EQ(p_ptr->chp, 100);
		EXPECT_EQ(p_ptr->armor_of_sand, 20);
		EXPECT_EQ(said(), Msgs{"Your armor of sand absorbs the blow!"});
	}
	{
		// Only 20 points of sand are left against a blow of 30, so they are used up and the
		// remaining 10 reach the player.
		ScriptedRand dice({10});
		take_hit(30, "a test");
		EXPECT_EQ(p_ptr->chp, 90);
		EXPECT_EQ(p_ptr->armor_of_sand, 0);
		EXPECT_EQ(said().front(), "Your armor of sand absorbs some of the blow!");
	}
	{
		p_ptr->armor_of_sand = 50;
		// The first roll that misses: the blow lands whole, 90 to 60, and the sand is not worn
		// down.
		ScriptedRand dice({25});
		take_hit(30, "a test");
		EXPECT_EQ(p_ptr->chp, 60);
		EXPECT_EQ(p_ptr->armor_of_sand, 50);
	}
}

TEST_F(PlayerDamage, MeterGainByStyle)
{
	struct Case {
		int groove;
		int gain;
	};
	// The sand style gains 45 rather than 30 because its meter is fed by the blow after the style
	// has enlarged it. Water and wind gain a single point however the blow was changed.
	const Case cases[] = {
		{GROOVE_FIRE, 30}, {GROOVE_SAND, 45}, {GROOVE_METAL, 16}, {GROOVE_WATER, 1}, {GROOVE_WIND, 1}, {GROOVE_DRUNK, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.groove);
		p_ptr->mhp = p_ptr->chp = 1000;
		p_ptr->c_meter = 0;
		p_ptr->pgroove = static_cast<byte>(c.groove);
		ScriptedRand dice({0});  // the metal style's reduction
		take_hit(30, "a test");
		EXPECT_EQ(p_ptr->c_meter, c.gain);
	}
}

TEST_F(PlayerDamage, ARiddenMechaTakesTheBlowUntilItExplodes)
{
	// A style that gains meter on foot is needed here, otherwise the zero while riding would prove
	// nothing.
	p_ptr->pgroove = GROOVE_FIRE;
	object_type &mecha = put(INVEN_RIDING, K_MECHA);
	// The mecha's pval serves as its hit points: 50 - 30 leaves 20, and the next blow of 30 is
	// more than it can take.
	mecha.pval = 50;
	take_hit(30, "a test");
	EXPECT_EQ(p_ptr->chp, 100);
	EXPECT_EQ(mecha.pval, 20);
	EXPECT_EQ(p_ptr->c_meter, 0) << "no meter while riding";

	// The rider needs this many because the explosion costs 6000, which leaves 1000.
	p_ptr->mhp = p_ptr->chp = 7000;
	take_hit(30, "a test");
	EXPECT_EQ(said(), Msgs{"Your Mecha explodes!"});
	EXPECT_EQ(inventory[INVEN_RIDING].k_idx, 0);
	EXPECT_EQ(p_ptr->equip_cnt, 0);
	EXPECT_EQ(p_ptr->chp, 1000);
	EXPECT_EQ(p_ptr->c_meter, 30) << "the rider is on foot again";
}

TEST_F(PlayerDamage, MechaSenseAndAHugeBlowNeverWrapTheMecha)
{
	class_.flags = CF_MECHA_SENSE;
	p_ptr->pgroove = GROOVE_DRUNK;
	object_type &mecha = put(INVEN_RIDING, K_MECHA);
	mecha.pval = 100;
	// Mecha sense lets three quarters through: 40 becomes 30, and 100 - 30 = 70.
	take_hit(40, "a test");
	EXPECT_EQ(mecha.pval, 70);

	p_ptr->mhp = p_ptr->chp = 30000;
	// The blow is far beyond what the 16-bit pval can hold, so it must destroy the mecha instead
	// of being subtracted. The rider still loses just the explosion's 6000, however large the blow
	// was.
	take_hit(200000, "a test");
	EXPECT_EQ(inventory[INVEN_RIDING].k_idx, 0);
	EXPECT_EQ(p_ptr->chp, 24000);
}

TEST_F(PlayerDamage, ASummonedMechaLivesOnTheMeter)
{
	p_ptr->pgroove = GROOVE_DRUNK;
	// The kind's type is changed before put() makes the object from it.
	w_.kinds()[K_MECHA].tval = TV_TEMP_MECHA;
	put(INVEN_RIDING, K_MECHA);
	// The meter stands in for the mecha's hit points: 50 - 30 = 20, and the second blow finds too
	// little left. Unlike a battle mecha, this one goes without hurting its rider.
	p_ptr->c_meter = 50;
	take_hit(30, "a test");
	EXPECT_EQ(p_ptr->c_meter, 20);
	EXPECT_EQ(p_ptr->chp, 100);
	take_hit(30, "a test");
	EXPECT_EQ(said(), Msgs{"Your Mecha dissipates!"});
	EXPECT_EQ(inventory[INVEN_RIDING].k_idx, 0);
	EXPECT_EQ(p_ptr->chp, 100) << "the last blow costs the rider nothing";
}

TEST_F(PlayerDamage, DeathNeedsHitPointsBelowZero)
{
	p_ptr->pgroove = GROOVE_DRUNK;
	// A blow equal to the hit points leaves exactly 0, which is still alive; one point more kills.
	take_hit(100, "a kobold");
	EXPECT_EQ(p_ptr->chp, 0);
	EXPECT_FALSE(p_ptr->is_dead);

	// Set so that the check below can show that dying takes the victory away.
	p_ptr->total_winner = 1;
	take_hit(1, "a kobold");
	EXPECT_TRUE(p_ptr->is_dead);
	EXPECT_TRUE(p_ptr->leaving);
	EXPECT_EQ(p_ptr->total_winner, 0);
	EXPECT_STREQ(p_ptr->died_from, "a kobold");
	EXPECT_EQ(said(), Msgs{"You die."});

	// The dead take nothing more.
	take_hit(50, "a ghost");
	EXPECT_EQ(p_ptr->chp, -1);
	EXPECT_STREQ(p_ptr->died_from, "a kobold");
}

TEST_F(PlayerDamage, TheCauseOfDeathIsCutToFit)
{
	const std::string cause(200, 'x');
	take_hit(500, cause.c_str());
	// The copy keeps one character less than the buffer's length, which leaves room for the
	// terminating zero.
	EXPECT_EQ(std::string(p_ptr->died_from), cause.substr(0, PY_DIED_FROM_LEN - 1));
}

TEST_F(PlayerDamage, TheSecondWindSavesOnce)
{
	p_ptr->pgroove = GROOVE_DRUNK;
	// The aura is the price of the rescue. It is spent together with the whole meter, and the four
	// ailments are cured in exchange.
	p_ptr->elemental_aura = 1;
	p_ptr->blind = 5;
	p_ptr->confused = 5;
	p_ptr->poisoned = 5;
	p_ptr->paralyzed = 5;
	p_ptr->c_meter = 300;
	// One point more than the player has: -1 would be death, so the hit points are put back to 0.
	take_hit(101, "a troll");
	EXPECT_FALSE(p_ptr->is_dead);
	EXPECT_EQ(p_ptr->chp, 0);
	EXPECT_EQ(p_ptr->elemental_aura, 0);
	EXPECT_EQ(p_ptr->c_meter, 0);
	EXPECT_EQ(p_ptr->blind + p_ptr->confused + p_ptr->poisoned + p_ptr->paralyzed, 0);
	EXPECT_EQ(said().front(), "A lightning shock gives you second wind and scatters all your enemies!");

	// With the aura gone, a single point below 0 is fatal again.
	take_hit(1, "a troll");
	EXPECT_TRUE(p_ptr->is_dead);
}

TEST_F(PlayerDamage, LowHitPointWarningAndItsBell)
{
	p_ptr->pgroove = GROOVE_DRUNK;
	// The setting counts tenths of the maximum: 5 tenths of 100 put the line at 50.
	op_ptr->hitpoint_warn = 5;  // below 50
	// Adds the bell's own message, which comes only with the blow that crosses the line. The
	// starred warning comes with every blow that ends below it.
	alert_hitpoint = true;
	take_hit(40, "a test");
	EXPECT_EQ(said(), Msgs{});
	take_hit(20, "a test");  // 60 -> 40: crosses the line
	EXPECT_EQ(said(), (Msgs{"Low hitpoint warning!", "*** LOW HITPOINT WARNING! ***"}));
	take_hit(5, "a test");  // already below: no bell
	EXPECT_EQ(said(), Msgs{"*** LOW HITPOINT WARNING! ***"});
}

TEST_F(PlayerDamage, TheWindStyleGainsMeterWhenBadlyHurt)
{
	p_ptr->pgroove = GROOVE_WIND;
	take_hit(85, "a test");  // 15 is not below 15
	EXPECT_EQ(p_ptr->c_meter, 1);
	// From 15 to 14 hit points: the usual single point plus 200 for being badly hurt, on top of
	// the 1 already there, makes 202.
	take_hit(1, "a test");
	EXPECT_EQ(p_ptr->c_meter, 202);
}

// --- The elements ---

TEST_F(PlayerDamage, ElementalDamageThroughResistances)
{
	struct Case {
		const char *what;
		// The attack and the player fields it depends on are held as pointers, so a single loop
		// can drive the four elements.
		void (*attack)(int, cptr);
		bool player_type::*immune;
		bool player_type::*resist;
		s16b player_type::*oppose;
		bool immunity, resistance, opposition;
		int dam;
		int lost;
	};
	using P = player_type;
	// Resistance and temporary opposition each cut the blow to a third, rounded up: 45 to 15 to 5,
	// and 10 to 4. Immunity wins over both. No armour is worn, so the acid rows are not halved.
	const Case cases[] = {
		{"fire", fire_dam, &P::immune_fire, &P::resist_fire, &P::oppose_fire, false, false, false, 45, 45},
		{"fire both", fire_dam, &P::immune_fire, &P::resist_fire, &P::oppose_fire, false, true, true, 45, 5},
		{"fire immune", fire_dam, &P::immune_fire, &P::resist_fire, &P::oppose_fire, true, false, false, 45, 0},
		{"cold resist", cold_dam, &P::immune_cold, &P::resist_cold, &P::oppose_cold, false, true, false, 45, 15},
		{"cold oppose", cold_dam, &P::immune_cold, &P::resist_cold, &P::oppose_cold, false, false, true, 10, 4},
		{"elec immune", elec_dam, &P::immune_elec, &P::resist_elec, &P::oppose_elec, true, true, true, 90, 0},
		{"elec both", elec_dam, &P::immune_elec, &P::resist_elec, &P::oppose_elec, false, true, true, 90, 10},
		{"acid both", acid_dam, &P::immune_acid, &P::resist_acid, &P::oppose_acid, false, true, true, 45, 5},
		{"acid immune", acid_dam, &P::immune_acid, &P::resist_acid, &P::oppose_acid, true, false, false, 45, 0},
		{"acid zero", acid_dam, &P::immune_acid, &P::resist_acid, &P::oppose_acid, false, false, false, 0, 0},
	};
	p_ptr->pgroove = GROOVE_DRUNK;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->chp = 100;
		// Each row writes the three fields of its element, which undoes what an earlier row of the
		// same element left behind.
		p_ptr->*c.immune = c.immunity;
		p_ptr->*c.resist = c.resistance;
		p_ptr->*c.oppose = c.opposition ? 10 : 0;
		c.attack(c.dam, "a test");
		EXPECT_EQ(p_ptr->chp, 100 - c.lost);
	}
}

TEST_F(PlayerDamage, PackLossChanceGrowsWithTheFullDamage)
{
	// One potion; each cold blow's one draw is scripted at the chance's
	// edge: perc - 1 destroys, perc spares.
	struct Case {
		int dam;
		int perc;
	};
	p_ptr->pgroove = GROOVE_DRUNK;
	// Resistance shows that the chance follows the blow before it is reduced: 30 becomes 10 for
	// the player, yet the pack is still rolled for at 2.
	p_ptr->resist_cold = true;
	// The dividing lines are 30 and 60: below 30 the chance is 1 in 100, from 30 to 59 it is 2,
	// and from 60 on it stays at 3.
	for (const Case &c : {Case{29, 1}, Case{30, 2}, Case{59, 2}, Case{60, 3}, Case{200, 3}}) {
		SCOPED_TRACE(c.dam);
		for (int i = 0; i < INVEN_TOTAL; i++) object_wipe(&inventory[i]);
		p_ptr->inven_cnt = 0;
		put(0, K_POTION);
		p_ptr->chp = 1000;
		{
			// The sparing roll goes first, so that the same potion is still there for the
			// destroying one.
			ScriptedRand dice({c.perc});
			cold_dam(c.dam, "a test");
			EXPECT_EQ(inventory[0].k_idx, K_POTION);
		}
		{
			ScriptedRand dice({c.perc - 1});
			cold_dam(c.dam, "a test");
			EXPECT_EQ(inventory[0].k_idx, 0);
		}
	}
}

TEST_F(PlayerDamage, FireDamageOfZeroDestroysNothing)
{
	put(0, K_SCROLL, 5);
	// Each of these zeros would burn a scroll. That all five remain shows that a blow of 0 ends
	// before the pack is looked at.
	ScriptedRand dice({0, 0, 0, 0, 0});
	fire_dam(0, "a test");
	EXPECT_EQ(inventory[0].number, 5);
	EXPECT_EQ(dice.remaining(), 5u);
}

TEST_F(PlayerDamage, WhatEachElementHates)
{
	const std::set<int> acid = {TV_SKELETONS, TV_EMPTY_BOTTLE, TV_JUNK, TV_CHEST, TV_ARROWS, TV_BOLTS,
	                            TV_BOW, TV_HAFTED_WEAPON, TV_POLEARM, TV_SWORD, TV_BOOTS, TV_GLOVES,
	                            TV_HELM, TV_CROWN, TV_SHIELD, TV_CLOAK, TV_SOFT_ARMOR, TV_HARD_ARMOR,
	                            TV_DRAGON_SCALE_MAIL, TV_COSTUME, TV_STAFF, TV_SCROLL};
	const std::set<int> elec = {TV_RING, TV_WAND};
	const std::set<int> fire = {TV_CHEST, TV_ARROWS, TV_BOW, TV_HAFTED_WEAPON, TV_POLEARM, TV_BOOTS,
	                            TV_GLOVES, TV_CLOAK, TV_SOFT_ARMOR, TV_LITE, TV_COSTUME, TV_STAFF,
	                            TV_SCROLL, TV_MAGIC_BOOK, TV_PRIEST_BOOK};
	const std::set<int> cold = {TV_POTION, TV_FLASK, TV_EMPTY_BOTTLE};
	// Going through every value a byte can hold also proves that types missing from a set are
	// spared.
	for (int tval = 0; tval < 256; tval++) {
		SCOPED_TRACE(tval);
		object_type o{};
		o.tval = static_cast<byte>(tval);
		EXPECT_EQ(hates_acid(&o), acid.count(tval) == 1);
		EXPECT_EQ(hates_elec(&o), elec.count(tval) == 1);
		EXPECT_EQ(hates_fire(&o), fire.count(tval) == 1);
		EXPECT_EQ(hates_cold(&o), cold.count(tval) == 1);
	}
}

TEST_F(PlayerDamage, IgnoreFlagsProtectFromPackDamage)
{
	struct Case {
		int k_idx;
		bool (*destroys)(const object_type *);
		u32b ignore;
	};
	const Case cases[] = {
		{K_SCROLL, set_acid_destroy, TR3_IGNORE_ACID},
		{K_WAND, set_elec_destroy, TR3_IGNORE_ELEC},
		{K_STAFF, set_fire_destroy, TR3_IGNORE_FIRE},
		{K_POTION, set_cold_destroy, TR3_IGNORE_COLD},
	};
	// An object is lost when its type is vulnerable and its flags do not ignore the element. Each
	// row takes the flag away again, since the kinds are shared between rows, and food shows a
	// type that none of the four harms.
	for (const Case &c : cases) {
		SCOPED_TRACE(c.k_idx);
		object_type o = ObjectWorld::make(c.k_idx);
		EXPECT_TRUE(c.destroys(&o));
		w_.kinds()[c.k_idx].flags3 |= c.ignore;
		EXPECT_FALSE(c.destroys(&o));
		w_.kinds()[c.k_idx].flags3 &= ~c.ignore;
		object_type food = ObjectWorld::make(K_FOOD);
		EXPECT_FALSE(c.destroys(&food));
	}
}

TEST_F(PlayerDamage, PackDamageMessagesByHowManyGo)
{
	struct Case {
		int number;
		std::vector<s32b> dice;
		int left;
		std::string msg;
	};
	// Each object in the stack has its own draw, and a roll below 3 destroys it. In the second row
	// the two zeros take two of five potions, hence "Some"; the wording changes with how many go
	// and how many there were.
	const Case cases[] = {
		{1, {0}, 0, "Your Potion of Cure Light Wounds (a) was destroyed!"},
		{5, {0, 9, 0, 9, 9}, 3, "Some of your Potions of Cure Light Wounds (a) were destroyed!"},
		{5, {9, 9, 0, 9, 9}, 4, "One of your Potions of Cure Light Wounds (a) was destroyed!"},
		{3, {0, 1, 2}, 0, "All of your Potions of Cure Light Wounds (a) were destroyed!"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.msg);
		object_wipe(&inventory[0]);
		p_ptr->inven_cnt = 0;
		put(0, K_POTION, c.number);
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);
		EXPECT_EQ(inven_damage(set_cold_destroy, 3), c.number - c.left);
		EXPECT_EQ(said(), Msgs{c.msg});
		// An emptied slot has no stack to count, so there the kind is compared with 0 instead.
		EXPECT_EQ(c.left ? inventory[0].number : inventory[0].k_idx, c.left);
	}
}

TEST_F(PlayerDamage, PackDamageSparesArtifactsAndTheEquipmentAndSkipsNoStack)
{
	put(0, K_POTION).name1 = A_BLADE;
	put(1, K_POTION_B, 2);
	put(2, K_POTION, 1);
	put(3, K_FOOD, 1);
	put(INVEN_BODY, K_POTION, 1);
	// Every draw destroys: the two stacks go, one after the other, and the
	// second is not skipped when the first one's slot closes.
	ScriptedRand dice({0, 0, 0, 0, 0, 0, 0});
	// Two potions and one more are lost for three draws, leaving four of the seven values: the
	// artifact, the food and the worn potion are never rolled for.
	EXPECT_EQ(inven_damage(set_cold_destroy, 100), 3);
	EXPECT_EQ(inventory[0].name1, A_BLADE);
	// The food was in slot 3 and moves up to slot 1 once both stacks are gone.
	EXPECT_EQ(inventory[1].k_idx, K_FOOD);
	EXPECT_EQ(inventory[INVEN_BODY].k_idx, K_POTION);
	EXPECT_EQ(dice.remaining(), 4u);
}

TEST_F(PlayerDamage, PackDamageLeavesTheOverflowSlot)
{
	// Fills the pack completely, so that the potion sits in the extra slot just past it. Even at a
	// chance of 100 it is neither rolled for nor lost.
	for (int i = 0; i < INVEN_PACK; i++) put(i, K_FOOD);
	put(INVEN_PACK, K_POTION);
	ScriptedRand dice({0});
	EXPECT_EQ(inven_damage(set_cold_destroy, 100), 0);
	EXPECT_EQ(inventory[INVEN_PACK].k_idx, K_POTION);
	EXPECT_EQ(dice.remaining(), 1u);
}

TEST_F(PlayerDamage, AcidEatsOneArmourPieceAndHalvesTheBlow)
{
	p_ptr->pgroove = GROOVE_DRUNK;
	object_type &boots = put(INVEN_FEET, K_BOOTS);
	boots.ac = 2;
	boots.to_a = 3;
	{
		ScriptedRand dice({5});  // slot 6: the feet
		acid_dam(41, "a test");
		// Worn armour halves the blow, rounded up: 41 becomes 21, and 100 - 21 = 79. In exchange
		// the boots lose one point of bonus.
		EXPECT_EQ(p_ptr->chp, 79);
		EXPECT_EQ(boots.to_a, 2);
		EXPECT_EQ(said(), Msgs{"Your Pair of Leather Boots is damaged!"});
		EXPECT_TRUE(p_ptr->update & PU_BONUS);
	}
	{
		// Armour that ignores acid keeps its bonus but still halves the blow: 79 - 21 = 58.
		w_.kinds()[K_BOOTS].flags3 |= TR3_IGNORE_ACID;
		ScriptedRand dice({5});
		acid_dam(41, "a test");
		EXPECT_EQ(p_ptr->chp, 58);
		EXPECT_EQ(boots.to_a, 2);
		EXPECT_EQ(said(), Msgs{"Your Pair of Leather Boots is unaffected!"});
	}
	{
		ScriptedRand dice({0});  // the body: nothing worn, the blow in full
		acid_dam(20, "a test");
		EXPECT_EQ(p_ptr->chp, 38);
	}
}

TEST_F(PlayerDamage, Disenchantment)
{
	object_type &boots = put(INVEN_FEET, K_BOOTS);
	// An empty slot and an item without bonuses: nothing happens.
	{
		// The first draw picks the slot. A 0 finds nothing worn there, while the 7 used below
		// leads to the boots.
		ScriptedRand dice({0});
		EXPECT_FALSE(apply_disenchant(0));
	}
	boots.to_a = 0;
	{
		ScriptedRand dice({7});
		EXPECT_FALSE(apply_disenchant(0));
	}
	// Each positive bonus loses one, and one more (chance 20) while above 5.
	boots.to_h = 1;
	boots.to_d = 8;
	boots.to_a = 9;
	{
		// After the slot come the draws for a second loss: 19 is below 20 and takes damage from 8
		// to 6, 20 is not and leaves armour at 8. The to-hit bonus of 1 is too low for such a
		// draw.
		ScriptedRand dice({7, 19, 20});
		EXPECT_TRUE(apply_disenchant(0));
		EXPECT_EQ(boots.to_h, 0);
		EXPECT_EQ(boots.to_d, 6);
		EXPECT_EQ(boots.to_a, 8);
		EXPECT_EQ(said(), Msgs{"Your Pair of Leather Boots (l) was disenchanted!"});
		EXPECT_EQ(dice.remaining(), 0u);
	}
	// An artifact resists with chance 60.
	boots.name1 = A_BLADE;
	{
		ScriptedRand dice({7, 59});
		// Resisting still returns true and gives a message, because there was something to
		// disenchant.
		EXPECT_TRUE(apply_disenchant(0));
		EXPECT_EQ(boots.to_d, 6);
		EXPECT_EQ(said().size(), 1u);
	}
	{
		// 60 is the first roll that gets past the artifact's resistance, and 99 refuses a second
		// loss.
		ScriptedRand dice({7, 60, 99});
		EXPECT_TRUE(apply_disenchant(0));
		EXPECT_EQ(boots.to_d, 5);
	}
}

// --- Teleports ---

class Teleports : public PlayerDamage {
protected:
	Teleports()
	{
		// A floor as large as the level, with permanent rock on its border, so nothing but a
		// test's own obstacles limits a landing.
		GridPicture map(DUNGEON_HGT, std::string(DUNGEON_WID, '.'));
		lay(map);
		for (int y = 0; y < DUNGEON_HGT; y++)
			for (int x = 0; x < DUNGEON_WID; x++)
				if (!in_bounds_fully(y, x)) cave_set_feat(y, x, FEAT_PERM_SOLID);
		place_player(30, 90);
		// Random landings need a real generator instead of scripted dice; the fixed seed makes
		// them repeat from run to run.
		Rand_quick = false;
		Rand_state_init(4242);
	}

	static void place_player(int y, int x)
	{
		// The player's grid is marked by a negative monster index. It is cleared first, or the old
		// grid would go on counting as occupied.
		if (cave_m_idx[p_ptr->py][p_ptr->px] < 0) cave_m_idx[p_ptr->py][p_ptr->px] = 0;
		player_place(y, x);
	}

	// Fills every interior grid with rock but the listed ones.
	static void wall_in(const std::vector<std::pair<int, int>> &open)
	{
		// The player's own grid is turned to rock as well, so callers list it among the open ones.
		for (int y = 1; y < DUNGEON_HGT - 1; y++)
			for (int x = 1; x < DUNGEON_WID - 1; x++) cave_set_feat(y, x, FEAT_GRANITE);
		for (auto [y, x] : open) cave_set_feat(y, x, FEAT_FLOOR);
	}
};

TEST_F(Teleports, ATeleportLandsWithinItsRing)
{
	for (int i = 0; i < 200; i++) {
		const int oy = p_ptr->py, ox = p_ptr->px;
		// The ring runs from half the distance to the full distance, here 5 to 10. Each jump
		// starts where the last one ended, and the old grid must be left unmarked.
		teleport_player(10);
		const int d = distance(oy, ox, p_ptr->py, p_ptr->px);
		ASSERT_GE(d, 5);
		ASSERT_LE(d, 10);
		EXPECT_EQ(cave_m_idx[p_ptr->py][p_ptr->px], -1);
		EXPECT_EQ(cave_m_idx[oy][ox], 0);
	}
}

TEST_F(Teleports, FarAndNegativeDistancesEnd)
{
	// The ring's inner edge comes from the capped distance, so a long
	// teleport still finds grids between 100 and 200 away.
	place_player(30, 5);
	teleport_player(1000);
	const int d = distance(30, 5, p_ptr->py, p_ptr->px);
	EXPECT_GE(d, 100);
	EXPECT_LE(d, 200);
	const int y = p_ptr->py, x = p_ptr->px;
	// A negative distance acts as the shortest hop: one grid away at most, but never in place.
	teleport_player(-5);
	EXPECT_LE(distance(y, x, p_ptr->py, p_ptr->px), 1);
	// Packs row and column into one number, so that a move along either axis counts.
	EXPECT_NE(p_ptr->py * 256 + p_ptr->px, y * 256 + x);
}

TEST_F(Teleports, LandingAvoidsObjectsMonstersVaultsAndNonFloor)
{
	// Only one grid in reach is acceptable.
	for (int y = 20; y <= 40; y++)
		for (int x = 80; x <= 100; x++) {
			if (y == 30 && x == 90) continue;
			// Spreads the four obstacles over the diagonals, so that rubble, objects, vault grids
			// and glyphs all lie within the player's reach.
			const int k = (y + x) % 4;
			if (k == 0) cave_set_feat(y, x, FEAT_RUBBLE);
			if (k == 1) drop(y, x, K_FOOD);
			if (k == 2) cave_info[y][x] |= CAVE_ICKY;
			if (k == 3) cave_set_feat(y, x, FEAT_WARD_GLYPH);
		}
	// (36 + 90) % 4 = 2, so this grid was marked as part of a vault and that flag has to go too.
	// It lies six grids from the player, inside the ring of 5 to 10, which makes it the one
	// possible landing.
	cave_set_feat(36, 90, FEAT_FLOOR);
	cave_info[36][90] &= static_cast<byte>(~CAVE_ICKY);
	cave_o_idx[36][90] = 0;
	teleport_player(10);
	EXPECT_EQ(p_ptr->py, 36);
	EXPECT_EQ(p_ptr->px, 90);
}

TEST_F(Teleports, TheFunLocationsRefuse)
{
	for (int loc : {LOC_FUN_PATH, LOC_FUN_COIN}) {
		p_ptr->location = static_cast<s16b>(loc);
		teleport_player(10);
		EXPECT_EQ(p_ptr->py, 30);
		EXPECT_EQ(said(), Msgs{"An evil air defeats your teleport attempt!"});
	}
	// The third of these locations allows teleports, so the player must have moved.
	p_ptr->location = LOC_FUN_ROOM;
	teleport_player(10);
	EXPECT_NE(p_ptr->py * 256 + p_ptr->px, 30 * 256 + 90);
}

TEST_F(Teleports, TeleportsEndOnABlockedLevel)
{
	// The only open grid is the one the player stands on. Each search has to give up and leave the
	// player there instead of looping forever.
	wall_in({{30, 90}});
	teleport_player(10);
	EXPECT_EQ(p_ptr->py, 30);
	teleport_player(0);
	EXPECT_EQ(p_ptr->py, 30);
	teleport_player_to(40, 40);
	EXPECT_EQ(p_ptr->py, 30);
	EXPECT_EQ(p_ptr->px, 90);
}

TEST_F(Teleports, TheSearchWidensToAFarLoneGrid)
{
	wall_in({{30, 90}, {60, 190}});
	// Even a distance of 0 keeps widening until it reaches the one other open grid.
	teleport_player(0);
	EXPECT_EQ(p_ptr->py, 60);
	EXPECT_EQ(p_ptr->px, 190);
	// The target is solid rock and the player's present grid is taken, so the nearest place left
	// is the old starting grid.
	teleport_player_to(2, 2);
	EXPECT_EQ(p_ptr->py, 30);
	EXPECT_EQ(p_ptr->px, 90);
}

TEST_F(Teleports, TeleportToLandsNextToTheTarget)
{
	// The target's own grid holds a monster: the nearest ring takes the
	// player, and never the grid of an object.
	monster(10, 10);
	drop(10, 11, K_FOOD);
	for (int i = 0; i < 50; i++) {
		teleport_player_to(10, 10);
		ASSERT_LE(distance(10, 10, p_ptr->py, p_ptr->px), 1);
		ASSERT_FALSE(p_ptr->py == 10 && p_ptr->px == 11);
		// The monster must still be on its grid: a landing there would have overwritten its index.
		EXPECT_EQ(cave_m_idx[10][10], 1);
	}
	// A target on the border still brings the player into the level.
	teleport_player_to(0, 50);
	// Row 0 is border rock, so the nearest ring gives row 1, at most one column to the side.
	EXPECT_EQ(p_ptr->py, 1);
	EXPECT_LE(std::abs(p_ptr->px - 50), 1);
}

TEST_F(Teleports, MonstersLandOffWallsGlyphsAndOthers)
{
	const s16b m = monster(30, 50);
	for (int y = 20; y <= 40; y++)
		for (int x = 40; x <= 60; x++) {
			if (y == 30 && x == 50) continue;
			// Alternates granite and glyphs like a chessboard, neither of which a monster may land
			// on.
			cave_set_feat(y, x, (y + x) % 2 ? FEAT_GRANITE : FEAT_WARD_GLYPH);
		}
	// The one place in reach holds an object, which does not stop a monster.
	cave_set_feat(34, 52, FEAT_FLOOR);
	drop(34, 52, K_FOOD);
	// The lone floor grid is four rows and two columns away. The monster's record and the grid's
	// index have to agree after the move.
	teleport_away(m, 8);
	EXPECT_EQ(m_list[m].fy, 34);
	EXPECT_EQ(m_list[m].fx, 52);
	EXPECT_EQ(cave_m_idx[34][52], m);
	EXPECT_EQ(cave_m_idx[30][50], 0);

	// An empty slot is left alone.
	teleport_away(5, 8);
	teleport_away(0, 8);
}

TEST_F(Teleports, LevelTeleportDirection)
{
	struct Case {
		int depth;
		int location;
		bool ironman;
		bool quest;
		std::vector<s32b> dice;
		int new_depth;
		const char *msg;
	};
	// The dice are used only when both ways are open: below 50 goes up, from 50 on goes down. Town
	// can only go down, while a quest level and depth 127 can only go up, so those rows script no
	// roll. An ironman below the town and the house location stay put.
	const Case cases[] = {
		{0, LOC_TOWN, false, false, {}, 1, "You sink through the floor."},
		{5, LOC_TOWN, false, true, {}, 4, "You rise up through the ceiling."},
		{127, LOC_TOWN, false, false, {}, 126, "You rise up through the ceiling."},
		{5, LOC_TOWN, false, false, {49}, 4, "You rise up through the ceiling."},
		{5, LOC_TOWN, false, false, {50}, 6, "You sink through the floor."},
		{5, LOC_TOWN, true, false, {}, 5, "Nothing happens."},
		{5, LOC_DULK_HOUSE, false, false, {}, 5, "Nothing happens."},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.depth);
		p_ptr->depth = static_cast<s16b>(c.depth);
		p_ptr->location = static_cast<s16b>(c.location);
		// Rows that change level set this flag, so it is cleared before each one.
		p_ptr->leaving = false;
		adult_ironman = c.ironman;
		// A level counts as a quest level when a quest's level equals the depth; 0 takes the quest
		// out of the way.
		q_list[0].level = c.quest ? static_cast<byte>(c.depth) : 0;
		ScriptedRand dice;
		for (s32b v : c.dice) dice.push(v);
		teleport_player_level();
		EXPECT_EQ(p_ptr->depth, c.new_depth);
		EXPECT_EQ(p_ptr->leaving, c.new_depth != c.depth);
		EXPECT_EQ(said(), Msgs{c.msg});
		EXPECT_EQ(dice.remaining(), 0u);
	}
}

}  // namespace
