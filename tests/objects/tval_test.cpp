// Object classes are distinct and clear of the ranges the rules test; the
// class menu, the slot layout and the fixed kind indices hold their values.

#include "objects/tval.h"
#include "objects/inventory.h"
#include "objects/kind.h"

#include <set>

#include <gtest/gtest.h>

namespace {

const int all_tvals[] = {
	TV_SKELETONS, TV_EMPTY_BOTTLE, TV_JUNK, TV_SPIKES, TV_CHEST,
	TV_THROWING_WEAPONS, TV_SHOTS, TV_ARROWS, TV_BOLTS, TV_BOW, TV_DIGGER,
	TV_HAFTED_WEAPON, TV_POLEARM, TV_SWORD, TV_BOOTS, TV_GLOVES, TV_HELM,
	TV_CROWN, TV_SHIELD, TV_CLOAK, TV_SOFT_ARMOR, TV_HARD_ARMOR,
	TV_DRAGON_SCALE_MAIL, TV_LITE, TV_AMULET, TV_COSTUME, TV_RING, TV_STAFF,
	TV_WAND, TV_ROD, TV_SCROLL, TV_POTION, TV_FLASK, TV_FOOD, TV_MAGIC_BOOK,
	TV_PRIEST_BOOK, TV_MECHAS, TV_QUEST_ITEM, TV_PARCHMENT, TV_TEMP_MECHA,
	TV_LARGE_SCROLL, TV_GOLD,
};

bool is_wearable_range(int tval)
{
	return (tval >= 15 && tval <= 23) || (tval >= 30 && tval <= 41) || tval == 45 || tval == 93;
}

} // namespace

TEST(ObjectClasses, DistinctAndBelowTheClassColourTable)
{
	std::set<int> seen;
	for (int tv : all_tvals) {
		EXPECT_TRUE(seen.insert(tv).second) << tv;
		EXPECT_GT(tv, 0);
		EXPECT_LT(tv, 128) << tv;
	}
	// The classes the game tests by range.
	EXPECT_EQ(TV_THROWING_WEAPONS, 15);
	EXPECT_EQ(TV_SWORD, 23);
	EXPECT_EQ(TV_BOOTS, 30);
	EXPECT_EQ(TV_COSTUME, 41);
	// Coins and the summoned mecha must not fall in any range the
	// wearable, weapon or armour rules test.
	EXPECT_FALSE(is_wearable_range(TV_GOLD));
	EXPECT_FALSE(is_wearable_range(TV_TEMP_MECHA));
}

TEST(ObjectClasses, ClassMenuTable)
{
	int rows = 0;
	std::set<int> refused;
	while (tvals[rows].tval != 0) {
		if (!tvals[rows].requestable) refused.insert(tvals[rows].tval);
		ASSERT_NE(tvals[rows].desc, nullptr);
		++rows;
	}
	EXPECT_EQ(rows, TVAL_DESC_MAX - 1);
	EXPECT_EQ(tvals[0].tval, TV_SWORD);
	EXPECT_STREQ(tvals[0].desc, "Sword");
	EXPECT_STREQ(tvals[rows - 1].desc, "Large scroll");
	EXPECT_EQ(refused, (std::set<int>{TV_QUEST_ITEM, TV_SKELETONS, TV_EMPTY_BOTTLE, TV_JUNK}));
}

TEST(Inventory, SlotLayout)
{
	// Equipment runs a to m from slot 24; the ridden mecha is the last slot.
	const int equipment[] = {INVEN_WIELD, INVEN_SHOOT, INVEN_LEFT, INVEN_RIGHT,
	                         INVEN_NECK, INVEN_LIGHT, INVEN_BODY, INVEN_ABOUT,
	                         INVEN_ARM, INVEN_HEAD, INVEN_HANDS, INVEN_FEET,
	                         INVEN_RIDING};
	for (int i = 0; i < 13; ++i) EXPECT_EQ(equipment[i], 24 + i);
	EXPECT_EQ(INVEN_PACK, 23);
	EXPECT_EQ(INVEN_TOTAL, 37);
	EXPECT_EQ(std::size(inventory), static_cast<size_t>(INVEN_TOTAL));
	EXPECT_EQ(USE_EQUIP | USE_INVEN | USE_FLOOR, 0x07);
}

TEST(ObjectKinds, FixedIndices)
{
	// Eighteen coin types, and the fixed-price foods after them.
	EXPECT_EQ(KIND_COIN_LAST - KIND_COIN_FIRST + 1, 18);
	EXPECT_LT(KIND_COIN_LAST, KIND_FIXED_PRICE_FIRST);
	EXPECT_EQ(KIND_FIXED_PRICE_LAST - KIND_FIXED_PRICE_FIRST + 1, 3);
}
