// The monster parser, through the real reader: each case is a file's lines,
// the code and line the reader stops at, the messages shown, and the fields
// of the race filled.
#include "monsters/parse_monsters.h"

#include "monsters/race.h"
#include "platform/term.h"
#include "support/info_fixture.h"
#include "support/message_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The cases are rows of a table that one loop feeds to parse_r_info, each with a fresh set of
// records, so no case sees another's data. Small helpers turn blows, flag words and frequencies
// into values that can be compared whole, so a field that was wrongly filled fails as surely as
// one that was missed. The fixture test applies the same helpers to a complete file and compares
// each of its five records with one built by hand.
struct LineCase {
	const char *what;
	std::vector<std::string> lines;  // after the version line
	// The three numbers are the result code, the line reached and the last record started, with -1
	// for no record yet.
	InfoParse want;
	std::vector<std::string> messages;
	std::function<void(const monster_race &)> check;  // of race 1; may be empty
	const char *name = nullptr;  // race 1's name and text, when given
	const char *text = nullptr;
};

// The casts are needed because narrowing an int to a byte inside braces is an error.
monster_blow blow(int method, int effect, int dice, int side)
{
	return {static_cast<byte>(method), static_cast<byte>(effect), static_cast<byte>(dice),
		static_cast<byte>(side)};
}

// A tuple brings its own comparison, member by member.
auto blow_fields(const monster_blow &b)
{
	return std::make_tuple(b.method, b.effect, b.d_dice, b.d_side);
}

// The list is taken by value so that it can be padded here with zeroed blows. Callers name just
// the blows they expect, and the remaining slots are still checked to be empty.
void expect_blows(const monster_race &r, std::vector<monster_blow> want)
{
	want.resize(MONSTER_BLOW_MAX);
	for (int i = 0; i < MONSTER_BLOW_MAX; ++i)
		EXPECT_EQ(blow_fields(r.blow[i]), blow_fields(want[i])) << "blow " << i;
}

auto flag_words(const monster_race &r)
{
	return std::array<u32b, 8>{r.flags1, r.flags2, r.flags3, r.flags4, r.flags5, r.flags6, r.flags7, r.flags8};
}

// One frequency in the file fills both fields, so they are checked together.
void expect_freq(const monster_race &r, int freq)
{
	EXPECT_EQ(r.freq_inate, freq);
	EXPECT_EQ(r.freq_spell, freq);
}

TEST(ParseMonsters, RaceLines)
{
	const std::vector<LineCase> cases = {
		{"a record line before the version", {}, {0, 1, -1}, {}, {}},
		{"records out of order", {"N:4:a", "N:4:b"}, {4, 3, 4}, {}, {}},
		{"a line before any record", {"W:1:1:0:0"}, {3, 2, -1}, {}, {}},
		{"an unknown letter", {"N:1:a", "X:1"}, {6, 3, 1}, {}, {}},
		{"glyph", {"N:1:a", "G:C:U"}, {0, 3, 1}, {},
			[](const monster_race &r) {
				EXPECT_EQ(r.d_char, 'C');
				EXPECT_EQ(r.d_attr, TERM_LIGHT_UMBER);
			}},
		{"glyph with an unknown colour", {"N:1:a", "G:C:q"}, {1, 3, 1}, {}, {}},
		{"glyph without its colour", {"N:1:a", "G:C:"}, {1, 3, 1}, {}, {}},
		{"info line with its hit dice", {"N:1:a", "I:110:3d7:20:16:10"}, {0, 3, 1}, {},
			[](const monster_race &r) {
				// The second value of the line holds two numbers split by a d, so 3d7 fills hdice
				// and hside.
				EXPECT_EQ(r.speed, 110);
				EXPECT_EQ(r.hdice, 3);
				EXPECT_EQ(r.hside, 7);
				EXPECT_EQ(r.aaf, 20);
				EXPECT_EQ(r.ac, 16);
				EXPECT_EQ(r.sleep, 10);
			}},
		{"info line without the d", {"N:1:a", "I:110:3:7:20:16:10"}, {1, 3, 1}, {}, {}},
		{"info line short of a value", {"N:1:a", "I:110:3d7:20:16"}, {1, 3, 1}, {}, {}},
		{"level line, experience as a long", {"N:1:a", "W:12:2:-3:1000000"}, {0, 3, 1}, {},
			[](const monster_race &r) {
				EXPECT_EQ(r.level, 12);
				EXPECT_EQ(r.rarity, 2);
				EXPECT_EQ(r.extra, -3);
				// A million does not fit in 16 bits, so this would catch a value read or stored
				// too narrowly.
				EXPECT_EQ(r.mexp, 1000000);
			}},
		{"a race level of 127", {"N:1:a", "W:127:1:0:0"}, {0, 3, 1}, {},
			[](const monster_race &r) { EXPECT_EQ(r.level, 127); }},
		{"a race level of 128", {"N:1:a", "W:128:1:0:0"}, {8, 3, 1}, {}, {}},
		{"a negative race level", {"N:1:a", "W:-1:1:0:0"}, {8, 3, 1}, {}, {}},
		{"a rarity too wide for its byte keeps its low 8 bits", {"N:1:a", "W:1:257:0:0"}, {0, 3, 1}, {},
			[](const monster_race &r) { EXPECT_EQ(r.rarity, 1); }},
		{"level line short of a value", {"N:1:a", "W:1:1:0"}, {1, 3, 1}, {}, {}},
		{"a blow with method, effect and dice", {"N:1:a", "B:HIT:HURT:1d6"}, {0, 3, 1}, {},
			[](const monster_race &r) { expect_blows(r, {blow(RBM_HIT, RBE_HURT, 1, 6)}); }},
		{"a blow without effect or damage", {"N:1:a", "B:HIT"}, {0, 3, 1}, {},
			[](const monster_race &r) { expect_blows(r, {blow(RBM_HIT, 0, 0, 0)}); }},
		{"dice without the d have no sides", {"N:1:a", "B:BITE:POISON:5"}, {0, 3, 1}, {},
			[](const monster_race &r) { expect_blows(r, {blow(RBM_BITE, RBE_POISON, 5, 0)}); }},
		{"an empty damage field", {"N:1:a", "B:KICK:EAT_GOLD:"}, {0, 3, 1}, {},
			[](const monster_race &r) { expect_blows(r, {blow(RBM_KICK, RBE_EAT_GOLD, 0, 0)}); }},
		{"an unknown method", {"N:1:a", "B:HITS:HURT:1d6"}, {1, 3, 1}, {}, {}},
		{"an unknown effect", {"N:1:a", "B:HIT:hurt:1d6"}, {1, 3, 1}, {}, {}},
		{"an empty method leaves its slot to the next blow", {"N:1:a", "B::HURT:1d6", "B:GAZE:TERRIFY:2d2"},
			{0, 4, 1}, {},
			[](const monster_race &r) { expect_blows(r, {blow(RBM_GAZE, RBE_TERRIFY, 2, 2)}); }},
		{"four blows", {"N:1:a", "B:HIT:HURT:1d1", "B:TOUCH:EXP_20", "B:BITE:POISON:2d3", "B:GAZE"},
			{0, 6, 1}, {},
			[](const monster_race &r) {
				// Blows take slots in file order. A missing effect or missing dice is stored as 0,
				// so the last blow has its method alone.
				expect_blows(r, {blow(RBM_HIT, RBE_HURT, 1, 1), blow(RBM_TOUCH, RBE_EXP_20, 0, 0),
					blow(RBM_BITE, RBE_POISON, 2, 3), blow(RBM_GAZE, 0, 0, 0)});
			}},
		{"a fifth blow", {"N:1:a", "B:HIT", "B:HIT", "B:HIT", "B:HIT", "B:HIT"}, {1, 7, 1}, {}, {}},
		{"bars and blanks separate flags alike", {"N:1:a", "F:UNIQUE | MALE", "N:2:b", "F:UNIQUE MALE"},
			{0, 5, 2}, {},
			[](const monster_race &r) { EXPECT_EQ(r.flags1, RF1_UNIQUE | RF1_MALE); }},
		{"the flag words of the F and S lines",
			{"N:1:a", "F:UNIQUE SMART EVIL DUEL_MONSTER", "S:SHRIEK | BA_ACID | HASTE | MAKE_BOMB"},
			{0, 4, 1}, {},
			[](const monster_race &r) {
				// F lines fill words 1, 2, 3 and 8, and S lines fill words 4 to 7. Comparing all
				// eight words also shows that no flag landed in a second word.
				EXPECT_EQ(flag_words(r), (std::array<u32b, 8>{RF1_UNIQUE, RF2_SMART, RF3_EVIL, RF4_SHRIEK,
					RF5_BA_ACID, RF6_HASTE, RF7_MAKE_BOMB, RF8_DUEL_MONSTER}));
				// Spells without a 1_IN_ entry leave the frequency at 0.
				expect_freq(r, 0);
			}},
		{"the last place holders", {"N:1:a", "F:XXX31X8", "S:XXX31X7"}, {0, 4, 1}, {},
			[](const monster_race &r) {
				// The top bit is the edge of the word. Shifting an unsigned 1 keeps the expected
				// value unsigned like the field.
				EXPECT_EQ(r.flags8, 1u << 31);
				EXPECT_EQ(r.flags7, 1u << 31);
			}},
		{"a spell on an F line", {"N:1:a", "F:UNIQUE | BR_FIRE"}, {5, 3, 1},
			{"Unknown monster flag 'BR_FIRE'."}, {}},
		{"a flag on an S line", {"N:1:a", "S:BR_FIRE | UNIQUE"}, {5, 3, 1},
			{"Unknown monster flag 'UNIQUE'."}, {}},
		{"a leading separator names the empty spell", {"N:1:a", "S:| BR_FIRE"}, {5, 3, 1},
			{"Unknown monster flag ''."}, {}},
		{"lower-case flag", {"N:1:a", "F:unique"}, {5, 3, 1}, {"Unknown monster flag 'unique'."}, {}},
		{"spell frequency 1_IN_4", {"N:1:a", "S:1_IN_4 | BR_FIRE"}, {0, 3, 1}, {},
			[](const monster_race &r) {
				// The stored value is a percentage, 100 / 4 = 25. The frequency entry sets no
				// flag, and the spell after it on the same line is still read.
				expect_freq(r, 25);
				EXPECT_EQ(r.flags4, RF4_BR_FIRE);
			}},
		{"a frequency rounds down", {"N:1:a", "S:1_IN_3"}, {0, 3, 1}, {},
			[](const monster_race &r) { expect_freq(r, 33); }},
		{"frequency 1_IN_1", {"N:1:a", "S:1_IN_1"}, {0, 3, 1}, {},
			[](const monster_race &r) { expect_freq(r, 100); }},
		{"frequency 1_IN_100", {"N:1:a", "S:1_IN_100"}, {0, 3, 1}, {},
			[](const monster_race &r) { expect_freq(r, 1); }},
		{"frequency 1_IN_0", {"N:1:a", "S:1_IN_0"}, {12, 3, 1}, {}, {}},
		{"frequency 1_IN_101", {"N:1:a", "S:BR_FIRE 1_IN_101"}, {12, 3, 1}, {}, {}},
		{"a negative frequency", {"N:1:a", "S:1_IN_-4"}, {12, 3, 1}, {}, {}},
		{"1_IN_ without a number is no frequency", {"N:1:a", "S:1_IN_"}, {5, 3, 1},
			{"Unknown monster flag '1_IN_'."}, {}},
		{"a name keeps its colons", {"N:1:Grip: Farmer's: Dog"}, {0, 2, 1}, {}, {},
			"Grip: Farmer's: Dog", ""},
		{"description lines join", {"N:1:a", "D:abc", "D:def"}, {0, 4, 1}, {}, {}, "a", "abcdef"},
		{"each origin line adds its heading", {"N:1:a", "D:abc", "O:x", "O:y"}, {0, 5, 1}, {}, {},
			"a", "abc\n\nOrigin: x \n\nOrigin: y "},
	};
	// Running comes first, since the later checks read the records it filled. Race 1 is the one
	// inspected, even where a case goes on to start race 2.
	for (const LineCase &c : cases) {
		SCOPED_TRACE(c.what);
		InfoFixture fx(sizeof(monster_race), 8);
		// The capture has to exist before the run, because the parser shows its messages while it
		// reads.
		MessageCapture capture;
		std::vector<std::string> lines{"V:0.6.0"};
		lines.insert(lines.end(), c.lines.begin(), c.lines.end());
		EXPECT_EQ(fx.run(parse_r_info, lines), c.want);
		EXPECT_EQ(capture.messages(), c.messages);
		if (c.check) c.check(fx.rec<monster_race>(1));
		if (c.name) {
			// The record holds an offset, not the string itself, so the fixture has to look the
			// name up.
			EXPECT_EQ(fx.name(fx.rec<monster_race>(1).name), c.name);
		}
		if (c.text) {
			EXPECT_EQ(fx.text(fx.rec<monster_race>(1).text), c.text);
		}
	}
}

// Every field of a race but its string offsets.
auto fields(const monster_race &r)
{
	// Each blow becomes a tuple, so the array of them can be compared as one member of the larger
	// tuple.
	std::array<std::tuple<byte, byte, byte, byte>, MONSTER_BLOW_MAX> blows;
	for (int i = 0; i < MONSTER_BLOW_MAX; ++i) blows[i] = blow_fields(r.blow[i]);
	return std::make_tuple(r.origin, r.hdice, r.hside, r.ac, r.sleep, r.aaf, r.speed, r.mexp, r.extra,
		r.freq_inate, r.freq_spell, flag_words(r), blows, r.level, r.rarity, r.d_attr, r.d_char,
		r.x_attr, r.x_char, r.max_num, r.cur_num);
}

TEST(ParseMonsters, FixtureFileGivesItsRaces)
{
	InfoFixture fx(sizeof(monster_race), 5);
	// No error, 40 lines read, and race 4 the last. This is an assertion because comparing records
	// after a failed read would just add noise.
	ASSERT_EQ(fx.run_fixture(parse_r_info, "monster"), (InfoParse{0, 40, 4}));

	// The braces zero all members. A field not set below, such as the dog's level, is thereby
	// expected to be 0.
	monster_race player{}, dog{}, grip{}, wight{};
	player.d_char = '@';
	player.d_attr = TERM_WHITE;

	dog.d_char = 'C';
	dog.d_attr = TERM_LIGHT_UMBER;
	dog.speed = 110;
	dog.hdice = 1;
	dog.hside = 3;
	dog.aaf = 20;
	dog.ac = 1;
	dog.sleep = 5;
	dog.rarity = 1;
	dog.blow[0] = blow(RBM_BITE, RBE_HURT, 1, 3);
	dog.flags1 = RF1_RAND_25;
	dog.flags3 = RF3_ANIMAL;

	grip.d_char = 'C';
	grip.d_attr = TERM_UMBER;
	grip.speed = 120;
	grip.hdice = 5;
	grip.hside = 5;
	grip.aaf = 30;
	grip.ac = 30;
	grip.level = 2;
	grip.rarity = 1;
	grip.mexp = 30;
	grip.blow[0] = blow(RBM_BITE, RBE_HURT, 1, 6);
	grip.blow[1] = blow(RBM_BITE, RBE_HURT, 1, 6);
	grip.flags1 = RF1_UNIQUE | RF1_FORCE_MAXHP | RF1_RAND_25;
	grip.flags3 = RF3_ANIMAL;

	wight.d_char = 'W';
	wight.d_attr = TERM_LIGHT_SLATE;
	wight.speed = 110;
	wight.hdice = 15;
	wight.hside = 10;
	wight.aaf = 20;
	wight.ac = 40;
	wight.sleep = 30;
	wight.level = 30;
	wight.rarity = 2;
	wight.mexp = 325;
	wight.blow[0] = blow(RBM_HIT, RBE_HURT, 1, 7);
	wight.blow[1] = blow(RBM_HIT, RBE_HURT, 1, 7);
	// This blow has an effect but no damage, so its dice and sides are 0.
	wight.blow[2] = blow(RBM_TOUCH, RBE_EXP_20, 0, 0);
	wight.blow[3] = blow(RBM_GAZE, RBE_TERRIFY, 0, 0);
	wight.flags1 = RF1_MALE;
	wight.flags2 = RF2_COLD_BLOOD;
	wight.flags3 = RF3_EVIL | RF3_UNDEAD | RF3_IM_COLD;
	wight.flags4 = RF4_BR_NETH;
	wight.flags5 = RF5_SCARE | RF5_CAUSE_2;
	wight.flags6 = RF6_DARKNESS;
	wight.flags7 = RF7_S_FROG;
	wight.flags8 = RF8_UP_QUESTOR;
	// Percentages are whole numbers rounded down: one in eight gives 100 / 8 = 12.
	wight.freq_inate = 12;
	wight.freq_spell = 12;

	// Number 2 is skipped between the dog and the third race. Its record must stay zeroed, with an
	// empty name and text.
	const monster_race none{};
	// The position in these three arrays is the race number, so they have to be kept in step.
	const monster_race *want[5] = {&player, &dog, &none, &grip, &wight};
	const char *names[5] = {"Player", "Scruffy little dog", "", "Grip: Farmer's Dog", "Grave wight"};
	const char *texts[5] = {
		"", "A thin flea-ridden mutt, growling as you get close.", "", "A rather vicious dog.",
		"It is a ghostly form with eyes that burn.\n\nOrigin: An old barrow in the hills. ",
	};
	for (int i = 0; i < 5; ++i) {
		SCOPED_TRACE("race " + std::to_string(i));
		// This comparison leaves out the string offsets, which depend on how the texts are stored;
		// the next two checks compare the strings themselves.
		EXPECT_EQ(fields(fx.rec<monster_race>(i)), fields(*want[i]));
		EXPECT_EQ(fx.name(fx.rec<monster_race>(i).name), names[i]);
		EXPECT_EQ(fx.text(fx.rec<monster_race>(i).text), texts[i]);
	}
}

}  // namespace
