// The limits, terrain, vault and location-map parsers: each line letter,
// the bounds that keep the arrays and the level grid safe, and the fixture
// files read into exactly their records.
#include "world/parse_world.h"

#include "support/info_fixture.h"
#include "world/feature.h"
#include "world/location.h"
#include "world/room.h"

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
};

// An X line and then hgt D rows of wid characters (plus `extra` characters
// on the last row).
std::vector<std::string> plan(const std::string &name, const std::string &x, int hgt, int wid, int extra = 0)
{
	std::vector<std::string> lines{name, x};
	// `extra` changes only the last row, and a negative value shortens it. That puts the text off
	// hgt x wid by exactly that many characters while the X line still states the full size.
	for (int r = 0; r < hgt; ++r) lines.push_back("D:" + std::string(wid + (r == hgt - 1 ? extra : 0), '.'));
	return lines;
}

// Builds the four-value X line of a vault, with the rating fixed at 1 because the size cases don't
// depend on it.
std::string xline(int typ, int hgt, int wid)
{
	return "X:" + std::to_string(typ) + ":1:" + std::to_string(hgt) + ":" + std::to_string(wid);
}

TEST(LimitsParser, LettersWidthsAndCacheBounds)
{
	struct Field {
		const char *line;
		// A pointer to member lets each row of the table name the count its letter must fill, so a
		// letter wired to the wrong field shows up.
		u16b maxima::*field;
		u16b value;
	};
	// The last rows cover number reading: a space before the digits is accepted, 65537 is cut to
	// 16 bits and stored as 65537 - 65536 = 1, and 65535 is kept whole.
	const Field fields[] = {
		{"M:F:101", &maxima::f_max, 101},   {"M:K:600", &maxima::k_max, 600},
		{"M:A:160", &maxima::a_max, 160},   {"M:E:160", &maxima::e_max, 160},
		{"M:R:610", &maxima::r_max, 610},   {"M:V:12", &maxima::v_max, 12},
		{"M:W:36", &maxima::w_max, 36},     {"M:P:12", &maxima::p_max, 12},
		{"M:C:10", &maxima::c_max, 10},     {"M:H:140", &maxima::h_max, 140},
		{"M:B:4", &maxima::b_max, 4},       {"M:O:1024", &maxima::o_max, 1024},
		{"M:M:1024", &maxima::m_max, 1024}, {"M:F: 7", &maxima::f_max, 7},
		{"M:F:65537", &maxima::f_max, 1},   {"M:O:65535", &maxima::o_max, 65535},
	};
	for (const Field &f : fields) {
		// A new fixture for each line, so a value left by an earlier letter cannot satisfy the
		// check.
		InfoFixture fx(sizeof(maxima), 1, 0, 0);
		// The limits file has no N lines, so the record index is -1 even when parsing succeeds.
		EXPECT_EQ(fx.run_records(parse_z_info, {f.line}), (InfoParse{0, 2, -1})) << f.line;
		EXPECT_EQ(fx.rec<maxima>(0).*(f.field), f.value) << f.line;
	}

	const Case cases[] = {
		{"name and text sizes are long", {"M:N:65536", "M:T:4000000000"}, {0, 3, -1},
			[](InfoFixture &fx) {
				// In 16 bits this value would be stored as 0. The text size below is also beyond
				// the signed 32-bit range, so it needs an unsigned field.
				EXPECT_EQ(fx.rec<maxima>(0).fake_name_size, 65536u);
				EXPECT_EQ(fx.rec<maxima>(0).fake_text_size, 4000000000u);
			}},
		{"unknown letter", {"M:X:5"}, {6, 2, -1}},
		{"missing colon after the letter", {"M:F5"}, {6, 2, -1}},
		{"no letter", {"M::5"}, {6, 2, -1}},
		{"only the letter", {"M:F"}, {6, 2, -1}},
		{"not an M line", {"N:F:5"}, {6, 2, -1}},
		{"no number", {"M:K:"}, {1, 2, -1}},
		{"not a number", {"M:K:x"}, {1, 2, -1}},
		{"terrain at the 16-bit limit", {"M:F:4095"}, {0, 2, -1}},
		{"terrain past it", {"M:F:4096"}, {8, 2, -1}},
		{"a negative count wraps and is refused", {"M:F:-1"}, {8, 2, -1}},
		{"kinds", {"M:K:1092", "M:K:1093"}, {8, 3, -1}},
		{"artifacts", {"M:A:1260", "M:A:1261"}, {8, 3, -1}},
		{"egos", {"M:E:1489", "M:E:1490"}, {8, 3, -1}},
		{"races", {"M:R:780", "M:R:781"}, {8, 3, -1}},
		{"vaults", {"M:V:5461", "M:V:5462"}, {8, 3, -1}},
		{"maps", {"M:W:4095", "M:W:4096"}, {8, 3, -1}},
		{"classes", {"M:C:147", "M:C:148"}, {8, 3, -1}},
		{"history", {"M:H:8191", "M:H:8192"}, {8, 3, -1}},
		{"player races square for the price factors", {"M:P:255", "M:P:256"}, {8, 3, -1}},
		{"owners of all eleven stores", {"M:B:496", "M:B:497"}, {8, 3, -1}},
		{"lists are not cached", {"M:O:65535", "M:M:65535"}, {0, 3, -1}},
	};
	for (const Case &c : cases) {
		InfoFixture fx(sizeof(maxima), 1, 0, 0);
		EXPECT_EQ(fx.run_records(parse_z_info, c.lines), c.want) << c.what;
		if (c.check) c.check(fx);
	}
}

TEST(TerrainParser, LinesAndFixture)
{
	// Code 1 marks a missing or unusable value, 3 a line before any record, 6 an unknown letter
	// and 14 an index past the table. With eight records the last index is 7, so N:8 is refused
	// and no record becomes current.
	const Case cases[] = {
		{"a record mimics itself", {"N:5:door"}, {0, 2, 5},
			[](InfoFixture &fx) {
				EXPECT_EQ(fx.name(fx.rec<feature_type>(5).name), "door");
				// The N line itself sets mimic to the record's own index; an M line after it
				// overrides that, as the next case shows.
				EXPECT_EQ(fx.rec<feature_type>(5).mimic, 5);
			}},
		{"mimic and glyph", {"N:2:trap", "M:1", "G:^:r"}, {0, 4, 2},
			[](InfoFixture &fx) {
				const feature_type &f = fx.rec<feature_type>(2);
				EXPECT_EQ(f.mimic, 1);
				EXPECT_EQ(f.d_char, '^');
				EXPECT_EQ(f.d_attr, 4);
				EXPECT_EQ(f.x_char, 0) << "the display glyph is the preference files'";
			}},
		{"a blank glyph", {"N:0:nothing", "G: :d"}, {0, 3, 0},
			[](InfoFixture &fx) { EXPECT_EQ(fx.rec<feature_type>(0).d_char, ' '); }},
		{"mimic without a number", {"N:2:trap", "M:"}, {1, 3, 2}},
		{"unknown colour", {"N:2:trap", "G:^:q"}, {1, 3, 2}},
		{"no colour", {"N:2:trap", "G:^:"}, {1, 3, 2}},
		{"no glyph", {"N:2:trap", "G:"}, {1, 3, 2}},
		{"unknown letter", {"N:2:trap", "D:text"}, {6, 3, 2}},
		{"a line before any record", {"G:.:w"}, {3, 2, -1}},
		{"past the last record", {"N:8:x"}, {14, 2, -1}},
	};
	for (const Case &c : cases) {
		InfoFixture fx(sizeof(feature_type), 8);
		EXPECT_EQ(fx.run_records(parse_f_info, c.lines), c.want) << c.what;
		if (c.check) c.check(fx);
	}

	InfoFixture fx(sizeof(feature_type), 8);
	// Stops the test on failure, since the records read below would mean nothing after a broken
	// parse.
	ASSERT_EQ(fx.run_fixture(parse_f_info, "terrain").code, 0);
	struct Want {
		int idx;
		const char *name;
		byte mimic;
		char chr;
	};
	// Record 3 is expected to be all zero, mimic included: a record gets itself as its mimic only
	// when an N line opens it.
	const Want want[] = {
		{0, "nothing", 0, ' '}, {1, "open floor", 1, '.'}, {2, "hidden trap", 1, '^'}, {3, "", 0, 0},
		{6, "up staircase", 6, '<'}, {7, "down staircase", 7, '>'},
	};
	for (const Want &w : want) {
		const feature_type &f = fx.rec<feature_type>(w.idx);
		EXPECT_EQ(fx.name(f.name), w.name) << w.idx;
		EXPECT_EQ(f.mimic, w.mimic) << w.idx;
		EXPECT_EQ(f.d_char, w.chr) << w.idx;
		// The blank glyph of record 0 is a space, which is not zero, so it still expects colour 1.
		// Only the unfilled record expects 0.
		EXPECT_EQ(f.d_attr, w.chr ? 1 : 0) << w.idx;
	}
	EXPECT_EQ(fx.head.text_size, 0u) << "terrain has no texts";
}

TEST(VaultParser, PlansMustFillTheirSizeAndFitTheirRoom)
{
	// Takes the first list by value, so the joined list is built in a copy.
	auto with = [](std::vector<std::string> a, const std::vector<std::string> &b) {
		a.insert(a.end(), b.begin(), b.end());
		return a;
	};
	const Case cases[] = {
		{"rows join into one plan", {"N:1:cell", "X:7:5:2:3", "D:#.#", "D:.&."}, {0, 5, 1},
			[](InfoFixture &fx) {
				const vault_type &v = fx.rec<vault_type>(1);
				EXPECT_EQ(fx.text(v.text), "#.#.&.");
				EXPECT_EQ(v.typ, ROOM_LESSER_VAULT);
				EXPECT_EQ(v.rat, 5);
				EXPECT_EQ(v.hgt, 2);
				EXPECT_EQ(v.wid, 3);
			}},
		{"a record without a plan", {"N:1:empty"}, {0, 2, 1}},
		{"text short of hgt x wid", {"N:1:cell", "X:7:5:2:3", "D:#.#", "D:.&"}, {8, 5, 1}},
		{"text longer than hgt x wid", {"N:1:cell", "X:7:5:1:3", "D:#.#."}, {8, 4, 1}},
		{"rows without a size", {"N:1:cell", "D:#"}, {8, 3, 1}},
		{"a bad plan is found when the next opens", {"N:1:cell", "X:7:5:1:3", "D:#", "N:2:next"}, {8, 5, 1}},
		{"largest lesser vault", plan("N:1:v", xline(7, 22, 33), 22, 33), {0, 25, 1}},
		{"lesser vault too high", plan("N:1:v", xline(7, 23, 3), 23, 3), {8, 3, 1}},
		{"lesser vault too wide", plan("N:1:v", xline(7, 2, 34), 2, 34), {8, 3, 1}},
		{"largest greater vault", plan("N:1:v", xline(8, 44, 66), 44, 66), {0, 47, 1}},
		{"greater vault too high", plan("N:1:v", xline(8, 45, 2), 45, 2), {8, 3, 1}},
		{"greater vault too wide", plan("N:1:v", xline(8, 2, 67), 2, 67), {8, 3, 1}},
		{"other room types keep the greater bounds", plan("N:1:v", xline(5, 2, 67), 2, 67), {8, 3, 1}},
		{"two plans", with(plan("N:1:a", xline(7, 2, 2), 2, 2), plan("N:2:b", xline(8, 1, 3), 1, 3)), {0, 8, 2},
			[](InfoFixture &fx) {
				// Both texts share one store, so this also shows that the first plan ends before
				// the second begins.
				EXPECT_EQ(fx.text(fx.rec<vault_type>(1).text), "....");
				EXPECT_EQ(fx.text(fx.rec<vault_type>(2).text), "...");
			}},
		{"X with three values", {"N:1:cell", "X:7:5:2"}, {1, 3, 1}},
		{"unknown letter", {"N:1:cell", "G:#:w"}, {6, 3, 1}},
		{"a line before any record", {"X:7:5:2:3"}, {3, 2, -1}},
	};
	for (const Case &c : cases) {
		InfoFixture fx(sizeof(vault_type), 4);
		EXPECT_EQ(fx.run_records(parse_v_info, c.lines), c.want) << c.what;
		if (c.check) c.check(fx);
	}

	{
		InfoFixture fx(sizeof(vault_type), 4);
		// The rows give 3 + 2 = 5 of the 6 characters promised, and nothing closes the record
		// before the input ends.
		ASSERT_EQ(fx.run_records(parse_v_info, {"N:1:cell", "X:7:5:2:3", "D:#.#", "D:.&", "# end"}).code, 8);
		EXPECT_EQ(fx.line(), "# end") << "a plan found short at the end reports the last line";
	}

	InfoFixture fx(sizeof(vault_type), 4);
	ASSERT_EQ(fx.run_fixture(parse_v_info, "vault").code, 0);
	const vault_type &lesser = fx.rec<vault_type>(1);
	const vault_type &greater = fx.rec<vault_type>(3);
	EXPECT_EQ(fx.name(lesser.name), "Small cell");
	// 3 x 5 = 15 characters, the rows joined without separators.
	EXPECT_EQ(fx.text(lesser.text), "%%%%%%.&.%%%%%%");
	// Collected as ints so that a mismatch prints numbers and all four fields show at once.
	EXPECT_EQ((std::vector<int>{lesser.typ, lesser.rat, lesser.hgt, lesser.wid}), (std::vector<int>{7, 5, 3, 5}));
	EXPECT_EQ(fx.name(greater.name), "Great hall");
	EXPECT_EQ(fx.text(greater.text), "#######8..9##.^*+#######");
	EXPECT_EQ((std::vector<int>{greater.typ, greater.rat, greater.hgt, greater.wid}), (std::vector<int>{8, 20, 4, 6}));
	// The fixture skips index 2, and a name offset of 0 stands for no name.
	EXPECT_EQ(fx.rec<vault_type>(2).name, 0u);
}

TEST(LocationMapParser, MapsMustFillTheirSizeAndStayInsideTheBorder)
{
	// A map's X line has only height and width, unlike the four values of a vault's.
	auto map = [](int hgt, int wid, int extra = 0) {
		return plan("N:1:m", "X:" + std::to_string(hgt) + ":" + std::to_string(wid), hgt, wid, extra);
	};
	// The two border cases each break one bound and keep the other side at 1, so neither can hide
	// behind the other. For the 3 x 4 map the text is 11 or 13 characters instead of 12, and both
	// are found at the last line. An N line with a lower index than the one before gives code 4
	// and leaves the earlier record current.
	const Case cases[] = {
		{"a map", {"N:1:Gate", "X:2:3", "D:#@#", "D:#0#"}, {0, 5, 1},
			[](InfoFixture &fx) {
				const wilderness_type &w = fx.rec<wilderness_type>(1);
				EXPECT_EQ(fx.name(w.name), "Gate");
				EXPECT_EQ(fx.text(w.text), "#@##0#");
				EXPECT_EQ(w.hgt, 2);
				EXPECT_EQ(w.wid, 3);
				// No line in this record sets these two flags, so they must stay zero.
				EXPECT_EQ(w.no_scroll, 0);
				EXPECT_EQ(w.unique, 0);
			}},
		{"largest map", map(64, 196), {0, 67, 1}},
		{"map onto the top and bottom border", map(65, 1), {8, 3, 1}},
		{"map onto the side border", map(1, 197), {8, 3, 1}},
		{"text one short", map(3, 4, -1), {8, 6, 1}},
		{"text one long", map(3, 4, 1), {8, 6, 1}},
		{"a bad map is found when the next opens", {"N:1:m", "X:1:2", "D:.", "N:3:n"}, {8, 5, 1}},
		{"X with one value", {"N:1:m", "X:3"}, {1, 3, 1}},
		{"unknown letter", {"N:1:m", "M:1"}, {6, 3, 1}},
		{"a line before any record", {"D:..."}, {3, 2, -1}},
		{"record out of order", {"N:2:m", "N:1:n"}, {4, 3, 2}},
	};
	for (const Case &c : cases) {
		// The largest map alone carries 64 x 196 = 12544 characters of text, which must fit within
		// the sizes given here.
		InfoFixture fx(sizeof(wilderness_type), 4, 4096, 16384);
		EXPECT_EQ(fx.run_records(parse_w_info, c.lines), c.want) << c.what;
		if (c.check) c.check(fx);
	}

	InfoFixture fx(sizeof(wilderness_type), 4);
	ASSERT_EQ(fx.run_fixture(parse_w_info, "wilds").code, 0);
	EXPECT_EQ(fx.name(fx.rec<wilderness_type>(1).name), "Gate house");
	EXPECT_EQ(fx.text(fx.rec<wilderness_type>(1).text), "#####@0#####");
	EXPECT_EQ(fx.name(fx.rec<wilderness_type>(2).name), "Yard");
	EXPECT_EQ(fx.text(fx.rec<wilderness_type>(2).text), "<.>.@.");
	EXPECT_EQ(fx.rec<wilderness_type>(2).hgt, 2);
	EXPECT_EQ(fx.rec<wilderness_type>(2).wid, 3);
}

TEST(LimitsParser, FixtureSizesTheOtherFixtures)
{
	InfoFixture fx(sizeof(maxima), 1, 0, 0);
	ASSERT_EQ(fx.run_fixture(parse_z_info, "limits").code, 0);
	const maxima &z = fx.rec<maxima>(0);
	// Compared in the order listed, so the position of a mismatch tells which count is wrong. The
	// 8 for terrain and the 4s for vaults and maps are the record counts the tests above give
	// InfoFixture when they read those fixture files.
	EXPECT_EQ((std::vector<int>{z.f_max, z.k_max, z.a_max, z.e_max, z.r_max, z.v_max, z.w_max, z.p_max, z.c_max,
				  z.h_max, z.b_max, z.o_max, z.m_max}),
		(std::vector<int>{8, 16, 8, 8, 16, 4, 4, 3, 3, 8, 2, 64, 64}));
	EXPECT_EQ(z.fake_name_size, 2048u);
	EXPECT_EQ(z.fake_text_size, 8192u);
}

}  // namespace
