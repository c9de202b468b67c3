// Picking up on the player's grid: gold, "=g" inscriptions, the questions
// and refusals with and without easy_floor, and the floor choice.
#include "player/move.h"

#include "files/options.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "platform/quark.h"
#include "player/player.h"
#include "player/player_world.h"
#include "world/cave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

class Pickup : public PlayerWorld {
protected:
	Pickup()
	{
		// Each fixture builds its own quark table before a test calls quark_add for a note. The
		// destructor frees it before the base class puts the globals back.
		quarks_init();
		lay({
			"#####",
			"#.@.#",
			"#####",
		});
		p_ptr->skill_fos = 50;
		easy_floor = false;
		carry_query_flag = false;
		always_pickup = false;
	}
	~Pickup() override { quarks_free(); }

	// Fills every pack slot with potions no floor object stacks with.
	void fill_pack()
	{
		// This leaves inventory[INVEN_PACK], the slot just past the pack, untouched. inven_cnt is
		// set by hand because the slots are written directly.
		for (int i = 0; i < INVEN_PACK; i++) inventory[i] = ObjectWorld::make(K_POTION_B);
		p_ptr->inven_cnt = INVEN_PACK;
	}
	// The floor objects under the player, first to last.
	std::vector<s16b> floor() const
	{
		std::vector<s16b> out;
		for (s16b o = cave_o_idx[p_ptr->py][p_ptr->px]; o; o = o_list[o].next_o_idx) out.push_back(o);
		return out;
	}
};

TEST_F(Pickup, GoldIsAlwaysTakenAndSeenObjectsNamed)
{
	// The newest drop heads the grid's list, so the shard is named before the gold dropped first.
	// The purse goes from 10 to 10 + 35 = 45.
	const s16b gold = drop(1, 2, K_GOLD);
	o_list[gold].pval = 35;
	drop(1, 2, K_JUNK);
	p_ptr->au = 10;
	p_ptr->command_rep = 6;

	py_pickup(false);
	EXPECT_EQ(said(), (Msgs{"You see a Shard of Pottery.", "You have found 35 gold pieces worth of copper."}));
	EXPECT_EQ(p_ptr->au, 45);
	EXPECT_TRUE(p_ptr->redraw & PR_GOLD);
	EXPECT_TRUE(p_ptr->window & PW_PLAYER_0);
	EXPECT_EQ(floor().size(), 1u);
	EXPECT_EQ(p_ptr->command_rep, 0) << "objects underfoot disturb";
}

TEST_F(Pickup, WithoutEasyFloorEachObjectIsAskedFor)
{
	const s16b a = drop(1, 2, K_JUNK);
	const s16b b = drop(1, 2, K_SWORD);
	carry_query_flag = true;
	// The dagger was dropped last and is asked about first, so "n" leaves it and "y" takes the
	// shard.
	term_.script_keys("ny");
	py_pickup(true);
	EXPECT_EQ(prompts(), (Msgs{"Pick up a Dagger (2d5)? [y/n]", "Pick up a Shard of Pottery? [y/n]"}));
	EXPECT_EQ(said(), (Msgs{"You have a Shard of Pottery (a)."}));
	EXPECT_EQ(floor(), (std::vector<s16b>{b}));
	EXPECT_EQ(inventory[0].k_idx, K_JUNK);
	(void)a;

	// Filling the pack overwrites the shard just taken. No key is scripted for the next call,
	// although carry_query_flag is still on.
	fill_pack();
	py_pickup(true);
	EXPECT_EQ(said(), (Msgs{"You have no room for a Dagger (2d5)."}));
}

TEST_F(Pickup, WalkingPicksUpByTheOptionAndJumpingTheOtherWay)
{
	// Each pass walks onto the shard, then jumps onto the arrow. With the option on, the walk
	// takes the shard and the jump leaves the arrow; with it off, the reverse, so slot 0 tells
	// which step picked up.
	for (bool always : {true, false}) {
		lay({"#####", "#@..#", "#####"});
		drop(1, 2, K_JUNK);
		drop(1, 3, K_ARROW);
		// lay clears the floor but not the pack, so the first pass's object must be removed here.
		for (auto &o : inventory) object_wipe(&o);
		p_ptr->inven_cnt = 0;
		always_pickup = always;
		move_player(6, false);
		move_player(6, true);
		EXPECT_EQ(inventory[0].k_idx, always ? K_JUNK : K_ARROW) << always;
		said();
	}
}

TEST_F(Pickup, AnEqualsGInscriptionIsPickedUpEvenWhenJumping)
{
	const s16b o = drop(1, 3, K_JUNK);
	o_list[o].note = static_cast<u16b>(quark_add("keep=g"));
	// With always_pickup on, a jump would leave a plain object lying, so the inscription alone
	// accounts for the pickup.
	always_pickup = true;
	move_player(6, true);
	EXPECT_EQ(said(), (Msgs{"You have a Shard of Pottery {keep=g} (a)."}));
	EXPECT_TRUE(floor().empty());

	// Not when it cannot fit.
	lay({"#####", "#.@.#", "#####"});
	const s16b p = drop(1, 2, K_JUNK);
	o_list[p].note = static_cast<u16b>(quark_add("=g"));
	fill_pack();
	py_pickup(false);
	EXPECT_EQ(said(), (Msgs{"You see a Shard of Pottery {=g}."}));
}

TEST_F(Pickup, EasyFloorSummariesOfWhatIsLeft)
{
	easy_floor = true;
	struct Case { int objects; bool pickup; bool full; const char *says; };
	const Case cases[] = {
		{1, false, false, "You see a Shard of Pottery."},
		{2, false, false, "You see a pile of 2 objects."},
		{1, true, true, "You have no room for a Shard of Pottery."},
		{2, true, true, "You have no room for any of the objects on the floor."},
	};
	for (const Case &c : cases) {
		lay({"#####", "#.@.#", "#####"});
		for (auto &o : inventory) object_wipe(&o);
		p_ptr->inven_cnt = 0;
		if (c.full) fill_pack();
		// The gold is dropped first and lies beneath the shards, yet its message is expected
		// first, unlike the order without easy_floor.
		const s16b gold = drop(1, 2, K_GOLD);
		o_list[gold].pval = 5;
		for (int i = 0; i < c.objects; i++) drop(1, 2, K_JUNK);
		py_pickup(c.pickup);
		const Msgs got = said();
		ASSERT_EQ(got.size(), 2u) << c.says;
		EXPECT_EQ(got[1], c.says);
		EXPECT_EQ(got[0], "You have found 5 gold pieces worth of copper.") << "gold is still taken";
	}
}

TEST_F(Pickup, EasyFloorTakesAtOnceOrOffersAChoice)
{
	easy_floor = true;
	drop(1, 2, K_JUNK);
	drop(1, 2, K_SWORD);
	py_pickup(true);
	EXPECT_EQ(said(), (Msgs{"You have a Dagger (2d5) (a).", "You have a Shard of Pottery (b)."}));
	EXPECT_TRUE(floor().empty());

	// Asked: a choice by letter until Escape, or until nothing is left.
	lay({"#####", "#.@.#", "#####"});
	carry_query_flag = true;
	drop(1, 2, K_JUNK);
	drop(1, 2, K_ARROW);
	const s16b sword = drop(1, 2, K_SWORD);
	// The choices are a dagger, b arrow, c shard. "b" takes the arrow, "z" is outside the
	// remaining a-b and asks again, and Escape ends it. The arrow becomes (b) because the pack
	// still holds the dagger and shard from above.
	term_.script_keys("bz\x1b");
	py_pickup(true);
	EXPECT_EQ(prompts(), (Msgs{"(Floor: a-c, * to see, ESC) Get which item?",
	                           "(Floor: a-b, * to see, ESC) Get which item?",
	                           "(Floor: a-b, * to see, ESC) Get which item?"}));
	EXPECT_EQ(said(), (Msgs{"You have an Arrow (1d4) (b).", "Illegal object choice (floor)!"}));
	EXPECT_EQ(floor().size(), 2u);
	EXPECT_EQ(floor().front(), sword);

	// Two keys empty the grid, and no Escape is needed to end the choice.
	term_.script_keys("aa");
	py_pickup(true);
	EXPECT_TRUE(floor().empty());
	EXPECT_EQ(term_.keys_left(), 0);
}

TEST_F(Pickup, AnObjectThePackRefusesStaysOnTheFloor)
{
	fill_pack();
	// fill_pack stops short of this slot, so it is filled too. The call then goes straight to
	// py_pickup_aux, past whatever py_pickup decides first.
	inventory[INVEN_PACK] = ObjectWorld::make(K_POTION_B);
	const s16b o = drop(1, 2, K_JUNK);
	py_pickup_aux(o);
	EXPECT_EQ(said(), (Msgs{"You have no room for a Shard of Pottery."}));
	EXPECT_EQ(floor(), (std::vector<s16b>{o}));
}

}  // namespace
