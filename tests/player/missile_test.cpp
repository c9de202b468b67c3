// The breakage chance of every tval class the table names, and the default.
#include "player/missile.h"

#include "objects/tval.h"

#include <gtest/gtest.h>

TEST(Missile, BreakageChanceByTval)
{
	struct Case { int tval; int chance; };
	const Case cases[] = {
		{TV_EMPTY_BOTTLE, 100}, {TV_JUNK, 100}, {TV_POTION, 100}, {TV_FLASK, 100}, {TV_FOOD, 100},
		{TV_SKELETONS, 50}, {TV_LITE, 50}, {TV_SCROLL, 50},
		{TV_ARROWS, 35},
		{TV_SPIKES, 25}, {TV_THROWING_WEAPONS, 25}, {TV_SHOTS, 25}, {TV_BOLTS, 25}, {TV_WAND, 25},
		{TV_CHEST, 10}, {0, 10},
	};
	for (const Case &c : cases) {
		object_type o{};
		o.tval = static_cast<byte>(c.tval);
		EXPECT_EQ(breakage_chance(&o), c.chance) << c.tval;
	}
}
