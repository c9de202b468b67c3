// Every named location and puzzle level, made the way the game makes a
// level on arrival, is sound by the same checks as a dungeon level.
#include "world/generate.h"

#include "player/player.h"
#include "support/level_check.h"
#include "support/level_world.h"
#include "world/dungeon.h"
#include "world/location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string> &lines)
{
	std::string s;
	for (const std::string &l : lines) s += l + "\n";
	return s;
}

TEST(LocationLevels, EveryLocationArrivedAtIsSound)
{
	LevelWorld world;
	for (int loc = 0; loc < MAX_LOCATIONS; loc++) {
		// The town's dungeon is checked at depth 0 here; the other places
		// also at a depth below the surface, where their maps are reused.
		for (int depth : {0, 5}) {
			if (loc == LOC_TOWN && depth > 0) continue;
			SCOPED_TRACE("location " + std::to_string(loc) + " depth " + std::to_string(depth));
			world.arrive(depth, 4001u + static_cast<u32b>(loc));
			p_ptr->location = static_cast<s16b>(loc);
			generate_cave();
			ASSERT_TRUE(character_dungeon);
			EXPECT_EQ(joined(check_level()), "");
		}
	}
}

}  // namespace
