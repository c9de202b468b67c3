// Projection types fill 2-59 (but 40) once each; the flags are the low eight
// bits.  The engine: the grids each shape lists, damage by distance, the
// player spared by the player's own projections, the limits of the level and
// of the list, nesting, the pictures and the pauses of the animation.

#include "magic/project.h"

#include "magic/project_world.h"
#include "support/virtual_clock.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

TEST(Projection, EffectTypesAreDistinctAndInRange)
{
	const int types[] = {
		GF_ARROW, GF_MISSILE, GF_MANA, GF_HOLY_ORB, GF_LITE_WEAK, GF_DARK_WEAK,
		GF_WATER, GF_PLASMA, GF_EXPLOSION, GF_ICE, GF_GRAVITY, GF_INERTIA,
		GF_FORCE, GF_TIME, GF_ACID, GF_ELEC, GF_FIRE, GF_COLD, GF_POIS,
		GF_RADIATION, GF_LITE, GF_DARK, GF_SILENCE, GF_CONFUSION, GF_SOUND,
		GF_SHARDS, GF_NEXUS, GF_NETHER, GF_CHAOS, GF_DISENCHANT, GF_STUN,
		GF_KILL_WALL, GF_KILL_DOOR, GF_KILL_TRAP, GF_MAKE_WALL, GF_MAKE_DOOR,
		GF_MAKE_TRAP, GF_SWAMP, GF_AWAY_UNDEAD, GF_AWAY_EVIL, GF_AWAY_ALL,
		GF_TURN_UNDEAD, GF_TURN_EVIL, GF_TURN_ALL, GF_DISP_UNDEAD, GF_DISP_EVIL,
		GF_DISP_ALL, GF_KNOCKBACK, GF_CLONE, GF_POLY, GF_HEAL, GF_SPEED, GF_SLOW,
		GF_CONFUSE, GF_SLEEP, GF_DRAIN_LIFE, GF_MAKE_GLYPH,
	};
	std::set<int> seen(std::begin(types), std::end(types));
	EXPECT_EQ(seen.size(), std::size(types));
	// Every type from 2 to 59 but 40.
	for (int t = 0; t < 60; ++t) EXPECT_EQ(seen.count(t), (t >= 2 && t != 40) ? 1u : 0u) << t;

	EXPECT_EQ(GF_ACID, 16);
	EXPECT_EQ(GF_AWAY_UNDEAD, 41);
	EXPECT_EQ(GF_MAKE_GLYPH, 59);
}

TEST(Projection, FlagsAreTheEightLowBits)
{
	int all = 0;
	int expected = 1;
	for (int f : {PROJECT_JUMP, PROJECT_BEAM, PROJECT_THRU, PROJECT_STOP, PROJECT_GRID,
	              PROJECT_ITEM, PROJECT_KILL, PROJECT_HIDE}) {
		EXPECT_EQ(f, expected);
		all |= f;
		expected <<= 1;
	}
	EXPECT_EQ(all, 0xFF);
}

// --- The engine on the player world ---

namespace {

class Project : public ProjectWorld {};

struct Shape {
	const char *what;
	GridPicture map;  // laid with its top-left grid at (0, 0)
	int who;          // -1 the player ('@'), 0 none, 1 a monster laid at (my, mx)
	int my, mx;
	int ty, tx;
	int rad;
	int flg;
	GridPicture lit;  // the grids the projection listed
};

}  // namespace

TEST_F(Project, ListedGridsOfBoltsBeamsAndBalls)
{
	const Shape cases[] = {
		{"a bolt ends at its target", {"@....."}, -1, 0, 0, 0, 3, 0, 0, {"   .  "}},
		{"a bolt enters the wall that stops it", {"@#...."}, -1, 0, 0, 0, 4, 0, 0, {" #    "}},
		{"a ball aimed at an adjacent wall bursts on the caster's side",
		 {"....", ".@#.", "...."}, -1, 0, 0, 1, 3, 1, 0, {"... ", ".@# ", "... "}},
		{"a ball bursts in front of the wall ending its path",
		 {"@..#..."}, -1, 0, 0, 0, 6, 1, 0, {" ..#   "}},
		{"a beam lists its source and its path", {"@....."}, -1, 0, 0, 0, 3, 0, PROJECT_BEAM, {"@...  "}},
		{"a beam runs on past its target", {"@.....#"}, -1, 0, 0, 0, 2, 0, PROJECT_BEAM | PROJECT_THRU,
		 {"@.....#"}},
		{"a jump starts at the target", {"@......"}, -1, 0, 0, 0, 4, 1, PROJECT_JUMP, {"   ... "}},
		{"without a source the blast is at the target",
		 {".......", ".......", ".......", ".......", ".......", ".......", "......."}, 0, 0, 0, 3, 3, 2, 0,
		 {"       ", "  ...  ", " ..... ", " ..... ", " ..... ", "  ...  ", "       "}},
		{"a monster's ball bursts on the player",
		 {"m.......", "........", "......@."}, 1, 0, 0, 2, 6, 1, 0, {"        ", "     ...", "     .@."}},
		{"a blast reaches only what its centre sees",
		 {"#######", "...#...", "#######"}, 0, 0, 0, 1, 1, 3, 0, {"####   ", "...#   ", "####   "}},
	};
	for (const Shape &c : cases) {
		SCOPED_TRACE(c.what);
		lay(c.map);
		if (c.who > 0) monster(c.my, c.mx);
		project(c.who, c.rad, c.ty, c.tx, 0, GF_LITE_WEAK, c.flg | PROJECT_GRID | PROJECT_HIDE);
		EXPECT_EQ(grid_flags(CAVE_GLOW), c.lit);
	}
}

TEST_F(Project, AWideBlastIsServedWhole)
{
	// A radius of 15 in the open lists 661 grids; a larger one is served at 15.
	std::vector<std::string> open(40, std::string(40, '.'));
	for (int rad : {15, 40}) {
		SCOPED_TRACE(rad);
		lay(open);
		project(0, rad, 20, 20, 0, GF_LITE_WEAK, PROJECT_GRID | PROJECT_HIDE);
		int lit = 0;
		for (const std::string &row : grid_flags(CAVE_GLOW))
			for (char ch : row) lit += ch != ' ';
		EXPECT_EQ(lit, 661);
		EXPECT_FALSE(cave_info[20][36] & CAVE_GLOW);
		EXPECT_TRUE(cave_info[20][35] & CAVE_GLOW);
	}
}

TEST_F(Project, NothingOffTheLevelIsListed)
{
	// A level whose edge is open floor.
	lay({"@....", ".....", "....."});
	// A ball aimed far beyond the edge bursts at the player on the corner;
	// a blast centred off the level has no grid.
	EXPECT_FALSE(project(-1, 2, -99, 0, 0, GF_LITE_WEAK, PROJECT_GRID | PROJECT_HIDE));
	EXPECT_EQ(grid_flags(CAVE_GLOW), (GridPicture{"@..  ", "...  ", "..   "}));
	lay({"@....", ".....", "....."});
	EXPECT_FALSE(project(0, 2, -5, 2, 0, GF_LITE_WEAK, PROJECT_GRID | PROJECT_HIDE | PROJECT_KILL));
	EXPECT_FALSE(project(0, 2, 2, 300, 0, GF_LITE_WEAK, PROJECT_GRID | PROJECT_HIDE));
	EXPECT_EQ(grid_flags(CAVE_GLOW), (GridPicture{"     ", "     ", "     "}));
}

TEST_F(Project, BadSourcesAndTypesDoNothing)
{
	lay({"@....m"});
	const s16b m = monster(0, 5);
	const int hp = p_ptr->chp;
	// A caster index past the monster list, and a dead caster.
	EXPECT_FALSE(project(m + 50, 0, 0, 0, 50, GF_MISSILE, PROJECT_KILL | PROJECT_HIDE));
	m_list[m].r_idx = 0;
	EXPECT_FALSE(project(m, 0, 0, 0, 50, GF_MISSILE, PROJECT_KILL | PROJECT_HIDE));
	EXPECT_EQ(p_ptr->chp, hp);
	// Types outside the table have a picture and no effect, however shown.
	op_ptr->delay_factor = 1;
	all_in_view();
	for (int typ : {-1, 0, 40, 60, 255, 100000}) {
		SCOPED_TRACE(typ);
		EXPECT_EQ(bolt_pict(0, 0, 0, 1, typ), bolt_pict(0, 0, 0, 1, GF_ICE));
		EXPECT_FALSE(project(-1, 1, 0, 3, 50, typ, PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL));
	}
	EXPECT_EQ(grid_flags(CAVE_GLOW), (GridPicture{"      "}));
}

TEST_F(Project, BallDamageFallsWithDistanceAndSparesTheCaster)
{
	// A monster's ball of 90 centred at (1, 5) on a row of floor.
	struct Case {
		int who;  // 1 the monster, -1 the player
		int px;
		int lost;
		bool noticed;
	};
	const Case cases[] = {
		{1, 5, 90, true}, {1, 6, 45, true}, {1, 7, 30, true}, {1, 8, 0, false},
		{1, 3, 30, true},
		// The player's own ball never strikes the player.
		{-1, 5, 0, false}, {-1, 6, 0, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.who << " at " << c.px);
		lay({"##########", "m.........", "##########"});
		monster(1, 0);
		place_player(1, c.px);
		p_ptr->chp = 1000;
		const bool noticed = project(c.who, 2, 1, 5, 90, GF_MISSILE, PROJECT_KILL | PROJECT_JUMP | PROJECT_HIDE);
		EXPECT_EQ(1000 - p_ptr->chp, c.lost);
		EXPECT_EQ(noticed, c.noticed);
	}
}

TEST_F(Project, ABreathBurstsOnThePlayerAndWeakensOutward)
{
	// A monster breathes a radius-2 ball at the player standing in a doorway:
	// the room grids the centre sees are lit, the player takes it whole.
	lay({"#########",
	     "m...@...#",
	     "####.####",
	     "#.......#"});
	monster(1, 0);
	const bool noticed = project(1, 2, p_ptr->py, p_ptr->px, 120, GF_LITE_WEAK,
	                             PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL | PROJECT_HIDE);
	EXPECT_TRUE(noticed);
	EXPECT_EQ(grid_flags(CAVE_GLOW), (GridPicture{"  #####  ", "  ..@..  ", "  ##.##  ", "   ...   "}));
	p_ptr->chp = 1000;
	project(1, 2, p_ptr->py, p_ptr->px, 120, GF_MISSILE, PROJECT_KILL | PROJECT_HIDE);
	EXPECT_EQ(p_ptr->chp, 880);
	place_player(1, 6);
	p_ptr->chp = 1000;
	project(1, 2, 1, 4, 120, GF_MISSILE, PROJECT_KILL | PROJECT_HIDE);
	EXPECT_EQ(p_ptr->chp, 1000 - 40);
}

TEST_F(Project, OneProjectionStrikesThePlayerOnce)
{
	// Gravity throws the player up to five grids; wherever the player lands
	// inside the blast, the blast does not strike again.
	lay({"...........", "...........", ".....@.....", "...........", "..........."});
	monster(0, 0);
	p_ptr->resist_sound = true;
	p_ptr->chp = 1000;
	project(1, 6, 2, 5, 30, GF_GRAVITY, PROJECT_KILL | PROJECT_JUMP | PROJECT_HIDE);
	EXPECT_EQ(p_ptr->chp, 970);
	const Msgs msgs = said();
	EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "Gravity warps around you."), 1);
}

TEST_F(Project, ANestedProjectionLeavesTheCountersAlone)
{
	// The second wind fires its own projection from inside the player pass;
	// the counters the caller had survive both.
	lay({"m....@....."});
	monster(0, 0);
	p_ptr->elemental_aura = 1;
	p_ptr->chp = 10;
	project_m_n = 3;
	project_m_y = 4;
	project_m_x = 5;
	EXPECT_TRUE(project(1, 1, 0, 5, 40, GF_MISSILE, PROJECT_KILL | PROJECT_HIDE));
	EXPECT_FALSE(p_ptr->is_dead);
	EXPECT_EQ(p_ptr->elemental_aura, 0);  // the second wind was used
	EXPECT_EQ(project_m_n, 3);
	EXPECT_EQ(project_m_y, 4);
	EXPECT_EQ(project_m_x, 5);
}

// --- Pictures and animation ---

TEST_F(Project, BoltPicturesFollowTheStepAndTheType)
{
	for (int i = 0; i < MISC_VISUAL_MAX; i++) {
		misc_to_attr[i] = static_cast<byte>(i);
		misc_to_char[i] = static_cast<char>(i ^ 0x5A);
	}
	struct Case {
		int y, x, ny, nx;
		int typ;
		int entry;
	};
	const Case cases[] = {
		{5, 5, 5, 5, GF_FIRE, 0x30 + TERM_RED},       {5, 5, 6, 5, GF_ELEC, 0x40 + TERM_BLUE},
		{5, 5, 4, 5, GF_POIS, 0x40 + TERM_GREEN},     {5, 5, 5, 4, GF_SOUND, 0x50 + TERM_YELLOW},
		{5, 5, 4, 6, GF_NEXUS, 0x60 + TERM_LIGHT_RED}, {5, 5, 6, 4, GF_NETHER, 0x60 + TERM_LIGHT_GREEN},
		{5, 5, 6, 6, GF_TIME, 0x70 + TERM_LIGHT_BLUE}, {5, 5, 4, 4, GF_MANA, 0x70 + TERM_LIGHT_DARK},
		{5, 5, 7, 6, GF_ACID, 0x30 + TERM_SLATE},     {5, 5, 6, 5, GF_COLD, 0x40 + TERM_WHITE},
		{5, 5, 6, 5, GF_CHAOS, 0x40 + TERM_VIOLET},   {5, 5, 6, 5, GF_INERTIA, 0x40 + TERM_LIGHT_SLATE},
		{5, 5, 6, 5, GF_SHARDS, 0x40 + TERM_UMBER},   {5, 5, 6, 5, GF_CONFUSION, 0x40 + TERM_LIGHT_UMBER},
		{5, 5, 6, 5, GF_LITE, 0x40 + TERM_ORANGE},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.entry);
		const u16b p = bolt_pict(c.y, c.x, c.ny, c.nx, c.typ);
		EXPECT_EQ(p >> 8, c.entry);
		EXPECT_EQ(p & 0xFF, c.entry ^ 0x5A);
	}
}

TEST_F(Project, AnimationPausesOnTheVirtualClock)
{
	struct Case {
		const char *what;
		int delay_factor;
		bool blind;
		int flg;
		bool hide_far_half;  // the last grids of the path out of view
		int rad;
		int pauses;
	};
	const Case cases[] = {
		// Four flight steps and one pause for the single ring.
		{"bolt", 3, false, 0, false, 0, 5},
		// Four steps, then rings 0, 1 and 2.
		{"ball", 3, false, 0, false, 2, 7},
		{"beam", 2, false, PROJECT_BEAM, false, 0, 5},
		// Out of view the flight keeps its pace; the blast is not seen but
		// still waits.
		{"out of view", 3, false, 0, true, 0, 5},
		{"blind", 3, true, 0, false, 2, 0},
		{"hidden", 3, false, PROJECT_HIDE, false, 2, 0},
		{"no delay", 0, false, 0, false, 2, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		lay({"@.........", "..........", ".........."});
		all_in_view();
		if (c.hide_far_half)
			for (int x = 3; x < 10; x++) cave_info[0][x] &= ~CAVE_VIEW;
		op_ptr->delay_factor = static_cast<byte>(c.delay_factor);
		p_ptr->blind = c.blind ? 5 : 0;
		VirtualClock clock;
		const int delays_before = term_.xtra_count(TERM_XTRA_DELAY);
		project(-1, c.rad, 0, 4, 0, GF_FIRE, c.flg);
		EXPECT_EQ(term_.xtra_count(TERM_XTRA_DELAY) - delays_before, c.pauses);
		EXPECT_EQ(clock.slept_us(), c.pauses * c.delay_factor * c.delay_factor * 1000LL);
	}
}

TEST_F(Project, TheFlightIsDrawnAndRestored)
{
	for (int i = 0; i < MISC_VISUAL_MAX; i++) {
		misc_to_attr[i] = TERM_RED;
		misc_to_char[i] = '*';
	}
	misc_to_char[0x50 + TERM_RED] = '-';
	lay({"@...."});
	all_in_view();
	op_ptr->delay_factor = 1;
	ObjectWorld::redrawn().clear();
	term_.clear_calls();
	project(-1, 0, 0, 3, 0, GF_FIRE, 0);
	Term_fresh();
	// The bolt's '-' went over each grid of its path and the blast '*' over
	// its end; each was put back afterwards.
	std::string sent;
	for (const SentCell &cell : term_.sent_cells()) sent += cell.c;
	EXPECT_NE(sent.find("-"), std::string::npos);
	EXPECT_NE(sent.find("*"), std::string::npos);
	using G = std::pair<int, int>;
	EXPECT_EQ(ObjectWorld::redrawn(), (std::vector<G>{{0, 1}, {0, 2}, {0, 3}, {0, 3}}));
}
