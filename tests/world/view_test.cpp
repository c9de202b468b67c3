// The field-of-view template, the view on drawn rooms and corridors (line of
// sight, light radius, lit walls, blindness), redrawing only what changed,
// the memory of grids and objects, and the whole-level light and map effects.
#include "world/view.h"

#include "files/options.h"
#include "objects/object.h"
#include "player/player.h"
#include "support/grid_fixture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Grid = std::pair<int, int>;

// Kept at namespace scope because the hook is a plain function pointer, so the recorder cannot
// carry state of its own. Calls are kept in order and with repeats, which lets a test compare the
// list's size with that of a set to catch a grid drawn twice.
std::vector<Grid> redrawn;
void record_redraw(int y, int x)
{
	redrawn.emplace_back(y, x);
}

// Each test starts from a blank level, a zeroed player (no light, not blind) and both memory
// options off. The hook and the options are globals that outlive a test, so they are saved before
// being overwritten and put back in TearDown.
class View : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_EQ(vinfo_init(), 0);
		grid_reset();
		saved_hook_ = lite_spot_hook;
		saved_perma_ = view_perma_grids;
		saved_torch_ = view_torch_grids;
		*p_ptr = player_type{};
		view_perma_grids = view_torch_grids = false;
		redrawn.clear();
		lite_spot_hook = record_redraw;
	}
	void TearDown() override
	{
		lite_spot_hook = saved_hook_;
		view_perma_grids = saved_perma_;
		view_torch_grids = saved_torch_;
		*p_ptr = player_type{};
		grid_reset();
	}

	void (*saved_hook_)(int, int) = nullptr;
	bool saved_perma_ = false;
	bool saved_torch_ = false;
};

// Laying a picture puts its top left character at level grid (1, 1), so the player here, at
// picture row 2, column 5, stands on level grid (3, 6). Tests that index cave_info or the redraw
// list use level positions; pictures read back with grid_flags use picture positions.
const GridPicture room = {
	"###########",
	"#.........#",
	"#....@....#",
	"#.........#",
	"###########",
};
// Same size as the room, 5 rows of 11, since whole pictures are compared.
const GridPicture all_lit(5, std::string(11, '*'));
const GridPicture nothing(5, std::string(11, ' '));

TEST_F(View, TemplateCoversOneOctantOnceWithItsLinks)
{
	std::set<Grid> grids;
	u32b all0 = 0, all1 = 0, all2 = 0, all3 = 0;
	for (int e = 0; e < VINFO_MAX_GRIDS; e++) {
		const vinfo_type &v = vinfo[e];
		const int y = v.y, x = v.x;
		EXPECT_LE(y, x) << e;
		EXPECT_EQ(v.d, distance(0, 0, y, x)) << e;
		EXPECT_LE(v.d, MAX_SIGHT) << e;
		EXPECT_TRUE(grids.insert({y, x}).second) << "repeated grid " << y << "," << x;

		// The row and column of this entry's grid in each octant, in the order the walk turns
		// through them. The stored offset is row * 256 + column, sign included: for y = 1, x = 2,
		// octant 0 gives 258, octant 2 is (2, -1) and gives 511, and octant 4 gives -258.
		const Grid octants[8] = {{y, x}, {x, y}, {x, -y}, {y, -x}, {-y, -x}, {-x, -y}, {-x, y}, {-y, x}};
		for (int o = 0; o < 8; o++)
			EXPECT_EQ(v.grid[o], octants[o].first * 256 + octants[o].second) << e << " octant " << o;

		// Finds the entry a link should point to. A grid beyond MAX_SIGHT maps to entry 0, which
		// ends the chain; a grid within sight but absent from the template gives null instead, so
		// that a hole is not mistaken for the end of sight.
		auto entry_of = [](int yy, int xx) -> const vinfo_type * {
			if (distance(0, 0, yy, xx) > MAX_SIGHT) return &vinfo[0];
			for (const vinfo_type &w : vinfo)
				if (w.y == yy && w.x == xx) return &w;
			return nullptr;
		};
		EXPECT_EQ(v.next_1, entry_of(y + 1, x + 1)) << e;
		// On the diagonal both links are the same entry. The walk skips a link equal to the one it
		// queued last, so the shared entry is queued once.
		EXPECT_EQ(v.next_0, (y == x) ? v.next_1 : entry_of(y, x + 1)) << e;
		// Nonzero only along the axis and the diagonal: (0, 5) gives 5, (4, 4) gives 4 and (2, 5)
		// gives 0.
		EXPECT_EQ(v.r, (y == 0) ? x : (y == x) ? y : 0) << e;

		const bool has_bits = v.bits_0 || v.bits_1 || v.bits_2 || v.bits_3;
		// Entry 0 must have no slope bits. The walk can queue it as a link past the sight radius,
		// and it is dropped there only because it shares no bits with the slopes still open.
		EXPECT_EQ(has_bits, e > 0) << e;
		// The fourth word uses 30 bits, which makes 3 * 32 + 30 = 126 slopes in all.
		EXPECT_EQ(v.bits_3 & ~0x3fffffffu, 0u) << e;
		all0 |= v.bits_0, all1 |= v.bits_1, all2 |= v.bits_2, all3 |= v.bits_3;
	}
	EXPECT_EQ(grids.size(), 161u);
	EXPECT_EQ(vinfo[0].y + vinfo[0].x, 0);
	// The first two entries, beside the player, meet every slope.
	EXPECT_EQ(vinfo[1].bits_0 | vinfo[2].bits_0, 0xffffffffu);
	EXPECT_EQ(vinfo[1].bits_1 | vinfo[2].bits_1, 0xffffffffu);
	EXPECT_EQ(vinfo[1].bits_2 | vinfo[2].bits_2, 0xffffffffu);
	EXPECT_EQ(vinfo[1].bits_3 | vinfo[2].bits_3, 0x3fffffffu);
	EXPECT_EQ(all3, 0x3fffffffu);
}

TEST_F(View, OpenGroundIsInViewExactlyToTheSightRadius)
{
	for (int y = 1; y < DUNGEON_HGT - 1; y++)
		for (int x = 1; x < DUNGEON_WID - 1; x++) cave_set_feat(y, x, FEAT_FLOOR);
	// Far enough from the level's border that only the sight radius limits the view.
	p_ptr->py = 32;
	p_ptr->px = 98;
	update_view();

	int within = 0;
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			const bool near = distance(32, 98, y, x) <= MAX_SIGHT;
			within += near;
			// Asserted, not expected, so that a wrong radius stops at the first bad grid instead
			// of reporting thousands.
			ASSERT_EQ((cave_info[y][x] & CAVE_VIEW) != 0, near) << y << "," << x;
			ASSERT_FALSE(cave_info[y][x] & CAVE_SEEN) << "dark ground, no light";
		}
	}
	// Neighbouring octants share the grids on their common axis or diagonal. With the flags
	// already checked, an equal count shows that no shared grid was listed twice.
	EXPECT_EQ(view_n, within);
}

TEST_F(View, LitRoomIsSeenWholeWithoutALight)
{
	grid_lay(room);
	grid_glow(all_lit);
	update_view();
	EXPECT_EQ(grid_flags(CAVE_VIEW), room);
	EXPECT_EQ(grid_flags(CAVE_SEEN), room);
	// 5 rows of 11, walls included.
	EXPECT_EQ(view_n, 55) << "the rock around the room is out of sight";
	EXPECT_FALSE(no_lite());
}

TEST_F(View, DarkRoomShowsOnlyTheLightRadius)
{
	grid_lay(room);
	update_view();
	EXPECT_EQ(grid_flags(CAVE_VIEW), room);
	EXPECT_EQ(grid_flags(CAVE_SEEN), nothing);
	EXPECT_TRUE(no_lite());

	// A light of 1 reaches the neighbours (radius 2), a light of 2 the
	// grids within distance 2.
	p_ptr->cur_lite = 1;
	update_view();
	EXPECT_EQ(grid_flags(CAVE_SEEN), (GridPicture{
		"           ",
		"    ...    ",
		"    .@.    ",
		"    ...    ",
		"           ",
	}));
	EXPECT_FALSE(no_lite());

	p_ptr->cur_lite = 2;
	update_view();
	// Two rows and one column away is still distance 2, so three grids of the top and bottom walls
	// show. The grids two rows and two columns away are farther and stay dark.
	EXPECT_EQ(grid_flags(CAVE_SEEN), (GridPicture{
		"    ###    ",
		"   .....   ",
		"   ..@..   ",
		"   .....   ",
		"    ###    ",
	}));
	EXPECT_EQ(grid_flags(CAVE_VIEW), room);
}

TEST_F(View, PlayersOwnLitGridIsSeenInTheDark)
{
	grid_lay(room);
	// The player's grid, row 2 of the picture read back below.
	cave_info[3][6] |= CAVE_GLOW;
	update_view();
	EXPECT_FALSE(no_lite());
	EXPECT_EQ(grid_flags(CAVE_SEEN)[2], "     @     ");
}

TEST_F(View, LitWallIsSeenFromItsLitSideOnly)
{
	const GridPicture hall = {
		"###########",
		"#.........#",
		"#....@....#",
		"#.........#",
		"###########",
		"#.........#",
		"###########",
	};
	const GridPicture lit_lower = {
		"           ",
		"           ",
		"           ",
		"           ",
		"***********",
		"***********",
		"***********",
	};
	grid_lay(hall);
	grid_glow(lit_lower);
	update_view();
	// The wall between the rooms glows and is in view, but a glowing wall beyond the player's
	// light is seen only if the grid one step from it toward the player glows too. For the wall at
	// picture (4, 5) that is (3, 5), which is dark.
	EXPECT_EQ(grid_flags(CAVE_VIEW), (GridPicture{
		"###########",
		"#.........#",
		"#....@....#",
		"#.........#",
		"###########",
		"           ",
		"           ",
	}));
	EXPECT_EQ(grid_flags(CAVE_SEEN), GridPicture(7, std::string(11, ' ')));

	// From inside the lit room the same wall is seen.
	GridPicture inside = hall;
	inside[2][5] = '.';
	inside[5][5] = '@';
	// The glow set earlier survives laying the picture again; the player has no light, so it is
	// all that shows the grids below. The step from the wall toward the player now lands on lit
	// floor.
	grid_lay(inside);
	update_view();
	EXPECT_EQ(grid_flags(CAVE_SEEN), (GridPicture{
		"           ",
		"           ",
		"           ",
		"           ",
		"###########",
		"#....@....#",
		"###########",
	}));
}

TEST_F(View, BlindPlayerHasAViewButSeesNothing)
{
	grid_lay(room);
	grid_glow(all_lit);
	p_ptr->cur_lite = 2;
	p_ptr->blind = 10;
	update_view();
	EXPECT_EQ(grid_flags(CAVE_VIEW), room);
	EXPECT_EQ(grid_flags(CAVE_SEEN), nothing);
	// Sight is taken away before newly seen grids are noted and drawn, so even the walls, which
	// need no option to be remembered, stay unknown and nothing is redrawn.
	EXPECT_EQ(grid_flags(CAVE_MARK), nothing);
	EXPECT_TRUE(no_lite());
	EXPECT_TRUE(redrawn.empty());
}

TEST_F(View, CorridorIsSeenToTheSightRadiusAndWallsStopIt)
{
	const std::string wall(30, '#');
	GridPicture corridor = {wall, "#@" + std::string(27, '.') + "#", wall};
	grid_lay(corridor);
	p_ptr->cur_lite = 1;
	update_view();
	// The player stands in column 1; distance 20 is column 21.
	const std::string far_wall = std::string(22, '#') + std::string(8, ' ');
	// View and sight part here: the view runs the full 20 grids, while a light of 1 shows only the
	// adjacent ones.
	EXPECT_EQ(grid_flags(CAVE_VIEW), (GridPicture{far_wall, "#@" + std::string(20, '.') + std::string(8, ' '), far_wall}));
	EXPECT_EQ(grid_flags(CAVE_SEEN), (GridPicture{"###" + std::string(27, ' '), "#@." + std::string(27, ' '),
	                                             "###" + std::string(27, ' ')}));
}

TEST_F(View, PillarCastsAShadow)
{
	grid_lay({
		"###########",
		"#.........#",
		"#.@.#.....#",
		"#.........#",
		"###########",
	});
	grid_glow(all_lit);
	update_view();
	// The pillar, two columns away, hides every slope flatter than its near
	// corners (1 in 3); a grid is in view while any part of it shows.
	EXPECT_EQ(grid_flags(CAVE_VIEW), (GridPicture{
		"########   ",
		"#......    ",
		"#.@.#      ",
		"#......    ",
		"########   ",
	}));
}

TEST_F(View, OnlyGridsWhoseSightChangedAreRedrawn)
{
	grid_lay(room);
	p_ptr->cur_lite = 1;
	update_view();
	std::set<Grid> first(redrawn.begin(), redrawn.end());
	EXPECT_EQ(first.size(), 9u);
	EXPECT_EQ(redrawn.size(), 9u);

	redrawn.clear();
	update_view();
	EXPECT_TRUE(redrawn.empty()) << "nothing changed";

	// One step east: the west column goes dark, the east column comes into
	// the light.
	p_ptr->px++;
	update_view();
	const std::set<Grid> changed(redrawn.begin(), redrawn.end());
	// The light covered columns 5 to 7 and now covers 6 to 8. The grids the player left and
	// entered, (3, 6) and (3, 7), are seen both times and so are not redrawn.
	EXPECT_EQ(changed, (std::set<Grid>{{2, 5}, {3, 5}, {4, 5}, {2, 8}, {3, 8}, {4, 8}}));
	EXPECT_EQ(redrawn.size(), 6u);

	redrawn.clear();
	// Taken first because forget_view empties the list. It redraws every grid that was in view,
	// not just the nine that were seen.
	const int was = view_n;
	forget_view();
	EXPECT_EQ(static_cast<int>(redrawn.size()), was);
	EXPECT_EQ(view_n, 0);
	EXPECT_EQ(grid_flags(CAVE_VIEW | CAVE_SEEN), nothing);
}

// An unseen grid is never remembered. Floor, and what passes for floor, depends on the options:
// perma memory needs the grid to glow, torch memory does not. The other features are tried with
// both options off, so being seen is enough for them.
TEST_F(View, NoteSpotRemembersByFeatureLightAndOptions)
{
	const struct {
		const char *what;
		int feat;
		bool seen, glow, perma, torch, marked;
	} cases[] = {
		{"unseen stair", FEAT_DOWN_STAIR, false, true, true, true, false},
		{"dark floor", FEAT_FLOOR, true, false, true, false, false},
		{"lit floor, perma", FEAT_FLOOR, true, true, true, false, true},
		{"lit floor, no options", FEAT_FLOOR, true, true, false, false, false},
		{"dark floor, torch", FEAT_FLOOR, true, false, false, true, true},
		{"hidden trap counts as floor", FEAT_HIDDEN_TRAP, true, true, false, false, false},
		{"lit hidden trap, perma", FEAT_HIDDEN_TRAP, true, true, true, false, true},
		{"nothing", FEAT_NOTHING, true, false, false, false, false},
		{"glyph", FEAT_WARD_GLYPH, true, false, false, false, true},
		{"stair", FEAT_DOWN_STAIR, true, false, false, false, true},
		{"closed door", FEAT_CLOSED_DOOR, true, false, false, false, true},
		{"wall", FEAT_GRANITE, true, false, false, false, true},
	};
	for (const auto &c : cases) {
		cave_set_feat(10, 10, c.feat);
		// The cases share one grid, so a mark left by one would make the next pass or fail
		// wrongly.
		cave_info[10][10] &= static_cast<byte>(~(CAVE_MARK | CAVE_SEEN | CAVE_GLOW));
		if (c.seen) cave_info[10][10] |= CAVE_SEEN;
		if (c.glow) cave_info[10][10] |= CAVE_GLOW;
		view_perma_grids = c.perma;
		view_torch_grids = c.torch;
		note_spot(10, 10);
		EXPECT_EQ((cave_info[10][10] & CAVE_MARK) != 0, c.marked) << c.what;
	}
}

TEST_F(View, NoteSpotNoticesTheWholePileOfASeenGrid)
{
	grid_lay({"...."});
	const s16b a = grid_drop_object(1, 2);
	const s16b b = grid_drop_object(1, 2);
	const s16b c = grid_drop_object(1, 3);
	// The grid is already remembered, which shows that noticing objects does not depend on the
	// grid being new to the map.
	cave_info[1][2] |= CAVE_SEEN | CAVE_MARK;
	note_spot(1, 2);
	note_spot(1, 3);  // not seen
	EXPECT_TRUE(o_list[a].marked);
	EXPECT_TRUE(o_list[b].marked);
	EXPECT_FALSE(o_list[c].marked);
}

TEST_F(View, UpdateViewRemembersWhatItShows)
{
	const GridPicture stair_room = {
		"#######",
		"#..>..#",
		"#..@..#",
		"#######",
	};
	const GridPicture lit(4, std::string(7, '*'));
	grid_lay(stair_room);
	grid_glow(lit);
	update_view();
	EXPECT_EQ(grid_flags(CAVE_MARK), (GridPicture{
		"#######",
		"#  >  #",
		"#     #",
		"#######",
	}));

	// Only grids that become seen are noted. Without the reset the floor would count as seen
	// before, and turning the option on would not get it remembered.
	grid_reset();
	grid_lay(stair_room);
	grid_glow(lit);
	view_perma_grids = true;
	update_view();
	EXPECT_EQ(grid_flags(CAVE_MARK), stair_room);
}

TEST_F(View, WizLiteLightsAndRemembersOpenGroundAndItsWalls)
{
	const GridPicture map = {
		"#######",
		"#.>.#:#",
		"#...###",
		"#######",
	};
	grid_lay(map);
	const s16b floor_obj = grid_drop_object(2, 2);
	const s16b held = grid_drop_object(2, 3);
	// Stands on open ground like the other object, but a nonzero held_m_idx must keep it from
	// being marked.
	o_list[held].held_m_idx = 4;

	view_perma_grids = true;
	wiz_lite();
	// The ':' grid does not count as open ground, so it stays dark along with the walls that touch
	// nothing else. Column 4 is lit because it borders the floor to its west.
	const GridPicture lit = {
		"#####  ",
		"#.>.#  ",
		"#...#  ",
		"#####  ",
	};
	EXPECT_EQ(grid_flags(CAVE_GLOW), lit);
	EXPECT_EQ(grid_flags(CAVE_MARK), lit);
	EXPECT_TRUE(o_list[floor_obj].marked);
	EXPECT_FALSE(o_list[held].marked);
	EXPECT_EQ(p_ptr->update, PU_UN_VIEW | PU_VIEW | PU_MONSTERS);
	EXPECT_EQ(p_ptr->redraw, PR_MAP);
	EXPECT_EQ(p_ptr->window, PW_OVERHEAD);

	wiz_dark();
	EXPECT_EQ(grid_flags(CAVE_MARK), GridPicture(4, std::string(7, ' ')));
	EXPECT_EQ(grid_flags(CAVE_GLOW), lit) << "forgetting does not darken";
	EXPECT_FALSE(o_list[floor_obj].marked);

	// With torch memory on, the floor is left to the view to remember.
	view_torch_grids = true;
	wiz_lite();
	EXPECT_EQ(grid_flags(CAVE_MARK), (GridPicture{
		"#####  ",
		"# > #  ",
		"#   #  ",
		"#####  ",
	}));
}

TEST_F(View, TownLightsByDayAndKeepsLampsAtDoorsByNight)
{
	const GridPicture town = {
		"#######",
		"#.....#",
		"#..1..#",
		"#.....#",
		"#....E#",
		"#######",
	};
	grid_lay(town);
	view_perma_grids = true;

	town_illuminate(true);
	EXPECT_EQ(grid_flags(CAVE_GLOW), town);
	EXPECT_EQ(grid_flags(CAVE_MARK), town);
	EXPECT_TRUE(cave_info[0][0] & CAVE_GLOW) << "the whole level";

	town_illuminate(false);
	// Each entrance keeps the 3 by 3 block around it: rows 1 to 3, columns 2 to 4 for '1', and
	// rows 3 to 5, columns 4 to 6 for 'E'. They overlap at (3, 4). Walls stay lit and remembered
	// wherever they are.
	const GridPicture night = {
		"#######",
		"# ... #",
		"# .1. #",
		"# ....#",
		"#   .E#",
		"#######",
	};
	EXPECT_EQ(grid_flags(CAVE_GLOW), night);
	EXPECT_EQ(grid_flags(CAVE_MARK), night);

	// Without perma memory the floor's memory is left alone.
	view_perma_grids = false;
	town_illuminate(true);
	EXPECT_EQ(grid_flags(CAVE_MARK), night);
	EXPECT_EQ(grid_flags(CAVE_GLOW), town);
	EXPECT_EQ(p_ptr->update, PU_UN_VIEW | PU_VIEW | PU_MONSTERS);
}

TEST_F(View, MapAreaRemembersTerrainAroundThePanel)
{
	for (int y = 1; y < DUNGEON_HGT - 1; y++)
		for (int x = 1; x < DUNGEON_WID - 1; x++) cave_set_feat(y, x, FEAT_FLOOR);
	const Grid in[] = {{9, 19}, {32, 86}, {20, 50}};
	const Grid out[] = {{8, 19}, {33, 50}, {20, 18}, {20, 87}};
	for (auto [y, x] : in) cave_set_feat(y, x, FEAT_DOWN_STAIR);
	for (auto [y, x] : out) cave_set_feat(y, x, FEAT_UP_STAIR);
	cave_set_feat(20, 88, FEAT_MAGMA);  // two columns out: no open neighbour in range
	cave_set_feat(33, 40, FEAT_RUBBLE); // just below the range, beside it
	cave_set_feat(40, 40, FEAT_GRANITE);

	p_ptr->wy = 10;
	p_ptr->wx = 20;
	// With all four rolls 0 the mapped area is rows 9 to 32 and columns 19 to 86. The stairs in
	// `in` sit on its corners and inside it, those in `out` one grid beyond each side.
	ScriptedRand script({0, 0, 0, 0});
	map_area();
	// Checks the order and number of the rolls as well as their ranges.
	EXPECT_EQ(script.ranges(), (std::vector<s32b>{10, 10, 20, 20}));

	for (auto [y, x] : in) EXPECT_TRUE(cave_info[y][x] & CAVE_MARK) << y << "," << x;
	for (auto [y, x] : out) EXPECT_FALSE(cave_info[y][x] & CAVE_MARK) << y << "," << x;
	// The rubble in row 33 is remembered because it borders floor in row 32, inside the area. The
	// stair at (33, 50) borders such floor too but is not, since only blocking grids are picked up
	// from outside.
	EXPECT_TRUE(cave_info[33][40] & CAVE_MARK);
	EXPECT_FALSE(cave_info[20][88] & CAVE_MARK);
	EXPECT_FALSE(cave_info[40][40] & CAVE_MARK);
	EXPECT_FALSE(cave_info[20][40] & CAVE_MARK) << "floor is not remembered";
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) ASSERT_FALSE(cave_info[y][x] & CAVE_GLOW);
	EXPECT_EQ(p_ptr->redraw, PR_MAP);
	EXPECT_EQ(p_ptr->window, PW_OVERHEAD);
	// Mapping changes what is remembered, not light or terrain, so no new view is asked for.
	EXPECT_EQ(p_ptr->update, 0u);
}

}  // namespace
