// The monster list on a drawn map: slots and their reuse, storing and
// removal with everything that names a monster, wiping, compaction and
// packing, swaps with the player, the player's mark and carried objects.
#include "monsters/monster.h"

#include "monsters/race.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "support/message_capture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Race 0 marks an empty slot, so the usable races run from 1 to 15, and R_MAX itself is the first
// index past the table.
constexpr int R_MAX = 16;
constexpr int O_SLOTS = 32;  // the grid fixture's object storage

using Grid = std::pair<int, int>;
// Both logs fill in call order through the hooks set in SetUp. They sit at namespace scope because
// a lambda without captures cannot reach fixture members.
std::vector<Grid> redrawn;
std::vector<std::pair<int, bool>> updated;

// Laid at 0,0 the floor covers rows 1 to 4 and columns 1 to 7, with the player at row 3, column 4.
// Tests rely on these numbers directly.
const GridPicture kRoom = {
	"#########",
	"#.......#",
	"#.......#",
	"#...@...#",
	"#.......#",
	"#########",
};

class MonsterList : public ::testing::Test {
protected:
	void SetUp() override
	{
		grid_reset();
		*p_ptr = player_type{};
		limits_.r_max = R_MAX;
		// The limit is exclusive and slot 0 is never handed out, so 8 leaves seven monsters, in
		// slots 1 to 7.
		limits_.m_max = 8;
		limits_.o_max = O_SLOTS;
		z_info = &limits_;
		races_.assign(R_MAX, monster_race{});
		r_info = races_.data();
		kinds_.assign(3, object_kind{});
		kinds_[1].tval = TV_POTION;
		kinds_[2].tval = TV_SWORD;
		k_info = kinds_.data();
		// More storage than the limit needs, so a test can check the slots past m_max too.
		monsters_.assign(64, monster_type{});
		m_list = monsters_.data();
		// m_max is one past the highest slot in use, so 1 means an empty list.
		m_max = 1;
		m_cnt = 0;
		num_repro = 0;
		shimmer_monsters = false;

		for (int r = 1; r < R_MAX; r++) {
			races_[r].name = 1;
			races_[r].level = 1;
		}
		// Races 2, 3 and 4 each carry one flag with a side effect: counting in num_repro, setting
		// shimmer_monsters, and being kept longest by compaction. The other races are plain.
		races_[2].flags2 = RF2_MULTIPLY;
		races_[3].flags1 = RF1_ATTR_MULTI;
		races_[4].flags1 = RF1_QUESTOR;

		grid_lay(kRoom, 0, 0);
		redrawn.clear();
		updated.clear();
		lite_spot_hook = [](int y, int x) { redrawn.emplace_back(y, x); };
		update_mon_hook = [](int m_idx, bool full) { updated.emplace_back(m_idx, full); };
		// A fixed seed gives the same draws on every run, for the compaction tests that do not
		// script the dice.
		Rand_quick = false;
		Rand_state_init(77);
	}

	// A monster of the race on the grid; its slot.
	s16b put(int y, int x, int r_idx = 1)
	{
		monster_type n{};
		n.r_idx = static_cast<s16b>(r_idx);
		n.hp = n.maxhp = 5;
		const s16b m = monster_place(y, x, &n);
		// Slot 0 means failure, so use this helper only where placing must succeed; tests of
		// refusals call monster_place themselves.
		EXPECT_NE(m, 0) << y << "," << x;
		return m;
	}

	// A potion held by the monster; its object index.
	s16b give(int m_idx, int number = 1)
	{
		object_type o{};
		o.k_idx = 1;
		o.tval = TV_POTION;
		o.number = static_cast<byte>(number);
		// The result is not checked here, because a 0 for a full object list is something a test
		// looks for. Potions from here differ only in number, so a second one merges with the
		// first.
		return monster_carry(m_idx, &o);
	}

	// Every live monster stands where its grid says, and the counts agree.
	void expect_consistent() const
	{
		// Recounts everything from the list itself, skipping holes, and then compares with the
		// running totals that placing, deleting and packing maintain.
		int live = 0;
		std::vector<int> per_race(R_MAX);
		for (int i = 1; i < m_max; i++) {
			const monster_type &m = m_list[i];
			if (!m.r_idx) continue;
			live++;
			per_race[m.r_idx]++;
			EXPECT_EQ(cave_m_idx[m.fy][m.fx], i);
			// The chain runs through next_o_idx and ends at 0; each object on it must name this
			// slot as its holder.
			for (s16b o = m.hold_o_idx; o; o = o_list[o].next_o_idx) EXPECT_EQ(o_list[o].held_m_idx, i);
		}
		EXPECT_EQ(live, m_cnt);
		for (int r = 1; r < R_MAX; r++) EXPECT_EQ(races_[r].cur_num, per_race[r]) << "race " << r;
		// Race 2 is the only one with RF2_MULTIPLY, so its live count must equal the breeder
		// total.
		EXPECT_EQ(num_repro, per_race[2]);
	}

	maxima limits_{};
	std::vector<monster_race> races_;
	std::vector<object_kind> kinds_;
	std::vector<monster_type> monsters_;

private:
	// The guards are built before SetUp changes any global. Declared after the vectors, they are
	// destroyed before them, while the tables the globals point to still exist.
	LevelGuard keep_level_;
	RandGuard keep_rand_;
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(k_info)> keep_k_{k_info};
	GlobalGuard<decltype(m_list)> keep_m_{m_list};
	GlobalGuard<decltype(m_max)> keep_m_max_{m_max};
	GlobalGuard<decltype(m_cnt)> keep_m_cnt_{m_cnt};
	GlobalGuard<decltype(num_repro)> keep_repro_{num_repro};
	GlobalGuard<decltype(shimmer_monsters)> keep_shimmer_{shimmer_monsters};
	GlobalGuard<decltype(lite_spot_hook)> keep_spot_{lite_spot_hook};
	GlobalGuard<decltype(update_mon_hook)> keep_update_{update_mon_hook};
};

TEST_F(MonsterList, SlotsGrowToTheLimitThenReuseTheFirstFree)
{
	for (int i = 1; i <= 7; i++) EXPECT_EQ(m_pop(), i);
	EXPECT_EQ(m_max, 8);
	EXPECT_EQ(m_cnt, 7);

	// Slots count as taken once given, whether filled or not.
	m_list[5].r_idx = 0;
	m_list[3].r_idx = 0;
	for (int i = 1; i < 8; i++)
		if (i != 3 && i != 5) m_list[i].r_idx = 1;
	EXPECT_EQ(m_pop(), 3);
	// A reused slot has to be filled before the next call, since the search goes by r_idx; that is
	// why the next one found is 5.
	m_list[3].r_idx = 1;
	EXPECT_EQ(m_pop(), 5);
	m_list[5].r_idx = 1;
	// Seven slots grown plus two reused make 9: clearing r_idx by hand does not lower the count,
	// only m_pop raised it.
	EXPECT_EQ(m_cnt, 9);
}

TEST_F(MonsterList, FullListSaysSoOnlyOnceTheLevelExists)
{
	// Leaves room for slots 1 and 2 only, which the next two monsters fill.
	limits_.m_max = 3;
	put(1, 1);
	put(1, 2);
	MessageCapture log;
	EXPECT_EQ(m_pop(), 0);
	EXPECT_TRUE(log.messages().empty());
	character_dungeon = true;
	monster_type n{};
	n.r_idx = 1;
	EXPECT_EQ(monster_place(1, 3, &n), 0);
	EXPECT_EQ(log.messages(), (std::vector<std::string>{"Too many monsters!"}));
	EXPECT_EQ(m_cnt, 2);
	EXPECT_EQ(cave_m_idx[1][3], 0);
}

TEST_F(MonsterList, StoringCountsTheRaceAndUpdatesTheMonster)
{
	const s16b a = put(1, 1, 1);
	const s16b b = put(1, 2, 2);
	EXPECT_FALSE(shimmer_monsters);
	const s16b c = put(1, 3, 3);
	EXPECT_TRUE(shimmer_monsters);
	EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 3}));
	EXPECT_EQ(m_list[b].fy, 1);
	EXPECT_EQ(m_list[b].fx, 2);
	EXPECT_EQ(updated, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}}));
	expect_consistent();
}

TEST_F(MonsterList, StoringRefusesTakenGridsAndImpossibleRecords)
{
	put(1, 1);
	struct Case {
		const char *what;
		int y, x, r_idx;
	};
	// Each case breaks one condition. Grid 1,2 is free floor, so the last two can fail only
	// because of the race.
	const Case cases[] = {
		{"a monster's grid", 1, 1, 1}, {"the player's grid", 3, 4, 1},
		{"row off the level", 66, 1, 1}, {"column off the level", 1, 198, 1},
		{"negative grid", -1, -1, 1}, {"race 0", 1, 2, 0},
		{"race past the table", 1, 2, R_MAX},
	};
	for (const Case &c : cases) {
		monster_type n{};
		n.r_idx = static_cast<s16b>(c.r_idx);
		EXPECT_EQ(monster_place(c.y, c.x, &n), 0) << c.what;
	}
	EXPECT_EQ(m_cnt, 1);
	EXPECT_EQ(cave_m_idx[3][4], -1);
	expect_consistent();
}

TEST_F(MonsterList, DeletingForgetsEveryReferenceAndTheObjects)
{
	const s16b a = put(1, 1, 2);
	const s16b b = put(2, 2, 1);
	give(b);
	object_type sword{};
	sword.k_idx = 2;
	sword.tval = TV_SWORD;
	monster_carry(b, &sword);
	// The potion and the sword are different kinds and do not merge, so deletion has a chain of
	// two to free.
	ASSERT_EQ(o_cnt, 2);
	p_ptr->target_set = 1;
	p_ptr->target_who = b;
	p_ptr->target_row = 2;
	p_ptr->target_col = 2;
	p_ptr->health_who = b;
	redrawn.clear();

	delete_monster_idx(b);
	EXPECT_EQ(m_list[b].r_idx, 0);
	EXPECT_EQ(m_list[b].hold_o_idx, 0);
	EXPECT_EQ(cave_m_idx[2][2], 0);
	EXPECT_EQ(o_cnt, 0);
	EXPECT_EQ(p_ptr->target_set, 0);
	EXPECT_EQ(p_ptr->target_who, 0);
	EXPECT_EQ(p_ptr->target_row, 0);
	EXPECT_EQ(p_ptr->health_who, 0);
	EXPECT_EQ(redrawn, (std::vector<Grid>{{2, 2}}));
	expect_consistent();

	// The breeder's count goes with it; empty slots and grids are no-ops.
	delete_monster(1, 1);
	EXPECT_EQ(m_list[a].r_idx, 0);
	delete_monster_idx(a);
	// The player's grid holds -1, which is no slot number, so the call must leave that mark in
	// place.
	delete_monster(3, 4);
	delete_monster(70, 300);
	delete_monster(-1, 0);
	EXPECT_EQ(m_cnt, 0);
	EXPECT_EQ(cave_m_idx[3][4], -1);
	expect_consistent();
}

TEST_F(MonsterList, DeletingAnotherMonsterKeepsTheTarget)
{
	const s16b a = put(1, 1);
	const s16b b = put(1, 2);
	p_ptr->target_who = a;
	p_ptr->health_who = a;
	delete_monster_idx(b);
	EXPECT_EQ(p_ptr->target_who, a);
	EXPECT_EQ(p_ptr->health_who, a);
}

TEST_F(MonsterList, WipeEmptiesTheLevel)
{
	put(1, 1, 1);
	put(1, 2, 2);
	put(2, 1, 1);
	// Slots follow the order of placing, so 2 and 3 are the second and third monsters above.
	p_ptr->target_who = 2;
	p_ptr->health_who = 3;
	wipe_m_list();
	EXPECT_EQ(m_max, 1);
	EXPECT_EQ(m_cnt, 0);
	EXPECT_EQ(num_repro, 0);
	EXPECT_EQ(races_[1].cur_num, 0);
	EXPECT_EQ(races_[2].cur_num, 0);
	EXPECT_EQ(cave_m_idx[1][1], 0);
	EXPECT_EQ(cave_m_idx[1][2], 0);
	EXPECT_EQ(cave_m_idx[3][4], -1);
	EXPECT_EQ(p_ptr->target_who, 0);
	EXPECT_EQ(p_ptr->health_who, 0);
	// Goes through all 64 records, not just those below m_max, which is back at 1.
	for (const monster_type &m : monsters_) EXPECT_EQ(m.r_idx, 0);
}

TEST_F(MonsterList, PackingMovesTheLastMonstersIntoTheHoles)
{
	// Slot and column are the same number here, so each monster can be traced after the move. The
	// breeder is in slot 6, the first to be moved.
	for (int x = 1; x <= 6; x++) put(1, x, x == 6 ? 2 : 1);
	const s16b held = give(6);
	p_ptr->target_who = 6;
	p_ptr->health_who = 5;
	delete_monster_idx(2);
	delete_monster_idx(4);
	MessageCapture log;
	// Size 0 removes nobody and prints nothing; it only closes the holes.
	compact_monsters(0);

	EXPECT_TRUE(log.messages().empty());
	EXPECT_EQ(m_max, 5);
	EXPECT_EQ(m_cnt, 4);
	// From the top down: hole 4 takes the last monster (of slot 6), then
	// hole 2 the new last one (of slot 5).
	EXPECT_EQ(cave_m_idx[1][6], 4);
	EXPECT_EQ(cave_m_idx[1][5], 2);
	// Moving a monster must mend both directions of the link: the monster's chain head stays,
	// while the object's holder changes from 6 to 4.
	EXPECT_EQ(m_list[4].hold_o_idx, held);
	EXPECT_EQ(o_list[held].held_m_idx, 4);
	EXPECT_EQ(p_ptr->target_who, 4);
	EXPECT_EQ(p_ptr->health_who, 2);
	for (int i = 5; i < 8; i++) EXPECT_EQ(m_list[i].r_idx, 0);
	expect_consistent();
}

TEST_F(MonsterList, CompactionTakesTheFarAndShallowFirst)
{
	const s16b near_deep = put(1, 1);
	const s16b far_shallow = put(1, 2, 5);
	races_[1].level = 50;
	// The victim is level 1 at distance 95, against level 50 at distance 0 for the other.
	m_list[far_shallow].cdis = 95;
	MessageCapture log;
	ScriptedRand dice{99};  // the first candidate is not spared
	compact_monsters(1);
	// One draw in all, so the near, deep monster was passed over without reaching the roll.
	EXPECT_EQ(dice.ranges(), (std::vector<s32b>{100}));
	EXPECT_EQ(m_cnt, 1);
	EXPECT_EQ(m_list[near_deep].r_idx, 1);
	expect_consistent();
}

TEST_F(MonsterList, CompactionAskedForMoreThanLiveEnds)
{
	MessageCapture log;
	for (int x = 1; x <= 5; x++) put(1, x);
	// Asks for 64 with five alive, so the loop has to stop when nobody is left rather than when
	// the number is met.
	compact_monsters(64);
	EXPECT_EQ(m_cnt, 0);
	EXPECT_EQ(m_max, 1);
	EXPECT_EQ(log.messages(), (std::vector<std::string>{"Compacting monsters..."}));
	expect_consistent();
}

TEST_F(MonsterList, QuestorsOutlastTheOthers)
{
	for (int x = 1; x <= 4; x++) put(1, x);
	put(2, 1, 4);
	MessageCapture log;
	// Four is exactly the number of ordinary monsters. The questor starts in slot 5 and ends in
	// slot 1 once packing has closed the holes.
	compact_monsters(4);
	EXPECT_EQ(m_cnt, 1);
	EXPECT_EQ(m_list[1].r_idx, 4);
	expect_consistent();
}

TEST_F(MonsterList, SwapWithThePlayerMovesBoth)
{
	const s16b m = put(2, 4);
	updated.clear();
	redrawn.clear();
	// Cleared first, so the checks below see exactly the flags the swap raises.
	p_ptr->update = 0;
	p_ptr->window = 0;
	monster_swap(3, 4, 2, 4);
	EXPECT_EQ(p_ptr->py, 2);
	EXPECT_EQ(p_ptr->px, 4);
	EXPECT_EQ(cave_m_idx[2][4], -1);
	EXPECT_EQ(cave_m_idx[3][4], m);
	EXPECT_EQ(m_list[m].fy, 3);
	EXPECT_EQ(m_list[m].fx, 4);
	EXPECT_EQ(p_ptr->update, PU_PANEL | PU_VIEW | PU_DISTANCE | PU_FLOW);
	EXPECT_EQ(p_ptr->window, PW_OVERHEAD);
	EXPECT_EQ(updated, (std::vector<std::pair<int, bool>>{{m, true}}));
	EXPECT_EQ(redrawn, (std::vector<Grid>{{3, 4}, {2, 4}}));
}

TEST_F(MonsterList, SwapIntoAnEmptyGridMovesTheMonsterOnly)
{
	const s16b m = put(1, 1);
	p_ptr->update = 0;
	monster_swap(1, 1, 1, 2);
	EXPECT_EQ(cave_m_idx[1][1], 0);
	EXPECT_EQ(cave_m_idx[1][2], m);
	EXPECT_EQ(m_list[m].fx, 2);
	// With the player not involved, no view or distance update is requested.
	EXPECT_EQ(p_ptr->update, 0u);
	expect_consistent();
}

TEST_F(MonsterList, PlayerIsPlacedOnlyWhereNoMonsterStands)
{
	put(1, 1);
	EXPECT_EQ(player_place(1, 1), 0);
	EXPECT_EQ(cave_m_idx[1][1], 1);
	// Success returns -1, the same value that marks the player's grid.
	EXPECT_EQ(player_place(2, 6), -1);
	EXPECT_EQ(cave_m_idx[2][6], -1);
	EXPECT_EQ(p_ptr->py, 2);
	EXPECT_EQ(p_ptr->px, 6);
}

TEST_F(MonsterList, CarriedObjectsJoinTheChainOrMergeIntoALikeOne)
{
	const s16b m = put(1, 1);
	const s16b first = give(m, 2);
	ASSERT_NE(first, 0);
	EXPECT_EQ(o_list[first].held_m_idx, m);
	EXPECT_EQ(o_list[first].iy, 0);
	EXPECT_EQ(o_list[first].marked, 0);
	EXPECT_EQ(m_list[m].hold_o_idx, first);

	// Merging returns the index of the object already held: 2 and 3 potions become one pile of 5,
	// and no new object is used.
	EXPECT_EQ(give(m, 3), first);
	EXPECT_EQ(o_list[first].number, 5);
	EXPECT_EQ(o_cnt, 1);

	object_type sword{};
	sword.k_idx = 2;
	sword.tval = TV_SWORD;
	// A floor position and a mark are set on purpose, to show that carrying clears them.
	sword.iy = 3;
	sword.ix = 3;
	sword.marked = 1;
	const s16b second = monster_carry(m, &sword);
	ASSERT_NE(second, 0);
	// A new object goes to the head of the chain, so the order is sword, then potion.
	EXPECT_EQ(m_list[m].hold_o_idx, second);
	EXPECT_EQ(o_list[second].next_o_idx, first);
	EXPECT_EQ(o_list[second].iy, 0);
	EXPECT_EQ(o_list[second].ix, 0);
	EXPECT_EQ(o_list[second].marked, 0);
	expect_consistent();
}

TEST_F(MonsterList, CarryingFailsWhenTheObjectListIsFull)
{
	const s16b m = put(1, 1);
	// Object 0 means none, so a limit of 1 leaves no usable index.
	limits_.o_max = 1;
	EXPECT_EQ(give(m), 0);
	EXPECT_EQ(m_list[m].hold_o_idx, 0);
}

}  // namespace
