// Eating, quaffing and reading on the player world with scripted dice: the
// states unless resisted, alcohol, mana, haste, the curse and mecha
// scrolls, experience, learning a kind by use, and the refusals that spend
// no turn.
#include "magic/consumables.h"

#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Fixture for using consumables on the player world. Most tests call food_effect, potion_effect or
// scroll_effect directly, where the return value says whether the effect was noticed; the later
// ones drive the whole commands with scripted keys. Messages are read through said(), which hands
// back what has gathered since the last call and empties it, so a test compares just the messages
// of its latest step.
class Consumables : public PlayerWorld {
protected:
	Consumables()
	{
		name(K_SWORD, "& Long Sword~");
		name(K_BOOTS, "& Pair~ of Leather Boots");
		name(K_MECHA, "& Battle Mecha~");
		p_ptr->mhp = p_ptr->chp = 100;
		p_ptr->lev = 10;
		p_ptr->m_meter = 5000;
		// Drops messages raised during setup, so that the first said() in a test starts from
		// nothing.
		said();
	}

	// Appends the text with its closing NUL to the shared name buffer and stores the offset where
	// it starts. For "& Long Sword~", 13 characters, a buffer of N bytes grows to N + 14 and the
	// offset is N + 14 - 13 - 1 = N. k_name must be set again after every insertion, because
	// growth can move the buffer.
	void name(int k_idx, const char *text)
	{
		k_names_.insert(k_names_.end(), text, text + std::strlen(text) + 1);
		w_.kinds()[k_idx].name = static_cast<u32b>(k_names_.size() - std::strlen(text) - 1);
		k_name = k_names_.data();
	}

	// Writes the slot directly, so it has to raise equip_cnt itself. The reference points into
	// inventory, which lets a test see later changes to the worn object.
	object_type &wear(int slot, int k_idx)
	{
		inventory[slot] = ObjectWorld::make(k_idx, 1);
		p_ptr->equip_cnt++;
		return inventory[slot];
	}

	RandGuard keep_rand_;
};

// A state raised by a food or potion unless a resistance shields the player.
TEST_F(Consumables, StatesUnlessResisted)
{
	// One row pairs an effect function and sval with the resistance and state it touches, held as
	// member pointers so a single loop can serve all rows. base is the fixed part of the duration,
	// before the die.
	struct Case {
		const char *what;
		bool (*use)(int);
		int sval;
		bool player_type::*resist;
		s16b player_type::*state;
		int base;
	};
	const Case cases[] = {
		{"food poison", food_effect, 0, &player_type::resist_pois, &player_type::poisoned, 10},
		{"food blind", food_effect, 1, &player_type::resist_blind, &player_type::blind, 200},
		{"food fear", food_effect, 2, &player_type::resist_fear, &player_type::afraid, 10},
		{"food confusion", food_effect, 3, &player_type::resist_confu, &player_type::confused, 10},
		{"food image", food_effect, 4, &player_type::resist_chaos, &player_type::image, 250},
		{"food paralysis", food_effect, 5, &player_type::free_act, &player_type::paralyzed, 10},
		{"potion poison", potion_effect, 6, &player_type::resist_pois, &player_type::poisoned, 10},
		{"potion blind", potion_effect, 7, &player_type::resist_blind, &player_type::blind, 100},
		{"potion confusion", potion_effect, 9, &player_type::resist_confu, &player_type::confused, 15},
		{"potion paralysis", potion_effect, 11, &player_type::free_act, &player_type::paralyzed, 4},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		p_ptr->*c.state = 0;
		// The shielded use comes first and must leave the state at zero and report nothing
		// noticed; the same sval is then tried unshielded.
		p_ptr->*c.resist = true;
		EXPECT_FALSE(c.use(c.sval));
		EXPECT_EQ(p_ptr->*c.state, 0);
		p_ptr->*c.resist = false;
		{
			ScriptedRand dice({3});
			EXPECT_TRUE(c.use(c.sval));
		}
		// The scripted 3 is added to the base: blinding food gives 200 + 3 = 203 turns, the
		// blinding potion 100 + 3 = 103.
		EXPECT_EQ(p_ptr->*c.state, c.base + 3);
		p_ptr->*c.state = 0;
	}
	// Temporary poison resistance shields as well.
	p_ptr->oppose_pois = 5;
	// The permanent resistance was cleared by the loop, so the temporary one alone does the
	// shielding here.
	EXPECT_FALSE(food_effect(0));
	EXPECT_EQ(p_ptr->poisoned, 0);
}

TEST_F(Consumables, SakeWarnsPastNineHundredAndFeedsTheDrunkenStyle)
{
	// One helping adds 250, so 700 becomes 950 and crosses the 900 mark that brings the warning.
	// The drunken style gains 50 on c_meter from the same helping.
	p_ptr->c_alcohol = 700;
	p_ptr->c_meter = 0;
	p_ptr->pgroove = GROOVE_DRUNK;
	EXPECT_TRUE(food_effect(38));
	EXPECT_EQ(p_ptr->c_alcohol, 950);
	EXPECT_EQ(p_ptr->c_meter, 50);
	const Msgs msgs = said();
	ASSERT_FALSE(msgs.empty());
	// Just the first and last messages are pinned, which leaves room for others between them.
	EXPECT_EQ(msgs.front(), "Mmm....sake...");
	EXPECT_EQ(msgs.back(), "Your face feels flushed.  Perhaps you shouldn't drink anymore...");

	p_ptr->c_alcohol = 0;
	p_ptr->c_meter = 0;
	// Under another style c_meter still rises, but by 10 for this sval, and alcohol goes from 0 to
	// 100, far below the warning.
	p_ptr->pgroove = GROOVE_METAL;
	EXPECT_TRUE(food_effect(39));
	EXPECT_EQ(p_ptr->c_meter, 10);
	EXPECT_EQ(p_ptr->c_alcohol, 100);
}

TEST_F(Consumables, ManaFoodsRestoreTenthsAndTeachNothingAtFullMana)
{
	p_ptr->msp = 55;
	p_ptr->csp = 55;
	// At full mana the taste message still appears, yet the result is false, so eating it would
	// not teach the kind.
	EXPECT_FALSE(food_effect(53));
	EXPECT_EQ(said(), (Msgs{"That tastes good."}));

	p_ptr->csp = 10;
	// The fraction must survive a partial refill and be cleared once the maximum is reached; a
	// non-zero value here makes both outcomes visible.
	p_ptr->csp_frac = 777;
	EXPECT_TRUE(food_effect(53));  // 55 * 6 / 10 = 33
	EXPECT_EQ(p_ptr->csp, 43);
	EXPECT_EQ(p_ptr->csp_frac, 777);
	EXPECT_EQ(said(), (Msgs{"That tastes good.", "Your feel your head clear."}));
	EXPECT_TRUE(p_ptr->redraw & PR_MANA);

	EXPECT_TRUE(food_effect(58));  // capped at the maximum
	EXPECT_EQ(p_ptr->csp, 55);
	EXPECT_EQ(p_ptr->csp_frac, 0);

	p_ptr->csp = 1;
	said();
	// This potion fills mana completely, from 1 to 55, where the foods add a share of the maximum.
	// Used again at full mana it reports nothing noticed.
	EXPECT_TRUE(potion_effect(40));
	EXPECT_EQ(p_ptr->csp, 55);
	EXPECT_EQ(said(), (Msgs{"Your feel your head clear."}));
	EXPECT_FALSE(potion_effect(40));
}

TEST_F(Consumables, SpeedWhileHastedOnlyLengthensIt)
{
	p_ptr->fast = 7;
	// While already hasted the potion adds a flat 5 turns, 7 to 12, and counts as unnoticed. From
	// zero it rolls a full duration instead, and the scripted 4 gives 20.
	EXPECT_FALSE(potion_effect(29));
	EXPECT_EQ(p_ptr->fast, 12);
	p_ptr->fast = 0;
	ScriptedRand dice({4});
	EXPECT_TRUE(potion_effect(29));
	EXPECT_EQ(p_ptr->fast, 20);
}

TEST_F(Consumables, ExperiencePotionsAndHoldLife)
{
	p_ptr->exp = p_ptr->max_exp = 400;
	p_ptr->hold_life = true;
	// Hold life blocks the loss entirely. Without it a quarter goes, 400 - 400 / 4 = 300, and with
	// no experience left there is nothing to lose, so the result is false again.
	EXPECT_FALSE(potion_effect(13));
	EXPECT_EQ(p_ptr->exp, 400);
	p_ptr->hold_life = false;
	EXPECT_TRUE(potion_effect(13));
	EXPECT_EQ(p_ptr->exp, 300);
	p_ptr->exp = 0;
	EXPECT_FALSE(potion_effect(13));

	// At this ceiling the experience potion neither adds anything nor prints a message.
	p_ptr->exp = p_ptr->max_exp = 99999999;
	said();
	EXPECT_FALSE(potion_effect(59));
	EXPECT_EQ(p_ptr->exp, 99999999);
	EXPECT_TRUE(said().empty());
}

TEST_F(Consumables, DeadlyPotionsAndFoodsNameTheirCause)
{
	// Hit points far above the damage keep the player alive, so the exact loss can be read from
	// chp.
	p_ptr->mhp = p_ptr->chp = 10000;
	{
		ScriptedRand dice({0, 0, 0, 0, 0, 0});  // 6d6 of ones
		EXPECT_TRUE(food_effect(6));
	}
	EXPECT_EQ(p_ptr->chp, 10000 - 6);
	p_ptr->mhp = p_ptr->chp = 100;
	EXPECT_TRUE(potion_effect(23));
	EXPECT_TRUE(p_ptr->is_dead);
	EXPECT_STREQ(p_ptr->died_from, "a potion of Death");
}

TEST_F(Consumables, CurseScrollsSpoilTheSlotUnlessAnArtifactResists)
{
	// Starts as true to prove that the call itself clears it, even when there is no weapon to
	// curse.
	bool keep = true;
	EXPECT_FALSE(scroll_effect(3, 1, 1, &keep));  // nothing wielded
	EXPECT_FALSE(keep);

	object_type &sword = wear(INVEN_WIELD, K_SWORD);
	sword.name1 = A_BLADE;
	{
		// The artifact's chance to resist splits at 50: a draw of 49 resists and 50 does not.
		// Resisting still counts as noticed.
		ScriptedRand dice({49});
		EXPECT_TRUE(scroll_effect(3, 1, 1, &keep));
	}
	EXPECT_EQ(sword.name1, A_BLADE);
	const Msgs resisted = said();
	ASSERT_EQ(resisted.size(), 1u);
	// rfind with position 0 tests for a prefix, so the object name that ends the message need not
	// be spelled out.
	EXPECT_EQ(resisted[0].rfind("A terrible black aura tries to surround your weapon, but your ", 0), 0u);

	{
		// After the failed resistance come four dice counted from zero, each worth one more than
		// scripted. Draws 1 and 2 make to_h -(2 + 3) = -5; draws 3 and 4 make to_d -(4 + 5) = -9.
		ScriptedRand dice({50, 1, 2, 3, 4});
		EXPECT_TRUE(scroll_effect(3, 1, 1, &keep));
	}
	EXPECT_EQ(sword.name1, 0);
	EXPECT_EQ(sword.name2, 126);
	EXPECT_EQ(sword.to_h, -(2 + 1 + 2));
	EXPECT_EQ(sword.to_d, -(2 + 3 + 4));
	EXPECT_EQ(sword.dd, 0);
	EXPECT_TRUE(sword.ident & IDENT_CURSED);
	EXPECT_TRUE(sword.ident & IDENT_BROKEN);

	// The slot decides what is cursed, so a boots kind placed on the body serves as armour. It is
	// no artifact, hence no resistance draw in the script, just the two dice for to_a.
	object_type &armour = wear(INVEN_BODY, K_BOOTS);
	{
		ScriptedRand dice({3, 4});
		EXPECT_TRUE(scroll_effect(2, 1, 1, &keep));
	}
	EXPECT_EQ(armour.name2, 127);
	EXPECT_EQ(armour.to_a, -(2 + 3 + 4));
	EXPECT_EQ(armour.ac, 0);
}

TEST_F(Consumables, MechaRepairKeepsTheScrollWithoutAMetalMecha)
{
	bool keep = false;
	EXPECT_TRUE(scroll_effect(48, 1, 1, &keep));
	EXPECT_TRUE(keep);
	EXPECT_EQ(said(), (Msgs{"You are not riding a mecha!"}));

	object_type &mecha = wear(INVEN_RIDING, K_MECHA);
	// A temporary mecha is refused like an empty riding slot: the use is noticed, but the scroll
	// is kept.
	mecha.tval = TV_TEMP_MECHA;
	EXPECT_TRUE(scroll_effect(48, 1, 1, &keep));
	EXPECT_TRUE(keep);

	struct Case {
		int sval, before, after;
	};
	// The gain depends on the sval. For sval 0, 1000 rises by 1500 to 2500, while 4000 stops at
	// 5000 instead of reaching 5500. The first round also shows keep turning from true to false.
	for (const Case &c : {Case{0, 1000, 2500}, Case{0, 4000, 5000}, Case{1, 7000, 7500},
			      Case{2, 4000, 4250}, Case{4, 3000, 4000}}) {
		mecha.tval = TV_MECHAS;
		mecha.sval = static_cast<byte>(c.sval);
		mecha.pval = static_cast<s16b>(c.before);
		EXPECT_TRUE(scroll_effect(48, 1, 1, &keep));
		EXPECT_FALSE(keep);
		EXPECT_EQ(mecha.pval, c.after) << "sval " << c.sval;
	}
}

TEST_F(Consumables, GlowingHandsOnlyOnce)
{
	bool keep = false;
	EXPECT_TRUE(scroll_effect(36, 1, 1, &keep));
	EXPECT_TRUE(p_ptr->confusing);
	EXPECT_EQ(said(), (Msgs{"Your hands begin to glow."}));
	// With the hands already glowing a second scroll changes nothing and prints nothing.
	EXPECT_FALSE(scroll_effect(36, 1, 1, &keep));
	EXPECT_TRUE(said().empty());
}

TEST_F(Consumables, UnknownSvalsDoNothing)
{
	bool keep = false;
	// Svals inside the used range but without an effect are tried along with ones well past it;
	// all must fall through silently.
	for (int sval : {20, 74, 200}) EXPECT_FALSE(food_effect(sval)) << sval;
	for (int sval : {3, 60, 200}) EXPECT_FALSE(potion_effect(sval)) << sval;
	for (int sval : {6, 50, 200}) EXPECT_FALSE(scroll_effect(sval, 1, 1, &keep)) << sval;
	EXPECT_TRUE(said().empty());
}

TEST_F(Consumables, ANoticedEffectTeachesTheKindWithExperience)
{
	object_type o = ObjectWorld::make(K_DEEP, 1);  // a level-50 potion
	p_ptr->lev = 10;
	p_ptr->exp = p_ptr->max_exp = 0;
	k_info[K_DEEP].aware = k_info[K_DEEP].tried = false;
	// An unnoticed use marks the kind as tried without making it known, and gives no experience.
	learn_by_use(&o, false);
	EXPECT_TRUE(k_info[K_DEEP].tried);
	EXPECT_FALSE(k_info[K_DEEP].aware);
	EXPECT_EQ(p_ptr->exp, 0);

	learn_by_use(&o, true);
	EXPECT_TRUE(k_info[K_DEEP].aware);
	// The object level plus half the player level, divided by the player level: (50 + 10 / 2) / 10
	// = 5.
	EXPECT_EQ(p_ptr->exp, (50 + 5) / 10);
	// Learning a kind can make separate stacks alike, so a combine of the pack is asked for.
	EXPECT_TRUE(p_ptr->notice & PN_COMBINE);

	learn_by_use(&o, true);  // once aware, no more experience
	EXPECT_EQ(p_ptr->exp, 5);
}

TEST_F(Consumables, ReadingIsRefusedWithoutSpendingTheTurn)
{
	lay({"###", "#.#", "###"});
	p_ptr->py = p_ptr->px = 1;
	cave_info[1][1] |= CAVE_SEEN;
	p_ptr->energy_use = 0;
	// Each obstacle is set alone and removed before the next, so every call meets a different
	// refusal. The square's CAVE_SEEN flag stands for light to read by.
	p_ptr->blind = 5;
	do_cmd_read_scroll();
	p_ptr->blind = 0;
	cave_info[1][1] &= ~CAVE_SEEN;
	do_cmd_read_scroll();
	cave_info[1][1] |= CAVE_SEEN;
	p_ptr->confused = 5;
	do_cmd_read_scroll();
	EXPECT_EQ(said(), (Msgs{"You can't see anything.", "You have no light to read by.",
				"You are too confused!"}));
	EXPECT_EQ(p_ptr->energy_use, 0);
}

}  // namespace

namespace {

// The whole command through the real item prompt: the pack letter, the
// floor, cancelling.
TEST_F(Consumables, EatingUsesUpOneFromThePackAndSpendsTheTurn)
{
	lay({"###", "#.#", "###"});
	p_ptr->py = p_ptr->px = 1;
	inventory[0] = ObjectWorld::make(K_FOOD, 3);  // sval 0: poison
	inventory[0].pval = 500;
	// The slot was written directly, so the count has to follow; it counts slots, not the three
	// pieces of food in this one.
	p_ptr->inven_cnt = 1;
	p_ptr->food = 1000;
	k_info[K_FOOD].aware = false;
	p_ptr->energy_use = 0;

	// Escape at the item prompt must leave both the turn and the stack untouched.
	term_.script_keys("\x1b");
	do_cmd_eat_food();
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(inventory[0].number, 3);

	term_.script_keys("a");
	ScriptedRand dice({2});
	do_cmd_eat_food();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(inventory[0].number, 2);
	// The draw of 2 on top of the base 10 gives the poison, and the pval of 500 is what raises
	// food from 1000 to 1500.
	EXPECT_EQ(p_ptr->poisoned, 12);
	EXPECT_EQ(p_ptr->food, 1500);
	EXPECT_TRUE(k_info[K_FOOD].aware);
}

TEST_F(Consumables, QuaffingFromTheFloorUsesUpTheFloorObject)
{
	lay({"###", "#.#", "###"});
	p_ptr->py = p_ptr->px = 1;
	const s16b o = drop(1, 1, K_POTION);  // sval 0: less thirsty
	p_ptr->energy_use = 0;
	term_.script_keys("-");
	do_cmd_quaff_potion();
	EXPECT_EQ(p_ptr->energy_use, 100);
	// The last potion of a floor stack is removed altogether: its object entry is wiped and the
	// grid no longer points to it.
	EXPECT_EQ(o_list[o].k_idx, 0);
	EXPECT_EQ(cave_o_idx[1][1], 0);
	const Msgs msgs = said();
	ASSERT_FALSE(msgs.empty());
	EXPECT_EQ(msgs.front(), "You feel less thirsty.");
}

}  // namespace

namespace {

// An identify scroll whose prompt is cancelled is learned but kept; read
// again and answered, it identifies and is used up.
TEST_F(Consumables, AnIdentifyScrollCancelledIsLearnedAndKept)
{
	lay({"###", "#.#", "###"});
	p_ptr->py = p_ptr->px = 1;
	cave_info[1][1] |= CAVE_SEEN;
	inventory[0] = ObjectWorld::make(K_SCROLL, 2);
	inventory[0].sval = 12;
	inventory[1] = ObjectWorld::make(K_RING, 1);
	p_ptr->inven_cnt = 2;
	k_info[K_SCROLL].aware = false;
	k_info[K_RING].aware = false;

	// The first key picks the scroll in slot 0, and the escape goes to the prompt for the object
	// to identify. The turn is spent although the scroll stays.
	term_.script_keys("a\x1b");
	do_cmd_read_scroll();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_TRUE(k_info[K_SCROLL].aware);
	EXPECT_EQ(inventory[0].number, 2);

	p_ptr->energy_use = 0;
	// Here "b" answers the second prompt with the ring in slot 1, so one scroll is used up.
	term_.script_keys("ab");
	do_cmd_read_scroll();
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(inventory[0].number, 1);
	EXPECT_TRUE(inventory[1].ident & IDENT_KNOWN);
}

}  // namespace
