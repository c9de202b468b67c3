// The flag grid's rows must land on the flags their labels name.
#include "files/char_sheet.h"

#include "objects/object_flags.h"

#include <gtest/gtest.h>

namespace {

TEST(CharSheet, FlagGridRowsTestTheNamedFlags)
{
	EXPECT_EQ(display_player_flag_head[0], 0x00010000u);
	EXPECT_EQ(display_player_flag_head[1], 0x01000000u);
	EXPECT_EQ(display_player_flag_head[2], 0x00000001u);
	EXPECT_EQ(display_player_flag_head[3], 0x00000100u);
	EXPECT_EQ(display_player_flag_head[0] << 7, TR2_RES_DARK);
	EXPECT_EQ(display_player_flag_head[1] << 7, TR2_RES_DISEN);
	EXPECT_EQ(display_player_flag_head[2] << 7, TR3_HOLD_LIFE);
	EXPECT_EQ(display_player_flag_head[3] << 7, TR1_MIGHT);
	// The immunities share the first four rows of group 0.
	EXPECT_EQ(0x00001000u << 3, TR2_IM_COLD);
	EXPECT_STREQ(display_player_flag_names[1][5], "Nethr:");
}

TEST(CharSheet, SolvedQuestLines)
{
	EXPECT_STREQ(solved_quests[0], "You have made the Totoro happy.");
	EXPECT_STREQ(solved_quests[MAX_NORMAL_QUESTS - 1], "You are the IRON CHEF!");
}

}  // namespace
