// The reduced map's priority table and the hallucination symbols.
#include "world/map.h"

#include "world/feature.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MapTables, PriorityTableEndsWithZerosAndRanksStairsHighest)
{
	const priority_entry &last = priority_table[PRIORITY_TABLE_SIZE - 1];
	EXPECT_EQ(last.feat, 0);
	EXPECT_EQ(last.prio, 0);
	int stairs = 0;
	for (int i = 0; i < PRIORITY_TABLE_SIZE - 1; i++) {
		EXPECT_GT(priority_table[i].prio, 0) << i;
		EXPECT_LE(priority_table[i].prio, 25) << i;
		if (priority_table[i].feat == FEAT_UP_STAIR || priority_table[i].feat == FEAT_DOWN_STAIR) {
			EXPECT_EQ(priority_table[i].prio, 25);
			stairs++;
		}
	}
	EXPECT_EQ(stairs, 2);
	EXPECT_EQ(priority_table[0].feat, FEAT_NOTHING);
	EXPECT_EQ(priority_table[0].prio, 2);
}

TEST(MapTables, HallucinationSymbols)
{
	EXPECT_EQ(std::strlen(image_object_hack), static_cast<size_t>(IMAGE_OBJECT_COUNT));
	EXPECT_EQ(std::strlen(image_monster_hack), static_cast<size_t>(IMAGE_MONSTER_COUNT));
	EXPECT_EQ(image_object_hack[0], '?');
	EXPECT_EQ(image_object_hack[3], '\\');
	EXPECT_EQ(image_object_hack[17], '~');
	EXPECT_EQ(image_monster_hack[26], 'A');
}

}  // namespace
