// New objects: the kind draw follows the level and rarity rules of the
// allocation table, good drops come only from good kinds, ego types fit
// their object, the special artifacts come only from their own record and
// never in the town, gold grows with depth, and placement and acquirement
// put real objects on the floor.
#include "objects/generate.h"

#include "files/options.h"
#include "objects/alloc.h"
#include "objects/desc.h"
#include "objects/generation_world.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "support/info_fixture.h"
#include "support/message_capture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Installs a hand-made kind allocation table for the life of the object.
class KindTable {
public:
	// The game keeps just a pointer to rows_, and nothing here puts the old table back:
	// ~GenerationWorld does that. So declare the world before the table, and draw no kind once the
	// table has gone out of scope. The rows may be given in any order, since build_alloc_rows
	// sorts them by level.
	explicit KindTable(const std::vector<std::array<int, 3>> &rows) : rows_(build_alloc_rows(rows))
	{
		alloc_kind_table = rows_.data();
		alloc_kind_size = static_cast<s16b>(rows_.size());
	}
	// These are the rows the game itself reads and writes through alloc_kind_table, so a test can
	// see the chances that get_obj_num_prep leaves in prob2.
	std::vector<alloc_entry> &rows() { return rows_; }

private:
	std::vector<alloc_entry> rows_;
};

// Everything the world's artifacts hold is taken, so no artifact roll or
// special artifact can succeed unless a test frees one.
void take_every_artifact(GenerationWorld &w)
{
	for (artifact_type &a : w.artifacts()) a.cur_num = 1;
}

// A special artifact that passes every test without drawing: level 0,
// rarity 1, its kind no deeper than the level.
void free_special_artifact(GenerationWorld &w, int a_idx, int tval, int sval)
{
	// The reference leads to the record a_info points at, so the game sees the change. Fields not
	// set here, such as pval and cost, keep their library values.
	artifact_type &a = w.artifacts()[a_idx];
	a.tval = static_cast<byte>(tval);
	a.sval = static_cast<byte>(sval);
	a.cur_num = 0;
	a.level = 0;
	a.rarity = 1;
}

std::vector<s16b> pile(int y, int x)
{
	std::vector<s16b> out;
	// Object index 0 ends the chain, so an empty grid gives an empty vector.
	for (s16b i = cave_o_idx[y][x]; i; i = o_list[i].next_o_idx) out.push_back(i);
	return out;
}

int objects_near(int y, int x, int radius)
{
	// Counts a square of side 2 * radius + 1. The grids are not checked against the edge of the
	// map, so the centre must lie at least radius grids inside it: radius 3 around (4, 4) reads
	// rows and columns 1 to 7.
	int n = 0;
	for (int dy = -radius; dy <= radius; dy++)
		for (int dx = -radius; dx <= radius; dx++) n += static_cast<int>(pile(y + dy, x + dx).size());
	return n;
}

// ---------------------------------------------------------------------------
// The kind draw.

TEST(KindDraw, RowsUpToTheLevelAreDrawnByTheirChances)
{
	GenerationWorld w;
	const int a = w.kind_of(TV_POTION, 0), d = w.kind_of(TV_POTION, 1);
	const int b = w.kind_of(TV_POTION, 2), c = w.kind_of(TV_POTION, 4);
	// At level 5 the chances of a, d and b add up to 10 + 10 + 20 = 40, so a draw of 0-9 gives a,
	// 10-19 gives d and 20-39 gives b. At level 0 the total is 20. Once a lift reaches level 10, c
	// joins with 40-69 and the total is 70.
	KindTable table({{a, 0, 10}, {d, 0, 10}, {b, 5, 20}, {c, 10, 30}});

	struct Case {
		const char *what;
		int level;
		std::vector<s32b> script;
		int kind;
		// The size asked for by each draw, in order. Comparing it catches a draw that is added,
		// dropped or moved even when the kind still comes out right.
		std::vector<s32b> ranges;
	};
	// A 0 in the draw of 20 lifts the level: 63 of 128 gives 1 + 640 / 64 = 11, enough for c at
	// 10, while 127 gives 6. The draw of 100 decides on further picks: 99 ends the matter, 59
	// brings a second pick and 9 a third as well. The script {1, 0, 9, 0, 20} picks a, a again and
	// then b, which is deeper and wins.
	const Case cases[] = {
		{"the first row's share", 5, {1, 9, 99}, a, {20, 40, 100}},
		{"past the level-0 rows' shares", 5, {1, 20, 99}, b, {20, 40, 100}},
		{"the last share below the level", 5, {1, 39, 99}, b, {20, 40, 100}},
		{"level 0 is never lifted", 0, {19, 99}, d, {20, 100}},
		{"a lift to 1 + 5 * 128 / 64 reaches the deepest row", 5, {0, 63, 69, 99}, c, {20, 128, 70, 100}},
		{"a lift to 1 + 5 * 128 / 128 does not", 5, {0, 127, 39, 99}, b, {20, 128, 40, 100}},
		{"a deeper second draw replaces the first", 5, {1, 0, 59, 20}, b, {20, 40, 100, 40}},
		{"a shallower second draw does not", 5, {1, 20, 59, 0}, b, {20, 40, 100, 40}},
		{"a second draw as deep replaces the first", 5, {1, 0, 59, 10}, d, {20, 40, 100, 40}},
		{"no third draw at 10", 5, {1, 0, 10, 0}, a, {20, 40, 100, 40}},
		{"a third draw below 10", 5, {1, 0, 9, 0, 20}, b, {20, 40, 100, 40, 40}},
	};
	for (const Case &t : cases) {
		// Fresh dice for each case keep its ranges and unused values apart from those of the case
		// before.
		ScriptedRand dice;
		for (s32b v : t.script) dice.push(v);
		EXPECT_EQ(get_obj_num(t.level), t.kind) << t.what;
		EXPECT_EQ(dice.ranges(), t.ranges) << t.what;
		EXPECT_EQ(dice.remaining(), 0u) << t.what;
	}
}

TEST(KindDraw, NothingWhenNoRowCanBeDrawn)
{
	GenerationWorld w;
	const int a = w.kind_of(TV_POTION, 0);
	{
		// The scripted 1 declines the lift, which keeps the level at 2, one short of the row's 3.
		KindTable table({{a, 3, 10}});
		ScriptedRand dice{1};
		EXPECT_EQ(get_obj_num(2), 0) << "the first row lies above the level";
	}
	{
		KindTable table({});
		EXPECT_EQ(get_obj_num(10), 0) << "an empty table";
	}
	{
		// The row is within reach but adds nothing to the total, so the answer must be 0 and not a
		// draw from an empty range.
		KindTable table({{a, 0, 0}});
		EXPECT_EQ(get_obj_num(0), 0) << "only rows of chance 0";
	}
}

TEST(KindDraw, FilterAndChestSwitchNarrowTheDraw)
{
	GenerationWorld w;
	const int potion = w.kind_of(TV_POTION, 0), chest = w.kind_of(TV_CHEST, 1);
	KindTable table({{chest, 0, 40}, {potion, 0, 10}});

	// The chest stands first with 40 of the 50 chances, so a draw of 0 would pick it if it still
	// counted. With the switch on, the total falls to 10 and the same 0 lands on the potion.
	opening_chest = true;
	{
		ScriptedRand dice{0, 99};
		EXPECT_EQ(get_obj_num(0), potion);
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{10, 100})) << "the chest's share is gone";
	}
	opening_chest = false;

	// The hook alone changes no chance. get_obj_num_prep runs it over the table and writes prob2,
	// leaving a refused row at 0, and get_obj_num then draws from prob2. After any change of the
	// hook the table must be prepared again, or the old filter stays in force.
	get_obj_num_hook = [](int k_idx) { return k_info[k_idx].tval == TV_CHEST; };
	EXPECT_EQ(get_obj_num_prep(), 0);
	EXPECT_EQ(table.rows()[0].prob2, 40);
	EXPECT_EQ(table.rows()[1].prob2, 0);
	for (int i = 0; i < 50; i++) EXPECT_EQ(get_obj_num(0), chest);

	get_obj_num_hook = nullptr;
	get_obj_num_prep();
	EXPECT_EQ(table.rows()[1].prob2, 10) << "no filter restores every chance";
}

TEST(KindDraw, SameLevelRowsComeInProportionToTheirChances)
{
	GenerationWorld w(0, 7);
	const int common = w.kind_of(TV_POTION, 0), rare = w.kind_of(TV_POTION, 1);
	KindTable table({{common, 0, 100}, {rare, 0, 25}});
	std::map<int, int> seen;
	const int draws = 20000;
	for (int i = 0; i < draws; i++) seen[get_obj_num(0)]++;
	// 25 of 125 chances make a share of 0.2. Second and third picks come from the same two rows at
	// the same level, so they do not shift it. The tolerance is about five standard deviations for
	// 20000 draws.
	EXPECT_NEAR(seen[rare] / static_cast<double>(draws), 0.2, 0.015);
	EXPECT_EQ(seen[common] + seen[rare], draws);
}

TEST(KindDraw, DeepKindsAppearOnlyThroughTheRareLift)
{
	GenerationWorld w(20, 11);
	int deep = 0;
	const int draws = 20000;
	for (int i = 0; i < draws; i++) {
		const int k = get_obj_num(20);
		ASSERT_GT(k, 0);
		bool native = false;
		// A kind can have up to four table rows, one for each slot with a chance. A slot of chance
		// 0 gives no row, so its locale must not count. The kind is native if one real row lies at
		// 20 or above it.
		for (int j = 0; j < 4; j++) native |= k_info[k].chance[j] && k_info[k].locale[j] <= 20;
		deep += !native;
	}
	// Only one draw in 20 is lifted, and some lifts stay shallow.
	EXPECT_GT(deep, 0);
	EXPECT_LT(deep / static_cast<double>(draws), 0.05);
}

// One kind record is rewritten for each case. All five fields are set every time, so nothing
// carries over from the case before. The cases show that ammunition passes whatever its bonuses,
// weapons are judged on to_h and to_d but not to_a, and armour on to_a alone.
TEST(KindDraw, GoodKindsAreJudgedOnTheKindsOwnValues)
{
	GenerationWorld w;
	const int k = w.kind_of(TV_POTION, 0);
	struct Case {
		int tval, sval, to_h, to_d, to_a;
		bool good;
	};
	const Case cases[] = {
		{TV_ARROWS, 1, -5, -5, 0, true},
		{TV_BOLTS, 1, 0, 0, 0, true},
		{TV_MECHAS, 0, 0, 0, -3, true},
		{TV_SHOTS, 1, 0, 0, 0, false},
		{TV_THROWING_WEAPONS, 0, 0, 0, 0, false},
		{TV_BOW, 12, 0, 0, 0, true},
		{TV_SWORD, 5, 0, 0, -1, true},
		{TV_SWORD, 5, -1, 0, 0, false},
		{TV_DIGGER, 1, 0, -1, 0, false},
		{TV_HAFTED_WEAPON, 2, 3, 3, 0, true},
		{TV_BOOTS, 2, -1, -1, 0, true},
		{TV_DRAGON_SCALE_MAIL, 1, 0, 0, -1, false},
		{TV_COSTUME, 1, 0, 0, 0, true},
		{TV_COSTUME, 1, 0, 0, -2, false},
		{TV_LITE, 0, 0, 0, 0, false},
		{TV_AMULET, SV_AMULET_8, 0, 0, 0, true},
		{TV_AMULET, 7, 0, 0, 0, false},
		{TV_RING, SV_RING_31, 0, 0, 0, true},
		{TV_RING, 30, 0, 0, 0, false},
		{TV_MAGIC_BOOK, SV_BOOK_TOWN_LAST + 1, 0, 0, 0, true},
		{TV_PRIEST_BOOK, SV_BOOK_TOWN_LAST, 0, 0, 0, false},
		{TV_LARGE_SCROLL, 8, 0, 0, 0, false},
		{TV_POTION, 0, 0, 0, 0, false},
	};
	for (const Case &t : cases) {
		object_kind &kind = w.kinds()[k];
		kind.tval = static_cast<byte>(t.tval);
		kind.sval = static_cast<byte>(t.sval);
		kind.to_h = static_cast<s16b>(t.to_h);
		kind.to_d = static_cast<s16b>(t.to_d);
		kind.to_a = static_cast<s16b>(t.to_a);
		EXPECT_EQ(kind_is_good(k), t.good) << t.tval << ":" << t.sval;
	}
	// Index 0 is the empty kind and k_max is one past the last record, so both ends of the valid
	// range must be refused.
	EXPECT_FALSE(kind_is_good(0));
	EXPECT_FALSE(kind_is_good(z_info->k_max));
}

// ---------------------------------------------------------------------------
// The magic bonus.

TEST(MagicBonus, ShareOfTheMaximumByDepthWithAnUnevenRemainder)
{
	GenerationWorld w;
	struct Case {
		int max, level;
		std::vector<s32b> script;
		int bonus;
	};
	// The first draw rounds the mean, the second rounds the spread, the third gives the distance
	// from the mean and the fourth its direction. For a maximum of 10 the spread is 10 / 4 = 2,
	// remainder 2, and a 0 of 4 rounds it up to 3. At level 127 the mean is 1270 / 128 = 9,
	// rounded up to 10; adding 6 gives 16, which is cut to 10.
	const Case cases[] = {
		{5, 64, {63, 3, 0, 0}, 3},   // 320 / 128 = 2, remainder 64 > 63
		{5, 64, {64, 3, 0, 0}, 2},
		{5, 127, {122, 3, 0, 0}, 5},  // 635 / 128 = 4, remainder 123
		{5, 200, {122, 3, 0, 0}, 5},  // the same as 127
		{5, 200, {123, 3, 0, 0}, 4},
		{10, 0, {0, 0, 31983, 99}, 6},  // mean 0, spread 3: two deviations above
		{10, 0, {0, 0, 31983, 0}, 0},   // and below, held at 0
		{10, 127, {0, 0, 31983, 99}, 10},  // held at the maximum
	};
	for (const Case &t : cases) {
		ScriptedRand dice;
		for (s32b v : t.script) dice.push(v);
		EXPECT_EQ(m_bonus(t.max, t.level), t.bonus) << t.max << " at " << t.level;
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{128, 4, 32768, 100}));
	}
}

TEST(MagicBonus, StaysWithinItsBoundsAndStopsGrowingAt127)
{
	GenerationWorld w;
	for (int max : {5, 10}) {
		// The levels run past both ends of the scale, since a negative or very deep level must
		// still give a bonus from 0 to max.
		for (int level : {-3, 0, 40, 127, 500}) {
			for (int i = 0; i < 2000; i++) {
				const int b = m_bonus(max, level);
				ASSERT_GE(b, 0);
				ASSERT_LE(b, max);
			}
		}
	}
	// Beyond 127 the same seed gives the same bonuses.
	std::vector<int> at127, at200;
	// Both the place and the state are set before each run, so the two runs start alike. The lists
	// can then match only if both levels also use up the same number of draws.
	Rand_place = 0;
	Rand_state_init(5);
	for (int i = 0; i < 500; i++) at127.push_back(m_bonus(5, 127));
	Rand_place = 0;
	Rand_state_init(5);
	for (int i = 0; i < 500; i++) at200.push_back(m_bonus(5, 200));
	EXPECT_EQ(at127, at200);

	// At depth 0 the mean share is 0, yet the spread makes it often positive.
	int positive = 0;
	for (int i = 0; i < 2000; i++) positive += m_bonus(10, 0) > 0;
	EXPECT_GT(positive, 400);
}

// ---------------------------------------------------------------------------
// Ego types.

class EgoChoice : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The sword's sval 5 lies in both sword ranges, 3-8 and 0-5, so types 1 and 2 compete for
		// it.
		sword = w.prepared(TV_SWORD, 5);
		// Three ego types of the world's first rows, made to fit swords 3-8,
		// swords 0-5 (cursed) and boots, and a deep one for any sword.
		setup(1, TV_SWORD, 3, 8, 0);
		setup(2, TV_SWORD, 0, 5, TR3_LIGHT_CURSE);
		setup(3, TV_BOOTS, 0, 99, 0);
		// At level 0 a sword has 10 + 20 = 30 chances in all: the 40 of the boots do not fit and
		// the 50 of type 4 lie too deep. The depth of type 4 is set by its row here, as setup
		// leaves the level in its record at 0.
		table = build_alloc_rows({{1, 0, 10}, {2, 0, 20}, {3, 0, 40}, {4, 30, 50}});
		setup(4, TV_SWORD, 0, 99, 0);
		// The game keeps the pointer, so the table is a member that lasts as long as the test. The
		// pointer has to be taken after the assignment above, which replaces the vector's storage.
		alloc_ego_table = table.data();
		alloc_ego_size = static_cast<s16b>(table.size());
		object_level = 0;
	}

	void setup(int e_idx, int tval, int lo, int hi, u32b flags3)
	{
		ego_item_type &e = w.egos()[e_idx];
		// The whole record is cleared first, so no library flag or second fitting entry can
		// influence the choice.
		e = ego_item_type{};
		e.tval[1] = static_cast<byte>(tval);  // any of the three entries may fit
		e.min_sval[1] = static_cast<byte>(lo);
		e.max_sval[1] = static_cast<byte>(hi);
		e.flags3 = flags3;
		e.cost = 100;
	}

	GenerationWorld w;
	object_type sword{};
	std::vector<alloc_entry> table;
};

TEST_F(EgoChoice, OnlyFittingTypesAtTheLevelAreDrawn)
{
	struct Case {
		const char *what;
		bool only_good;
		s32b pick;
		s32b total;
		int name2, result;
	};
	const Case cases[] = {
		{"a fitting blessed type", false, 9, 30, 1, 2},
		{"a fitting cursed type", false, 10, 30, 2, -2},
		{"good drops leave the cursed type out", true, 9, 10, 1, 2},
	};
	// make_ego_item changes the object, so each case starts from a copy of the plain sword. A pick
	// of 9 is the last of type 1's ten chances and 10 the first of type 2's. The result is
	// negative for a cursed type.
	for (const Case &t : cases) {
		object_type o = sword;
		ScriptedRand dice{t.pick};
		EXPECT_EQ(make_ego_item(&o, t.only_good), t.result) << t.what;
		EXPECT_EQ(o.name2, t.name2) << t.what;
		EXPECT_EQ(dice.ranges(), std::vector<s32b>{t.total}) << t.what << ": the boots and the deep type stay out";
	}
}

TEST_F(EgoChoice, NoneForArtifactsEgoItemsOrObjectsNothingFits)
{
	// The dice have no script and must record no draw: an artifact or ego item is turned away
	// before any choice, and for the potion the chances add up to 0.
	ScriptedRand dice;
	object_type art = sword;
	art.name1 = 20;
	EXPECT_EQ(make_ego_item(&art, false), 0);
	object_type ego = sword;
	ego.name2 = 3;
	EXPECT_EQ(make_ego_item(&ego, false), 0);
	EXPECT_EQ(ego.name2, 3);
	object_type potion = w.prepared(TV_POTION, 0);
	EXPECT_EQ(make_ego_item(&potion, false), 0);
	EXPECT_EQ(potion.name2, 0);
	EXPECT_TRUE(dice.ranges().empty());
}

TEST_F(EgoChoice, TheLevelIsObjectLevelWithTheRareLift)
{
	object_level = 10;
	{
		// Above level 0 the draw for the lift comes first, and the 1 declines it. Only type 1 is
		// left for a good drop, hence a total of 10. With the lift below, type 4 adds its 50, and
		// a pick of 10 is its first chance.
		ScriptedRand dice{1, 0};
		object_type o = sword;
		make_ego_item(&o, true);
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{20, 10})) << "the level-30 type is out of reach";
	}
	{
		// Lifted to 1 + 10 * 128 / 32 = 41.
		ScriptedRand dice{0, 31, 10};
		object_type o = sword;
		EXPECT_EQ(make_ego_item(&o, true), 2);
		EXPECT_EQ(o.name2, 4);
		EXPECT_EQ(dice.ranges(), (std::vector<s32b>{20, 128, 60}));
	}
}

// ---------------------------------------------------------------------------
// Gold.

TEST(Gold, CoinTypeGrowsWithDepthAndWorthWithTheCoin)
{
	GenerationWorld w;
	auto cost = [](int i) { return k_info[KIND_COIN_FIRST + i].cost; };
	struct Case {
		const char *what;
		int level, coin;
		std::vector<s32b> script;
		int type;
	};
	// The first draw gives the coin, the second lifts it on a 0, and a lift uses one more draw for
	// its size. The last two set the worth. The script {31, 0, 30, 0, 0} gives 16 + 31 = 47, held
	// at 17. A forced coin replaces the result but still uses up the same draws, and a coin_type
	// of 0 forces nothing.
	const Case cases[] = {
		{"the cheapest at depth 0", 0, 0, {0, 1, 0, 0}, 0},
		{"(31 + 3) / 2 - 1 at depth 30", 30, 0, {31, 1, 0, 0}, 16},
		{"a lift past the dearest stops there", 30, 0, {31, 0, 30, 0, 0}, 17},
		{"a lift of 1 + 4", 30, 0, {0, 0, 4, 0, 0}, 5},
		{"a forced coin", 30, 5, {31, 0, 30, 0, 0}, 5},
		{"a forced coin past the dearest", 0, 20, {0, 1, 0, 0}, 17},
	};
	for (const Case &t : cases) {
		object_level = static_cast<s16b>(t.level);
		coin_type = static_cast<byte>(t.coin);
		ScriptedRand dice;
		for (s32b v : t.script) dice.push(v);
		object_type o{};
		ASSERT_TRUE(make_gold(&o)) << t.what;
		EXPECT_EQ(o.k_idx, KIND_COIN_FIRST + t.type) << t.what;
		EXPECT_EQ(o.tval, TV_GOLD) << t.what;
		EXPECT_EQ(o.pval, cost(t.type) + 9) << t.what;
	}
	// The last case leaves a forced coin behind, and the worth below is worked out for the
	// cheapest one.
	coin_type = 0;

	// The worth: base + 8 * (0 to base-1) + (0 to 7) + 9.
	object_level = 0;
	{
		ScriptedRand dice{0, 1, cost(0) - 1, 7};
		object_type o{};
		make_gold(&o);
		EXPECT_EQ(o.pval, cost(0) + 8 * (cost(0) - 1) + 7 + 9);
	}
}

TEST(Gold, DeeperLevelsGiveDearerCoins)
{
	GenerationWorld w;
	auto mean_type = [](int level, int highest) {
		object_level = static_cast<s16b>(level);
		long sum = 0;
		for (int i = 0; i < 3000; i++) {
			object_type o{};
			EXPECT_TRUE(make_gold(&o));
			EXPECT_GE(o.k_idx, KIND_COIN_FIRST);
			EXPECT_LE(o.k_idx, KIND_COIN_FIRST + highest);
			sum += o.k_idx - KIND_COIN_FIRST;
		}
		return sum / 3000.0;
	};
	// At depth 0 the two cheapest coins, a lift adding one more.
	const double shallow = mean_type(0, 2), middle = mean_type(15, 17), deep = mean_type(60, 17);
	// The first draw gives coin 0 or 1 equally often, a mean of 0.5, and a lift of one step in one
	// case out of 20 adds 0.05.
	EXPECT_NEAR(shallow, 0.55, 0.05);
	EXPECT_LT(shallow, middle);
	EXPECT_LT(middle, deep);
}

TEST(Gold, NothingIsMadeWhenTheDataHasNoCoin)
{
	GenerationWorld w;
	grid_lay({"..."}, 1, 1);
	// Coins start at KIND_COIN_FIRST, so cutting the list there removes them all. k_info and k_max
	// must follow the vector, or the game would still look for coins beyond its end.
	w.kinds().resize(KIND_COIN_FIRST);
	k_info = w.kinds().data();
	z_info->k_max = KIND_COIN_FIRST;
	object_type o{};
	EXPECT_FALSE(make_gold(&o));
	EXPECT_EQ(o.k_idx, 0);
	place_gold(1, 1);
	EXPECT_EQ(o_cnt, 0) << "no empty object is laid on the floor";
}

// ---------------------------------------------------------------------------
// make_object.

TEST(MakeObject, SpecialArtifactsAreMadeFromTheirOwnRecord)
{
	GenerationWorld w(30);
	take_every_artifact(w);
	free_special_artifact(w, 3, TV_LITE, 4);
	artifact_type &a = w.artifacts()[3];
	a.pval = 3;
	a.to_a = 7;
	a.cost = 60000;

	// With level 0 and rarity 1 the artifact needs no other draw, so this single 0 is enough to
	// make it.
	ScriptedRand dice{0};  // the 1 in 1000 chance
	object_type o{};
	ASSERT_TRUE(make_object(&o, false, false));
	EXPECT_EQ(o.name1, 3);
	EXPECT_EQ(o.k_idx, w.kind_of(TV_LITE, 4));
	EXPECT_EQ(o.pval, 3);
	EXPECT_EQ(o.to_a, 7);
	EXPECT_EQ(o.number, 1);
	EXPECT_EQ(a.cur_num, 1);
	EXPECT_EQ(dice.ranges().front(), 1000);
	EXPECT_TRUE(good_item_flag);
	EXPECT_GE(rating, 20) << "a costly artifact counts twice";
}

TEST(MakeObject, SpecialArtifactChanceDependsOnTheDropAndTheKindsDepth)
{
	struct Case {
		const char *what;
		bool good;
		int kind_level;  // object_level is 30
		std::vector<s32b> script;
		bool special;
	};
	const Case cases[] = {
		{"1 in 10 for a good drop", true, 0, {0}, true},
		{"missed", false, 0, {1}, false},
		{"a deeper kind passes 1 in 5 * 10", false, 40, {0, 0}, true},
		{"or fails", false, 40, {0, 1}, false},
	};
	for (const Case &t : cases) {
		// A new world for each case, because an artifact made in one case is marked as taken and
		// could not appear in the next.
		GenerationWorld w(30);
		take_every_artifact(w);
		free_special_artifact(w, 5, TV_LITE, 4);
		w.kinds()[w.kind_of(TV_LITE, 4)].level = static_cast<byte>(t.kind_level);
		object_type o{};
		{
			ScriptedRand dice;
			for (s32b v : t.script) dice.push(v);
			make_object(&o, t.good, false);
			EXPECT_EQ(dice.ranges().front(), t.good ? 10 : 1000) << t.what;
			// A kind deeper than object_level must pass a second draw of 5 times the difference: 5
			// * (40 - 30) = 50. A level of 0 brings no such draw.
			if (t.kind_level) {
				EXPECT_EQ(dice.ranges()[1], 50) << t.what;
			}
		}
		EXPECT_EQ(o.name1 == 5, t.special) << t.what;
		EXPECT_NE(o.k_idx, 0) << t.what;
	}
}

TEST(MakeObject, NoArtifactInTheTownOrWithArtifactsOff)
{
	struct Case {
		const char *what;
		int depth, location;
		bool no_artifacts;
		bool made;
	};
	const Case cases[] = {
		{"in the dungeon", 5, 0, false, true},
		{"in the town", 0, 0, false, false},
		{"at a location on the surface", 0, 3, false, true},
		{"with adult_no_artifacts", 5, 0, true, false},
	};
	for (const Case &t : cases) {
		GenerationWorld w(t.depth);
		// Location and option are set after the world is built, since its constructor clears both.
		// The scripted 0 would win the artifact's chance in every case, so a refusal comes from
		// the place or the option. An ordinary object must be made even then.
		p_ptr->location = static_cast<s16b>(t.location);
		adult_no_artifacts = t.no_artifacts;
		take_every_artifact(w);
		free_special_artifact(w, 2, TV_LITE, 4);
		w.kinds()[w.kind_of(TV_LITE, 4)].level = 0;
		object_type o{};
		{
			ScriptedRand dice{0};
			ASSERT_TRUE(make_object(&o, false, false)) << t.what;
		}
		EXPECT_EQ(o.name1 == 2, t.made) << t.what;
		EXPECT_EQ(w.artifacts()[2].cur_num == 1, t.made) << t.what;
	}
}

TEST(MakeObject, ASpecialArtifactWithoutAKindIsPassedOver)
{
	GenerationWorld w(30);
	MessageCapture messages;
	take_every_artifact(w);
	free_special_artifact(w, 1, TV_LITE, 250);  // no such kind
	object_type o{};
	{
		ScriptedRand dice{0};
		ASSERT_TRUE(make_object(&o, false, false));
	}
	EXPECT_EQ(o.name1, 0);
	EXPECT_NE(o.k_idx, 0) << "a drawn kind instead of an empty object";
	// An artifact that is passed over must stay free, or it would be lost for the rest of the
	// game.
	EXPECT_EQ(w.artifacts()[1].cur_num, 0);
}

TEST(MakeObject, MissilesComeByTheHandfulButAnArtifactAlone)
{
	GenerationWorld w(30);
	const int arrow = w.kind_of(TV_ARROWS, 1), spikes = w.kind_of(TV_SPIKES, 0), potion = w.kind_of(TV_POTION, 0);
	// Without this a drawn arrow could turn into an artifact, whose number of 1 would break the
	// lower bound below.
	take_every_artifact(w);
	KindTable table({{arrow, 0, 10}, {spikes, 0, 10}, {potion, 0, 10}});
	std::map<int, std::pair<int, int>> counts;  // kind: lowest, highest
	for (int i = 0; i < 600; i++) {
		object_type o{};
		ASSERT_TRUE(make_object(&o, false, false));
		// The first object of a kind sets both ends of its range. try_emplace leaves a known
		// kind's entry alone, and the next two lines widen it.
		auto [it, fresh] = counts.try_emplace(o.k_idx, o.number, o.number);
		it->second.first = std::min<int>(it->second.first, o.number);
		it->second.second = std::max<int>(it->second.second, o.number);
	}
	EXPECT_EQ(counts[potion], std::make_pair(1, 1));
	for (int k : {arrow, spikes}) {
		EXPECT_GE(counts[k].first, 6);
		EXPECT_LE(counts[k].second, 42);
		EXPECT_GT(counts[k].second, counts[k].first);
	}

	free_special_artifact(w, 4, TV_ARROWS, 1);
	object_type o{};
	{
		ScriptedRand dice{0};
		ASSERT_TRUE(make_object(&o, false, false));
	}
	EXPECT_EQ(o.name1, 4);
	EXPECT_EQ(o.number, 1);
}

TEST(MakeObject, TheQuestHelmIsNeverPutIntoTheWorld)
{
	GenerationWorld w(30);
	take_every_artifact(w);
	artifact_type &helm = w.artifacts()[ART_UNPLACED_41];
	helm.cur_num = 0;
	helm.level = 0;
	helm.rarity = 1;
	// The helm's own kind is the sole row and the other artifacts are taken, so the drop has to
	// turn into the helm. make_object fills in the object and still returns false, and callers
	// must go by that result, not by the object.
	KindTable table({{w.kind_of(helm.tval, helm.sval), 0, 10}});
	object_type o{};
	EXPECT_FALSE(make_object(&o, true, true));
	EXPECT_EQ(o.name1, ART_UNPLACED_41);

	grid_lay({"..."}, 1, 1);
	// Freed again, so that the second attempt can choose the helm whatever the first did to its
	// count.
	helm.cur_num = 0;
	place_object(1, 1, true, true);
	EXPECT_EQ(o_cnt, 0);
}

TEST(MakeObject, OutOfDepthObjectsRaiseTheRating)
{
	GenerationWorld w(5);
	take_every_artifact(w);
	const int deep = w.kind_of(TV_LITE, 5);  // a level 50 kind
	ASSERT_GT(w.kinds()[deep].level, 5);
	w.kinds()[deep].cost = 100;
	KindTable table({{deep, 0, 10}});
	object_type o{};
	ASSERT_TRUE(make_object(&o, false, false));
	EXPECT_EQ(rating, w.kinds()[deep].level - 5);

	// The rating adds up over objects, so it has to be cleared before the second one. Kind and
	// depth stay the same, which leaves the curse as the sole reason for a rating of 0.
	rating = 0;
	w.kinds()[deep].flags3 |= TR3_LIGHT_CURSE;
	object_type cursed{};
	ASSERT_TRUE(make_object(&cursed, false, false));
	EXPECT_EQ(rating, 0) << "a cursed object is no find";
}

TEST(MakeObject, NothingWhenNoKindCanBeDrawn)
{
	GenerationWorld w(5);
	KindTable table({});
	object_type o{};
	EXPECT_FALSE(make_object(&o, false, false));
	// A good drop installs a filter before it draws. It must be removed on this failing path too,
	// or later ordinary drops would be limited to good kinds.
	EXPECT_FALSE(make_object(&o, true, false));
	EXPECT_EQ(o.k_idx, 0);
	EXPECT_EQ(get_obj_num_hook, nullptr) << "the good-drop filter is lifted again";
}

TEST(MakeObject, GoodDropsComeFromGoodKindsAndAreNeverCursed)
{
	GenerationWorld w(25, 3);
	for (int i = 0; i < 400; i++) {
		object_type o{};
		// The one refusal: the unplaced quest artifact is made and dropped.
		if (!make_object(&o, true, false)) {
			EXPECT_EQ(o.name1, ART_UNPLACED_41);
			continue;
		}
		// Special artifacts come from their own record and not from a drawn kind, so the rule
		// about good kinds does not hold for them. Other artifacts do start from a drawn kind but
		// may be cursed.
		if (o.name1 && o.name1 <= ART_SPECIAL_LAST) continue;
		EXPECT_TRUE(kind_is_good(o.k_idx)) << o.tval << ":" << o.sval;
		if (!o.name1) {
			EXPECT_FALSE(o.ident & IDENT_CURSED) << o.tval << ":" << o.sval;
		}
	}
	EXPECT_EQ(get_obj_num_hook, nullptr);
	// Clearing the hook is not enough: each row must have its full chance back in prob2 as well.
	for (int i = 0; i < alloc_kind_size; i++) ASSERT_EQ(alloc_kind_table[i].prob2, alloc_kind_table[i].prob1);
}

TEST(MakeObject, GreatDropsHaveExcellentBonuses)
{
	GenerationWorld w(40, 9);
	int weapons = 0, armour = 0, egos = 0;
	for (int i = 0; i < 400; i++) {
		object_type o{};
		// The one refusal: the unplaced quest artifact is made and dropped.
		if (!make_object(&o, true, true)) {
			EXPECT_EQ(o.name1, ART_UNPLACED_41);
			continue;
		}
		if (o.name1) continue;
		const object_kind &k = k_info[o.k_idx];
		if (o.tval == TV_DIGGER) {
			EXPECT_EQ(o.name2, EGO_GREAT_DIGGER);
		}
		if (o.tval >= TV_THROWING_WEAPONS && o.tval <= TV_SWORD) {
			weapons++;
			EXPECT_GT(o.to_h, k.to_h);
			EXPECT_GT(o.to_d, k.to_d);
		}
		if (o.tval >= TV_BOOTS && o.tval <= TV_DRAGON_SCALE_MAIL) {
			armour++;
			EXPECT_GT(o.to_a, k.to_a);
		}
		egos += o.name2 != 0;
	}
	// The checks in the loop run only when such an object turns up, so these counts make sure that
	// enough of them did.
	EXPECT_GT(weapons, 20);
	EXPECT_GT(armour, 20);
	EXPECT_GT(egos, 20);
}

TEST(MakeObject, AFixedSeedGivesTheSameObjects)
{
	auto batch = [](u32b seed) {
		GenerationWorld w(1, seed);
		std::vector<object_type> made;
		for (int i = 0; i < 300; i++) {
			// Depths 1 to 60 and plain, good and great drops take turns within one world, so each
			// object also depends on the draws and the artifacts made before it. A single extra
			// draw would shift everything after it.
			w.set_depth(1 + i % 60);
			object_type o{};
			if (make_object(&o, i % 3 == 1, i % 3 == 2)) made.push_back(o);
			object_type g{};
			make_gold(&g);
			made.push_back(g);
		}
		return made;
	};
	const std::vector<object_type> first = batch(77), again = batch(77), other = batch(78);
	auto fields = [](const object_type &o) {
		return std::tie(o.k_idx, o.pval, o.number, o.weight, o.name1, o.name2, o.xtra1, o.xtra2, o.to_h, o.to_d,
		                o.to_a, o.ac, o.dd, o.ds, o.ident);
	};
	auto same = [&fields](const std::vector<object_type> &a, const std::vector<object_type> &b) {
		// This form of std::equal takes both ends of both lists and returns false when their
		// lengths differ.
		return std::equal(a.begin(), a.end(), b.begin(), b.end(),
		                  [&fields](const object_type &x, const object_type &y) { return fields(x) == fields(y); });
	};
	EXPECT_GT(first.size(), 500u);
	EXPECT_TRUE(same(first, again));
	EXPECT_FALSE(same(first, other));
}

// ---------------------------------------------------------------------------
// Placement, acquirement and the cheat message.

TEST(PlaceObject, OnlyOnAnEmptyFloorGridInBounds)
{
	GenerationWorld w(10);
	grid_lay({"..#"}, 1, 1);
	place_object(1, 1, false, false);
	ASSERT_EQ(pile(1, 1).size(), 1u);
	EXPECT_NE(o_list[cave_o_idx[1][1]].k_idx, 0);
	place_object(1, 1, false, false);  // already covered
	place_object(1, 3, false, false);  // a wall
	// Row -1 and row DUNGEON_HGT lie just outside the map, so the bounds must be tested before the
	// grid is read.
	place_object(-1, 0, false, false);
	place_object(DUNGEON_HGT, 0, false, false);
	EXPECT_EQ(o_cnt, 1);
}

TEST(PlaceObject, AnArtifactThatFindsNoSlotCanBeMadeAgain)
{
	GenerationWorld w(30);
	grid_lay({"."}, 1, 1);
	take_every_artifact(w);
	free_special_artifact(w, 6, TV_LITE, 4);
	// Slot 0 stands for no object, so a full list holds o_max - 1 objects. The artifact is made
	// first and then finds no slot, and its count must go back to 0.
	for (int i = 1; i < z_info->o_max; i++) o_list[i].k_idx = 1;  // a full list
	o_max = static_cast<s16b>(z_info->o_max);
	o_cnt = static_cast<s16b>(z_info->o_max - 1);
	{
		ScriptedRand dice{0};
		place_object(1, 1, false, false);
	}
	EXPECT_EQ(cave_o_idx[1][1], 0);
	EXPECT_EQ(w.artifacts()[6].cur_num, 0);
	// The slots were filled by hand and lie on no grid, so they are emptied by hand as well.
	for (int i = 1; i < z_info->o_max; i++) o_list[i] = object_type{};
	o_max = 1;
	o_cnt = 0;
}

TEST(Acquirement, DropsGoodObjectsNearTheGrid)
{
	GenerationWorld w(20, 5);
	MessageCapture messages;
	acquirement(4, 4, 5, false);
	EXPECT_EQ(objects_near(4, 4, 3), 5);
	EXPECT_EQ(o_cnt, 5);
	for (int i = 1; i < o_max; i++) {
		const object_type &o = o_list[i];
		if (o.name1 && o.name1 <= ART_SPECIAL_LAST) continue;
		EXPECT_TRUE(kind_is_good(o.k_idx)) << o.tval << ":" << o.sval;
	}

	// Attempts that make nothing are simply used up.
	take_every_artifact(w);
	KindTable none({});
	acquirement(4, 4, 3, true);
	EXPECT_EQ(o_cnt, 5);
}

TEST(ObjectMention, NamesTheFindOnlyWhenPeeking)
{
	GenerationWorld w(20);
	MessageCapture messages;
	object_type plain = w.prepared(TV_POTION, 0);
	object_mention(&plain);
	EXPECT_TRUE(messages.messages().empty());

	cheat_peek = true;
	object_type ego = w.prepared(TV_SWORD, 5);
	ego.name2 = EGO_GREAT_DIGGER;
	object_type art = w.prepared(TV_LITE, 4);
	art.name1 = 3;
	for (const object_type *o : {&plain, &ego, &art}) object_mention(o);

	// Builds the expected text with the game's own description routine, so the test depends on the
	// label and the order of the messages and not on how an object is worded.
	auto named = [](const char *what, const object_type &o) {
		char name[OBJECT_DESC_MAX];
		object_desc_store(name, sizeof name, &o, FALSE, ODESC_NAME);
		return std::string(what) + " (" + name + ")";
	};
	EXPECT_EQ(messages.messages(),
	          (std::vector<std::string>{named("Object", plain), named("Ego-item", ego), named("Artifact", art)}));
}

}  // namespace
