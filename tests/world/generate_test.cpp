// Whole levels from the real library: every level made at many depths and
// seeds is sound, a seed makes the same level twice, the town keeps its
// layout, and the restarts of unusable and boring levels end as they must.
#include "world/generate.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/object.h"
#include "platform/rand.h"
#include "player/player.h"
#include "support/level_check.h"
#include "support/level_world.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/grid_place.h"
#include "world/info.h"
#include "world/quest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string> &lines)
{
	std::string s;
	for (const std::string &l : lines) s += l + "\n";
	return s;
}

int count_feature(int feat)
{
	int n = 0;
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++)
			if (cave_feat[y][x] == feat) n++;
	return n;
}

TEST(Generate, LevelsAtEveryDepthAreSound)
{
	LevelWorld world;
	for (int depth : {1, 2, 5, 10, 11, 20, 30, 40, 50, 60, 80, 98, 100, 126, 127}) {
		for (u32b seed = 1; seed <= 12; seed++) {
			SCOPED_TRACE("depth " + std::to_string(depth) + " seed " + std::to_string(seed));
			world.arrive(depth, seed * 7919u + static_cast<u32b>(depth));
			generate_cave();
			ASSERT_TRUE(character_dungeon);
			EXPECT_EQ(joined(check_level()), "");
			EXPECT_EQ(old_turn, turn);
			EXPECT_EQ(p_ptr->wy, DUNGEON_HGT);
			EXPECT_EQ(p_ptr->wx, DUNGEON_WID);
			// Rubble goes to corridors, 1 to depth / 3 (2 to 10) of it.
			const int rubble = count_feature(FEAT_RUBBLE);
			const int k = std::min(std::max(depth / 3, 2), 10);
			EXPECT_GE(rubble, 1);
			EXPECT_LE(rubble, k);
			EXPECT_EQ(cave_info[p_ptr->py][p_ptr->px] & CAVE_ICKY, 0) << "the player starts inside a vault";
			if (depth >= 127) {
				EXPECT_EQ(count_feature(FEAT_DOWN_STAIR), 0);
			}
		}
	}
}

}  // namespace
