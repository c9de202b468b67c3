// The grid arrays' shapes, the grid flags and the direction tables.
#include "world/cave.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

TEST(Cave, GridArraysHaveTheLevelShape)
{
	EXPECT_EQ(sizeof(cave_info), 66u * 256u);
	EXPECT_EQ(sizeof(cave_feat), 66u * 198u);
	EXPECT_EQ(sizeof(cave_cost), 66u * 198u);
	EXPECT_EQ(sizeof(cave_when), 66u * 198u);
	EXPECT_EQ(sizeof(cave_o_idx), 66u * 198u * 2u);
	EXPECT_EQ(sizeof(cave_m_idx), 66u * 198u * 2u);

	// A packed grid indexes cave_info directly.
	const int y = 37, x = 150;
	EXPECT_EQ(&cave_info[0][0] + (y * 256 + x), &cave_info[y][x]);
}

TEST(Cave, GridFlagsAreDistinctSingleBits)
{
	byte seen = 0;
	for (byte f : {CAVE_MARK, CAVE_GLOW, CAVE_ICKY, CAVE_ROOM, CAVE_SEEN, CAVE_VIEW, CAVE_TEMP,
	               CAVE_WALL}) {
		EXPECT_EQ(std::popcount(f), 1);
		EXPECT_EQ(seen & f, 0);
		seen |= f;
	}
	EXPECT_EQ(seen, 0xFF);
}

TEST(Cave, TempListsSplitTheScratchStorage)
{
	temp_g[0] = 0;
	temp_y[0] = 12;
	temp_x[0] = 34;
	EXPECT_EQ(temp_x - temp_y, VIEW_MAX);
	EXPECT_EQ(reinterpret_cast<byte *>(temp_g) + sizeof(temp_g), temp_x + VIEW_MAX);
	temp_y[0] = temp_x[0] = 0;
}

TEST(Cave, NeighbourTablesFollowTheDirectionOrder)
{
	// Orthogonal directions first, then the diagonals, then the centre.
	for (int i = 0; i < 9; i++) {
		EXPECT_EQ(ddx_ddd[i], ddx[ddd[i]]) << i;
		EXPECT_EQ(ddy_ddd[i], ddy[ddd[i]]) << i;
		const bool orthogonal = (ddx_ddd[i] == 0) != (ddy_ddd[i] == 0);
		EXPECT_EQ(orthogonal, i < 4) << i;
	}
	EXPECT_EQ(ddd[8], 5);

	// Keypad layout: 7 8 9 on top, y grows downward.
	EXPECT_EQ(ddy[8], -1);
	EXPECT_EQ(ddx[8], 0);
	EXPECT_EQ(ddy[1], 1);
	EXPECT_EQ(ddx[1], -1);
	EXPECT_EQ(ddx[6], 1);
	EXPECT_EQ(ddy[6], 0);
	EXPECT_EQ(ddx[5], 0);
	EXPECT_EQ(ddy[5], 0);
}

}  // namespace
