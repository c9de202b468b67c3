// The default flavour tables are complete and in their listed order.

#include "objects/flavor.h"

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

void expect_words(const cptr *words, const byte *cols, int n)
{
	for (int i = 0; i < n; ++i) {
		ASSERT_NE(words[i], nullptr) << i;
		EXPECT_GT(std::strlen(words[i]), 0u) << i;
		EXPECT_LT(cols[i], 16) << words[i];
	}
}

} // namespace

TEST(Flavors, DefaultTablesAreFullAndInOrder)
{
	expect_words(ring_adj, ring_col, RING_FLAVORS);
	expect_words(amulet_adj, amulet_col, AMULET_FLAVORS);
	expect_words(staff_adj, staff_col, STAFF_FLAVORS);
	expect_words(wand_adj, wand_col, WAND_FLAVORS);
	expect_words(food_adj, food_col, MUSHROOM_FLAVORS);
	expect_words(potion_adj, potion_col, POTION_FLAVORS);

	EXPECT_STREQ(ring_adj[0], "Alexandrite");
	EXPECT_EQ(ring_col[0], 5);
	EXPECT_STREQ(ring_adj[RING_FLAVORS - 1], "Adamantite");
	EXPECT_STREQ(amulet_adj[AMULET_FLAVORS - 1], "Copper");
	EXPECT_STREQ(staff_adj[12], "Ironwood");
	EXPECT_EQ(staff_col[12], 7);
	EXPECT_STREQ(wand_adj[WAND_FLAVORS - 1], "Lead");
	EXPECT_STREQ(food_adj[MUSHROOM_FLAVORS - 1], "Wrinkled");
	// The four potions that never move, then the shuffled ones.
	EXPECT_STREQ(potion_adj[0], "Clear");
	EXPECT_STREQ(potion_adj[3], "xxx");
	EXPECT_EQ(potion_col[3], 0);
	EXPECT_STREQ(potion_adj[POTION_FLAVORS - 1], "Gold");
}

TEST(Flavors, ScrollTitleSyllables)
{
	std::set<std::string> distinct;
	for (cptr s : syllables) {
		ASSERT_NE(s, nullptr);
		distinct.insert(s);
	}
	EXPECT_STREQ(syllables[0], "a");
	EXPECT_STREQ(syllables[SYLLABLE_COUNT - 1], "yomi");
	EXPECT_EQ(distinct.size(), static_cast<size_t>(SYLLABLE_COUNT));
	// A title of 15 characters and its terminator fit a slot.
	EXPECT_EQ(sizeof(scroll_adj[0]), 16u);
}
