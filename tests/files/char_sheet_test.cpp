// The character sheet on the headless screen: the rating words, both pages
// of a fixture character laid out row by row, their colours, the title and
// progress edge cases, the stat grid from full flags against the flag grid
// from known ones, and the flag grid's tables.
#include "files/char_sheet.h"

#include "files/options.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "objects/visual.h"
#include "platform/term.h"
#include "player/birth_world.h"
#include "player/race_class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(CharSheet, FlagGridRowsTestTheNamedFlags)
{
	// A head is the flag of its group's first row, and row n tests the head shifted left by n. The
	// plain values pin the heads themselves.
	EXPECT_EQ(display_player_flag_head[0], 0x00010000u);
	EXPECT_EQ(display_player_flag_head[1], 0x01000000u);
	EXPECT_EQ(display_player_flag_head[2], 0x00000001u);
	EXPECT_EQ(display_player_flag_head[3], 0x00000100u);
	// A shift of 7 reaches the eighth and last row: 0x00010000 << 7 is 0x00800000, the row
	// labelled Dark. The other three groups end at Disen, HLife and Might.
	EXPECT_EQ(display_player_flag_head[0] << 7, TR2_RES_DARK);
	EXPECT_EQ(display_player_flag_head[1] << 7, TR2_RES_DISEN);
	EXPECT_EQ(display_player_flag_head[2] << 7, TR3_HOLD_LIFE);
	EXPECT_EQ(display_player_flag_head[3] << 7, TR1_MIGHT);
	// The immunities share the first four rows of group 0.
	EXPECT_EQ(0x00001000u << 3, TR2_IM_COLD);
	// Names are indexed by group, then row, so this is the sixth row of the second group and has
	// to agree with the sixth flag there.
	EXPECT_STREQ(display_player_flag_names[1][5], "Nethr:");
}

TEST(CharSheet, SolvedQuestLines)
{
	// The table's text ends at the full stop; the blank after it in a dump line is added by the
	// dump.
	EXPECT_STREQ(solved_quests[0], "You have made the Totoro happy.");
	EXPECT_STREQ(solved_quests[MAX_NORMAL_QUESTS - 1], "You are the IRON CHEF!");
}

TEST(CharSheet, LikertWordsAndColours)
{
	// The word follows from x / y in whole numbers, so the cases sit on both sides of the limits:
	// 29 / 6 is 4, Fair, and 30 / 6 is 5, Good. A negative x must be caught before dividing, since
	// -1 / 6 is 0 and would rate Bad.
	struct Case {
		int x;
		int y;
		const char *word;
		byte attr;
	} cases[] = {
		{-1, 6, "Very Bad", TERM_RED},     {-100, 0, "Very Bad", TERM_RED},
		{0, 6, "Bad", TERM_RED},           {11, 6, "Bad", TERM_RED},
		{17, 6, "Poor", TERM_RED},         {18, 6, "Fair", TERM_YELLOW},
		{29, 6, "Fair", TERM_YELLOW},      {30, 6, "Good", TERM_YELLOW},
		{36, 6, "Very Good", TERM_YELLOW}, {42, 6, "Excellent", TERM_LIGHT_GREEN},
		{53, 6, "Excellent", TERM_LIGHT_GREEN}, {54, 6, "Superb", TERM_LIGHT_GREEN},
		{83, 6, "Superb", TERM_LIGHT_GREEN},  {84, 6, "Heroic", TERM_LIGHT_GREEN},
		{107, 6, "Heroic", TERM_LIGHT_GREEN}, {108, 6, "Legendary", TERM_LIGHT_GREEN},
		{18, 1, "Legendary", TERM_LIGHT_GREEN},
		{5, 0, "Good", TERM_YELLOW},       {5, -3, "Good", TERM_YELLOW},  // a step of 1
	};
	for (const Case &c : cases) {
		// likert returns the word and leaves its colour in this global. Violet is expected by none
		// of the cases, so a colour that was not set shows up.
		likert_color = TERM_VIOLET;
		EXPECT_STREQ(likert(c.x, c.y), c.word) << c.x << "/" << c.y;
		EXPECT_EQ(likert_color, c.attr) << c.x << "/" << c.y;
	}
}

// A level 12 human warrior with a known sword and an unknown bow.
class Sheet : public ::testing::Test {
protected:
	void SetUp() override
	{
		// wear_rings writes entry 200 of both picture tables. They are globals, so they are saved
		// here and put back after the test.
		std::memcpy(saved_attr_, misc_to_attr, sizeof(saved_attr_));
		std::memcpy(saved_char_, misc_to_char, sizeof(saved_char_));
		world_ = std::make_unique<BirthWorld>();
		make_character();
	}
	void TearDown() override
	{
		world_.reset();
		std::memcpy(misc_to_attr, saved_attr_, sizeof(saved_attr_));
		std::memcpy(misc_to_char, saved_char_, sizeof(saved_char_));
	}

	void make_character()
	{
		// The choice comes first and the fields are then overwritten, so the sheet shows the
		// numbers below and not the ones a birth gives.
		world_->choose(1, 0, 0);
		std::strcpy(op_ptr->full_name, "Ann");
		p_ptr->pgroove = GROOVE_FIRE;
		p_ptr->lev = p_ptr->max_lev = 12;
		// Experience below its maximum draws the current value in yellow, while the level, equal
		// to its maximum, stays light green.
		p_ptr->exp = 1000;
		p_ptr->max_exp = 1234;
		// The factor is a percentage and the fraction is dropped: the sheet's 1062 for the next
		// level is 850 x 125 / 100.
		p_ptr->expfact = 125;
		p_ptr->chp = 50;
		p_ptr->mhp = 60;
		p_ptr->age = 20;
		p_ptr->ht = 70;
		p_ptr->wt = 180;
		p_ptr->sc = 50;
		p_ptr->au = 4321;
		// Weight is kept in tenths of a pound, so 345 prints as 34.5 lbs.
		p_ptr->total_weight = 345;
		adult_maximize = false;
		adult_preserve = true;
		// Values above 18 print as 18/ and the excess: 118 is 18/100 and 38 is 18/20. The second
		// stat is drained, with 12 in use against a best of 17, so its label turns to "Int:" and
		// the 12 gets an extra column.
		const s16b mx[A_MAX] = {118, 17, 10, 38, 16, 9};
		const s16b top[A_MAX] = {118, 17, 10, 38, 18, 9};
		const s16b use[A_MAX] = {118, 12, 10, 38, 18, 9};
		for (int i = 0; i < A_MAX; i++) {
			p_ptr->stat_max[i] = mx[i];
			p_ptr->stat_cur[i] = use[i];
			p_ptr->stat_top[i] = top[i];
			p_ptr->stat_use[i] = use[i];
		}
		// This is the EB column, and it accounts for the gap between constitution's own 16 and its
		// best of 18.
		p_ptr->stat_add[A_CON] = 2;
		p_ptr->dis_ac = 10;
		p_ptr->dis_to_a = 5;
		p_ptr->dis_to_h = 3;
		p_ptr->dis_to_d = 4;
		// The real bonus differs from the displayed one, 2 against 3, so the Fight row shows which
		// of them the sheet prints.
		p_ptr->to_h = 2;
		p_ptr->num_blow = 2;
		p_ptr->num_fire = 1;
		// Infravision counts in units of ten feet, so 2 prints as 20 ft.
		p_ptr->see_infra = 2;
		p_ptr->skill_sav = 17;
		// Stealth is rated with a step of 1: 18 is Legendary there, while 18 at a step of 6 would
		// be just Fair.
		p_ptr->skill_stl = 18;
		p_ptr->skill_thn = 90;
		p_ptr->skill_thb = 60;
		p_ptr->skill_dis = 30;
		p_ptr->skill_dev = 11;
		p_ptr->skill_fos = -1;
		p_ptr->skill_srh = 60;
		std::strcpy(p_ptr->history[0], "You are the child of a salaryman.");
		std::strcpy(p_ptr->history[1], "You like ramen.");

		wear(INVEN_WIELD, TV_SWORD, 11, '|');
		inventory[INVEN_WIELD].to_h = 5;
		inventory[INVEN_WIELD].to_d = 6;
		// The known sword adds to the displayed bonuses, so Melee reads (+8,+10) from 3 + 5 and 4
		// + 6. The bow is never made known: its 7 and 2 stay hidden and Shoot reads (+3,+0).
		object_known(&inventory[INVEN_WIELD]);
		wear(INVEN_SHOOT, TV_BOW, 12, '}');
		inventory[INVEN_SHOOT].to_h = 7;
		inventory[INVEN_SHOOT].to_d = 2;
	}

	// Puts a fresh object of (tval, sval) into an equipment slot; a kind
	// without a flavour shows `glyph`.
	void wear(int slot, int tval, int sval, char glyph)
	{
		const s16b k_idx = lookup_kind(tval, sval);
		// A failed lookup leaves this helper before the slot is touched, but the calling test goes
		// on.
		ASSERT_GT(k_idx, 0);
		object_prep(&inventory[slot], k_idx);
		// With the flavour cleared, the kind's own picture is drawn. A caller that wants a flavour
		// has to set it after this call.
		k_info[k_idx].flavor = 0;
		k_info[k_idx].x_attr = TERM_WHITE;
		k_info[k_idx].x_char = glyph;
		p_ptr->equip_cnt++;
	}

	// The two rings of the equipment page: an unknown ring of strength +3
	// and a known ring of fire resistance, both of one flavour.
	void wear_rings()
	{
		// Both rings point to this entry, so they must show a violet '='. The '?' passed to wear
		// would appear if the flavour were ignored.
		misc_to_attr[200] = TERM_VIOLET;
		misc_to_char[200] = '=';
		wear(INVEN_LEFT, TV_RING, 24, '?');
		// The ring is left unidentified, yet its +3 still appears in the stat grid, because that
		// grid reads the full flags.
		inventory[INVEN_LEFT].pval = 3;
		k_info[inventory[INVEN_LEFT].k_idx].flavor = 200;
		wear(INVEN_RIGHT, TV_RING, 10, '?');
		k_info[inventory[INVEN_RIGHT].k_idx].flavor = 200;
		// Awareness covers this ring's kind alone, so fire resistance gets its mark in the flag
		// grid and the left ring's kind stays unknown.
		object_aware(&inventory[INVEN_RIGHT]);
	}

	std::vector<std::string> rows(int from, int to)
	{
		Term_fresh();
		std::vector<std::string> out;
		for (int r = from; r <= to; r++) out.push_back(trim_right(world_->term().row_text(r)));
		return out;
	}
	std::string attrs(int row, int col, int n)
	{
		Term_fresh();
		return world_->term().row_attrs(row).substr(col, n);
	}

	std::unique_ptr<BirthWorld> world_;
	byte saved_attr_[MISC_VISUAL_MAX];
	char saved_char_[MISC_VISUAL_MAX];
};

TEST_F(Sheet, FirstPage)
{
	display_player(0);
	EXPECT_EQ(rows(0, 23), (std::vector<std::string>{
	    "",
	    "",
	    " Name   Ann                                      Self  RB  CB  EB   Best",
	    " Sex    Male               Age        20  STR! 18/100  +0  +3  +0 18/100",
	    " Race   Human              Height     70  Int:     17  +0  -2  +0     17     12",
	    " Class  Fire  Warrior      Weight    180  WIS:     10  +0  -2  +0     10",
	    " Title  Brawler            Status     50  DEX:  18/20  +0  +2  +0  18/20",
	    " HP     50/60              Maximize    N  CON:     16  +0  +2  +2     18",
	    " SP     0/0                Preserve    Y  CHR:      9  +0  +0  +0      9",
	    "",
	    " Level           12       Armor      [10,+5]     Saving Throw       Poor",
	    " Cur Exp       1000       Fight      (+3,+4)     Stealth       Legendary",
	    " Max Exp       1234       Melee     (+8,+10)     Fighting         Superb",
	    " Adv Exp       1062       Shoot      (+3,+0)     Shooting      Excellent",
	    "                          Blows       2/turn     Disarming          Fair",
	    " Gold          4321       Shots       1/turn     Magic Device        Bad",
	    "                                                 Perception     Very Bad",
	    " Burden    34.5 lbs       Infra        20 ft     Searching        Superb",
	    "",
	    "     You are the child of a salaryman.",
	    "     You like ramen.",
	    "",
	    "",
	    "",
	}));
	// Labels white, values light blue; the stat columns in their colours
	// ('d' marks a blank).
	EXPECT_EQ(attrs(2, 1, 10), "wwwwdddBBB");
	// The 37 cells are the label, the stat's own value, the three bonus columns, the best value
	// and last the reduced one in yellow, which is drawn just for a drained stat.
	EXPECT_EQ(attrs(4, 42, 37), "wwwwwGGGGGGdBBBdBBBdBBBdGGGGGGdyyyyyy");
	EXPECT_EQ(attrs(10, 9, 10), "GGGGGGGGGG");  // level at its highest
	EXPECT_EQ(attrs(11, 9, 10), "yyyyyyyyyy");  // experience drained
	EXPECT_EQ(attrs(10, 31, 13), "BBBBBBBBBBBBB");
	// A rating is right-aligned in nine columns and the padding carries the colour too, so the
	// four letters of "Poor" still give nine red cells.
	EXPECT_EQ(attrs(10, 63, 9), "rrrrrrrrr");
	EXPECT_EQ(attrs(12, 63, 9), "GGGGGGGGG");
	EXPECT_EQ(attrs(14, 63, 9), "yyyyyyyyy");
	EXPECT_EQ(attrs(19, 5, 3), "www");
}

TEST_F(Sheet, TitlesAndTheLastLevel)
{
	// The wizard title overrides the winner's, which overrides the class title. At level 50 there
	// is no next level, so stars replace the number; at level 1 the 12.5 is cut to 12.
	struct Case {
		int lev;
		bool winner;
		bool wizard;
		const char *title;
		const char *adv;
	} cases[] = {
		{1, false, false, "Rookie", "        12"},     // 10 x 125 / 100
		{49, false, false, "Legend", "   5625000"},  // player_exp[48] x 125 / 100
		{50, false, false, "Legend", "  ********"},
		{50, true, false, "***WINNER***", "  ********"},
		{50, true, true, "[=-WIZARD-=]", "  ********"},
	};
	for (const Case &c : cases) {
		p_ptr->lev = p_ptr->max_lev = static_cast<s16b>(c.lev);
		p_ptr->total_winner = c.winner;
		p_ptr->wizard = c.wizard;
		display_player(0);
		// Row 6 holds the title and row 13 the experience to advance, hence the indexes 0 and 7.
		const auto r = rows(6, 13);
		EXPECT_EQ(trim_right(r[0].substr(8, 12)), c.title) << c.lev;
		EXPECT_EQ(r[7].substr(9, 10), c.adv) << c.lev;
	}
}

TEST_F(Sheet, EquipmentPage)
{
	wear_rings();
	world_->choose(1, 1, 0);  // an elf: sustained DEX, lights and sees the invisible
	display_player(1);
	const auto r = rows(2, 21);
	// The identity block and stat table as on the first page.
	EXPECT_EQ(r[0], " Name   Ann                                      Self  RB  CB  EB   Best");
	EXPECT_EQ(r[1].substr(0, 14), " Sex    Male  ");
	std::vector<std::string> grid;
	// Columns 26 to 39 are the thirteen equipment slots a to m and then '@' for the character. The
	// left ring is slot c, and the elf's sustain stands under '@'.
	for (int i = 1; i <= 6; i++) grid.push_back(r[i].substr(26, 14));
	EXPECT_EQ(grid, (std::vector<std::string>{"..3...........", "..............", "..............",
	                                         ".............s", "..............", ".............."}));
	EXPECT_EQ(std::vector<std::string>(r.begin() + 7, r.end()), (std::vector<std::string>{
	    " Level  12                abcdefghijklm@",
	    "                          |}==",
	    "      abcdefghijklm@      abcdefghijklm@      abcdefghijklm@      abcdefghijklm@",
	    " Acid:..............Blind:..............S.Dig:..............Stea.:..............",
	    " Elec:..............Confu:..............Feath:..............Sear.:..............",
	    " Fire:...+..........Sound:..............PLite:..............Infra:..............",
	    " Cold:..............Shard:..............Regen:..............Tunn.:..............",
	    " Pois:..............Nexus:..............Telep:..............Speed:..............",
	    " Fear:..............Nethr:..............Invis:.............+Blows:..............",
	    " Lite:.............+Chaos:..............FrAct:..............Shots:..............",
	    " Dark:..............Disen:..............HLife:..............Might:..............",
	    "      abcdefghijklm@      abcdefghijklm@      abcdefghijklm@      abcdefghijklm@",
	    "      |}==                |}==                |}==                |}==",
	}));
	// The unknown ring's boost from its full flags, in light green; the
	// race's sustain in green; every other cell slate.
	EXPECT_EQ(attrs(3, 26, 14), "ssGsssssssssss");
	EXPECT_EQ(attrs(6, 26, 14), "sssssssssssssg");
	EXPECT_EQ(attrs(9, 1, 10), "wwwwwddBBd");
	// Sword and bow take the white set by wear, the rings the violet of the flavour entry.
	EXPECT_EQ(attrs(10, 26, 4), "wwvv");
	// The flag grid: worn slots slate or light slate by parity, empty ones
	// light dark; marks white.
	EXPECT_EQ(attrs(12, 6, 14), "sWsWDDDDDDDDDs");
	// Against the Acid row, the fourth cell changes from light slate to white, because the known
	// ring of fire resistance puts its mark there.
	EXPECT_EQ(attrs(14, 6, 14), "sWswDDDDDDDDDs");
	// Column 19 is the '@' cell of the first group, 6 + 13, and the mark there is the elf's own
	// light.
	EXPECT_EQ(attrs(18, 19, 1), "w");
}

TEST_F(Sheet, StatGridDigitsSignsAndSustains)
{
	wear_rings();
	// The digit is the size of the boost without its sign; above 9, and at 0, a star stands in.
	// The colour tells the sign, light green or red, but a known sustain turns the cell green
	// whatever the boost.
	struct Case {
		s16b pval;
		bool known;  // the ring's sustain known too
		char c;
		char attr;
	} cases[] = {
		{3, false, '3', 'G'}, {9, false, '9', 'G'}, {10, false, '*', 'G'}, {-4, false, '4', 'r'},
		{-10, false, '*', 'r'}, {0, false, '*', 's'}, {3, true, '3', 'g'}, {0, true, '*', 'g'},
	};
	for (const Case &c : cases) {
		inventory[INVEN_LEFT].pval = c.pval;
		// Clearing ident in the other branch takes back what object_known records on the ring, so
		// a case does not depend on the ones before it.
		if (c.known)
			object_known(&inventory[INVEN_LEFT]);
		else
			inventory[INVEN_LEFT].ident = 0;
		display_player(1);
		Term_fresh();
		// Column 28 is 26 + 2, the left ring's slot, on the strength row.
		EXPECT_EQ(world_->term().char_at(28, 3), c.c) << c.pval;
		EXPECT_EQ(attrs(3, 28, 1), std::string(1, c.attr)) << c.pval;
	}
	// A sustain without a boost shows "s".
	inventory[INVEN_LEFT] = object_type{};
	wear(INVEN_LEFT, TV_RING, 15, '=');  // sustain body, known by its kind
	// Awareness of the kind is enough for the sustain to show; the object itself is not made
	// known.
	object_aware(&inventory[INVEN_LEFT]);
	display_player(1);
	Term_fresh();
	EXPECT_EQ(rows(3, 8)[0].substr(26, 4), "..s.");
	EXPECT_EQ(attrs(3, 28, 1), "g");
	// The immunity mark.
	inventory[INVEN_LEFT] = object_type{};
	wear(INVEN_LEFT, TV_RING, 15, '=');
	// The flag goes on the kind, whose index is in the slot only after wear. Awareness belongs to
	// the kind too, so it still holds from the ring above and the immunity is drawn as '*' without
	// another object_aware.
	k_info[inventory[INVEN_LEFT].k_idx].flags2 |= TR2_IM_COLD;
	display_player(1);
	EXPECT_EQ(rows(15, 15)[0].substr(0, 10), " Cold:..*.");
}

TEST_F(Sheet, MissingRowsDrawBlank)
{
	// Race, class and sex are all unset, and both pages have to draw without reading through the
	// null pointers.
	rp_ptr = nullptr;
	cp_ptr = nullptr;
	sp_ptr = nullptr;
	display_player(0);
	display_player(1);
	// These rows come from the second page, drawn last. "Fire" still stands in the class row
	// because it comes from the character's pgroove, while the class name after it is blank.
	const auto r = rows(2, 5);
	EXPECT_EQ(r[1].substr(0, 8), " Sex    ");
	EXPECT_EQ(r[3].substr(0, 14), " Class  Fire  ");
}

}  // namespace
