// The item prompt picks only objects of the places asked for that pass the
// filter, by letter, tag, floor key or default; inscriptions can make the
// player confirm; the lists show the candidates against the right edge; and
// every way out clears the filter and leaves the screen as it was.
#include "objects/item_prompt.h"
#include "files/options.h"
#include "objects/inventory.h"
#include "objects/object_world.h"
#include "objects/pack.h"
#include "objects/visual.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/prompt.h"
#include "platform/quark.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Msgs = std::vector<std::string>;

// Stands in for the real naming so that expected texts depend on nothing but the kind and the
// number. With pref it gives "3 Potion", without it "Potion"; an empty slot is "(nothing)" with no
// number. The names must stay in the order of the kind indices.
void test_namer(char *buf, std::size_t max, const object_type *o, int pref, int)
{
	static const char *const names[K_MAX] = {"?", "Potion", "Blue Potion", "Sword", "Arrow", "Wand", "Rod",
	                                         "Chest", "Ring", "Junk", "Cursed Boots", "Boots", "Ration", "Staff",
	                                         "Mecha", "Amulet", "Scroll", "Quest", "Deep Potion", "Gold"};
	const char *name = (o->k_idx > 0 && o->k_idx < K_MAX) ? names[o->k_idx] : "(nothing)";
	if (!pref || !o->k_idx) std::snprintf(buf, max, "%s", name);
	else std::snprintf(buf, max, "%d %s", o->number, name);
}

bool is_potion(const object_type *o) { return o->tval == TV_POTION; }

// Runs the prompt on a small pack, worn equipment and floor pile with scripted keys. put() and
// floor() place objects, ask() makes one call of get_item, and said() and prompt_at_wait() report
// what the player saw during it.
class ItemPrompt : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Equal weights make the list test easy to reckon: five scrolls of 10 each weigh 5.0 lb.
		for (auto &k : w_.kinds()) {
			k.aware = true;
			k.weight = 10;
		}
		grid_lay({
		    "#####",
		    "#@..#",
		    "#...#",
		    "#####",
		});
		object_desc_hook = test_namer;
		std::fill(std::begin(tval_to_attr), std::end(tval_to_attr), TERM_WHITE);
		for (auto &o : inventory) object_wipe(&o);
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		std::fill(std::begin(op_ptr->window_flag), std::end(op_ptr->window_flag), 0u);
		// Keeps messages from waiting for a key of their own, which would use up keys meant for
		// the prompt.
		auto_more = true;
		item_tester_full = false;
		item_tester_tval = 0;
		item_tester_hook = nullptr;
		// With no remembered choice, get_item has to ask. The repeat test rewinds these two by
		// hand.
		repeat__cnt = repeat__idx = 0;
		p_ptr->command_see = p_ptr->command_wrk = p_ptr->command_cmd = 0;
		// put() needs the inscription store. It is filled anew for each test and released in
		// TearDown, so note numbers do not carry over.
		quarks_init();
	}
	void TearDown() override { quarks_free(); }

	// Writes straight into the slot, without the pack's own routines, so a test may leave gaps or
	// fill equipment slots directly. Whatever was in the slot is overwritten.
	static void put(int slot, int k_idx, int number = 1, cptr note = nullptr)
	{
		inventory[slot] = ObjectWorld::make(k_idx, number);
		if (note) inventory[slot].note = static_cast<u16b>(quark_add(note));
	}
	// An object at the head of the pile under the player.
	static s16b floor(int k_idx) { return ObjectWorld::push(p_ptr->py, p_ptr->px, ObjectWorld::make(k_idx)); }

	// On a refusal item is -999, whatever get_item left in its argument, so a test cannot mistake
	// a leftover for a choice. Pack and equipment slots come back as they are, floor objects as
	// negated indices.
	struct answer {
		bool ok;
		int item;
	};
	// The script must hold exactly the keys the prompt needs, since leftovers fail the test. A key
	// that is refused leaves the prompt open, so such scripts end with Escape.
	answer ask(const std::string &keys, int mode, cptr fail = "You have nothing.")
	{
		// Taken before the call, because the terminal keeps the waits of the whole test and
		// prompt_at_wait() counts only from here.
		first_wait_ = term_.rows_at_waits(0).size();
		term_.script_keys(keys);
		int item = -999;
		const bool ok = get_item(&item, "Use which? ", fail, mode);
		EXPECT_EQ(term_.keys_left(), 0) << keys;
		return {ok, ok ? item : -999};
	}
	// Hands out the messages since the last call and moves the mark, so a table of prompts can
	// check each row alone. Messages from an ask() that was not followed by said() turn up in the
	// next one.
	Msgs said()
	{
		Msgs all = mc_.messages();
		Msgs out(all.begin() + static_cast<long>(seen_), all.end());
		seen_ = all.size();
		return out;
	}
	// The top line at the i-th key wait of the last ask.
	std::string prompt_at_wait(std::size_t i)
	{
		// Wait 0 is the prompt before its first key. If earlier calls made 5 waits, index 1 reads
		// row 6; an index past the end gives a text that matches no prompt.
		const auto rows = term_.rows_at_waits(0);
		i += first_wait_;
		return i < rows.size() ? rows[i] : std::string("<no wait>");
	}

	// Built first and destroyed last, so the guards take the globals after it has been set up and
	// return them while it still lives.
	ObjectWorld w_;
	GlobalGuard<decltype(inventory)> keep_inventory_{inventory};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	GlobalGuard<bool> keep_full_{item_tester_full};
	GlobalGuard<decltype(item_tester_tval)> keep_tval_{item_tester_tval};
	GlobalGuard<decltype(item_tester_hook)> keep_hook_{item_tester_hook};
	GlobalGuard<decltype(repeat__key)> keep_repeat_keys_{repeat__key};
	GlobalGuard<decltype(repeat__cnt)> keep_repeat_cnt_{repeat__cnt};
	GlobalGuard<decltype(repeat__idx)> keep_repeat_idx_{repeat__idx};
	GlobalGuard<decltype(tval_to_attr)> keep_attr_{tval_to_attr};
	KeyReaderGuard keep_keys_;
	HeadlessTerm term_{80, 24};
	MessageCapture mc_;
	std::size_t seen_ = 0;
	std::size_t first_wait_ = 0;
};

TEST_F(ItemPrompt, TesterPassesByFullTvalHookAndNeverGold)
{
	const object_type empty{};
	const object_type potion = ObjectWorld::make(K_POTION);
	const object_type sword = ObjectWorld::make(K_SWORD);
	const object_type gold = ObjectWorld::make(K_GOLD);
	// Class and hook must both pass when both are set. The full flag lets even an empty slot
	// through, while gold fails with no filter at all.
	struct Row {
		bool full;
		byte tval;
		bool (*hook)(const object_type *);
		const object_type *o;
		bool okay;
	} rows[] = {
	    {false, 0, nullptr, &potion, true},      {false, 0, nullptr, &empty, false},
	    {false, 0, nullptr, &gold, false},       {true, 0, nullptr, &empty, true},
	    {false, TV_SWORD, nullptr, &potion, false}, {false, TV_SWORD, nullptr, &sword, true},
	    {false, 0, is_potion, &sword, false},    {false, TV_POTION, is_potion, &potion, true},
	};
	for (const auto &r : rows) {
		item_tester_full = r.full;
		item_tester_tval = r.tval;
		item_tester_hook = r.hook;
		EXPECT_EQ(item_tester_okay(r.o), r.okay) << r.full << " " << int(r.tval) << " " << r.o->k_idx;
	}
}

TEST_F(ItemPrompt, ScanFloorListsThePileByFilterAndNotice)
{
	// Each object goes on top of the pile, so the last one laid, the gold, is the first one
	// listed.
	const s16b a = floor(K_POTION);
	const s16b b = floor(K_SWORD);
	const s16b c = floor(K_GOLD);
	// Only the sword counts as noticed, which makes it the single result of mode 0x02.
	o_list[b].marked = 1;
	int items[MAX_FLOOR_STACK] = {};
	const int y = p_ptr->py;
	const int x = p_ptr->px;
	// Mode 0 ignores the filter and lists even the gold. Bit 0x01 applies the filter and bit 0x02
	// keeps only marked objects.
	ASSERT_EQ(scan_floor(items, MAX_FLOOR_STACK, y, x, 0), 3);
	EXPECT_EQ((std::vector<int>(items, items + 3)), (std::vector<int>{c, b, a}));  // from the head
	item_tester_tval = TV_POTION;
	ASSERT_EQ(scan_floor(items, MAX_FLOOR_STACK, y, x, 0x01), 1);
	EXPECT_EQ(items[0], a);
	item_tester_tval = 0;
	ASSERT_EQ(scan_floor(items, MAX_FLOOR_STACK, y, x, 0x02), 1);
	EXPECT_EQ(items[0], b);
	// A small array ends the scan at its size, and a grid outside the level gives 0 instead of
	// being read.
	EXPECT_EQ(scan_floor(items, 2, y, x, 0), 2);
	EXPECT_EQ(scan_floor(items, MAX_FLOOR_STACK, -1, 1, 0), 0);
	EXPECT_EQ(scan_floor(items, MAX_FLOOR_STACK, 1, DUNGEON_WID, 0), 0);
}

TEST_F(ItemPrompt, NothingToChooseShowsOnlyTheText)
{
	put(0, K_SWORD);
	floor(K_GOLD);  // gold is never a candidate
	// Set so that the test can see it cleared: even a prompt that never opens has to leave the
	// list switched off and the filter empty.
	p_ptr->command_see = true;
	item_tester_tval = TV_POTION;
	// The script is empty, since with no candidate the call must return before it reads a key.
	const answer a = ask("", USE_INVEN | USE_EQUIP | USE_FLOOR);
	EXPECT_FALSE(a.ok);
	EXPECT_EQ(term_.waits(), 0);
	EXPECT_EQ(said(), (Msgs{"You have nothing."}));
	EXPECT_FALSE(p_ptr->command_see);
	EXPECT_EQ(item_tester_tval, 0);
}

TEST_F(ItemPrompt, PromptLineNamesTheRangeAndTheSwitches)
{
	put(0, K_POTION);
	put(1, K_SWORD);
	put(INVEN_WIELD, K_SWORD);
	floor(K_SCROLL);
	struct Row {
		int mode;
		std::string keys;
		std::string line;
	} rows[] = {
	    {USE_INVEN | USE_EQUIP | USE_FLOOR, "\x1b",
	     "(Inven: a-b, * to see, / for Equip, - for floor, ESC) Use which?"},
	    {USE_INVEN | USE_EQUIP, "/\x1b", "(Equip: a-a, * to see, / for Inven, ESC) Use which?"},
	    {USE_INVEN, "\x1b", "(Inven: a-b, * to see, ESC) Use which?"},
	    {USE_EQUIP | USE_FLOOR, "\x1b", "(Equip: a-a, * to see, - for floor, ESC) Use which?"},
	};
	for (const auto &r : rows) {
		EXPECT_FALSE(ask(r.keys, r.mode).ok);
		// The last key is the Escape, so its wait shows the line after all the switching: for "/"
		// and Escape that is wait 1, the equipment line.
		EXPECT_EQ(prompt_at_wait(r.keys.size() - 1), r.line) << r.mode;
	}
	// On leaving the top line is erased.
	Term_fresh();
	EXPECT_EQ(term_.row_text(0).find_first_not_of(' '), std::string::npos);

	// With both options on, the floor key opens a list of its own in place of taking the object.
	easy_floor = floor_query_flag = true;
	EXPECT_FALSE(ask("-\x1b", USE_FLOOR | USE_INVEN).ok);
	EXPECT_EQ(prompt_at_wait(1), "(Floor: a-a, * to see, / for Inven, ESC) Use which?");
}

TEST_F(ItemPrompt, LettersPickFromTheListInUse)
{
	put(0, K_POTION);
	put(1, K_SWORD);
	put(2, K_POTION_B);
	put(INVEN_WIELD, K_SWORD);
	put(INVEN_FEET, K_BOOTS);
	floor(K_SCROLL);
	// Laid last and so first in the floor list: "-a" is this potion, the scroll is b, and c is out
	// of range.
	const s16b potion_on_floor = floor(K_POTION);
	easy_floor = true;
	// Equipment letters count from the wielded weapon: l is the twelfth and still a slot, the
	// boots, while m is past the end. The complaint names the list in use.
	struct Row {
		std::string keys;
		bool ok;
		int item;
		Msgs bells;
	} rows[] = {
	    {"b", true, 1, {}},
	    {"/l", true, INVEN_FEET, {}},
	    {"/m\x1b", false, -999, {"Illegal object choice (equip)!"}},
	    {"z\x1b", false, -999, {"Illegal object choice (inven)!"}},
	    {"-a", true, -potion_on_floor, {}},
	    {"-c\x1b", false, -999, {"Illegal object choice (floor)!"}},
	    {"\x1b", false, -999, {}},
	};
	for (const auto &r : rows) {
		const answer a = ask(r.keys, USE_INVEN | USE_EQUIP | USE_FLOOR);
		EXPECT_EQ(a.ok, r.ok) << r.keys;
		EXPECT_EQ(a.item, r.item) << r.keys;
		EXPECT_EQ(said(), r.bells) << r.keys;
	}
	// Objects that fail the filter cannot be picked, not even by letter.
	item_tester_tval = TV_POTION;
	// Letter b is slot 1, the sword. Its place in the pack is valid, but the filter wants potions.
	EXPECT_FALSE(ask("b\x1b", USE_INVEN).ok);
	EXPECT_EQ(said(), (Msgs{"Illegal object choice (normal)!"}));
}

TEST_F(ItemPrompt, SwitchingIsLimitedToTheListsAskedFor)
{
	put(0, K_POTION);
	put(INVEN_WIELD, K_SWORD);
	floor(K_SCROLL);
	EXPECT_FALSE(ask("/\x1b", USE_INVEN).ok);
	EXPECT_EQ(said(), (Msgs{"Cannot switch item selector!"}));
	EXPECT_FALSE(ask("-\x1b", USE_INVEN | USE_EQUIP).ok);
	EXPECT_EQ(said(), (Msgs{"Cannot select floor!"}));
	// The equipment list is reopened where it was left while the list is shown.
	p_ptr->command_see = true;
	// With the list shown, this remembered choice decides what opens, so "a" means the weapon and
	// not the potion in slot 0.
	p_ptr->command_wrk = USE_EQUIP;
	const answer a = ask("a", USE_INVEN | USE_EQUIP);
	EXPECT_EQ(a.item, INVEN_WIELD);
	EXPECT_FALSE(p_ptr->command_see);
	EXPECT_EQ(p_ptr->command_wrk, USE_EQUIP);
}

TEST_F(ItemPrompt, FloorOnlyPromptNeverHandsBackAPackSlot)
{
	put(0, K_POTION);
	floor(K_SCROLL);
	// No floor list is open, so "a" is read as pack slot 0. That slot is filled, yet it must be
	// refused because the pack was not asked for.
	const answer a = ask("a\x1b", USE_FLOOR);  // the list in use is the pack
	EXPECT_FALSE(a.ok);
	EXPECT_EQ(said(), (Msgs{"Illegal object choice (inven)!"}));
}

TEST_F(ItemPrompt, FloorKeyTakesTheObviousObjectOrOffersEachInTurn)
{
	put(0, K_POTION);
	const s16b scroll = floor(K_SCROLL);
	easy_floor = true;
	// One object and no query flag: the floor key takes it without a second key.
	EXPECT_EQ(ask("-", USE_INVEN | USE_FLOOR).item, -scroll);
	floor_query_flag = true;  // one object, but asked from the pack: the floor list opens
	EXPECT_EQ(ask("-a", USE_INVEN | USE_FLOOR).item, -scroll);
	// Inside the floor list the same key takes the object if there is just one, as a letter would.
	EXPECT_EQ(ask("--", USE_INVEN | USE_FLOOR).item, -scroll);

	easy_floor = false;
	const s16b ring = floor(K_RING);
	// Without the floor list each object is offered from the top of the pile: no to the ring, yes
	// to the scroll.
	EXPECT_EQ(ask("-ny", USE_INVEN | USE_FLOOR).item, -scroll);
	EXPECT_EQ(prompt_at_wait(1), "Try 1 Ring? [y/n]");
	EXPECT_EQ(prompt_at_wait(2), "Try 1 Scroll? [y/n]");
	// Declining every one leaves the prompt open.
	EXPECT_FALSE(ask("-nn\x1b", USE_INVEN | USE_FLOOR).ok);
	// With both options off there is no question at all, and the top object, the ring, is taken.
	floor_query_flag = false;
	EXPECT_EQ(ask("-", USE_INVEN | USE_FLOOR).item, -ring);
}

TEST_F(ItemPrompt, TagsSelectByDigitAndCommand)
{
	// A tag with a letter serves only that command, one without serves any. The prompt asks for
	// "1" while the command is d, and below while it is r.
	put(0, K_POTION);
	put(1, K_SWORD, 1, "good @d1");
	put(2, K_SCROLL, 1, "@2");
	put(INVEN_WIELD, K_SWORD, 1, "@3");
	p_ptr->command_cmd = 'd';
	EXPECT_EQ(ask("1", USE_INVEN).item, 1);
	EXPECT_EQ(ask("2", USE_INVEN).item, 2);
	EXPECT_EQ(ask("3", USE_INVEN | USE_EQUIP).item, INVEN_WIELD);
	p_ptr->command_cmd = 'r';
	struct Row {
		std::string keys;
		int mode;
	} refused[] = {
	    {"1\x1b", USE_INVEN},             // "@d1" belongs to another command
	    {"3\x1b", USE_INVEN},             // the equipment was not asked for
	    {"9\x1b", USE_INVEN | USE_EQUIP}, // no such tag
	};
	for (const auto &r : refused) {
		EXPECT_FALSE(ask(r.keys, r.mode).ok) << r.keys;
		EXPECT_EQ(said(), (Msgs{"Illegal object choice (tag)!"})) << r.keys;
	}
	// The tag itself is good, but it sits on a scroll and the filter wants potions. The filter is
	// set again here because every earlier call cleared it.
	item_tester_tval = TV_POTION;
	EXPECT_FALSE(ask("2\x1b", USE_INVEN).ok);
	EXPECT_EQ(said(), (Msgs{"Illegal object choice (tag)!"}));
}

TEST_F(ItemPrompt, ReturnTakesTheOnlyCandidate)
{
	put(0, K_POTION);
	put(1, K_SWORD);
	item_tester_tval = TV_SWORD;
	EXPECT_EQ(ask("\r", USE_INVEN).item, 1);
	// The first call cleared the filter, so both objects are candidates now and there is no single
	// one to take.
	EXPECT_FALSE(ask("\n\x1b", USE_INVEN).ok);
	EXPECT_EQ(said(), (Msgs{"Illegal object choice (default)!"}));
	const s16b scroll = floor(K_SCROLL);
	easy_floor = floor_query_flag = true;
	// Once the floor list is open, Return looks at that list, where the scroll stands alone.
	EXPECT_EQ(ask("-\r", USE_FLOOR | USE_EQUIP).item, -scroll);
}

TEST_F(ItemPrompt, UpperCaseLabelAsksFirst)
{
	// Letter A is slot 0, as a is, with a question in between. The second script has no Escape
	// after the "n", since the refusal itself ends the prompt.
	put(0, K_POTION, 3);
	EXPECT_EQ(ask("Ay", USE_INVEN).item, 0);
	EXPECT_EQ(prompt_at_wait(1), "Try 3 Potion? [y/n]");
	EXPECT_FALSE(ask("An", USE_INVEN).ok);  // a "no" gives up
}

TEST_F(ItemPrompt, InscribedRefusalsAskBeforeTheCommandUsesTheObject)
{
	put(0, K_POTION, 1, "!d");
	put(1, K_SWORD, 1, "!*");
	put(2, K_SCROLL, 1, "!k");
	// "!d" stops only the command d, "!*" stops every command, and "!k" concerns neither of the
	// two tried here, so its rows have no answer to give.
	struct Row {
		char cmd;
		int item;
		std::string answers;
		bool allowed;
		bool asked;
	} rows[] = {
	    {'d', 0, "y", true, true}, {'d', 0, "n", false, true}, {'q', 0, "", true, false},
	    {'q', 1, "n", false, true}, {'d', 2, "", true, false},
	};
	for (const auto &r : rows) {
		p_ptr->command_cmd = r.cmd;
		// The terminal's count covers the whole test, so only its growth tells whether this row
		// asked.
		const int waits = term_.waits();
		term_.script_keys(r.answers);
		EXPECT_EQ(get_item_allow(r.item), r.allowed) << r.cmd << r.item;
		EXPECT_EQ(term_.waits() > waits, r.asked) << r.cmd << r.item;
	}
	p_ptr->command_cmd = 'd';
	EXPECT_FALSE(ask("an", USE_INVEN).ok);  // refusing gives up the prompt
	EXPECT_EQ(prompt_at_wait(1), "Really try 1 Potion? [y/n]");
}

TEST_F(ItemPrompt, EveryReturnClearsTheFilter)
{
	put(0, K_POTION);
	// One way out with a choice and one without; a filter left behind would narrow the next
	// command's prompt.
	for (std::string keys : {"a", "\x1b"}) {
		item_tester_tval = TV_POTION;
		item_tester_hook = is_potion;
		ask(keys, USE_INVEN);
		EXPECT_EQ(item_tester_tval, 0) << keys;
		EXPECT_EQ(item_tester_hook, nullptr) << keys;
	}
}

TEST_F(ItemPrompt, RepeatedCommandReusesAStillValidChoice)
{
	put(0, K_POTION);
	put(1, K_SWORD);
	EXPECT_EQ(ask("b", USE_INVEN).item, 1);
	ASSERT_EQ(repeat__cnt, 1);
	// Rewinding the index while the count stays at 1 makes the next call read the remembered
	// choice. The empty script below proves that no key was needed.
	repeat__idx = 0;  // the command is repeated
	item_tester_tval = TV_SWORD;
	EXPECT_EQ(ask("", USE_INVEN).item, 1);
	EXPECT_EQ(item_tester_tval, 0);

	// A floor choice whose object now lies elsewhere is asked for again.
	const s16b scroll = floor(K_SCROLL);
	easy_floor = true;
	// Setting both to 0 forgets the old choice, so the next call records a new one in its place.
	repeat__cnt = repeat__idx = 0;
	EXPECT_EQ(ask("-", USE_FLOOR | USE_INVEN).item, -scroll);
	// The object is unlinked first and then put at the head of another pile. The index stays
	// valid, so only its place can tell that the choice is out of date.
	excise_object_idx(scroll);
	o_list[scroll].iy = o_list[scroll].ix = 3;
	o_list[scroll].next_o_idx = cave_o_idx[3][3];
	cave_o_idx[3][3] = scroll;
	repeat__idx = 0;
	EXPECT_EQ(ask("a", USE_FLOOR | USE_INVEN).item, 0);
	// So is a pack slot that was emptied.
	repeat__cnt = repeat__idx = 0;
	EXPECT_EQ(ask("b", USE_INVEN).item, 1);
	// The remembered slot number still exists but holds nothing, so the prompt opens again and
	// takes the key.
	object_wipe(&inventory[1]);
	repeat__idx = 0;
	EXPECT_EQ(ask("a", USE_INVEN).item, 0);
}

TEST_F(ItemPrompt, ShownListIsDrawnAgainstTheRightEdgeAndRemoved)
{
	put(0, K_POTION, 2);
	put(1, K_SWORD);
	put(2, K_SCROLL, 5);
	// Two at 12 each give 24 tenths of a pound, shown as 2.4 lb.
	inventory[0].weight = 12;
	// The hook removes slot 1 from the middle. The scroll keeps its letter c, since letters belong
	// to slots and not to rows of the list.
	item_tester_hook = [](const object_type *o) { return o->tval != TV_SWORD; };
	show_weights = true;
	EXPECT_FALSE(ask("*\x1b", USE_INVEN).ok);
	const auto screens = term_.screens_at_waits();
	ASSERT_EQ(screens.size(), 2u);
	// The widest row ("c) 5 Scroll" + weights) is below 29: column 79 - 29.
	const std::vector<std::string> &s = screens[1];
	// The list starts at column 50, and the two columns before it are blanked. The 31 characters
	// end at column 78.
	EXPECT_EQ(s[1].substr(48, 31), "  a) 2 Potion            2.4 lb");
	EXPECT_EQ(s[2].substr(48, 31), "  c) 5 Scroll            5.0 lb");
	EXPECT_EQ(s[3].find_first_not_of(' '), std::string::npos);
	EXPECT_EQ(s[0].substr(0, 30), "(Inven: a-c, ESC) Use which?  ");
	// Escape restores the screen under the list.
	Term_fresh();
	EXPECT_EQ(term_.row_text(1).find_first_not_of(' '), std::string::npos);
	EXPECT_EQ(screen_depth, 0);
}

TEST_F(ItemPrompt, EquipmentListShowsSlotUses)
{
	put(INVEN_WIELD, K_SWORD);
	put(INVEN_FEET, K_BOOTS);
	show_labels = true;
	show_equip();
	Term_fresh();
	char want[80];
	// The boots come right under the sword although many slots lie between them: empty slots take
	// no row, but the letter l still counts them.
	std::snprintf(want, sizeof(want), "a) %-14s: 1 Sword", mention_use(INVEN_WIELD));
	EXPECT_EQ(term_.row_text(1).substr(79 - 29, std::strlen(want)), want);
	std::snprintf(want, sizeof(want), "l) %-14s: 1 Boots", mention_use(INVEN_FEET));
	EXPECT_EQ(term_.row_text(2).substr(50, std::strlen(want)), want);
}

TEST_F(ItemPrompt, SubWindowListsLabelOnlyCandidates)
{
	put(0, K_POTION);
	put(1, K_SWORD);
	put(INVEN_WIELD, K_SWORD);
	tval_to_attr[TV_POTION] = TERM_BLUE;
	// Old text below the list, which the display has to wipe.
	Term_putstr(0, 5, -1, TERM_WHITE, "stale row");
	item_tester_tval = TV_POTION;
	display_inven();
	Term_fresh();
	// The sword fails the filter, so it keeps its row and loses its letter. In this list the rows
	// follow the slots.
	EXPECT_EQ(term_.row_text(0).substr(0, 12), "a) 1 Potion ");
	EXPECT_EQ(term_.row_text(1).substr(0, 12), "   1 Sword  ");
	EXPECT_EQ(term_.attr_at(3, 0), TERM_BLUE);
	EXPECT_EQ(term_.row_text(5).find_first_not_of(' '), std::string::npos);

	item_tester_tval = 0;
	show_labels = true;
	display_equip();
	Term_fresh();
	EXPECT_EQ(term_.row_text(0).substr(0, 10), "a) 1 Sword");
	EXPECT_EQ(term_.row_text(0).substr(61, 4), "<-- ");
	// Unlike the list drawn by the prompt, the window gives an empty equipment slot a row of its
	// own.
	EXPECT_EQ(term_.row_text(1).substr(0, 12), "   (nothing)");
	EXPECT_EQ(term_.row_text(INVEN_TOTAL - INVEN_WIELD).find_first_not_of(' '), std::string::npos);
}

TEST_F(ItemPrompt, ToggleSwapsPackAndEquipmentWindows)
{
	HeadlessOptions second;
	second.window = 1;
	HeadlessTerm sub(40, 20, second);
	// The prompt must draw on the main terminal, not on the second one just made.
	term_.activate();
	op_ptr->window_flag[1] = PW_INVEN;
	op_ptr->window_flag[2] = PW_EQUIP;  // no such window: left alone
	p_ptr->window = 0;
	// Swaps the flags of window 1 and asks for a redraw of its new contents. A second call undoes
	// it, which the prompt relies on below.
	toggle_inven_equip();
	EXPECT_EQ(op_ptr->window_flag[1], PW_EQUIP);
	EXPECT_EQ(op_ptr->window_flag[2], PW_EQUIP);
	EXPECT_EQ(p_ptr->window & PW_EQUIP, PW_EQUIP);
	toggle_inven_equip();
	EXPECT_EQ(op_ptr->window_flag[1], PW_INVEN);

	// The prompt shows the equipment in a pack window and switches it back.
	show_choices = true;
	put(INVEN_WIELD, K_SWORD);
	// Forgets what the window has shown so far, so that the sword found below was drawn during the
	// prompt.
	sub.clear_calls();
	EXPECT_EQ(ask("a", USE_EQUIP).item, INVEN_WIELD);
	EXPECT_EQ(op_ptr->window_flag[1], PW_INVEN);
	const auto sent = sub.drawn();
	EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
	                        [](const std::string &c) { return c.find("1 Sword") != std::string::npos; }));
}

}  // namespace
