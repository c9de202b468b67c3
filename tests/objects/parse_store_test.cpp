// The shopkeeper and price-factor parsers: record numbers from store and
// owner, the owner's values, price lines of p_max values running on from
// record 0, and the fixture files read into exactly their records.
#include "objects/parse_store.h"

#include "objects/store.h"
#include "support/info_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Check = std::function<void(InfoFixture &)>;

// One parser run: the lines go in as records and the result is compared with `want`. `check`, when
// set, then looks at the stored records.
struct Case {
	const char *what;
	std::vector<std::string> lines;  // after the version line (line 1)
	InfoParse want;
	Check check = nullptr;
};

// A record number is store * 2 + owner, so N:2:1 is record 5 and N:10:1 is record 21, the last of
// the MAX_STORES * 2.
constexpr int kOwners = 2;  // b_max of these cases and of the fixture
// The price table is 3 x 3, nine cells numbered 0 to 8.
constexpr int kRaces = 3;   // p_max

TEST(ShopOwnerParser, RecordsByStoreAndOwner)
{
	const Case cases[] = {
		{"store 2, owner 1", {"N:2:1:Oda the Keen (Dwarf)", "I:3:15000:160:108:6:12"}, {0, 3, 5},
			[](InfoFixture &fx) {
				const owner_type &o = fx.rec<owner_type>(5);
				EXPECT_EQ(fx.name(o.owner_name), "Oda the Keen (Dwarf)");
				EXPECT_EQ((std::vector<int>{o.owner_race, o.max_cost, o.max_inflate, o.min_inflate, o.haggle_per,
							  o.insult_max}),
					(std::vector<int>{3, 15000, 160, 108, 6, 12}));
			}},
		{"a name with colons", {"N:0:0:Vel: the: Tall"}, {0, 2, 0},
			[](InfoFixture &fx) { EXPECT_EQ(fx.name(fx.rec<owner_type>(0).owner_name), "Vel: the: Tall"); }},
		{"the last store's last owner", {"N:10:1:z"}, {0, 2, 21}},
		{"a twelfth store", {"N:11:0:z"}, {14, 2, -1}},
		{"an owner beyond b_max", {"N:0:2:z"}, {14, 2, -1}},
		{"a negative owner would land in the store before", {"N:1:-1:z"}, {14, 2, -1}},
		{"a negative store", {"N:-1:1:z"}, {4, 2, -1}},
		{"a store number too large to multiply", {"N:99999999999999999999:0:z"}, {14, 2, -1}},
		{"a store number too small to multiply", {"N:-99999999999999999999:0:z"}, {4, 2, -1}},
		{"owners in order across stores", {"N:0:1:a", "N:1:0:b"}, {0, 3, 2}},
		{"owners out of order", {"N:1:0:a", "N:0:1:b"}, {4, 3, 2}},
		{"the same owner twice", {"N:1:0:a", "N:1:0:b"}, {4, 3, 2}},
		{"an empty name", {"N:1:0:"}, {1, 2, -1}},
		{"no name", {"N:1:0"}, {1, 2, -1}},
		{"no owner", {"N:1"}, {1, 2, -1}},
		{"I with five values", {"N:1:0:a", "I:3:15000:160:108:6"}, {1, 3, 2}},
		{"unknown letter", {"N:1:0:a", "D:text"}, {6, 3, 2}},
		{"a line before any record", {"I:3:15000:160:108:6:12"}, {3, 2, -1}},
	};
	for (const Case &c : cases) {
		// A new fixture for each case, since a record left by an earlier case would upset the rule
		// that numbers must rise.
		InfoFixture fx(sizeof(owner_type), MAX_STORES * kOwners);
		// Set before parsing, because the limit is both the factor in the record number and the
		// bound on the owner.
		fx.limits().b_max = kOwners;
		EXPECT_EQ(fx.run_records(parse_b_info, c.lines), c.want) << c.what;
		if (c.check) c.check(fx);
	}

	InfoFixture fx(sizeof(owner_type), MAX_STORES * kOwners);
	fx.limits().b_max = kOwners;
	// Record 20 is store 10, owner 0. A failed parse stops the test here, as the checks below read
	// what it stored.
	ASSERT_EQ(fx.run_fixture(parse_b_info, "shop_own"), (InfoParse{0, 15, 20}));
	EXPECT_EQ(fx.name(fx.rec<owner_type>(0).owner_name), "Edda the Patient (Human)");
	EXPECT_EQ(fx.name(fx.rec<owner_type>(1).owner_name), "Tomas Greyhand (Human)");
	EXPECT_EQ(fx.rec<owner_type>(1).max_cost, 10000);
	// The file has no entry for store 1, owner 0, so its name offset stays 0 while record 3 after
	// it is filled: numbers may skip, but not go back.
	EXPECT_EQ(fx.rec<owner_type>(2).owner_name, 0u);
	EXPECT_EQ(fx.name(fx.rec<owner_type>(3).owner_name), "Ruk the Loud (Half-Orc)");
	EXPECT_EQ(fx.rec<owner_type>(3).insult_max, 7);
	EXPECT_EQ(fx.name(fx.rec<owner_type>(20).owner_name), "Sen of the Lanterns (Mimic)");
	EXPECT_EQ(fx.rec<owner_type>(20).max_cost, 30000);
	EXPECT_EQ(fx.rec<owner_type>(20).owner_race, 2);
}

TEST(PriceFactorParser, LinesFillRowsFromRecordZero)
{
	// Copies all nine cells, so that cells no line has reached show up as 0 as well.
	auto bytes = [](InfoFixture &fx) {
		std::vector<int> v;
		for (int i = 0; i < kRaces * kRaces; ++i) v.push_back(fx.rec<byte>(i));
		return v;
	};
	// The third number of `want` is the last cell written. A short line fails only after its
	// values are stored: A:100:105 gives error 1 with cell 1 filled. A cell keeps a value modulo
	// 256, so 300 becomes 44 and -1 becomes 255.
	const Case cases[] = {
		{"three rows", {"A:100:105:110", "A:90:100:120", "A:1:2:3"}, {0, 4, 8},
			[&](InfoFixture &fx) {
				EXPECT_EQ(bytes(fx), (std::vector<int>{100, 105, 110, 90, 100, 120, 1, 2, 3}));
			}},
		{"the low byte of a value", {"A:256:300:-1"}, {0, 2, 2},
			[&](InfoFixture &fx) { EXPECT_EQ(bytes(fx), (std::vector<int>{0, 44, 255, 0, 0, 0, 0, 0, 0})); }},
		{"a short line", {"A:100:105"}, {1, 2, 1}},
		{"extra values are ignored", {"A:1:2:3:4"}, {0, 2, 2}},
		{"a value that is no number is 0", {"A:1:x:3"}, {0, 2, 2},
			[&](InfoFixture &fx) { EXPECT_EQ(bytes(fx)[1], 0); }},
		{"a fourth row", {"A:1:1:1", "A:2:2:2", "A:3:3:3", "A:4:4:4"}, {14, 5, 8}},
		{"only A lines", {"N:1:x"}, {6, 2, -1}},
	};
	for (const Case &c : cases) {
		// Each record here is a single byte, one cell of the table.
		InfoFixture fx(1, kRaces * kRaces, 0, 0);
		fx.limits().p_max = kRaces;
		EXPECT_EQ(fx.run_records(parse_g_info, c.lines), c.want) << c.what;
		if (c.check) c.check(fx);
	}

	InfoFixture fx(1, kRaces * kRaces, 0, 0);
	fx.limits().p_max = kRaces;
	// The first 8 counts lines of the file, more than the three rows and the version line. The
	// second is the last cell, 3 * 3 - 1.
	ASSERT_EQ(fx.run_fixture(parse_g_info, "cost_adj"), (InfoParse{0, 8, 8}));
	EXPECT_EQ(bytes(fx), (std::vector<int>{100, 105, 110, 105, 100, 120, 110, 115, 100}));
	EXPECT_EQ(fx.head.name_size, 0u);
	EXPECT_EQ(fx.head.text_size, 0u);
}

}  // namespace
