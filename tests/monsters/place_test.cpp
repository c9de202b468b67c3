// Race draws and placement on drawn maps with races made in the test: the
// draw's level and rules, every refusal of place_monster_one, the new
// record, groups, escorts, random arrivals, summons and breeding.
#include "monsters/place.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "monsters/summon.h"
#include "objects/alloc.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "support/message_capture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Race indices run from 0 to 609, so R_MAX itself serves as the first index past the table.
constexpr int R_MAX = 610;
// Slot 0 stands for no monster, so a list of this size holds at most 127.
constexpr int M_MAX = 128;

using RaceSet = std::set<int>;

// Without an explicit offset, grid_lay puts a picture one row and one column in. The floor
// therefore covers rows and columns 2 to 10, and the player stands at (6, 6).
const GridPicture kRoom = {
	"###########",
	"#.........#",
	"#.........#",
	"#.........#",
	"#.........#",
	"#....@....#",
	"#.........#",
	"#.........#",
	"#.........#",
	"#.........#",
	"###########",
};

// Swaps the game's global tables for small ones owned by the fixture. A test adds races with
// race(), calls build_table() if anything in it draws a race, then lays a map and places monsters.
// Derived fixtures must run this SetUp first, because it sizes the race table that race() writes
// into.
class Place : public ::testing::Test {
protected:
	void SetUp() override
	{
		grid_reset();
		*p_ptr = player_type{};
		limits_.r_max = R_MAX;
		limits_.m_max = M_MAX;
		// z_info points at the member, so a test can lower limits_.m_max in mid-test and the
		// placement code sees it at once.
		z_info = &limits_;
		races_.assign(R_MAX, monster_race{});
		r_info = races_.data();
		// Offset 0 holds an empty string, so a name offset of 0 can mean that the race has no
		// name.
		names_.assign(1, '\0');
		monsters_.assign(M_MAX, monster_type{});
		m_list = monsters_.data();
		// m_max is one past the highest slot in use. Starting at 1 keeps slot 0 free and puts the
		// first monster in slot 1.
		m_max = 1;
		m_cnt = 0;
		num_repro = 0;
		rating = 0;
		monster_level = 0;
		repair_mflag_born = repair_mflag_nice = shimmer_monsters = false;
		Rand_quick = false;
		// The fixed seed makes the draws that no test scripts come out the same on each run.
		Rand_state_init(4242);
	}

	// A plain race: 1d1 hit points, and a speed with no spread, so a new
	// monster draws only its energy.
	monster_race &race(int idx, const char *name, char glyph, int level, u32b f1 = 0)
	{
		// The returned reference stays good for the whole test, since races_ keeps its size. That
		// lets callers chain a change, as in race(...).cur_num = 1.
		monster_race &r = races_[idx];
		r = monster_race{};
		r.name = static_cast<u32b>(names_.size());
		names_.insert(names_.end(), name, name + std::strlen(name) + 1);
		// Growing names_ may move its storage, so the global pointer is set again after each name.
		r_name = names_.data();
		r.d_char = glyph;
		r.level = static_cast<byte>(level);
		// Rarity 1 gives the race the full weight of 100 in build_table().
		r.rarity = 1;
		r.hdice = r.hside = 1;
		r.speed = 100;
		r.flags1 = f1;
		r.max_num = (f1 & RF1_UNIQUE) ? 1 : 100;
		return r;
	}

	// The allocation table of the named races, by level.
	void build_table()
	{
		// Call this after the last race() of a setup: the rows copy level and rarity, so a race
		// added or changed later is not seen by the draw. The scan stops before index 609.
		table_.clear();
		for (int i = 1; i < R_MAX - 1; i++) {
			const monster_race &r = races_[i];
			// A rarity of 0 has to be skipped here, because the weight below divides by it.
			if (!r.name || !r.rarity) continue;
			alloc_entry e{};
			e.index = static_cast<s16b>(i);
			e.level = r.level;
			// Whole-number division: rarity 1 gives 100, rarity 3 gives 33. The three weights
			// start equal; the filter later rewrites prob2, and each draw rewrites prob3.
			e.prob1 = e.prob2 = e.prob3 = static_cast<byte>(100 / r.rarity);
			table_.push_back(e);
		}
		// The sort is stable so that races of equal level stay in index order. Tests that script a
		// pick count on this to know which row a number falls in.
		std::stable_sort(table_.begin(), table_.end(),
		                 [](const alloc_entry &a, const alloc_entry &b) { return a.level < b.level; });
		alloc_race_table = table_.data();
		alloc_race_size = static_cast<s16b>(table_.size());
	}

	// The races the last draw could pick at this level.
	RaceSet drawable(int level) const
	{
		// get_mon_num leaves its verdict in prob3, with 0 for a refused race, so this must run
		// after the draw. Rows above the drawn level are not visited and keep an old prob3, hence
		// the check on level.
		RaceSet out;
		for (const alloc_entry &e : table_)
			if (e.level <= level && e.prob3) out.insert(e.index);
		return out;
	}

	RaceSet live_races() const
	{
		// A slot below m_max whose r_idx is 0 holds no monster and is skipped.
		RaceSet out;
		for (int i = 1; i < m_max; i++)
			if (m_list[i].r_idx) out.insert(m_list[i].r_idx);
		return out;
	}

	int live_of(int r_idx) const
	{
		// Meant for real races; an r_idx of 0 would count the free slots instead.
		int n = 0;
		for (int i = 1; i < m_max; i++) n += (m_list[i].r_idx == r_idx);
		return n;
	}

	// Every live monster stands on a free floor grid that holds it.
	void expect_consistent() const
	{
		// Checks the link from list to grid for each live slot, then that m_cnt agrees with the
		// number of live slots found.
		int live = 0;
		for (int i = 1; i < m_max; i++) {
			const monster_type &m = m_list[i];
			if (!m.r_idx) continue;
			live++;
			EXPECT_EQ(cave_m_idx[m.fy][m.fx], i);
			EXPECT_FALSE(cave_info[m.fy][m.fx] & CAVE_WALL) << m.fy << "," << m.fx;
		}
		EXPECT_EQ(live, m_cnt);
	}

	// The globals point into these members. They are declared before the guards, and members are
	// destroyed in reverse order, so the guards go first, while this storage still exists.
	maxima limits_{};
	std::vector<monster_race> races_;
	std::vector<char> names_;
	std::vector<monster_type> monsters_;
	std::vector<alloc_entry> table_;

private:
	// Guards are built before SetUp runs, so they hold the values from before the test. A test
	// that changes another global needs a guard for it here.
	LevelGuard keep_level_;
	RandGuard keep_rand_;
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_other_{*op_ptr};  // the cheat options
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(r_name)> keep_r_name_{r_name};
	GlobalGuard<decltype(m_list)> keep_m_{m_list};
	GlobalGuard<decltype(m_max)> keep_m_max_{m_max};
	GlobalGuard<decltype(m_cnt)> keep_m_cnt_{m_cnt};
	GlobalGuard<decltype(num_repro)> keep_repro_{num_repro};
	GlobalGuard<decltype(rating)> keep_rating_{rating};
	GlobalGuard<decltype(monster_level)> keep_level_number_{monster_level};
	GlobalGuard<decltype(repair_mflag_born)> keep_born_{repair_mflag_born};
	GlobalGuard<decltype(repair_mflag_nice)> keep_nice_{repair_mflag_nice};
	GlobalGuard<decltype(shimmer_monsters)> keep_shimmer_{shimmer_monsters};
	GlobalGuard<decltype(get_mon_num_hook)> keep_filter_{get_mon_num_hook};
	GlobalGuard<decltype(alloc_race_table)> keep_table_{alloc_race_table};
	GlobalGuard<decltype(alloc_race_size)> keep_table_size_{alloc_race_size};
	GlobalGuard<decltype(summon_kin_type)> keep_kin_{summon_kin_type};
};

// ---------------------------------------------------------------- the draw

class Draw : public Place {
protected:
	void SetUp() override
	{
		Place::SetUp();
		race(1, "town rat", 'r', 0);
		race(2, "cave bat", 'b', 3);
		race(3, "deep wyrm", 'd', 20);
		// A unique counts as alive once cur_num reaches max_num, here 1 of 1. The next race is
		// dead instead, with a max_num of 0.
		race(4, "live unique", 'p', 2, RF1_UNIQUE).cur_num = 1;
		race(5, "dead unique", 'p', 2, RF1_UNIQUE).max_num = 0;
		race(6, "free unique", 'p', 2, RF1_UNIQUE);
		// At level 4 this race separates the rows by depth: depth 2 refuses it, depth 5 admits it.
		race(7, "depth bound", 'k', 4, RF1_FORCE_DEPTH);
		race(8, "duelist", 'p', 1, RF1_UNIQUE).flags8 = RF8_DUEL_MONSTER;
		// Carries RF1_FORCE_LOCATION, but its index has no location rule, so it is expected in
		// each row below that draws at level 10 or 30.
		race(300, "roamer", 'h', 5, RF1_FORCE_LOCATION);
		race(MON_ITEM_SEEKER, "seeker", 'p', 0, RF1_FORCE_LOCATION);
		// These share level 5, so within a draw only the rule tied to each index can tell them
		// apart.
		for (int r : {MON_QUEST_DROP_A, MON_WILD_GUARD, MON_LOCATION13_BOSS, MON_RETAINERS,
		              MON_GREETER, MON_LATE_BOSS_FIRST, MON_LATE_BOSS_LAST, MON_TOWN_MENACE})
			race(r, "bound", 'U', 5, RF1_FORCE_LOCATION);
		build_table();
	}
};

TEST_F(Draw, RacesOfTheLevelPassTheirRules)
{
	// level is what get_mon_num is asked for; depth and location belong to the player and feed the
	// rules.
	struct Case {
		int level, depth, location;
		RaceSet races;
	};
	// Level 0 draws level 0 races only, and deeper draws leave those out. The menace is missing
	// where depth and location are both nonzero, and the two late bosses need location 28, with 27
	// as the near miss.
	const Case cases[] = {
		{0, 0, 0, {1, MON_ITEM_SEEKER}},
		{10, 10, 0, {2, 6, 7, 300, MON_TOWN_MENACE}},
		{10, 2, 0, {2, 6, 300, MON_TOWN_MENACE}},
		{10, 0, 1, {2, 6, 300, MON_QUEST_DROP_A, MON_WILD_GUARD, MON_TOWN_MENACE}},
		{10, 5, 1, {2, 6, 7, 300, MON_QUEST_DROP_A, MON_WILD_GUARD}},
		{10, 0, 10, {2, 6, 8, 300, MON_TOWN_MENACE}},
		{10, 5, 13, {2, 6, 7, 300, MON_LOCATION13_BOSS}},
		{10, 5, 3, {2, 6, 7, 300, MON_RETAINERS}},
		{10, 5, 26, {2, 6, 7, 300, MON_GREETER}},
		{10, 5, 27, {2, 6, 7, 300}},
		{10, 5, 28, {2, 6, 7, 300, MON_LATE_BOSS_FIRST, MON_LATE_BOSS_LAST}},
		{30, 30, 0, {2, 3, 6, 7, 300, MON_TOWN_MENACE}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << "level " << c.level << " depth " << c.depth << " location " << c.location);
		p_ptr->depth = static_cast<s16b>(c.depth);
		p_ptr->location = static_cast<s16b>(c.location);
		// Both level boosts miss (the town draw makes none).
		ScriptedRand dice;
		// A 1 misses a level boost and a 0 makes it. The pick itself is not scripted, so the
		// returned race is checked only for membership in the set.
		if (c.level > 0) {
			dice.push(1);
			dice.push(1);
		}
		// The draw has to come before drawable(), which reads the weights it leaves behind.
		const s16b r = get_mon_num(c.level);
		EXPECT_EQ(drawable(c.level), c.races);
		EXPECT_TRUE(c.races.count(r)) << r;
	}
}

// Two rows of weight 100 lie at level 0, so the pick is out of 200, and 0 falls on race 1. The
// second draw, out of 100, decides on further picks, and 99 asks for none.
TEST_F(Draw, TheTownDrawIsNeverBoosted)
{
	ScriptedRand dice{0, 99};
	EXPECT_EQ(get_mon_num(0), 1);
	EXPECT_EQ(dice.ranges(), (std::vector<s32b>{200, 100}));  // straight to the pick
}

TEST_F(Draw, EachLevelBoostRaisesTheLevelItReached)
{
	// Clears the races of the fixture's setup, so that the table holds the four below and nothing
	// else.
	std::fill(races_.begin(), races_.end(), monster_race{});
	race(1, "four", 'a', 4);
	race(2, "seven", 'a', 7);
	race(3, "ten", 'a', 10);
	race(4, "eleven", 'a', 11);
	build_table();
	struct Case {
		s32b first, second;
		RaceSet races;
	};
	// 4 + (4/4 + 2) = 7, then 7 + (7/4 + 2) = 10.
	const Case cases[] = {
		{1, 1, {1}}, {0, 1, {1, 2}}, {1, 0, {1, 2}}, {0, 0, {1, 2, 3}},
	};
	for (const Case &c : cases) {
		// The draw writes prob3 only for rows up to the level it reached. Zeroing first makes the
		// rows beyond it read as refused instead of keeping the weight from build_table().
		for (alloc_entry &e : table_) e.prob3 = 0;
		ScriptedRand dice{c.first, c.second};
		get_mon_num(4);
		// Asking for level 11 lets all four rows through, so the result depends on the draw alone.
		// The race at level 11 stays out even after both boosts.
		EXPECT_EQ(drawable(11), c.races) << c.first << c.second;
	}
}

// The draw after the first pick sets how many more follow: 60 or above means none, 59 one more, 9
// two more. Each later pick replaces the kept race unless it is shallower.
TEST_F(Draw, LaterPicksWinWhenAtLeastAsDeep)
{
	std::fill(races_.begin(), races_.end(), monster_race{});
	race(1, "shallow", 'a', 1);
	race(2, "level", 'a', 1);
	race(3, "deep", 'a', 2);
	build_table();  // rows: 1 (0-99), 2 (100-199), 3 (200-299)
	struct Case {
		std::vector<s32b> picks;  // first pick, p, then the later picks
		int race;
	};
	// In the last row, picks 0, 0 and 150 give race 1, race 1 again, then race 2 of the same
	// level, so 2 wins. In the row before it, 250 keeps race 3 and the shallower third pick loses.
	const Case cases[] = {
		{{0, 60}, 1},           // one pick only
		{{0, 59, 250}, 3},      // a deeper second pick wins
		{{250, 59, 0}, 3},      // a shallower one loses
		{{0, 59, 150}, 2},      // a tie goes to the new pick
		{{0, 9, 250, 0}, 3},    // the third pick must beat the kept one
		{{0, 9, 0, 150}, 2},
	};
	for (const Case &c : cases) {
		// Both boosts miss, and level 5 takes in all three rows.
		ScriptedRand dice{1, 1};
		for (s32b v : c.picks) dice.push(v);
		EXPECT_EQ(get_mon_num(5), c.race) << c.picks[0] << " " << c.picks[1];
		// A script read to its end shows that the later picks really took place.
		EXPECT_EQ(dice.remaining(), 0u);
	}
}

TEST_F(Draw, FilterHookShapesTheDrawUntilPreparedAgain)
{
	// Setting the hook is not enough: get_mon_num_prep applies it to prob2, which the draw then
	// works from. Clearing the hook likewise needs another prep to bring prob2 back to prob1.
	get_mon_num_hook = [](int r_idx) { return r_idx == 2; };
	get_mon_num_prep();
	for (int i = 0; i < 20; i++) EXPECT_EQ(get_mon_num(10), 2);
	get_mon_num_hook = nullptr;
	get_mon_num_prep();
	for (const alloc_entry &e : table_) EXPECT_EQ(e.prob2, e.prob1);
}

TEST_F(Draw, NothingBelowTheFirstRowOrInAnEmptyTable)
{
	std::fill(races_.begin(), races_.end(), monster_race{});
	race(1, "deep", 'a', 5);
	build_table();
	// The boosts must miss here: one hit would give 3 + (3/4 + 2) = 5 and reach the only row.
	ScriptedRand dice{1, 1};
	EXPECT_EQ(get_mon_num(3), 0);
	// The row is still in memory; the size alone tells the draw that the table is empty.
	alloc_race_size = 0;
	EXPECT_EQ(get_mon_num(3), 0);
}

// ------------------------------------------------------- one monster placed

class PlaceOne : public Place {
protected:
	void SetUp() override
	{
		Place::SetUp();
		// Laid at offset 0, 0, so the coordinates in the tests can be read straight off the
		// picture: player at (2, 2), monster at (2, 4).
		grid_lay({
			"#######",
			"#.....#",
			"#.@.m.#",
			"#.....#",
			"#######",
		}, 0, 0);
		cave_set_feat(3, 5, FEAT_WARD_GLYPH);
		race(1, "kobold", 'k', 1);
		race(4, "live unique", 'p', 2, RF1_UNIQUE).cur_num = 1;
		race(5, "dead unique", 'p', 2, RF1_UNIQUE).max_num = 0;
		race(6, "free unique", 'p', 2, RF1_UNIQUE);
		race(7, "depth bound", 'k', 4, RF1_FORCE_DEPTH);
		race(8, "duelist", 'p', 1, RF1_UNIQUE).flags8 = RF8_DUEL_MONSTER;
		// A level without a name, to show that a missing name alone is enough for a refusal.
		races_[9].level = 1;  // no name
		// Level 0 keeps these races from adding to the level rating, whatever depth a case uses.
		race(MON_QUEST_DROP_A, "quest boss", 'U', 0, RF1_FORCE_LOCATION);
		race(MON_WILD_GUARD, "guard", 'p', 0, RF1_FORCE_LOCATION);
		race(MON_LATE_BOSS_FIRST, "late boss", 'U', 0, RF1_FORCE_LOCATION);
		race(MON_TOWN_MENACE, "menace", 'U', 0, RF1_FORCE_LOCATION | RF1_UNIQUE);
		race(MON_COURIER, "courier", 'p', 0);
	}
};

TEST_F(PlaceOne, RefusalsOfGridAndRace)
{
	struct Case {
		const char *what;
		int y, x, r_idx;
		int depth, location, game;
		bool placed;
	};
	// Grid refusals come first, then refusals by the race record, then rules that depend on depth,
	// location or game type. Most refusals sit next to a case that differs in one value and
	// succeeds, such as depth 3 and 4 for the level 4 race.
	const Case cases[] = {
		{"floor", 2, 3, 1, 0, 0, GAME_CLASSICAL, true},
		{"row past the level", 66, 3, 1, 0, 0, GAME_CLASSICAL, false},
		{"column past the level", 2, 198, 1, 0, 0, GAME_CLASSICAL, false},
		{"negative row", -1, 3, 1, 0, 0, GAME_CLASSICAL, false},
		{"wall", 0, 0, 1, 0, 0, GAME_CLASSICAL, false},
		{"the player", 2, 2, 1, 0, 0, GAME_CLASSICAL, false},
		{"a monster", 2, 4, 1, 0, 0, GAME_CLASSICAL, false},
		{"glyph of warding", 3, 5, 1, 0, 0, GAME_CLASSICAL, false},
		{"race 0", 2, 3, 0, 0, 0, GAME_CLASSICAL, false},
		{"race past the table", 2, 3, R_MAX, 0, 0, GAME_CLASSICAL, false},
		{"unnamed race", 2, 3, 9, 0, 0, GAME_CLASSICAL, false},
		{"unique alive", 2, 3, 4, 0, 0, GAME_CLASSICAL, false},
		{"unique dead", 2, 3, 5, 0, 0, GAME_CLASSICAL, false},
		{"unique free", 2, 3, 6, 0, 0, GAME_CLASSICAL, true},
		{"forced depth, too shallow", 2, 3, 7, 3, 0, GAME_CLASSICAL, false},
		{"forced depth, deep enough", 2, 3, 7, 4, 0, GAME_CLASSICAL, true},
		{"duelist outside the arena", 2, 3, 8, 0, 0, GAME_CLASSICAL, false},
		{"duelist in the arena", 2, 3, 8, 0, 10, GAME_CLASSICAL, true},
		{"quest boss away, quest game", 2, 3, MON_QUEST_DROP_A, 0, 0, GAME_QUEST, false},
		{"quest boss home, quest game", 2, 3, MON_QUEST_DROP_A, 0, 1, GAME_QUEST, true},
		{"quest boss away, classical", 2, 3, MON_QUEST_DROP_A, 0, 0, GAME_CLASSICAL, true},
		{"wild guard away, quest game", 2, 3, MON_WILD_GUARD, 0, 0, GAME_QUEST, true},
		{"late boss at 27", 2, 3, MON_LATE_BOSS_FIRST, 0, 27, GAME_QUEST, false},
		{"late boss at 28", 2, 3, MON_LATE_BOSS_FIRST, 0, 28, GAME_QUEST, true},
		{"menace in the dungeon", 2, 3, MON_TOWN_MENACE, 3, 5, GAME_QUEST, false},
		{"menace at depth 0", 2, 3, MON_TOWN_MENACE, 0, 5, GAME_QUEST, true},
		{"courier not ordered", 2, 3, MON_COURIER, 0, 0, GAME_CLASSICAL, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		// Each case starts from an empty list, so m_cnt afterwards is exactly 0 or 1.
		wipe_m_list();
		cave_m_idx[2][4] = 1;  // the drawn monster, not in the list
		rating = 0;
		p_ptr->depth = static_cast<s16b>(c.depth);
		p_ptr->location = static_cast<s16b>(c.location);
		p_ptr->what_game_type = static_cast<s16b>(c.game);
		EXPECT_EQ(place_monster_one(c.y, c.x, c.r_idx, false), c.placed);
		EXPECT_EQ(m_cnt, c.placed ? 1 : 0);
		// A refusal must come before the rating is touched. The uniques of level 2 would otherwise
		// raise it at depth 0.
		if (!c.placed) {
			EXPECT_EQ(rating, 0);
		}
	}
}

TEST_F(PlaceOne, CourierComesOncePerDelivery)
{
	// An order is open but its time has not run out, so the courier is refused and the order stays
	// open.
	p_ptr->allow_delivery = true;
	p_ptr->delivery_time = 5;
	EXPECT_FALSE(place_monster_one(2, 3, MON_COURIER, false));
	EXPECT_TRUE(p_ptr->allow_delivery);

	p_ptr->delivery_time = 0;
	EXPECT_TRUE(place_monster_one(2, 3, MON_COURIER, false));
	EXPECT_FALSE(p_ptr->allow_delivery);
	// The grid is free and the courier is not a unique, so this refusal comes from the order
	// having been used up.
	EXPECT_FALSE(place_monster_one(1, 3, MON_COURIER, false));
	EXPECT_EQ(races_[MON_COURIER].cur_num, 1);
}

TEST_F(PlaceOne, CourierStillExpectedWhenTheListIsFull)
{
	// With one slot, which is slot 0, the record cannot be made. The order must be closed only
	// after a successful placement, or the delivery would be lost.
	limits_.m_max = 1;  // no slot at all
	p_ptr->allow_delivery = true;
	EXPECT_FALSE(place_monster_one(2, 3, MON_COURIER, false));
	EXPECT_TRUE(p_ptr->allow_delivery);
	EXPECT_EQ(m_cnt, 0);
	EXPECT_EQ(cave_m_idx[2][3], 0);
}

// A race deeper than the level adds the difference, 7 - 3 = 4, and a unique adds twice that, so 4
// + 8 = 12. The local lord is no deeper than the level: it is announced but adds nothing. The
// kobold does neither.
TEST_F(PlaceOne, DeepRacesRaiseTheRatingAndShowUnderCheat)
{
	race(20, "deep one", 'D', 7);
	race(21, "deep lord", 'D', 7, RF1_UNIQUE);
	race(22, "local lord", 'p', 2, RF1_UNIQUE);
	p_ptr->depth = 3;
	cheat_hear = true;
	MessageCapture log;
	ASSERT_TRUE(place_monster_one(1, 1, 20, false));
	EXPECT_EQ(rating, 4);
	ASSERT_TRUE(place_monster_one(1, 2, 21, false));
	EXPECT_EQ(rating, 12);
	ASSERT_TRUE(place_monster_one(1, 3, 22, false));
	ASSERT_TRUE(place_monster_one(1, 4, 1, false));
	EXPECT_EQ(rating, 12);
	EXPECT_EQ(log.messages(), (std::vector<std::string>{
		"Deep Monster (deep one).", "Deep Unique (deep lord).", "Unique (local lord)."}));
}

TEST_F(PlaceOne, NewRecordFromTheRaceAndTheDice)
{
	monster_race &r = race(10, "sleeper", 'z', 1, RF1_FORCE_SLEEP);
	r.sleep = 10;
	r.hdice = 3;
	r.hside = 4;
	r.speed = 110;  // spread of one either way
	{
		// sleep 2*10 + 7 + 1; hit dice 2+4+1; spread -1; energy 42
		ScriptedRand dice{7, 1, 3, 0, 0, 42};
		ASSERT_TRUE(place_monster_one(1, 1, 10, true));
		// The ranges fix the order of the draws: sleep, three hit dice, speed spread, energy.
		// Adding or moving a draw in placement breaks this script.
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100, 4, 4, 4, 3, 100}));
	}
	const monster_type &m = m_list[cave_m_idx[1][1]];
	EXPECT_EQ(m.r_idx, 10);
	EXPECT_EQ(m.csleep, 28);
	EXPECT_EQ(m.hp, 7);
	EXPECT_EQ(m.maxhp, 7);
	EXPECT_EQ(m.mspeed, 109);
	EXPECT_EQ(m.energy, 42);
	// RF1_FORCE_SLEEP is what adds MFLAG_NICE; the second monster lacks the flag and gets
	// MFLAG_BORN alone.
	EXPECT_EQ(m.mflag, MFLAG_BORN | MFLAG_NICE);
	EXPECT_TRUE(repair_mflag_born);
	EXPECT_TRUE(repair_mflag_nice);
	EXPECT_EQ(r.cur_num, 1);

	// Awake when not asked to sleep; full hit points; a unique has no spread.
	r.flags1 = RF1_FORCE_MAXHP | RF1_UNIQUE;
	// One is alive already, and a unique is refused once cur_num reaches max_num, so 2 leaves room
	// for another.
	r.max_num = 2;
	{
		ScriptedRand dice{5};
		ASSERT_TRUE(place_monster_one(1, 2, 10, false));
		// Energy is the single draw left: 3 dice of 4 sides at full value give 12 without rolling.
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100}));
	}
	const monster_type &u = m_list[cave_m_idx[1][2]];
	EXPECT_EQ(u.csleep, 0);
	EXPECT_EQ(u.hp, 12);
	EXPECT_EQ(u.mspeed, 110);
	EXPECT_EQ(u.mflag, MFLAG_BORN);
}

TEST_F(PlaceOne, SpeedStaysInsideTheEnergyTable)
{
	race(10, "blur", 'b', 1).speed = 199;  // spread of four either way
	// 1d1 hit points take no draw, so 8 is the spread: the top of 0 to 8, meaning +4. The sum of
	// 203 is held at 199.
	ScriptedRand dice{8, 0};
	ASSERT_TRUE(place_monster_one(1, 1, 10, false));
	EXPECT_EQ(m_list[cave_m_idx[1][1]].mspeed, 199);
}

TEST_F(PlaceOne, HitPointsBeyondTheRecordAreHeldAtItsLimit)
{
	monster_race &r = race(10, "titan", 'P', 1, RF1_FORCE_MAXHP);
	// 255 * 255 = 65025, beyond what a signed 16-bit field can hold.
	r.hdice = r.hside = 255;
	ASSERT_TRUE(place_monster_one(1, 1, 10, false));
	EXPECT_EQ(m_list[cave_m_idx[1][1]].maxhp, 32767);
}

TEST_F(PlaceOne, BreedersAndShimmerAreCounted)
{
	// Placement itself counts the breeder in num_repro, and RF1_ATTR_MULTI is what switches
	// shimmer_monsters on.
	race(10, "worm", 'w', 1).flags2 = RF2_MULTIPLY;
	race(11, "shimmer", 'v', 1, RF1_ATTR_MULTI);
	ASSERT_TRUE(place_monster_one(1, 1, 10, false));
	EXPECT_EQ(num_repro, 1);
	EXPECT_FALSE(shimmer_monsters);
	ASSERT_TRUE(place_monster_one(1, 2, 11, false));
	EXPECT_TRUE(shimmer_monsters);
}

// ------------------------------------------------------- groups and escorts

TEST_F(Place, GroupFillsFreeFloorAroundItsLeader)
{
	grid_lay(kRoom);
	race(10, "jackal", 'C', 5, RF1_FRIENDS);
	// Depth equals the race's level, so no size adjustment is drawn after the 12.
	p_ptr->depth = 5;
	ScriptedRand dice{0, 12};  // leader's energy, then a size of 13
	ASSERT_TRUE(place_monster_aux(2, 2, 10, false, true));
	EXPECT_EQ(live_of(10), 13);
	expect_consistent();
	for (int i = 1; i < m_max; i++) EXPECT_LE(distance(2, 2, m_list[i].fy, m_list[i].fx), 4);
}

TEST_F(Place, GroupNeverOutgrowsItsRoom)
{
	grid_lay({
		"#####",
		"#...#",
		"##.##",
		"#####",
	});
	// Depth 30 against level 5 enlarges the group to 25, but the map has four floor grids. Growth
	// must end when no free grid is left.
	race(10, "jackal", 'C', 5, RF1_FRIENDS);
	p_ptr->depth = 30;
	ScriptedRand dice{0, 12, 11};  // 13 + 12
	ASSERT_TRUE(place_monster_aux(2, 2, 10, false, true));
	EXPECT_EQ(live_of(10), 4);
	expect_consistent();
}

TEST_F(Place, DeepGroupCanShrinkToItsLeader)
{
	grid_lay(kRoom);
	race(10, "wolf", 'C', 13, RF1_FRIENDS);
	p_ptr->depth = 0;
	// A race deeper than the level has its group cut. Here the cut takes the whole 13, and the
	// size is held at one, the leader.
	ScriptedRand dice{0, 12, 12};  // 13 - 13
	ASSERT_TRUE(place_monster_aux(2, 2, 10, false, true));
	EXPECT_EQ(live_of(10), 1);
}

TEST_F(Place, GroupMembersAddNothingToTheRating)
{
	grid_lay(kRoom);
	race(10, "wolf", 'C', 5, RF1_FRIENDS);
	p_ptr->depth = 3;
	ScriptedRand dice{0, 12, 0};  // 13 - 1
	ASSERT_TRUE(place_monster_aux(2, 2, 10, false, true));
	EXPECT_EQ(live_of(10), 12);
	// The leader alone adds 5 - 3 = 2. If all twelve counted, the rating would be 24.
	EXPECT_EQ(rating, 2);
}

TEST_F(Place, WithoutGrpTheRaceComesAlone)
{
	grid_lay(kRoom);
	race(10, "jackal", 'C', 0, RF1_FRIENDS | RF1_ESCORT);
	// The pup shares the leader's glyph and level, so it could serve as an escort; it stays away
	// because the last argument is false.
	race(11, "pup", 'C', 0);
	build_table();
	ASSERT_TRUE(place_monster_aux(2, 2, 10, false, false));
	EXPECT_EQ(m_cnt, 1);
}

TEST_F(Place, EscortsAreKinNoDeeperThanTheLeader)
{
	grid_lay(kRoom);
	race(10, "orc captain", 'o', 10, RF1_ESCORT);
	// Of these four only the soldier fits. The warlord is deeper than the captain, the hero is
	// unique, and the goblin has another glyph.
	race(11, "orc soldier", 'o', 5);
	race(12, "orc warlord", 'o', 12);
	race(13, "orc hero", 'o', 5, RF1_UNIQUE);
	race(14, "goblin", 'g', 5);
	build_table();
	p_ptr->depth = 10;
	ASSERT_TRUE(place_monster_aux(5, 5, 10, true, true));
	EXPECT_EQ(live_races(), (RaceSet{10, 11}));
	EXPECT_GT(live_of(11), 1);
	for (int i = 1; i < m_max; i++) EXPECT_LE(distance(5, 5, m_list[i].fy, m_list[i].fx), 3);
	expect_consistent();
	// Choosing escorts borrows the filter hook. It must be cleared and the table prepared again,
	// or later draws would still be limited to kin of this leader.
	EXPECT_EQ(get_mon_num_hook, nullptr);
	for (const alloc_entry &e : table_) EXPECT_EQ(e.prob2, e.prob1);
}

TEST_F(Place, EscortsLeaderBringsGroupsOfEscorts)
{
	grid_lay(kRoom);
	race(10, "orc captain", 'o', 10, RF1_ESCORT);
	race(11, "orc soldier", 'o', 10);
	build_table();
	p_ptr->depth = 10;
	ASSERT_TRUE(place_monster_aux(5, 5, 10, false, true));
	// Counted before the list is wiped, as the baseline of escorts that come singly.
	const int plain = live_of(11);

	wipe_m_list();
	races_[10].flags1 |= RF1_ESCORTS;
	ASSERT_TRUE(place_monster_aux(5, 5, 10, false, true));
	EXPECT_GT(live_of(11), plain);
	expect_consistent();
}

TEST_F(Place, NoEscortRaceLeavesTheLeaderAlone)
{
	grid_lay(kRoom);
	race(10, "orc captain", 'o', 10, RF1_ESCORT);
	race(11, "goblin", 'g', 5);
	build_table();
	// Finding no escort is not a failure: the leader stays and the call succeeds. The captain
	// matches its own glyph and level, yet brings no second captain.
	ASSERT_TRUE(place_monster_aux(5, 5, 10, false, true));
	EXPECT_EQ(m_cnt, 1);
	EXPECT_EQ(get_mon_num_hook, nullptr);
}

TEST_F(Place, PlaceMonsterDrawsAtTheMonsterLevel)
{
	grid_lay(kRoom);
	race(10, "rat", 'r', 0);
	race(11, "orc", 'o', 8);
	build_table();
	monster_level = 8;
	p_ptr->depth = 8;
	for (int x = 2; x <= 10; x++) ASSERT_TRUE(place_monster(2, x, false, false));
	EXPECT_EQ(live_races(), (RaceSet{11}));
	// The player's depth is still 8, so the rat shows that monster_level decides the draw and not
	// the depth.
	monster_level = 0;
	EXPECT_TRUE(place_monster(3, 2, false, false));
	EXPECT_EQ(m_list[cave_m_idx[3][2]].r_idx, 10);
}

// ---------------------------------------------------------- random arrivals

TEST_F(Place, ArrivalsComeOnFreeFloorFarFromThePlayer)
{
	grid_lay(kRoom);
	race(10, "rat", 'r', 0);
	build_table();
	// Puts an object in a far corner, a grid that would qualify by distance, so the check on
	// cave_o_idx has something to catch.
	grid_drop_object(2, 10);
	for (int i = 0; i < 20; i++) ASSERT_TRUE(alloc_monster(3, false));
	for (int i = 1; i < m_max; i++) {
		const monster_type &m = m_list[i];
		EXPECT_GT(distance(m.fy, m.fx, p_ptr->py, p_ptr->px), 3);
		EXPECT_EQ(cave_feat[m.fy][m.fx], FEAT_FLOOR);
		EXPECT_EQ(cave_o_idx[m.fy][m.fx], 0);
	}
	expect_consistent();
}

TEST_F(Place, ArrivalsRefusedUnderTheBarrierOrAwayFromTheDungeon)
{
	grid_lay(kRoom);
	race(10, "rat", 'r', 0);
	build_table();
	p_ptr->kekkai = 3;
	EXPECT_FALSE(alloc_monster(0, false));
	// The barrier is lifted again so that the second refusal can come only from the location.
	p_ptr->kekkai = 0;
	p_ptr->location = 2;
	EXPECT_FALSE(alloc_monster(0, false));
	EXPECT_EQ(m_cnt, 0);
}

TEST_F(Place, NoRoomForAnArrivalWarnsOnlyUnderCheat)
{
	grid_lay(kRoom);
	race(10, "rat", 'r', 0);
	build_table();
	MessageCapture log;
	// The player stands in the middle of a nine by nine room, so no grid lies more than 10 away.
	EXPECT_FALSE(alloc_monster(10, false));
	EXPECT_TRUE(log.messages().empty());
	cheat_xtra = true;
	EXPECT_FALSE(alloc_monster(10, false));
	EXPECT_EQ(log.messages(), (std::vector<std::string>{"Warning! Could not allocate a new monster."}));
}

// ----------------------------------------------------------------- summons

class Summon : public Place {
protected:
	// One race or more for each kind of summon, all at level 1 so that level does not affect the
	// choice. Several are near misses, such as the goon boss with a goon's glyph and the lizard
	// with a frog's.
	void SetUp() override
	{
		Place::SetUp();
		grid_lay(kRoom);
		race(10, "goon", 'a', 1);
		race(11, "goon boss", 'a', 1, RF1_UNIQUE);
		race(12, "spider", 'S', 1);
		race(13, "dog", 'C', 1);
		race(14, "zephyr hound", 'Z', 1);
		race(15, "hydra", 'M', 1);
		race(16, "angel", 'A', 1);
		race(17, "imp", 'u', 1).flags3 = RF3_DEMON;
		race(18, "demon lord", 'U', 1, RF1_UNIQUE);
		race(19, "zombie", 'z', 1).flags3 = RF3_UNDEAD;
		race(20, "lich", 'L', 1).flags3 = RF3_UNDEAD;
		race(21, "wraith lord", 'W', 1, RF1_UNIQUE).flags3 = RF3_UNDEAD;
		race(22, "vampire", 'V', 1).flags3 = RF3_UNDEAD;
		race(23, "drake", 'd', 1).flags3 = RF3_DRAGON;
		race(24, "great wyrm", 'D', 1, RF1_UNIQUE).flags3 = RF3_DRAGON;
		race(25, "frog", 'R', 1).flags3 = RF3_FROG;
		race(26, "lizard", 'R', 1);
		race(27, "hermit", 'p', 1, RF1_UNIQUE).flags2 = RF2_NO_SUMMON;
		build_table();
	}

	// How often each race came in many summons of a kind, one at a time.
	std::map<int, int> summon_counts(int type, int lev = 0)
	{
		// With 18 equal rows, the chance that 300 draws miss a given race is about (17/18)^300,
		// less than one in ten million, so the set of races seen can be compared exactly.
		std::map<int, int> seen;
		for (int i = 0; i < 300; i++) {
			// Wiping each time puts the arrival in slot 1, where the checks below look for it.
			wipe_m_list();
			if (summon_specific(p_ptr->py, p_ptr->px, lev, type)) {
				EXPECT_EQ(m_cnt, 1);
				seen[m_list[1].r_idx]++;
				EXPECT_LE(distance(m_list[1].fy, m_list[1].fx, p_ptr->py, p_ptr->px), 2);
				EXPECT_EQ(m_list[1].csleep, 0);
			}
		}
		return seen;
	}

	RaceSet summoned(int type)
	{
		RaceSet out;
		for (const auto &[r, n] : summon_counts(type)) out.insert(r);
		return out;
	}
};

TEST_F(Summon, EachKindBringsItsRaces)
{
	struct Case {
		int type;
		RaceSet races;
	};
	// Plain kinds leave uniques out. The HI kinds go by glyph and let them in: the demon lord has
	// no RF3_DEMON, and the zombie is undead but not among the high undead. An unknown kind such
	// as 99 brings nothing.
	const Case cases[] = {
		{SUMMON_GOON, {10}},
		{SUMMON_SPIDER, {12}},
		{SUMMON_HOUND, {13, 14}},
		{SUMMON_HYDRA, {15}},
		{SUMMON_ANGEL, {16}},
		{SUMMON_DEMON, {17}},
		{SUMMON_UNDEAD, {19, 20, 22}},
		{SUMMON_DRAGON, {23}},
		{SUMMON_HI_DEMON, {18}},
		{SUMMON_HI_UNDEAD, {20, 21, 22}},
		{SUMMON_HI_DRAGON, {24}},
		{SUMMON_WRAITH, {21}},
		{SUMMON_UNIQUE, {11, 18, 21, 24, 27}},
		{SUMMON_FROG, {25}},
		{99, {}},
	};
	for (const Case &c : cases) EXPECT_EQ(summoned(c.type), c.races) << "kind " << c.type;

	// Kin go by glyph, so the lizard joins the frog. SUMMON_ANY then has to bring each of races 10
	// to 27, which makes 18.
	summon_kin_type = 'R';
	EXPECT_EQ(summoned(SUMMON_KIN), (RaceSet{25, 26}));
	EXPECT_EQ(summoned(SUMMON_ANY).size(), 18u);
}

TEST_F(Summon, SummonsDrawAtHalfTheDepthAndLevelPlusFive)
{
	race(30, "deep spider", 'S', 14);
	race(31, "deepest spider", 'S', 25);  // beyond both level boosts
	build_table();
	p_ptr->depth = 10;
	// (10 + 8) / 2 + 5 = 14: the deep spider comes often, not only after a
	// lucky level boost.
	std::map<int, int> n = summon_counts(SUMMON_SPIDER, 8);
	// The size must be checked before the lines below, because indexing a map adds the missing
	// key. For the same reason the last check uses count().
	EXPECT_EQ(n.size(), 2u);
	EXPECT_GT(n[30], 100);
	EXPECT_GT(n[12], 0);
	EXPECT_EQ(n.count(31), 0u);
}

TEST_F(Summon, NoSummonOntoWardingOrUnderTheBarrier)
{
	grid_lay({
		"#####",
		"#...#",
		"#.@.#",
		"#...#",
		"#####",
	}, 0, 0);
	// Puts a glyph on all eight grids around the player, which leaves the closed room without a
	// grid to summon onto.
	for (int y = 1; y <= 3; y++)
		for (int x = 1; x <= 3; x++)
			if (y != 2 || x != 2) cave_set_feat(y, x, FEAT_WARD_GLYPH);
	EXPECT_FALSE(summon_specific(2, 2, 0, SUMMON_ANY));
	EXPECT_EQ(m_cnt, 0);

	grid_lay(kRoom);
	p_ptr->kekkai = 1;
	EXPECT_FALSE(summon_specific(p_ptr->py, p_ptr->px, 0, SUMMON_ANY));
	EXPECT_EQ(m_cnt, 0);
	// Failed summons must not leave their filter behind either.
	EXPECT_EQ(get_mon_num_hook, nullptr);
}

// ----------------------------------------------------------------- breeding

TEST_F(Place, OffspringIsAwakeAloneAndNextToItsParent)
{
	grid_lay(kRoom);
	// RF1_FRIENDS would bring a group if breeding asked for one. The sleep value would likewise
	// give a sleeping child more than 20 turns.
	monster_race &r = race(10, "louse", 'I', 1, RF1_FRIENDS);
	r.flags2 = RF2_MULTIPLY;
	r.sleep = 10;
	ASSERT_TRUE(place_monster_one(2, 2, 10, true));
	const int parent = cave_m_idx[2][2];
	ASSERT_TRUE(multiply_monster(parent));
	EXPECT_EQ(m_cnt, 2);
	EXPECT_EQ(num_repro, 2);
	// The list grows at its end, so the child takes the slot after its parent.
	const monster_type &child = m_list[parent + 1];
	EXPECT_EQ(child.r_idx, 10);
	EXPECT_EQ(child.csleep, 0);
	EXPECT_EQ(distance(2, 2, child.fy, child.fx), 1);
	expect_consistent();
}

TEST_F(Place, BoxedInParentHasNoOffspring)
{
	grid_lay({
		"###",
		"#.#",
		"###",
	});
	race(10, "louse", 'I', 1).flags2 = RF2_MULTIPLY;
	ASSERT_TRUE(place_monster_one(2, 2, 10, false));
	EXPECT_FALSE(multiply_monster(cave_m_idx[2][2]));
	EXPECT_EQ(m_cnt, 1);
	// The failed attempt adds no breeder; the 1 is the parent.
	EXPECT_EQ(num_repro, 1);
}

TEST_F(Place, BreedingStopsWhenTheListIsFull)
{
	grid_lay(kRoom);
	// Slots 1 to 3 are usable. The parent and two offspring fill them, and the third attempt must
	// leave both counts alone.
	limits_.m_max = 4;  // three monsters at most
	race(10, "louse", 'I', 1).flags2 = RF2_MULTIPLY;
	ASSERT_TRUE(place_monster_one(2, 2, 10, false));
	EXPECT_TRUE(multiply_monster(1));
	EXPECT_TRUE(multiply_monster(1));
	EXPECT_FALSE(multiply_monster(1));
	EXPECT_EQ(m_cnt, 3);
	EXPECT_EQ(num_repro, 3);
	expect_consistent();
}

}  // namespace
