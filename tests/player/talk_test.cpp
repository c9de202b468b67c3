// Talking and giving with the real library: the partner must be a monster
// next to the player; each special race answers as it should; the right
// quest item finishes its quest and leaves the pack, the wrong one stays;
// whatever is handed to the player reaches the pack or, when it is full,
// the floor under him.
#include "player/talk.h"

#include "monsters/monster.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "player/player.h"
#include "player/terrain_world.h"
#include "support/headless_term.h"
#include "world/cave.h"
#include "world/location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the talk and give commands through scripted keys and checks the messages, the energy
// spent, the quest states, the pack and the floor. A test places a partner, fills the pack if
// needed, queues the keys and only then calls the command, which reads them. The player record,
// pack and monster list are global, so loops over cases must reset quests and delete the partner
// before the next case starts.
class Talk : public TerrainTest {
protected:
	void SetUp() override
	{
		TerrainTest::SetUp();
		lay({
		    "#######",
		    "#.....#",
		    "#.@...#",
		    "#.....#",
		    "#######",
		});
		p_ptr->wy = p_ptr->wx = 0;
		p_ptr->energy_use = 0;
		empty_pack();
		// Discards messages logged during set-up, so the first check sees the command's own.
		taken();
	}

	// A monster of a race on a grid, seen unless told otherwise.
	static int partner(int r_idx, int y = 3, int x = 4, bool seen = true)
	{
		// A courier only comes for a paid order.
		if (r_idx == MON_COURIER) {
			p_ptr->allow_delivery = TRUE;
			p_ptr->delivery_time = 0;
		}
		// The call reports only success or failure, so the index is read back from the grid
		// afterwards.
		EXPECT_TRUE(place_monster_aux(y, x, r_idx, FALSE, FALSE)) << r_idx;
		const int m_idx = cave_m_idx[y][x];
		// Index 0 means that no monster stands there, so nothing is marked when placing failed.
		if (m_idx > 0) m_list[m_idx].ml = seen;
		return m_idx;
	}

	// Reads the live monster record, so call it before the monster is deleted. The text is copied
	// into the returned string, and the local buffer may go.
	static std::string name_of(int m_idx)
	{
		char buf[MONSTER_DESC_LEN];
		monster_desc(buf, &m_list[m_idx], 0);
		return buf;
	}

	// Slots and count are cleared together; a count left over would claim items that the wiped
	// slots no longer hold.
	static void empty_pack()
	{
		for (auto &o : inventory) object_wipe(&o);
		p_ptr->inven_cnt = 0;
	}

	static object_type quest_item(int sval, int number = 1)
	{
		object_type o;
		object_prep(&o, lookup_kind(TV_QUEST_ITEM, sval));
		o.number = static_cast<byte>(number);
		return o;
	}

	// Adds up quantities, not slots: one stack of three counts as 3. Slots from INVEN_PACK onwards
	// are left out.
	static int carried(int sval)
	{
		int n = 0;
		for (int i = 0; i < INVEN_PACK; i++)
			if (inventory[i].k_idx && inventory[i].tval == TV_QUEST_ITEM && inventory[i].sval == sval)
				n += inventory[i].number;
		return n;
	}

	HeadlessTerm term_{80, 24};
};

// 't' takes the nearest monster that can be aimed at.
constexpr const char *PICK = "t";
// Free targeting: the grid east of the player, whatever stands there.
constexpr const char *PICK_EAST_GRID = "o6t";

TEST_F(Talk, EachRaceAnswersInItsOwnWay)
{
	const Msgs retainers = {"Damn that Dulk!", "Ever since that fateful day when our Lord Hekar",
	                        "was punished by death for drawing his sword against",
	                        "Dulk, the Ako have been disbanded.  We swore an",
	                        "unceasing vendetta against him.  Please help us!"};
	const Msgs tower = {"Please Help!", "This is the last point that the Land Dragons need ",
	                    "in order to destroy the world!  Fuma Monou is already ",
	                    "threatening it as we speak.  He's on the roof.  Please", "defend this place!"};
	const Msgs pagoda = {"Have you come to take on the pagoda of masters?", "I hope you're at least level 30."};
	// The quest and state fields are an index into normal_quests and the value put there before
	// talking. State 2 is what a successful gift leaves behind, so those rows expect thanks
	// instead of a plea.
	struct Case {
		const char *name;
		int r_idx;
		int location;
		int quest, state;
		Msgs says;
		// Rows that leave this out get a visible partner; just the unseen item seeker sets it to
		// false.
		bool seen = true;
	} cases[] = {
	    {"retainers", MON_RETAINERS, LOC_HEKAR_TOMB, 2, 0, retainers},
	    {"retainers avenged", MON_RETAINERS, LOC_HEKAR_TOMB, 2, 2, {"Thank you!"}},
	    {"guide in Fun City", MON_GUIDE, LOC_FUN_CITY, 0, 0,
	     {"Welcome to Fun City!", "It is a carnival every day here!", "Our main attraction is the Dueling Arena.",
	      "You can get challenged to duels or train your character there.", "Go check it out!"}},
	    {"guide at Puzzle Land", MON_GUIDE, LOC_PUZZLE_LAND, 0, 0,
	     {"Over there is Happy Fun Puzzle Land.",
	      "Legend has it that there is a really awesome weapon somewhere in there.",
	      "However....nobody has ever returned from entering Happy Fun Puzzle Land.",
	      "Stay away, if you know what's best for you!",
	      "It is rumored that many deep and rare creatures live there, so please, don't",
	      "even think of entering unless you can deal with creatures that live deeper", "than 5000 feet."}},
	    {"guide on the pagoda roof", MON_GUIDE, LOC_PAGODA_ROOF, 0, 0,
	     {"Congrats!  You have learned that the best fighting style ",
	      "is no style at all.  You are truly a martial arts master.", "Go in peace."}},
	    {"guide at the tower", MON_GUIDE, LOC_TOKYO_TOWER, 4, 0, tower},
	    {"guide at the saved tower", MON_GUIDE, LOC_TOKYO_TOWER, 4, 2, {"Thank you!"}},
	    {"guide in the dungeon", MON_GUIDE, LOC_TOWN, 0, 0, {"Why...Why did the RNG place me here?!"}},
	    {"item seeker", MON_ITEM_SEEKER, LOC_FOREST, 0, 0, {"The Totoro sniffles as water drops on its nose."}},
	    {"item seeker helped", MON_ITEM_SEEKER, LOC_FOREST, 0, 2, {"The Totoro smiles rather eeriely..."}},
	    {"item seeker unseen", MON_ITEM_SEEKER, LOC_FOREST, 0, 0, {"All you hear are dripping sounds."}, false},
	    {"greeter", MON_GREETER, LOC_TOWN, 0, 0, {"Hello!"}},
	    {"forest seeker", MON_FOREST_SEEKER, LOC_FOREST, 5, 0,
	     {"I wish the Totoro were here.", "This forest is dying and their acorns",
	      "would be of great use right now.", pagoda[0], pagoda[1]}},
	    {"forest saved", MON_FOREST_SEEKER, LOC_FOREST, 5, 2, {"Thank you!", pagoda[0], pagoda[1]}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		lay({"#######", "#.....#", "#.@...#", "#.....#", "#######"});
		p_ptr->location = static_cast<s16b>(c.location);
		p_ptr->normal_quests[c.quest] = static_cast<s16b>(c.state);
		partner(c.r_idx, 3, 4, c.seen);
		p_ptr->energy_use = 0;
		// An unseen monster cannot be picked as a target, so that case aims at the grid itself.
		term_.script_keys(c.seen ? PICK : PICK_EAST_GRID);
		do_cmd_talk();
		// The lines must come in this order, but other messages may stand between them.
		EXPECT_TRUE(InOrder(taken(), c.says));
		EXPECT_EQ(p_ptr->energy_use, 100);
		// Cases share the quest array: without this the state 2 of one row would still be set when
		// a later row uses another quest.
		p_ptr->normal_quests[c.quest] = 0;
		// lay() clears the grid's monster index but not the monster list, so the partner is
		// removed while its grid still points to it.
		delete_monster(3, 4);
	}
}

TEST_F(Talk, AnOrdinaryMonsterDoesNotLikeYou)
{
	const int m_idx = partner(1);
	term_.script_keys(PICK);
	do_cmd_talk();
	// The name is built after the command, which works because this monster stays where it is.
	EXPECT_EQ(taken().back(), "Hmm.... " + name_of(m_idx) + " does not like you very much.");
	EXPECT_EQ(p_ptr->energy_use, 100);
}

TEST_F(Talk, OnlyAMonsterNextToThePlayerIsAPartner)
{
	// The map's corner lies on grid (1, 1), which puts the player on (3, 3). Column 5 of row 3 is
	// therefore two grids away, while the partner at (4, 6) leaves the eastern grid (3, 4) empty
	// for the free-targeting rows.
	struct Case {
		const char *name;
		void (*cmd)();
		int y, x;
		const char *keys;
		std::string says;
	} cases[] = {
	    {"talk: two grids away", do_cmd_talk, 3, 5, PICK, "Target is not adjacent."},
	    {"talk: an empty grid", do_cmd_talk, 4, 6, PICK_EAST_GRID, "Target is not a valid monster."},
	    {"give: two grids away", do_cmd_give, 3, 5, PICK, "Target is not adjacent."},
	    {"give: an empty grid", do_cmd_give, 4, 6, PICK_EAST_GRID, "Target is not a valid monster."},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		lay({"#######", "#.....#", "#.@...#", "#.....#", "#######"});
		empty_pack();
		object_type crest = quest_item(SV_QUEST_ITEM_0);
		inven_carry(&crest);
		partner(MON_RETAINERS, c.y, c.x);
		p_ptr->energy_use = 0;
		// Giving asks for an item before a target, so its keys begin with slot a, where the crest
		// lies. Talking goes straight to the target.
		term_.script_keys(std::string(c.cmd == do_cmd_give ? "a" : "") + c.keys);
		c.cmd();
		EXPECT_EQ(taken().back(), c.says);
		// A bad target costs no turn in either command, and the crest must still be in the pack.
		EXPECT_EQ(p_ptr->energy_use, 0);
		EXPECT_EQ(carried(SV_QUEST_ITEM_0), 1);
		delete_monster(c.y, c.x);
	}
	// Escape leaves the choice without a word or a turn.
	partner(MON_GREETER);
	term_.script_keys("\x1b");
	do_cmd_talk();
	EXPECT_EQ(taken(), Msgs{});
	EXPECT_EQ(p_ptr->energy_use, 0);
}

TEST_F(Talk, TheCourierHandsOverTheOrderOnce)
{
	object_type order = quest_item(SV_QUEST_ITEM_4);
	// The order waits in the player record as an object of its own; the courier delivers that
	// object.
	object_copy(&p_ptr->delivery_type, &order);
	const int m_idx = partner(MON_COURIER);
	term_.script_keys(PICK);
	do_cmd_talk();
	const Msgs said = taken();
	// The next line reads the last message but one. With fewer than two messages the unsigned
	// subtraction would wrap round, so the test has to stop here.
	ASSERT_GE(said.size(), 2u);
	EXPECT_EQ(said[said.size() - 2], "The delivery boy hands you your requested item.");
	// A search from the end limited to position 0 can match only at the start, so this tests for a
	// prefix.
	EXPECT_EQ(said.back().rfind("You have ", 0), 0u) << said.back();
	// The suffix is five characters long and names slot a, the first slot of a pack that was
	// empty.
	EXPECT_EQ(said.back().substr(said.back().size() - 5), " (a).");
	EXPECT_EQ(carried(SV_QUEST_ITEM_4), 1);
	EXPECT_EQ(cave_m_idx[3][4], 0) << "the courier leaves";
	// Grid and list entry are both checked, since a monster is recorded in both places.
	EXPECT_EQ(m_list[m_idx].r_idx, 0);
	// A kind of 0 marks the order as delivered, which is what makes the second courier below an
	// ordinary monster.
	EXPECT_EQ(p_ptr->delivery_type.k_idx, 0);

	// With nothing on order the courier is just another monster.
	const int again = partner(MON_COURIER);
	// partner() has set the delivery fields again, so the missing object is the one thing that
	// differs from the first visit.
	term_.script_keys(PICK);
	do_cmd_talk();
	EXPECT_EQ(taken(), Msgs{"Hmm.... " + name_of(again) + " does not like you very much."});
	EXPECT_EQ(cave_m_idx[3][4], again);
	EXPECT_EQ(carried(SV_QUEST_ITEM_4), 1);
}

// Every pack slot and the overflow slot taken by objects that never stack
// with a quest item.
void fill_pack()
{
	for (int i = 0; i <= pack_limit(); i++) {
		object_prep(&inventory[i], lookup_kind(TV_SPIKES, 0));
		inventory[i].pval = static_cast<s16b>(i);  // tell them apart
	}
	// The loop runs through pack_limit() inclusive, so the count is one more than the limit.
	p_ptr->inven_cnt = static_cast<s16b>(pack_limit() + 1);
}

TEST_F(Talk, AnOrderForAFullPackLandsAtThePlayersFeet)
{
	fill_pack();
	object_type order = quest_item(SV_QUEST_ITEM_4);
	object_copy(&p_ptr->delivery_type, &order);
	partner(MON_COURIER);
	term_.script_keys(PICK);
	do_cmd_talk();
	const Msgs said = taken();
	// The item cannot join the spikes and finds no free slot, so the message must be the refusal
	// and not the usual report of what is carried.
	EXPECT_EQ(said.back().rfind("You have no room for ", 0), 0u) << said.back();
	const s16b here = cave_o_idx[p_ptr->py][p_ptr->px];
	// Index 0 means an empty grid; stopping here keeps the checks below from reading an unused
	// object.
	ASSERT_GT(here, 0);
	EXPECT_EQ(o_list[here].tval, TV_QUEST_ITEM);
	EXPECT_EQ(o_list[here].sval, SV_QUEST_ITEM_4);
	// The order counts as delivered even though it ended up on the floor.
	EXPECT_EQ(p_ptr->delivery_type.k_idx, 0);
}

TEST_F(Talk, TheRascalDropsATreasureAndGoes)
{
	partner(MON_TREASURE_RASCAL);
	term_.script_keys(PICK);
	do_cmd_talk();
	// The first message is compared, so later ones about the treasure do not matter.
	EXPECT_EQ(taken().front(), "Rascal drops a treasure and scuttles off!");
	EXPECT_EQ(cave_m_idx[3][4], 0);
}

// ---------------------------------------------------------------------------
// Giving.

TEST_F(Talk, EachQuestItemFinishesItsQuest)
{
	struct Case {
		const char *name;
		int r_idx, sval, quest;
		std::string thanks;
	} cases[] = {
	    {"the retainers' crest", MON_RETAINERS, SV_QUEST_ITEM_0, 2,
	     "Thank you very much!  Now our lord can rest in peace."},
	    {"the forest's acorns", MON_FOREST_SEEKER, SV_QUEST_ITEM_2, 5, "Thank you very much!  The forest is saved!"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		lay({"#######", "#.....#", "#.@...#", "#.....#", "#######"});
		empty_pack();
		// Three are carried so that the quantity prompt appears; the keys pick slot a, the number
		// 3 and then the target.
		object_type gift = quest_item(c.sval, 3);
		inven_carry(&gift);
		p_ptr->normal_quests[c.quest] = 0;
		partner(c.r_idx);
		p_ptr->energy_use = 0;
		// Cleared beforehand so that the redraw flag found below was raised by the gift.
		p_ptr->window = 0;
		// All three of the stack.
		term_.script_keys(std::string("a3\r") + PICK);
		do_cmd_give();
		EXPECT_EQ(taken().front(), c.thanks);
		// The same value 2 makes these monsters say thanks when talked to.
		EXPECT_EQ(p_ptr->normal_quests[c.quest], 2);
		EXPECT_EQ(carried(c.sval), 0);
		EXPECT_EQ(p_ptr->energy_use, 100);
		EXPECT_TRUE(p_ptr->window & PW_PLAYER_0);
		delete_monster(3, 4);
		p_ptr->normal_quests[c.quest] = 0;
	}
}

TEST_F(Talk, TheTotoroTakesTheUmbrellaFromItsOwnSlotAndGivesABag)
{
	// A pack not yet sorted again: the bag belongs before the spikes in
	// slot a, so carrying it first would move the umbrellas out of slot b.
	object_prep(&inventory[0], lookup_kind(TV_SPIKES, 0));
	inventory[0].number = 5;
	inventory[1] = quest_item(SV_QUEST_ITEM_1, 2);
	p_ptr->inven_cnt = 2;
	partner(MON_ITEM_SEEKER);
	// Slot b, one of its two umbrellas, then the target.
	term_.script_keys(std::string("b1\r") + PICK);
	do_cmd_give();
	const Msgs said = taken();
	EXPECT_TRUE(InOrder(said, {"The Totoro smiles maniacally and jumps for joy!", "The Totoro hands you a small bag."}));
	EXPECT_EQ(said.back().rfind("You have ", 0), 0u) << said.back();
	EXPECT_EQ(p_ptr->normal_quests[0], 2);
	// Two umbrellas less the one given. A removal from the wrong slot would leave both here and
	// cost spikes instead, which the count below would show.
	EXPECT_EQ(carried(SV_QUEST_ITEM_1), 1);
	EXPECT_EQ(carried(SV_QUEST_ITEM_2), 1);
	int spikes = 0;
	for (int i = 0; i < INVEN_PACK; i++)
		if (inventory[i].tval == TV_SPIKES) spikes += inventory[i].number;
	EXPECT_EQ(spikes, 5);
}

TEST_F(Talk, TheBagGoesToTheFloorWhenThePackIsFull)
{
	fill_pack();
	// The last ordinary slot takes a single umbrella and the overflow slot after it is wiped. The
	// count is then exactly pack_limit(): full, but not overflowing.
	const int last = pack_limit() - 1;
	inventory[last] = quest_item(SV_QUEST_ITEM_1);
	object_wipe(&inventory[last + 1]);
	p_ptr->inven_cnt = static_cast<s16b>(last + 1);
	partner(MON_ITEM_SEEKER);
	// Giving frees the umbrella's slot, and the bag takes it.
	term_.script_keys(std::string(1, index_to_label(last)) + PICK);
	// A stack of one needs no quantity, so the keys go from the slot straight to the target.
	do_cmd_give();
	EXPECT_EQ(carried(SV_QUEST_ITEM_1), 0);
	EXPECT_EQ(carried(SV_QUEST_ITEM_2), 1);

	// A pack with its overflow slot taken too sends the bag to the floor.
	fill_pack();
	// Of two umbrellas one is given and one stays, so this time the gift frees no slot for the
	// bag.
	inventory[0] = quest_item(SV_QUEST_ITEM_1, 2);
	// The same Totoro is used again, so its quest is put back to unfinished first.
	p_ptr->normal_quests[0] = 0;
	term_.script_keys(std::string("a1\r") + PICK);
	do_cmd_give();
	EXPECT_EQ(taken().back().rfind("You have no room for ", 0), 0u);
	const s16b here = cave_o_idx[p_ptr->py][p_ptr->px];
	ASSERT_GT(here, 0);
	EXPECT_EQ(o_list[here].sval, SV_QUEST_ITEM_2);
}

TEST_F(Talk, AGiftNotWantedOrNotSeenStaysInThePack)
{
	struct Case {
		const char *name;
		int r_idx, sval;
		bool seen;
		const char *keys;
		// Named rows leave the expected text empty, because the monster's name is known only once
		// it has been placed; the loop builds the sentence then.
		bool named;  // the refusal names the monster
		std::string says;
	} cases[] = {
	    {"the wrong item", MON_RETAINERS, SV_QUEST_ITEM_1, true, PICK, true, ""},
	    {"a monster that takes nothing", MON_GREETER, SV_QUEST_ITEM_0, true, PICK, true, ""},
	    {"the seeker's own bag back", MON_ITEM_SEEKER, SV_QUEST_ITEM_2, true, PICK, true, ""},
	    {"the right item, unseen", MON_ITEM_SEEKER, SV_QUEST_ITEM_1, false, PICK_EAST_GRID, false,
	     "There is nobody there."},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		lay({"#######", "#.....#", "#.@...#", "#.....#", "#######"});
		empty_pack();
		object_type gift = quest_item(c.sval);
		inven_carry(&gift);
		const int m_idx = partner(c.r_idx, 3, 4, c.seen);
		p_ptr->energy_use = 0;
		term_.script_keys(std::string("a") + c.keys);
		do_cmd_give();
		const std::string want = c.named ? "I doubt " + name_of(m_idx) + " wants that." : c.says;
		EXPECT_EQ(taken().back(), want);
		EXPECT_EQ(carried(c.sval), 1);
		// An unwanted gift costs a full turn, unlike a target that is too far away or no monster
		// at all.
		EXPECT_EQ(p_ptr->energy_use, 100);
		// Checks the whole quest array, so a refused gift that finished some other quest would be
		// noticed too.
		for (int q = 0; q < MAX_NORMAL_QUESTS; q++) EXPECT_EQ(p_ptr->normal_quests[q], 0) << q;
		delete_monster(3, 4);
	}
}

TEST_F(Talk, AGiftFromTheFloorLeavesTheFloor)
{
	object_type gift = quest_item(SV_QUEST_ITEM_0, 2);
	ASSERT_GT(floor_carry(p_ptr->py, p_ptr->px, &gift), 0);
	partner(MON_RETAINERS);
	// The minus sign chooses the floor instead of a pack slot, and 2 gives the whole stack, so the
	// grid must end up empty.
	term_.script_keys(std::string("-2\r") + PICK);
	do_cmd_give();
	EXPECT_EQ(p_ptr->normal_quests[2], 2);
	EXPECT_EQ(cave_o_idx[p_ptr->py][p_ptr->px], 0);
}

TEST_F(Talk, NothingToGiveSaysSo)
{
	partner(MON_RETAINERS);
	// No keys are queued: with an empty pack and a bare floor the command ends before it asks for
	// anything.
	do_cmd_give();
	EXPECT_EQ(taken().back(), "You have nothing to give.");
	EXPECT_EQ(p_ptr->energy_use, 0);
}

}  // namespace
