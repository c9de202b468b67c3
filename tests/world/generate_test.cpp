// Whole levels from the real library: every level made at many depths and
// seeds is sound, a seed makes the same level twice, the town keeps its
// layout, and the restarts of unusable and boring levels end as they must.
#include "world/generate.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/object.h"
#include "objects/store.h"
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

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives generate_cave on a LevelWorld and inspects what it leaves in the global cave arrays,
// lists, player and gen_stats. A case calls arrive with a depth and a seed, writes the settings it
// needs, such as turn, seed_town or a quest level, and then generates. The faults that check_level
// returns are joined into one text, so a sound level compares equal to an empty string and a
// failure prints every fault. Options and limits in z_info are global and outlive a test, so a
// test that changes them for its own process puts them back.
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
			// No two cases share a seed, since the depths stay far below the multiplier: seed 1 at
			// depth 5 gives 7924, seed 2 at depth 5 gives 15843.
			world.arrive(depth, seed * 7919u + static_cast<u32b>(depth));
			dungeon_align = (seed % 2) == 0;
			generate_cave();
			ASSERT_TRUE(character_dungeon);
			EXPECT_EQ(joined(check_level()), "");
			EXPECT_EQ(old_turn, turn);
			// The size of the dungeon is no real panel position. It marks the panel as not yet
			// placed, which dungeon_enter_level does later.
			EXPECT_EQ(p_ptr->wy, DUNGEON_HGT);
			EXPECT_EQ(p_ptr->wx, DUNGEON_WID);
			// Rubble goes to corridors, 1 to depth / 3 (2 to 10) of it.
			const int rubble = count_feature(FEAT_RUBBLE);
			// Depth 1 gives 0, raised to 2; depth 20 gives 6; depth 127 gives 42, cut to 10.
			const int k = std::min(std::max(depth / 3, 2), 10);
			EXPECT_GE(rubble, 1);
			EXPECT_LE(rubble, k);
			EXPECT_EQ(cave_info[p_ptr->py][p_ptr->px] & CAVE_ICKY, 0) << "the player starts inside a vault";
			// No level lies below 127, so no staircase may lead down from it.
			if (depth >= 127) {
				EXPECT_EQ(count_feature(FEAT_DOWN_STAIR), 0);
			}
		}
	}
}

// Everything a level is made of, for comparing two levels byte by byte.
struct LevelImage {
	// The parts are appended in a fixed order. Vector equality also compares the length, so levels
	// with lists of different length differ at once.
	std::vector<unsigned char> bytes;

	static LevelImage take()
	{
		LevelImage im;
		auto add = [&im](const void *p, std::size_t n) {
			const auto *b = static_cast<const unsigned char *>(p);
			im.bytes.insert(im.bytes.end(), b, b + n);
		};
		add(cave_info, sizeof(cave_info));
		add(cave_feat, sizeof(cave_feat));
		add(cave_o_idx, sizeof(cave_o_idx));
		add(cave_m_idx, sizeof(cave_m_idx));
		add(cave_cost, sizeof(cave_cost));
		add(cave_when, sizeof(cave_when));
		// Only the entries below o_max and m_max are taken; what lies past them belongs to no
		// level. The entries are copied raw, so any byte in them that does not follow from the
		// seed makes the comparison fail.
		add(o_list, sizeof(object_type) * static_cast<std::size_t>(o_max));
		add(m_list, sizeof(monster_type) * static_cast<std::size_t>(m_max));
		// Gathering the values in one array of a single type leaves no padding between them that
		// could hold stray bytes.
		const s16b globals[] = {o_max, m_max, o_cnt, m_cnt, rating, p_ptr->py, p_ptr->px, feeling, good_item_flag};
		add(globals, sizeof(globals));
		return im;
	}
};

TEST(Generate, ASeedMakesTheSameLevelTwice)
{
	LevelWorld world;
	for (int depth : {0, 1, 15, 45, 90}) {
		for (u32b seed : {3u, 40u, 999u}) {
			SCOPED_TRACE("depth " + std::to_string(depth) + " seed " + std::to_string(seed));
			world.arrive(depth, seed);
			generate_cave();
			const LevelImage first = LevelImage::take();
			world.arrive(depth, seed);
			generate_cave();
			const LevelImage second = LevelImage::take();
			EXPECT_TRUE(first.bytes == second.bytes);
			// And another seed another level.
			world.arrive(depth, seed + 1);
			generate_cave();
			EXPECT_FALSE(LevelImage::take().bytes == first.bytes);
		}
	}
}

// The town's layout: its building walls and shop entrances.
std::vector<std::string> town_layout()
{
	std::vector<std::string> rows;
	for (int y = 0; y < DUNGEON_HGT; y++) {
		std::string row;
		for (int x = 0; x < DUNGEON_WID; x++) {
			const int f = cave_feat[y][x];
			// Everything but building walls and shop entrances becomes a space, the staircase
			// included. The caller checks the staircase through the player's position, because the
			// player arrives on it.
			if (f == FEAT_PERM_BUILDING) row += '#';
			else if (f >= FEAT_SHOP_FIRST && f <= FEAT_SHOP_LAST) row += static_cast<char>('0' + f - FEAT_SHOP_FIRST);
			else row += ' ';
		}
		rows.push_back(row);
	}
	return rows;
}

TEST(Generate, TheTownKeepsItsLayoutOnEveryVisit)
{
	LevelWorld world;
	world.arrive(0, 1);
	generate_cave();
	const std::vector<std::string> layout = town_layout();
	const int py = p_ptr->py, px = p_ptr->px;
	for (u32b seed : {2u, 77u, 123456u}) {
		world.arrive(0, seed);
		// Spreads the visits over very different hours: seed 2 gives turn 7142, seed 77 gives
		// 274967. The largest, 123456, gives 440861376, which still fits 32 signed bits.
		turn = static_cast<s32b>(seed) * 3571;  // day or night, whatever the hour
		generate_cave();
		EXPECT_EQ(town_layout(), layout) << "seed " << seed;
		// The staircase comes from the town's seed too.
		EXPECT_EQ(p_ptr->py, py);
		EXPECT_EQ(p_ptr->px, px);
	}
	// Another town seed, another town.
	world.arrive(0, 1);
	// The level seed is the same as on the first visit, so a different layout can only come from
	// the town seed.
	seed_town = 12345;
	generate_cave();
	EXPECT_NE(town_layout(), layout);
}

TEST(Generate, TheTownHasEightStoresEachWithADoorOutside)
{
	LevelWorld world;
	for (u32b town : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
		SCOPED_TRACE("town seed " + std::to_string(town));
		world.arrive(0, 5);
		// The product wraps at 32 bits and scatters the small numbers over the whole range: 2
		// becomes 1013904226. The multiplier is odd, so different towns keep different seeds.
		seed_town = town * 2654435761u;
		generate_cave();
		EXPECT_EQ(joined(check_level()), "");
		EXPECT_EQ(feeling, FEELING_NONE);
		EXPECT_EQ(count_feature(FEAT_DOWN_STAIR), 1);
		EXPECT_EQ(cave_feat[p_ptr->py][p_ptr->px], FEAT_DOWN_STAIR);
		EXPECT_EQ(count_feature(FEAT_TRAIN_STATION), 0);
		for (int s = 0; s < 8; s++) {
			int found = 0;
			// The town's floor is rows 23 to 42 and columns 67 to 130, the same bounds as in the
			// rock check below.
			for (int y = 23; y <= 42; y++) {
				for (int x = 67; x <= 130; x++) {
					if (cave_feat[y][x] != FEAT_SHOP_FIRST + s) continue;
					found++;
					// On the side of a building: wall to one side or both
					// along the side, open town floor straight out.
					int walls = 0, floors = 0;
					for (int i = 0; i < 4; i++) {
						const int f = cave_feat[y + ddy_ddd[i]][x + ddx_ddd[i]];
						walls += f == FEAT_PERM_BUILDING;
						// The staircase counts as floor because it may lie right in front of an
						// entrance.
						floors += f == FEAT_FLOOR || f == FEAT_DOWN_STAIR;
					}
					EXPECT_GE(walls, 1) << "store " << s;
					EXPECT_GE(floors, 1) << "store " << s;
				}
			}
			EXPECT_EQ(found, 1) << "store " << s;
		}
		// Nothing outside the town's floor but permanent rock.
		for (int y = 0; y < DUNGEON_HGT; y++)
			for (int x = 0; x < DUNGEON_WID; x++)
				if (y < 23 || y > 42 || x < 67 || x > 130) {
					ASSERT_EQ(cave_feat[y][x], FEAT_PERM_SOLID);
				}
	}
}

TEST(Generate, TheTownIsLitByDayAndDarkByNight)
{
	LevelWorld world;
	world.arrive(0, 8);
	turn = 10000;
	generate_cave();
	// One grid inside the town's floor stands for the whole town; turn 10000 falls in the day and
	// turn 60000 in the night.
	EXPECT_NE(cave_info[40][120] & CAVE_GLOW, 0);
	EXPECT_LE(m_cnt, 4 * 32) << "four residents and their groups";

	world.arrive(0, 8);
	turn = 60000;
	p_ptr->what_game_type = GAME_QUEST;
	generate_cave();
	EXPECT_EQ(cave_info[40][120] & CAVE_GLOW, 0);
	// The station appears only in this game type and takes the top left grid of the town's floor.
	EXPECT_EQ(cave_feat[23][67], FEAT_TRAIN_STATION);
}

TEST(Generate, TheMenaceComesOnlyToVeteransAndClosesTheStores)
{
	LevelWorld world;
	int menaced = 0;
	for (u32b seed = 1; seed <= 30; seed++) {
		world.arrive(0, seed);
		turn = 70000;
		// With the same seed and hour, 89 is one level short of the depth that lets the menace
		// come, so this first visit is the control for the one below.
		p_ptr->max_depth = 89;
		generate_cave();
		ASSERT_EQ(r_info[MON_TOWN_MENACE].cur_num, 0);

		world.arrive(0, seed);
		turn = 70000;
		p_ptr->max_depth = 90;
		generate_cave();
		// Even a veteran may find the town quiet, and then no store may be closed.
		if (!r_info[MON_TOWN_MENACE].cur_num) {
			for (int s = 0; s < 11; s++) EXPECT_EQ(store[s].store_open, 0);
			continue;
		}
		menaced++;
		EXPECT_EQ(joined(check_level()), "");
		// The menace stands one grid in from the top left corner of the town's floor, and it is
		// awake.
		const int m = cave_m_idx[24][68];
		ASSERT_GT(m, 0);
		EXPECT_EQ(m_list[m].r_idx, MON_TOWN_MENACE);
		EXPECT_EQ(m_list[m].csleep, 0);
		EXPECT_EQ(world.messages(), std::vector<std::string>{"Something is menacing the town!"});
		for (int s = 0; s < 7; s++) {
			// With turn at 70000 these seven stores reopen somewhere from turn 95001 to 120000.
			// The remaining ones stay open throughout.
			EXPECT_GE(store[s].store_open, turn + 25001);
			EXPECT_LE(store[s].store_open, turn + 50000);
		}
		for (int s = 7; s < 11; s++) EXPECT_EQ(store[s].store_open, 0);
	}
	// A little under half the visits.
	EXPECT_GE(menaced, 6);
	// The seeds are fixed, so the count does not vary between runs. The wide bounds let the order
	// of random draws change without failing the test.
	EXPECT_LE(menaced, 24);
}

TEST(Generate, FeelingsFollowTheRatingExceptEarlyOrOnTheSurface)
{
	LevelWorld world;
	world.arrive(10, 1);
	turn = 5000;
	// Exactly 1000 turns since the last level, the least that still gives a feeling; 4001 further
	// down makes it 999.
	old_turn = 4000;
	// Both ends of the bands are listed, so a limit that is off by one fails: 10 gives 9 but 11
	// gives 8. A lower number is a better level.
	const struct {
		int rating;
		byte feeling;
	} bands[] = {{-5, 10}, {0, 10}, {1, 9}, {10, 9}, {11, 8}, {20, 8}, {21, 7}, {30, 7}, {31, 6}, {40, 6},
	             {41, 5}, {60, 5}, {61, 4}, {80, 4}, {81, 3}, {100, 3}, {101, 2}, {900, 2}};
	for (const auto &b : bands) {
		rating = static_cast<s16b>(b.rating);
		good_item_flag = false;
		EXPECT_EQ(level_feeling(), b.feeling) << "rating " << b.rating;
		// A good item forces feeling 1 whatever the rating, but only while adult_preserve is off.
		good_item_flag = true;
		adult_preserve = false;
		EXPECT_EQ(level_feeling(), 1) << "rating " << b.rating;
		adult_preserve = true;
		EXPECT_EQ(level_feeling(), b.feeling) << "rating " << b.rating << " with preserve";
	}
	adult_preserve = false;
	rating = 50;
	old_turn = 4001;
	EXPECT_EQ(level_feeling(), FEELING_NONE) << "999 turns after the last level";
	p_ptr->depth = 0;
	// The clock now allows a feeling, with 5000 turns passed, so only the depth can suppress it.
	old_turn = 0;
	EXPECT_EQ(level_feeling(), FEELING_NONE) << "on the surface";
}

TEST(Generate, AutoScumThresholdsByDepth)
{
	const struct {
		int depth;
		int least_boring;  // the lowest feeling rejected
	} rows[] = {{1, 10}, {3, 10}, {4, 10}, {5, 9}, {9, 9}, {10, 8}, {19, 8}, {20, 7}, {39, 7}, {40, 6}, {127, 6}};
	// A higher feeling is a duller level, and the limit tightens with depth: at 20 the feelings 7
	// to 10 are rejected and 6 is kept. Feeling 0 is under every limit, so it is never boring.
	for (const auto &r : rows)
		for (int f = 0; f <= 10; f++)
			EXPECT_EQ(level_is_boring(static_cast<byte>(f), r.depth), f >= r.least_boring) << "depth " << r.depth << " feeling " << f;
}

TEST(Generate, AutoScumRemakesBoringLevelsAtMostAHundredTimes)
{
	LevelWorld world;
	auto_scum = true;
	int total_tries = 0;
	for (u32b seed = 1; seed <= 6; seed++) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		world.arrive(20, seed);
		turn = 100000;
		cheat_room = (seed % 2) == 0;
		generate_cave();
		EXPECT_EQ(joined(check_level()), "");
		total_tries += gen_stats.tries;
		EXPECT_LE(gen_stats.tries, GEN_MAX_SCUM + 1);
		// Boredom is the only ground for a restart here, and the level that is kept is not counted
		// as rejected.
		EXPECT_EQ(gen_stats.rejected_boring, gen_stats.tries - 1);
		if (gen_stats.tries <= GEN_MAX_SCUM) {
			// Depth 20 rejects 7 and up. A level accepted only because the tries ran out may be
			// duller, so the check is skipped for it.
			EXPECT_LE(feeling, 6);
		}
		// The reason is shown only to a cheater.
		int shown = 0;
		for (const std::string &m : world.messages()) shown += (m == "Generation restarted (boring level)");
		EXPECT_EQ(shown, cheat_room ? gen_stats.tries - 1 : 0);
	}
	// Six seeds take at least six tries, so a larger total proves that some level was rejected.
	EXPECT_GT(total_tries, 6) << "no level was boring at all";
	auto_scum = false;
	cheat_room = false;

	// Without the option nothing is boring enough.
	world.arrive(20, 1);
	turn = 100000;
	generate_cave();
	EXPECT_EQ(gen_stats.tries, 1);
}

TEST(Generate, ALevelThatFillsTheMonsterListIsMadeAgain)
{
	LevelWorld world;
	const u16b saved = z_info->m_max;
	// A low cap makes some of the ten levels overflow the monster list while others still fit.
	z_info->m_max = 30;
	int restarted = 0;
	for (u32b seed = 1; seed <= 10; seed++) {
		world.arrive(1, seed);
		generate_cave();
		EXPECT_LT(m_max, 30);
		EXPECT_EQ(joined(check_level()), "");
		EXPECT_EQ(gen_stats.rejected_full, gen_stats.tries - 1);
		int shown = 0;
		for (const std::string &m : world.messages()) shown += (m == "Generation restarted (too many monsters)");
		// This message appears without cheat_room being set, unlike the one for boring levels.
		EXPECT_EQ(shown, gen_stats.tries - 1);
		restarted += gen_stats.tries > 1;
	}
	// z_info is shared, so a cap left behind would make later tests restart too.
	z_info->m_max = saved;
	EXPECT_GT(restarted, 0);
}

TEST(GenerateDeathTest, ListsTooSmallForAnyLevelEndTheProgram)
{
	// This style runs the test binary anew for each death test, so the lowered limits exist only
	// in the child process.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
	    {
		    LevelWorld world;
		    world.arrive(5, 1);
		    z_info->m_max = 3;
		    generate_cave();
	    },
	    ::testing::ExitedWithCode(1), "Level generation keeps failing \\(too many monsters\\)");
	EXPECT_EXIT(
	    {
		    LevelWorld world;
		    world.arrive(5, 1);
		    z_info->o_max = 1;
		    generate_cave();
	    },
	    ::testing::ExitedWithCode(1), "Level generation keeps failing \\(too many objects\\)");
}

TEST(Generate, QuestLevelsAreNeverDestroyedAndLeadOnlyUp)
{
	LevelWorld world;
	int destroyed_elsewhere = 0;
	for (u32b seed = 1; seed <= 120; seed++) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		world.arrive(99, seed);
		// The quest level has to be known before generation, which decides on destruction and
		// stairs by it.
		q_list[0].level = 99;
		generate_cave();
		EXPECT_FALSE(gen_stats.destroyed);
		EXPECT_EQ(count_feature(FEAT_DOWN_STAIR), 0);
		EXPECT_GE(count_feature(FEAT_UP_STAIR), 1);
		// Each quest race of the level's depth lives once.
		for (int r = 1; r < z_info->r_max; r++)
			if ((r_info[r].flags1 & RF1_QUESTOR) && r_info[r].level == 99) {
				EXPECT_EQ(r_info[r].cur_num, 1) << "race " << r;
			}
		EXPECT_EQ(joined(check_level()), "");

		// The same seed one level higher has no quest, which shows that destruction does happen
		// when it is allowed.
		world.arrive(98, seed);
		cheat_room = true;
		generate_cave();
		cheat_room = false;
		const std::vector<std::string> msgs = world.messages();
		EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "Destroyed Level"), gen_stats.destroyed ? 1 : 0);
		if (!gen_stats.destroyed) continue;
		destroyed_elsewhere++;
		// A destroyed level may hold only the plainer room types, those numbered below
		// ROOM_OVERLAP.
		for (int t = ROOM_OVERLAP; t < ROOM_MAX; t++) EXPECT_EQ(gen_stats.rooms[t], 0) << "type " << t;
		EXPECT_GT(gen_stats.rooms[ROOM_NORMAL], 0);
		EXPECT_EQ(joined(check_level()), "");
	}
	EXPECT_GT(destroyed_elsewhere, 0);
}

TEST(Generate, DoorMimicsWaitOnlyDeepDown)
{
	LevelWorld world;
	for (int depth : {20, 150}) {
		world.arrive(depth, 4);
		for (int y = 10; y < 50; y++)
			for (int x = 10; x < 180; x++) cave_set_feat(y, x, FEAT_FLOOR);
		int mimics = 0;
		// Steps of two keep a floor grid between neighbouring doors and still give 20 * 85 = 1700
		// tries per depth.
		for (int y = 10; y < 50; y += 2) {
			for (int x = 10; x < 180; x += 2) {
				place_random_door(y, x);
				const int f = cave_feat[y][x];
				const int m = cave_m_idx[y][x];
				if (m > 0) {
					mimics++;
					EXPECT_EQ(m_list[m].r_idx, MON_DOOR_MIMIC);
					// The mimic's grid holds an open door feature with the monster on top of it.
					EXPECT_EQ(f, FEAT_OPEN_DOOR);
				} else {
					EXPECT_TRUE(f == FEAT_OPEN_DOOR || f == FEAT_BROKEN_DOOR || f == FEAT_SECRET_DOOR ||
					            (f >= FEAT_CLOSED_DOOR && f <= FEAT_JAMMED_DOOR_FIRST + 7))
					    << f;
				}
			}
		}
		if (depth == 20) {
			EXPECT_EQ(mimics, 0);
		} else {
			EXPECT_GT(mimics, 0);
		}
	}
}

TEST(Generate, StairsSettleForFewerWallsAndGiveUpOnBareRock)
{
	LevelWorld world;
	world.arrive(10, 6);
	// Floor amid magma, which counts as no wall at all.
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, (y > 0 && y < 65 && x > 0 && x < 197) ? FEAT_MAGMA : FEAT_PERM_SOLID);
	for (int y = 20; y < 40; y++)
		for (int x = 60; x < 140; x++) cave_set_feat(y, x, FEAT_FLOOR);
	// Three walls are asked for, yet no floor grid here has even one beside it. The search must
	// lower its demand step by step to place both stairs.
	EXPECT_TRUE(alloc_stairs(FEAT_DOWN_STAIR, 2, 3));
	EXPECT_EQ(count_feature(FEAT_DOWN_STAIR), 2);

	// No floor at all: every search ends.
	for (int y = 20; y < 40; y++)
		for (int x = 60; x < 140; x++) cave_set_feat(y, x, FEAT_GRANITE);
	EXPECT_FALSE(alloc_stairs(FEAT_UP_STAIR, 1, 3));
	// Neither call can find a grid for its objects, so each must give up instead of trying for
	// ever.
	alloc_object(ALLOC_SET_BOTH, ALLOC_TYP_RUBBLE, 5);
	alloc_object(ALLOC_SET_CORR, ALLOC_TYP_TRAP, 5);
	EXPECT_EQ(count_feature(FEAT_RUBBLE), 0);
	EXPECT_EQ(count_feature(FEAT_HIDDEN_TRAP), 0);
	EXPECT_EQ(count_feature(FEAT_UP_STAIR), 0);
}

TEST(Generate, TrapsRevealedAsTrapDoorsOnlyWhereALevelLiesBelow)
{
	LevelWorld world;
	const struct {
		int depth;
		bool quest;
		bool trap_doors;
	} cases[] = {{10, false, true}, {126, false, true}, {127, false, false}, {30, true, false}};
	for (const auto &c : cases) {
		world.arrive(c.depth, 9);
		if (c.quest) q_list[0].level = static_cast<byte>(c.depth);
		std::set<int> kinds;
		for (int i = 0; i < 400; i++) {
			// pick_trap replaces the hidden trap with a visible one, so the grid is set up again
			// before each draw.
			cave_set_feat(30, 100, FEAT_HIDDEN_TRAP);
			pick_trap(30, 100);
			kinds.insert(cave_feat[30][100]);
		}
		// FEAT_TRAP_FIRST is the trap door. It must turn up at least once in 400 draws where it is
		// allowed and not once elsewhere.
		EXPECT_EQ(kinds.count(FEAT_TRAP_FIRST), c.trap_doors ? 1u : 0u) << "depth " << c.depth;
		// The set is sorted, so its last element is the highest trap drawn and its first the
		// lowest.
		EXPECT_EQ(*kinds.rbegin(), FEAT_TRAP_LAST);
		EXPECT_GE(*kinds.begin(), FEAT_TRAP_FIRST);
	}
}

}  // namespace
