// The game loop under thousands of random keys on generated levels: the
// level stays sound after every game turn and every chunk of keys ends.
#include "monsters/monster.h"
#include "objects/object.h"
#include "player/player.h"
#include "support/play_world.h"
#include "support/soak_driver.h"
#include "world/cave.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Soak, RandomKeysKeepTheLevelSound)
{
	const struct {
		u32b seed;
		int depth;
	} runs[] = {{11, 1}, {12, 0}, {13, 8}, {14, 20}};
	for (const auto &run : runs) {
		PlayWorld game;
		const std::string keys = soak_keys(run.seed, 2500);
		SCOPED_TRACE("seed " + std::to_string(run.seed) + " keys \"" + printable_keys(keys) + "\"");
		const SoakResult r = run_soak(game, run.seed, run.depth, keys);
		EXPECT_TRUE(r.ok) << r.failure;
		EXPECT_GT(r.game_turns, 0);
		EXPECT_EQ(game.term().keys_left(), 0) << "keys were left unplayed";
	}
}

// What a run leaves behind, folded into one number.
std::uint64_t state_hash()
{
	std::uint64_t h = 1469598103934665603ull;
	auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) mix(static_cast<std::uint64_t>(cave_feat[y][x]) << 16 | cave_info[y][x]);
	mix(static_cast<std::uint64_t>(turn));
	mix(static_cast<std::uint64_t>(p_ptr->py) << 8 | static_cast<std::uint64_t>(p_ptr->px));
	mix(static_cast<std::uint64_t>(m_cnt));
	mix(static_cast<std::uint64_t>(o_cnt));
	mix(static_cast<std::uint64_t>(p_ptr->chp));
	mix(static_cast<std::uint64_t>(p_ptr->food));
	return h;
}

TEST(Soak, SameSeedAndKeysPlayTheSameGame)
{
	const std::string keys = soak_keys(21, 800);
	std::uint64_t first = 0;
	for (int round = 0; round < 2; round++) {
		PlayWorld game;
		const SoakResult r = run_soak(game, 21, 3, keys);
		ASSERT_TRUE(r.ok) << r.failure;
		if (round == 0)
			first = state_hash();
		else
			EXPECT_EQ(state_hash(), first);
	}
}

TEST(Soak, KeyScriptsAreReproducible)
{
	EXPECT_EQ(soak_keys(5, 300), soak_keys(5, 300));
	EXPECT_NE(soak_keys(5, 300), soak_keys(6, 300));
	EXPECT_EQ(printable_keys(std::string("a\x1b\"\\", 4)), "a\\x1b\"\"\\\"\\\\");
}

}  // namespace
