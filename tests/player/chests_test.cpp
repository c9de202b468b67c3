// Chests: picking their locks, their traps, disarming them and what they
// hold.
#include "player/chests.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "objects/generate.h"
#include "objects/knowledge.h"
#include "objects/tval.h"
#include "platform/rand.h"
#include "player/chest.h"
#include "player/dungeon_cmds.h"
#include "player/player.h"
#include "player/terrain_world.h"
#include "support/headless_term.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"

#include <gtest/gtest.h>

namespace {

// The picture is laid with its top left corner at grid (1, 1), so the '@' in its fourth row and
// fifth column stands at (4, 5). PY and PX must be changed together with it.
const GridPicture kRoom = {
    "#########",
    "#.......#",
    "#.......#",
    "#...@...#",
    "#.......#",
    "#.......#",
    "#########",
};
constexpr int PY = 4;
constexpr int PX = 5;
// The chest square is the player's eastern neighbour, which direction 6 reaches.
constexpr int CY = PY;
constexpr int CX = PX + 1;

class Chests : public TerrainTest {
protected:
	// The base fixture is set up first, then the room. A disarming skill of 50 is what the
	// scripted rolls below count on: a lock of pval 10 leaves a chance of 40, a trap of pval 2
	// leaves 48.
	void SetUp() override
	{
		TerrainTest::SetUp();
		lay(kRoom);
		p_ptr->lev = p_ptr->max_lev = 1;
		p_ptr->expfact = 100;
		p_ptr->skill_dis = 50;
	}
	// Giving the direction beforehand keeps the command from prompting for one.
	void open_east() { p_ptr->command_dir = 6; do_cmd_open(); }
	void disarm_east() { p_ptr->command_dir = 6; do_cmd_disarm(); }
};

TEST_F(Chests, TrapSetsOutsideTheTableAreEmpty)
{
	EXPECT_EQ(chest_trap_bits(1), CHEST_POISON);
	// 63 is the last pval with an entry; 0, 64 and every negative value tried fall outside and
	// give no bits.
	EXPECT_EQ(chest_trap_bits(63), CHEST_SUMMON | CHEST_EXPLODE);
	for (int pval : {0, -1, -63, 64, 1000, 32767, -32768}) EXPECT_EQ(chest_trap_bits(pval), 0) << pval;
}

// Each case tries the roll equal to the chance, which fails, and then the roll one below, which
// succeeds. With skill 50, pval 10 gives 40 and pval 48 gives exactly 2, while pval 60 would give
// -10 and is raised to 2.
TEST_F(Chests, LockPickingChanceHasAFloorOfTwo)
{
	struct Case {
		int pval;
		int chance;
	} cases[] = {{10, 40}, {48, 2}, {60, 2}};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.pval);
		const s16b o = chest_at(CY, CX, 5, c.pval);
		// The count of 3 includes the attempt made now, so a failure leaves 2 repeats.
		p_ptr->command_arg = 3;
		{
			ScriptedRand r({c.chance});
			open_east();
			EXPECT_EQ(r.ranges(), std::vector<s32b>{100});
		}
		EXPECT_EQ(taken(), Msgs{"You failed to pick the lock."});
		EXPECT_EQ(o_list[o].pval, c.pval);
		EXPECT_EQ(p_ptr->command_rep, 2);
		EXPECT_EQ(p_ptr->energy_use, 100);

		const s32b exp = p_ptr->exp;
		p_ptr->oppose_pois = 100;  // keeps the gas traps quiet
		p_ptr->free_act = true;
		{
			// Only the lock roll is scripted. The chest's trap goes off after it and may add
			// messages, which is why just the first one is compared below.
			ScriptedRand r({c.chance - 1});
			open_east();
		}
		EXPECT_EQ(taken().front(), "You have picked the lock.");
		EXPECT_EQ(p_ptr->exp, exp + 1);
		EXPECT_EQ(o_list[o].pval, 0);
		EXPECT_EQ(p_ptr->command_rep, 0);
		// Clears the chest square, so that the next case finds only its own chest there.
		delete_object(CY, CX);
	}
}

TEST_F(Chests, OpeningSpillsTheContentsAndLeavesTheChestEmptyAndKnown)
{
	// A disarmed chest (negative pval) opens without a lock or a trap.
	const s16b o = chest_at(CY, CX, 7, -20, false);
	open_east();
	// No lock, no trap; only a drop onto the player's grid is told.
	for (const auto &m : taken()) EXPECT_EQ(m, "You feel something roll beneath your feet.");
	// The low two bits of the sval give half the number of objects: 7 & 3 is 3, so 6 fall out.
	EXPECT_EQ(loot(), 6);
	EXPECT_EQ(gold(), 0);  // a large chest holds no gold
	EXPECT_EQ(o_list[o].pval, 0);
	EXPECT_TRUE(object_known_p(&o_list[o]));
	// The level for generating objects and the chest flag are globals. They have to be back to
	// their ordinary values once the contents are out, or they would carry over into later object
	// generation.
	EXPECT_EQ(object_level, p_ptr->depth);
	EXPECT_FALSE(opening_chest);

	// Opening it again gives nothing.
	open_east();
	// A pval of 0 marks an empty chest, so the count stays at 6.
	EXPECT_EQ(loot(), 6);
}

TEST_F(Chests, ContentCountsAndGoldBySize)
{
	// A fixed seed makes the gold share repeatable. Twelve small chests yield (2 + 4 + 6) * 4 = 48
	// objects, of which about 36 should be gold; the test accepts 25 to 47.
	Rand_state_init(77);
	int small_gold = 0, small_total = 0;
	// An sval of 4 is left out: its low two bits are 0, so the size rule would give it no objects.
	for (int sval : {1, 2, 3, 5, 6, 7}) {
		SCOPED_TRACE(sval);
		for (int round = 0; round < 4; round++) {
			const int before = loot(), before_gold = gold();
			chest_at(CY, CX, sval, -1);
			open_east();
			const int made = loot() - before;
			// loot() counts gold along with the other objects, so the full number is expected from
			// small chests too. For example, sval 6 gives (6 & 3) * 2 = 4.
			EXPECT_EQ(made, (sval & 3) * 2);
			if (sval < 4) {
				small_gold += gold() - before_gold;
				small_total += made;
			} else {
				EXPECT_EQ(gold(), before_gold);
			}
			// The floor is emptied after each round so that spilled objects do not pile up and
			// crowd the next drop.
			wipe_o_list();
			lay(kRoom);
		}
	}
	// Three in four small-chest objects are gold: with this seed neither
	// none nor all.
	EXPECT_GT(small_gold, small_total / 2);
	EXPECT_LT(small_gold, small_total);

	// The gold roll is the first draw for each object of a small chest.
	chest_at(CY, CX, 1, -1);
	{
		// The negative pval means no lock roll comes first, so 74 goes to the gold roll of the
		// first object; it is the highest roll that still gives gold. The second object rolls
		// freely, hence at least one gold below rather than exactly one.
		ScriptedRand r({74});
		open_east();
		EXPECT_EQ(r.ranges().front(), 100);
	}
	EXPECT_GE(gold(), 1);
}

TEST_F(Chests, AnExplodingChestDestroysItsContents)
{
	const s16b o = chest_at(CY, CX, 3, 25);  // CHEST_EXPLODE
	// Guards the premise of the test: if the table entry for 25 changed, the checks below would
	// fail for a misleading reason.
	ASSERT_EQ(chest_trap_bits(25), CHEST_EXPLODE);
	const s16b hp = p_ptr->chp;
	{
		// The 0 picks the lock, whose chance is 50 - 25 = 25. The damage dice are left unscripted,
		// so the loss of hit points is checked by its limits, 5 and 40.
		ScriptedRand r({0});
		open_east();
	}
	EXPECT_EQ(taken(), (Msgs{"You have picked the lock.", "There is a sudden explosion!",
	                         "Everything inside the chest is destroyed!"}));
	// The same chest without its trap would have spilled six objects.
	EXPECT_EQ(loot(), 0);
	EXPECT_EQ(o_list[o].pval, 0);
	EXPECT_GE(hp - p_ptr->chp, 5);  // 5d8
	EXPECT_LE(hp - p_ptr->chp, 40);
}

// chest_trap is called directly, so no lock roll comes before the trap rolls.
TEST_F(Chests, EachTrapBitFiresInOrder)
{
	const Msgs needle = {"A small needle has pricked you!"};
	struct Case {
		int pval;
		// One roll per trap, counted from 0. A needle hurts for the roll plus 1, so rolls 0 and 1
		// from two needles cost 1 + 2 = 3. Gas lasts 10 plus the roll plus 1 turns: a roll of 5
		// gives 16, and one of 19 gives 30.
		std::vector<s32b> rolls;
		Msgs msgs;
		int poisoned, paralyzed, hurt;
	} cases[] = {
	    {2, {0}, needle, 0, 0, 1},
	    {3, {3}, needle, 0, 0, 4},
	    {12, {0, 1}, {"A small needle has pricked you!", "A small needle has pricked you!"}, 0, 0, 3},
	    {1, {5}, {"A puff of green gas surrounds you!"}, 16, 0, 0},
	    {19, {19}, {"A puff of yellow gas surrounds you!"}, 0, 30, 0},
	    {49, {0, 1, 2}, {"A small needle has pricked you!", "A puff of green gas surrounds you!",
	                     "A puff of yellow gas surrounds you!"}, 12, 13, 1},
	    {-2, {}, {}, 0, 0, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.pval);
		// Both timers start from 0, so what is read afterwards comes from this trap alone.
		p_ptr->poisoned = p_ptr->paralyzed = 0;
		const s16b o = chest_at(CY, CX, 1, c.pval);
		const s16b hp = p_ptr->chp;
		{
			ScriptedRand r;
			for (s32b v : c.rolls) r.push(v);
			chest_trap(CY, CX, o);
			// No scripted roll may be left over; a bit that failed to fire would leave its roll
			// behind.
			EXPECT_EQ(r.remaining(), 0u);
		}
		EXPECT_TRUE(InOrder(taken(), c.msgs));
		EXPECT_EQ(p_ptr->poisoned, c.poisoned);
		EXPECT_EQ(p_ptr->paralyzed, c.paralyzed);
		EXPECT_EQ(o_list[o].pval, c.pval);  // only an explosion empties it
		EXPECT_EQ(hp - p_ptr->chp, c.hurt);
		delete_object(CY, CX);
	}
}

// A chest that kills names its trap as the cause of death.
TEST_F(Chests, ADeadlyChestIsTheCauseOfDeath)
{
	struct Case {
		int pval;
		const char *cause;
	} cases[] = {{2, "a poison needle"}, {25, "an exploding chest"}};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.pval);
		// The previous case left the player dead and leaving, so the level is entered anew before
		// each one.
		arrive();
		lay(kRoom);
		// At 0 hit points the smallest needle damage, 1, is already fatal, so no roll needs
		// scripting.
		p_ptr->chp = 0;
		const s16b o = chest_at(CY, CX, 1, c.pval);
		chest_trap(CY, CX, o);
		EXPECT_TRUE(p_ptr->is_dead);
		EXPECT_TRUE(p_ptr->leaving);
		EXPECT_STREQ(p_ptr->died_from, c.cause);
	}
}

// Resistance suppresses the effect and not the message: both puffs are still reported while the
// timers stay at 0.
TEST_F(Chests, GasIsResistedAndAPvalOffTheTableIsNoTrap)
{
	p_ptr->oppose_pois = 10;
	p_ptr->free_act = true;
	const s16b o = chest_at(CY, CX, 1, 41);  // both gases
	ASSERT_EQ(chest_trap_bits(41), CHEST_POISON | CHEST_PARALYZE);
	chest_trap(CY, CX, o);
	EXPECT_EQ(p_ptr->poisoned, 0);
	EXPECT_EQ(p_ptr->paralyzed, 0);
	EXPECT_EQ(taken(), (Msgs{"A puff of green gas surrounds you!", "A puff of yellow gas surrounds you!"}));

	// The same chest gets a pval past the end of the table, which must be treated as no trap and
	// not be looked up.
	o_list[o].pval = 500;
	chest_trap(CY, CX, o);
	EXPECT_EQ(taken(), Msgs{});
}

TEST_F(Chests, SummoningSmokeComesBeforeTheExplosion)
{
	const s16b o = chest_at(CY, CX, 1, 30);  // CHEST_SUMMON | CHEST_EXPLODE
	const s16b before = m_cnt;
	chest_trap(CY, CX, o);
	EXPECT_EQ(taken(), (Msgs{"You are enveloped in a cloud of smoke!", "There is a sudden explosion!",
	                         "Everything inside the chest is destroyed!"}));
	// How many monsters appear depends on unscripted rolls, so only an increase is required.
	EXPECT_GT(m_cnt, before);
	EXPECT_EQ(o_list[o].pval, 0);
}

// Disarming needs a known chest with a trap in its set. With skill 50 and pval 2 the chance is 48:
// a roll of 47 succeeds and 48 fails. After a failure a second roll decides what happens, where 5
// does no harm and 4 sets off the trap.
TEST_F(Chests, DisarmingAChest)
{
	struct Case {
		const char *name;
		int pval;
		bool known;
		// In the "set off" case the third roll is the needle's damage. Cases with no rolls are
		// decided before any dice are thrown.
		std::vector<s32b> rolls;
		Msgs msgs;
		// Success negates the pval, 2 becoming -2, which keeps its size while marking the chest
		// disarmed. A trap that was set off leaves it at 2, still trapped.
		int pval_after;
		// Whether the repeat count goes on; of these outcomes only the harmless failure lets it.
		bool more;
	} cases[] = {
	    {"unknown", 2, false, {}, {"I don't see any traps."}, 2, false},
	    {"disarmed", -3, true, {}, {"The chest is not trapped."}, -3, false},
	    {"no traps in its set", 6, true, {}, {"The chest is not trapped."}, 6, false},
	    {"out of the table", 200, true, {}, {"The chest is not trapped."}, 200, false},
	    {"success", 2, true, {47}, {"You have disarmed the chest."}, -2, false},
	    {"failure", 2, true, {48, 5}, {"You failed to disarm the chest."}, 2, true},
	    {"set off", 2, true, {48, 4, 0}, {"You set off a trap!", "A small needle has pricked you!"}, 2, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const s16b o = chest_at(CY, CX, 1, c.pval, c.known);
		const s32b exp = p_ptr->exp;
		p_ptr->command_arg = 3;
		{
			ScriptedRand r;
			for (s32b v : c.rolls) r.push(v);
			disarm_east();
			EXPECT_EQ(r.remaining(), 0u);
		}
		EXPECT_EQ(taken(), c.msgs);
		EXPECT_EQ(o_list[o].pval, c.pval_after);
		EXPECT_EQ(p_ptr->command_rep, c.more ? 2 : 0);
		// A turn is spent in every case, even when there is nothing to disarm.
		EXPECT_EQ(p_ptr->energy_use, 100);
		// Selects the case where this command did the disarming; the chest that began at -3 is
		// excluded. The experience gained equals the pval, here 2.
		if (c.pval_after < 0 && c.pval > 0) {
			EXPECT_EQ(p_ptr->exp, exp + c.pval);
		}
		delete_object(CY, CX);
	}
}

TEST_F(Chests, EasyOpenCountsOnlyKnownTrappedChestsForDisarming)
{
	HeadlessTerm t;
	easy_open = true;
	chest_at(CY, CX, 1, 2, false);   // trapped, but not known to be
	chest_at(PY - 1, PX, 1, 6);      // known, no traps
	chest_at(PY + 1, PX, 1, -2);     // disarmed
	// The pit to the west is the only candidate left once the three chests are passed over.
	set_feat(PY, PX - 1, 17);
	// The key would be read only by a prompt, and it would then name the chest to the east.
	// Finding it unread afterwards shows that the pit was chosen without asking.
	t.script_keys("6");
	{
		ScriptedRand r({0});
		do_cmd_disarm();
	}
	EXPECT_EQ(t.keys_left(), 1);
	EXPECT_EQ(taken(), Msgs{"You have disarmed the pit."});
}

TEST_F(Chests, AChestUnderThePlayerIsTheOneCandidateToOpen)
{
	HeadlessTerm t;
	easy_open = true;
	const s16b o = chest_at(PY, PX, 5, -1);
	// An unread '6' shows that the player's own grid was taken as the direction without a prompt.
	t.script_keys("6");
	do_cmd_open();
	EXPECT_EQ(t.keys_left(), 1);
	EXPECT_EQ(o_list[o].pval, 0);
	// (5 & 3) * 2 = 2 objects.
	EXPECT_EQ(loot(), 2);
}

TEST_F(Chests, FindingAChestInAPileStopsAtABrokenLink)
{
	// The pile: a spike, a chest below it, then a skull.
	object_type spike, torch;
	object_prep(&spike, lookup_kind(TV_SPIKES, 0));
	object_prep(&torch, lookup_kind(TV_SKELETONS, 0));
	// The object carried last lies on top, so the pile is built from the bottom up: skull, chest,
	// spike.
	const s16b t = floor_carry(CY, CX, &torch);
	const s16b c = chest_at(CY, CX, 1, 1);
	const s16b s = floor_carry(CY, CX, &spike);
	// An index of 0 means no object was placed, and the links below would then make no sense.
	ASSERT_TRUE(t && c && s);
	EXPECT_EQ(chest_check(CY, CX), c);
	int y = 0, x = 0;
	EXPECT_EQ(count_chests(&y, &x, false), 1);
	EXPECT_EQ(y, CY);
	EXPECT_EQ(x, CX);

	// A pile that loops back on itself and holds no chest.
	o_list[c].tval = TV_SKELETONS;
	// The links now run from s to c to t and back to s. The search must give up by itself, since
	// no end of the pile is ever reached.
	o_list[t].next_o_idx = s;
	EXPECT_EQ(chest_check(CY, CX), 0);
	EXPECT_EQ(count_chests(&y, &x, false), 0);
	// Link and kind are put back, so that nothing later walks a circular pile.
	o_list[t].next_o_idx = 0;
	o_list[c].tval = TV_CHEST;

	// Coordinates just off the map, above the first row and past the last column, count as holding
	// no chest.
	EXPECT_EQ(chest_check(-1, 0), 0);
	EXPECT_EQ(chest_check(0, DUNGEON_WID), 0);
	// Index 0, the first index past those in use and a negative index must all be ignored without
	// a message.
	chest_trap(CY, CX, 0);
	chest_trap(CY, CX, o_max);
	chest_death(CY, CX, -3);
	EXPECT_EQ(taken(), Msgs{});
}

}  // namespace
