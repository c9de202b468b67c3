// The object, artifact and ego-item parsers, through the real reader: each
// case is a file's lines, the code and line the reader stops at, the
// messages shown, and the fields of the record filled.
#include "objects/parse_objects.h"

#include "magic/activation.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/object_flags.h"
#include "platform/term.h"
#include "support/info_fixture.h"
#include "support/message_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The artifact parser sets these four bits on a record as soon as its N line is read, so artifact
// expectations OR them in. The object and ego parsers add nothing of the kind.
constexpr u32b IGNORE_ALL = TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;

// Rows are brace-initialised by position, so the order of these fields is part of every table
// below. A closing {} in a row is an empty check.
struct LineCase {
	const char *what;
	std::vector<std::string> lines;  // after the version line
	InfoParse want;
	std::vector<std::string> messages;
	std::function<void(InfoFixture &)> check;  // may be empty
};

// T cannot be deduced and sets the record size, so it has to be the type that the given parser
// fills. Each row gets its own fixture of 8 records and its own capture, so nothing carries over
// between rows. Valid indexes end at 7, which the ego row with N:8 relies on.
template <class T>
void run_cases(parse_info_txt_func parser, const std::vector<LineCase> &cases)
{
	for (const LineCase &c : cases) {
		SCOPED_TRACE(c.what);
		InfoFixture fx(sizeof(T), 8);
		// Made before the run so that messages shown while parsing are collected. The lists are
		// compared whole, so a row with {} also demands that the parser stays silent.
		MessageCapture capture;
		std::vector<std::string> lines{"V:0.6.0"};
		lines.insert(lines.end(), c.lines.begin(), c.lines.end());
		// EXPECT rather than ASSERT, so a wrong result still lets the messages, the check and the
		// remaining rows run.
		EXPECT_EQ(fx.run(parser, lines), c.want);
		EXPECT_EQ(capture.messages(), c.messages);
		// Calling an empty std::function throws, so rows without a check have to be skipped here.
		if (c.check) c.check(fx);
	}
}

// Record 1, which a row must have opened with N:1 for the check to mean anything. Rows that look
// at a second record go through fx.rec themselves.
object_kind &kind(InfoFixture &fx)
{
	return fx.rec<object_kind>(1);
}

artifact_type &artifact(InfoFixture &fx)
{
	return fx.rec<artifact_type>(1);
}

ego_item_type &ego(InfoFixture &fx)
{
	return fx.rec<ego_item_type>(1);
}

// Rows list just the slots they fill and resize pads the rest with zeros. A:5/10:20 is written {5,
// 20}, {10, 1} and compared as {5, 20, 0, 0} and {10, 1, 0, 0}, so stray writes to later slots
// show up. The vectors are taken by value because they are changed here.
void expect_pairs(const object_kind &k, std::vector<int> locale, std::vector<int> chance)
{
	locale.resize(4);
	chance.resize(4);
	EXPECT_EQ(std::vector<int>(k.locale, k.locale + 4), locale);
	EXPECT_EQ(std::vector<int>(k.chance, k.chance + 4), chance);
}

// Range handling differs by line letter. A W level of 300 is accepted and stored as 300 - 256 =
// 44, while an A level outside 0 to 127 stops the reader with code 8.
TEST(ParseObjects, KindLines)
{
	// Codes in these rows: 0 when the whole input is read, 1 for a line with a missing or
	// malformed part, 3 for a line before any record, 4 for an index that does not rise, 5 for an
	// unknown flag, 6 for a letter this parser does not take, 8 for a level out of range and 11
	// for a fifth A pair.
	run_cases<object_kind>(parse_k_info, {
		{"a record line before the version", {}, {0, 1, -1}, {}, {}},
		{"records out of order", {"N:3:a", "N:2:b"}, {4, 3, 3}, {}, {}},
		{"a line before any record", {"G:!:d"}, {3, 2, -1}, {}, {}},
		{"a name keeps its colons", {"N:1:& Potion~ of Resist: Heat: Cold"}, {0, 2, 1}, {},
			[](InfoFixture &fx) { EXPECT_EQ(fx.name(kind(fx).name), "& Potion~ of Resist: Heat: Cold"); }},
		{"no description lines in the object file", {"N:1:a", "D:text"}, {6, 3, 1}, {}, {}},
		{"an unknown letter", {"N:1:a", "Q:1"}, {6, 3, 1}, {}, {}},
		{"glyph", {"N:1:a", "G:!:r"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				// The glyph is the character itself and the colour a letter, here r for red. A
				// letter with no colour, such as x, stops the reader with code 1.
				EXPECT_EQ(kind(fx).d_char, '!');
				EXPECT_EQ(kind(fx).d_attr, TERM_RED);
			}},
		{"glyph without a colour", {"N:1:a", "G:!"}, {1, 3, 1}, {}, {}},
		{"glyph with an unknown colour", {"N:1:a", "G:!:x"}, {1, 3, 1}, {}, {}},
		{"info line", {"N:1:a", "I:75:30:-2"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				EXPECT_EQ(kind(fx).tval, 75);
				EXPECT_EQ(kind(fx).sval, 30);
				EXPECT_EQ(kind(fx).pval, -2);
			}},
		{"info line short of a value", {"N:1:a", "I:75:30"}, {1, 3, 1}, {}, {}},
		{"weight line, cost as a long", {"N:1:a", "W:5:3:12:100000"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				// The values are level, extra, weight and cost in that order. 100000 does not fit
				// 16 bits and would come out as 34464 if the cost were cut to that width.
				EXPECT_EQ(kind(fx).level, 5);
				EXPECT_EQ(kind(fx).extra, 3);
				EXPECT_EQ(kind(fx).weight, 12);
				EXPECT_EQ(kind(fx).cost, 100000);
			}},
		{"a value too wide for its byte keeps its low 8 bits", {"N:1:a", "W:300:0:1:1"}, {0, 3, 1}, {},
			[](InfoFixture &fx) { EXPECT_EQ(kind(fx).level, 44); }},
		{"power line with its dice", {"N:1:a", "P:10:2d5:3:4:-5"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				// The armour bonus is last on the line, after the to-hit and to-damage bonuses,
				// though the base armour comes first. The dice are one part, 2d5, and splitting
				// them as 2:5 fails with code 1.
				const object_kind &k = kind(fx);
				EXPECT_EQ(k.ac, 10);
				EXPECT_EQ(k.dd, 2);
				EXPECT_EQ(k.ds, 5);
				EXPECT_EQ(k.to_h, 3);
				EXPECT_EQ(k.to_d, 4);
				EXPECT_EQ(k.to_a, -5);
			}},
		{"power line without the d", {"N:1:a", "P:10:2:5:3:4:5"}, {1, 3, 1}, {}, {}},
		{"power line short of a value", {"N:1:a", "P:10:2d5:3:4"}, {1, 3, 1}, {}, {}},
		{"a pair with and one without a chance", {"N:1:a", "A:5/10:20"}, {0, 3, 1}, {},
			[](InfoFixture &fx) { expect_pairs(kind(fx), {5, 20}, {10, 1}); }},
		{"a chance of 0 reads as 1", {"N:1:a", "A:5/0"}, {0, 3, 1}, {},
			[](InfoFixture &fx) { expect_pairs(kind(fx), {5}, {1}); }},
		{"nothing after the colon changes nothing", {"N:1:a", "A:"}, {0, 3, 1}, {},
			[](InfoFixture &fx) { expect_pairs(kind(fx), {}, {}); }},
		{"a trailing colon ends the pairs", {"N:1:a", "A:5/10:"}, {0, 3, 1}, {},
			[](InfoFixture &fx) { expect_pairs(kind(fx), {5}, {10}); }},
		{"four pairs fill the slots", {"N:1:a", "A:1/2:3/4:5/6:127/8"}, {0, 3, 1}, {},
			[](InfoFixture &fx) { expect_pairs(kind(fx), {1, 3, 5, 127}, {2, 4, 6, 8}); }},
		{"a colon after the fourth pair begins no fifth", {"N:1:a", "A:1:2:3:4:"}, {0, 3, 1}, {},
			[](InfoFixture &fx) { expect_pairs(kind(fx), {1, 2, 3, 4}, {1, 1, 1, 1}); }},
		{"a fifth pair", {"N:1:a", "A:1:2:3:4:5"}, {11, 3, 1}, {}, {}},
		{"an allocation level of 128", {"N:1:a", "A:128/1"}, {8, 3, 1}, {}, {}},
		{"a negative allocation level", {"N:1:a", "A:-1/1"}, {8, 3, 1}, {}, {}},
		{"a second pair's level too deep", {"N:1:a", "A:5/1:300/1"}, {8, 3, 1}, {}, {}},
		{"a flag of each table", {"N:1:a", "F:STR | SUST_STR | FEATHER"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				// One F line feeds three flag words, and the table that knows a name decides which
				// word gets its bit. The words are compared whole, so a bit set in a second word
				// would fail too.
				EXPECT_EQ(kind(fx).flags1, TR1_STR);
				EXPECT_EQ(kind(fx).flags2, TR2_SUST_STR);
				EXPECT_EQ(kind(fx).flags3, TR3_FEATHER);
			}},
		{"a place holder sets the bit of the first table that has it",
			{"N:1:a", "F:XXX1 XXX3|XXX7"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				// Spaces and bars both separate names, so this line holds three. Each word must
				// end with exactly one bit, which fails if a name also sets its bit in a later
				// table. Doubled separators are harmless, as in INT||CHR, but one at the start
				// yields an empty name and code 5.
				EXPECT_EQ(kind(fx).flags1, 1u << 6);
				EXPECT_EQ(kind(fx).flags2, 1u << 8);
				EXPECT_EQ(kind(fx).flags3, 1u << 28);
			}},
		{"flags accumulate over lines", {"N:1:a", "F:STR", "F:INT||CHR"}, {0, 4, 1}, {},
			[](InfoFixture &fx) { EXPECT_EQ(kind(fx).flags1, TR1_STR | TR1_INT | TR1_CHR); }},
		{"flag names are case-sensitive", {"N:1:a", "F:STR | str"}, {5, 3, 1},
			{"Unknown object flag 'str'."}, {}},
		{"a leading separator names the empty flag", {"N:1:a", "F: |STR"}, {5, 3, 1},
			{"Unknown object flag ''."}, {}},
		{"a monster flag is no object flag", {"N:1:a", "F:UNIQUE"}, {5, 3, 1},
			{"Unknown object flag 'UNIQUE'."}, {}},
	});
}

// Record indexes must rise strictly: a second N:2 right after the first stops with code 4, just as
// a lower index does.
TEST(ParseObjects, ArtifactLines)
{
	run_cases<artifact_type>(parse_a_info, {
		{"records out of order", {"N:2:a", "N:2:b"}, {4, 3, 2}, {}, {}},
		{"a line before any record", {"I:23:4:0"}, {3, 2, -1}, {}, {}},
		{"a new record ignores the elements without any F line", {"N:1:'Edge: of Night'"}, {0, 2, 1}, {},
			[](InfoFixture &fx) {
				EXPECT_EQ(fx.name(artifact(fx).name), "'Edge: of Night'");
				EXPECT_EQ(artifact(fx).flags3, IGNORE_ALL);
			}},
		{"artifact flags come from the object tables", {"N:1:a", "F:DEX | RES_DARK | SEE_INVIS"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				EXPECT_EQ(artifact(fx).flags1, TR1_DEX);
				EXPECT_EQ(artifact(fx).flags2, TR2_RES_DARK);
				EXPECT_EQ(artifact(fx).flags3, TR3_SEE_INVIS | IGNORE_ALL);
			}},
		{"an unknown flag", {"N:1:a", "F:SLAY_EVL"}, {5, 3, 1}, {"Unknown artifact flag 'SLAY_EVL'."}, {}},
		{"no glyph line in the artifact file", {"N:1:a", "G:|:W"}, {6, 3, 1}, {}, {}},
		{"info, weight and power lines", {"N:1:a", "I:23:4:2", "W:15:20:12:30000", "P:1:2d5:10:12:3"},
			{0, 5, 1}, {},
			[](InfoFixture &fx) {
				// Three lines fill one record, and none may disturb what an earlier one stored.
				// Here the second W value is the rarity, where the object file has extra.
				const artifact_type &a = artifact(fx);
				EXPECT_EQ(a.tval, 23);
				EXPECT_EQ(a.sval, 4);
				EXPECT_EQ(a.pval, 2);
				EXPECT_EQ(a.level, 15);
				EXPECT_EQ(a.rarity, 20);
				EXPECT_EQ(a.weight, 12);
				EXPECT_EQ(a.cost, 30000);
				EXPECT_EQ(a.ac, 1);
				EXPECT_EQ(a.dd, 2);
				EXPECT_EQ(a.ds, 5);
				EXPECT_EQ(a.to_h, 10);
				EXPECT_EQ(a.to_d, 12);
				EXPECT_EQ(a.to_a, 3);
			}},
		{"weight line short of a value", {"N:1:a", "W:15:20:12"}, {1, 3, 1}, {}, {}},
		{"an activation with its times", {"N:1:a", "A:HEAL1:10:20"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				// The name in the file and the constant need not look alike: HEAL1 selects
				// ACT_HEAL_500 and FIRE1 selects ACT_FIRE_BOLT_9D8. Both times are required, and
				// leaving out either gives code 1.
				EXPECT_EQ(artifact(fx).activation, ACT_HEAL_500);
				EXPECT_EQ(artifact(fx).time, 10);
				EXPECT_EQ(artifact(fx).randtime, 20);
			}},
		{"the last activation name", {"N:1:a", "A:IAI:0:0"}, {0, 3, 1}, {},
			[](InfoFixture &fx) { EXPECT_EQ(artifact(fx).activation, ACT_IAI_120); }},
		{"an unknown activation is only shown", {"N:1:a", "A:FOO:10:20"}, {0, 3, 1},
			{"Unknown artifact activation 'FOO'."},
			[](InfoFixture &fx) {
				// Unlike an unknown flag, an unknown activation does not stop the reader: the code
				// is 0, a message is shown, and the two times are stored while activation stays 0.
				EXPECT_EQ(artifact(fx).activation, 0);
				EXPECT_EQ(artifact(fx).time, 10);
				EXPECT_EQ(artifact(fx).randtime, 20);
			}},
		{"an unknown activation keeps the earlier one", {"N:1:a", "A:FIRE1:1:1", "A:heal1:2:3"}, {0, 4, 1},
			{"Unknown artifact activation 'heal1'."},
			[](InfoFixture &fx) {
				// The record ends up mixed: the activation is from the first A line and the time
				// from the second. Activation names are case-sensitive, so heal1 does not match
				// HEAL1.
				EXPECT_EQ(artifact(fx).activation, ACT_FIRE_BOLT_9D8);
				EXPECT_EQ(artifact(fx).time, 2);
			}},
		{"an activation without its times", {"N:1:a", "A:HEAL1"}, {1, 3, 1}, {}, {}},
		{"an activation with nothing after its colon", {"N:1:a", "A:HEAL1:"}, {1, 3, 1}, {}, {}},
		{"an activation with one time", {"N:1:a", "A:HEAL1:10"}, {1, 3, 1}, {}, {}},
		{"description lines join", {"N:1:a", "D:abc", "D:def"}, {0, 4, 1}, {},
			[](InfoFixture &fx) { EXPECT_EQ(fx.text(artifact(fx).text), "abcdef"); }},
		{"each origin line adds its heading", {"N:1:a", "D:abc", "O:x", "O:y"}, {0, 5, 1}, {},
			[](InfoFixture &fx) {
				// D lines are joined with nothing between them, while each O line puts two
				// newlines and its heading in front and one space behind. The trailing space is
				// part of the expected text.
				EXPECT_EQ(fx.text(artifact(fx).text), "abc\n\nOrigin: x \n\nOrigin: y ");
			}},
		{"two records' texts stay apart", {"N:1:a", "D:abc", "N:2:b", "O:x"}, {0, 5, 2}, {},
			[](InfoFixture &fx) {
				// The second record has to start a string of its own; if its O line were appended
				// to the text before it, both comparisons would fail.
				EXPECT_EQ(fx.text(artifact(fx).text), "abc");
				EXPECT_EQ(fx.text(fx.rec<artifact_type>(2).text), "\n\nOrigin: x ");
			}},
	});
}

// The letters mean different things here than in the other files: T, X and C lines exist, and a W
// level above 127 is refused with code 8 rather than cut to its low bits.
TEST(ParseObjects, EgoLines)
{
	run_cases<ego_item_type>(parse_e_info, {
		{"records out of order", {"N:5:a", "N:4:b"}, {4, 3, 5}, {}, {}},
		{"an index at the record count", {"N:8:a"}, {14, 2, -1}, {}, {}},
		{"a line before any record", {"T:23:0:99"}, {3, 2, -1}, {}, {}},
		{"a name keeps its colons", {"N:1:of Slay: Evil"}, {0, 2, 1}, {},
			[](InfoFixture &fx) { EXPECT_EQ(fx.name(ego(fx).name), "of Slay: Evil"); }},
		{"weight line: the third number means nothing", {"N:1:a", "W:20:2:99:5000"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				// The third number, 99, is stored in none of the fields checked, but it must be
				// present for 5000 to be read as the cost.
				EXPECT_EQ(ego(fx).level, 20);
				EXPECT_EQ(ego(fx).rarity, 2);
				EXPECT_EQ(ego(fx).cost, 5000);
			}},
		{"an ego level of 127", {"N:1:a", "W:127:1:0:0"}, {0, 3, 1}, {},
			[](InfoFixture &fx) { EXPECT_EQ(ego(fx).level, 127); }},
		{"an ego level of 128", {"N:1:a", "W:128:1:0:0"}, {8, 3, 1}, {}, {}},
		{"extra line", {"N:1:a", "X:30:10:2"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				EXPECT_EQ(ego(fx).slot, 30);
				EXPECT_EQ(ego(fx).rating, 10);
				EXPECT_EQ(ego(fx).xtra, 2);
			}},
		{"three T lines fill the entries", {"N:1:a", "T:36:0:99", "T:37:1:2", "T:30:3:4"}, {0, 5, 1}, {},
			[](InfoFixture &fx) {
				// Each T line takes the next free entry and gives tval, lowest sval and highest
				// sval. A fourth line in the same record stops with code 1, so the count has to
				// restart at the next N line for T:4:0:1 to land in entry 0 of record 2.
				const ego_item_type &e = ego(fx);
				EXPECT_EQ(std::vector<int>(e.tval, e.tval + 3), (std::vector<int>{36, 37, 30}));
				EXPECT_EQ(std::vector<int>(e.min_sval, e.min_sval + 3), (std::vector<int>{0, 1, 3}));
				EXPECT_EQ(std::vector<int>(e.max_sval, e.max_sval + 3), (std::vector<int>{99, 2, 4}));
			}},
		{"a fourth T line", {"N:1:a", "T:1:0:1", "T:2:0:1", "T:3:0:1", "T:4:0:1"}, {1, 6, 1}, {}, {}},
		{"the T count starts again with each record",
			{"N:1:a", "T:1:0:1", "T:2:0:1", "T:3:0:1", "N:2:b", "T:4:0:1"}, {0, 7, 2}, {},
			[](InfoFixture &fx) { EXPECT_EQ(fx.rec<ego_item_type>(2).tval[0], 4); }},
		{"a T line short of a value", {"N:1:a", "T:1:0"}, {1, 3, 1}, {}, {}},
		{"maxima line", {"N:1:a", "C:1:2:3:4"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				// Four different numbers, so that two swapped fields would be noticed.
				EXPECT_EQ(ego(fx).max_to_h, 1);
				EXPECT_EQ(ego(fx).max_to_d, 2);
				EXPECT_EQ(ego(fx).max_to_a, 3);
				EXPECT_EQ(ego(fx).max_pval, 4);
			}},
		{"flags of the object tables", {"N:1:a", "F:STEALTH | RES_FIRE | IGNORE_FIRE"}, {0, 3, 1}, {},
			[](InfoFixture &fx) {
				// flags3 must hold the named bit alone; the other three ignore bits are not added
				// as they are for artifacts.
				EXPECT_EQ(ego(fx).flags1, TR1_STEALTH);
				EXPECT_EQ(ego(fx).flags2, TR2_RES_FIRE);
				EXPECT_EQ(ego(fx).flags3, TR3_IGNORE_FIRE);
			}},
		{"an unknown flag", {"N:1:a", "F:RES_FIRE | RES_FIER"}, {5, 3, 1},
			{"Unknown ego-item flag 'RES_FIER'."}, {}},
		{"no description lines in the ego file", {"N:1:a", "D:x"}, {6, 3, 1}, {}, {}},
	});
}

// Every field of a record but its string offsets, whose values depend on
// the buffers; the strings are compared on their own.
template <class T, std::size_t N>
std::array<int, N> arr(const T (&a)[N])
{
	// A plain array given to make_tuple decays to a pointer, and the comparison would then be of
	// addresses. Copying into std::array compares the elements, and int makes bytes print as
	// numbers.
	std::array<int, N> out{};
	for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
	return out;
}

// expect_records picks among these overloads by record type. A field missing from the tuple is not
// compared at all, so a new member of the struct has to be added here as well. The return type is
// deduced, so the definition must come before its use.
auto fields(const object_kind &k)
{
	return std::make_tuple(k.tval, k.sval, k.pval, k.to_h, k.to_d, k.to_a, k.ac, k.dd, k.ds, k.weight,
		k.cost, k.flags1, k.flags2, k.flags3, arr(k.locale), arr(k.chance), k.level, k.extra,
		k.d_attr, k.d_char, k.x_attr, k.x_char, k.flavor, k.aware, k.tried);
}

// cur_num and max_num are compared too, though no expected artifact sets them: the parser must
// leave them 0.
auto fields(const artifact_type &a)
{
	return std::make_tuple(a.tval, a.sval, a.pval, a.to_h, a.to_d, a.to_a, a.ac, a.dd, a.ds, a.weight,
		a.cost, a.flags1, a.flags2, a.flags3, a.level, a.rarity, a.cur_num, a.max_num, a.activation,
		a.time, a.randtime);
}

auto fields(const ego_item_type &e)
{
	return std::make_tuple(e.slot, e.rating, e.level, e.rarity, arr(e.tval), arr(e.min_sval),
		arr(e.max_sval), e.xtra, e.max_to_h, e.max_to_d, e.max_to_a, e.max_pval, e.cost, e.flags1,
		e.flags2, e.flags3);
}

// Goes through every index below num, not just those listed, so gaps in a file are tested as well:
// an index absent from the three lists must have zero fields and empty strings. An entry at num or
// beyond would never be looked at. T has to be named by the caller, as braced lists do not let it
// be deduced.
template <class T>
void expect_records(InfoFixture &fx, int num, const std::vector<std::pair<int, T>> &want,
	const std::vector<std::pair<int, std::string>> &names,
	const std::vector<std::pair<int, std::string>> &texts)
{
	for (int i = 0; i < num; ++i) {
		SCOPED_TRACE("record " + std::to_string(i));
		// Value-initialised, so that fields an expectation does not mention are compared with
		// zero.
		T expect{};
		std::string name, text;
		for (const auto &[idx, rec] : want)
			if (idx == i) expect = rec;
		for (const auto &[idx, s] : names)
			if (idx == i) name = s;
		for (const auto &[idx, s] : texts)
			if (idx == i) text = s;
		EXPECT_EQ(fields(fx.rec<T>(i)), fields(expect));
		EXPECT_EQ(fx.name(fx.rec<T>(i).name), name);
		EXPECT_EQ(fx.text(fx.rec<T>(i).text), text);
	}
}

// Whole files here instead of single lines. ASSERT leaves the test when a file does not parse to
// its end, since comparing half-filled records would only add noise; the blocks after it are then
// skipped too.
TEST(ParseObjects, FixtureFilesGiveTheirRecords)
{
	{
		SCOPED_TRACE("object");
		// The count must be above the highest index in the file: the last record is 5, so 6 is the
		// least that works.
		InfoFixture fx(sizeof(object_kind), 6);
		ASSERT_EQ(fx.run_fixture(parse_k_info, "object"), (InfoParse{0, 38, 5}));

		object_kind pile{}, food{}, dagger{}, potion{}, armour{};
		pile.d_char = '&';
		pile.d_attr = TERM_WHITE;

		food.d_char = ',';
		food.d_attr = TERM_LIGHT_UMBER;
		food.tval = 80;
		food.sval = 35;
		food.pval = 5000;
		food.weight = 10;
		food.cost = 3;
		// Entry 0 has level 0 with chance 1, so only its chance needs setting. Entry 1 is level 5
		// with chance 2.
		food.locale[1] = 5;
		food.chance[0] = 1;
		food.chance[1] = 2;
		food.flags3 = TR3_EASY_KNOW;

		dagger.d_char = '|';
		dagger.d_attr = TERM_LIGHT_SLATE;
		dagger.tval = 23;
		dagger.sval = 4;
		dagger.weight = 12;
		dagger.cost = 10;
		dagger.dd = 1;
		dagger.ds = 4;
		// Declared as byte so that memcpy of 4 bytes covers exactly the four slots. Read as pairs
		// they are 0/1, 5/1, 20/2 and 40/3.
		const byte dagger_locale[4] = {0, 5, 20, 40}, dagger_chance[4] = {1, 1, 2, 3};
		std::memcpy(dagger.locale, dagger_locale, 4);
		std::memcpy(dagger.chance, dagger_chance, 4);
		dagger.flags1 = TR1_SLAY_EVIL | TR1_BRAND_FIRE;
		dagger.flags3 = TR3_IGNORE_FIRE;

		potion.d_char = '!';
		potion.d_attr = TERM_DARK;
		potion.tval = 75;
		potion.sval = 30;
		potion.level = 1;
		potion.weight = 4;
		potion.cost = 20;
		potion.locale[0] = 1;
		potion.chance[0] = 1;
		potion.flags2 = TR2_RES_FIRE | TR2_RES_COLD;

		armour.d_char = '(';
		armour.d_attr = TERM_SLATE;
		armour.tval = 36;
		armour.sval = 2;
		armour.level = 3;
		armour.weight = 80;
		armour.cost = 18;
		armour.ac = 8;
		armour.to_a = -1;
		armour.locale[0] = 3;
		armour.chance[0] = 1;
		armour.flags1 = TR1_STR;
		armour.flags2 = TR2_SUST_CON;
		armour.flags3 = TR3_FEATHER;

		// Index 3 is left out on purpose of all lists and must come out blank. The list of texts
		// is empty because the object parser refuses D lines.
		expect_records<object_kind>(fx, 6, {{0, pile}, {1, food}, {2, dagger}, {4, potion}, {5, armour}},
			{{0, "<pile>"}, {1, "& Ration~ of Food"}, {2, "& Dagger~"},
			 {4, "& Potion~ of Resist: Heat and Cold"}, {5, "& Soft Leather Armour~"}},
			{});
	}
	{
		SCOPED_TRACE("artifact");
		InfoFixture fx(sizeof(artifact_type), 5);
		ASSERT_EQ(fx.run_fixture(parse_a_info, "artifact"), (InfoParse{0, 26, 4}));

		artifact_type phial{}, edge{}, plain{};
		phial.tval = 39;
		phial.sval = 4;
		phial.pval = 3;
		phial.level = 1;
		phial.rarity = 10;
		phial.weight = 10;
		phial.cost = 10000;
		phial.dd = 1;
		phial.ds = 1;
		phial.flags3 = TR3_ACTIVATE | TR3_LITE | TR3_INSTA_ART | IGNORE_ALL;
		phial.activation = ACT_ILLUMINATION;
		phial.time = 10;
		phial.randtime = 10;

		edge.tval = 23;
		edge.sval = 4;
		edge.pval = 2;
		edge.level = 15;
		edge.rarity = 20;
		edge.weight = 12;
		edge.cost = 30000;
		edge.dd = 2;
		edge.ds = 5;
		edge.to_h = 10;
		edge.to_d = 12;
		edge.flags1 = TR1_DEX | TR1_SLAY_EVIL;
		edge.flags2 = TR2_RES_DARK;
		edge.flags3 = TR3_SEE_INVIS | TR3_ACTIVATE | IGNORE_ALL;
		edge.activation = ACT_FIRE_BOLT_9D8;
		edge.time = 8;
		edge.randtime = 8;

		plain.tval = 36;
		plain.sval = 2;
		plain.level = 5;
		plain.rarity = 5;
		plain.weight = 80;
		plain.cost = 500;
		plain.ac = 10;
		plain.to_a = 8;
		// No named flags for this one, so the bits every new artifact gets are all that may be
		// set.
		plain.flags3 = IGNORE_ALL;

		// Records 0 and 2 are not listed and must have flags3 at 0: the ignore bits belong to
		// records that an N line opened, not to the whole array.
		expect_records<artifact_type>(fx, 5, {{1, phial}, {3, edge}, {4, plain}},
			{{1, "of Lakes"}, {3, "'Keen: the Edge'"}, {4, "of the Plain"}},
			{{1, "A small crystal phial, with light caught inside.\n\nOrigin: Found by a lake. "},
			 {3, "A thin and very sharp blade."}});
	}
	{
		SCOPED_TRACE("ego_item");
		InfoFixture fx(sizeof(ego_item_type), 3);
		ASSERT_EQ(fx.run_fixture(parse_e_info, "ego_item"), (InfoParse{0, 18, 2}));

		ego_item_type fire{}, defender{};
		fire.slot = 30;
		fire.rating = 10;
		fire.level = 5;
		fire.rarity = 1;
		fire.cost = 1000;
		// The lowest svals are not set and so expected to be 0, which makes the three entries 36,
		// 37 and 30, each from 0 to 99.
		const byte fire_tval[3] = {36, 37, 30}, fire_max[3] = {99, 99, 99};
		std::memcpy(fire.tval, fire_tval, 3);
		std::memcpy(fire.max_sval, fire_max, 3);
		fire.flags2 = TR2_RES_FIRE;
		fire.flags3 = TR3_IGNORE_FIRE;

		defender.slot = 24;
		defender.rating = 25;
		defender.xtra = 2;
		defender.level = 40;
		defender.rarity = 3;
		defender.cost = 15000;
		// One entry is used; the other two must stay 0 even though the record before filled all
		// three.
		defender.tval[0] = 23;
		defender.max_sval[0] = 99;
		defender.max_to_h = 4;
		defender.max_to_d = 4;
		defender.max_to_a = 8;
		defender.max_pval = 4;
		defender.flags1 = TR1_STEALTH;
		defender.flags2 = TR2_SUST_STR;
		defender.flags3 = TR3_FREE_ACT | TR3_SEE_INVIS;

		expect_records<ego_item_type>(fx, 3, {{1, fire}, {2, defender}},
			{{1, "of Resist Fire"}, {2, "(Defender)"}}, {});
	}
}

}  // namespace
