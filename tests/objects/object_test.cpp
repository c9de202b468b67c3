// The object list keeps every live object linked exactly once and counted;
// piles stay chained newest first; drop_near places, scatters and loses
// objects by its scores; stacking follows the class and option rules.

#include "objects/object.h"

#include "objects/knowledge.h"
#include "objects/object_world.h"
#include "platform/rand.h"
#include "support/grid_fixture.h"
#include "support/message_capture.h"
#include "support/scripted_rand.h"
#include "world/feature.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every live slot below o_max sits in exactly one list, each listed slot is
// live and placed where its list says, and o_cnt counts the live slots.
void expect_list_intact()
{
	// One map serves both walks below, floor piles first and then monster possessions, so a slot
	// that appears in a pile and also in a monster's list is caught as a second link.
	std::map<int, int> seen;
	int live = 0;
	for (int i = 1; i < o_max; i++)
		if (o_list[i].k_idx) live++;
	// A live slot is one whose k_idx is not 0; o_cnt has to match that count even while holes
	// remain below o_max.
	EXPECT_EQ(o_cnt, live);

	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++)
			for (s16b i = cave_o_idx[y][x]; i; i = o_list[i].next_o_idx) {
				ASSERT_LT(i, o_max);
				EXPECT_NE(o_list[i].k_idx, 0) << "free slot " << i << " in a pile";
				EXPECT_EQ(o_list[i].iy, y);
				EXPECT_EQ(o_list[i].ix, x);
				EXPECT_EQ(o_list[i].held_m_idx, 0);
				// Stopping at the first repeat also ends the walk of a circular chain, which would
				// otherwise never reach 0. A failed ASSERT leaves only this helper; the calling
				// test runs on.
				ASSERT_EQ(++seen[i], 1) << "slot " << i << " linked twice";
			}
	for (int m = 1; m < m_max; m++)
		for (s16b i = m_list[m].hold_o_idx; i; i = o_list[i].next_o_idx) {
			ASSERT_LT(i, o_max);
			EXPECT_EQ(o_list[i].held_m_idx, m);
			ASSERT_EQ(++seen[i], 1) << "slot " << i << " linked twice";
		}
	// A live object that no pile and no monster reaches makes the map smaller than the live count.
	EXPECT_EQ(static_cast<int>(seen.size()), live);
}

// Lists the slots in link order, head first, so a test can compare the chain itself and not just
// its members.
std::vector<s16b> pile(int y, int x)
{
	std::vector<s16b> out;
	for (s16b i = cave_o_idx[y][x]; i; i = o_list[i].next_o_idx) out.push_back(i);
	return out;
}

// An unknown sword: never stacks with anything, so piles of them grow.
object_type loner(int tag = 0)
{
	object_type o = ObjectWorld::make(K_SWORD);
	// The tag travels in pval, so a test can recognise an object after compaction has moved it to
	// another slot.
	o.pval = static_cast<s16b>(tag);
	return o;
}

int objects_on(int y, int x)
{
	return static_cast<int>(pile(y, x).size());
}

}  // namespace

// The kind's values are changed before the call, so the expectations can only be met by reading
// the kind table at that moment.
TEST(ObjectRecord, PrepCopiesTheKindAndMarksWorthlessAndCursedKinds)
{
	ObjectWorld w;
	w.kinds()[K_SWORD].pval = 3;
	w.kinds()[K_SWORD].to_h = -2;
	w.kinds()[K_SWORD].weight = 130;
	w.kinds()[K_SWORD].ac = 1;

	object_type o{};
	// Stale values in note and next_o_idx show that the whole record is wiped before the kind is
	// copied in; a leftover link would tie the new object to an unrelated slot.
	o.note = 7;
	o.next_o_idx = 5;
	object_prep(&o, K_SWORD);
	EXPECT_EQ(o.k_idx, K_SWORD);
	EXPECT_EQ(o.tval, TV_SWORD);
	EXPECT_EQ(o.sval, 1);
	EXPECT_EQ(o.pval, 3);
	EXPECT_EQ(o.to_h, -2);
	EXPECT_EQ(o.weight, 130);
	EXPECT_EQ(o.ac, 1);
	EXPECT_EQ(o.dd, 2);
	EXPECT_EQ(o.ds, 5);
	EXPECT_EQ(o.number, 1);
	EXPECT_EQ(o.ident, 0);
	EXPECT_EQ(o.note, 0);
	EXPECT_EQ(o.next_o_idx, 0);

	EXPECT_EQ(ObjectWorld::make(K_JUNK).ident, IDENT_BROKEN);
	EXPECT_EQ(ObjectWorld::make(K_CURSED_BOOTS).ident, IDENT_CURSED);

	// No kind, or one outside the table, gives an empty record.
	for (int k : {0, -1, static_cast<int>(K_MAX)}) {
		// Starting from a filled potion record makes the comparison with zeros prove a wipe, not
		// merely an early return.
		object_type e = ObjectWorld::make(K_POTION);
		object_prep(&e, k);
		object_type zero{};
		EXPECT_EQ(std::memcmp(&e, &zero, sizeof e), 0) << k;
	}
}

TEST(ObjectRecord, LookupKindFindsTheFirstMatchOrSaysThereIsNone)
{
	ObjectWorld w;
	MessageCapture mc;
	// This duplicate has a higher index than K_POTION_B, so returning K_POTION_B shows that the
	// lower index wins.
	w.kind(K_MAX - 1, TV_POTION, 1, 5);  // a second potion of sval 1
	EXPECT_EQ(lookup_kind(TV_POTION, 1), K_POTION_B);
	EXPECT_EQ(lookup_kind(TV_WAND, 0), K_WAND);
	EXPECT_TRUE(mc.messages().empty());
	// Index 0 stands for no kind, so callers can test the result for zero. The message prints tval
	// and then sval: 70 is TV_SCROLL and 99 the sval asked for.
	EXPECT_EQ(lookup_kind(TV_SCROLL, 99), 0);
	EXPECT_EQ(mc.messages(), std::vector<std::string>{"No object (70,99)"});
}

TEST(ObjectList, PopTakesNewSlotsThenTheFirstHoleAndReportsAFullList)
{
	// Slot 0 is never handed out because 0 ends every chain and means failure from o_pop, so a
	// limit of 4 leaves three usable slots.
	ObjectWorld w(4);  // slots 1..3
	MessageCapture mc;
	const object_type o = loner();
	EXPECT_EQ(ObjectWorld::push(2, 2, o), 1);
	EXPECT_EQ(ObjectWorld::push(2, 2, o), 2);
	EXPECT_EQ(ObjectWorld::push(2, 2, o), 3);
	EXPECT_EQ(o_max, 4);
	EXPECT_EQ(o_cnt, 3);

	// Full before the level is built: no message.
	EXPECT_EQ(o_pop(), 0);
	EXPECT_TRUE(mc.messages().empty());
	// The warning depends on this flag: the same failing pop is silent before it is set and
	// reports after.
	character_dungeon = true;
	EXPECT_EQ(o_pop(), 0);
	EXPECT_EQ(mc.messages(), std::vector<std::string>{"Too many objects!"});
	EXPECT_EQ(o_cnt, 3);

	// Slot 3 is freed before slot 2, yet slot 2 is reused first: holes are taken by index, not in
	// the order they were freed. With o_max already at the limit, only holes can serve the next
	// two pushes.
	delete_object_idx(3);
	delete_object_idx(2);
	EXPECT_EQ(o_cnt, 1);
	EXPECT_EQ(ObjectWorld::push(2, 2, o), 2);  // the lowest hole first
	EXPECT_EQ(ObjectWorld::push(2, 2, o), 3);
	EXPECT_EQ(o_max, 4);
	expect_list_intact();
}

TEST(ObjectList, PilesChainNewestFirstAndDeletionFromTheMiddleKeepsTheChain)
{
	ObjectWorld w;
	// The picture's first character lands on grid (1, 1), row before column, unless another corner
	// is given. Here the floor covers rows 1 and 2, columns 1 to 4.
	grid_lay({"....", "...."});
	const object_type o1 = loner(1), o2 = loner(2), o3 = loner(3);
	const s16b a = floor_carry(1, 2, &o1);
	const s16b b = floor_carry(1, 2, &o2);
	const s16b c = floor_carry(1, 2, &o3);
	EXPECT_EQ(pile(1, 2), (std::vector<s16b>{c, b, a}));
	EXPECT_EQ(o_list[b].iy, 1);
	EXPECT_EQ(o_list[b].ix, 2);
	EXPECT_EQ(ObjectWorld::redrawn().back(), std::make_pair(1, 2));
	expect_list_intact();

	ObjectWorld::redrawn().clear();
	delete_object_idx(b);
	// Removing b means the link of c has to be patched to a; the grid's head does not change in
	// this case.
	EXPECT_EQ(pile(1, 2), (std::vector<s16b>{c, a}));
	EXPECT_EQ(o_list[b].k_idx, 0);
	EXPECT_EQ(o_cnt, 2);
	// The log was cleared just before, so this demands exactly one redraw, of the grid that lost
	// the object.
	EXPECT_EQ(ObjectWorld::redrawn(), (std::vector<std::pair<int, int>>{{1, 2}}));
	expect_list_intact();

	// Deleting a free slot changes nothing.
	delete_object_idx(b);
	EXPECT_EQ(o_cnt, 2);

	// Excising unlinks the object but leaves it live.
	excise_object_idx(c);
	EXPECT_EQ(pile(1, 2), (std::vector<s16b>{a}));
	EXPECT_EQ(o_list[c].next_o_idx, 0);
	EXPECT_EQ(o_list[c].k_idx, K_SWORD);

	// A whole pile goes at once, and a grid outside the level is ignored.
	ObjectWorld::push(2, 3, o1);
	ObjectWorld::push(2, 3, o2);
	// From here on c is live but belongs to no list, so expect_list_intact would fail; the count
	// is compared with a saved value instead.
	const int before = o_cnt;
	delete_object(2, 3);
	EXPECT_EQ(cave_o_idx[2][3], 0);
	EXPECT_EQ(o_cnt, before - 2);
	// Both calls lie just outside the level, one row above it and one row past its end, and must
	// be turned away before the row is used as an index into cave_o_idx.
	delete_object(-1, 3);
	delete_object(DUNGEON_HGT, 0);
}

// Possessions use the same next_o_idx links as piles, but their head is the monster's hold_o_idx.
// The test removes a middle link first and then the head, since only the second case has to change
// the monster's record.
TEST(ObjectList, MonsterPossessionsAreUnlinkedFromTheirOwner)
{
	ObjectWorld w;
	grid_lay({"..."});
	const s16b m = ObjectWorld::add_monster(1, 3);
	const s16b a = ObjectWorld::give(m, loner(1));
	const s16b b = ObjectWorld::give(m, loner(2));
	const s16b c = ObjectWorld::give(m, loner(3));
	ObjectWorld::redrawn().clear();
	delete_object_idx(b);
	EXPECT_EQ(m_list[m].hold_o_idx, c);
	EXPECT_EQ(o_list[c].next_o_idx, a);
	EXPECT_TRUE(ObjectWorld::redrawn().empty());  // held objects are not on the map
	delete_object_idx(c);
	EXPECT_EQ(m_list[m].hold_o_idx, a);
	expect_list_intact();
}

// Deletion finds the list to repair from the record's own held_m_idx or grid, so those values must
// be range-checked before they index the monster or grid tables. The slot is still freed and the
// count lowered.
TEST(ObjectList, ARecordNamingNoGridOrMonsterIsDeletedWithoutTouchingTheLevel)
{
	ObjectWorld w;
	const s16b a = ObjectWorld::push(1, 1, loner());
	const s16b b = ObjectWorld::push(1, 1, loner());
	o_list[a].iy = 200;        // off the level
	o_list[b].held_m_idx = 7;  // no such monster
	ObjectWorld::redrawn().clear();
	delete_object_idx(a);
	delete_object_idx(b);
	EXPECT_EQ(o_cnt, 0);
	EXPECT_TRUE(ObjectWorld::redrawn().empty());
	// The head of this pile is cleared by hand because both records lost their way back to grid
	// (1, 1). Compaction then starts from a level that names no objects, and o_max can fall to 1,
	// its value for an empty list.
	cave_o_idx[1][1] = 0;
	compact_objects(0);
	EXPECT_EQ(o_max, 1);
}

TEST(ObjectList, WipeEmptiesTheLevelAndFreesUnknownArtifactsWhenTheLevelIsLost)
{
	struct Case {
		bool dungeon, preserve, known;
		// 0 means the artifact may be generated again, 1 that it stays taken.
		byte cur_num_after;
	};
	// In both rows where the player knew the artifact it stays taken. An unknown one is released
	// when the level was never finished or when preserve is on, and stays taken only in the third
	// row, a finished level without preserve.
	const Case cases[] = {
		{false, false, false, 0},  // level never finished: found again
		{false, false, true, 1},   // the player knew it: gone for good
		{true, false, false, 1},   // a finished level, no preserve
		{true, true, false, 0},    // preserve: unseen artifacts come back
		{true, true, true, 1},
	};
	for (const Case &c : cases) {
		// A new world for each case keeps the artifact count and the lists of one row from leaking
		// into the next.
		ObjectWorld w;
		grid_lay({"..."});
		const s16b m = ObjectWorld::add_monster(1, 3);
		object_type art = loner();
		art.name1 = A_BLADE;
		if (c.known) art.ident |= IDENT_KNOWN;
		ObjectWorld::push(1, 1, art);
		// The wipe has to clear monsters' list heads as well as grid heads; a head left behind
		// would point into slots that are about to be reused.
		ObjectWorld::give(m, loner());
		ObjectWorld::push(1, 2, loner());
		character_dungeon = c.dungeon;
		adult_preserve = c.preserve;

		wipe_o_list();
		EXPECT_EQ(a_info[A_BLADE].cur_num, c.cur_num_after) << c.dungeon << c.preserve << c.known;
		EXPECT_EQ(o_max, 1);
		EXPECT_EQ(o_cnt, 0);
		EXPECT_EQ(cave_o_idx[1][1], 0);
		EXPECT_EQ(cave_o_idx[1][2], 0);
		EXPECT_EQ(m_list[m].hold_o_idx, 0);
		for (int i = 1; i < 4; i++) EXPECT_EQ(o_list[i].k_idx, 0);
	}
}

TEST(ObjectCompaction, ClosingHolesMovesTheLastSlotsDownAndRelinksEveryList)
{
	ObjectWorld w;
	grid_lay({"....."});
	const s16b m = ObjectWorld::add_monster(1, 5);
	std::vector<s16b> idx;
	// Slots 1..10 over two piles and a monster, tagged by pval.
	for (int t = 1; t <= 10; t++) {
		const object_type o = loner(t);
		// Tags 3, 6 and 9 go to the monster, 1, 4, 7 and 10 to column 2, and 2, 5 and 8 to column
		// 3, so the slots of the three lists are interleaved.
		idx.push_back(t % 3 == 0 ? ObjectWorld::give(m, o) : ObjectWorld::push(1, 1 + t % 3, o));
	}
	// In this fresh world slot numbers equal tags. Slots 1, 4, 5, 6, 8 and 9 stay live, so o_max
	// must end at 7, and the objects in 8 and 9 have to move into holes 2 and 3 with their links
	// following them.
	for (s16b d : {2, 3, 7, 10}) delete_object_idx(d);
	const int live = o_cnt;

	std::set<int> tags_before;
	for (int i = 1; i < o_max; i++)
		if (o_list[i].k_idx) tags_before.insert(o_list[i].pval);

	MessageCapture mc;
	// A request of 0 deletes nothing and only closes holes, which is why no message and no redraw
	// may result.
	compact_objects(0);
	EXPECT_TRUE(mc.messages().empty());
	EXPECT_EQ(p_ptr->redraw, 0u);
	EXPECT_EQ(o_cnt, live);
	EXPECT_EQ(o_max, live + 1);
	std::set<int> tags_after;
	for (int i = 1; i < o_max; i++) {
		EXPECT_NE(o_list[i].k_idx, 0) << "hole at " << i;
		tags_after.insert(o_list[i].pval);
	}
	EXPECT_EQ(tags_after, tags_before);
	// The slots that were moved out of must be wiped too, or a stale copy would look live once
	// o_max grows over it again.
	for (int i = o_max; i < 12; i++) EXPECT_EQ(o_list[i].k_idx, 0);
	expect_list_intact();
}

TEST(ObjectCompaction, FarShallowObjectsGoFirstAndTheRequestEndsThePasses)
{
	ObjectWorld w;
	grid_lay({std::string(150, '.')});
	// The push order fixes the slots: deep object 1, near object 2, far object 3.
	const s16b deep_far = ObjectWorld::push(1, 150, ObjectWorld::make(K_DEEP));
	const s16b near = ObjectWorld::push(1, 2, loner(1));
	const s16b far = ObjectWorld::push(1, 140, loner(2));

	MessageCapture mc;
	{
		// Pass 1 (distance 95, level 5): the deep object is skipped without a
		// roll, the near one without a roll, the far one rolls 95 and goes.
		ScriptedRand r({95});
		// The argument is the number of objects to remove. One deletion meets it, so no second
		// pass runs and no further draw is taken from the script.
		compact_objects(1);
		EXPECT_EQ(r.remaining(), 0u);
		EXPECT_EQ(r.ranges(), std::vector<s32b>{100});
	}
	EXPECT_EQ(mc.messages(), std::vector<std::string>{"Compacting objects..."});
	EXPECT_TRUE(p_ptr->redraw & PR_MAP);
	EXPECT_TRUE(p_ptr->window & PW_OVERHEAD);
	EXPECT_EQ(o_cnt, 2);
	// The holes are closed afterwards.
	EXPECT_EQ(o_max, 3);
	// The saved indices are still valid only because the far object held the last slot, 3: closing
	// that hole moved nothing. After a compaction in general, an index kept from before may name
	// another object.
	EXPECT_EQ(o_list[deep_far].k_idx, K_DEEP);
	EXPECT_EQ(o_list[near].pval, 1);
	(void)far;
	expect_list_intact();
}

TEST(ObjectCompaction, ArtifactsOutlastOtherObjectsAndAnEmptyListEndsTheRun)
{
	ObjectWorld w;
	grid_lay({std::string(150, '.')});
	Rand_state_init(7);
	object_type art = loner();
	art.name1 = A_BLADE;
	// The artifact lies far away, much farther than the plain object at column 3, so distance
	// alone would not make it the survivor.
	ObjectWorld::push(1, 120, art);
	ObjectWorld::push(1, 130, loner(1));
	ObjectWorld::push(1, 3, loner(2));

	compact_objects(2);
	ASSERT_EQ(o_cnt, 1);
	EXPECT_EQ(o_list[1].name1, A_BLADE);

	// Asking for more than exists ends once nothing is left.
	compact_objects(5);
	EXPECT_EQ(o_cnt, 0);
	EXPECT_EQ(o_max, 1);
	expect_list_intact();
}

// A held object's distance is taken from its monster, here at column 140, which puts it within
// reach of the early passes.
TEST(ObjectCompaction, HeldObjectsAreMostlySparedAndUseTheirMonstersGrid)
{
	ObjectWorld w;
	grid_lay({std::string(150, '.')});
	const s16b m = ObjectWorld::add_monster(1, 140);
	ObjectWorld::give(m, loner(1));
	{
		// The 89 is the only draw of the first pass. In the second, both 95s are spent on this one
		// object before it goes, whereas the far floor object in the earlier test went on a single
		// 95: being held costs an extra roll.
		ScriptedRand r({89, 95, 95});  // pass 1: spared; pass 2: taken
		compact_objects(1);
		EXPECT_EQ(r.remaining(), 0u);
	}
	EXPECT_EQ(o_cnt, 0);
	EXPECT_EQ(m_list[m].hold_o_idx, 0);
}

TEST(ObjectDrop, TakesTheBestScoredGridStackingWhereItCan)
{
	ObjectWorld w;
	grid_lay({
		"#####",
		"#...#",
		"#...#",
		"#...#",
		"#####",
	});
	Rand_state_init(3);
	MessageCapture mc;
	// An empty drop grid scores best of all.
	object_type p = ObjectWorld::make(K_POTION, 2);
	drop_near(&p, 0, 3, 3);
	EXPECT_EQ(objects_on(3, 3), 1);
	// A similar object joins that stack (k stays 1).
	drop_near(&p, 0, 3, 3);
	EXPECT_EQ(objects_on(3, 3), 1);
	// The second drop adds its 2 to the 2 lying there. The caller's record still holds 2 after the
	// first drop, so it can be dropped again.
	EXPECT_EQ(o_list[cave_o_idx[3][3]].number, 4);
	// A dissimilar one would make k 2 there (990): a neighbour (994) wins.
	object_type s = loner();
	// The two scores fit 1000 - (distance + 5 * k): on the drop grid 1000 - (0 + 10) = 990, on an
	// orthogonal neighbour 1000 - (1 + 5) = 994.
	drop_near(&s, 0, 3, 3);
	EXPECT_EQ(objects_on(3, 3), 1);
	int placed = 0;
	for (auto [y, x] : {std::pair{2, 3}, {4, 3}, {3, 2}, {3, 4}}) placed += objects_on(y, x);
	// Only the four orthogonal neighbours are counted, so a landing on a diagonal grid would fail
	// here; those score lower for being farther away.
	EXPECT_EQ(placed, 1);
	EXPECT_EQ(o_cnt, 2);
	EXPECT_TRUE(mc.messages().empty());
	expect_list_intact();
}

TEST(ObjectDrop, TiedGridsAreChosenEvenly)
{
	ObjectWorld w;
	// The drop grid holds an object, so its two floor neighbours tie.
	grid_lay({
		"#####",
		"#...#",
		"#####",
	});
	ObjectWorld::push(2, 3, loner());
	{
		// After the breakage roll, the second equal grid takes over on a
		// roll of 0 in 2.
		ScriptedRand r({99, 0});
		object_type o = loner(1);
		drop_near(&o, 0, 2, 3);
		// The breakage roll out of 100 is drawn first, even with a chance of 0, so a script has to
		// supply it before the tie-breaking draws.
		EXPECT_EQ(r.ranges(), (std::vector<s32b>{100, 2}));
		EXPECT_EQ(objects_on(2, 4), 1);
	}
	delete_object(2, 4);
	{
		// A roll of 1 keeps the first of the equal grids, which is (2, 2): the scan meets it
		// before (2, 4).
		ScriptedRand r({99, 1});
		object_type o = loner(1);
		drop_near(&o, 0, 2, 3);
		EXPECT_EQ(objects_on(2, 2), 1);
	}
	delete_object(2, 2);

	// Three tied grids: about a third each.
	grid_lay({
		"#####",
		"#...#",
		"##.##",
	});
	Rand_state_init(11);
	std::map<std::pair<int, int>, int> hits;
	const int n = 3000;
	for (int t = 0; t < n; t++) {
		object_type o = loner(1);
		drop_near(&o, 0, 2, 3);
		for (auto g : {std::pair{2, 2}, {2, 4}, {3, 3}})
			if (objects_on(g.first, g.second)) {
				hits[g]++;
				// Clearing the grid after each drop restores the three-way tie for the next one.
				delete_object(g.first, g.second);
			}
	}
	ASSERT_EQ(hits.size(), 3u);
	// Each grid should get about 1000. If the third grid also took over on 1 in 2, it would get
	// about 1500 and the other two 750 each, well outside the margin of 150.
	for (auto &[g, count] : hits) EXPECT_NEAR(count, n / 3, 150) << g.first << "," << g.second;
}

TEST(ObjectDrop, AFullPileIsSkippedUnlessTheObjectStacksThere)
{
	struct Case {
		int pile;
		bool similar_inside;
		bool lands;
	};
	const Case cases[] = {
		{98, false, true},   // k = 99: still a candidate
		{99, false, false},  // k = 100: skipped
		{99, true, true},    // k = 99 and it merges
	};
	for (const Case &c : cases) {
		// The list needs room beyond the 99 objects of the largest pile, or a full list would lose
		// the potion before the pile rule could be seen.
		ObjectWorld w(128);
		grid_lay({"###", "#.#", "###"});
		MessageCapture mc;
		for (int i = 0; i < c.pile; i++) {
			// The matching potion is buried mid-pile, so the similarity search must follow the
			// whole chain and not look only at the newest object.
			const bool is_potion = c.similar_inside && i == c.pile / 2;
			ObjectWorld::push(2, 2, is_potion ? ObjectWorld::make(K_POTION) : loner(i));
		}
		object_type p = ObjectWorld::make(K_POTION);
		drop_near(&p, 0, 2, 2);
		// The pile grows only when the potion lands without merging: 98 becomes 99 in the first
		// row and 99 stays 99 in the other two.
		const int expect_count = c.pile + (c.lands && !c.similar_inside ? 1 : 0);
		EXPECT_EQ(objects_on(2, 2), expect_count) << c.pile;
		if (!c.lands)
			EXPECT_EQ(mc.messages(), std::vector<std::string>{"The object disappears."});
		else
			EXPECT_TRUE(mc.messages().empty());
	}
}

TEST(ObjectDrop, BreakageAndLossSayWhyInWizardModeOnly)
{
	ObjectWorld w;
	grid_lay({"###", "#.#", "###"});
	MessageCapture mc;
	object_desc_hook = [](char *buf, std::size_t max, const object_type *o, int, int) {
		std::snprintf(buf, max, "%s", o->number == 1 ? "Potion of Rust" : "Potions of Rust");
	};

	object_type p = ObjectWorld::make(K_POTION);
	// A roll out of 100 is below a chance of 100 whatever comes up, so the loss is certain without
	// scripting dice.
	drop_near(&p, 100, 2, 2);
	p.number = 3;
	p_ptr->wizard = true;
	drop_near(&p, 100, 2, 2);
	EXPECT_EQ(o_cnt, 0);
	EXPECT_EQ(mc.messages(), (std::vector<std::string>{"The Potion of Rust disappears.",
	                                                   "The Potions of Rust disappear.", "Breakage (breakage)."}));

	// An artifact never breaks.
	object_type a = loner();
	a.name1 = A_BLADE;
	drop_near(&a, 100, 2, 2);
	EXPECT_EQ(objects_on(2, 2), 1);

	// No floor in reach: an ordinary object is lost.
	cave_set_feat(2, 2, FEAT_GRANITE);
	// The surviving artifact is removed so that the last count covers only the potion. Wizard mode
	// is still on from above, which is what lets the reason appear as the final message.
	delete_object(2, 2);
	object_type q = ObjectWorld::make(K_POTION);
	drop_near(&q, 0, 2, 2);
	EXPECT_EQ(mc.messages().back(), "Breakage (no floor space).");
	EXPECT_EQ(o_cnt, 0);
}

TEST(ObjectDrop, AnArtifactWithNoRoomNearbyScattersToFreeFloor)
{
	ObjectWorld w;
	// Solid rock around the drop point; the nearest floor is far away and
	// partly covered.
	grid_lay(GridPicture(5, std::string(20, '.')), 30, 60);
	// One grid of the distant floor is covered, giving the scatter a spot it must refuse.
	ObjectWorld::push(30, 60, loner());
	Rand_state_init(5);
	MessageCapture mc;
	object_type a = loner();
	a.name1 = A_BLADE;
	drop_near(&a, 0, 10, 10);
	int found = 0;
	for (int y = 30; y < 35; y++)
		for (int x = 60; x < 80; x++)
			for (s16b i : pile(y, x))
				if (o_list[i].name1 == A_BLADE) {
					found++;
					// The count includes the artifact itself, so 1 means it lies alone.
					EXPECT_EQ(objects_on(y, x), 1) << "landed on a covered grid";
				}
	EXPECT_EQ(found, 1);
	// The artifact still exists on the level, so its count must not be released as it is when a
	// drop fails.
	EXPECT_EQ(a_info[A_BLADE].cur_num, 1);
	EXPECT_TRUE(mc.messages().empty());
	expect_list_intact();
}

// When even the scatter finds no floor, the artifact's cur_num goes back to 0. Left at 1, it would
// count as existing although no object carries it, and could not turn up again.
TEST(ObjectDrop, AnArtifactWithNoFloorAnywhereIsLostAndCanBeFoundAgain)
{
	ObjectWorld w;  // the whole level is rock
	Rand_state_init(5);
	MessageCapture mc;
	p_ptr->wizard = true;
	object_type a = loner();
	a.name1 = A_BLADE;
	drop_near(&a, 0, 10, 10);
	EXPECT_EQ(o_cnt, 0);
	EXPECT_EQ(a_info[A_BLADE].cur_num, 0);
	EXPECT_EQ(mc.messages(), (std::vector<std::string>{"The object disappears.", "Breakage (too many objects)."}));
}

TEST(ObjectDrop, AFullListLosesTheObjectAndFreesItsArtifact)
{
	ObjectWorld w(2);  // one slot
	grid_lay({"...."});
	// The only slot is taken by an object three columns along the floor. The drop point itself is
	// bare, so the full list is the sole cause of the loss.
	ObjectWorld::push(1, 4, loner());
	MessageCapture mc;
	object_type a = loner();
	a.name1 = A_BLADE;
	drop_near(&a, 0, 1, 2);
	EXPECT_EQ(a_info[A_BLADE].cur_num, 0);
	EXPECT_EQ(mc.messages(), std::vector<std::string>{"The object disappears."});
}

TEST(ObjectDrop, OnlyAThrownOrFallingObjectRollsUnderThePlayer)
{
	ObjectWorld w;
	grid_lay({"###", "#@#", "###"});
	MessageCapture mc;
	object_type p = ObjectWorld::make(K_POTION);
	drop_near(&p, 0, 2, 2);
	EXPECT_TRUE(mc.messages().empty());
	{
		ScriptedRand r({50});  // no breakage
		// The nonzero breakage chance is what marks the object as thrown or falling. With a chance
		// of 1, the scripted 50 does not break it, and the message follows; the same drop with
		// chance 0 was silent.
		drop_near(&p, 1, 2, 2);
	}
	EXPECT_EQ(mc.messages(), std::vector<std::string>{"You feel something roll beneath your feet."});
	// Both potions landed and merged, so the silent first drop did place its object.
	EXPECT_EQ(o_list[cave_o_idx[2][2]].number, 2);
}

TEST(ObjectFloor, CountsChangeFirstAndEmptiedSlotsGoSecond)
{
	ObjectWorld w;
	grid_lay({"..."});
	const s16b a = ObjectWorld::push(1, 1, ObjectWorld::make(K_POTION, 5));
	const s16b b = ObjectWorld::push(1, 1, ObjectWorld::make(K_POTION_B, 200));

	// Counts are clamped to the range of a byte: 200 + 100 stops at 255, and 5 - 9 stops at 0
	// instead of wrapping round.
	floor_item_increase(b, 100);
	EXPECT_EQ(o_list[b].number, 255);
	floor_item_increase(a, -9);
	EXPECT_EQ(o_list[a].number, 0);
	EXPECT_EQ(o_list[a].k_idx, K_POTION);  // still there to be named
	// Optimising a slot whose count is above zero must leave it alone; only the emptied one is
	// unlinked and freed. Callers therefore change the count, describe the result, and optimise
	// last.
	floor_item_optimize(b);
	EXPECT_EQ(o_cnt, 2);
	floor_item_optimize(a);
	EXPECT_EQ(o_cnt, 1);
	EXPECT_EQ(pile(1, 1), std::vector<s16b>{b});
	// Out-of-range items are ignored.
	floor_item_increase(0, 1);
	floor_item_optimize(999);
	expect_list_intact();
}

TEST(ObjectFloor, GoldGoesOnlyOnAnEmptyFloorGridWhenSomeIsMade)
{
	ObjectWorld w;
	grid_lay({"..#"});
	place_gold(1, 1);  // the fixture's kinds hold no coins
	EXPECT_EQ(o_cnt, 0);

	// From here on every coin kind exists, each with a base worth of 1.
	std::vector<object_kind> kinds(w.kinds());
	kinds.resize(KIND_COIN_LAST + 1);
	for (int k = KIND_COIN_FIRST; k <= KIND_COIN_LAST; k++) {
		kinds[k].tval = TV_GOLD;
		kinds[k].sval = static_cast<byte>(k - KIND_COIN_FIRST);
		kinds[k].cost = 1;
	}
	k_info = kinds.data();
	// Without the higher limit the added coins would lie outside the table that the game believes
	// it has.
	w.limits().k_max = KIND_COIN_LAST + 1;
	const s16b saved_level = object_level;
	object_level = 0;
	{
		// Coin type (0 + 3) / 2 - 1, no lift (1 of 20), worth 1 + 0 + 3 + 9.
		ScriptedRand dice{0, 1, 3};
		place_gold(1, 1);
	}
	object_level = saved_level;
	ASSERT_EQ(objects_on(1, 1), 1);
	// Integer division makes 3 / 2 equal 1, and taking off 1 gives coin type 0, the first coin
	// kind.
	EXPECT_EQ(o_list[cave_o_idx[1][1]].k_idx, KIND_COIN_FIRST);
	EXPECT_EQ(o_list[cave_o_idx[1][1]].pval, 13);
	place_gold(1, 1);  // already covered
	place_gold(1, 3);  // a wall
	place_gold(-1, 0);
	// Gold neither stacks nor shares a grid: the covered grid, the wall and the grid outside the
	// level all leave the count at 1.
	EXPECT_EQ(o_cnt, 1);

	// floor_carry refuses a record that is no object.
	object_type none{};
	EXPECT_EQ(floor_carry(1, 2, &none), 0);
	EXPECT_EQ(o_cnt, 1);
}

TEST(ObjectStacking, SimilarFollowsTheClassKnowledgeAndOptionRules)
{
	ObjectWorld w;
	// Without this flag the food row would test unaware objects and not the easy case it is named
	// for.
	w.kinds()[K_FOOD].aware = true;
	using Setup = void (*)(object_type &o, object_type &j);
	struct Case {
		const char *what;
		int k_idx;
		Setup setup;
		// The two stack_force options in effect for the row, then the expected answer.
		bool notes, costs, similar;
	};
	const auto known = [](object_type &o, object_type &j) { o.ident = j.ident = IDENT_KNOWN; };
	// Many refusals run with both options on, showing that forcing cannot override them, and
	// several merges with both off, showing that no forcing is needed. The size limit falls
	// between two rows: 60 + 39 = 99 is accepted and 60 + 40 = 100 is not.
	const Case cases[] = {
		{"other kinds", K_POTION, [](object_type &, object_type &j) { object_prep(&j, K_POTION_B); }, true, true, false},
		{"potions", K_POTION, [](object_type &, object_type &) {}, false, false, true},
		{"60 and 39", K_POTION, [](object_type &o, object_type &j) { o.number = 60, j.number = 39; }, false, false, true},
		{"60 and 40", K_POTION, [](object_type &o, object_type &j) { o.number = 60, j.number = 40; }, false, false, false},
		{"known chests", K_CHEST, known, true, true, false},
		{"quest items", K_QUEST, known, true, true, false},
		{"easy food", K_FOOD, [](object_type &, object_type &) {}, false, false, true},
		{"unknown swords", K_SWORD, [](object_type &, object_type &) {}, true, true, false},
		{"one known sword", K_SWORD, [](object_type &o, object_type &) { o.ident = IDENT_KNOWN; }, true, true, false},
		{"known swords", K_SWORD, known, false, false, true},
		{"known swords, other dice", K_SWORD, [](object_type &o, object_type &j) { o.ident = j.ident = IDENT_KNOWN, j.dd = 3; }, false, false, false},
		{"known swords, other ego", K_SWORD, [](object_type &o, object_type &j) { o.ident = j.ident = IDENT_KNOWN, j.name2 = E_SPEED; }, false, false, false},
		{"unknown arrows", K_ARROW, [](object_type &, object_type &) {}, false, false, true},
		{"known and unknown arrows", K_ARROW, [](object_type &o, object_type &) { o.ident = IDENT_KNOWN; }, true, true, false},
		{"arrows, other to_h", K_ARROW, [](object_type &, object_type &j) { j.to_h = 1; }, true, true, false},
		{"arrows, other pval", K_ARROW, [](object_type &, object_type &j) { j.pval = 1; }, true, true, false},
		{"arrows with a power", K_ARROW, [](object_type &o, object_type &j) { o.xtra1 = j.xtra1 = 1; }, true, true, false},
		{"charging arrows", K_ARROW, [](object_type &o, object_type &) { o.timeout = 3; }, true, true, false},
		{"unknown wands", K_WAND, [](object_type &, object_type &) {}, true, true, false},
		{"known wands", K_WAND, known, false, false, true},
		{"known wands, other charges", K_WAND, [](object_type &o, object_type &j) { o.ident = j.ident = IDENT_KNOWN, j.pval = 4; }, true, true, false},
		{"unknown rods", K_ROD, [](object_type &, object_type &) {}, false, false, true},
		{"rods, other pval", K_ROD, [](object_type &, object_type &j) { j.pval = 2; }, true, true, false},
		{"known rings, other to_a", K_RING, [](object_type &o, object_type &j) { o.ident = j.ident = IDENT_KNOWN, j.to_a = 1; }, true, true, false},
		{"unknown mechas", K_MECHA, [](object_type &, object_type &) {}, true, true, false},
		{"known mechas", K_MECHA, known, false, false, true},
		{"unknown junk", K_JUNK, [](object_type &, object_type &) {}, true, true, false},
		{"known junk", K_JUNK, known, false, false, true},
		{"cursed and clean", K_POTION, [](object_type &o, object_type &) { o.ident |= IDENT_CURSED; }, true, true, false},
		{"one note", K_POTION, [](object_type &o, object_type &) { o.note = 3; }, false, true, false},
		{"one note, forced", K_POTION, [](object_type &, object_type &j) { j.note = 3; }, true, false, true},
		{"two notes, forced", K_POTION, [](object_type &o, object_type &j) { o.note = 3, j.note = 4; }, true, true, false},
		{"same notes", K_POTION, [](object_type &o, object_type &j) { o.note = j.note = 3; }, false, false, true},
		{"discounts", K_POTION, [](object_type &o, object_type &j) { o.discount = 10, j.discount = 20; }, true, false, false},
		{"discounts, forced", K_POTION, [](object_type &o, object_type &j) { o.discount = 10, j.discount = 20; }, false, true, true},
		{"two feelings", K_POTION, [](object_type &o, object_type &j) { o.discount = INSCRIP_GOOD, j.discount = INSCRIP_AVERAGE; }, true, true, false},
		{"same feelings", K_POTION, [](object_type &o, object_type &j) { o.discount = j.discount = INSCRIP_GOOD; }, false, false, true},
		{"feeling and none", K_POTION, [](object_type &o, object_type &) { o.discount = INSCRIP_GOOD; }, false, true, false},
		{"feeling and none, forced", K_POTION, [](object_type &, object_type &j) { j.discount = INSCRIP_GOOD; }, true, false, true},
		{"feeling and a discount", K_POTION, [](object_type &o, object_type &j) { o.discount = INSCRIP_GOOD, j.discount = 10; }, true, true, false},
	};
	for (const Case &c : cases) {
		// Both records are made afresh for each row, so a setup changes only the fields that its
		// rule depends on.
		object_type o = ObjectWorld::make(c.k_idx);
		object_type j = ObjectWorld::make(c.k_idx);
		c.setup(o, j);
		// Feelings are stored in the discount field but obey the notes option: a feeling against
		// none merges with notes forced and costs not, and is refused the other way round. Real
		// discounts follow the costs option.
		stack_force_notes = c.notes;
		stack_force_costs = c.costs;
		EXPECT_EQ(object_similar(&o, &j), c.similar) << c.what;
	}
}

TEST(ObjectStacking, AbsorbSumsCountsAndPassesOnKnowledgeNotesAndDiscounts)
{
	ObjectWorld w;
	object_type o = ObjectWorld::make(K_ARROW, 60);
	object_type j = ObjectWorld::make(K_ARROW, 50);
	o.discount = INSCRIP_AVERAGE;
	o.note = 5;
	j.ident = IDENT_KNOWN | IDENT_FULLY | IDENT_SPARE | IDENT_FIXED;
	j.discount = 20;
	object_absorb(&o, &j);
	// 60 + 50 = 110 is cut to 99 and the surplus is lost, so callers are expected to ask
	// object_similar first.
	EXPECT_EQ(o.number, 99);
	// Only the knowledge bits and the spare bit pass to the surviving stack; IDENT_FIXED stays
	// behind with the absorbed record.
	EXPECT_EQ(o.ident, IDENT_KNOWN | IDENT_FULLY | IDENT_SPARE);
	EXPECT_EQ(o.discount, 20);  // the feeling went with identification
	EXPECT_EQ(o.note, 5);       // an empty note keeps the old one

	object_type a = ObjectWorld::make(K_POTION, 2);
	object_type b = ObjectWorld::make(K_POTION, 3);
	a.discount = 10;
	b.note = 9;
	object_absorb(&a, &b);
	EXPECT_EQ(a.number, 5);
	EXPECT_EQ(a.ident, 0);
	// A note moves across when the receiving stack has none, the reverse of the arrows above,
	// where the receiver's own note stayed.
	EXPECT_EQ(a.note, 9);
	// The absorbed stack has no discount, and that must not erase the 10 already here.
	EXPECT_EQ(a.discount, 10);
}
