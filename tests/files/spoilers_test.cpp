// The spoiler tables: each object class belongs to one group, the groups
// start where the titles say, and every flag text names a single bit.
#include "files/spoilers.h"

#include "objects/object_flags.h"
#include "objects/tval.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>
#include <initializer_list>
#include <set>
#include <utility>

namespace {

// Checks the spoiler tables entry by entry, then the text helpers through what they write to the
// global stream spoil_fff. In a group table an entry with a null name belongs to the title before
// it, so titles are counted by non-null names, the first entry must have one, and a tval of 0 ends
// the table. The SpoilText fixture puts a temporary file in spoil_fff, and written() hands back
// its contents.
int count_titles(const grouper *table, int size, std::set<int> &tvals)
{
	int titles = 0;
	for (int i = 0; i < size - 1; i++) {
		EXPECT_NE(table[i].tval, 0) << i;
		EXPECT_TRUE(tvals.insert(table[i].tval).second) << static_cast<int>(table[i].tval);
		if (table[i].name)
			titles++;
	}
	EXPECT_EQ(table[size - 1].tval, 0);
	EXPECT_NE(table[0].name, nullptr);
	return titles;
}

TEST(Spoilers, GroupsCoverEachClassOnce)
{
	std::set<int> item_tvals, artifact_tvals;
	EXPECT_EQ(count_titles(group_item, GROUP_ITEM_MAX, item_tvals), 19);
	EXPECT_EQ(count_titles(group_artifact, GROUP_ARTIFACT_MAX, artifact_tvals), 15);
	// The two tables end differently: the item table's last entry has an empty name, the artifact
	// table's a null one.
	EXPECT_STREQ(group_item[GROUP_ITEM_MAX - 1].name, "");
	EXPECT_EQ(group_artifact[GROUP_ARTIFACT_MAX - 1].name, nullptr);
	EXPECT_EQ(item_tvals.count(TV_GOLD), 0u);
	EXPECT_EQ(artifact_tvals.count(TV_LITE), 1u);
}

TEST(Spoilers, FlagTextsNameSingleDistinctBits)
{
	const std::pair<const flag_desc *, int> tables[] = {
		{stat_flags_desc, STAT_FLAGS_DESC_MAX},     {pval_flags1_desc, PVAL_FLAGS1_DESC_MAX},
		{brand_flags_desc, BRAND_FLAGS_DESC_MAX},   {slay_flags_desc, SLAY_FLAGS_DESC_MAX},
		{immune_flags_desc, IMMUNE_FLAGS_DESC_MAX}, {resist_flags_desc, RESIST_FLAGS_DESC_MAX},
		{sustain_flags_desc, SUSTAIN_FLAGS_DESC_MAX}, {misc_flags3_desc, MISC_FLAGS3_DESC_MAX},
	};
	for (const auto &[table, size] : tables) {
		u32b seen = 0;
		for (int i = 0; i < size; i++) {
			EXPECT_EQ(std::popcount(table[i].flag), 1) << table[i].desc;
			// seen starts again at 0 for each table, so a bit may recur in another table but not
			// within one.
			EXPECT_EQ(seen & table[i].flag, 0u) << table[i].desc;
			seen |= table[i].flag;
		}
	}
	EXPECT_EQ(slay_flags_desc[SLAY_FLAGS_DESC_MAX - 1].flag, TR1_KILL_DRAGON);
	EXPECT_STREQ(misc_flags3_desc[MISC_FLAGS3_DESC_MAX - 1].desc, "Floats Monsters");
	EXPECT_STREQ(attr_to_text(8), "L.Dark");
	EXPECT_STREQ(attr_to_text(16), "Icky");
}

}  // namespace

namespace {

// What the writers send to spoil_fff, read back.
class SpoilText : public ::testing::Test {
protected:
	void SetUp() override
	{
		spoil_fff = std::tmpfile();
		ASSERT_NE(spoil_fff, nullptr);
	}
	void TearDown() override
	{
		std::fclose(spoil_fff);
		spoil_fff = nullptr;
	}
	std::string written()
	{
		std::fflush(spoil_fff);
		std::rewind(spoil_fff);
		std::string s;
		for (int c; (c = std::fgetc(spoil_fff)) != EOF;) s += static_cast<char>(c);
		std::fclose(spoil_fff);
		// A new temporary file replaces the one just read, so the next call returns only what was
		// written since.
		spoil_fff = std::tmpfile();
		return s;
	}
};

TEST_F(SpoilText, ParagraphsWrapAtSeventyFiveColumns)
{
	// Seventy letters leave five columns. " abcdefgh" would reach 79, so the word moves down.
	// "bcde" and "fghij" continue the same unbroken word, which has no blank to break at and is
	// cut after the f, at column 75.
	const std::string seventy(70, 'a');
	const struct {
		std::vector<const char *> parts;
		std::string expected;
	} cases[] = {
		{{"Short text.  "}, "Short text.\n\n"},
		{{}, "\n"},
		{{"One\n", "two"}, "One\ntwo\n\n"},
		{{"\tTab", " and more"}, "Tab and more\n\n"},
		// A word longer than the rest of the line moves whole.
		{{seventy.c_str(), " abcdefgh"}, seventy + "\nabcdefgh\n\n"},
		{{seventy.c_str(), "bcde", "fghij"}, seventy + "bcdef\nghij\n\n"},
		{{"xx ", seventy.c_str(), "bcde"}, "xx\n" + seventy + "bcde\n\n"},
		// The state lives across calls until the paragraph ends.
		{{"it ", "go", "es on   "}, "it goes on\n\n"},
	};
	for (const auto &c : cases) {
		for (const char *part : c.parts) spoil_out(part);
		spoil_out(nullptr);
		EXPECT_EQ(written(), c.expected) << (c.parts.empty() ? "" : c.parts[0]);
	}
}

TEST_F(SpoilText, ListsBreakAfterSemicolonsWithoutThemAndAfterCommasWithThem)
{
	const std::string w30(30, 'w'), x30(30, 'x'), y30(30, 'y');
	const cptr three[] = {w30.c_str(), x30.c_str(), y30.c_str(), nullptr};
	// Two items end at column 71 and a third would reach 103. With ',' the comma and its blank
	// stay before the break and the next line is indented by six; with ';' the separator is
	// dropped and the indent is four.
	spoiler_outlist("Slay", three, ',');
	spoiler_outlist(nullptr, three, ';');
	// An empty list writes nothing, not even its heading.
	const cptr none[] = {nullptr};
	spoiler_outlist("Resist", none, ',');
	const cptr one[] = {"Fire", nullptr};
	spoiler_outlist("", one, ',');
	EXPECT_EQ(written(), "    Slay " + w30 + ", " + x30 + ", \n      " + y30 + "\n" +
	                         "    " + w30 + "; " + x30 + "\n    " + y30 + "\n" + "    Fire\n");

	spoiler_underline("Rings");
	spoiler_blanklines(2);
	spoiler_out_n_chars(3, '=');
	EXPECT_EQ(written(), "Rings\n-----\n\n\n===");
}

TEST(SpoilFlags, FlagTextsInTableOrder)
{
	cptr list[8] = {};
	// The texts follow the table, not the order of the bits in the call, and the returned pointer
	// is one past the last text stored.
	cptr *end = spoiler_flag_aux(TR2_RES_POIS | TR2_RES_ACID | TR2_RES_DISEN, resist_flags_desc,
	                             list, RESIST_FLAGS_DESC_MAX);
	ASSERT_EQ(end - list, 3);
	EXPECT_STREQ(list[0], "Acid");
	EXPECT_STREQ(list[1], "Poison");
	EXPECT_STREQ(list[2], "Disenchantment");
}

}  // namespace
