// The deferred-work words: every bit is a single bit, no two requests of a
// word share one, and the stat and style indices cover their tables.
#include "player/player.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>

namespace {

void expect_distinct_single_bits(std::initializer_list<u32b> bits)
{
	u32b seen = 0;
	for (u32b b : bits) {
		EXPECT_EQ(std::popcount(b), 1) << std::hex << b;
		EXPECT_EQ(seen & b, 0u) << std::hex << b;
		seen |= b;
	}
}

TEST(PlayerFlags, EachWordHoldsDistinctSingleBits)
{
	expect_distinct_single_bits({PN_COMBINE, PN_REORDER});
	expect_distinct_single_bits({PU_BONUS, PU_TORCH, PU_HP, PU_MANA, PU_SPELLS, PU_UN_VIEW,
	                             PU_VIEW, PU_UN_FLOW, PU_FLOW, PU_MONSTERS, PU_DISTANCE,
	                             PU_PANEL});
	expect_distinct_single_bits({PR_MISC, PR_TITLE, PR_LEV, PR_EXP, PR_STATS, PR_ARMOR, PR_HP,
	                             PR_MANA, PR_GOLD, PR_DEPTH, PR_HEALTH, PR_CUT, PR_STUN,
	                             PR_HUNGER, PR_DRUNK, PR_STATUS, PR_STATE, PR_SPEED, PR_STUDY,
	                             PR_EXTRA, PR_BASIC, PR_MAP, PR_METER});
	expect_distinct_single_bits({PW_INVEN, PW_EQUIP, PW_PLAYER_0, PW_PLAYER_1, PW_MESSAGE,
	                             PW_OVERHEAD, PW_MONSTER, PW_OBJECT, PW_SNAPSHOT, PW_BORG_1,
	                             PW_BORG_2});
}

TEST(PlayerFlags, UpdateOrderRunsRecomputationsBeforeTheView)
{
	// update_stuff serves the low bits first; a recomputation may request
	// later work of the same word in the same call.
	EXPECT_LT(PU_SPELLS, PU_UN_VIEW);
	EXPECT_LT(PU_FLOW, PU_MONSTERS);
	EXPECT_LT(PU_MONSTERS, PU_DISTANCE);
	EXPECT_LT(PU_DISTANCE, PU_PANEL);
}

TEST(PlayerRecords, SingleInstancesStartZeroed)
{
	EXPECT_EQ(p_ptr->lev, 0);
	EXPECT_EQ(p_ptr->update, 0u);
	EXPECT_EQ(op_ptr->full_name[0], '\0');
	EXPECT_EQ(sizeof(op_ptr->opt), 256u);
	EXPECT_EQ(sizeof(op_ptr->window_flag) / sizeof(op_ptr->window_flag[0]), 8u);
	EXPECT_EQ(A_CHR, A_MAX - 1);
	EXPECT_EQ(GROOVE_SAND, MAX_GROOVES - 1);
	EXPECT_EQ(sizeof(p_ptr->history), 4u * 60u);
}

}  // namespace
