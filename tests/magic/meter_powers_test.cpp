// The meter powers with scripted dice on the player world: the sentai's
// powers and their refusals, the intrinsic powers by slot, the super moves
// and the moogle dance, the Raging Demon dash and the mecha commands.
#include "magic/meter_powers.h"

#include "magic/project_world.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/tval.h"
#include "player/race_class.h"
#include "support/scripted_rand.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Fixture for the meter commands: a level 20 sentai with a full meter of 10000 in a bare room. A
// test puts the scene in order with arena, feeds keys through run, and then checks messages, meter
// and energy_use. A refused or cancelled command must leave the last two alone, while a completed
// one spends them.
class Meter : public ProjectWorld {
protected:
	Meter()
	{
		// The class record belongs to the fixture, so a test can change its powers without
		// touching shared tables. It is already zeroed when this body runs, since members are
		// built before it.
		cp_ptr = &class_;
		p_ptr->pclass = CLASS_SENTAI;
		p_ptr->lev = 20;
		p_ptr->m_meter = 10000;
		arena();
	}

	// A fresh room with the player at (2, 2) and, unless told otherwise, a
	// cave orc at (2, col); the meter full and no turn spent.
	s16b arena(int col = 6, int r_idx = R_ORC)
	{
		lay({
		    "########################################",
		    "#......................................#",
		    "#.@....................................#",
		    "#......................................#",
		    "########################################",
		});
		// The map is known from the start, so that targets and walls are remembered.
		remember_all();
		p_ptr->c_meter = 10000;
		p_ptr->energy_use = 0;
		p_ptr->command_dir = 0;  // as each command finds it
		// Drops the messages of the setup, so run returns only what the command itself said.
		said();
		// Column 0 is wall and stands for no monster. The result is then 0 and must not be used as
		// a monster index.
		return col ? monster(2, col, r_idx) : 0;
	}

	// Turns the junk kind into the wanted mecha and puts one in the riding slot. The weight of
	// 1500 belongs to the kind only: total_weight is not raised here.
	void ride(int tval, int sval)
	{
		w_.kind(K_JUNK, tval, sval, 0).weight = 1500;
		inventory[INVEN_RIDING] = ObjectWorld::make(K_JUNK);
		p_ptr->equip_cnt++;
	}

	// Runs a command on scripted keys; the messages it gave.
	Msgs run(void (*command)(), const std::string &keys)
	{
		term_.script_keys(keys);
		command();
		// Every scripted key must have been read. A command that refuses too early leaves keys
		// behind and fails here, even if its message is right.
		EXPECT_EQ(term_.keys_left(), 0);
		return said();
	}

	static bool has(const Msgs &msgs, const std::string &m)
	{
		return std::find(msgs.begin(), msgs.end(), m) != msgs.end();
	}

	player_class class_{};
	RandGuard keep_rand_;
};

TEST_F(Meter, SentaiRefusalsSpendNeitherMeterNorTurn)
{
	// The keys show how far each command gets. Confusion refuses before any key is read, too
	// little meter refuses after the power is chosen, and the target cases refuse after the aiming
	// prompt. The meter of 99 is one short of the cheapest charge of 100, and the orc in column 6
	// is four grids from the player.
	struct Case {
		const char *what;
		std::function<void()> setup;
		std::string keys;
		Msgs msgs;
	} cases[] = {
	    {"confused", [] { p_ptr->confused = 5; }, "", {"You are too confused!"}},
	    {"escape", [] {}, "\x1b", {}},
	    {"too little meter", [] { p_ptr->c_meter = 99; }, "c", {"You do not have enough meter to use that power!."}},
	    {"quick return in a named place", [] { p_ptr->location = 1; }, "c", {"That command does not work here."}},
	    {"target cancelled", [] {}, "d\x1b", {}},
	    {"target on no monster", [] {}, "fo6t", {"Target is not a valid monster."}},
	    {"target too far", [] {}, "gt", {"Target is not adjacent."}},
	    {"already riding", [this] { ride(TV_MECHAS, 0); }, "j", {"You already have a Mecha!"}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		arena();
		c.setup();
		// Read after the setup, because one case lowers the meter itself.
		const int meter = p_ptr->c_meter;
		EXPECT_EQ(run(do_cmd_sentai_power, c.keys), c.msgs);
		EXPECT_EQ(p_ptr->c_meter, meter);
		EXPECT_EQ(p_ptr->energy_use, 0);
		// arena does not reset these three, so they are undone here before the next case.
		p_ptr->confused = 0;
		p_ptr->location = 0;
		inventory[INVEN_RIDING] = object_type{};
	}
}

// Both powers are free: they work with a meter of 0 and leave it there, but still take a full
// turn. The roll picks one of four lines.
TEST_F(Meter, TauntAndPoseWorkOnAnEmptyMeterAndWakeTheMonsters)
{
	struct Case {
		std::string key;
		s32b roll;
		const char *msg;
	} cases[] = {
	    {"a", 0, "You yell, 'Seibai!'"},
	    {"a", 1, "You yell, 'I will punish you all!'"},
	    {"a", 2, "You laugh out loud!"},
	    {"a", 3, "You yell, 'Let us dance, you and I!'"},
	    {"b", 0, "You put your hands across your chest and yell, 'Change!  Switch on!  One, Two, Three!'"},
	    {"b", 1, "You do a crane kick pose!"},
	    {"b", 2, "You do a split and put up your hands in a fighting pose!"},
	    {"b", 3, "You backflip and go into a fighting stance!"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.msg);
		const s16b orc = arena();
		m_list[orc].csleep = 50;
		// The distance is set by hand to match the layout: the orc in column 6, the player in
		// column 2.
		m_list[orc].cdis = 4;
		p_ptr->c_meter = 0;
		ScriptedRand dice({c.roll});
		const Msgs msgs = run(do_cmd_sentai_power, c.key);
		ASSERT_FALSE(msgs.empty());
		// Only the first message is compared, as further ones may follow the shout.
		EXPECT_EQ(msgs[0], c.msg);
		EXPECT_EQ(m_list[orc].csleep, 0);
		EXPECT_EQ(p_ptr->c_meter, 0);
		EXPECT_EQ(p_ptr->energy_use, 100);
	}
}

TEST_F(Meter, SentaiPowersTakeEffectAndArePaid)
{
	// The orc's column suits the power: 12 leaves room to jump or dash, so ending beyond column 6
	// proves a real move from column 2, and 3 puts the orc next to the player for the grabs and
	// chops.
	struct Case {
		const char *what;
		int orc_col;
		std::string keys;
		const char *msg;  // the first message, or nullptr for none
		int cost;
		std::function<void()> check;
	} cases[] = {
	    {"quick return", 6, "c", nullptr, 100,
	     [] {
		     EXPECT_EQ(p_ptr->word_recall, 1);
		     EXPECT_TRUE(p_ptr->redraw & PR_STATUS);
	     }},
	    {"pyrotechnics", 12, "dt", "You jump over and throw some bombs!", 200,
	     [] { EXPECT_GT(p_ptr->px, 6) << "the player jumped to the orc"; }},
	    {"heroism", 6, "e", nullptr, 300, [] { EXPECT_GE(p_ptr->hero, 26); }},
	    {"dash", 12, "ft", "You dash!", 500, [] { EXPECT_GT(p_ptr->px, 6) << "the player dashed to the orc"; }},
	    {"giant swing", 3, "gt", "You yell, 'Giant Swing!' as you grab and swing the cave orc away!", 500, [] {}},
	    {"double chop", 3, "ht", "You yell, 'Double Chop!'", 500, [] {}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		arena(c.orc_col);
		const Msgs msgs = run(do_cmd_sentai_power, c.keys);
		if (c.msg) {
			ASSERT_FALSE(msgs.empty());
			EXPECT_EQ(msgs[0], c.msg);
		}
		c.check();
		EXPECT_EQ(p_ptr->c_meter, 10000 - c.cost);
		EXPECT_EQ(p_ptr->energy_use, 100);
		EXPECT_TRUE(p_ptr->redraw & PR_METER);
	}
}

// The limit is a quarter of the maximum in whole numbers: 20 / 4 and 23 / 4 both give 5, so 5 hit
// points explode and 6 do not. The king blocks even at 1 hit point. The price is a single point of
// meter either way.
TEST_F(Meter, TheEndExplodesOnlyAWeakenedOrdinaryMonster)
{
	struct Case {
		int r_idx, hp, maxhp;
		const char *msg;
	} cases[] = {
	    {R_ORC, 5, 20, "The cave orc explodes!"},
	    {R_ORC, 5, 23, "The cave orc explodes!"},  // a quarter of 23 is 5
	    {R_ORC, 6, 20, "the cave orc blocks your attack!"},
	    {R_KING, 1, 20, "Orc King blocks your attack!"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.msg);
		const s16b m = arena(3, c.r_idx);
		m_list[m].hp = static_cast<s16b>(c.hp);
		m_list[m].maxhp = static_cast<s16b>(c.maxhp);
		// The mana bolt's own messages (death, level gains) may follow.
		const Msgs got = run(do_cmd_sentai_power, "it");
		ASSERT_GE(got.size(), 2u);
		EXPECT_EQ(Msgs(got.begin(), got.begin() + 2), (Msgs{"You yell, 'The END!'", c.msg}));
		EXPECT_EQ(p_ptr->c_meter, 10000 - 1) << "paid even when blocked";
		EXPECT_EQ(p_ptr->energy_use, 100);
	}
}

// Follows one mecha from summoning to scuttling. The summons costs 2500, half of the 5000 set
// here, and adds the mecha's weight and one worn item. Scuttling must take exactly these back, or
// the totals would drift with every summons.
TEST_F(Meter, SummonMechaRidesATemporaryMechaUntilItIsScuttled)
{
	w_.kind(K_JUNK, TV_TEMP_MECHA, 0, 0).weight = 1500;
	std::strcpy(p_ptr->temp_mecha_name, "Zord");
	p_ptr->c_meter = 5000;
	const s32b weight = p_ptr->total_weight;
	const s16b worn = p_ptr->equip_cnt;
	ScriptedRand dice({4});
	EXPECT_EQ(run(do_cmd_sentai_power, "j"), (Msgs{"Lets go, Zord!"}));
	// A reference to the slot, not a copy, so it shows whatever the slot holds at the time.
	const object_type &mecha = inventory[INVEN_RIDING];
	EXPECT_EQ(mecha.tval, TV_TEMP_MECHA);
	EXPECT_EQ(mecha.number, 1);
	EXPECT_TRUE(object_known_p(&mecha));
	EXPECT_EQ(p_ptr->c_meter, 2500);
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(p_ptr->total_weight, weight + 1500);
	EXPECT_EQ(p_ptr->equip_cnt, worn + 1);

	// run does not reset the energy, so it is cleared to show that scuttling takes a turn of its
	// own.
	p_ptr->energy_use = 0;
	EXPECT_EQ(run(do_cmd_mecha, "b"), (Msgs{"You scuttle your Mecha!"}));
	EXPECT_EQ(inventory[INVEN_RIDING].k_idx, 0);
	EXPECT_EQ(p_ptr->equip_cnt, worn) << "the count comes back to where it was";
	EXPECT_EQ(p_ptr->total_weight, weight);
	EXPECT_EQ(p_ptr->energy_use, 100);
}

// The kind is not registered here, so the lookup fails. The command must stop before it fills the
// slot, pays the meter or spends the turn.
TEST_F(Meter, SummonMechaWithoutItsKindMakesNothingAndCostsNothing)
{
	EXPECT_EQ(run(do_cmd_sentai_power, "j"), (Msgs{"No object (96,0)"}));
	EXPECT_EQ(inventory[INVEN_RIDING].k_idx, 0);
	EXPECT_EQ(p_ptr->c_meter, 10000);
	EXPECT_EQ(p_ptr->energy_use, 0);
}

class Intrinsic : public Meter {
protected:
	// Fills the class's power slots in order, the first number going to key a. The tests pass five
	// numbers, one for each of the menu's keys a to e.
	void powers(std::initializer_list<int> list)
	{
		int i = 0;
		for (int p : list) class_.c_p[p_ptr->pclass][i++] = static_cast<byte>(p);
	}
};

TEST_F(Intrinsic, TheMenuNamesTheClassPowersAndChargesBySlot)
{
	// Power 9 is Backstab and fills four slots, while 16 is no known power. The price belongs to
	// the slot and not to the power, so the same Backstab costs more further down, and the unknown
	// power in slot e is charged as well.
	powers({9, 9, 9, 9, 16});
	for (int slot = 0; slot < INTRINSIC_SLOTS; slot++) {
		SCOPED_TRACE(slot);
		arena();
		// arena leaves backstab alone, so without this the value from the previous slot would hide
		// a power that did nothing.
		p_ptr->backstab = 0;
		run(do_cmd_intrinsic, std::string(1, static_cast<char>('a' + slot)));
		EXPECT_EQ(p_ptr->c_meter, 10000 - intrinsic_cost[slot]);
		EXPECT_EQ(p_ptr->energy_use, 100);
		EXPECT_EQ(p_ptr->backstab, slot < 4 ? 1 : 0) << "an unknown power does nothing";
	}
	const auto screens = term_.screens_at_waits();
	ASSERT_FALSE(screens.empty());
	// The last screen saved at a key wait is the last menu shown. Slot a is on row 2, so slot e is
	// on row 6.
	const auto &menu = screens.back();
	// Finding the text with rfind at position 0 is a test that the row starts with it.
	EXPECT_EQ(menu[0].rfind("(Powers a-e, ESC=exit) Use which Power?", 0), 0u);
	EXPECT_NE(menu[2].find("a) Backstab"), std::string::npos);
	EXPECT_NE(menu[2].find(" 100"), std::string::npos);
	EXPECT_NE(menu[6].find("e) (nothing)"), std::string::npos);
	EXPECT_NE(menu[6].find(" 500"), std::string::npos);
}

TEST_F(Intrinsic, EachPowerTakesItsEffect)
{
	// The power always goes into slot a, so each case costs 100. With a draw of 0 the results are
	// fixed: power 0 heals 1 to 41, and power 1 gives 20 spell points, cut from 115 to 100 when
	// little is missing, with the fraction cleared. Power 11 gives 21 turns of speed from nothing
	// but only adds 1 to a speed already running.
	struct Case {
		int power;
		std::function<void()> setup;
		std::function<void()> check;
		const char *msg = nullptr;
	} cases[] = {
	    {0, [] { p_ptr->chp = 1; }, [] { EXPECT_EQ(p_ptr->chp, 41); }},
	    {1, [] { p_ptr->csp = 5, p_ptr->msp = 100; }, [] { EXPECT_EQ(p_ptr->csp, 25); },
	     "Your feel your head clear."},
	    {1, [] { p_ptr->csp = 95, p_ptr->msp = 100, p_ptr->csp_frac = 7; },
	     [] {
		     EXPECT_EQ(p_ptr->csp, 100);
		     EXPECT_EQ(p_ptr->csp_frac, 0);
	     }},
	    {2, [] { p_ptr->afraid = 5, p_ptr->chp = 1; },
	     [] {
		     EXPECT_EQ(p_ptr->hero, 26);
		     EXPECT_EQ(p_ptr->afraid, 0);
		     EXPECT_EQ(p_ptr->chp, 11);
	     }},
	    {3, [] { p_ptr->chp = 1; },
	     [] {
		     EXPECT_EQ(p_ptr->shero, 26);
		     EXPECT_EQ(p_ptr->chp, 31);
	     }},
	    {4, [] {}, [] { EXPECT_EQ(p_ptr->invuln, 1); }},
	    {5, [] {}, [] { EXPECT_EQ(p_ptr->kaioken, 20); }},
	    {6, [] {}, [] { EXPECT_EQ(p_ptr->replacement, 1); }, "You get a log ready."},
	    {7, [] {}, [] { EXPECT_EQ(p_ptr->findme, 1); }, "You vanish in a trail of leaves."},
	    {8, [] {}, [] { EXPECT_EQ(p_ptr->blessed, 21); }},
	    {11, [] { p_ptr->fast = 0; }, [] { EXPECT_EQ(p_ptr->fast, 21); }},
	    {11, [] { p_ptr->fast = 10; }, [] { EXPECT_EQ(p_ptr->fast, 11); }},
	    {12, [] {}, [] { EXPECT_EQ(p_ptr->strong_bow, 1); }, "Your arms feel limber."},
	    {13, [] {}, [] { EXPECT_EQ(p_ptr->banish_evil, 1); }, "You get a warding scroll ready."},
	    {15, [] {}, [] {}},  // no monster in view: still paid
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.power);
		// No monster is placed, so nothing can disturb the numbers, and power 15 has nothing to
		// work on.
		arena(0);
		powers({c.power, 0, 0, 0, 0});
		c.setup();
		ScriptedRand dice({0});
		const Msgs msgs = run(do_cmd_intrinsic, "a");
		if (c.msg) {
			EXPECT_TRUE(has(msgs, c.msg));
		}
		c.check();
		EXPECT_EQ(p_ptr->c_meter, 10000 - 100);
		EXPECT_EQ(p_ptr->energy_use, 100);
	}
}

// Two cases pay nothing although the power was already chosen, because the second prompt is
// escaped. The charge must therefore wait until the power has really been carried out.
TEST_F(Intrinsic, RefusalsAndCancelledPowersCostNothing)
{
	struct Case {
		const char *what;
		int power;
		std::function<void()> setup;
		std::string keys;
		const char *msg;
	} cases[] = {
	    {"confused", 0, [] { p_ptr->confused = 5; }, "", "You are too confused!"},
	    {"escape", 0, [] {}, "\x1b", nullptr},
	    {"too little meter", 0, [] { p_ptr->c_meter = 99; }, "a",
	     "You do not have enough meter to use that power!."},
	    {"identify cancelled", 10,
	     [] {
		     // Identify needs something to choose from, or its item prompt would not be there to
		     // cancel.
		     inventory[0] = ObjectWorld::make(K_SWORD);
		     p_ptr->inven_cnt = 1;
	     },
	     "a\x1b", nullptr},
	    {"costume without a target", 14, [] {}, "a\x1b", nullptr},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		arena();
		powers({c.power, 0, 0, 0, 0});
		c.setup();
		const int meter = p_ptr->c_meter;
		const Msgs msgs = run(do_cmd_intrinsic, c.keys);
		// A case without a message does not compare the messages at all.
		if (c.msg) {
			EXPECT_EQ(msgs, (Msgs{c.msg}));
		}
		EXPECT_EQ(p_ptr->c_meter, meter);
		EXPECT_EQ(p_ptr->energy_use, 0);
		p_ptr->confused = 0;
	}
}

TEST_F(Meter, ASuperNeedsAFullMeterAndAYes)
{
	// One point short of full is still refused.
	p_ptr->c_meter = 9999;
	{
		ScriptedRand dice({0});
		EXPECT_EQ(run(do_cmd_super, ""), (Msgs{"You have insufficient meter!"}));
		// The draw happens before the meter is checked, so a refused super uses up a random number
		// too. Moving it would shift every later scripted roll.
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{14})) << "the random move is drawn first";
	}
	p_ptr->c_meter = 10000;
	run(do_cmd_super, "n");
	EXPECT_EQ(p_ptr->c_meter, 10000);
	EXPECT_EQ(p_ptr->energy_use, 0);

	p_ptr->l_break = SUPER_BEAM;
	run(do_cmd_super, "y\x1b");
	EXPECT_EQ(p_ptr->c_meter, 10000) << "a cancelled aim spends nothing";
	EXPECT_EQ(p_ptr->energy_use, 0);
}

// l_break selects the move. The draw is made for each of them but decides only under SUPER_RANDOM,
// where 12 lands on nothing and SUPER_SHIELD gives the shield. A move number such as 20, which no
// case handles, says the same as a failed random move and still empties the meter.
TEST_F(Meter, EachSuperMoveEmptiesTheMeter)
{
	struct Case {
		int move;
		s32b draw;
		std::string keys;
		const char *msg;
		std::function<void()> check;
	} cases[] = {
	    {SUPER_INVULNERABLE, 0, "y", "You start to laugh maniacally!", [] { EXPECT_EQ(p_ptr->invuln, 30); }},
	    {SUPER_FAIRY_HEAL, 0, "y", "Fairies dance around you!",
	     [] {
		     EXPECT_EQ(p_ptr->chp, p_ptr->mhp);
		     EXPECT_EQ(p_ptr->csp, p_ptr->msp);
		     EXPECT_EQ(p_ptr->poisoned, 0);
		     EXPECT_EQ(p_ptr->cut, 0);
	     }},
	    {SUPER_SAYIAN, 0, "y", nullptr,
	     [] {
		     EXPECT_EQ(p_ptr->s_sayian, 30);
		     EXPECT_EQ(p_ptr->chp, 201);
	     }},
	    {SUPER_SHIELD, 0, "y", nullptr,
	     [] {
		     EXPECT_EQ(p_ptr->shield, 80);
		     EXPECT_EQ(p_ptr->protevil, 80);
	     }},
	    {SUPER_NUKE, 0, "y", "You tiger knee into the air and drop a nuke!", [] { EXPECT_LE(p_ptr->chp, 900) << "the blast costs the player at least 100"; }},
	    {SUPER_FURY_SWIPES, 0, "y", "You unleash a whirlwind of fury swipes!", [] {}},
	    {SUPER_FRENZY, 0, "y", "You start molesting all the creatures around you!", [] {}},
	    {SUPER_WU_TRANSFORM, 0, "y", nullptr,
	     [] {
		     EXPECT_EQ(p_ptr->invuln, 4);
		     EXPECT_EQ(p_ptr->wu_transform, 4);
	     }},
	    {SUPER_KEKKAI, 0, "y", "You clasp your hands together and form a Kekkai.", [] { EXPECT_EQ(p_ptr->kekkai, 20); }},
	    {SUPER_BEAM, 0, "y6", "You tiger knee into the air and unleash a beam!", [] {}},
	    {SUPER_NOTHING, 0, "y", "Nothing happens.....", [] {}},
	    {SUPER_GENEI_JIN, 0, "y", nullptr, [] { EXPECT_EQ(p_ptr->geneijin, 12); }},
	    {SUPER_MOOGLE_DANCE, 0, "y", "You start dancing about!", [] {}},
	    {SUPER_RANDOM, 12, "y", "Nothing happens...", [] {}},
	    {SUPER_RANDOM, SUPER_SHIELD, "y", nullptr, [] { EXPECT_EQ(p_ptr->shield, 80); }},
	    {20, 0, "y", "Nothing happens...", [] {}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.move);
		arena(0);
		p_ptr->mhp = 1000;
		// Starting at 1 hit point makes the healing visible, such as 1 + 200 = 201. The nuke hurts
		// its user, so that case starts with enough to survive.
		p_ptr->chp = c.move == SUPER_NUKE ? 1000 : 1;
		p_ptr->msp = 50;
		p_ptr->csp = 0;
		p_ptr->poisoned = 5;
		p_ptr->cut = 5;
		// The moves share one player, so timers left by an earlier case could satisfy or distort a
		// later check. SUPER_SHIELD and the random shield both expect 80, for example.
		p_ptr->invuln = p_ptr->shield = p_ptr->protevil = p_ptr->wu_transform = 0;
		p_ptr->l_break = static_cast<s16b>(c.move);
		ScriptedRand dice({c.draw});
		const Msgs msgs = run(do_cmd_super, c.keys);
		if (c.msg) {
			// Compares whole messages, so SUPER_NOTHING with its five dots is not taken for the
			// fallback with three.
			EXPECT_TRUE(has(msgs, c.msg));
		}
		c.check();
		EXPECT_EQ(p_ptr->c_meter, 0);
		EXPECT_EQ(p_ptr->energy_use, 100);
	}
}

// One roll out of 26 picks the effect, which is then repeated for directions 1 to 9, the player's
// own grid included.
TEST_F(Meter, TheMoogleDanceRepeatsOneEffectInAllNineDirections)
{
	arena(0);
	{
		ScriptedRand dice({7});
		EXPECT_EQ(said().size(), 0u);
		moogle_dance();
		EXPECT_EQ(said(), Msgs(9, "A line of blue shimmering light appears."));
	}
	{
		// Magic missiles of 2d(level), each a bolt or, one time in five, a beam.
		ScriptedRand dice({15});
		// Three draws for each direction, 27 in all: two dice of 20 sides for the level 20 player
		// and one percentile roll for bolt or beam. The single 26 in front proves that the effect
		// is not picked anew each time.
		for (int i = 0; i < 27; i++) dice.push(0);
		moogle_dance();
		std::vector<s32b> draws{26};
		for (int d = 1; d <= 9; d++) draws.insert(draws.end(), {20, 20, 100});
		EXPECT_EQ(dice.ranges(), draws);
	}
	{
		// Six heals of 5000 are needed here; one alone would not do.
		p_ptr->mhp = 30000;
		// Five heals reach only 25001 and the sixth passes 30000, where the cap holds.
		p_ptr->chp = 1;
		ScriptedRand dice({24});
		moogle_dance();
		EXPECT_EQ(p_ptr->chp, 30000);
	}
}

class Demon : public Meter {
protected:
	// A corridor from the player at (1, 1) eastwards.
	void corridor(const char *row)
	{
		lay({"###################", row, "###################"});
		said();
	}
};

// The dash from column 1 stops at 5, next to the orc in column 6. Fifteen blow messages appear
// whether or not the orc lives. The survivor loses 2000 in all, which is not fifteen equal shares,
// so the messages do not each stand for a fixed wound.
TEST_F(Demon, TheDashEndsInFifteenBlowsOnTheFirstMonster)
{
	for (const bool survives : {true, false}) {
		SCOPED_TRACE(survives);
		corridor("#@................#");
		const s16b orc = monster(1, 6);
		m_list[orc].hp = m_list[orc].maxhp = survives ? 30000 : 20;
		raging_demon(6);
		EXPECT_EQ(p_ptr->px, 5);
		Msgs expected(15, "You hit the cave orc.");
		if (survives) expected.insert(expected.end(), {"The cave orc crumples to the ground.", "Sauce......"});
		Msgs msgs = said();
		// A dying orc brings further messages after the blows, which are cut off here. The min
		// keeps resize from padding a list that is too short with empty strings.
		if (!survives) msgs.resize(std::min<std::size_t>(msgs.size(), 15));
		EXPECT_EQ(msgs, expected);
		if (survives) {
			EXPECT_EQ(m_list[orc].hp, 30000 - 100 * 20);
		} else {
			EXPECT_EQ(m_list[orc].r_idx, 0);
		}
		EXPECT_EQ(term_.row_text(0).find('*'), std::string::npos) << "the screen came back";
	}
}

// The obstacle is in column 5, so the dash ends in 4. A remembered grid is named as being there,
// an unknown one is felt, and in both cases it is on the map afterwards.
TEST_F(Demon, AWallOrDoorEndsTheDashAndIsFeltWhenUnknown)
{
	struct Case {
		const char *row;
		bool remembered;
		const char *msg;
	} cases[] = {
	    {"#@...#", true, "There is a wall blocking your way."},
	    {"#@...#", false, "You feel a wall blocking your way."},
	    {"#@...+", true, "There is a door blocking your way."},
	    {"#@...+", false, "You feel a door blocking your way."},
	    {"#@...:", true, "There is a pile of rubble blocking your way."},
	    {"#@...:", false, "You feel a pile of rubble blocking your way."},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.msg);
		corridor(c.row);
		if (c.remembered) remember_all();
		raging_demon(6);
		EXPECT_EQ(p_ptr->px, 4);
		EXPECT_EQ(said(), (Msgs{c.msg}));
		EXPECT_TRUE(cave_info[1][5] & CAVE_MARK);
	}
}

// Ten steps from column 1 end in 11. The cave must agree with the player's position: -1 marks the
// player's new grid, and the old one is empty again.
TEST_F(Demon, TheDashRunsTenStepsAtMost)
{
	corridor("#@................#");
	raging_demon(6);
	EXPECT_EQ(p_ptr->px, 11);
	EXPECT_EQ(cave_m_idx[1][11], -1);
	EXPECT_EQ(cave_m_idx[1][1], 0);
	EXPECT_TRUE(said().empty());
}

// The pit is placed openly or comes from a hidden trap whose draw of 1 picks the same feature, so
// both runs end alike except for the discovery message in front.
TEST_F(Demon, ATrapEndsTheDashOnIt)
{
	const Msgs pit{"You fall into a pit!", "You float gently to the bottom of the pit."};
	for (const bool hidden : {false, true}) {
		SCOPED_TRACE(hidden);
		corridor("#@................#");
		cave_feat[1][4] = hidden ? FEAT_HIDDEN_TRAP : FEAT_TRAP_FIRST + 1;
		// Feather fall gives the gentle landing that the expected messages describe.
		p_ptr->ffall = true;
		ScriptedRand dice({1});  // the hidden trap turns out a pit
		raging_demon(6);
		EXPECT_EQ(p_ptr->px, 4);
		Msgs expected = pit;
		if (hidden) expected.insert(expected.begin(), "You found a trap!");
		EXPECT_EQ(said(), expected);
		EXPECT_EQ(cave_feat[1][4], FEAT_TRAP_FIRST + 1);
	}
}

// Without a mecha both entry points refuse with the same words, and the false from do_cmd_mechfire
// agrees with the turn not being spent.
TEST_F(Meter, MechaCommandsNeedAMecha)
{
	EXPECT_EQ(run(do_cmd_mecha, ""), (Msgs{"You are not riding on a mecha."}));
	EXPECT_FALSE(do_cmd_mechfire());
	EXPECT_EQ(said(), (Msgs{"You are not riding on a mecha."}));
	EXPECT_EQ(p_ptr->energy_use, 0);
}

TEST_F(Meter, EachMechaWeaponBySval)
{
	// The sval chooses the weapon, but a temporary mecha speaks with the gun name the player gave
	// it. Key 6 aims east at the orc. An sval of 5 matches no weapon: it asks for no direction and
	// says nothing, yet returns true and takes the turn.
	struct Case {
		int tval, sval;
		std::string keys;
		Msgs msgs;
	} cases[] = {
	    {TV_MECHAS, 0, "6", {"You fire your machine gun."}},
	    {TV_TEMP_MECHA, 0, "6", {"You fire your Blaster!"}},
	    {TV_MECHAS, 1, "6", {"You fire your laser cannon."}},
	    {TV_MECHAS, 2, "6", {"You shoot a Fire Arrow!"}},
	    {TV_MECHAS, 3, "6", {"You shoot a Sapphire Whirlwind!"}},
	    {TV_MECHAS, 4, "6", {"You shoot a Emerald Typhoon!"}},
	    {TV_MECHAS, 5, "", {}},
	};
	std::strcpy(p_ptr->temp_mecha_gun_name, "Blaster");
	for (const Case &c : cases) {
		SCOPED_TRACE(c.sval);
		arena();
		ride(c.tval, c.sval);
		term_.script_keys(c.keys);
		EXPECT_TRUE(do_cmd_mechfire());
		// What the weapon does to the orc follows the weapon's own words.
		const Msgs got = said();
		ASSERT_GE(got.size(), c.msgs.size());
		EXPECT_EQ(Msgs(got.begin(), got.begin() + static_cast<long>(c.msgs.size())), c.msgs);
		EXPECT_EQ(p_ptr->energy_use, 100);
	}
	arena();
	ride(TV_MECHAS, 4);
	const Msgs menu_fired = run(do_cmd_mecha, "a6");
	ASSERT_FALSE(menu_fired.empty());
	EXPECT_EQ(menu_fired.front(), "You shoot a Emerald Typhoon!") << "the menu fires too";
	EXPECT_EQ(p_ptr->energy_use, 100);

	arena();
	ride(TV_MECHAS, 1);
	// Escaping the aim is the one way here to get false while riding, and it costs no turn.
	term_.script_keys("\x1b");
	EXPECT_FALSE(do_cmd_mechfire());
	EXPECT_EQ(p_ptr->energy_use, 0);
}

TEST_F(Meter, OnlyASummonedMechaIsRenamed)
{
	ride(TV_MECHAS, 0);
	// An unknown key rings the bell and keeps the menu open, so an escape is needed to leave it.
	EXPECT_EQ(run(do_cmd_mecha, "z\x1b"), (Msgs{"Illegal POWER!"}));
	EXPECT_EQ(term_.bells(), 1);
	EXPECT_EQ(run(do_cmd_mecha, "c"), (Msgs{"This mecha is not renamable."}));

	ride(TV_TEMP_MECHA, 0);
	// Renaming reads two lines, first the mecha's name and then its gun's, each ended by Enter. It
	// is free, and the mecha stays in its slot.
	run(do_cmd_mecha, "cZord\rBlaster\r");
	EXPECT_STREQ(p_ptr->temp_mecha_name, "Zord");
	EXPECT_STREQ(p_ptr->temp_mecha_gun_name, "Blaster");
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(inventory[INVEN_RIDING].tval, TV_TEMP_MECHA);
}

}  // namespace
