// The deferred-work words and their dispatch (which bits run which
// handlers, in what order, each cleared before its work, and nothing of the
// level before a character exists), and the stat scale.
#include "player/player.h"

#include "files/options.h"
#include "platform/message.h"
#include "platform/sort.h"
#include "player/calcs.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/view.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A popcount of 1 rejects both zero and combined masks, and the running union catches repeats. For
// 1, 2, 2 the union is 3 at the third value, and 3 & 2 is nonzero, so the check fails.
void expect_distinct_single_bits(std::initializer_list<u32b> bits)
{
	u32b seen = 0;
	for (u32b b : bits) {
		EXPECT_EQ(std::popcount(b), 1) << std::hex << b;
		EXPECT_EQ(seen & b, 0u) << std::hex << b;
		seen |= b;
	}
}

// Each word gets its own call, so the same bit value may serve in two different words. A new flag
// has to be added to its list here to be checked.
TEST(PlayerFlags, EachWordHoldsDistinctSingleBits)
{
	expect_distinct_single_bits({PN_COMBINE, PN_REORDER});
	expect_distinct_single_bits({PU_BONUS, PU_TORCH, PU_HP, PU_MANA, PU_SPELLS, PU_UN_VIEW,
	                             PU_VIEW, PU_UN_FLOW, PU_FLOW, PU_MONSTERS, PU_DISTANCE,
	                             PU_PANEL});
	expect_distinct_single_bits({PR_MISC, PR_TITLE, PR_LEV, PR_EXP, PR_STATS, PR_ARMOR, PR_HP,
	                             PR_MANA, PR_GOLD, PR_DEPTH, PR_HEALTH, PR_CUT, PR_STUN,
	                             PR_HUNGER, PR_DRUNK, PR_STATUS, PR_STATE, PR_SPEED, PR_STUDY,
	                             PR_EXTRA, PR_BASIC, PR_MAP, PR_METER});
	expect_distinct_single_bits({PW_INVEN, PW_EQUIP, PW_PLAYER_0, PW_PLAYER_1, PW_MESSAGE,
	                             PW_OVERHEAD, PW_MONSTER, PW_OBJECT, PW_SNAPSHOT, PW_BORG_1,
	                             PW_BORG_2});
}

TEST(PlayerFlags, UpdateOrderRunsRecomputationsBeforeTheView)
{
	// update_stuff serves the low bits first; a recomputation may request
	// later work of the same word in the same call.
	EXPECT_LT(PU_SPELLS, PU_UN_VIEW);
	// These compare the flag values themselves, so renumbering a flag changes the order in which
	// its work is done.
	EXPECT_LT(PU_FLOW, PU_MONSTERS);
	EXPECT_LT(PU_MONSTERS, PU_DISTANCE);
	EXPECT_LT(PU_DISTANCE, PU_PANEL);
}

// The records are globals, so the zero checks hold only while tests run earlier in the same
// process put back what they changed. The remaining checks pin array sizes and the last index of
// two ranges.
TEST(PlayerRecords, SingleInstancesStartZeroed)
{
	EXPECT_EQ(p_ptr->lev, 0);
	EXPECT_EQ(p_ptr->update, 0u);
	EXPECT_EQ(op_ptr->full_name[0], '\0');
	EXPECT_EQ(sizeof(op_ptr->opt), 256u);
	EXPECT_EQ(sizeof(op_ptr->window_flag) / sizeof(op_ptr->window_flag[0]), 8u);
	EXPECT_EQ(A_CHR, A_MAX - 1);
	EXPECT_EQ(GROOVE_SAND, MAX_GROOVES - 1);
	EXPECT_EQ(sizeof(p_ptr->history), 4u * 60u);
}

TEST(StatScale, ModifyStatValueSteps)
{
	struct Case {
		int value, amount, expected;
	};
	// Each unit of amount is one step. Going up, a step adds 1 below 18 and 10 from there on, so
	// 16 by 4 runs 17, 18, 28, 38. Going down, a step takes 10 from 28 upward, drops 19 to 27
	// straight to 18, takes 1 from 18 or less, and stops at 3. A value already below 3 stays put.
	// Nothing caps at 118: twelve steps up give 238.
	const Case cases[] = {
		{18, 1, 28},   {17, 2, 28},   {25, -1, 18},  {28, -1, 18},  {3, -2, 3},
		{118, -3, 88}, {10, 0, 10},   {3, 1, 4},     {16, 4, 38},   {19, -1, 18},
		{27, -1, 18},  {38, -2, 18},  {18, -1, 17},  {4, -5, 3},    {2, -1, 2},
		{118, 12, 238}, {238, -22, 18},
	};
	for (const Case &c : cases)
		EXPECT_EQ(modify_stat_value(c.value, c.amount), c.expected) << c.value << " by " << c.amount;
}

TEST(StatScale, StatIndexFollowsTheTables)
{
	struct Case {
		int value, index;
	};
	// From 3 to 18 the index is the value less 3; above that it rises once per full ten points. So
	// 27 is still 15, 68 gives 15 + 5 = 20, and 237 gives 15 + 21 = 36. Values from 238 up share
	// 37, and those below 3 share 0.
	const Case cases[] = {
		{3, 0},   {4, 1},   {17, 14},  {18, 15},  {19, 15},  {27, 15},  {28, 16},
		{68, 20}, {118, 25}, {227, 35}, {237, 36}, {238, 37}, {300, 37}, {2, 0},
	};
	for (const Case &c : cases) EXPECT_EQ(stat_index(c.value), c.index) << c.value;
}

// Recording stand-ins for the handlers of modules not built here.  Each
// notes its call and whether the bit it serves was already clear.
std::vector<std::string> calls;
// Once set, this stays set until SetUp clears it, so one check after a loop covers every handler
// call made in it.
bool served_bit_still_set = false;

void note(const char *name, bool still_set)
{
	calls.emplace_back(name);
	if (still_set) served_bit_still_set = true;
}
// Both bits are tested because one full call serves both: with PU_DISTANCE and PU_MONSTERS set
// together, a single "monsters full" is expected and no plain "monsters" after it.
void rec_monsters(bool full)
{
	note(full ? "monsters full" : "monsters", p_ptr->update & (PU_MONSTERS | PU_DISTANCE));
}
void rec_panel()
{
	note("panel", p_ptr->update & PU_PANEL);
}
void rec_redraw()
{
	note("redraw", false);
	p_ptr->redraw = 0;
}
void rec_window()
{
	note("window", false);
	p_ptr->window = 0;
}
// Lighting a grid is not part of the call order under test, so it leaves no entry in calls.
void ignore_spot(int, int) {}

// The two masks divide the update word by when its work may run: the first group runs even without
// a character or with the map covered, the second waits. A new PU_ flag belongs in one of them, or
// the tests that use the masks pass it by.
constexpr u32b RECOMPUTE_BITS = PU_BONUS | PU_TORCH | PU_HP | PU_MANA | PU_SPELLS;
constexpr u32b LEVEL_BITS = PU_UN_VIEW | PU_VIEW | PU_UN_FLOW | PU_FLOW | PU_DISTANCE | PU_MONSTERS | PU_PANEL;

// Runs the real notice_stuff, update_stuff and handle_stuff on a small lit-by-nothing room, with
// recorders in the hooks. The guards are members, so they are constructed before SetUp changes the
// globals and destroyed after the test body has finished.
class Pipeline : public ::testing::Test {
protected:
	void SetUp() override
	{
		// A fatal failure in SetUp makes the framework skip the test body, so no view is computed
		// from tables that failed to build.
		ASSERT_EQ(vinfo_init(), 0);
		grid_reset();
		*p_ptr = player_type{};
		p_ptr->lev = 1;
		p_ptr->depth = 1;
		// The picture is laid after the player record is wiped, because the player's position is
		// kept in that record.
		grid_lay({
			"#######",
			"#.....#",
			"#..@..#",
			"#.....#",
			"#######",
		});
		calls.clear();
		served_bit_still_set = false;
		update_monsters_hook = rec_monsters;
		verify_panel_hook = rec_panel;
		lite_spot_hook = ignore_spot;
		redraw_stuff_hook = rec_redraw;
		window_stuff_hook = rec_window;
		flow_by_sound = true;
		character_generated = true;
		character_icky = 0;
	}
	bool player_in_view() const
	{
		return cave_info[p_ptr->py][p_ptr->px] & CAVE_VIEW;
	}
	bool player_in_flow() const
	{
		// A wiped grid's stamp can be 0, which would match a counter that is also 0. Requiring a
		// nonzero counter keeps "no flow yet" from counting as in the flow.
		return flow_save != 0 && cave_when[p_ptr->py][p_ptr->px] == flow_save;
	}

private:
	LevelGuard keep_level_;
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<bool> keep_flow_{flow_by_sound};
	GlobalGuard<decltype(character_generated)> keep_generated_{character_generated};
	GlobalGuard<decltype(character_icky)> keep_icky_{character_icky};
	GlobalGuard<decltype(update_monsters_hook)> keep_monsters_{update_monsters_hook};
	GlobalGuard<decltype(verify_panel_hook)> keep_panel_{verify_panel_hook};
	GlobalGuard<decltype(lite_spot_hook)> keep_spot_{lite_spot_hook};
	GlobalGuard<decltype(redraw_stuff_hook)> keep_redraw_{redraw_stuff_hook};
	GlobalGuard<decltype(window_stuff_hook)> keep_window_{window_stuff_hook};
	// Building the view tables sorts through these.
	GlobalGuard<decltype(vek_sort_comp)> keep_comp_{vek_sort_comp};
	GlobalGuard<decltype(vek_sort_swap)> keep_swap_{vek_sort_swap};
};

TEST_F(Pipeline, EachBitRunsItsHandlers)
{
	struct Row {
		u32b notice, update, redraw, window;
		// Picks the entry point. The rows with PN_COMBINE come in through each one, to show that
		// notice_stuff clears the word and handle_stuff does not.
		bool via_notice;  // notice_stuff, else handle_stuff
		std::vector<std::string> expected;
	};
	const Row rows[] = {
		{PN_REORDER | PN_COMBINE, 0, 0, 0, true, {}},  // the pack tests see the merge and the sort
		{PN_COMBINE, 0, 0, 0, false, {}},
		{0, PU_MONSTERS, 0, 0, false, {"monsters"}},
		{0, PU_DISTANCE, 0, 0, false, {"monsters full"}},
		{0, PU_DISTANCE | PU_MONSTERS, 0, 0, false, {"monsters full"}},
		{0, PU_PANEL | PU_MONSTERS, 0, 0, false, {"monsters", "panel"}},
		{0, 0, PR_HP, 0, false, {"redraw"}},
		{0, 0, 0, PW_INVEN, false, {"window"}},
		{0, PU_PANEL, PR_MAP, PW_EQUIP, false, {"panel", "redraw", "window"}},
		{0, PU_VIEW | PU_FLOW, 0, 0, false, {}},
	};
	// All four words are set afresh for each row, so nothing carries over from the one before. The
	// list of calls must match exactly, which checks the order and the absence of extra calls
	// together.
	for (const Row &r : rows) {
		calls.clear();
		p_ptr->notice = r.notice;
		p_ptr->update = r.update;
		p_ptr->redraw = r.redraw;
		p_ptr->window = r.window;
		if (r.via_notice)
			notice_stuff();
		else
			handle_stuff();
		EXPECT_EQ(calls, r.expected) << std::hex << r.notice << " " << r.update;
		EXPECT_EQ(p_ptr->update, 0u);
		EXPECT_EQ(p_ptr->notice, r.via_notice ? 0u : r.notice) << "handle_stuff leaves the pack alone";
	}
	EXPECT_FALSE(served_bit_still_set) << "a handler ran before its bit was cleared";
}

TEST_F(Pipeline, TheLevelWaitsForACharacterAndAnUncoveredMap)
{
	// Each pass raises just one barrier: pass 0 has no character but an uncovered map, pass 1 has
	// a character but a covered map. Either alone must hold the level's work back.
	for (int covered = 0; covered < 2; covered++) {
		character_generated = covered;  // no character, or a covered map
		character_icky = static_cast<s16b>(covered);
		calls.clear();
		p_ptr->update = RECOMPUTE_BITS | LEVEL_BITS;
		update_stuff();
		EXPECT_EQ(p_ptr->update, LEVEL_BITS) << "recomputed, the rest left for later";
		EXPECT_TRUE(calls.empty());
		EXPECT_FALSE(player_in_view());
		EXPECT_FALSE(player_in_flow());
	}

	character_generated = true;
	character_icky = 0;
	// The word is not set again here: what runs is the work left over from the second pass above.
	update_stuff();
	EXPECT_EQ(p_ptr->update, 0u);
	EXPECT_EQ(calls, (std::vector<std::string>{"monsters full", "panel"}));
	EXPECT_TRUE(player_in_view());
	EXPECT_TRUE(player_in_flow());
}

TEST_F(Pipeline, ForgettingComesBeforeRebuilding)
{
	// All four bits go in at once. If forgetting ran after rebuilding, the view and flow would be
	// gone when checked.
	p_ptr->update = PU_UN_VIEW | PU_VIEW | PU_UN_FLOW | PU_FLOW;
	update_stuff();
	EXPECT_TRUE(player_in_view());
	EXPECT_TRUE(player_in_flow());

	// Forgetting alone shows that the two checks can turn false again.
	p_ptr->update = PU_UN_VIEW | PU_UN_FLOW;
	update_stuff();
	EXPECT_FALSE(player_in_view());
	EXPECT_FALSE(player_in_flow());
}

TEST_F(Pipeline, WorkRequestedByARecomputationIsDoneInTheSameCall)
{
	// A light source changes the light radius, which asks for the view and
	// the monsters; both come later in the same word.
	p_ptr->lite = true;
	p_ptr->update = PU_TORCH;
	update_stuff();
	EXPECT_EQ(p_ptr->cur_lite, 1);
	EXPECT_EQ(p_ptr->update, 0u);
	EXPECT_TRUE(player_in_view());
	// The plain "monsters" shows that the changed light radius asked for PU_MONSTERS without
	// PU_DISTANCE.
	EXPECT_EQ(calls, (std::vector<std::string>{"monsters"}));

	// The monsters' snapshot of the word shows what was served before them.
	calls.clear();
	u32b seen = 0;
	// The hook is a plain function pointer, so the lambda cannot capture seen. It reaches it
	// through a static pointer instead.
	static u32b *seen_ptr;
	seen_ptr = &seen;
	update_monsters_hook = [](bool) { *seen_ptr = p_ptr->update; };
	p_ptr->update = RECOMPUTE_BITS | LEVEL_BITS;
	update_stuff();
	// Even PU_DISTANCE, a higher bit than PU_MONSTERS, is already clear by then, since the one
	// call serves both. The panel is the only work left.
	EXPECT_EQ(seen, PU_PANEL);
}

TEST_F(Pipeline, HandleStuffSkipsIdleWords)
{
	handle_stuff();
	EXPECT_TRUE(calls.empty());
	// Only the update word is set, yet the redraw and window handlers run in the same call, so
	// handle_stuff has to look at those words after the update is done.
	p_ptr->update = PU_BONUS;
	handle_stuff();
	EXPECT_EQ(calls, (std::vector<std::string>{"redraw", "window"})) << "the new armour is due on screen";
	calls.clear();
	p_ptr->window = PW_INVEN;
	handle_stuff();
	EXPECT_EQ(calls, (std::vector<std::string>{"window"}));
}

}  // namespace
