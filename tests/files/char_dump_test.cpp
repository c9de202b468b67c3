// The character dump written to a file of the user directory, read back
// line by line: the header, both sheet pages as the screen shows them, the
// game type and meter, and the sections that depend on death, equipment,
// pack, home, game type and options; the question before replacing a file;
// and the paged review after death.
#include "files/char_dump.h"

#include "files/char_sheet.h"
#include "files/options.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/store.h"
#include "objects/tval.h"
#include "objects/visual.h"
#include "platform/message.h"
#include "platform/term.h"
#include "player/birth_world.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a new BirthWorld holding a level 1 character named Ann with two pack items and
// nothing worn. A test changes that state, calls file_character or show_info, and compares the
// written file or the captured screens with literal text.
class Dump : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The colour table is a global that outlives the world, and the review test writes its
		// food entry, so a copy is kept for TearDown.
		std::memcpy(saved_tval_attr_, tval_to_attr, sizeof(saved_tval_attr_));
		world_ = std::make_unique<BirthWorld>();
		world_->choose(0, 0, 0);
		std::strcpy(op_ptr->full_name, "Ann");
		p_ptr->lev = p_ptr->max_lev = 1;
		p_ptr->c_meter = 3;
		p_ptr->m_meter = 40;
		for (int i = 0; i < A_MAX; i++) p_ptr->stat_max[i] = p_ptr->stat_top[i] = p_ptr->stat_use[i] = 10;
		// These two are the pack of each test: they print as "a) 3 Rations of Food" and "b) a
		// Potion of Cure Light Wounds". Tests that add pack items start at slot 2.
		carry(0, TV_FOOD, 35, 3);
		carry(1, TV_POTION, 34, 1);
	}
	void TearDown() override
	{
		// The home is a global too. Left stocked, it would add a home section to the dump of a
		// later test that expects none.
		store[STORE_HOME].stock_num = 0;
		item_tester_full = false;  // the review sets it for the item lists
		world_.reset();
		std::memcpy(tval_to_attr, saved_tval_attr_, sizeof(saved_tval_attr_));
	}

	// A known object of (tval, sval) in pack or equipment slot `slot`.
	object_type &carry(int slot, int tval, int sval, int number)
	{
		// The slot is overwritten and a count raised without a look at what it held, so a slot is
		// to be filled once per world; otherwise the counts run ahead of the items.
		object_type &o = inventory[slot];
		object_prep(&o, lookup_kind(tval, sval));
		o.number = static_cast<byte>(number);
		// Awareness of the kind and knowledge of the object together let the full name print, as
		// in "a Soft Leather Armour [8,+0]".
		object_aware(&o);
		object_known(&o);
		if (slot < INVEN_WIELD)
			p_ptr->inven_cnt++;
		else
			p_ptr->equip_cnt++;
		return o;
	}
	void stock_home(int items)
	{
		store_type &home = store[STORE_HOME];
		// A failed ASSERT leaves this helper but not the calling test, which then goes on with an
		// unstocked home.
		ASSERT_NE(home.stock, nullptr);
		ASSERT_LE(items, home.stock_size);
		for (int i = 0; i < items; i++) {
			object_prep(&home.stock[i], lookup_kind(TV_FOOD, 35));
			// Item i is a pile of i + 1 rations, so the count in a line tells which item it is:
			// the thirteenth reads "13 Rations of Food", whatever letter stands before it.
			home.stock[i].number = static_cast<byte>(i + 1);
			object_aware(&home.stock[i]);
		}
		home.stock_num = static_cast<byte>(items);
	}

	std::string path(const std::string &name) const { return std::string(VESKLAR_DIR_USER) + "/" + name; }
	std::vector<std::string> read(const std::string &name) const
	{
		// A file that cannot be opened gives an empty list, not an error. Trailing blanks in a
		// line are kept, which matters for the quest lines.
		std::ifstream f(path(name));
		std::vector<std::string> lines;
		for (std::string line; std::getline(f, line);) lines.push_back(line);
		return lines;
	}
	// The rows 2 to 22 of a sheet page as the screen shows them.
	std::vector<std::string> page(int mode)
	{
		display_player(mode);
		// The drawing calls fill the terminal's buffer; the flush brings it to the headless screen
		// that row_text reads.
		Term_fresh();
		std::vector<std::string> rows;
		// The cut to 79 columns comes before the trim, because the dump drops the last screen
		// column. Rows 2 to 22 make 21 lines.
		for (int r = 2; r <= 22; r++) rows.push_back(trim_right(world_->term().row_text(r).substr(0, 79)));
		return rows;
	}
	// The lines after both pages.
	std::vector<std::string> tail(const std::vector<std::string> &lines) const
	{
		// The 48 lines skipped are the title and a blank, 21 rows, two blanks, 21 rows and two
		// blanks, so element 0 is the game type. The list must hold at least 48 lines.
		return std::vector<std::string>(lines.begin() + 2 + 21 + 2 + 21 + 2, lines.end());
	}
	std::vector<std::string> section(const std::vector<std::string> &lines, const std::string &title) const
	{
		auto it = std::find(lines.begin(), lines.end(), title);
		if (it == lines.end()) return {};
		// Two steps pass the title and the blank line under it; the next empty line ends the
		// section. An absent title has already returned an empty list.
		auto end = std::find(it + 2, lines.end(), "");
		return std::vector<std::string>(it + 2, end);
	}

	std::unique_ptr<BirthWorld> world_;
	byte saved_tval_attr_[TVAL_ATTR_MAX];
};

// The dump's line of an option that is off, as the option table words it.
std::string option_off_line(int opt)
{
	std::string line = option_desc[opt];
	// The colon stands in column 46. A description of 43 characters gets two blanks, one of 45
	// gets none, and a longer one would be cut.
	line.resize(45, ' ');
	return line + ": no  (" + option_text[opt] + ")";
}

std::vector<std::string> option_lines()
{
	// The wording is spelled out to pin the file format. The yes and no values have to agree with
	// the options set at the start of the test that uses this list.
	return {
		"Adult: Allow purchase of stats using points  : no  (adult_point_based)",
		option_off_line(OPT_adult_auto_roller),
		"Adult: Maximize effect of race/class bonuses : yes (adult_maximize)",
		"Adult: Preserve artifacts when leaving level : yes (adult_preserve)",
		"Adult: Restrict the use of stairs/recall     : no  (adult_ironman)",
		"Adult: Restrict the use of stores/home       : no  (adult_no_stores)",
		"Adult: Restrict creation of artifacts        : no  (adult_no_artifacts)",
		"Adult: Randomize some of the artifacts (beta): no  (adult_rand_artifacts)",
		"Score: Peek into object creation             : no  (score_peek)",
		"Score: Peek into monster creation            : no  (score_hear)",
		"Score: Peek into dungeon creation            : no  (score_room)",
		"Score: Peek into something else              : no  (score_xtra)",
		"Score: Know complete monster info            : yes (score_know)",
		"Score: Allow player to avoid death           : no  (score_live)",
	};
}

TEST_F(Dump, ALivingCharacterInAClassicalGame)
{
	adult_point_based = false;
	adult_auto_roller = false;
	adult_maximize = true;
	adult_preserve = true;
	adult_ironman = adult_no_stores = adult_no_artifacts = adult_rand_artifacts = false;
	// Clearing the whole score range has to come before score_know is set, or the loop would
	// switch it off again.
	for (int i = OPT_SCORE_START; i < OPT_MAX; i++) op_ptr->opt[i] = false;
	score_know = true;

	// Both pages are taken before the dump. Taken afterwards, they would redraw the screen that
	// the end of the test inspects.
	const std::vector<std::string> page0 = page(0);
	const std::vector<std::string> page1 = page(1);
	ASSERT_EQ(file_character("ann.txt", false), 0);
	const auto lines = read("ann.txt");
	ASSERT_GT(lines.size(), 48u);
	EXPECT_EQ(lines[0], "  [Mirethorn 0.6.0a2 Character Dump]");
	EXPECT_EQ(lines[1], "");
	EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 23), page0);
	EXPECT_EQ(std::vector<std::string>(lines.begin() + 23, lines.begin() + 25), (std::vector<std::string>{"", ""}));
	EXPECT_EQ(std::vector<std::string>(lines.begin() + 25, lines.begin() + 46), page1);
	// The grid's last column is the screen's 80th, which the dump leaves out.
	EXPECT_EQ(lines[25 + 9], "      abcdefghijklm@      abcdefghijklm@      abcdefghijklm@      abcdefghijklm");

	std::vector<std::string> want = {
		"Game Type: Classical",
		"Meter: 3 / 40",
		"",
		"  [Character Inventory]",
		"",
		"a) 3 Rations of Food",
		"b) a Potion of Cure Light Wounds",
		"",
		"",
		"",
		"",
		"  [Options]",
		"",
	};
	for (const std::string &o : option_lines()) want.push_back(o);
	want.push_back("");
	want.push_back("");
	// Comparing the whole remainder also proves that no message, equipment, home or quest section
	// was written for this character.
	EXPECT_EQ(tail(lines), want);

	// The screen is left on the first page.
	Term_fresh();
	// The level stands on row 10 of the first page but on row 9 of the second, so the two rows
	// together tell which page is up.
	EXPECT_EQ(trim_right(world_->term().row_text(10)).substr(0, 6), " Level");
	EXPECT_EQ(world_->term().row_text(9).substr(0, 6), "      ");
}

TEST_F(Dump, SectionsOfTheDeadTheEquippedTheHomeAndTheQuestGame)
{
	p_ptr->is_dead = true;
	p_ptr->what_game_type = GAME_QUEST;
	// A quest counts as solved at 2. Entries 0 and 8 therefore print their lines, while entry 4 at
	// 1 prints nothing.
	p_ptr->normal_quests[0] = 2;
	p_ptr->normal_quests[4] = 1;  // begun, not solved
	p_ptr->normal_quests[8] = 2;
	carry(INVEN_BODY, TV_SOFT_ARMOR, 4, 1);
	stock_home(13);
	// The dump keeps the newest fifteen messages, oldest first: of these twenty, 6 to 20 remain.
	for (int i = 1; i <= 20; i++) message_add(("message " + std::to_string(i)).c_str(), MSG_GENERIC);

	ASSERT_EQ(file_character("dead.txt", false), 0);
	const auto lines = read("dead.txt");
	EXPECT_EQ(tail(lines)[0], "Game Type: Quest");

	std::vector<std::string> messages;
	for (int i = 6; i <= 20; i++) messages.push_back("> message " + std::to_string(i));
	EXPECT_EQ(section(lines, "  [Last Messages]"), messages);

	const auto equipment = section(lines, "  [Character Equipment]");
	// Once something is worn, all thirteen slots are listed. The armour's slot is the seventh,
	// letter g, and the others read "(nothing)".
	ASSERT_EQ(equipment.size(), 13u);
	EXPECT_EQ(equipment[0], "a) (nothing)");
	EXPECT_EQ(equipment[6], "g) a Soft Leather Armour [8,+0]");
	EXPECT_EQ(equipment[12], "m) (nothing)");

	const auto home = section(lines, "  [Home Inventory]");
	ASSERT_EQ(home.size(), 13u);
	EXPECT_EQ(home[0], "a) a Ration of Food");
	EXPECT_EQ(home[12], "m) 13 Rations of Food");

	EXPECT_EQ(section(lines, "  [Quests Solved]"),
	          (std::vector<std::string>{"You have made the Totoro happy. ", "You are the IRON CHEF! "}));

	// The sections come in their order.
	auto where = [&](const std::string &t) { return std::find(lines.begin(), lines.end(), t) - lines.begin(); };
	// An absent title yields the size of the list, which is greater than any index, so a lost
	// section fails against the next one that is present.
	EXPECT_LT(where("  [Last Messages]"), where("  [Character Equipment]"));
	EXPECT_LT(where("  [Character Equipment]"), where("  [Character Inventory]"));
	EXPECT_LT(where("  [Character Inventory]"), where("  [Home Inventory]"));
	EXPECT_LT(where("  [Home Inventory]"), where("  [Quests Solved]"));
	EXPECT_LT(where("  [Quests Solved]"), where("  [Options]"));
	// Two line ends come before the options even after the quest lines.
	EXPECT_EQ(lines[where("  [Options]") - 1], "");
	EXPECT_EQ(lines[where("  [Options]") - 2], "");
	EXPECT_EQ(lines[where("  [Options]") - 3], "You are the IRON CHEF! ");
}

TEST_F(Dump, AFullPackListsTwentyThreeSlots)
{
	// Slot i holds i + 1 rations, so the last line, letter w, is slot 22 with its 23 rations.
	for (int i = 2; i <= INVEN_PACK; i++) carry(i, TV_FOOD, 35, i + 1);
	ASSERT_EQ(file_character("full.txt", false), 0);
	const auto pack = section(read("full.txt"), "  [Character Inventory]");
	ASSERT_EQ(pack.size(), 23u);
	EXPECT_EQ(pack.back(), "w) 23 Rations of Food");
	// A living character in a classical game with nothing worn or stored.
	const auto lines = read("full.txt");
	for (const char *title : {"  [Last Messages]", "  [Character Equipment]", "  [Home Inventory]", "  [Quests Solved]"})
		EXPECT_EQ(std::find(lines.begin(), lines.end(), title), lines.end()) << title;
}

TEST_F(Dump, AnExistingFileIsReplacedOnlyWhenThePlayerAgrees)
{
	{
		// The temporary stream closes at the end of this statement, so the text is on disk before
		// file_character looks for the file.
		std::ofstream(path("old.txt")) << "keep me\n";
	}
	world_->term().script_keys("n");
	EXPECT_EQ(file_character("old.txt", false), -1);
	EXPECT_EQ(read("old.txt"), (std::vector<std::string>{"keep me"}));
	const auto asked = world_->screens().at(0)[0];
	EXPECT_EQ(trim_right(asked), "Replace existing file " + path("old.txt") + "? [y/n]");

	// Escape counts as a refusal, just like 'n': the result is -1 and the old text stays.
	world_->term().script_keys("\x1b");
	EXPECT_EQ(file_character("old.txt", false), -1);
	EXPECT_EQ(read("old.txt"), (std::vector<std::string>{"keep me"}));

	world_->term().script_keys("y");
	EXPECT_EQ(file_character("old.txt", false), 0);
	EXPECT_EQ(read("old.txt").at(0), "  [Mirethorn 0.6.0a2 Character Dump]");

	// A file that cannot be made, and one whose writes fail.
	EXPECT_EQ(file_character("no-such-dir/x.txt", false), -1);
	// The device already exists, so the question comes first and takes the 'y'. On Linux writes to
	// it fail for lack of space, which has to reach the caller as -1. The directory case before it
	// asks nothing and needs no key.
	world_->term().script_keys("y");
	EXPECT_EQ(file_character("/dev/full", false), -1);
}

TEST_F(Dump, ReviewAfterDeathPagesThroughEverything)
{
	carry(INVEN_BODY, TV_SOFT_ARMOR, 4, 1);
	stock_home(13);
	tval_to_attr[TV_FOOD] = TERM_UMBER;
	// The five keys answer the waits in order: the sheet, the equipment, the pack and two pages of
	// the home.
	world_->term().script_keys("    x");
	show_info();
	const auto screens = world_->screens();
	ASSERT_EQ(screens.size(), 6u);  // five waits and the end
	EXPECT_EQ(trim_right(screens[0][23]), "Hit any key to see more information (ESC to abort):");
	EXPECT_EQ(trim_right(screens[0][2]).substr(0, 10), " Name   An");
	EXPECT_EQ(trim_right(screens[1][0]), "You are using: -more-");
	// Slot n is drawn on row n + 1, so g, the seventh slot, is on row 7.
	EXPECT_EQ(trim_right(screens[1][7]).substr(21, 3), "g) ");
	EXPECT_EQ(trim_right(screens[1][13]).substr(21, 3), "m) ");  // every slot, empty ones too
	EXPECT_EQ(trim_right(screens[2][0]), "You are carrying: -more-");
	EXPECT_EQ(trim_right(screens[2][1]), std::string(36, ' ') + "a) 3 Rations of Food                 2.4 lb");
	EXPECT_FALSE(item_tester_full);  // later prompts offer only real objects
	EXPECT_EQ(trim_right(screens[3][0]), "Your home contains (page 1): -more-");
	EXPECT_EQ(trim_right(screens[3][2]), "    a) a Ration of Food");
	// A home page takes twelve items. The thirteenth opens page 2, where the letters start again
	// at a, and row 3 there must be blank although page 1 had used it.
	EXPECT_EQ(trim_right(screens[3][13]), "    l) 12 Rations of Food");
	EXPECT_EQ(trim_right(screens[3][14]), "");
	EXPECT_EQ(trim_right(screens[4][0]), "Your home contains (page 2): -more-");
	EXPECT_EQ(trim_right(screens[4][2]), "    a) 13 Rations of Food");
	EXPECT_EQ(trim_right(screens[4][3]), "");
	Term_fresh();
	// Column 7 is the first character of the item's name, after four blanks and "a) ". Its colour
	// comes from the food entry set above.
	EXPECT_EQ(world_->term().attr_at(7, 2), TERM_UMBER);
}

TEST_F(Dump, ReviewStopsAtEscapeAndSkipsWhatIsEmpty)
{
	struct Case {
		const char *what;
		bool worn;
		int home;
		std::string keys;
		std::vector<std::string> tops;  // row 0 at each wait after the sheet
	} cases[] = {
		{"escape on the sheet", true, 13, "\x1b", {}},
		{"escape on the equipment", true, 13, " \x1b", {"You are using: -more-"}},
		{"nothing worn, no home", false, 0, "  ", {"You are carrying: -more-"}},
		{"escape on the first home page", false, 13, "  \x1b",
		 {"You are carrying: -more-", "Your home contains (page 1): -more-"}},
	};
	for (const Case &c : cases) {
		// The framework runs SetUp and TearDown once per test, so each case renews the world by
		// hand. In this order the calls stay paired: the framework's TearDown closes the last
		// case's SetUp.
		TearDown();
		SetUp();
		if (c.worn) carry(INVEN_BODY, TV_SOFT_ARMOR, 4, 1);
		if (c.home) stock_home(c.home);
		world_->term().script_keys(c.keys);
		show_info();
		const auto screens = world_->screens();
		std::vector<std::string> tops;
		// The first screen is the sheet and the last is the state at the end, so both are left
		// out. Writing i + 1 < size() avoids the unsigned wrap of size() - 1 on an empty list.
		for (std::size_t i = 1; i + 1 < screens.size(); i++) tops.push_back(trim_right(screens[i][0]));
		EXPECT_EQ(tops, c.tops) << c.what;
		// No key left over means that each scripted key met a wait; with the row 0 texts it shows
		// that nothing was paged after Escape.
		EXPECT_EQ(world_->term().keys_left(), 0) << c.what;
	}
}

}  // namespace
