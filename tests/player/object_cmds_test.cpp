// The object commands spend their energy only when they act, refuse cursed
// and forbidden objects by message, move the right quantities and say so.
#include "player/object_cmds.h"
#include "files/options.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/object_world.h"
#include "objects/pack.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/quark.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "world/map.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Msgs = std::vector<std::string>;

// Kinds the fixture turns into a shield, a lantern, a torch and a flask.
constexpr int K_SHIELD = K_JUNK;
constexpr int K_LANTERN = K_CHEST;
constexpr int K_TORCH = K_STAFF;
constexpr int K_FLASK = K_FOOD;

// With `pref` zero the result is the bare name; otherwise a count comes first. A count of 5 gives
// "5 Potion" and a count of 0 gives "no more Potion". Names are not put in the plural, so the
// expected messages read "2 Potion". The last parameter is ignored.
void test_namer(char *buf, std::size_t max, const object_type *o, int pref, int)
{
	// Indexed by `k_idx`, so the order must follow the K_ constants. The kinds the fixture retypes
	// carry their new names here.
	static const char *const names[K_MAX] = {"?", "Potion", "Blue Potion", "Sword", "Arrow", "Wand", "Rod",
	                                         "Lantern", "Ring", "Shield", "Cursed Boots", "Boots", "Flask", "Torch",
	                                         "Mecha", "Amulet", "Scroll", "Quest", "Deep Potion", "Gold"};
	// The range check comes before the lookup, so a wiped object, whose kind is 0, reads
	// "(nothing)" instead of indexing further.
	const char *name = (o->k_idx > 0 && o->k_idx < K_MAX) ? names[o->k_idx] : "(nothing)";
	if (!pref) std::snprintf(buf, max, "%s", name);
	else if (!o->number) std::snprintf(buf, max, "no more %s", name);
	else std::snprintf(buf, max, "%d %s", o->number, name);
}

// Gives a test an empty pack, empty equipment and a small level, and runs the commands through
// scripted keys. Tests fill slots with `put`, then compare what `run` returns with an expected
// `outcome`.
class ObjectCmds : public ::testing::Test {
protected:
	void SetUp() override
	{
		w_.kind(K_SHIELD, TV_SHIELD, 0, 10);
		w_.kind(K_LANTERN, TV_LITE, SV_LITE_LANTERN, 100);
		w_.kind(K_TORCH, TV_LITE, SV_LITE_TORCH, 1);
		w_.kind(K_FLASK, TV_FLASK, 0, 3);
		// A uniform weight of 10 keeps the weight sums simple: three single objects weigh 30.
		for (auto &k : w_.kinds()) {
			k.aware = true;
			k.weight = 10;
		}
		// The player stands at row 1, column 1, with open floor around for what is dropped.
		grid_lay({"#####", "#@..#", "#...#", "#####"});
		object_desc_hook = test_namer;
		redraw_stuff_hook = window_stuff_hook = nullptr;
		for (auto &o : inventory) object_wipe(&o);
		// Options start off; a test that needs `easy_floor` or `verify_destroy` turns it on
		// itself.
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		auto_more = true;
		cp_ptr = &cls_;
		p_ptr->pclass = 0;
		p_ptr->inven_cnt = p_ptr->equip_cnt = 0;
		p_ptr->total_weight = 0;
		p_ptr->stat_ind[A_STR] = 37;
		p_ptr->notice = p_ptr->update = p_ptr->window = 0;
		p_ptr->command_see = p_ptr->command_wrk = p_ptr->command_cmd = p_ptr->command_arg = 0;
		p_ptr->command_new = 0;
		p_ptr->energy_use = 0;
		repeat__cnt = repeat__idx = 0;
		quarks_init();
	}
	void TearDown() override { quarks_free(); }

	// Adds one to the count for a stack of whatever size, but its full number to the weight. What
	// the slot held before is neither checked nor subtracted, so use an empty slot where the
	// totals matter. The reference returned is to the live slot, so callers can go on to set
	// `pval`, `ident` and the like.
	static object_type &put(int slot, int k_idx, int number = 1)
	{
		inventory[slot] = ObjectWorld::make(k_idx, number);
		if (slot < INVEN_WIELD) p_ptr->inven_cnt++;
		else p_ptr->equip_cnt++;
		p_ptr->total_weight += inventory[slot].number * inventory[slot].weight;
		return inventory[slot];
	}
	// Runs a command with scripted keys; its messages and its energy.
	struct outcome {
		Msgs said;
		int energy;
		// GoogleTest finds this friend by argument lookup and uses it to show a failed comparison
		// as energy and messages.
		friend void PrintTo(const outcome &o, std::ostream *os)
		{
			*os << "energy " << o.energy << ":";
			for (const auto &m : o.said) *os << " [" << m << "]";
		}
		// Compares the messages in order as well as the energy, so a missing, extra or reordered
		// message fails the test.
		bool operator==(const outcome &) const = default;
	};
	outcome run(void (*cmd)(), const std::string &keys)
	{
		// Cleared first, so the energy returned belongs to this command alone.
		p_ptr->energy_use = 0;
		term_.script_keys(keys);
		cmd();
		// A leftover key means the command stopped before the prompt that key was meant for. An
		// empty script therefore suits a command that must refuse without asking.
		EXPECT_EQ(term_.keys_left(), 0) << keys;
		Msgs all = mc_.messages();
		// The capture keeps the messages of earlier runs too; `seen_` marks where the new ones
		// begin. Anything said between two runs is returned with the second.
		Msgs out(all.begin() + static_cast<long>(seen_), all.end());
		seen_ = all.size();
		return {out, p_ptr->energy_use};
	}

	ObjectWorld w_;
	// Declared before `keep_class_`, and so destroyed after it, because SetUp points `cp_ptr` at
	// this member.
	player_class cls_{};
	// Members are built before SetUp and destroyed after TearDown, so the guards are in place
	// before SetUp changes these globals.
	GlobalGuard<decltype(inventory)> keep_inventory_{inventory};
	GlobalGuard<decltype(cp_ptr)> keep_class_{cp_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	GlobalGuard<decltype(redraw_stuff_hook)> keep_redraw_{redraw_stuff_hook};
	GlobalGuard<decltype(window_stuff_hook)> keep_window_{window_stuff_hook};
	GlobalGuard<decltype(repeat__key)> keep_repeat_keys_{repeat__key};
	GlobalGuard<decltype(repeat__cnt)> keep_repeat_cnt_{repeat__cnt};
	GlobalGuard<decltype(repeat__idx)> keep_repeat_idx_{repeat__idx};
	KeyReaderGuard keep_keys_;
	HeadlessTerm term_{80, 24};
	MessageCapture mc_;
	std::size_t seen_ = 0;
};

TEST_F(ObjectCmds, WieldingMovesOneIntoItsSlotAndSaysWhere)
{
	put(0, K_RING, 2);
	put(1, K_SWORD);
	// The same letter serves three times: the first ring leaves one of the stack in slot a, and
	// when that is worn too the sword moves up from b.
	EXPECT_EQ(run(do_cmd_wield, "a"), (outcome{{"You are wearing 1 Ring (d)."}, 100}));
	EXPECT_EQ(inventory[INVEN_RIGHT].number, 1);
	EXPECT_EQ(run(do_cmd_wield, "a"), (outcome{{"You are wearing 1 Ring (c)."}, 100}));  // the free hand
	EXPECT_EQ(inventory[INVEN_LEFT].k_idx, K_RING);
	EXPECT_EQ(run(do_cmd_wield, "a"), (outcome{{"You are wielding 1 Sword (a)."}, 100}));
	EXPECT_EQ(p_ptr->equip_cnt, 3);
	EXPECT_EQ(p_ptr->inven_cnt, 0);
	// Wielding moves weight without adding any: two rings and a sword at 10 apiece are still 30.
	EXPECT_EQ(p_ptr->total_weight, 30);
	EXPECT_TRUE(p_ptr->update & PU_BONUS);
	EXPECT_EQ(run(do_cmd_wield, ""), (outcome{{"You have nothing you can wear or wield."}, 0}));

	// From the floor, replacing what is worn, which goes to the pack.
	easy_floor = true;
	// Both pairs are the same kind, so a `pval` of 3 marks the new one and 0 the old.
	object_type new_boots = ObjectWorld::make(K_BOOTS);
	new_boots.pval = 3;
	const s16b boots = ObjectWorld::push(p_ptr->py, p_ptr->px, new_boots);
	put(INVEN_FEET, K_BOOTS);
	const outcome o = run(do_cmd_wield, "-");
	EXPECT_EQ(o.energy, 100);
	// Just the last message is checked, which leaves open what is said about the boots coming off.
	EXPECT_EQ(o.said.back(), "You are wearing 1 Boots (l).");
	EXPECT_EQ(inventory[INVEN_FEET].pval, 3);
	EXPECT_EQ(inventory[0].k_idx, K_BOOTS);
	EXPECT_EQ(inventory[0].pval, 0);
	EXPECT_EQ(o_list[boots].k_idx, 0);
}

TEST_F(ObjectCmds, WieldingRefusesCursedSlotsAndAChiWarriorsWeapons)
{
	put(0, K_BOOTS);
	inventory[INVEN_FEET] = ObjectWorld::make(K_CURSED_BOOTS);
	inventory[INVEN_FEET].ident |= IDENT_CURSED;
	p_ptr->equip_cnt = 1;
	char want[120];
	// The middle of the sentence comes from `describe_use`, so the test does not depend on its
	// wording for the feet.
	std::snprintf(want, sizeof(want), "The Cursed Boots you are %s appears to be cursed.", describe_use(INVEN_FEET));
	EXPECT_EQ(run(do_cmd_wield, "a"), (outcome{{want}, 0}));

	object_wipe(&inventory[INVEN_FEET]);
	p_ptr->pclass = CLASS_CHI_WARRIOR;
	put(1, K_SWORD);
	put(2, K_SHIELD);
	// The refusals leave the pack as it was, so the letters b, c and a still match the slots
	// filled above.
	EXPECT_EQ(run(do_cmd_wield, "b"), (outcome{{"It is against your principles to wield a weapon."}, 0}));
	EXPECT_EQ(run(do_cmd_wield, "c"), (outcome{{"You refuse because you need your hands free."}, 0}));
	EXPECT_EQ(run(do_cmd_wield, "a"), (outcome{{"You are wearing 1 Boots (l)."}, 100}));  // armour is fine
}

TEST_F(ObjectCmds, CursedObjectIsSensedButKeepsARealDiscount)
{
	// The field holds either a price cut or a feeling. An empty one and a feeling are replaced by
	// the cursed mark, while a cut of 30 stays; the object is marked as sensed in all three cases.
	struct Row {
		byte discount;
		byte after;
	} rows[] = {{0, INSCRIP_CURSED}, {30, 30}, {INSCRIP_SPECIAL, INSCRIP_CURSED}};
	for (const auto &r : rows) {
		// The boots of the previous row cannot be taken off, so the slots are wiped by hand.
		for (auto &o : inventory) object_wipe(&o);
		p_ptr->inven_cnt = p_ptr->equip_cnt = 0;
		object_type &o = put(0, K_CURSED_BOOTS);
		o.ident |= IDENT_CURSED;
		o.discount = r.discount;
		const outcome got = run(do_cmd_wield, "a");
		EXPECT_EQ(got.said, (Msgs{"You are wearing 1 Cursed Boots (l).", "Oops! It feels deathly cold!"}));
		EXPECT_EQ(inventory[INVEN_FEET].discount, r.after) << int(r.discount);
		EXPECT_TRUE(inventory[INVEN_FEET].ident & IDENT_SENSE);
		// Stuck on: neither taking off nor dropping spends time.
		EXPECT_EQ(run(do_cmd_takeoff, "l"), (outcome{{"Hmmm, it seems to be cursed."}, 0}));
		// The slash turns the prompt from the pack to the equipment, where l is the feet.
		EXPECT_EQ(run(do_cmd_drop, "/l"), (outcome{{"Hmmm, it seems to be cursed."}, 0}));
	}
}

TEST_F(ObjectCmds, TakingOffAndDroppingCostHalfATurn)
{
	put(INVEN_WIELD, K_SWORD);
	put(0, K_POTION, 5);
	EXPECT_EQ(run(do_cmd_takeoff, "a").energy, 50);
	EXPECT_EQ(inventory[INVEN_WIELD].k_idx, 0);
	EXPECT_EQ(run(do_cmd_takeoff, ""), (outcome{{"You are not wearing anything to take off."}, 0}));

	// The count typed before the command serves as the quantity, so the script needs no answer to
	// a quantity prompt.
	p_ptr->command_arg = 2;
	// The sword taken off went back to the pack and may lie before or after the potions, so their
	// slot is looked up.
	const s16b slot = inventory[0].k_idx == K_POTION ? 0 : 1;
	const outcome o = run(do_cmd_drop, std::string(1, index_to_label(slot)));
	EXPECT_EQ(o.energy, 50);
	EXPECT_EQ(inventory[slot].number, 3);
	s16b on_floor = cave_o_idx[p_ptr->py][p_ptr->px];
	ASSERT_NE(on_floor, 0);
	EXPECT_EQ(o_list[on_floor].number, 2);
	EXPECT_EQ(run(do_cmd_drop, "\x1b"), (outcome{{}, 0}));
}

TEST_F(ObjectCmds, DestroyingTakesTheAmountButArtifactsAndQuestItemsSurvive)
{
	put(0, K_POTION, 5);
	p_ptr->command_arg = 2;
	EXPECT_EQ(run(do_cmd_destroy, "a"), (outcome{{"You destroy 2 Potion.", "You have 3 Potion (a)."}, 100}));

	verify_destroy = true;
	p_ptr->command_arg = 1;
	// The n declines the confirmation, which costs nothing and leaves all three potions.
	EXPECT_EQ(run(do_cmd_destroy, "an"), (outcome{{}, 0}));
	EXPECT_EQ(inventory[0].number, 3);

	verify_destroy = false;
	// The feeling left on an artifact depends on what was sensed before: nothing sensed, sensed,
	// or sensed and cursed. The failed attempt still costs a full turn.
	struct Row {
		byte ident;
		byte feeling;
	} rows[] = {{0, INSCRIP_INDESTRUCTIBLE}, {IDENT_SENSE, INSCRIP_SPECIAL},
	            {IDENT_SENSE | IDENT_CURSED, INSCRIP_TERRIBLE}};
	for (const auto &r : rows) {
		object_type &art = put(1, K_SWORD);
		art.name1 = A_BLADE;
		art.ident = r.ident;
		art.discount = 0;
		const outcome o = run(do_cmd_destroy, "b");
		EXPECT_EQ(o, (outcome{{"You cannot destroy 1 Sword."}, 100}));
		EXPECT_EQ(inventory[1].discount, r.feeling) << int(r.ident);
	}
	object_known(&inventory[1]);
	inventory[1].discount = 0;
	put(2, K_QUEST);
	EXPECT_EQ(run(do_cmd_destroy, "c"), (outcome{{"You cannot destroy 1 Quest."}, 100}));
	EXPECT_EQ(run(do_cmd_destroy, "b").energy, 100);
	EXPECT_EQ(inventory[1].discount, 0);  // a known artifact gets no feeling
}

TEST_F(ObjectCmds, InscribingEditsTheNoteAndUninscribingRemovesIt)
{
	put(0, K_POTION);
	inventory[0].note = static_cast<u16b>(quark_add("old"));
	// The prompt starts with the old note, so three backspaces clear "old" before the new text is
	// typed.
	const outcome o = run(do_cmd_inscribe, "a\x08\x08\x08@q1\r");
	EXPECT_EQ(o, (outcome{{"Inscribing 1 Potion."}, 0}));
	EXPECT_STREQ(quark_str(inventory[0].note), "@q1");
	EXPECT_TRUE(p_ptr->notice & PN_COMBINE);
	// Escape at the text prompt keeps the note already there.
	EXPECT_EQ(run(do_cmd_inscribe, "a\x1b").energy, 0);
	EXPECT_STREQ(quark_str(inventory[0].note), "@q1");

	EXPECT_EQ(run(do_cmd_uninscribe, "a"), (outcome{{"Inscription removed."}, 0}));
	EXPECT_EQ(inventory[0].note, 0);
	EXPECT_EQ(run(do_cmd_uninscribe, "a"), (outcome{{"That item had no inscription to remove."}, 0}));
}

TEST_F(ObjectCmds, RefuellingLanternsAndTorches)
{
	EXPECT_EQ(run(do_cmd_refill, ""), (outcome{{"You are not wielding a light."}, 0}));

	object_type &lamp = put(INVEN_LIGHT, K_LANTERN);
	// 14000 and 3000 make 17000, which reaches the cap, so the lamp ends at exactly `FUEL_LAMP`
	// and the other lantern at 0.
	lamp.pval = 14000;
	object_type &other = put(0, K_LANTERN);
	other.pval = 3000;
	EXPECT_EQ(run(do_cmd_refill, "a"), (outcome{{"You fuel your lamp.", "Your lamp is full."}, 50}));
	EXPECT_EQ(inventory[INVEN_LIGHT].pval, FUEL_LAMP);
	EXPECT_EQ(inventory[0].k_idx, K_LANTERN);  // emptied, still carried
	EXPECT_EQ(inventory[0].pval, 0);
	EXPECT_TRUE(p_ptr->update & PU_TORCH);

	inventory[INVEN_LIGHT].pval = 100;
	// 100 and 7500 make 7600, below the cap, so there is no "full" message. One flask of the two
	// is used up.
	put(1, K_FLASK, 2).pval = 7500;
	EXPECT_EQ(run(do_cmd_refill, "b"), (outcome{{"You fuel your lamp.", "You have 1 Flask (b)."}, 50}));
	EXPECT_EQ(inventory[INVEN_LIGHT].pval, 7600);
	EXPECT_EQ(run(do_cmd_refill, "\x1b").energy, 0);

	for (auto &o : inventory) object_wipe(&o);
	p_ptr->inven_cnt = p_ptr->equip_cnt = 0;
	put(INVEN_LIGHT, K_TORCH).pval = 4000;
	put(0, K_TORCH, 2).pval = 4000;
	EXPECT_EQ(run(do_cmd_refill, "a"),
	          (outcome{{"You combine the torches.", "Your torch is fully fueled.", "You have 1 Torch (a)."}, 50}));
	EXPECT_EQ(inventory[INVEN_LIGHT].pval, FUEL_TORCH);
	// The result of 35 is 5 more than the sum of 10 and 20: combining torches adds a little fuel
	// of its own. This uses the last spare torch, hence "no more".
	inventory[INVEN_LIGHT].pval = 10;
	inventory[0].pval = 20;
	EXPECT_EQ(run(do_cmd_refill, "a"),
	          (outcome{{"You combine the torches.", "Your torch glows more brightly.", "You have no more Torch (a)."}, 50}));
	EXPECT_EQ(inventory[INVEN_LIGHT].pval, 35);

	// Written straight into the slot because the torch there is already counted. The kind is still
	// the lantern's, so it is the changed `sval` that makes the light refuse fuel.
	inventory[INVEN_LIGHT] = ObjectWorld::make(K_LANTERN);
	inventory[INVEN_LIGHT].sval = 4;
	EXPECT_EQ(run(do_cmd_refill, ""), (outcome{{"Your light cannot be refilled."}, 0}));
}

TEST_F(ObjectCmds, ListCommandsPassTheNextKeyOn)
{
	put(0, K_POTION);
	struct Row {
		void (*cmd)();
		std::string key;
		int wrk;
		s16b next;
		bool see;
		std::string prompt;
	} rows[] = {
	    {do_cmd_inven, "d", USE_INVEN, 'd', true, "(Inventory) Command:"},
	    {do_cmd_equip, "w", USE_EQUIP, 'w', true, "(Equipment) Command:"},
	    {do_cmd_inven, "\x1b", USE_INVEN, 0, false, "(Inventory) Command:"},
	};
	for (const auto &r : rows) {
		p_ptr->command_see = false;
		// Row 0 is recorded at each wait for a key, over the whole test. The count taken before
		// the run is thus the index of this command's first prompt.
		const std::size_t first = term_.rows_at_waits(0).size();
		EXPECT_EQ(run(r.cmd, r.key).energy, 0);
		EXPECT_EQ(p_ptr->command_wrk, r.wrk);
		// The key that closes the list becomes the next command, while Escape leaves 0 and also
		// turns `command_see` off.
		EXPECT_EQ(p_ptr->command_new, r.next);
		EXPECT_EQ(p_ptr->command_see, r.see);
		EXPECT_EQ(term_.rows_at_waits(0).at(first), r.prompt);
		EXPECT_FALSE(item_tester_full);
	}
}

}  // namespace

namespace {

TEST_F(ObjectCmds, WieldingFromAFullPackPutsTheOldObjectInTheOverflowSlot)
{
	for (int i = 0; i < INVEN_PACK; i++) {
		// Taking one from a stack of two frees no slot, so the sword coming off finds the pack
		// still full. The differing `to_h` values tell the swords apart.
		object_type &o = put(i, K_SWORD, i == 0 ? 2 : 1);  // the first is a stack of two
		o.to_h = static_cast<s16b>(i);
		object_known(&o);
	}
	put(INVEN_WIELD, K_SWORD).to_h = 99;
	object_known(&inventory[INVEN_WIELD]);
	const outcome o = run(do_cmd_wield, "a");
	EXPECT_EQ(o.energy, 100);
	EXPECT_EQ(inventory[INVEN_WIELD].to_h, 0);
	EXPECT_EQ(p_ptr->equip_cnt, 1);
	// `INVEN_PACK` is one past the slots filled above, and the old sword, marked by 99, waits
	// there.
	EXPECT_EQ(inventory[INVEN_PACK].to_h, 99);  // nothing is lost
	EXPECT_EQ(inventory[0].number, 1);
}

}  // namespace
