// The side panel, the bottom row and the sub-windows on the headless
// display: each field's text and colours at its place, the stat text, the
// status bar's fitting, the redraw handler's order, composites and gating,
// and the window handler sending each kind only where it is wanted.
#include "player/panel.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/inventory.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "world/dungeon.h"
#include "world/location.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Puts the globals the panel reads into one plain state. The fixture's SetUp calls it, and the
// table tests call it again before each case, so a case sets only what differs from here. A fresh
// player_type also clears the redraw and window bits. Food 5000 and speed 110 are values whose
// fields draw as blanks.
void reset_world()
{
	*p_ptr = player_type{};
	p_ptr->lev = p_ptr->max_lev = 1;
	p_ptr->food = 5000;
	p_ptr->pspeed = 110;
	// Current and maximum are equal, so no stat counts as drained. A case makes one drained by
	// lowering stat_cur below stat_max, while the number shown still comes from stat_use.
	for (int i = 0; i < A_MAX; i++) p_ptr->stat_use[i] = p_ptr->stat_cur[i] = p_ptr->stat_max[i] = 10;
	*op_ptr = player_other{};
	// Three tenths: with 100 maximum hit points, 30 is drawn red and 31 still yellow.
	op_ptr->hitpoint_warn = 3;
	inventory[INVEN_RIDING] = object_type{};
	// With no race or class set, a case that needs a name, a title or a spell book must call
	// use_test_class after this reset.
	rp_ptr = nullptr;
	cp_ptr = nullptr;
	m_list = nullptr;
	m_max = 0;
	feeling = 0;
	character_generated = true;
	character_icky = 0;
}

// The guards are member initialisers, so they are built before SetUp runs reset_world and hold the
// values from before the test. Anything new that reset_world or a test changes needs a guard here
// or must be put back by hand, as depth_in_feet is.
class Panel : public ::testing::Test {
protected:
	void SetUp() override { reset_world(); }

	// A later call replaces the display, which is how a test goes through several widths. The new
	// one is built before the old one is destroyed, and it starts without the earlier drawing.
	void make_term(int w = 80, int h = 25) { term_ = std::make_unique<HeadlessTerm>(w, h); }

	// What the device shows at (row, col) after a refresh: text and colours.
	std::string text(int row, int col, int n)
	{
		// The prt_ functions draw into the current term, and row_text reads what reached the
		// device, so the refresh has to come first.
		Term_fresh();
		return term_->row_text(row).substr(col, n);
	}
	// Gives one colour letter per cell, so a result lines up with text() for the same row and
	// column.
	std::string attrs(int row, int col, int n)
	{
		Term_fresh();
		return term_->row_attrs(row).substr(col, n);
	}

	// Declared ahead of the guards, so it is destroyed after they have gone, since members are
	// destroyed in reverse order.
	std::unique_ptr<HeadlessTerm> term_;

private:
	// Everything reset_world and the tests' classes change.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	GlobalGuard<object_type> keep_mecha_{inventory[INVEN_RIDING]};
	GlobalGuard<decltype(rp_ptr)> keep_race_{rp_ptr};
	GlobalGuard<decltype(cp_ptr)> keep_class_{cp_ptr};
	GlobalGuard<decltype(p_name)> keep_race_names_{p_name};
	GlobalGuard<decltype(c_name)> keep_class_names_{c_name};
	GlobalGuard<decltype(c_text)> keep_class_titles_{c_text};
	GlobalGuard<decltype(m_list)> keep_m_{m_list};
	GlobalGuard<decltype(m_max)> keep_m_max_{m_max};
	GlobalGuard<decltype(feeling)> keep_feeling_{feeling};
	GlobalGuard<decltype(character_generated)> keep_generated_{character_generated};
	GlobalGuard<decltype(character_icky)> keep_icky_{character_icky};
	GlobalGuard<decltype(message__color)> keep_message_colours_{message__color};
};

// A class with a spell book and ten titles, and a race, for the name fields.
char class_names[] = "\0Warrior";
// Names are found by offset. The leading NUL keeps offset 0 as the empty string, so real entries
// start at 1. A title starting with an octal digit could not directly follow its \0 here, because
// the digit would become part of the escape.
char class_titles[] = "\0Rookie\0Veteran\0Hero\0T4\0T5\0T6\0T7\0T8\0T9\0Legend";
char race_names[] = "\0Human";
// These live at file scope because cp_ptr and rp_ptr point at them after use_test_class has
// returned.
player_class test_class{};
player_race test_race{};

// Rebuilds both records from empty on each call, so flags or a book from an earlier call do not
// linger. It must run after reset_world, which sets the two pointers to null.
void use_test_class(bool book, u32b flags = 0)
{
	test_class = player_class{};
	test_class.name = 1;
	// Where each title starts in class_titles: Rookie at 1 is six letters and a NUL, so Veteran
	// starts at 8, Hero at 16 and T4 at 21. Changing a title's length shifts every offset after
	// it.
	const u32b offs[PY_MAX_TITLES] = {1, 8, 16, 21, 24, 27, 30, 33, 36, 39};
	std::copy(std::begin(offs), std::end(offs), test_class.title);
	// Zero stands for a class without a book, for which prt_sp draws nothing. The tests rely only
	// on the other value being nonzero.
	test_class.spell_book = book ? 90 : 0;
	test_class.flags = flags;
	test_race = player_race{};
	test_race.name = 1;
	c_name = class_names;
	c_text = class_titles;
	p_name = race_names;
	cp_ptr = &test_class;
	rp_ptr = &test_race;
}

}  // namespace

// Values up to 18 print as they are. Above that the excess over 18 goes behind a slash: 28 gives
// 18/10 and 117 gives 18/99. From 118 on the excess has three digits and takes the leading blank,
// so the width stays six.
TEST(CnvStat, SixCharactersOnTheStatScale)
{
	const std::vector<std::pair<int, std::string>> cases = {
		{3, "     3"},  {17, "    17"},  {18, "    18"},  {28, " 18/10"},
		{117, " 18/99"}, {118, "18/100"}, {238, "18/220"},
	};
	for (const auto &[val, want] : cases) {
		char out[16];
		// Filled with x so that a padding cell cnv_stat leaves unwritten shows up in the
		// comparison.
		std::fill(std::begin(out), std::end(out), 'x');
		cnv_stat(val, out);
		EXPECT_EQ(std::string(out), want) << val;
	}
}

// Each case resets the world, changes a few fields, calls one draw function and compares the cells
// at its place. An empty attrs string means the colours are not checked.
TEST_F(Panel, SidePanelFields)
{
	make_term();
	struct Case {
		const char *what;
		std::function<void()> setup;
		// A plain function pointer, so prt_stat, which takes the stat's index, is wrapped in a
		// lambda without captures.
		void (*draw)();
		int row, col;
		std::string text, attrs;
	};
	// Most pairs of cases sit on both sides of a limit. Cuts turn at 1000 and 1001, and food at
	// 499 and 500 keeps the word but changes the colour. The exclamation mark belongs to a stat
	// maximum of exactly 118, so 117 and 119 get the colon. A lower-case label marks a drained
	// value. Titles fit index (lev - 1) / 5: level 15 gives 14 / 5 = 2, Hero, and level 50 gives
	// 9, Legend, the last of ten. The wizard and winner cases run with cp_ptr null.
	const std::vector<Case> cases = {
		{"level", [] { p_ptr->lev = p_ptr->max_lev = 5; }, prt_level, 4, 0, "LEVEL      5", "wwwwwwGGGGGG"},
		{"drained level", [] { p_ptr->lev = 4, p_ptr->max_lev = 5; }, prt_level, 4, 0, "Level      4", "wwwwwwyyyyyy"},
		{"exp", [] { p_ptr->exp = p_ptr->max_exp = 1234; }, prt_exp, 5, 0, "EXP     1234", "wwwwGGGGGGGG"},
		{"drained exp", [] { p_ptr->exp = 90, p_ptr->max_exp = 100; }, prt_exp, 5, 0, "Exp       90", "wwwwyyyyyyyy"},
		{"gold", [] { p_ptr->au = 500; }, prt_gold, 6, 0, "AU       500", "wwwGGGGGGGGG"},
		{"drunk", [] { p_ptr->c_alcohol = 1001; }, prt_drunk, 7, 0, "Drunk", "rrrrr"},
		{"drunk at 1000 shows nothing", [] { p_ptr->c_alcohol = 1000; }, prt_drunk, 7, 0, "     ", "wwwww"},
		{"stat", [] { p_ptr->stat_use[A_INT] = 28; }, [] { prt_stat(A_INT); }, 9, 0, "INT:   18/10", "wwwwwdGGGGGG"},
		{"drained stat", [] { p_ptr->stat_cur[A_STR] = 9; }, [] { prt_stat(A_STR); }, 8, 0, "Str:      10", "wwwwwdyyyyyy"},
		{"stat max 18/100", [] { p_ptr->stat_max[A_CHR] = p_ptr->stat_cur[A_CHR] = p_ptr->stat_use[A_CHR] = 118; },
		 [] { prt_stat(A_CHR); }, 13, 0, "CHR!  18/100", "wwwwwdGGGGGG"},
		{"stat max 18/99", [] { p_ptr->stat_max[A_CHR] = p_ptr->stat_cur[A_CHR] = p_ptr->stat_use[A_CHR] = 117; },
		 [] { prt_stat(A_CHR); }, 13, 0, "CHR:   18/99", ""},
		{"stat max 18/101", [] { p_ptr->stat_max[A_CHR] = p_ptr->stat_cur[A_CHR] = p_ptr->stat_use[A_CHR] = 119; },
		 [] { prt_stat(A_CHR); }, 13, 0, "CHR:  18/101", ""},
		{"meter", [] { p_ptr->c_meter = 30, p_ptr->m_meter = 100; }, prt_meter, 14, 0, "   30||  100", "GGGGGGGGGGGG"},
		{"armour", [] { p_ptr->dis_ac = 10, p_ptr->dis_to_a = 5; }, prt_ac, 15, 0, "Cur AC    15", "wwwwwwwGGGGG"},
		{"cut 1001", [] { p_ptr->cut = 1001; }, prt_cut, 21, 0, "Mortal wound", "RRRRRRRRRRRR"},
		{"cut 1000", [] { p_ptr->cut = 1000; }, prt_cut, 21, 0, "Deep gash   ", "rrrrrrrrrrrr"},
		{"cut 101", [] { p_ptr->cut = 101; }, prt_cut, 21, 0, "Severe cut  ", "rrrrrrrrrrrr"},
		{"cut 51", [] { p_ptr->cut = 51; }, prt_cut, 21, 0, "Nasty cut   ", "oooooooooooo"},
		{"cut 26", [] { p_ptr->cut = 26; }, prt_cut, 21, 0, "Bad cut     ", "oooooooooooo"},
		{"cut 11", [] { p_ptr->cut = 11; }, prt_cut, 21, 0, "Light cut   ", "yyyyyyyyyyyy"},
		{"cut 1", [] { p_ptr->cut = 1; }, prt_cut, 21, 0, "Graze       ", "yyyyyyyyyyyy"},
		{"no cut", [] {}, prt_cut, 21, 0, "            ", "wwwwwwwwwwww"},
		{"stun 101", [] { p_ptr->stun = 101; }, prt_stun, 22, 0, "Knocked out ", "rrrrrrrrrrrr"},
		{"stun 100", [] { p_ptr->stun = 100; }, prt_stun, 22, 0, "Heavy stun  ", "oooooooooooo"},
		{"stun 50", [] { p_ptr->stun = 50; }, prt_stun, 22, 0, "Stun        ", "oooooooooooo"},
		{"no stun", [] {}, prt_stun, 22, 0, "            ", "wwwwwwwwwwww"},
		{"food 499", [] { p_ptr->food = 499; }, prt_hunger, 23, 0, "Weak  ", "rrrrrr"},
		{"food 500", [] { p_ptr->food = 500; }, prt_hunger, 23, 0, "Weak  ", "oooooo"},
		{"food 1999", [] { p_ptr->food = 1999; }, prt_hunger, 23, 0, "Hungry", "yyyyyy"},
		{"food 2000", [] { p_ptr->food = 2000; }, prt_hunger, 23, 0, "      ", "GGGGGG"},
		{"food 10000", [] { p_ptr->food = 10000; }, prt_hunger, 23, 0, "Full  ", "GGGGGG"},
		{"food 15000", [] { p_ptr->food = 15000; }, prt_hunger, 23, 0, "Gorged", "gggggg"},
		{"wizard title", [] { p_ptr->wizard = true; }, prt_title, 3, 0, "[=-WIZARD-=] ", "BBBBBBBBBBBBw"},
		{"winner title", [] { p_ptr->total_winner = 1; }, prt_title, 3, 0, "***WINNER***", ""},
		{"level above 50", [] { p_ptr->lev = 51; }, prt_title, 3, 0, "***WINNER***", ""},
		{"first title", [] { use_test_class(true); }, prt_title, 3, 0, "Rookie       ", "BBBBBBwwwwwww"},
		{"level 15 title", [] { use_test_class(true), p_ptr->lev = 15; }, prt_title, 3, 0, "Hero         ", ""},
		{"level 50 title", [] { use_test_class(true), p_ptr->lev = 50; }, prt_title, 3, 0, "Legend       ", ""},
	};
	for (const Case &c : cases) {
		reset_world();
		// Without the clear, a case that expects blanks could be judged against the text the case
		// before it drew in the same row.
		Term_clear();
		c.setup();
		c.draw();
		// The expected string's length decides how many cells are compared, so trailing blanks in
		// the table also check that the field pads or erases to its full width.
		EXPECT_EQ(text(c.row, c.col, c.text.size()), c.text) << c.what;
		if (!c.attrs.empty()) {
			EXPECT_EQ(attrs(c.row, c.col, c.attrs.size()), c.attrs) << c.what;
		}
	}
}

// The number is green when full, yellow below that and red once it is down to the warning
// fraction. The same pair of rows shows the ridden mecha's points instead of the player's when the
// riding slot holds one.
TEST_F(Panel, HitPointsAndSpellPointsWarnByFraction)
{
	make_term();
	struct Case {
		const char *what;
		std::function<void()> setup;
		std::string max_row, cur_row;
		char cur_colour;
	};
	const std::vector<Case> cases = {
		{"full", [] { p_ptr->mhp = p_ptr->chp = 100; }, "Max HP   100", "Cur HP   100", 'G'},
		{"above the warning", [] { p_ptr->mhp = 100, p_ptr->chp = 31; }, "Max HP   100", "Cur HP    31", 'y'},
		{"at the warning", [] { p_ptr->mhp = 100, p_ptr->chp = 30; }, "Max HP   100", "Cur HP    30", 'r'},
		{"a mecha", [] {
			 inventory[INVEN_RIDING].k_idx = 1;
			 inventory[INVEN_RIDING].tval = TV_MECHAS;
			 inventory[INVEN_RIDING].sval = 1;
			 // The slot item's pval is the current value, while the maximum of 7500 depends on the
			 // sval. 3000 of 7500 is 40 percent, above the warning, hence yellow.
			 inventory[INVEN_RIDING].pval = 3000;
		 }, "Mec MH  7500", "Mec HP  3000", 'y'},
		{"a later mecha model", [] {
			 inventory[INVEN_RIDING].k_idx = 1;
			 inventory[INVEN_RIDING].tval = TV_MECHAS;
			 inventory[INVEN_RIDING].sval = 7;
			 // With sval 7 the maximum is 4000, so this pval is full and the number green.
			 inventory[INVEN_RIDING].pval = 4000;
		 }, "Mec MH  4000", "Mec HP  4000", 'G'},
		{"a summoned mecha", [] {
			 inventory[INVEN_RIDING].k_idx = 1;
			 inventory[INVEN_RIDING].tval = TV_TEMP_MECHA;
			 // A summoned mecha takes its points from the player's meter pair, not from the slot's
			 // pval: 50 of 200 is 25 percent, under the warning, hence red.
			 p_ptr->m_meter = 200, p_ptr->c_meter = 50;
		 }, "Mec MH   200", "Mec HP    50", 'r'},
		{"no mecha in the slot", [] {
			 inventory[INVEN_RIDING].k_idx = 1;
			 // An item that is no mecha leaves the player's own points on display, although it
			 // sits in the same slot.
			 inventory[INVEN_RIDING].tval = TV_SWORD;
			 p_ptr->mhp = p_ptr->chp = 20;
		 }, "Max HP    20", "Cur HP    20", 'G'},
	};
	for (const Case &c : cases) {
		reset_world();
		Term_clear();
		c.setup();
		prt_hp();
		EXPECT_EQ(text(ROW_MAXHP, 0, 12), c.max_row) << c.what;
		// The five cells from column 7 hold the number. The maximum stays green in every case;
		// only the current value changes colour.
		EXPECT_EQ(attrs(ROW_MAXHP, 7, 5), "GGGGG") << c.what;
		EXPECT_EQ(text(ROW_CURHP, 0, 12), c.cur_row) << c.what;
		EXPECT_EQ(attrs(ROW_CURHP, 7, 5), std::string(5, c.cur_colour)) << c.what;
	}

	// Spell points only for a class with a book.
	reset_world();
	Term_clear();
	// The class without a book goes first, on a cleared display. Had the other gone first, its
	// text would still stand in the row that has to be blank.
	use_test_class(false);
	p_ptr->msp = 10, p_ptr->csp = 4;
	prt_sp();
	EXPECT_EQ(text(ROW_MAXSP, 0, 12), std::string(12, ' '));
	use_test_class(true);
	prt_sp();
	EXPECT_EQ(text(ROW_MAXSP, 0, 12), "Max SP    10");
	EXPECT_EQ(text(ROW_CURSP, 0, 12), "Cur SP     4");
	// 4 of 10 is 40 percent, over the three tenths of the warning and short of full.
	EXPECT_EQ(attrs(ROW_CURSP, 7, 5), "yyyyy");
}

// The bar's length fits percent / 10 + 1 stars with at most ten: 50 gives six, 24 gives three, 5
// gives one, and 95 already gives all ten. The colour follows the health until a state of the
// monster overrides it.
TEST_F(Panel, HealthBarLengthAndColour)
{
	make_term();
	std::vector<monster_type> mons(3);
	struct Case {
		const char *what;
		int who;
		std::function<void(monster_type &)> setup;
		std::string text, attrs;
	};
	// The cases with two states chain together to fix which one decides the colour: confusion goes
	// over fear, stunning over confusion, sleep over stunning, and being airborne over sleep. The
	// hit points stay full in these cases, so the letter comes from the state alone.
	const std::vector<Case> cases = {
		{"none tracked", 0, [](monster_type &) {}, "            ", "dddddddddddd"},
		{"an empty slot", 2, [](monster_type &m) { m.r_idx = 0; }, "            ", ""},
		{"out of the list", 7, [](monster_type &) {}, "            ", ""},
		{"unseen", 1, [](monster_type &m) { m.ml = false; }, "[----------]", "wwwwwwwwwwww"},
		{"full", 1, [](monster_type &) {}, "[**********]", "wGGGGGGGGGGw"},
		{"95 percent", 1, [](monster_type &m) { m.hp = 95; }, "[**********]", "wyyyyyyyyyyw"},
		{"50 percent", 1, [](monster_type &m) { m.hp = 50; }, "[******----]", "woooooowwwww"},
		{"24 percent", 1, [](monster_type &m) { m.hp = 24; }, "[***-------]", "wRRRwwwwwwww"},
		{"5 percent", 1, [](monster_type &m) { m.hp = 5; }, "[*---------]", "wrwwwwwwwwww"},
		{"afraid", 1, [](monster_type &m) { m.monfear = 1; }, "[**********]", "wvvvvvvvvvvw"},
		{"afraid and confused", 1, [](monster_type &m) { m.monfear = m.confused = 1; }, "", "wuuuuuuuuuuw"},
		{"confused and stunned", 1, [](monster_type &m) { m.confused = m.stunned = 1; }, "", "wBBBBBBBBBBw"},
		{"stunned and asleep", 1, [](monster_type &m) { m.stunned = 1, m.csleep = 5; }, "", "wbbbbbbbbbbw"},
		{"airborne and asleep", 1, [](monster_type &m) { m.mondust = 2, m.csleep = 5; }, "", "wssssssssssw"},
	};
	for (const Case &c : cases) {
		reset_world();
		Term_clear();
		// Fresh monsters for each case, as the setups change them in place. Slot 1 is a visible
		// monster at 100 of 100, slot 2 only has a race, and slot 0 stays empty.
		mons.assign(3, monster_type{});
		mons[1].r_idx = mons[2].r_idx = 1;
		mons[1].hp = mons[1].maxhp = 100;
		mons[1].ml = true;
		// Index 7 lies past the three monsters, so that case's setup gets slot 0 and does nothing
		// with it. The bad index itself reaches health_redraw through health_who.
		c.setup(mons[c.who < 3 ? c.who : 0]);
		// Has to follow reset_world, which nulls the list and sets its size to 0.
		m_list = mons.data();
		m_max = 3;
		p_ptr->health_who = static_cast<s16b>(c.who);
		health_redraw();
		if (!c.text.empty()) {
			EXPECT_EQ(text(ROW_INFO, 0, 12), c.text) << c.what;
		}
		if (!c.attrs.empty()) {
			EXPECT_EQ(attrs(ROW_INFO, 0, 12), c.attrs) << c.what;
		}
	}
	// Hallucination hides the monster's state.
	reset_world();
	m_list = mons.data();
	m_max = 3;
	mons[1] = monster_type{};
	mons[1].r_idx = 1, mons[1].hp = mons[1].maxhp = 10, mons[1].ml = true;
	p_ptr->health_who = 1;
	// The monster is visible and unhurt, so the empty bar can come only from the hallucination.
	// The display is not cleared after the last case, so the dashes must also replace its stars.
	p_ptr->image = 10;
	health_redraw();
	EXPECT_EQ(text(ROW_INFO, 0, 12), "[----------]");
}

// Five cells that show one thing at a time. Resting comes first, then the repeat count, then
// searching: with all three set, only the 5 of the resting count is drawn.
TEST_F(Panel, StateField)
{
	make_term();
	struct Case {
		s16b resting, rep;
		bool searching;
		std::string text;
	};
	// Counts from 1000 up keep only their hundreds, so 1599 reads 1500 and 1250 reads 1200.
	// Resting counts leave the last cell blank, while repeat counts fill it. Of the negative
	// resting values, -1 and -2 have marks of their own and -3 draws blanks.
	const std::vector<Case> cases = {
		{2500, 0, false, "2500 "}, {1599, 0, false, "1500 "}, {999, 0, false, " 999 "},
		{150, 0, false, " 150 "},  {42, 0, false, "  42 "},   {5, 0, false, "   5 "},
		{-1, 0, false, "**** "},   {-2, 0, false, "&&&& "},   {-3, 0, false, "     "},
		{0, 1250, false, " 1200"}, {0, 99, false, "   99"},   {0, 0, true, " Srch"},
		{5, 9, true, "   5 "},     {0, 0, false, "     "},
	};
	for (const Case &c : cases) {
		reset_world();
		p_ptr->resting = c.resting;
		p_ptr->command_rep = c.rep;
		p_ptr->searching = c.searching;
		// The display is not cleared between cases, so prt_state has to write all five cells each
		// time, the blank ones included.
		prt_state();
		EXPECT_EQ(text(ROW_STATE, COL_STATE, 5), c.text) << c.resting << " " << c.rep;
		EXPECT_EQ(attrs(ROW_STATE, COL_STATE, 5), "wwwww");
	}
}

// These fields sit on the display's last row, here row 24, at columns 50, 61 and 67 of an
// 80-column term.
TEST_F(Panel, BottomRowFields)
{
	make_term(80, 25);
	struct Case {
		const char *what;
		std::function<void()> setup;
		void (*draw)();
		int col;
		std::string text, attrs;
	};
	// Speed is shown relative to 110, so 103 reads -7. A timed haste or slowness changes the
	// colour, but with both running the plain colour returns. Searching adds 10 back, so 100
	// counts as 110 and nothing is drawn. A level is 50 feet, making level 5 read 250 ft. A
	// location out of range falls back to entry 0, right-aligned in twelve cells like the rest of
	// the depth field.
	const std::vector<Case> cases = {
		{"fast", [] { p_ptr->pspeed = 120; }, prt_speed, 50, "Fast (+10)", "GGGGGGGGGG"},
		{"hasted", [] { p_ptr->pspeed = 120, p_ptr->fast = 5; }, prt_speed, 50, "Fast (+10)", "yyyyyyyyyy"},
		{"slow", [] { p_ptr->pspeed = 100; }, prt_speed, 50, "Slow (-10)", "UUUUUUUUUU"},
		{"slowed", [] { p_ptr->pspeed = 100, p_ptr->slow = 5; }, prt_speed, 50, "Slow (-10)", "vvvvvvvvvv"},
		{"hasted and slowed", [] { p_ptr->pspeed = 103, p_ptr->fast = p_ptr->slow = 5; }, prt_speed, 50, "Slow (-7) ",
		 "UUUUUUUUUU"},
		{"normal", [] {}, prt_speed, 50, "          ", "wwwwwwwwww"},
		{"searching hides its penalty", [] { p_ptr->pspeed = 100, p_ptr->searching = 1; }, prt_speed, 50,
		 "          ", ""},
		{"study", [] { p_ptr->new_spells = 1; }, prt_study, 61, "Study", "wwwww"},
		{"studying a form", [] { p_ptr->new_spells = 1, p_ptr->mstudent = 1; }, prt_study, 61, "     ", ""},
		{"a class that never studies", [] { use_test_class(true, CF_NO_STUDY), p_ptr->new_spells = 1; }, prt_study,
		 61, "     ", ""},
		{"dungeon level", [] { p_ptr->depth = 5; }, prt_depth, 67, "       Lev 5", "ssssssssssss"},
		{"feet", [] { p_ptr->depth = 5, depth_in_feet = true; }, prt_depth, 67, "      250 ft", ""},
		{"feeling 3", [] { p_ptr->depth = 5, feeling = 3; }, prt_depth, 67, "", "rrrrrrrrrrrr"},
		{"feeling 8", [] { p_ptr->depth = 5, feeling = 8; }, prt_depth, 67, "", "WWWWWWWWWWWW"},
		{"feeling 9", [] { p_ptr->depth = 5, feeling = 9; }, prt_depth, 67, "", "wwwwwwwwwwww"},
		{"a location", [] { p_ptr->location = 1; }, prt_depth, 67,
		 std::string(12 - std::string(display_loc[1]).size(), ' ') + display_loc[1], ""},
		{"a bad location", [] { p_ptr->location = 99; }, prt_depth, 67,
		 std::string(12 - std::string(display_loc[0]).size(), ' ') + display_loc[0], ""},
	};
	for (const Case &c : cases) {
		reset_world();
		// Neither reset_world nor the fixture's guards cover this global, so it is set back before
		// each case and once more after the loop.
		depth_in_feet = false;
		Term_clear();
		c.setup();
		c.draw();
		if (!c.text.empty()) {
			EXPECT_EQ(text(24, c.col, c.text.size()), c.text) << c.what;
		}
		if (!c.attrs.empty()) {
			EXPECT_EQ(attrs(24, c.col, c.attrs.size()), c.attrs) << c.what;
		}
	}
	depth_in_feet = false;
}

// The bar tries three forms in turn: long names, short names with blanks, and short names run
// together. The widths bracket each switch: the long form still fits at 62 and not at 61, and the
// blanks are given up between 42 and 41. At 38 even the tight form loses its last letter.
TEST_F(Panel, StatusBarFitsLongThenShortThenTight)
{
	struct Case {
		int w;
		int col;
		std::string text;
	};
	// Hallucination, blindness, paralysis, confusion: long names take 30
	// cells, short ones with blanks 11, without 8.
	const std::vector<Case> cases = {
		{80, 8, "Hullc Blind Paralyzed Confused"},
		{62, 0, "Hullc Blind Paralyzed Confused"},
		{61, 9, "Hu Bl Pa Cf"},
		{42, 0, "Hu Bl Pa Cf"},  // one cell past the bar, into the gap
		{41, 0, "HuBlPaCf"},
		{38, 0, "HuBlPaC"},  // clipped after the gap column
	};
	for (const Case &c : cases) {
		reset_world();
		make_term(c.w, 25);
		p_ptr->image = p_ptr->blind = p_ptr->paralyzed = p_ptr->confused = 1;
		prt_status();
		// Compares the whole stretch left of the last 30 columns, blanks included, so stray text
		// beside the names fails too. A new case needs col plus the text's length to be at most w
		// - 30, or the padding count below would wrap around.
		const std::string row = text(24, 0, c.w - 30);
		EXPECT_EQ(row, std::string(c.col, ' ') + c.text + std::string(c.w - 30 - c.col - c.text.size(), ' '))
			<< c.w;
	}

	// Colours per state; the tight fit's last cell does not go stale.
	reset_world();
	make_term(42, 25);
	p_ptr->image = p_ptr->blind = p_ptr->paralyzed = p_ptr->confused = 1;
	prt_status();
	// One colour per state, with the blanks between them dark: v for Hu, D for Bl, r for Pa and v
	// again for Cf.
	EXPECT_EQ(attrs(24, 0, 11), "vvdDDdrrdvv");
	p_ptr->image = p_ptr->blind = 0;
	// Drawn over the earlier names without a clear. Two names are centred further in, so the bar
	// has to blank the old cells on both sides, up to the last f in column 10.
	prt_status();
	EXPECT_EQ(text(24, 0, 12), "  Pa Cf     ");
}

// With 24 rows the bottom row is also the hunger row, so the status bar would draw over the side
// panel. Blindness then shows as a separate field at column 7, and its orange differs from the D
// the bar uses for it.
TEST_F(Panel, NoStatusBarOnTheSidePanelsLastRow)
{
	make_term(80, 24);
	p_ptr->blind = 1;
	p_ptr->food = 1500;
	p_ptr->resting = 50;
	p_ptr->redraw = PR_EXTRA;
	redraw_stuff();
	// Hungry with a blank and Blind make 12 cells. The next 28 blanks end with the two that pad
	// the resting count, so the state field begins at column 38.
	EXPECT_EQ(text(23, 0, 43), "Hungry Blind" + std::string(28, ' ') + "50 ");
	EXPECT_EQ(attrs(23, 7, 5), "ooooo");
}

// Compares the whole sequence, so a step that is added, dropped or moved fails. The order matters
// because a composite step also clears the bits of fields it covers, and those steps then have
// nothing left to do.
TEST_F(Panel, RedrawOrder)
{
	const std::vector<u32b> want = {
		PR_MAP,   PR_BASIC, PR_MISC,   PR_TITLE,  PR_LEV,   PR_EXP,    PR_STATS, PR_STATUS,
		PR_ARMOR, PR_HP,    PR_MANA,   PR_GOLD,   PR_DEPTH, PR_METER,  PR_HEALTH, PR_EXTRA,
		PR_CUT,   PR_STUN,  PR_DRUNK,  PR_HUNGER, PR_STATE, PR_SPEED,  PR_STUDY,
	};
	std::vector<u32b> got;
	for (const redraw_step &s : redraw_order) got.push_back(s.bit);
	EXPECT_EQ(got, want);
}

// Of the four combinations only a generated character with no cover on the map gets drawn. In the
// other three the redraw bits must survive, so that a later call can still do the work.
TEST_F(Panel, RedrawWaitsForACharacterAndAnUncoveredMap)
{
	struct Case {
		bool generated;
		s16b icky;
		bool drawn;
	};
	for (const Case &c : std::vector<Case>{{false, 0, false}, {true, 1, false}, {false, 1, false}, {true, 0, true}}) {
		reset_world();
		make_term();
		// Set after reset_world, which would otherwise put back a generated character and an
		// uncovered map.
		character_generated = c.generated;
		character_icky = c.icky;
		p_ptr->lev = p_ptr->max_lev = 7;
		p_ptr->au = 99;
		p_ptr->redraw = PR_LEV | PR_GOLD;
		redraw_stuff();
		EXPECT_EQ(text(ROW_LEVEL, 0, 12), c.drawn ? "LEVEL      7" : std::string(12, ' ')) << c.generated << c.icky;
		EXPECT_EQ(text(ROW_GOLD, 0, 12), c.drawn ? "AU        99" : std::string(12, ' '));
		EXPECT_EQ(p_ptr->redraw, c.drawn ? 0u : (PR_LEV | PR_GOLD));
	}
}

// Each value is chosen so that its field would show something. A blank cell therefore means the
// field was not drawn, not that it had nothing to say.
TEST_F(Panel, CompositesDrawTheirFieldsAndClearTheirBits)
{
	make_term();
	use_test_class(true);
	p_ptr->lev = p_ptr->max_lev = 2;
	p_ptr->c_alcohol = 2000;
	p_ptr->mhp = p_ptr->chp = 12;
	p_ptr->msp = p_ptr->csp = 3;
	p_ptr->c_meter = 1, p_ptr->m_meter = 2;
	p_ptr->cut = 5;
	p_ptr->food = 1500;
	p_ptr->pspeed = 115;
	p_ptr->depth = 2;

	// The extra fields clear the drunkenness bit without drawing it.
	p_ptr->redraw = PR_EXTRA | PR_DRUNK;
	redraw_stuff();
	EXPECT_EQ(p_ptr->redraw, 0u);
	EXPECT_EQ(text(ROW_DRUNK, 0, 5), "     ");
	EXPECT_EQ(text(ROW_CUT, 0, 12), "Graze       ");
	EXPECT_EQ(text(ROW_HUNGER, 0, 6), "Hungry");
	EXPECT_EQ(text(24, 50, 10), "Fast (+5) ");
	// The extra fields must stay out of the basic ones: the level row is blank until PR_BASIC is
	// set.
	EXPECT_EQ(text(ROW_LEVEL, 0, 12), std::string(12, ' '));

	// The drunkenness left undrawn above appears now, as the basic set draws that row itself.
	p_ptr->redraw = PR_BASIC;
	redraw_stuff();
	EXPECT_EQ(p_ptr->redraw, 0u);
	const std::vector<std::pair<int, std::string>> rows = {
		{ROW_RACE, "Human        "}, {ROW_CLASS, "Warrior      "}, {ROW_TITLE, "Rookie       "},
		{ROW_LEVEL, "LEVEL      2"},   {ROW_DRUNK, "Drunk"},          {ROW_STAT, "STR:      10"},
		{ROW_METER, "    1||    2"},   {ROW_MAXHP, "Max HP    12"},  {ROW_CURSP, "Cur SP     3"},
	};
	for (const auto &[row, want] : rows) EXPECT_EQ(text(row, 0, want.size()), want) << row;
	EXPECT_EQ(text(24, 67, 12), "       Lev 2");
}

// Two displays, three window wishes and six pending kinds. Only a kind that an existing window
// asks for is drawn, and every pending bit is dropped afterwards, wanted or not.
TEST_F(Panel, WindowsGetOnlyTheKindsTheyAskFor)
{
	HeadlessTerm main_term(80, 25);
	HeadlessOptions opt;
	// The window number is the index into window_flag that decides what this display receives.
	opt.window = 1;
	HeadlessTerm sub(40, 5, opt);
	// The main display is made current before window_stuff runs, and the check on Term below
	// expects it to be current again afterwards, although the sub-window was drawn in between.
	main_term.activate();
	static term *main_ptr;
	main_ptr = main_term.get();
	// Race 5 to recall, a kobold no one has met.
	GlobalGuard keep_races(r_info);
	GlobalGuard keep_race_names(r_name);
	GlobalGuard keep_race_texts(r_text);
	GlobalGuard keep_lore(l_list);
	static char kobold[] = "\0Kobold";
	std::vector<monster_race> races(6);
	// One entry more than the race index used, because r_info and l_list are indexed by race
	// number directly. The lore records stay zeroed, which makes the kobold unknown to the player.
	std::vector<monster_lore> lore(6);
	races[5].name = 1;
	races[5].level = 2;
	races[5].speed = 110;
	races[5].d_char = races[5].x_char = 'k';
	races[5].d_attr = races[5].x_attr = TERM_GREEN;
	r_info = races.data();
	r_name = kobold;
	r_text = kobold;
	l_list = lore.data();
	p_ptr->monster_race_idx = 5;
	p_ptr->object_kind_idx = 7;

	// Window 2 does not exist, so its wish for the equipment is dropped.
	op_ptr->window_flag[0] = PW_MONSTER;
	op_ptr->window_flag[1] = PW_PLAYER_1;
	op_ptr->window_flag[2] = PW_EQUIP;
	p_ptr->window = PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1 | PW_MONSTER | PW_OBJECT;
	window_stuff();
	EXPECT_EQ(main_term.row_text(0).substr(0, 24), "The Kobold ('k')/('k'): ");
	EXPECT_EQ(main_term.row_text(1).substr(0, 25), "It moves at normal speed.");
	// The sheet's equipment page went to the sub-window only (its
	// identity block starts on row 2).
	EXPECT_EQ(sub.row_text(2).substr(0, 5), " Name");
	// The equipment page must not land on the main display, which only asked for the monster.
	EXPECT_NE(main_term.row_text(2).substr(0, 5), " Name");
	EXPECT_EQ(p_ptr->window, 0u);
	EXPECT_EQ(Term, main_ptr);
	EXPECT_GE(sub.xtra_count(TERM_XTRA_FRESH), 1);

	// Nothing wanted: nothing drawn, the bit dropped.
	op_ptr->window_flag[0] = op_ptr->window_flag[1] = 0;
	p_ptr->window = PW_INVEN;
	window_stuff();
	EXPECT_EQ(p_ptr->window, 0u);

	// No race or kind to recall: those windows are left alone.
	op_ptr->window_flag[1] = PW_MONSTER | PW_OBJECT;
	// Zero stands for nothing to recall, so the wish in window_flag alone is not enough to draw
	// these two kinds.
	p_ptr->monster_race_idx = p_ptr->object_kind_idx = 0;
	p_ptr->window = PW_MONSTER | PW_OBJECT;
	window_stuff();
}

// Three messages in a window of three rows, added oldest first, so the row number grows with the
// message's age reversed: the last one added is on row 2.
TEST_F(Panel, MessageWindowShowsTheNewestAtTheBottom)
{
	HeadlessTerm main_term(80, 25);
	HeadlessOptions opt;
	opt.window = 3;
	HeadlessTerm sub(30, 3, opt);
	main_term.activate();
	// The message store has to exist before the first message_add, and a failure here stops the
	// test before anything uses it.
	ASSERT_EQ(messages_init(), 0);
	character_generated = true;
	message_add("oldest", MSG_GENERIC);
	message_add("middle", MSG_GENERIC);
	message_add("newest", MSG_GENERIC);
	// Stale text of a longer line is erased.
	sub.activate();
	// 24 characters on the row where the six letters of middle will go, so 18 old cells remain
	// unless the window erases to the end of the line.
	Term_putstr(0, 1, -1, TERM_WHITE, "a much longer stale line");
	Term_fresh();
	main_term.activate();

	op_ptr->window_flag[3] = PW_MESSAGE;
	p_ptr->window = PW_MESSAGE;
	window_stuff();
	EXPECT_EQ(sub.row_text(2), "newest" + std::string(24, ' '));
	EXPECT_EQ(sub.row_text(1), "middle" + std::string(24, ' '));
	EXPECT_EQ(sub.row_text(0), "oldest" + std::string(24, ' '));
	// The main display did not ask for messages, so its bottom row stays blank.
	EXPECT_EQ(main_term.row_text(24), std::string(80, ' '));
	messages_free();
}
