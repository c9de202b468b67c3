// The grid arrays' shapes, the grid flags and the direction tables; the
// geometry (distance, line of sight, paths, scattering) on small drawn maps;
// the terrain setter, the grid tests, the trackers and disturb.
#include "world/cave.h"

#include "files/options.h"
#include "magic/project.h"
#include "platform/input.h"
#include "platform/rand.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "support/scripted_rand.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/quest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(Cave, GridArraysHaveTheLevelShape)
{
	// The rows of cave_info are 256 bytes wide although the level has 198 columns, so the row
	// number can sit in the high byte of a packed grid and the column in the low byte. The other
	// arrays are not indexed that way here and need no padding.
	EXPECT_EQ(sizeof(cave_info), 66u * 256u);
	EXPECT_EQ(sizeof(cave_feat), 66u * 198u);
	EXPECT_EQ(sizeof(cave_cost), 66u * 198u);
	EXPECT_EQ(sizeof(cave_when), 66u * 198u);
	EXPECT_EQ(sizeof(cave_o_idx), 66u * 198u * 2u);
	EXPECT_EQ(sizeof(cave_m_idx), 66u * 198u * 2u);

	// A packed grid indexes cave_info directly.
	const int y = 37, x = 150;
	// Row 37, column 150 is offset 37 * 256 + 150 = 9622. With rows of 198 bytes the same offset
	// would fall in another row.
	EXPECT_EQ(&cave_info[0][0] + (y * 256 + x), &cave_info[y][x]);
}

TEST(Cave, GridFlagsAreDistinctSingleBits)
{
	byte seen = 0;
	for (byte f : {CAVE_MARK, CAVE_GLOW, CAVE_ICKY, CAVE_ROOM, CAVE_SEEN, CAVE_VIEW, CAVE_TEMP,
	               CAVE_WALL}) {
		EXPECT_EQ(std::popcount(f), 1);
		// Tested before the bit joins the set, so an overlap is reported at the second flag that
		// uses it. The full 0xFF at the end means that a ninth flag would need a wider type than
		// byte.
		EXPECT_EQ(seen & f, 0);
		seen |= f;
	}
	EXPECT_EQ(seen, 0xFF);
}

TEST(Cave, TempListsSplitTheScratchStorage)
{
	temp_g[0] = 0;
	temp_y[0] = 12;
	temp_x[0] = 34;
	// The coordinate lists lie one after the other, VIEW_MAX bytes each, and the end of temp_x is
	// the end of temp_g. Writing temp_g therefore overwrites coordinates, and code may hold just
	// one of the two forms at a time.
	EXPECT_EQ(temp_x - temp_y, VIEW_MAX);
	EXPECT_EQ(reinterpret_cast<byte *>(temp_g) + sizeof(temp_g), temp_x + VIEW_MAX);
	temp_y[0] = temp_x[0] = 0;
}

TEST(Cave, NeighbourTablesFollowTheDirectionOrder)
{
	// Orthogonal directions first, then the diagonals, then the centre.
	for (int i = 0; i < 9; i++) {
		EXPECT_EQ(ddx_ddd[i], ddx[ddd[i]]) << i;
		EXPECT_EQ(ddy_ddd[i], ddy[ddd[i]]) << i;
		// One offset is zero for an orthogonal step, none for a diagonal and both for the centre,
		// so the inequality holds for the first four entries alone.
		const bool orthogonal = (ddx_ddd[i] == 0) != (ddy_ddd[i] == 0);
		EXPECT_EQ(orthogonal, i < 4) << i;
	}
	// With the centre last, a loop over the first eight entries visits the neighbours and one over
	// nine takes in the grid itself.
	EXPECT_EQ(ddd[8], 5);

	// Keypad layout: 7 8 9 on top, y grows downward.
	EXPECT_EQ(ddy[8], -1);
	EXPECT_EQ(ddx[8], 0);
	EXPECT_EQ(ddy[1], 1);
	EXPECT_EQ(ddx[1], -1);
	EXPECT_EQ(ddx[6], 1);
	EXPECT_EQ(ddy[6], 0);
	EXPECT_EQ(ddx[5], 0);
	EXPECT_EQ(ddy[5], 0);
}


// Half of an odd shorter way is rounded down: 3 rows and 10 columns give 10 + 1 = 11, 5 by 5 gives
// 5 + 2 = 7, and a single diagonal step gives 1 + 0 = 1. The result must not depend on which end
// comes first.
TEST(Distance, LongerWayPlusHalfTheShorter)
{
	const struct {
		int y1, x1, y2, x2, d;
	} cases[] = {
		{10, 10, 13, 20, 11}, {10, 10, 20, 13, 11}, {10, 10, 10, 10, 0},
		{0, 0, 0, 7, 7},      {0, 0, 5, 5, 7},      {5, 5, 0, 0, 7},
		{0, 0, 1, 1, 1},      {0, 0, 3, 1, 3},      {20, 30, 0, 0, 40},
	};
	for (const auto &c : cases) {
		EXPECT_EQ(distance(c.y1, c.x1, c.y2, c.x2), c.d) << c.y1 << "," << c.x1 << " " << c.y2 << "," << c.x2;
		EXPECT_EQ(distance(c.y2, c.x2, c.y1, c.x1), c.d);
	}
}

// A drawn map with its two ends marked: 'A' the source, 'B' the target on
// floor, 'W' the target on a granite wall.
struct Ends {
	// Level coordinates, with the map's offset already added; -1 stays where the map has no such
	// mark.
	int ay = -1, ax = -1, by = -1, bx = -1;
};

// Takes the rows by value, because the marks are overwritten with plain terrain before the map is
// laid and the caller's case table must keep its letters. The reset comes before the laying, so
// that walls of the previous map do not stand around this one.
Ends lay_with_ends(GridPicture rows, int top = 5, int left = 5)
{
	Ends e;
	for (std::size_t r = 0; r < rows.size(); r++) {
		for (std::size_t c = 0; c < rows[r].size(); c++) {
			char &ch = rows[r][c];
			const int y = top + static_cast<int>(r), x = left + static_cast<int>(c);
			if (ch == 'A') {
				e.ay = y, e.ax = x, ch = '.';
			} else if (ch == 'B' || ch == 'W') {
				e.by = y, e.bx = x, ch = (ch == 'B') ? '.' : '#';
			}
		}
	}
	grid_reset();
	grid_lay(rows, top, left);
	return e;
}

TEST(LineOfSight, DrawnCases)
{
	// The maps are drawn into the global level arrays, so the guard has to stand before the first
	// of them.
	LevelGuard keep_level;
	const struct {
		const char *what;
		GridPicture map;
		bool sees;
	} cases[] = {
		{"neighbours past a wall corner", {"A#", "#B"}, true},
		{"open row", {"A.....B"}, true},
		{"row blocked", {"A..#..B"}, false},
		{"column blocked", {"A", ".", "#", ".", "B"}, false},
		{"open column", {"A", ".", ".", "B"}, true},
		{"knight: columns, first step open", {"A.#", "##B"}, true},
		{"knight: columns, first step walled", {"A#.", "..B"}, false},
		{"knight: rows, first step open", {"A#", ".#", "#B"}, true},
		{"knight: rows, first step walled", {"A.", "#.", ".B"}, false},
		{"wall target", {"A...W"}, true},
		{"wall target behind a wall", {"A.#.W"}, false},
		{"diagonal open", {"A....", ".....", ".....", ".....", "....B"}, true},
		{"diagonal blocked in the middle", {"A....", ".....", "..#..", ".....", "....B"}, false},
		// A shallow line changes rows halfway; the grids off the line do not
		// matter.
		{"shallow slope between walls", {"A....#####", "#####....B"}, true},
		{"shallow slope through a wall", {"A..#......", ".........B"}, false},
		{"shallow slope through its second half", {"A.........", "......#..B"}, false},
		{"steep slope between walls", {"A#", ".#", "..", "#.", "#B"}, true},
		{"steep slope through a wall", {"A.", "..", ".#", "..", ".B"}, false},
	};
	for (const auto &c : cases) {
		const Ends e = lay_with_ends(c.map);
		// The source goes first, and for a knight's move the order matters: the middle grid on the
		// source's side decides. "A.#" over "##B" sees because the grid right of A is open, while
		// "A#." over "..B" does not, though its other middle grid is open. The target grid itself
		// is not tested, so a wall can be seen.
		EXPECT_EQ(los(e.ay, e.ax, e.by, e.bx), c.sees) << c.what;
	}
}

TEST(LineOfSight, StraightLinesAndKnightsMovesAgreeBothWays)
{
	LevelGuard keep_level;
	// Straight lines, and knight's moves whose middle grids are both open or
	// both closed, look the same from either end.
	const GridPicture maps[] = {
		{"A.....B"}, {"A..#..B"}, {"A..", "..B"}, {"A#.", ".#B"}, {"A", ".", "#", "B"},
	};
	for (const auto &m : maps) {
		const Ends e = lay_with_ends(m);
		// Knight's moves with one open middle grid are left out on purpose: swapping the ends
		// makes the other middle grid the deciding one, so the two answers need not agree.
		EXPECT_EQ(los(e.ay, e.ax, e.by, e.bx), los(e.by, e.bx, e.ay, e.ax)) << m[0];
	}
}

// The grids come back relative to the map's corner by taking off 5, the default offset of
// lay_with_ends; a map laid elsewhere would give wrong numbers. The buffer has to hold as many
// grids as the range, which is at most 18 here. The source is not part of the path.
std::vector<std::pair<int, int>> path_of(int range, const Ends &e, int flg)
{
	u16b gp[64];
	const int n = project_path(gp, range, e.ay, e.ax, e.by, e.bx, flg);
	std::vector<std::pair<int, int>> out;
	for (int i = 0; i < n; i++) out.emplace_back(grid_y(gp[i]) - 5, grid_x(gp[i]) - 5);
	return out;
}

TEST(ProjectPath, LengthsAndStops)
{
	LevelGuard keep_level;
	const std::string open(30, '.');
	// A wall that stops the path is still its last grid: in "A..#.B" the length is 3 and the path
	// ends on the wall. PROJECT_STOP ends it on the monster's grid in the same way, and
	// PROJECT_THRU carries it on beyond the target.
	const struct {
		const char *what;
		GridPicture map;
		int range;
		int flg;
		int length;
		std::pair<int, int> last;  // relative to the map's top-left grid
	} cases[] = {
		{"ends at the target", {"A....B...."}, 18, 0, 5, {0, 5}},
		{"adjacent wall", {"AW"}, 18, 0, 1, {0, 1}},
		{"stops at a wall before the target", {"A..#.B"}, 18, 0, 3, {0, 3}},
		{"runs past the target to a wall", {"A..B...#.."}, 18, PROJECT_THRU, 7, {0, 7}},
		{"passes a monster", {"A.m..B"}, 18, 0, 5, {0, 5}},
		{"stops at a monster", {"A.m..B"}, 18, PROJECT_STOP, 2, {0, 2}},
		{"range along a row", {"A" + open + "B"}, 18, 0, 18, {0, 18}},
		{"range one", {"A....B"}, 1, 0, 1, {0, 1}},
		{"range along a diagonal",
		 {"A..................", "...................", "...................", "...................",
		  "...................", "...................", "...................", "...................",
		  "...................", "...................", "...................", "...................",
		  "...................", "...................", "...................", "...................",
		  "...................", "...................", "..................B"},
		 18, 0, 12, {12, 12}},
	};
	// The range is measured as distance does it, not in steps. On the diagonal, 12 steps count as
	// 12 + 6 = 18 and a thirteenth would make 13 + 6 = 19, so the path ends at (12, 12).
	for (const auto &c : cases) {
		const Ends e = lay_with_ends(c.map);
		const auto path = path_of(c.range, e, c.flg);
		// A wrong length has to leave the test here, since back() on an empty path is undefined.
		ASSERT_EQ(static_cast<int>(path.size()), c.length) << c.what;
		EXPECT_EQ(path.back(), c.last) << c.what;
	}
}

TEST(ProjectPath, ShallowLineStepsItsMinorWayEvenly)
{
	LevelGuard keep_level;
	const Ends e = lay_with_ends({"A.....", "......", ".....B"});
	using G = std::pair<int, int>;
	// The line is not simply rounded to the nearest row: 2 rows over 5 columns give 1.6 at column
	// 4, yet the path is still on row 1 there. The row changes on the steps into columns 2 and 5.
	EXPECT_EQ(path_of(18, e, 0), (std::vector<G>{{0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}));
	const Ends steep = lay_with_ends({"A..", "...", "...", "...", "...", ".B."});
	EXPECT_EQ(path_of(18, steep, 0), (std::vector<G>{{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}));
}

TEST(ProjectPath, NoPathToItselfAndNoStepOffTheLevel)
{
	LevelGuard keep_level;
	grid_reset();
	u16b gp[MAX_RANGE];
	EXPECT_EQ(project_path(gp, MAX_RANGE, 10, 10, 10, 10, 0), 0);

	// A level without a wall border: a path that runs on stops at the edge.
	std::memset(cave_info, 0, sizeof(cave_info));
	// With the wall flags cleared nothing but the level's bounds can end the path. From (2, 2)
	// through (1, 1) it reaches (0, 0), and from column 195 it reaches 197, the last of the 198
	// columns.
	std::memset(cave_feat, 0, sizeof(cave_feat));
	const int n = project_path(gp, MAX_RANGE, 2, 2, 1, 1, PROJECT_THRU);
	ASSERT_EQ(n, 2);
	EXPECT_EQ(gp[0], grid_pack(1, 1));
	EXPECT_EQ(gp[1], grid_pack(0, 0));
	EXPECT_EQ(project_path(gp, MAX_RANGE, 3, 195, 3, 196, PROJECT_THRU), 2);
	EXPECT_EQ(gp[1], grid_pack(3, 197));
}

TEST(Projectable, RangeWallsAndTargets)
{
	LevelGuard keep_level;
	const std::string open(25, '.');
	const struct {
		const char *what;
		GridPicture map;
		bool ok;
	} cases[] = {
		{"neighbour", {"AB"}, true},
		{"18 grids away", {"A" + open.substr(0, 17) + "B"}, true},
		{"20 grids away", {"A" + open.substr(0, 19) + "B"}, false},
		{"wall target", {"A..W"}, false},
		{"behind a wall", {"A.#.B"}, false},
		{"past a monster", {"A.m.B"}, true},
	};
	for (const auto &c : cases) {
		const Ends e = lay_with_ends(c.map);
		// Unlike los, projectable refuses a target that is itself a wall. In the range cases the
		// floor between the ends is one shorter than the distance: 17 open grids put B 18 columns
		// from A.
		EXPECT_EQ(projectable(e.ay, e.ax, e.by, e.bx), c.ok) << c.what;
	}
}

TEST(Scatter, CentreAtZeroAndInteriorWithinSightOtherwise)
{
	LevelGuard keep_level;
	// The test reseeds the global random state to make its draws repeatable, so the old state is
	// put aside first.
	RandGuard keep_rand;
	grid_reset();
	int y = -1, x = -1;
	// At distance 0 the centre comes back as it is, even in the corner (0, 0), which lies on the
	// border.
	scatter(&y, &x, 0, 0, 0, 0);
	EXPECT_EQ(std::make_pair(y, x), std::make_pair(0, 0));
	scatter(&y, &x, 30, 40, 0, 0);
	EXPECT_EQ(std::make_pair(y, x), std::make_pair(30, 40));

	// Open ground in the level's corners: nothing on the border comes back.
	Rand_state_init(1234);
	Rand_quick = false;
	for (int yy = 1; yy < DUNGEON_HGT - 1; yy++)
		for (int xx = 1; xx < DUNGEON_WID - 1; xx++) cave_set_feat(yy, xx, FEAT_FLOOR);
	for (auto [cy, cx] : {std::pair{1, 1}, std::pair{64, 196}, std::pair{1, 196}}) {
		for (int i = 0; i < 5000; i++) {
			scatter(&y, &x, cy, cx, 3, 0);
			// The level's 66 by 198 grids leave rows 1 to 64 and columns 1 to 196 inside the
			// border. Around (1, 1) a distance of 3 also covers grids above and to the left of the
			// level, which must not be returned.
			ASSERT_TRUE(y >= 1 && y <= 64 && x >= 1 && x <= 196) << y << "," << x;
			ASSERT_LE(distance(cy, cx, y, x), 3);
		}
	}

	// A wall hides the grids behind it.
	grid_reset();
	grid_lay({"#######",
	          "#.....#",
	          "#.#####",
	          "#.....#",
	          "#######"}, 10, 10);
	// From (11, 13) the grid (13, 13) is within the distance of 2, so the wall in row 12 is the
	// one thing that keeps it out.
	for (int i = 0; i < 2000; i++) {
		scatter(&y, &x, 11, 13, 2, 0);
		ASSERT_TRUE(los(11, 13, y, x));
		ASSERT_NE(y, 13) << "behind the wall: " << y << "," << x;
	}
}

TEST(CaveSetFeat, WallFlagFollowsTheFeature)
{
	LevelGuard keep_level;
	grid_reset();
	for (int feat = 0; feat <= 100; feat++) {
		// One grid takes the features in turn, so the flag must be cleared again at 66 and 95 as
		// well as set at 32 and 89.
		cave_set_feat(10, 10, feat);
		const bool wall = (feat >= 32 && feat <= 65) || (feat >= 89 && feat <= 94);
		EXPECT_EQ((cave_info[10][10] & CAVE_WALL) != 0, wall) << feat;
		EXPECT_EQ(cave_feat[10][10], feat);
	}
	cave_set_feat(10, 10, FEAT_CLOSED_DOOR);
	EXPECT_TRUE(cave_info[10][10] & CAVE_WALL);
	cave_set_feat(10, 10, FEAT_OPEN_DOOR);
	EXPECT_FALSE(cave_info[10][10] & CAVE_WALL);
}

// The grids record_redraw was given, in call order. Tests share the list, so each clears it before
// the calls it checks.
std::vector<std::pair<int, int>> redrawn;
void record_redraw(int y, int x)
{
	redrawn.emplace_back(y, x);
}

TEST(CaveSetFeat, OnABuiltLevelTheSeenGridIsRememberedAndRedrawn)
{
	LevelGuard keep_level;
	GlobalGuard keep_player(*p_ptr);
	GlobalGuard keep_spot(lite_spot_hook, record_redraw);
	grid_reset();
	grid_lay({"...", ".@.", "..."}, 10, 10);
	redrawn.clear();

	cave_set_feat(11, 12, FEAT_DOWN_STAIR);
	EXPECT_TRUE(redrawn.empty()) << "no drawing while the level is being made";

	// From here on the level counts as built: a changed grid is redrawn, and remembered as well if
	// it is seen. CAVE_SEEN is set by hand because no view is computed here.
	character_dungeon = true;
	cave_info[11][12] |= CAVE_SEEN;
	cave_set_feat(11, 12, FEAT_UP_STAIR);
	EXPECT_TRUE(cave_info[11][12] & CAVE_MARK);
	cave_set_feat(10, 10, FEAT_GRANITE);  // out of sight: drawn, not remembered
	EXPECT_FALSE(cave_info[10][10] & CAVE_MARK);
	using G = std::pair<int, int>;
	EXPECT_EQ(redrawn, (std::vector<G>{{11, 12}, {10, 10}}));
}

TEST(CaveValidBold, SparesStairsShopsPermanentWallsAndArtifacts)
{
	LevelGuard keep_level;
	grid_reset();
	for (int feat = 0; feat <= 100; feat++) {
		cave_set_feat(5, 5, feat);
		// Features 60 to 65 carry CAVE_WALL like 32 to 59 but may not be replaced, so the wall
		// flag cannot stand in for this test.
		const bool valid = feat <= 5 || (feat >= 16 && feat <= 59);
		EXPECT_EQ(cave_valid_bold(5, 5), valid) << feat;
	}
	cave_set_feat(5, 5, FEAT_FLOOR);
	grid_drop_object(5, 5);
	EXPECT_TRUE(cave_valid_bold(5, 5));
	grid_drop_object(5, 5, 7);  // an artifact
	grid_drop_object(5, 5);     // on top of it
	// The artifact lies under a plain object, so looking at the top of the pile is not enough; one
	// artifact anywhere in it protects the grid.
	EXPECT_FALSE(cave_valid_bold(5, 5));
}

TEST(IsQuest, LevelZeroIsNeverAQuest)
{
	GlobalGuard keep_quests(q_list);
	q_list[0].level = 0;
	q_list[1].level = 5;
	q_list[2].level = 0;
	q_list[3].level = 40;
	// Two entries hold level 0, so a bare search of the list would match. Level 0 has to be ruled
	// out apart from the search.
	EXPECT_FALSE(is_quest(0));
	EXPECT_TRUE(is_quest(5));
	EXPECT_TRUE(is_quest(40));
	EXPECT_FALSE(is_quest(6));
}

TEST(Trackers, SetTheTrackedIndexAndItsDisplayBit)
{
	GlobalGuard keep_player(*p_ptr);
	*p_ptr = player_type{};
	health_track(12);
	monster_race_track(345);
	object_kind_track(67);
	EXPECT_EQ(p_ptr->health_who, 12);
	EXPECT_EQ(p_ptr->monster_race_idx, 345);
	EXPECT_EQ(p_ptr->object_kind_idx, 67);
	// The player was zeroed above, so equality also shows that no other bit was set: health goes
	// through redraw, the race and the kind through window.
	EXPECT_EQ(p_ptr->redraw, PR_HEALTH);
	EXPECT_EQ(p_ptr->window, PW_MONSTER | PW_OBJECT);
}

// Kept at namespace scope because the hook's lambda captures nothing.
int panel_calls = 0;

TEST(Disturb, StopsWhatThePlayerIsDoing)
{
	GlobalGuard keep_player(*p_ptr);
	GlobalGuard keep_options(*op_ptr);
	GlobalGuard keep_spot(lite_spot_hook, record_redraw);
	GlobalGuard keep_panel(verify_panel_hook, [] { panel_calls++; });
	GlobalGuard keep_flush(inkey_xtra);

	// Ending a repeat or a rest asks for PR_STATE, ending a run for PU_TORCH, and ending a search
	// for both PU_BONUS and PR_STATE. Of the two rows with center set, the one that also has
	// avoid_center and hidden expects a panel check and one redrawn grid; the other expects
	// neither.
	const struct {
		const char *what;
		bool stop_search;
		bool rep, rest, run, search;
		bool center, avoid_center, hidden, flush;
		u32b update, redraw;
		int panel, spots, flushes;
	} cases[] = {
		{"idle", true, false, false, false, false, false, false, false, false, 0, 0, 0, 0, 0},
		{"repeat", false, true, false, false, false, false, false, false, false, 0, PR_STATE, 0, 0, 0},
		{"rest", false, false, true, false, false, false, false, false, false, 0, PR_STATE, 0, 0, 0},
		{"run", false, false, false, true, false, false, false, false, false, PU_TORCH, 0, 0, 0, 0},
		{"run, centred", false, false, false, true, false, true, true, true, false, PU_TORCH, 0, 1, 1, 0},
		{"run, centre only", false, false, false, true, false, true, false, false, false, PU_TORCH, 0, 0, 0, 0},
		{"search kept", false, false, false, false, true, false, false, false, false, 0, 0, 0, 0, 0},
		{"search stopped", true, false, false, false, true, false, false, false, false, PU_BONUS, PR_STATE, 0, 0, 0},
		{"flush", false, false, false, false, false, false, false, false, true, 0, 0, 0, 0, 1},
	};
	for (const auto &c : cases) {
		*p_ptr = player_type{};
		// Row and column differ so that swapped coordinates in the redraw would show.
		p_ptr->py = 7;
		p_ptr->px = 9;
		p_ptr->command_rep = c.rep ? 5 : 0;
		p_ptr->resting = c.rest ? 50 : 0;
		p_ptr->running = c.run ? 1 : 0;
		p_ptr->searching = c.search;
		center_player = c.center;
		run_avoid_center = c.avoid_center;
		hidden_player = c.hidden;
		flush_disturb = c.flush;
		panel_calls = 0;
		inkey_xtra = false;
		redrawn.clear();

		disturb(c.stop_search, false);

		EXPECT_EQ(p_ptr->command_rep, 0) << c.what;
		EXPECT_EQ(p_ptr->resting, 0) << c.what;
		EXPECT_EQ(p_ptr->running, 0) << c.what;
		// A search outlasts the disturbance unless stop_search is given; repeating, resting and
		// running end in either case.
		EXPECT_EQ(p_ptr->searching != 0, c.search && !c.stop_search) << c.what;
		EXPECT_EQ(p_ptr->update, c.update) << c.what;
		EXPECT_EQ(p_ptr->redraw, c.redraw) << c.what;
		EXPECT_EQ(panel_calls, c.panel) << c.what;
		EXPECT_EQ(static_cast<int>(redrawn.size()), c.spots) << c.what;
		if (c.spots) {
			EXPECT_EQ(redrawn[0], std::make_pair(7, 9));
		}
		EXPECT_EQ(inkey_xtra, c.flushes != 0) << c.what << ": the waiting keys are dropped";
	}
}

}  // namespace
