// Travel on the real puzzle levels: every special exit with its gates, the
// train's stops and the keys it ignores, the chain of pads solved and
// reset, the colour code scored, the coins weighed and the fake named.
#include "player/travel.h"

#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "files/options.h"
#include "player/player.h"
#include "player/train.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"
#include "world/special_levels.h"
#include "world/view.h"
#include "world/special_world.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Places the player on a special level, calls the game function behind a step, key or trigger
// directly, and reads the outcome from p_ptr, cave_feat, the monster markers and the captured
// messages. enter() is the way in: it drops the old message capture, moves to the level, builds it
// and starts a new capture, so said() holds what came after the build. The tables call enter()
// again for each row, and whatever a row needs beyond the level is written after that call. The
// puzzle tests overwrite pads, colours or floor objects so that the expected answer can be worked
// out by hand.
class Travel : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!world_.failure().empty()) GTEST_SKIP() << world_.failure();
		// A teleport looks around where it lands.
		ASSERT_EQ(vinfo_init(), 0);
	}

	void enter(int loc, u32b seed = 1)
	{
		log_.reset();  // its guards go back before the next capture saves them
		world_.enter(loc, 0, seed);
		if (loc == LOC_FUN_CHAIN) build_hamilton();
		else if (loc == LOC_FUN_PATH) build_euler();
		else if (loc == LOC_FUN_MASTERMIND) build_mastermind();
		else if (loc == LOC_FUN_COIN) {
			// The coin puzzle is the one puzzle here whose builder runs after wilderness_gen; the
			// other three builders are called without it.
			wilderness_gen(loc, 0);
			build_counterfeit();
		} else {
			wilderness_gen(loc, 0);
		}
		// Starts at the lowest level, so a level gate refuses unless the test raises lev after
		// enter().
		p_ptr->lev = 1;
		// Made last, so messages from building the level do not turn up in said().
		log_ = std::make_unique<MessageCapture>();
	}

	// The player steps onto (y, x), as a walk would put him there.
	static void stand(int y, int x)
	{
		// Moves the player without the effects of a walk, so the test must call hit_tele itself
		// afterwards.
		monster_swap(p_ptr->py, p_ptr->px, y, x);
	}

	// The race of the monster on a grid, 0 for none.
	static int race_at(int y, int x)
	{
		// A negative index is the player's own mark, so testing for more than 0 keeps it from
		// being used as an index into m_list.
		const int m = cave_m_idx[y][x];
		return m > 0 ? m_list[m].r_idx : 0;
	}

	Msgs said() const { return log_ ? log_->messages() : Msgs{}; }

	// Members are destroyed in reverse order: the capture goes first, then the terminal, and the
	// world last.
	SpecialWorld world_;
	HeadlessTerm term_{80, 24};
	std::unique_ptr<MessageCapture> log_;
};

// ---------------------------------------------------------------------------
// Exits.

TEST_F(Travel, EachExitLeadsOnOrSaysWhyNot)
{
	// A refusal needs its own mark because the town row leads from the town to the town and still
	// expects leaving to be set.
	constexpr int STAY = -1;
	// The gates are not asked in one order everywhere. Puzzle land at level 1 with its quest at 2
	// answers that the doors are locked, so there the quest comes before the level; the pagoda at
	// level 19 complains of the level even with its quest entry at 1.
	struct Case {
		const char *name;
		int from;
		int lev;
		int quest, quest_state;  // one quest entry set before the step
		int duel;
		int to;
		Msgs says;
	} cases[] = {
	    {"out of Dulk's house", LOC_DULK_HOUSE, 1, 0, 0, 0, LOC_HEKAR_TOMB, {"You sneak out."}},
	    {"tomb to the mansion", LOC_HEKAR_TOMB, 1, 2, 0, 0, LOC_DULK_HOUSE,
	     {"You travel down a winding path and sneak into Dulk's Mansion."}},
	    {"tomb after the vendetta", LOC_HEKAR_TOMB, 1, 2, 2, 0, STAY, {"The pathway is closed."}},
	    {"the path back", LOC_FUN_PATH, 1, 0, 0, 0, LOC_PUZZLE_LAND, {}},
	    {"the room back", LOC_FUN_ROOM, 1, 0, 0, 0, LOC_PUZZLE_LAND, {}},
	    {"duel arena out", LOC_DUEL_ARENA, 1, 0, 0, 0, LOC_FUN_CITY, {}},
	    {"kumite arena out", LOC_KUMITE_ARENA, 1, 0, 0, 0, LOC_FUN_CITY, {}},
	    {"no duel arranged", LOC_FUN_CITY, 1, 0, 0, 0, STAY, {"The doors to the battle arena are locked."}},
	    {"a duel", LOC_FUN_CITY, 1, 0, 0, 1, LOC_DUEL_ARENA, {"You prepare yourself mentally."}},
	    {"a kumite", LOC_FUN_CITY, 1, 0, 0, 3, LOC_KUMITE_ARENA, {"You prepare yourself mentally."}},
	    {"puzzle land at 39", LOC_PUZZLE_LAND, 39, 1, 0, 0, STAY, {"You must be at least level 40 to proceed."}},
	    {"puzzle land at 40", LOC_PUZZLE_LAND, 40, 1, 0, 0, LOC_FUN_PATH, {}},
	    {"puzzle land solved", LOC_PUZZLE_LAND, 1, 1, 2, 0, STAY, {"The doors are locked."}},
	    {"off the tower roof", LOC_TOWER_ROOF, 1, 0, 0, 0, LOC_TOKYO_TOWER, {"You jump off the roof."}},
	    {"tower floor 1 out", LOC_TOWER_FLOOR_1, 1, 0, 0, 0, LOC_TOKYO_TOWER, {}},
	    {"into the tower at 39", LOC_TOKYO_TOWER, 39, 4, 0, 0, STAY, {"You must be at least level 40 to proceed."}},
	    {"into the tower at 40", LOC_TOKYO_TOWER, 40, 4, 0, 0, LOC_TOWER_FLOOR_1, {}},
	    {"the tower saved", LOC_TOKYO_TOWER, 50, 4, 2, 0, STAY, {"The doors are locked."}},
	    {"into the bakery", LOC_TOLLBERG, 1, 0, 0, 0, LOC_BAKERY, {}},
	    {"out of the bakery", LOC_BAKERY, 1, 0, 0, 0, LOC_TOLLBERG, {}},
	    {"pagoda at 19", LOC_FOREST, 19, 6, 0, 0, STAY, {"You must be at least level 20 to enter."}},
	    {"pagoda at 20", LOC_FOREST, 20, 6, 0, 0, LOC_PAGODA_FLOOR_1, {}},
	    {"pagoda climbed", LOC_FOREST, 20, 6, 2, 0, STAY, {"The doors are locked."}},
	    {"pagoda at 19 and climbed", LOC_FOREST, 19, 6, 1, 0, STAY, {"You must be at least level 20 to enter."}},
	    {"off the pagoda roof", LOC_PAGODA_ROOF, 1, 0, 0, 0, LOC_FOREST, {"You jump off the roof."}},
	    {"anywhere else", LOC_TOWN, 1, 0, 0, 0, LOC_TOWN, {}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		enter(c.from);
		// Must follow enter(), which sets the level back to 1.
		p_ptr->lev = static_cast<s16b>(c.lev);
		// Rows without a quest gate write 0 into entry 0.
		p_ptr->normal_quests[c.quest] = static_cast<s16b>(c.quest_state);
		p_ptr->pending_duel = static_cast<byte>(c.duel);
		hit_special(p_ptr->location, p_ptr->py, p_ptr->px);
		EXPECT_EQ(said(), c.says);
		if (c.to == STAY) {
			EXPECT_EQ(p_ptr->location, c.from);
			EXPECT_FALSE(p_ptr->leaving);
			EXPECT_EQ(p_ptr->pending_duel, c.duel) << "a refused duel stays arranged";
		} else {
			EXPECT_EQ(p_ptr->location, c.to);
			EXPECT_TRUE(p_ptr->leaving);
			EXPECT_EQ(p_ptr->pending_duel, 0) << "a duel is fought once";
		}
	}
}

// ---------------------------------------------------------------------------
// The train.

TEST_F(Travel, TheTrainGoesToTheStopOfTheLetterAndIgnoresOtherKeys)
{
	for (int i = 0; i < TRAIN_STOPS; i++) {
		// Entered afresh for each letter, since the ride before has changed the location and set
		// leaving.
		enter(LOC_TOLLBERG);
		term_.script_keys(std::string(1, static_cast<char>('a' + i)));
		do_train_station();
		EXPECT_EQ(p_ptr->location, train_jump[i]) << i;
		EXPECT_TRUE(p_ptr->leaving);
		EXPECT_EQ(p_ptr->energy_use, 0);
	}
	// 'h' lies past the last stop, 'A' and 'G' show that capitals do not stand for the small
	// letters, and \x1b is Escape.
	for (char key : {'h', 'A', 'G', '\x1b', '1'}) {
		enter(LOC_TOLLBERG);
		term_.script_keys(std::string(1, key));
		do_train_station();
		EXPECT_EQ(p_ptr->location, LOC_TOLLBERG) << key;
		EXPECT_FALSE(p_ptr->leaving) << key;
	}
}

TEST_F(Travel, TheStationListsItsStopsAtTheRightAndPutsTheMapBack)
{
	GlobalGuard keep_weights(show_weights);
	struct Case {
		// Without weights the list starts at 50, which is 79, the last column, less the width of
		// 29; with weights it starts 13 columns further left.
		bool weights;
		int col;  // the longest stop, "The Grave of Lord Hekar", needs 28 columns, raised to 29
	} cases[] = {{false, 50}, {true, 37}};
	for (const Case &c : cases) {
		enter(LOC_TOLLBERG);
		show_weights = c.weights;
		// Brings the screen up to date first, or the comparison at the end would start from a
		// stale picture.
		Term_fresh();
		const std::string before = term_.screen_text();
		term_.clear_calls();
		// Escape picks no stop, so the player stays and the map has to come back as it was.
		term_.script_keys("\x1b");
		do_train_station();
		const auto shown = term_.screens_at_waits();
		ASSERT_EQ(shown.size(), 1u);
		const std::vector<std::string> &s = shown[0];
		EXPECT_EQ(s[0].substr(0, 25), "(Train Station) Command: ");
		// The prompt takes row 0, so stop i stands on row i + 1.
		for (int i = 0; i < TRAIN_STOPS; i++) {
			const std::string want = std::string(1, static_cast<char>('a' + i)) + ") " + train_stops[i];
			EXPECT_EQ(s[static_cast<std::size_t>(i) + 1].substr(static_cast<std::size_t>(c.col), want.size()), want);
			EXPECT_EQ(s[static_cast<std::size_t>(i) + 1].substr(static_cast<std::size_t>(c.col) - 2, 2), "  ");
		}
		// The row under the last stop is blanked too, from two columns left of the list to the
		// screen's edge: 32 blanks for column 50.
		EXPECT_EQ(s[8].substr(static_cast<std::size_t>(c.col) - 2), std::string(80 - c.col + 2, ' '));
		Term_fresh();
		EXPECT_EQ(term_.screen_text(), before);
	}
}

// ---------------------------------------------------------------------------
// The chain of pads.

constexpr int SPENT_ROWS[] = {3, 8, 13, 18};
// Four rows by five columns give 20 marks, one for each room; a mark is four grids wide and starts
// at the column given here.
constexpr int SPENT_COLS[] = {1, 6, 11, 16, 21};

// Rooms are numbered along rows of five. Room 7 has its top at 1 + 5 * 1 = 6 and its left at 1 + 5
// * 2 = 11, and its mark lies two rows below the top, on row 8.
int cell_top(int k) { return 1 + 5 * (k / 5); }
int cell_left(int k) { return 1 + 5 * (k % 5); }

int spent_rows()
{
	// Counts a mark when its four grids are all spent pads; a partly filled one adds nothing.
	int n = 0;
	for (int y : SPENT_ROWS)
		for (int x : SPENT_COLS) {
			bool all = true;
			for (int i = 0; i < 4; i++) all = all && cave_feat[y][x + i] == FEAT_SPENT_PAD;
			n += all;
		}
	return n;
}

TEST_F(Travel, EveryRoomOfTheChainVisitedOpensTheWayOutAndAUsedPadStartsAgain)
{
	enter(LOC_FUN_CHAIN, 7);
	// A known round trip: the first pad of each room leads to the next.
	for (int k = 0; k < 20; k++) cave_set_feat(cell_top(k) + 3, cell_left(k), FEAT_TELE_PAD_FIRST + (k + 1) % 20);

	for (int k = 0; k < 20; k++) {
		const int y = cell_top(k) + 3, x = cell_left(k);
		const int to = (k + 1) % 20;
		stand(y, x);
		hit_tele(y, x);
		EXPECT_EQ(p_ptr->py, cell_top(to));
		EXPECT_EQ(p_ptr->px, cell_left(to));
		EXPECT_EQ(spent_rows(), k + 1);
		// The staircase must stay away through 19 marks and appear with the twentieth, in room 0,
		// where the last pad lands the player.
		EXPECT_EQ(cave_feat[1][4] == FEAT_DOWN_STAIR, k == 19) << "after room " << k;
	}

	// A spent pad puts every mark away and the staircase with them.
	stand(SPENT_ROWS[1], SPENT_COLS[2] + 1);
	hit_tele(p_ptr->py, p_ptr->px);
	EXPECT_EQ(p_ptr->py, 1);
	EXPECT_EQ(p_ptr->px, 1);
	for (int ry : SPENT_ROWS)
		for (int cx : SPENT_COLS)
			for (int i = 0; i < 4; i++) EXPECT_EQ(cave_feat[ry][cx + i], FEAT_FLOOR) << ry << "," << cx + i;
	EXPECT_EQ(cave_feat[1][4], FEAT_FLOOR);
}

TEST_F(Travel, ASpentPadElsewhereSendsThePlayerToTheStartOfThePath)
{
	enter(LOC_FUN_PATH);
	const int y = p_ptr->py, x = p_ptr->px;
	cave_set_feat(y, x, FEAT_SPENT_PAD);
	hit_tele(y, x);
	EXPECT_EQ(p_ptr->py, 31);
	EXPECT_EQ(p_ptr->px, 81);
}

// ---------------------------------------------------------------------------
// The colour code.

constexpr int A = FEAT_COLOR_FIRST, B = A + 1, C = A + 2, D = A + 3, E = A + 4, F = A + 5;

// Presses the trigger of a colour.
void press(int colour)
{
	// Triggers stand two columns apart on row 30, under their colours on row 29: A is at 95, B at
	// 97 and F at 105.
	const int x = 95 + 2 * (colour - FEAT_COLOR_FIRST);
	// A failed ASSERT leaves press() alone and not the calling test, which then goes on with that
	// trigger not hit.
	ASSERT_EQ(cave_feat[29][x], colour);
	hit_trigger(30, x);
}

TEST_F(Travel, TheColourCodeScoresEachGuessWithMarkers)
{
	// Exact places are taken out before misplaced ones are matched. For code A A B C and guess A B
	// A A the first A is exact; of the rest, B and one A find a partner and the last A finds none,
	// giving one exact and two misplaced.
	struct Case {
		const char *name;
		std::array<int, 4> code, guess;
		// MON_TRIGGER_A stands for an exact place and comes first, MON_TRIGGER_B for a misplaced
		// colour, and a single MON_TRIGGER_C for no match at all.
		std::vector<int> markers;  // races down column 83 from row 29
	} cases[] = {
	    {"two exact, one misplaced", {A, B, C, D}, {A, B, D, E}, {MON_TRIGGER_A, MON_TRIGGER_A, MON_TRIGGER_B}},
	    {"nothing right", {A, B, C, D}, {E, E, F, F}, {MON_TRIGGER_C}},
	    {"all misplaced", {A, B, C, D}, {D, C, B, A}, {MON_TRIGGER_B, MON_TRIGGER_B, MON_TRIGGER_B, MON_TRIGGER_B}},
	    {"a code colour counts once", {A, A, B, C}, {A, B, A, A}, {MON_TRIGGER_A, MON_TRIGGER_B, MON_TRIGGER_B}},
	    {"a guessed colour counts once", {A, B, C, C}, {C, C, C, E}, {MON_TRIGGER_A, MON_TRIGGER_B}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		enter(LOC_FUN_MASTERMIND);
		// The code lies in the grid itself, at (1, 1) to (1, 4), so writing there replaces the one
		// the builder chose.
		for (int p = 0; p < 4; p++) cave_set_feat(1, 1 + p, c.code[static_cast<std::size_t>(p)]);
		for (int p = 0; p < 3; p++) {
			press(c.guess[static_cast<std::size_t>(p)]);
			EXPECT_EQ(cave_feat[29][107 + p], c.guess[static_cast<std::size_t>(p)]);
			EXPECT_EQ(race_at(29, 83), 0) << "no answer before the fourth colour";
		}
		press(c.guess[3]);
		for (int p = 0; p < 4; p++) EXPECT_EQ(cave_feat[29][107 + p], FEAT_FLOOR) << "the guess is cleared";
		std::vector<int> markers;
		// Stops at the first grid without a monster, so the markers must stand without a gap.
		for (int y = 29; race_at(y, 83); y++) markers.push_back(race_at(y, 83));
		EXPECT_EQ(markers, c.markers);
		EXPECT_EQ(cave_feat[29][83], FEAT_FLOOR);
	}
}

TEST_F(Travel, TheRightCodeOpensAStaircase)
{
	enter(LOC_FUN_MASTERMIND, 5);
	std::array<int, 4> code{};
	// Reads the code the builder laid down, so the test does not depend on what seed 5 yields.
	for (int p = 0; p < 4; p++) code[static_cast<std::size_t>(p)] = cave_feat[1][1 + p];
	for (int colour : code) press(colour);
	EXPECT_EQ(cave_feat[29][83], FEAT_DOWN_STAIR);
	EXPECT_EQ(race_at(29, 83), 0);
}

// ---------------------------------------------------------------------------
// The counterfeit coin.

s16b coin_kind()
{
	// A result of 0 would mean no such kind; the balance test asserts against that before it loads
	// the pans.
	return lookup_kind(TV_QUEST_ITEM, SV_QUEST_ITEM_4);
}

void put_coin(int y, int x, int weight)
{
	object_type coin;
	object_prep(&coin, coin_kind());
	// The puzzle keeps a coin's weight in pval: 3 for a true coin, 2 for the fake.
	coin.pval = static_cast<s16b>(weight);
	ASSERT_GT(floor_carry(y, x, &coin), 0);
}

void put_other(int y, int x)
{
	object_type food;
	object_prep(&food, lookup_kind(TV_FOOD, 0));
	ASSERT_GT(floor_carry(y, x, &food), 0);
}

TEST_F(Travel, TheBalanceWeighsTheCoinOnTopOfEachPanGrid)
{
	// The marker tells which pan is heavier. Two coins of 3 against one make 6 to 3 and mark the
	// left at column 91; 3 against 3 + 2 = 5 marks the right at 97; equal pans, empty ones
	// included, mark the middle at 94.
	struct Case {
		const char *name;
		std::function<void()> load;
		int y, x, race;
	} cases[] = {
	    {"left heavier", [] { put_coin(28, 90, 3); put_coin(29, 92, 3); put_coin(28, 96, 3); }, 31, 91, MON_TRIGGER_A},
	    {"right heavier", [] { put_coin(28, 90, 3); put_coin(29, 98, 3); put_coin(28, 97, 2); }, 31, 97, MON_TRIGGER_A},
	    {"balanced", [] { put_coin(28, 91, 3); put_coin(29, 97, 3); }, 31, 94, MON_TRIGGER_C},
	    {"empty pans balance", [] {}, 31, 94, MON_TRIGGER_C},
	    {"a coin under food weighs nothing",
	     [] {
		     // The order matters: the food is dropped second and so covers the coin, leaving 0 on
		     // the left against 2 on the right.
		     put_coin(28, 90, 3);
		     put_other(28, 90);
		     put_coin(28, 96, 2);
	     },
	     31, 97, MON_TRIGGER_A},
	    {"food weighs nothing", [] { put_other(28, 90); put_coin(28, 96, 2); }, 31, 97, MON_TRIGGER_A},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		enter(LOC_FUN_COIN);
		ASSERT_NE(coin_kind(), 0);
		c.load();
		hit_trigger2(30, 94);
		EXPECT_EQ(race_at(c.y, c.x), c.race);
		// Counts the three possible spots, so a second marker beside the right one fails the row.
		int markers = 0;
		for (int y : {31}) for (int x : {91, 94, 97}) markers += race_at(y, x) != 0;
		EXPECT_EQ(markers, 1);
		EXPECT_NE(cave_feat[29][84], FEAT_DOWN_STAIR);
	}
}

TEST_F(Travel, NamingTheFakeCoinOpensAStaircase)
{
	struct Case {
		const char *name;
		std::function<void()> load;
		bool solved;
	} cases[] = {
	    {"the fake", [] { put_coin(32, 114, 2); }, true},
	    {"a true coin", [] { put_coin(32, 114, 3); }, false},
	    {"nothing", [] {}, false},
	    {"the fake under food", [] { put_coin(32, 114, 2); put_other(32, 114); }, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		enter(LOC_FUN_COIN);
		c.load();
		// This trigger judges the object on top at (32, 114), while the one at (30, 94) weighs the
		// pans.
		hit_trigger2(30, 113);
		EXPECT_EQ(cave_feat[29][84] == FEAT_DOWN_STAIR, c.solved);
		// A wrong answer is shown by a marker at (30, 112); a right one leaves that grid empty and
		// opens the staircase instead.
		EXPECT_EQ(race_at(30, 112), c.solved ? 0 : MON_TRIGGER_C);
	}
}

}  // namespace
