// The location maps built with the real library: the record a location
// and depth lay, every location's map translated grid by grid with its
// monsters, bosses, stairs and start, the legend on a map of our own, the
// day and night light, the maps that are too large or too short for their
// size, and the same seed giving the same level.
#include "world/special_levels.h"

#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/alloc.h"
#include "player/player.h"
#include "special_world.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/location.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int DUEL_RACE = 605;  // a duel monster of the real monster file

// The feature a map character leaves, or -1 when it is left to chance.
int feature_of(char c)
{
	switch (c) {
	case ' ': return FEAT_PERM_SOLID;
	case '#': return FEAT_GRANITE_INNER;
	case '+': return FEAT_CLOSED_DOOR;
	case '0': return FEAT_EXIT;
	case '9': return FEAT_TRAIN_STATION;
	case '<': return FEAT_UP_STAIR;
	case '>': return FEAT_DOWN_STAIR;
	case 'A': return FEAT_MAP_WALL_A;
	case 'D': return FEAT_DUEL_GUILD;
	case 'R': return FEAT_SHOP_RAMEN;
	case 'S': return FEAT_SECRET_DOOR;
	case 'T': return FEAT_MAP_WALL_T;
	case 'V': return FEAT_SHOP_VENDING;
	case 'X': return FEAT_PERM_INNER;
	case 'Y': return FEAT_SHOP_EXTRA;
	case '^': return FEAT_HIDDEN_TRAP;
	case '*': return -1;
	default:
		if (c >= '1' && c <= '7') return FEAT_SHOP_FIRST + (c - '1');
		return FEAT_FLOOR;  // '.', '%', '@', '8', the monsters and anything else
	}
}

// The master of each location's 'U'.
int boss_of(int loc)
{
	static const std::map<int, int> bosses = {
		{LOC_DULK_HOUSE, 249}, {LOC_HEKAR_TOMB, 549},     {LOC_FUN_PATH, 479},       {LOC_DUEL_ARENA, DUEL_RACE},
		{LOC_TOWER_ROOF, 532}, {LOC_BAKERY, 555},         {LOC_FOREST, 560},         {LOC_PAGODA_FLOOR_6, 581},
		{LOC_PAGODA_FLOOR_5, 580}, {LOC_PAGODA_FLOOR_4, 578}, {LOC_PAGODA_FLOOR_3, 577}, {LOC_PAGODA_FLOOR_2, 576},
		{LOC_PAGODA_FLOOR_1, 575},
	};
	auto it = bosses.find(loc);
	return (it == bosses.end()) ? MON_GUIDE : it->second;
}

// The races a monster letter may stand for; empty: any race.
std::set<int> races_of(char c, int loc)
{
	switch (c) {
	case ',': return {32};
	case 'G': return {548};
	case 'p': return {94, 168, 261};
	case 'U': return {boss_of(loc)};
	default: return {};
	}
}

bool is_monster_letter(char c)
{
	return c == ',' || c == 'G' || c == 'M' || c == 'U' || c == 'k' || c == 'p';
}

int race_at(int y, int x)
{
	const s16b m = cave_m_idx[y][x];
	return (m > 0) ? m_list[m].r_idx : 0;
}

// Checks every grid of the level against the map laid for `loc`.
void expect_laid(const LaidMap &m, int loc)
{
	int starts = 0;
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			const char c = m.at(y, x);
			const std::string where = "'" + std::string(1, c) + "' at (" + std::to_string(y) + "," +
			                          std::to_string(x) + ")";
			const int want = feature_of(c);
			if (want >= 0) {
				EXPECT_EQ(cave_feat[y][x], want) << where;
			} else {
				EXPECT_TRUE(cave_feat[y][x] == FEAT_FLOOR || cave_feat[y][x] == FEAT_HIDDEN_TRAP) << where;
			}
			const byte vault = CAVE_ROOM | CAVE_ICKY;
			EXPECT_EQ(cave_info[y][x] & vault, (c == '%') ? vault : 0) << where;

			if (c == '@') {
				++starts;
				EXPECT_EQ(p_ptr->py, y);
				EXPECT_EQ(p_ptr->px, x);
			}

			const bool twin_above = loc == LOC_PAGODA_FLOOR_4 && m.at(y + 1, x) == 'U';
			const int r = race_at(y, x);
			if (twin_above) {
				EXPECT_EQ(r, 579) << "above the 'U' at (" << y + 1 << "," << x << ")";
			} else if (is_monster_letter(c)) {
				const std::set<int> may = races_of(c, loc);
				if (c != 'M') {
					EXPECT_NE(r, 0) << where << ": nobody there";
				}
				if (r && !may.empty()) {
					EXPECT_TRUE(may.count(r)) << where << ": race " << r;
				}
				if (r) {
					EXPECT_LT(r, MON_WILD_RANDOM_MAX) << where;
				}
			} else {
				EXPECT_EQ(cave_m_idx[y][x] > 0, false) << where << ": a monster where the map has none";
			}
		}
	}
	EXPECT_EQ(starts, 1);
}

class LocationMap : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!world.failure().empty()) GTEST_SKIP() << world.failure();
	}
	SpecialWorld world;
};

TEST_F(LocationMap, RecordFollowsLocationAndDepth)
{
	struct Case {
		int loc, depth, rec;
	};
	for (Case c : {Case{16, 2, 23}, Case{30, 1, 35}, Case{12, 30, 30}, Case{3, 0, 3}, Case{14, 0, 21},
	               Case{21, 0, 21}, Case{22, 0, 22}, Case{29, 0, 34}, Case{31, 0, 34}, Case{33, 0, 34},
	               Case{34, 0, 34}, Case{1, 1, 2}, Case{20, 20, 20},
	               // Past the location file the location's own map is laid.
	               Case{12, 40, 12}, Case{3, 60, 3}}) {
		EXPECT_EQ(wilderness_record(c.loc, c.depth), c.rec) << "location " << c.loc << " depth " << c.depth;
	}
	// A record without a map gives way in the same way.
	world.set_map_size(3, 0, 0);
	EXPECT_EQ(wilderness_record(2, 1), 2);
}

TEST_F(LocationMap, EveryLocationLaysItsMapWithItsMonstersAndStart)
{
	for (int loc = 1; loc < MAX_LOCATIONS; loc++) {
		if (loc == LOC_FUN_MAZE || loc == LOC_FUN_CHAIN) continue;
		SCOPED_TRACE("location " + std::to_string(loc) + " " + display_loc[loc]);
		world.enter(loc, 0, 100 + static_cast<u32b>(loc));
		p_ptr->duel_idx = DUEL_RACE;
		wilderness_gen(loc, 0);

		const LaidMap m = world.map(wilderness_record(loc, 0));
		ASSERT_GT(m.hgt, 0);
		expect_laid(m, loc);
		EXPECT_EQ(world.level_faults(), "");

		// Asleep when the race sleeps; the duel opponent waits awake.
		for (int i = 1; i < m_max; i++) {
			const monster_type &mon = m_list[i];
			if (!mon.r_idx) continue;
			if (loc == LOC_DUEL_ARENA && mon.r_idx == DUEL_RACE)
				EXPECT_EQ(mon.csleep, 0);
			else
				EXPECT_EQ(mon.csleep > 0, world.race(mon.r_idx).sleep > 0) << "race " << mon.r_idx;
		}

		// The panel shows the player; fixed panels never move.
		if (no_scroll[loc]) {
			EXPECT_EQ(p_ptr->wy, 22);
			EXPECT_EQ(p_ptr->wx, 66);
		}
		EXPECT_GE(p_ptr->py - p_ptr->wy, 0);
		EXPECT_LT(p_ptr->py - p_ptr->wy, 22);
		EXPECT_GE(p_ptr->px - p_ptr->wx, 0);
		EXPECT_LT(p_ptr->px - p_ptr->wx, 66);
	}
}

TEST_F(LocationMap, DeepBelowALocationItsOwnMapIsLaid)
{
	world.enter(LOC_PUZZLE_LAND, 40);
	wilderness_gen(LOC_PUZZLE_LAND, 40);
	expect_laid(world.map(LOC_PUZZLE_LAND), LOC_PUZZLE_LAND);
	EXPECT_EQ(world.level_faults(), "");
}

TEST_F(LocationMap, LegendOfAMapOfOurOwn)
{
	// Location 31 lays record 34 at the surface; its 'U' brings a second
	// master onto the grid above.
	world.set_map(34, {
		"XXXXXXXXXXXXXX",
		"X#%+0123456.SX",
		"X79<>ADRTVY^.X",
		"X8?.@........X",
		"X.,.G.p.k.M..X",
		"X...........UX",
		"XXXXXXXXXXXXXX",
	});
	world.enter(LOC_PAGODA_FLOOR_4, 0);
	wilderness_gen(LOC_PAGODA_FLOOR_4, 0);
	const LaidMap m = world.map(34);
	expect_laid(m, LOC_PAGODA_FLOOR_4);
	EXPECT_EQ(world.level_faults(), "");
	EXPECT_EQ(m.top(), 29);
	EXPECT_EQ(m.left(), 92);
	EXPECT_EQ(p_ptr->py, 32);
	EXPECT_EQ(p_ptr->px, 96);
}

TEST_F(LocationMap, ChanceLettersKeepToTheirOdds)
{
	// '*': a trap one time in four, else an object.
	{
		std::vector<std::string> rows(20, std::string(60, '*'));
		rows[0][0] = '@';
		world.set_map(34, rows);
		world.enter(LOC_PAGODA_FLOOR_1, 0);
		wilderness_gen(LOC_PAGODA_FLOOR_1, 0);
		const LaidMap m = world.map(34);
		int traps = 0;
		for (int y = m.top(); y < m.top() + m.hgt; y++)
			for (int x = m.left(); x < m.left() + m.wid; x++) traps += (cave_feat[y][x] == FEAT_HIDDEN_TRAP);
		EXPECT_GT(traps, 1199 * 20 / 100);
		EXPECT_LT(traps, 1199 * 30 / 100);
		for (int i = 1; i < o_max; i++)
			if (o_list[i].k_idx) {
				EXPECT_EQ(m.at(o_list[i].iy, o_list[i].ix), '*');
			}
		EXPECT_EQ(world.level_faults(), "");
	}
	// 'p': a third each of three townspeople.
	{
		std::vector<std::string> rows(10, std::string(30, 'p'));
		rows[0][0] = '@';
		world.set_map(34, rows);
		world.enter(LOC_PAGODA_FLOOR_1, 0);
		wilderness_gen(LOC_PAGODA_FLOOR_1, 0);
		std::map<int, int> seen;
		for (int i = 1; i < m_max; i++)
			if (m_list[i].r_idx) seen[m_list[i].r_idx]++;
		ASSERT_EQ(seen.size(), 3u);
		for (int r : {94, 168, 261}) {
			EXPECT_GT(seen[r], 70) << "race " << r;
			EXPECT_LT(seen[r], 130) << "race " << r;
		}
	}
	// 'M': any race below the puzzle markers, asleep.
	{
		std::vector<std::string> rows(10, std::string(30, 'M'));
		rows[0][0] = '@';
		world.set_map(34, rows);
		world.enter(LOC_PAGODA_FLOOR_1, 0);
		wilderness_gen(LOC_PAGODA_FLOOR_1, 0);
		int placed = 0;
		for (int i = 1; i < m_max; i++) {
			if (!m_list[i].r_idx) continue;
			++placed;
			EXPECT_LT(m_list[i].r_idx, MON_WILD_RANDOM_MAX);
		}
		EXPECT_GT(placed, 0);
		EXPECT_EQ(world.level_faults(), "");
	}
}

TEST_F(LocationMap, FoesMatchTheDeepestLevelReached)
{
	world.set_map(34, {"XXXXXXX", "X@.k.kX", "Xk.k.kX", "XXXXXXX"});
	struct Case {
		int max_depth, low, high;
	};
	for (Case c : {Case{10, 11, 20}, Case{120, 121, 127}}) {
		world.enter(LOC_PAGODA_FLOOR_1, 0);
		p_ptr->max_depth = static_cast<s16b>(c.max_depth);
		wilderness_gen(LOC_PAGODA_FLOOR_1, 0);
		EXPECT_GE(monster_level, c.low);
		EXPECT_LE(monster_level, c.high);
		expect_laid(world.map(34), LOC_PAGODA_FLOOR_1);
	}
	// With no race to draw, each foe is given up after its tries.
	world.enter(LOC_PAGODA_FLOOR_1, 0);
	alloc_race_size = 0;  // the world puts the table back
	wilderness_gen(LOC_PAGODA_FLOOR_1, 0);
	EXPECT_EQ(m_cnt, 0);
	EXPECT_EQ(world.level_faults(), "");
}

TEST_F(LocationMap, DuelOpponentOutsideTheRaceTablePlacesNothing)
{
	world.enter(LOC_DUEL_ARENA, 0);
	p_ptr->duel_idx = 9999;
	wilderness_gen(LOC_DUEL_ARENA, 0);
	EXPECT_EQ(m_cnt, 0);
	EXPECT_EQ(world.level_faults(), "");
}

TEST_F(LocationMap, RacesPastAShortMonsterFileAreNotPlaced)
{
	std::vector<std::string> rows(10, std::string(30, 'M'));
	rows[0][0] = '@';
	rows[5][5] = 'U';
	rows[4][5] = '.';
	world.set_map(34, rows);
	world.enter(LOC_PAGODA_FLOOR_4, 0);
	z_info->r_max = 400;  // the world's own copy of the limits
	wilderness_gen(LOC_PAGODA_FLOOR_4, 0);
	int placed = 0;
	for (int i = 1; i < m_max; i++) {
		if (!m_list[i].r_idx) continue;
		++placed;
		EXPECT_LT(m_list[i].r_idx, 400);
	}
	EXPECT_GT(placed, 0);
	EXPECT_EQ(world.level_faults(), "");
}

TEST_F(LocationMap, SurfaceMapsAreLitByDayAndDarkByNightButNotThePuzzleRooms)
{
	struct Case {
		int loc;
		s32b turn;
		bool lit;
	};
	for (Case c : {Case{LOC_FUN_CITY, 1, true}, Case{LOC_FUN_CITY, 50000, false}, Case{LOC_FUN_CITY, 99999, false},
	               Case{LOC_FUN_CITY, 149999, true}, Case{LOC_FUN_MASTERMIND, 1, false}, Case{LOC_FUN_ROOM, 1, false},
	               Case{LOC_DUEL_ARENA, 1, true}}) {
		world.enter(c.loc, 0);
		turn = c.turn;
		wilderness_gen(c.loc, 0);
		EXPECT_EQ((cave_info[p_ptr->py][p_ptr->px] & CAVE_GLOW) != 0, c.lit)
			<< "location " << c.loc << " turn " << c.turn;
	}
	// Below the surface nothing is lit.
	world.enter(LOC_FUN_CITY, 1);
	wilderness_gen(LOC_FUN_CITY, 1);
	EXPECT_EQ(cave_info[p_ptr->py][p_ptr->px] & CAVE_GLOW, 0);
}

TEST_F(LocationMap, OversizedMapIsClippedInsideTheBorder)
{
	std::vector<std::string> rows(70, std::string(200, '.'));
	rows[35][100] = '@';
	world.set_map(34, rows);
	world.enter(LOC_PAGODA_FLOOR_1, 0);
	wilderness_gen(LOC_PAGODA_FLOOR_1, 0);
	EXPECT_EQ(world.level_faults(), "");
	for (int y = 1; y < DUNGEON_HGT - 1; y++)
		for (int x = 1; x < DUNGEON_WID - 1; x++) ASSERT_EQ(cave_feat[y][x], FEAT_FLOOR) << y << "," << x;
	EXPECT_EQ(p_ptr->py, 33);
	EXPECT_EQ(p_ptr->px, 99);
}

TEST_F(LocationMap, ShortTextIsLaidOnlyAsFarAsItGoes)
{
	world.set_map(34, {"..@.."});
	world.set_map_size(34, 4, 5);
	world.enter(LOC_PAGODA_FLOOR_1, 0);
	wilderness_gen(LOC_PAGODA_FLOOR_1, 0);
	for (int x = 96; x <= 100; x++) EXPECT_EQ(cave_feat[31][x], FEAT_FLOOR) << x;
	for (int y = 32; y <= 34; y++)
		for (int x = 96; x <= 100; x++) EXPECT_EQ(cave_feat[y][x], FEAT_PERM_SOLID) << y << "," << x;
	EXPECT_EQ(p_ptr->py, 31);
	EXPECT_EQ(p_ptr->px, 98);
}

TEST_F(LocationMap, SameSeedGivesTheSameLevel)
{
	for (int loc : {LOC_DULK_HOUSE, LOC_FUN_CITY, LOC_KUMITE_ARENA, LOC_FOREST}) {
		world.enter(loc, 0, 77);
		wilderness_gen(loc, 0);
		const auto first = world.level_hash();
		world.enter(loc, 0, 77);
		wilderness_gen(loc, 0);
		EXPECT_EQ(world.level_hash(), first) << "location " << loc;
		if (loc == LOC_KUMITE_ARENA) {
			world.enter(loc, 0, 78);
			wilderness_gen(loc, 0);
			EXPECT_NE(world.level_hash(), first) << "a hundred foes drawn alike from another seed";
		}
	}
}

}  // namespace
