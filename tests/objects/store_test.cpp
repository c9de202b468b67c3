// Store numbering and the built-in restock rows.

#include "objects/store.h"
#include "objects/tval.h"

#include <map>

#include <gtest/gtest.h>

TEST(Stores, NumberingAndCapacities)
{
	EXPECT_EQ(STORE_GENERAL, 0);
	EXPECT_EQ(STORE_BLACK_MARKET, 6);
	EXPECT_EQ(STORE_HOME, 7);
	EXPECT_EQ(STORE_10, MAX_STORES - 1);
	EXPECT_EQ(STORE_INVEN_MAX, 24);
	EXPECT_EQ(STORE_CHOICES, 32);
}

TEST(Stores, RestockTableRows)
{
	// First and last pairs of a few rows, as listed.
	EXPECT_EQ(store_table[0][0].tval, TV_FOOD);
	EXPECT_EQ(store_table[0][0].sval, 35);
	EXPECT_EQ(store_table[0][31].tval, TV_COSTUME);
	EXPECT_EQ(store_table[0][31].sval, 1);
	EXPECT_EQ(store_table[2][25].tval, TV_BOW);
	EXPECT_EQ(store_table[2][25].sval, 23);
	EXPECT_EQ(store_table[5][0].tval, TV_RING);
	EXPECT_EQ(store_table[5][0].sval, 23);

	// The vending machine's row: twelve, twelve and eight of three foods.
	std::map<int, int> counts;
	for (const auto &p : store_table[6]) {
		EXPECT_EQ(p.tval, TV_FOOD);
		++counts[p.sval];
	}
	EXPECT_EQ(counts, (std::map<int, int>{{70, 12}, {71, 12}, {72, 8}}));

	// Store 10's row is one block of eight pairs, four times over.
	for (int i = 8; i < STORE_CHOICES; ++i) {
		EXPECT_EQ(store_table[8][i].tval, store_table[8][i % 8].tval);
		EXPECT_EQ(store_table[8][i].sval, store_table[8][i % 8].sval);
	}
	EXPECT_EQ(store_table[8][5].tval, TV_POTION);
	EXPECT_EQ(store_table[8][5].sval, 0);

	// Every pair names a real class.
	for (const auto &row : store_table)
		for (const auto &p : row) EXPECT_NE(p.tval, 0);
}
