// The train's stops lead to the locations their names say.
#include "player/train.h"

#include "world/location.h"

#include <gtest/gtest.h>

namespace {

TEST(Train, StopsAndDestinations)
{
	EXPECT_STREQ(train_stops[0], "The Town");
	EXPECT_EQ(train_jump[0], LOC_TOWN);
	EXPECT_STREQ(train_stops[1], "The Grave of Lord Hekar");
	EXPECT_EQ(train_jump[1], LOC_HEKAR_TOMB);
	EXPECT_EQ(train_jump[6], LOC_FOREST);
	// Where the long location name matches the stop's, both tables agree.
	for (int i = 0; i < TRAIN_STOPS; i++) {
		if (i != 1) {
			EXPECT_STREQ(train_stops[i], long_display_loc[train_jump[i]]) << i;
		}
	}
}

}  // namespace
