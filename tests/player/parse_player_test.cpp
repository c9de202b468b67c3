// The history, race and class parsers: every line letter, the fixed arrays
// of the class record kept within bounds, the flag tables with the messages
// for unknown names, and the fixture files read into exactly their records.
#include "player/parse_player.h"

#include "player/race_class.h"
#include "support/info_fixture.h"
#include "support/message_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Check = std::function<void(InfoFixture &)>;

struct Case {
	const char *what;
	std::vector<std::string> lines;  // after the version line (line 1)
	InfoParse want;
	Check check = nullptr;
	// Empty by default and compared in every case, so a message nobody expected fails the case as
	// well.
	std::vector<std::string> messages = {};
};

// Each case gets its own fixture, so records and text start empty. len is the size of one record
// and num the number of records the array can hold.
void run_cases(const Case *begin, const Case *end, parse_info_txt_func parser, std::size_t len, int num)
{
	for (const Case *c = begin; c != end; ++c) {
		MessageCapture capture;
		InfoFixture fx(len, num);
		EXPECT_EQ(fx.run_records(parser, c->lines), c->want) << c->what;
		// Runs after failed parses too, which lets a case check what was stored before the error.
		if (c->check) c->check(fx);
		EXPECT_EQ(capture.messages(), c->messages) << c->what;
	}
}

std::vector<std::string> titles(int n)
{
	std::vector<std::string> lines{"N:1:Mage"};
	for (int i = 0; i < n; ++i) lines.push_back("T:Title" + std::to_string(i));
	return lines;
}

// History lines carry no index of their own; each N line takes the next record. Several D lines
// join into one text. An N line with too few values fails before it takes a record, so the index
// stays -1.
TEST(HistoryParser, RecordsInFileOrderFromZero)
{
	const Case cases[] = {
		{"the first record is 0", {"N:1:2:50:55", "D:You are ", "D:a farmer."}, {0, 4, 0},
			[](InfoFixture &fx) {
				const hist_type &h = fx.rec<hist_type>(0);
				EXPECT_EQ((std::vector<int>{h.chart, h.next, h.roll, h.bonus}), (std::vector<int>{1, 2, 50, 55}));
				EXPECT_EQ(fx.text(h.text), "You are a farmer.");
			}},
		{"records follow each other", {"N:1:2:50:50", "N:1:2:100:50", "N:2:0:100:50"}, {0, 4, 2}},
		{"three values", {"N:1:2:50"}, {1, 2, -1}},
		{"a full array", {"N:1:0:1:1", "N:1:0:2:1", "N:1:0:3:1", "N:1:0:4:1", "N:1:0:5:1"}, {14, 6, 3}},
		{"a text before any record", {"D:text"}, {3, 2, -1}},
		{"unknown letter", {"N:1:2:50:50", "I:1"}, {6, 3, 0}},
	};
	run_cases(std::begin(cases), std::end(cases), parse_h_info, sizeof(hist_type), 4);

	InfoFixture fx(sizeof(hist_type), 8);
	ASSERT_EQ(fx.run_fixture(parse_h_info, "p_hist"), (InfoParse{0, 13, 2}));
	EXPECT_EQ(fx.text(fx.rec<hist_type>(0).text), "You are the child of a farmer.  ");
	EXPECT_EQ(fx.text(fx.rec<hist_type>(1).text), "You are the child of a merchant.  ");
	EXPECT_EQ(fx.text(fx.rec<hist_type>(2).text), "You have brown eyes and dark hair.");
	EXPECT_EQ(fx.rec<hist_type>(1).roll, 100);
	EXPECT_EQ(fx.rec<hist_type>(1).bonus, 55);
	EXPECT_EQ(fx.rec<hist_type>(2).chart, 2);
	EXPECT_EQ(fx.rec<hist_type>(2).next, 0);
	// The fixture file fills three of the eight records, so the fourth must be untouched.
	EXPECT_EQ(fx.rec<hist_type>(3).text, 0u);
}

// F lines add up over several lines, and one name can land in any of the three flag words. Flags
// read before an unknown name stay set: REGEN is kept although FLY ends the parse. Class numbers
// become bits of choice, so 0, 2 and 5 give 1 + 4 + 32 = 37, and of 9, 8, -1 and 7 only 7 leaves a
// bit, 0x80.
TEST(RaceParser, LinesFlagsAndClassChoice)
{
	const Case cases[] = {
		{"every value line", {"N:1:Elf", "S:-1:2:3:-4:5:-6", "R:1:2:3:4:5:6:7:8:9", "X:9:120:3", "I:4:75:300",
			"H:60:5:54:4", "W:100:10:80:8"}, {0, 8, 1},
			[](InfoFixture &fx) {
				const player_race &r = fx.rec<player_race>(1);
				EXPECT_EQ(fx.name(r.name), "Elf");
				EXPECT_EQ(std::vector<int>(r.r_adj, r.r_adj + 6), (std::vector<int>{-1, 2, 3, -4, 5, -6}));
				EXPECT_EQ((std::vector<int>{r.r_dis, r.r_dev, r.r_sav, r.r_stl, r.r_srh, r.r_fos, r.r_thn, r.r_thb,
							  r.r_rlb}),
					(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
				EXPECT_EQ((std::vector<int>{r.r_mhp, r.r_exp, r.infra}), (std::vector<int>{9, 120, 3}));
				EXPECT_EQ((std::vector<int>{r.hist, r.b_age, r.m_age}), (std::vector<int>{4, 75, 44}))
					<< "a byte keeps the low 8 bits of 300";
				EXPECT_EQ((std::vector<int>{r.m_b_ht, r.m_m_ht, r.f_b_ht, r.f_m_ht}), (std::vector<int>{60, 5, 54, 4}));
				EXPECT_EQ((std::vector<int>{r.m_b_wt, r.m_m_wt, r.f_b_wt, r.f_m_wt}), (std::vector<int>{100, 10, 80, 8}));
			}},
		{"five stat values", {"N:1:Elf", "S:1:2:3:4:5"}, {1, 3, 1}},
		{"eight skills", {"N:1:Elf", "R:1:2:3:4:5:6:7:8"}, {1, 3, 1}},
		{"flags of all three tables, over two lines", {"N:1:Elf", "F:STR | RES_DISEN", "F:PERMA_CURSE|SEE_INVIS"},
			{0, 4, 1},
			[](InfoFixture &fx) {
				const player_race &r = fx.rec<player_race>(1);
				EXPECT_EQ(r.flags1, 0x1u);
				EXPECT_EQ(r.flags2, 0x80000000u);
				EXPECT_EQ(r.flags3, 0x80000020u);
			}},
		{"an unknown flag", {"N:1:Elf", "F:REGEN | FLY"}, {5, 3, 1},
			[](InfoFixture &fx) { EXPECT_EQ(fx.rec<player_race>(1).flags3, 0x8u); },
			{"Unknown player flag 'FLY'."}},
		{"flag names are case-sensitive", {"N:1:Elf", "F:regen"}, {5, 3, 1}, nullptr, {"Unknown player flag 'regen'."}},
		{"class numbers", {"N:1:Elf", "C:0 | 2 | 5"}, {0, 3, 1},
			[](InfoFixture &fx) { EXPECT_EQ(fx.rec<player_race>(1).choice, 37); }},
		{"classes 8 and above, and below 0, set nothing", {"N:1:Elf", "C:9|8|-1|7"}, {0, 3, 1},
			[](InfoFixture &fx) { EXPECT_EQ(fx.rec<player_race>(1).choice, 0x80); }},
		{"a class that is no number", {"N:1:Elf", "C:0|x"}, {1, 3, 1}},
		{"unknown letter", {"N:1:Elf", "T:x"}, {6, 3, 1}},
		{"a line before any record", {"S:0:0:0:0:0:0"}, {3, 2, -1}},
	};
	run_cases(std::begin(cases), std::end(cases), parse_p_info, sizeof(player_race), 3);

	InfoFixture fx(sizeof(player_race), 3);
	ASSERT_EQ(fx.run_fixture(parse_p_info, "p_race").code, 0);
	const player_race &human = fx.rec<player_race>(0);
	const player_race &sayajin = fx.rec<player_race>(2);
	EXPECT_EQ(fx.name(human.name), "Human");
	// Bits 0, 1, 2 and 5, one for each class number in the list.
	EXPECT_EQ(human.choice, 0x27);
	EXPECT_EQ(human.hist, 1);
	EXPECT_EQ(human.flags1 | human.flags2 | human.flags3, 0u);
	EXPECT_EQ(fx.name(sayajin.name), "Sayajin");
	EXPECT_EQ(std::vector<int>(sayajin.r_adj, sayajin.r_adj + 6), (std::vector<int>{3, -1, -2, 1, 3, 0}));
	EXPECT_EQ(sayajin.r_rlb, 3);
	EXPECT_EQ(sayajin.r_exp, 150);
	EXPECT_EQ(sayajin.flags2, (1u << 0) | (1u << 18));
	EXPECT_EQ(sayajin.flags3, 1u << 3);
	// Bits 0, 4 and 7.
	EXPECT_EQ(sayajin.choice, 0x91);
	// Race records sit at the number in their N line, so the index the file skips stays empty.
	EXPECT_EQ(fx.rec<player_race>(1).name, 0u);
}

// Titles and start items fill the next free slot, and their count starts over with each N line.
// Spells name their slot, 0 to 63, and a power row takes the class's own index, so a second Z line
// overwrites the first. Ten titles and four start items are the limits.
TEST(ClassParser, LinesArraysAndPowerRow)
{
	const Case cases[] = {
		{"every value line", {"N:1:Mage", "S:-5:3:0:1:-2:1", "C:30:36:30:2:16:20:34:20", "X:7:13:9:0:0:0:15:15",
			"I:0:30:80000:30:50:1", "A:4:40:2", "M:90:1:0:1:300"}, {0, 8, 1},
			[](InfoFixture &fx) {
				const player_class &c = fx.rec<player_class>(1);
				EXPECT_EQ(fx.name(c.name), "Mage");
				EXPECT_EQ(std::vector<int>(c.c_adj, c.c_adj + 6), (std::vector<int>{-5, 3, 0, 1, -2, 1}));
				EXPECT_EQ((std::vector<int>{c.c_dis, c.c_dev, c.c_sav, c.c_stl, c.c_srh, c.c_fos, c.c_thn, c.c_thb}),
					(std::vector<int>{30, 36, 30, 2, 16, 20, 34, 20}));
				EXPECT_EQ((std::vector<int>{c.x_dis, c.x_dev, c.x_sav, c.x_stl, c.x_srh, c.x_fos, c.x_thn, c.x_thb}),
					(std::vector<int>{7, 13, 9, 0, 0, 0, 15, 15}));
				// Compared as long because sense_base is 80000, more than 16 bits can hold.
				EXPECT_EQ((std::vector<long>{c.c_mhp, c.c_exp, c.sense_base, c.sense_div, c.c_mmt, c.mstudent}),
					(std::vector<long>{0, 30, 80000, 30, 50, 1}));
				EXPECT_EQ((std::vector<int>{c.max_attacks, c.min_weight, c.att_multiply}), (std::vector<int>{4, 40, 2}));
				EXPECT_EQ((std::vector<int>{c.spell_book, c.spell_stat, c.spell_type, c.spell_first, c.spell_weight}),
					(std::vector<int>{90, 1, 0, 1, 300}));
			}},
		{"I with five values", {"N:1:Mage", "I:0:30:80000:30:50"}, {1, 3, 1}},
		{"ten titles are accepted", titles(10), {0, 12, 1},
			[](InfoFixture &fx) {
				const player_class &c = fx.rec<player_class>(1);
				EXPECT_EQ(fx.text(c.title[0]), "Title0");
				EXPECT_EQ(fx.text(c.title[9]), "Title9");
				EXPECT_NE(c.title[0], c.title[1]) << "each title is a string of its own";
			}},
		{"the eleventh title", titles(11), {10, 13, 1}},
		{"titles count again in the next class", {"N:1:A", "T:a", "T:b", "N:2:B", "T:c"}, {0, 6, 2},
			[](InfoFixture &fx) { EXPECT_EQ(fx.text(fx.rec<player_class>(2).title[0]), "c"); }},
		{"an empty title", {"N:1:A", "T:"}, {0, 3, 1},
			[](InfoFixture &fx) { EXPECT_NE(fx.rec<player_class>(1).title[0], 0u); }},
		{"start items 0 to 99", {"N:1:A", "E:80:1:0:99", "E:23:4:1:1", "E:0:0:0:0", "E:70:2:99:0"}, {0, 6, 1},
			[](InfoFixture &fx) {
				const start_item &e = fx.rec<player_class>(1).start_items[0];
				EXPECT_EQ((std::vector<int>{e.tval, e.sval, e.min, e.max}), (std::vector<int>{80, 1, 0, 99}));
				EXPECT_EQ(fx.rec<player_class>(1).start_items[3].min, 99);
			}},
		{"a hundred items", {"N:1:A", "E:80:1:0:100"}, {13, 3, 1}},
		{"fewer than none", {"N:1:A", "E:80:1:-1:5"}, {13, 3, 1}},
		{"a fifth start item", {"N:1:A", "E:1:1:1:1", "E:1:1:1:1", "E:1:1:1:1", "E:1:1:1:1", "E:1:1:1:1"}, {1, 7, 1}},
		{"start items count again in the next class", {"N:1:A", "E:1:1:1:1", "E:1:1:1:1", "E:1:1:1:1",
			"E:1:1:1:1", "N:2:B", "E:2:2:2:2"}, {0, 8, 2}},
		{"E with three values", {"N:1:A", "E:80:1:0"}, {1, 3, 1}},
		{"spells by index, both letters", {"N:1:A", "K:0:1:2:3:4", "B:63:50:40:30:20"}, {0, 4, 1},
			[](InfoFixture &fx) {
				const magic_type &first = fx.rec<player_class>(1).spells.info[0];
				const magic_type &last = fx.rec<player_class>(1).spells.info[63];
				EXPECT_EQ((std::vector<int>{first.slevel, first.smana, first.sfail, first.sexp}),
					(std::vector<int>{1, 2, 3, 4}));
				EXPECT_EQ((std::vector<int>{last.slevel, last.smana, last.sfail, last.sexp}),
					(std::vector<int>{50, 40, 30, 20}));
			}},
		{"spell 64", {"N:1:A", "K:64:1:1:1:1"}, {8, 3, 1}},
		{"spell -1", {"N:1:A", "B:-1:1:1:1:1"}, {8, 3, 1}},
		{"a spell line with four values", {"N:1:A", "K:1:1:1:1"}, {1, 3, 1}},
		{"class flags", {"N:1:A", "F:EXTRA_SHOT | SPARK", "F:SMALL_PACK"}, {0, 4, 1},
			[](InfoFixture &fx) { EXPECT_EQ(fx.rec<player_class>(1).flags, CF_EXTRA_SHOT | CF_SPARK | CF_SMALL_PACK); }},
		{"an object flag is no class flag", {"N:1:A", "F:BEAM | STR"}, {5, 3, 1}, nullptr,
			{"Unknown player class flag 'STR'."}},
		{"the power row of the class's own index", {"N:2:A", "Z:1:2:3:4:260"}, {0, 3, 2},
			[](InfoFixture &fx) {
				const player_class &c = fx.rec<player_class>(2);
				// A power value is one byte, so 260 keeps 260 - 256 = 4.
				EXPECT_EQ(std::vector<int>(c.c_p[2], c.c_p[2] + 5), (std::vector<int>{1, 2, 3, 4, 4}));
				// Every other row must stay zero, which shows that the line wrote to its own
				// class's row and nowhere else.
				for (int r = 0; r < MAX_CLASS_POWER_ROWS; ++r) {
					if (r == 2) continue;
					EXPECT_EQ(std::vector<int>(c.c_p[r], c.c_p[r] + 5), std::vector<int>(5, 0)) << r;
				}
			}},
		{"a later Z line overwrites the row", {"N:2:A", "Z:1:2:3:4:5", "Z:9:9:9:9:9"}, {0, 4, 2},
			[](InfoFixture &fx) { EXPECT_EQ(fx.rec<player_class>(2).c_p[2][0], 9); }},
		{"the last class with a row", {"N:9:A", "Z:1:1:1:1:1"}, {0, 3, 9}},
		{"a class with no row", {"N:10:A", "Z:1:1:1:1:1"}, {8, 3, 10}},
		{"Z with four values", {"N:2:A", "Z:1:2:3:4"}, {1, 3, 2}},
		{"unknown letter", {"N:1:A", "R:1"}, {6, 3, 1}},
		{"a line before any record", {"T:Rookie"}, {3, 2, -1}},
	};
	// Twelve records leave room for class 10, so its Z line fails for want of a power row and not
	// for want of a record.
	run_cases(std::begin(cases), std::end(cases), parse_c_info, sizeof(player_class), 12);

	InfoFixture fx(sizeof(player_class), 3);
	ASSERT_EQ(fx.run_fixture(parse_c_info, "p_class").code, 0);
	const player_class &warrior = fx.rec<player_class>(0);
	const player_class &priest = fx.rec<player_class>(2);
	EXPECT_EQ(fx.name(warrior.name), "Warrior");
	EXPECT_EQ(fx.text(warrior.title[2]), "Veteran");
	EXPECT_EQ(warrior.title[3], 0u);
	EXPECT_EQ(warrior.start_items[1].sval, 35);
	EXPECT_EQ(warrior.start_items[1].max, 5);
	EXPECT_EQ(warrior.flags, CF_PSEUDO_ID_HEAVY | CF_BRAVERY_30);
	EXPECT_EQ(warrior.sense_base, 9000u);
	// The warrior is class 0 and the priest class 2, so their powers are found in rows 0 and 2 of
	// their own records.
	EXPECT_EQ(std::vector<int>(warrior.c_p[0], warrior.c_p[0] + 5), (std::vector<int>{1, 2, 3, 4, 5}));
	EXPECT_EQ(fx.name(priest.name), "Priest");
	EXPECT_EQ(fx.text(priest.title[0]), "Acolyte");
	EXPECT_EQ(priest.spells.info[0].sexp, 4);
	EXPECT_EQ(priest.spells.info[63].slevel, 45);
	EXPECT_EQ(priest.flags, CF_BLESS_WEAPON);
	EXPECT_EQ(priest.c_p[2][2], 7);
	// Too large for one byte, so the spell weight has to be kept in a wider field than the powers.
	EXPECT_EQ(priest.spell_weight, 350);
	EXPECT_EQ(fx.rec<player_class>(1).name, 0u);
}

}  // namespace
