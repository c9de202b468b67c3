// The game loop under thousands of random keys on generated levels: the
// level stays sound after every game turn and every chunk of keys ends.
#include "monsters/monster.h"
#include "objects/object.h"
#include "player/player.h"
#include "support/level_check.h"
#include "support/play_world.h"
#include "support/soak_driver.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/generate.h"
#include "world/info.h"
#include "world/location.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
		// Monsters fight back now: a character may die before its keys are
		// all played, and the soak ends there.
		if (!r.died) {
			EXPECT_EQ(game.term().keys_left(), 0) << "keys were left unplayed";
		}
	}
}

// Some message of a monster's ranged attack, seen or heard.
bool heard_a_spell(const std::vector<std::string> &messages)
{
	static const char *const marks[] = {
		" fires ", " breathes", " casts ", " mumbles", " makes a strange noise.", " magically summons ",
		" points at you", " gazes deep", " looks deep", " blinks away.", " teleports ", " commands you",
		" gestures", " makes a high pitched shriek.", " concentrates on ", " tries to cast a spell",
	};
	for (const std::string &m : messages)
		for (const char *mark : marks)
			if (m.find(mark) != std::string::npos) return true;
	return false;
}

// Deep down, with every monster awake and a seasoned character, the
// casters use their breaths, bolts, curses, summons and teleports under the
// random keys, and the level stays sound.  They often kill the character;
// that ends the run and is no failure.
TEST(Soak, AwakeCastersAtDepthKeepTheLevelSound)
{
	const struct {
		u32b seed;
		int depth;
	} runs[] = {{32, 30}, {38, 40}, {39, 40}, {41, 35}, {43, 40}};
	int runs_with_spells = 0;
	for (const auto &run : runs) {
		PlayWorld game;
		const std::string keys = soak_keys(run.seed, 1500);
		SCOPED_TRACE("seed " + std::to_string(run.seed) + " keys \"" + printable_keys(keys) + "\"");
		const SoakResult r = run_soak(game, run.seed, run.depth, keys, {true, 40});
		EXPECT_TRUE(r.ok) << r.failure;
		EXPECT_GT(r.game_turns, 0);
		EXPECT_GT(r.awake_casters, 0);
		if (heard_a_spell(game.messages())) runs_with_spells++;
	}
	// Which runs meet a caster before the character dies depends on every
	// command the keys reach; enough of them must.
	EXPECT_GE(runs_with_spells, 2);
}

// Every class with its starting kit, which puts books, devices, food,
// potions, scrolls and missiles under the random keys, and every power
// menu behind the 'm' key; the town runs start on a store's entrance, so
// the store command opens it.
TEST(Soak, EveryClassWithItsKitInTheTownAndBelow)
{
	int classes = 0;
	{
		PlayWorld library;
		classes = z_info->c_max;
	}
	ASSERT_GT(classes, 1);
	for (int pclass = 0; pclass < classes; pclass++) {
		const u32b seed = 100 + static_cast<u32b>(pclass);
		const int depth = pclass % 2 ? 0 : 3;
		PlayWorld game;
		const std::string keys = soak_keys(seed, 1200);
		SCOPED_TRACE("class " + std::to_string(pclass) + " seed " + std::to_string(seed) + " keys \"" +
		             printable_keys(keys) + "\"");
		SoakOptions options;
		options.pclass = pclass;
		options.outfit = true;
		options.at_store = depth == 0;
		const SoakResult r = run_soak(game, seed, depth, keys, options);
		EXPECT_TRUE(r.ok) << r.failure;
		EXPECT_GT(r.game_turns, 0);
	}
}

// Every named place under random keys, from its own entrance: exits,
// pads, switches and the people there.
TEST(Soak, EveryNamedPlaceKeepsItsLevelSound)
{
	for (int location = 1; location < MAX_LOCATIONS; location++) {
		const u32b seed = 200 + static_cast<u32b>(location);
		PlayWorld game;
		const std::string keys = soak_keys(seed, 400);
		SCOPED_TRACE("location " + std::to_string(location) + " seed " + std::to_string(seed) + " keys \"" +
		             printable_keys(keys) + "\"");
		SoakOptions options;
		options.location = location;
		const SoakResult r = run_soak(game, seed, 0, keys, options);
		EXPECT_TRUE(r.ok) << r.failure;
	}
}

// Taking a staircase sets the next depth before the level is left; the
// game turn that does it still ends on the old level, which must pass.
TEST(Soak, TheTurnThatTakesAStaircaseLeavesASoundLevel)
{
	const struct {
		int depth;
		int stair;
		const char *key;
		int next_depth;
	} cases[] = {{1, FEAT_UP_STAIR, "<", 0}, {0, FEAT_DOWN_STAIR, ">", 1}, {4, FEAT_DOWN_STAIR, ">", 5}};
	for (const auto &c : cases) {
		SCOPED_TRACE("from depth " + std::to_string(c.depth) + " by " + c.key);
		PlayWorld game;
		game.arrive(c.depth, 12);
		int sy = 0, sx = 0;
		for (int y = 0; y < DUNGEON_HGT && !sy; y++)
			for (int x = 0; x < DUNGEON_WID && !sy; x++)
				if (cave_feat[y][x] == c.stair && cave_m_idx[y][x] <= 0) sy = y, sx = x;
		ASSERT_NE(sy, 0) << "no free staircase";
		// In the town the player already stands on it.
		if (cave_m_idx[sy][sx] == 0) monster_swap(p_ptr->py, p_ptr->px, sy, sx);
		game.term().script_keys(c.key);
		int turns = 0;
		while (process_game_turn()) ASSERT_LT(++turns, 100) << "the staircase was never taken";
		EXPECT_EQ(p_ptr->depth, c.next_depth);
		EXPECT_EQ(check_level(), std::vector<std::string>{});
		// And the level it leads to, with its connecting staircase.
		wipe_o_list();
		wipe_m_list();
		generate_cave();
		ASSERT_TRUE(dungeon_enter_level());
		EXPECT_EQ(check_level(), std::vector<std::string>{});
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
