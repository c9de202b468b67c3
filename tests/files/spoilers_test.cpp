// The spoiler tables: each object class belongs to one group, the groups
// start where the titles say, and every flag text names a single bit.
#include "files/spoilers.h"

#include "objects/object_flags.h"
#include "objects/tval.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <set>
#include <utility>

namespace {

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
			EXPECT_EQ(seen & table[i].flag, 0u) << table[i].desc;
			seen |= table[i].flag;
		}
	}
	EXPECT_EQ(slay_flags_desc[SLAY_FLAGS_DESC_MAX - 1].flag, TR1_KILL_DRAGON);
	EXPECT_STREQ(misc_flags3_desc[MISC_FLAGS3_DESC_MAX - 1].desc, "Floats Monsters");
	EXPECT_STREQ(attr_to_text[8], "L.Dark");
}

}  // namespace
