// The magic of new objects: the power roll follows the depth's chances,
// artifact rolls come by power and never in the town, from a stack or as a
// special artifact, and each class gets the bonuses, charges, jewellery
// values, ego powers and curses of its rules.
//
// Most cases script every draw: a power roll is a few answers below 100,
// and a magic bonus answered by four zeros is its plain share of the depth
// (max * level / 128, plus one when that leaves a remainder).
#include "objects/generate.h"

#include "files/options.h"
#include "objects/alloc.h"
#include "objects/generation_world.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "support/scripted_rand.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr byte CURSED_AND_BROKEN = IDENT_CURSED | IDENT_BROKEN;

// A world in which no ego type can be drawn (an empty ego table, drawn at
// object level 0, costs no draw), so a script holds only the draws of the
// rules under test.
class Magic : public ::testing::Test {
protected:
	Magic() : w(10)
	{
		alloc_ego_size = 0;
		object_level = 0;
	}

	// Every artifact is taken except those a test frees.
	void take_every_artifact()
	{
		for (artifact_type &a : w.artifacts()) a.cur_num = 1;
	}

	// A normal artifact of a kind that passes its rarity test without a draw.
	artifact_type &free_artifact(int a_idx, int tval, int sval, int level)
	{
		artifact_type &a = w.artifacts()[a_idx];
		a.tval = static_cast<byte>(tval);
		a.sval = static_cast<byte>(sval);
		a.level = static_cast<byte>(level);
		a.rarity = 1;
		a.cur_num = 0;
		return a;
	}

	static void push(ScriptedRand &dice, const std::vector<s32b> &values)
	{
		for (s32b v : values) dice.push(v);
	}
	// The four draws of a magic bonus that come out as its plain share.
	static void push_share(ScriptedRand &dice) { push(dice, {0, 0, 0, 0}); }

	GenerationWorld w;
};

// ---------------------------------------------------------------------------
// Power.

TEST_F(Magic, PowerFollowsTheChancesOfTheDepth)
{
	// A shovel shows its power: 2 brings the great digger's ego type, 1
	// raises the bonuses, -1 turns the digging bonus round, -2 sets it to
	// -6..-10, and 0 leaves everything alone.
	const object_type shovel = w.prepared(TV_DIGGER, 1);
	ASSERT_GT(shovel.pval, 0);
	auto power_of = [&shovel](const object_type &o) {
		if (o.name2 == EGO_GREAT_DIGGER) return 2;
		if (o.pval <= -6 && o.pval >= -10) return -2;
		if (o.pval == -shovel.pval) return -1;
		if (o.to_h > shovel.to_h) return 1;
		if (o.to_h == shovel.to_h && o.pval == shovel.pval) return 0;
		return 99;
	};
	struct Case {
		int lev;
		bool good, great;
		std::vector<s32b> script;
		int power;
	};
	const Case cases[] = {
		// Depth 0: good 10 in 100, great 5.
		{0, false, false, {9, 4}, 2},
		{0, false, false, {9, 5}, 1},
		{0, false, false, {10, 9, 4}, -2},
		{0, false, false, {10, 9, 5}, -1},
		{0, false, false, {10, 10}, 0},
		// Depth 30: 40 and 20.
		{30, false, false, {39, 19}, 2},
		{30, false, false, {40, 39, 20}, -1},
		{30, false, false, {40, 40}, 0},
		// Depth 64: 74, and great held at 20.
		{64, false, false, {73, 19}, 2},
		{64, false, false, {73, 20}, 1},
		{64, false, false, {74, 74}, 0},
		// Depth 65 and beyond: 75 and 20.
		{65, false, false, {74, 19}, 2},
		{65, false, false, {75, 74, 19}, -2},
		{200, false, false, {74, 19}, 2},
		{200, false, false, {75, 75}, 0},
		// A monster's drop at depth -1: 9 and 4.
		{-1, false, false, {8, 3}, 2},
		{-1, false, false, {9, 9}, 0},
		// Good skips the first test, great the second.
		{0, true, false, {4}, 2},
		{0, true, false, {5}, 1},
		{0, false, true, {9}, 2},
		{0, false, true, {10, 0, 0}, -2},
		{0, true, true, {}, 2},
	};
	for (const Case &t : cases) {
		const std::string what = "depth " + std::to_string(t.lev) + (t.good ? " good" : "") + (t.great ? " great" : "");
		object_type o = shovel;
		ScriptedRand dice;
		push(dice, t.script);
		apply_magic(&o, t.lev, false, t.good, t.great);
		EXPECT_EQ(power_of(o), t.power) << what;
		EXPECT_EQ(dice.ranges(), std::vector<s32b>(t.script.size(), 100)) << what;
	}
}

TEST_F(Magic, PowerChancesMatchTheirShareOverManyObjects)
{
	// Depth 40: 50 in 100 good and 20 great; a bad roll is the same again
	// among the rest: 75% change the bonuses, 15% try an ego type.
	const object_type sword = w.prepared(TV_SWORD, 5);
	const int n = 20000;
	int changed = 0;
	for (int i = 0; i < n; i++) {
		object_type o = sword;
		apply_magic(&o, 40, false, false, false);
		changed += o.to_h != sword.to_h;
	}
	EXPECT_NEAR(changed / static_cast<double>(n), 0.75, 0.015);

	// With ego types to draw, no more than the 15% of excellent and
	// terrible rolls can take one.
	alloc_ego_size = static_cast<s16b>(w.ego_table().size());
	object_level = 40;
	int egos = 0;
	for (int i = 0; i < n; i++) {
		object_type o = sword;
		apply_magic(&o, 40, false, false, false);
		egos += o.name2 != 0;
	}
	EXPECT_GT(egos / static_cast<double>(n), 0.05);
	EXPECT_LT(egos / static_cast<double>(n), 0.16);
}

TEST_F(Magic, ArtifactChancesMatchTheirShareOverManyObjects)
{
	// One free artifact of rarity 4: a great object's four rolls find it
	// 1 - (3/4)^4 of the time; a merely good one at depth 40 rolls once,
	// and only on its 20% excellent rolls.
	take_every_artifact();
	artifact_type &a = free_artifact(ART_NORMAL_FIRST + 2, TV_SWORD, 5, 0);
	a.rarity = 4;
	w.set_depth(40);
	object_level = 0;
	const int n = 20000;
	auto share = [&](bool great) {
		int made = 0;
		for (int i = 0; i < n; i++) {
			a.cur_num = 0;
			object_type o = w.prepared(TV_SWORD, 5);
			apply_magic(&o, 40, true, true, great);
			made += o.name1 != 0;
		}
		return made / static_cast<double>(n);
	};
	EXPECT_NEAR(share(true), 1 - 0.75 * 0.75 * 0.75 * 0.75, 0.015);
	EXPECT_NEAR(share(false), 0.2 * 0.25, 0.006);
}

// ---------------------------------------------------------------------------
// Artifacts.

TEST_F(Magic, ArtifactRollsComeByPower)
{
	// Boots of an artifact 7 levels below the player: each roll first
	// draws 1 in 14, which the script fails with 13 unless it says 0.
	take_every_artifact();
	w.set_depth(10);
	free_artifact(ART_NORMAL_FIRST, TV_BOOTS, 2, 17);
	object_level = 0;
	struct Case {
		const char *what;
		bool okay, good, great;
		std::vector<s32b> script;
		std::vector<s32b> prefix;  // the ranges the script must have met first
		bool made;
	};
	const Case cases[] = {
		{"great: four rolls", true, true, true, {13, 13, 13, 13, 0}, {14, 14, 14, 14, 5}, false},
		{"great: the third roll wins", true, true, true, {13, 13, 0}, {14, 14, 14}, true},
		{"excellent: one roll", true, true, false, {4, 13, 0}, {100, 14, 5}, false},
		{"excellent: and it wins", true, true, false, {4, 0}, {100, 14}, true},
		{"good: none", true, true, false, {5, 0}, {100, 5}, false},
		{"not allowed: none", false, true, true, {0}, {5}, false},
	};
	for (const Case &t : cases) {
		w.artifacts()[ART_NORMAL_FIRST].cur_num = 0;
		object_type o = w.prepared(TV_BOOTS, 2);
		ScriptedRand dice;
		push(dice, t.script);
		apply_magic(&o, 0, t.okay, t.good, t.great);
		EXPECT_EQ(dice.ranges(), t.prefix) << t.what;
		EXPECT_EQ(o.name1 == ART_NORMAL_FIRST, t.made) << t.what;
	}
}

TEST_F(Magic, NoNormalArtifactInTheTownWithArtifactsOffOrFromAStack)
{
	struct Case {
		const char *what;
		int depth, location, number;
		bool no_artifacts, made;
	};
	const Case cases[] = {
		{"in the dungeon", 5, 0, 1, false, true},
		{"in the town", 0, 0, 1, false, false},
		{"at a surface location", 0, 4, 1, false, true},
		{"with adult_no_artifacts", 5, 0, 1, true, false},
		{"from a stack of two", 5, 0, 2, false, false},
	};
	for (const Case &t : cases) {
		take_every_artifact();
		free_artifact(ART_NORMAL_FIRST + 3, TV_BOOTS, 2, 0);
		w.set_depth(t.depth);
		object_level = 0;
		p_ptr->location = static_cast<s16b>(t.location);
		adult_no_artifacts = t.no_artifacts;
		object_type o = w.prepared(TV_BOOTS, 2);
		o.number = static_cast<byte>(t.number);
		apply_magic(&o, t.depth, true, true, true);
		EXPECT_EQ(o.name1 != 0, t.made) << t.what;
	}
}

TEST_F(Magic, ArtifactRollsNeverPickASpecialArtifact)
{
	take_every_artifact();
	for (int a = 1; a <= ART_SPECIAL_LAST; a++) {
		artifact_type &art = w.artifacts()[a];
		art.cur_num = 0;
		art.level = 0;
		art.rarity = 1;
	}
	for (int a = 1; a <= ART_SPECIAL_LAST; a++) {
		const artifact_type &art = w.artifacts()[a];
		for (int i = 0; i < 20; i++) {
			object_type o = w.prepared(art.tval, art.sval);
			apply_magic(&o, 50, true, true, true);
			ASSERT_EQ(o.name1, 0) << "artifact " << a;
		}
	}
}

TEST_F(Magic, AnArtifactTakesTheValuesOfItsRecord)
{
	struct Case {
		const char *what;
		s32b cost;
		u32b flags3;
		byte ident;
		int rating;
	};
	const Case cases[] = {
		{"a plain one", 20000, 0, 0, 10},
		{"a costly one", 50001, 0, 0, 20},
		{"a worthless one", 0, 0, IDENT_BROKEN, 10},
		{"a cursed one", 30000, TR3_LIGHT_CURSE, IDENT_CURSED, 10},
	};
	for (const Case &t : cases) {
		take_every_artifact();
		artifact_type &a = free_artifact(ART_NORMAL_FIRST + 1, TV_SWORD, 5, 0);
		a.pval = 2;
		a.ac = 3;
		a.dd = 4;
		a.ds = 7;
		a.to_a = 5;
		a.to_h = 11;
		a.to_d = 12;
		a.weight = 140;
		a.cost = t.cost;
		a.flags3 = t.flags3;
		rating = 0;
		good_item_flag = false;

		object_type o = w.prepared(TV_SWORD, 5);
		apply_magic(&o, 30, true, true, true);
		ASSERT_EQ(o.name1, ART_NORMAL_FIRST + 1) << t.what;
		EXPECT_EQ(a.cur_num, 1) << t.what;
		EXPECT_EQ(std::tie(o.pval, o.ac, o.dd, o.ds, o.to_a, o.to_h, o.to_d, o.weight),
		          std::make_tuple(s16b{2}, s16b{3}, byte{4}, byte{7}, s16b{5}, s16b{11}, s16b{12}, s16b{140}))
			<< t.what;
		EXPECT_EQ(o.ident & CURSED_AND_BROKEN, t.ident) << t.what;
		EXPECT_EQ(o.name2, 0) << t.what << ": nothing else is given";
		EXPECT_EQ(rating, t.rating) << t.what;
		EXPECT_TRUE(good_item_flag) << t.what;
	}
}

TEST_F(Magic, RecordsThatNameNoRowAreDropped)
{
	object_type o = w.prepared(TV_SWORD, 5);
	o.name1 = 255;
	o.name2 = 255;
	apply_magic(&o, 10, false, false, false);
	EXPECT_EQ(o.name1, 0);
	EXPECT_EQ(o.name2, 0);
}

// ---------------------------------------------------------------------------
// Weapons and armour.

TEST_F(Magic, WeaponBonusesComeInTwoPairs)
{
	// At depth 64 the first pair is 1-5 + 3 + 1 each (answered 2 and 4),
	// the second pair 5 each.
	struct Case {
		const char *what;
		bool good, great;
		std::vector<s32b> power;
		int to_h, to_d;
		bool cursed;
	};
	const Case cases[] = {
		{"good", false, false, {73, 20}, 6, 8, false},
		{"excellent", true, true, {}, 11, 13, false},
		{"bad", false, false, {74, 0, 20}, -6, -8, true},
		{"terrible", false, false, {74, 0, 0}, -11, -13, true},
		{"plain", false, false, {74, 74}, 0, 0, false},
	};
	for (const Case &t : cases) {
		object_type o = w.prepared(TV_BOW, 12);
		ScriptedRand dice;
		push(dice, t.power);
		if (t.to_h) {
			push(dice, {2});
			push_share(dice);
			push(dice, {4});
			push_share(dice);
			push_share(dice);
			push_share(dice);
		}
		apply_magic(&o, 64, false, t.good, t.great);
		EXPECT_EQ(o.to_h, t.to_h) << t.what;
		EXPECT_EQ(o.to_d, t.to_d) << t.what;
		EXPECT_EQ((o.ident & IDENT_CURSED) != 0, t.cursed) << t.what;
		EXPECT_EQ(dice.remaining(), 0u) << t.what << ": a launcher gets nothing more";
	}

	// A bad roll curses only when the bonuses end below zero.
	object_type strong = w.prepared(TV_BOW, 12);
	strong.to_h = 20;
	ScriptedRand dice{74, 0, 20, 2, 0, 0, 0, 0, 4, 0, 0, 0, 0};
	apply_magic(&strong, 64, false, false, false);
	EXPECT_EQ(strong.to_h + strong.to_d, 20 - 6 - 8);
	EXPECT_FALSE(strong.ident & IDENT_CURSED);
}

TEST_F(Magic, ExcellentBladesAndMissilesMayGrowTheirDice)
{
	struct Case {
		int tval, sval, dd;
		std::vector<s32b> dice_draws;
		std::vector<s32b> ranges;
		int result;
	};
	const Case cases[] = {
		{TV_SWORD, 5, 1, {0, 0, 1}, {60, 120, 180}, 3},  // a 1d6 rapier
		{TV_SWORD, 5, 1, {1}, {60}, 1},
		{TV_SWORD, 5, 8, {0, 0, 1}, {480, 540, 600}, 9},  // held at 9
		{TV_ARROWS, 1, 1, {0, 1}, {-1, -1}, 2},
		{TV_BOW, 12, 0, {}, {}, 0},  // launchers never
	};
	for (const Case &t : cases) {
		object_type o = w.prepared(t.tval, t.sval);
		if (t.dd) o.dd = static_cast<byte>(t.dd);
		ScriptedRand dice;
		for (int i = 0; i < 18; i++) dice.push(0);  // the two pairs of bonuses at depth 0
		push(dice, t.dice_draws);
		apply_magic(&o, 0, false, true, true);
		EXPECT_EQ(o.dd, t.result) << t.tval << ":" << t.sval;
		std::vector<s32b> tail(dice.ranges().end() - static_cast<long>(t.dice_draws.size()), dice.ranges().end());
		if (!t.ranges.empty() && t.ranges[0] > 0) {
			EXPECT_EQ(tail, t.ranges) << t.tval << ":" << t.sval;
		}
		EXPECT_EQ(dice.remaining(), 0u);
	}
}

TEST_F(Magic, ArmourBonusesAndTheDragonMailsRating)
{
	// Depth 64: the first bonus 1-5 + 3 + 1 (answered 2), the second 5.
	struct Case {
		const char *what;
		int tval, sval;
		bool good, great;
		std::vector<s32b> power;
		int change, rating;
		bool cursed;
	};
	const Case cases[] = {
		{"good boots", TV_BOOTS, 2, false, false, {73, 20}, 6, 0, false},
		{"excellent boots", TV_BOOTS, 2, true, true, {}, 11, 0, false},
		{"bad boots", TV_BOOTS, 2, false, false, {74, 0, 20}, -6, 0, true},
		{"terrible boots", TV_BOOTS, 2, false, false, {74, 0, 0}, -11, 0, true},
		{"good dragon mail", TV_DRAGON_SCALE_MAIL, 1, false, false, {73, 20}, 6, 30, false},
		{"bad dragon mail", TV_DRAGON_SCALE_MAIL, 1, false, false, {74, 0, 20}, -6, 30, false},
		{"plain dragon mail", TV_DRAGON_SCALE_MAIL, 1, false, false, {74, 74}, 0, 0, false},
	};
	for (const Case &t : cases) {
		rating = 0;
		const object_type base = w.prepared(t.tval, t.sval);
		object_type o = base;
		ScriptedRand dice;
		push(dice, t.power);
		if (t.change) {
			push(dice, {2});
			push_share(dice);
			push_share(dice);
		}
		apply_magic(&o, 64, false, t.good, t.great);
		EXPECT_EQ(o.to_a - base.to_a, t.change) << t.what;
		EXPECT_EQ(rating, t.rating) << t.what;
		EXPECT_EQ((o.ident & IDENT_CURSED) != 0, t.cursed) << t.what;
		EXPECT_EQ(dice.remaining(), 0u) << t.what;
	}
}

TEST_F(Magic, ATerribleOrExcellentRollTriesAnEgoTypeThatDecidesThePower)
{
	// A cursed ego type on an excellent roll makes it terrible, and a
	// blessed one on a terrible roll excellent.
	ego_item_type &blessed = w.egos()[1];
	ego_item_type &cursed = w.egos()[2];
	blessed = ego_item_type{};
	cursed = ego_item_type{};
	for (ego_item_type *e : {&blessed, &cursed}) {
		e->tval[0] = TV_BOW;
		e->min_sval[0] = 0;
		e->max_sval[0] = 99;
		e->cost = 100;
	}
	cursed.flags3 = TR3_LIGHT_CURSE;
	std::vector<alloc_entry> table = build_alloc_rows({{1, 0, 10}, {2, 0, 10}});
	alloc_ego_table = table.data();
	alloc_ego_size = static_cast<s16b>(table.size());

	struct Case {
		const char *what;
		std::vector<s32b> power;
		s32b pick;
		int name2, sign;
	};
	const Case cases[] = {
		{"excellent with a blessing", {73, 19}, 0, 1, 1},
		{"excellent with a curse", {73, 19}, 10, 2, -1},
		{"terrible with a blessing", {74, 0, 0}, 0, 1, 1},
		{"terrible with a curse", {74, 0, 0}, 10, 2, -1},
	};
	for (const Case &t : cases) {
		object_type o = w.prepared(TV_BOW, 12);
		ScriptedRand dice;
		push(dice, t.power);
		dice.push(t.pick);
		apply_magic(&o, 64, false, false, false);
		EXPECT_EQ(o.name2, t.name2) << t.what;
		EXPECT_EQ(o.to_h > 0 ? 1 : -1, t.sign) << t.what;
		EXPECT_EQ(o.to_d > 0 ? 1 : -1, t.sign) << t.what;
	}
}

TEST_F(Magic, ExcellentDiggersAlwaysCarryTheGreatDiggersEgo)
{
	alloc_ego_size = static_cast<s16b>(w.ego_table().size());  // every ego type may be drawn
	object_level = 40;
	for (int i = 0; i < 200; i++) {
		object_type o = w.prepared(TV_DIGGER, 1 + i % 6);
		apply_magic(&o, 40, false, true, true);
		ASSERT_EQ(o.name2, EGO_GREAT_DIGGER);
	}
}

// ---------------------------------------------------------------------------
// Rings and amulets.

TEST_F(Magic, PlainJewelleryIsBadHalfTheTime)
{
	struct Case {
		s32b coin;
		int to_a;
		bool cursed;
	};
	// A ring of sval 16 at depth 0: a plain roll (10, 10), then the coin.
	for (const Case &t : {Case{49, -6, true}, Case{50, 6, false}}) {
		object_type o = w.prepared(TV_RING, 16);
		ScriptedRand dice{10, 10, t.coin, 0, 0, 0, 0, 0};
		apply_magic(&o, 0, false, false, false);
		EXPECT_EQ(o.to_a, t.to_a) << t.coin;
		EXPECT_EQ((o.ident & IDENT_CURSED) != 0, t.cursed) << t.coin;
		EXPECT_EQ(dice.remaining(), 0u);
	}
}

TEST_F(Magic, JewelleryValuesByKind)
{
	// At depth 0 every magic bonus is 0 with four zero answers, so each
	// value is its first roll of 1 to 5 (R) plus the fixed part.
	struct Case {
		int tval, sval, power;
		std::vector<s32b> script;
		int pval, to_h, to_d, to_a;
		bool cursed;
		int rating;
	};
	const std::vector<s32b> bonus = {0, 0, 0, 0};
	auto r = [&bonus](std::initializer_list<s32b> rolls) {
		std::vector<s32b> s;
		for (s32b v : rolls) {
			s.push_back(v);
			s.insert(s.end(), bonus.begin(), bonus.end());
		}
		return s;
	};
	std::vector<s32b> two_bonuses(bonus);
	two_bonuses.insert(two_bonuses.end(), bonus.begin(), bonus.end());
	std::vector<s32b> lucky_ring = r({0});
	lucky_ring.insert(lucky_ring.end(), {10, 49, 50});
	const Case cases[] = {
		{TV_AMULET, 0, 1, r({2, 1}), -3, 0, 0, -2, true, 0},
		{TV_AMULET, 5, 1, r({3}), 4, 0, 0, 0, false, 0},
		{TV_AMULET, 5, -1, r({3}), -4, 0, 0, 0, true, 0},
		{TV_AMULET, 6, 2, bonus, 1, 0, 0, 0, false, 0},
		{TV_AMULET, 7, -2, bonus, -1, 0, 0, 0, true, 0},
		{TV_AMULET, SV_AMULET_8, 1, r({1, 2}), 2, 0, 0, 3, false, 25},
		{TV_AMULET, SV_AMULET_8, -1, r({1, 2}), 2, 0, 0, 3, false, 25},
		{TV_AMULET, 3, -2, {}, 0, 0, 0, 0, false, 0},
		{TV_RING, 0, 1, two_bonuses, -1, 0, 0, -5, true, 0},
		{TV_RING, 2, 2, bonus, -1, 0, 0, 0, true, 0},
		{TV_RING, 3, 1, bonus, -1, 0, 0, 0, true, 0},
		{TV_RING, 16, 1, r({4}), 0, 0, 0, 10, false, 0},
		{TV_RING, 16, -1, r({4}), 0, 0, 0, -10, true, 0},
		{TV_RING, 17, -1, r({0}), 0, 0, 0, 6, false, 0},
		{TV_RING, 19, 1, r({1}), 0, 0, 0, 7, false, 0},
		{TV_RING, 23, 1, bonus, 1, 0, 0, 0, false, 0},
		{TV_RING, 27, -1, bonus, -1, 0, 0, 0, true, 0},
		{TV_RING, 28, 1, r({3}), 0, 9, 0, 0, false, 0},
		{TV_RING, 28, -2, r({3}), 0, -9, 0, 0, true, 0},
		{TV_RING, 29, 1, r({2}), 0, 0, 8, 0, false, 0},
		{TV_RING, 29, -1, r({2}), 0, 0, -8, 0, true, 0},
		{TV_RING, 30, 1, r({1, 2}), 0, 3, 2, 0, false, 0},
		{TV_RING, 30, -1, r({1, 2}), 0, -3, -2, 0, true, 0},
		{TV_RING, SV_RING_31, 1, lucky_ring, 3, 0, 0, 0, false, 25},
		{TV_RING, SV_RING_31, -1, lucky_ring, -3, 0, 0, 0, true, 0},
		{TV_RING, 5, -1, {}, 0, 0, 0, 0, false, 0},
	};
	for (const Case &t : cases) {
		const std::string what = std::to_string(t.tval) + ":" + std::to_string(t.sval) + " power " + std::to_string(t.power);
		rating = 0;
		object_type o{};
		o.tval = static_cast<byte>(t.tval);
		o.sval = static_cast<byte>(t.sval);
		ScriptedRand dice;
		push(dice, t.script);
		a_m_aux_3(&o, 0, t.power);
		EXPECT_EQ(std::tie(o.pval, o.to_h, o.to_d, o.to_a), std::make_tuple(s16b(t.pval), s16b(t.to_h), s16b(t.to_d), s16b(t.to_a)))
			<< what;
		EXPECT_EQ(o.ident & CURSED_AND_BROKEN, t.cursed ? CURSED_AND_BROKEN : 0) << what;
		EXPECT_EQ(rating, t.rating) << what;
		EXPECT_EQ(dice.remaining(), 0u) << what;
	}
}

TEST_F(Magic, JewelleryBonusesUseTheLevelGiven)
{
	// Depth 64: the share of 5 is 3 (a remainder, answered 0) and of 10 is 5.
	object_type ring{};
	ring.tval = TV_RING;
	ring.sval = 16;
	ScriptedRand dice{1, 0, 0, 0, 0};
	a_m_aux_3(&ring, 64, 1);
	EXPECT_EQ(ring.to_a, 1 + 5 + 6);
	object_type amulet{};
	amulet.tval = TV_AMULET;
	amulet.sval = 6;
	push(dice, {0, 0, 0, 0});
	a_m_aux_3(&amulet, 64, 1);
	EXPECT_EQ(amulet.pval, 3 + 1);
}

// ---------------------------------------------------------------------------
// Charges, chests and lights.

TEST_F(Magic, StaffsAndWandsGetChargesBySval)
{
	struct Case {
		int tval, sval;
		s32b spread;  // 0: no charges drawn
		int pval;
	};
	const Case cases[] = {
		{TV_STAFF, 0, 8, 9 + 7},
		{TV_STAFF, 3, 3, 2 + 2},
		{TV_STAFF, 8, 20, 9 + 19},
		{TV_STAFF, 29, 3, 2 + 2},
		{TV_STAFF, 30, 0, 77},
		{TV_WAND, 0, 20, 9 + 19},
		{TV_WAND, 12, 3, 4 + 2},
		{TV_WAND, 28, 3, 2 + 2},
		{TV_WAND, 29, 0, 77},
		{TV_ROD, 3, 0, 77},
	};
	for (const Case &t : cases) {
		object_type o = w.prepared(TV_STAFF, 28);
		o.tval = static_cast<byte>(t.tval);
		o.sval = static_cast<byte>(t.sval);
		o.pval = 77;  // the kind's own charges
		ScriptedRand dice{10, 10};
		if (t.spread) dice.push(t.spread - 1);
		apply_magic(&o, 0, false, false, false);
		EXPECT_EQ(o.pval, t.pval) << t.tval << ":" << t.sval;
		std::vector<s32b> ranges{100, 100};
		if (t.spread) ranges.push_back(t.spread);
		EXPECT_EQ(dice.ranges(), ranges) << t.tval << ":" << t.sval;
	}
}

TEST_F(Magic, ChestTrapsAndLightFuel)
{
	struct Case {
		const char *what;
		int tval, sval;
		int kind_level, pval;
		std::vector<s32b> draws;
		std::vector<s32b> ranges;
		int result;
	};
	const Case cases[] = {
		{"a shallow chest", TV_CHEST, 1, 5, 0, {4}, {5}, 5},
		{"a deep chest", TV_CHEST, 1, 60, 0, {59, 3}, {60, 5}, 58},
		{"a chest at 55", TV_CHEST, 1, 60, 0, {54}, {60}, 55},
		{"a chest of level 0", TV_CHEST, 1, 0, 7, {}, {}, 7},
		{"a torch", TV_LITE, SV_LITE_TORCH, 1, 5000, {2999}, {5000}, 3000},
		{"a lantern", TV_LITE, SV_LITE_LANTERN, 5, 7500, {0}, {7500}, 1},
		{"an empty torch", TV_LITE, SV_LITE_TORCH, 1, 0, {}, {}, 0},
		{"another light", TV_LITE, 2, 5, 300, {}, {}, 300},
	};
	for (const Case &t : cases) {
		object_type o = w.prepared(t.tval, t.sval);
		w.kinds()[o.k_idx].level = static_cast<byte>(t.kind_level);
		o.pval = static_cast<s16b>(t.pval);
		ScriptedRand dice{10, 10};
		push(dice, t.draws);
		apply_magic(&o, 0, false, false, false);
		EXPECT_EQ(o.pval, t.result) << t.what;
		std::vector<s32b> ranges{100, 100};
		ranges.insert(ranges.end(), t.ranges.begin(), t.ranges.end());
		EXPECT_EQ(dice.ranges(), ranges) << t.what;
	}
}

TEST_F(Magic, PlainObjectsKeepTheWorthAndCurseOfTheirKind)
{
	object_type worthless = w.prepared(TV_POTION, 0);
	w.kinds()[worthless.k_idx].cost = 0;
	worthless.ident = 0;
	apply_magic(&worthless, 5, false, false, false);
	EXPECT_EQ(worthless.ident & CURSED_AND_BROKEN, IDENT_BROKEN);

	object_type cursed = w.prepared(TV_POTION, 1);
	w.kinds()[cursed.k_idx].flags3 |= TR3_LIGHT_CURSE;
	cursed.ident = 0;
	apply_magic(&cursed, 5, false, false, false);
	EXPECT_EQ(cursed.ident & CURSED_AND_BROKEN, IDENT_CURSED);
}

// ---------------------------------------------------------------------------
// The ego part.

TEST_F(Magic, EgoTypesGiveAnExtraPowerAndBoostsOrLosses)
{
	// A ring of no jewellery rule with its ego type set beforehand, as the
	// black market sets it: a plain roll (10, 10, and 99 for the coin),
	// then the family's draw, then to_h (answered 2 of 3), to_a (0 of 4)
	// and pval (1 of 2); to_d has no maximum.
	struct Case {
		const char *what;
		byte xtra;
		s32b family_size;  // 0: no draw
		s32b cost;
		u32b flags3;
		byte ident;
		int sign;
	};
	const Case cases[] = {
		{"sustains", OBJECT_XTRA_SUSTAIN, 6, 500, 0, 0, 1},
		{"resistances", OBJECT_XTRA_RESIST, 12, 500, 0, 0, 1},
		{"abilities", OBJECT_XTRA_POWER, 8, 500, 0, 0, 1},
		{"no extra power", 0, 0, 500, 0, 0, 1},
		{"a family of no powers", 9, 0, 500, 0, 0, 1},
		{"a cursed type", 0, 0, 500, TR3_LIGHT_CURSE, IDENT_CURSED, -1},
		{"a worthless type", OBJECT_XTRA_RESIST, 12, 0, 0, IDENT_BROKEN, -1},
	};
	for (const Case &t : cases) {
		ego_item_type &e = w.egos()[5];
		e = ego_item_type{};
		e.xtra = t.xtra;
		e.cost = t.cost;
		e.flags3 = t.flags3;
		e.rating = 12;
		e.max_to_h = 3;
		e.max_to_a = 4;
		e.max_pval = 2;
		rating = 0;

		const object_type base = w.prepared(TV_RING, 5);
		object_type o = base;
		o.name2 = 5;
		ScriptedRand dice{10, 10, 99};
		if (t.family_size) dice.push(t.family_size - 1);
		push(dice, {2, 0, 1});
		apply_magic(&o, 0, false, false, false);

		std::vector<s32b> ranges{100, 100, 100};
		if (t.family_size) ranges.push_back(t.family_size);
		ranges.insert(ranges.end(), {3, 4, 2});
		EXPECT_EQ(dice.ranges(), ranges) << t.what;
		EXPECT_EQ(o.xtra1, t.xtra) << t.what;
		EXPECT_EQ(o.xtra2, t.family_size ? t.family_size - 1 : 0) << t.what;
		EXPECT_EQ(o.to_h - base.to_h, 3 * t.sign) << t.what;
		EXPECT_EQ(o.to_d, base.to_d) << t.what;
		EXPECT_EQ(o.to_a - base.to_a, 1 * t.sign) << t.what;
		EXPECT_EQ(o.pval - base.pval, 2 * t.sign) << t.what;
		EXPECT_EQ(o.ident & CURSED_AND_BROKEN, t.ident) << t.what;
		EXPECT_EQ(rating, 12) << t.what;
	}
}

TEST_F(Magic, ABadRollMakesAnEgoItemLose)
{
	// The boots' bad roll leaves them below zero and cursed, so even a
	// blessed ego type takes its boosts away.
	ego_item_type &e = w.egos()[5];
	e = ego_item_type{};
	e.cost = 500;
	e.max_to_a = 4;
	object_type o = w.prepared(TV_BOOTS, 2);
	o.name2 = 5;
	ScriptedRand dice{74, 0, 20, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3};
	apply_magic(&o, 64, false, false, false);
	EXPECT_TRUE(o.ident & IDENT_CURSED);
	EXPECT_EQ(o.to_a, -6 - 4);
	EXPECT_EQ(dice.remaining(), 0u);
}

}  // namespace
