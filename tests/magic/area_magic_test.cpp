// Magic on the level and on monsters in bulk: earthquakes and destruction
// on small maps with scripted dice and on generated levels (which must stay
// sound), glyphs and staircases, probing, the barrier, genocide, mass
// genocide and aggravation.
#include "magic/object_area_magic.h"

#include "monsters/monster.h"
#include "monsters/race.h"
#include "player/calcs.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/level_check.h"
#include "support/level_world.h"
#include "support/message_capture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/generate.h"
#include "world/location.h"
#include "world/quest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Runs magic that changes a whole area or many monsters and checks what is left on the map, in the
// monster and object lists and in the messages. AreaMagic gives the player 1000 hit points on maps
// drawn as strings, with rolls scripted where the result hangs on them. Crowd adds four monsters
// on one long row, and QuakeLevel uses generated levels and asks check_level whether they still
// hold together. Reading said() also empties the log, so a check sees just the messages since the
// last one.
class AreaMagic : public PlayerWorld {
protected:
	AreaMagic()
	{
		p_ptr->mhp = p_ptr->chp = 1000;
		// Drops the messages of the set-up, which would otherwise turn up in a test's first
		// comparison.
		said();
	}
	// The staircase test clears and rewrites the quest list, so the fixture holds a guard on it.
	GlobalGuard<decltype(q_list)> keep_quests_{q_list};
};

// --- Earthquakes ---

TEST_F(AreaMagic, APlayerCaughtByAQuakeDodgesToTheOnlySafeGrid)
{
	lay({"####", "#.@#", "####"});
	// The quake's grids in order: (1,2) the player's, (2,1), (2,2).  The
	// centre (1,1) is never damaged, so it is the one way out.
	ScriptedRand dice({85, 0, 0, 1, 0, 10});
	// The rolls in order: 85 damages the player's grid, two zeros spare the other two, 1 picks the
	// ceiling message, 0 the unhurt dodge, and 10 turns the grid left behind into granite.
	earthquake(1, 1, 1);
	EXPECT_EQ(said(), (Msgs{"The cave ceiling collapses!", "You nimbly dodge the blast!"}));
	EXPECT_EQ(p_ptr->py, 1);
	EXPECT_EQ(p_ptr->px, 1);
	EXPECT_EQ(cave_m_idx[1][1], -1);
	EXPECT_EQ(cave_feat[1][2], FEAT_GRANITE);
	EXPECT_EQ(p_ptr->chp, 1000);
	EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(AreaMagic, APlayerWithNowhereToGoIsCrushedAndStaysOnOpenGround)
{
	// Unlike the case above, the centre (1,1) is taken by the m, so there is no grid to dodge to.
	lay({"####", "#m@#", "####"});
	ScriptedRand dice({85, 0, 0, 2});
	earthquake(1, 1, 1);
	const Msgs m = said();
	ASSERT_GE(m.size(), 2u);
	EXPECT_EQ(m[0], "The cave floor twists in an unnatural way!");
	EXPECT_EQ(m[1], "You are severely crushed!");
	// Being crushed costs a flat 300 hit points, which needs no roll. The damaged grid must stay
	// floor, since the player is still standing on it.
	EXPECT_EQ(p_ptr->chp, 700);
	EXPECT_EQ(cave_feat[1][2], FEAT_FLOOR);
	EXPECT_EQ(cave_m_idx[1][2], -1);
}

TEST_F(AreaMagic, QuakedMonstersFleeOrAreEntombed)
{
	lay({"#####", "#@m.#", "#####"});
	const s16b orc = monster(1, 2, R_ORC);
	m_list[orc].hp = 100;
	m_list[orc].csleep = 10;
	{
		// These rolls just choose (1,2) as the damaged grid. The hurt done to the orc is not
		// scripted, so it is checked as a range below.
		ScriptedRand dice({85, 0, 0});
		earthquake(1, 1, 1);
	}
	EXPECT_EQ(said(), Msgs{"The cave orc wails out in pain!"});
	EXPECT_EQ(cave_m_idx[1][3], orc);
	EXPECT_EQ(m_list[orc].fx, 3);
	// The loss lies between 4 and 32, the span of four eight-sided dice: 100 - 4 = 96 and 100 - 32
	// = 68.
	EXPECT_LE(m_list[orc].hp, 96);
	EXPECT_GE(m_list[orc].hp, 68);
	EXPECT_EQ(m_list[orc].csleep, 0);
	EXPECT_TRUE(cave_info[1][2] & CAVE_WALL);

	lay({"#####", "#@m.#", "#####"});
	// Floor is free at (1,3) as before, so this flag alone keeps the witch from fleeing and has
	// her entombed instead.
	races_[R_WITCH].flags1 |= RF1_NEVER_MOVE;
	const s16b witch = monster(1, 2, R_WITCH);
	{
		ScriptedRand dice({85, 0, 0, 50});
		earthquake(1, 1, 1);
	}
	EXPECT_EQ(said(), (Msgs{"The witch wails out in pain!", "The witch is embedded in the rock!"}));
	// A race index of 0 marks the monster's slot as emptied; the grid must forget her too. The
	// roll of 50 made the rock quartz, where 10 made granite above.
	EXPECT_EQ(m_list[witch].r_idx, 0);
	EXPECT_EQ(cave_m_idx[1][2], 0);
	EXPECT_EQ(cave_feat[1][2], FEAT_QUARTZ);
}

TEST_F(AreaMagic, AWallWalkerIsLeftInPlaceAndOnlyAGhostIsSealedInRock)
{
	races_[R_WITCH].flags2 = RF2_KILL_WALL;
	races_[R_GHOST].flags2 = RF2_PASS_WALL;
	lay({"######", "#@mm.#", "######"});
	const s16b witch = monster(1, 2, R_WITCH);
	const s16b ghost = monster(1, 3, R_GHOST);
	// (1,2) and (1,3) are damaged; both would become granite.
	ScriptedRand dice({85, 85, 0, 0, 0, 0, 0, 0, 0});
	earthquake(1, 1, 2);
	// Neither monster is hurt or moved, so there is no message. They differ in the grid: the one
	// with RF2_KILL_WALL keeps its floor, while the one with RF2_PASS_WALL may stand inside the
	// new granite.
	EXPECT_EQ(said(), Msgs{});
	EXPECT_EQ(cave_m_idx[1][2], witch);
	EXPECT_EQ(cave_feat[1][2], FEAT_FLOOR);
	EXPECT_EQ(cave_m_idx[1][3], ghost);
	EXPECT_EQ(cave_feat[1][3], FEAT_GRANITE);
}

TEST_F(AreaMagic, AQuakeOfRadiusTwentyShakesOnlyTwelve)
{
	lay({"."});
	// A quake clears the mark of a grid in its reach even if it does no damage there, so marking
	// the whole level first makes the true reach readable afterwards.
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_info[y][x] |= CAVE_MARK;
	ScriptedRand dice;
	for (int i = 0; i < 600; i++) dice.push(0);  // nothing damaged
	earthquake(33, 99, 20);
	// The window runs 20 grids either way from (33,99), the radius asked for, so a quake that went
	// past 12 would show up as a cleared mark.
	for (int y = 13; y < 54; y++)
		for (int x = 79; x < 120; x++) {
			const int d = distance(33, 99, y, x);
			EXPECT_EQ((cave_info[y][x] & CAVE_MARK) != 0, d > 12) << y << "," << x;
		}
}

// --- Destruction ---

TEST_F(AreaMagic, DestructionSparesTheCentreAndBlindsOnlyTheCaughtPlayer)
{
	lay({"#######", "#.....#", "#.....#", "#..@..#", "#.....#", "#.....#", "#######"});
	const s16b orc = monster(1, 1);
	const s16b king = monster(3, 3, R_KING);  // on the centre
	const s16b pile = drop(3, 3, K_POTION);
	// The player moves from the centre to (5,5), which counts as distance 3 and so lies outside
	// the radius of 2. The grid indexes are rewritten by hand to match, with -1 standing for the
	// player.
	p_ptr->py = 5;
	p_ptr->px = 5;
	cave_m_idx[5][5] = -1;
	cave_m_idx[3][3] = king;
	destroy_area(3, 3, 2, true);
	EXPECT_EQ(m_list[orc].r_idx, R_ORC);  // out of reach: distance 3
	EXPECT_EQ(cave_m_idx[3][3], king);
	EXPECT_EQ(cave_o_idx[3][3], pile);
	EXPECT_EQ(cave_feat[3][3], FEAT_FLOOR);
	EXPECT_EQ(said(), Msgs{});

	// Now the player stands on the centre itself: that grid is spared, but its occupant is still
	// caught by the light.
	p_ptr->py = 3;
	p_ptr->px = 3;
	cave_m_idx[5][5] = 0;
	ScriptedRand dice({4});
	destroy_area(3, 3, 1, false);
	EXPECT_EQ(said(), (Msgs{"There is a searing blast of light!", "You are blind!"}));
}

TEST_F(AreaMagic, DestructionBlindnessByResistance)
{
	struct Case {
		bool res_blind, res_lite;
		int blind;
	};
	// A roll of 4 blinds for 10 + 4 + 1 = 15 turns; either resistance alone brings that to 0.
	const Case cases[] = {{false, false, 15}, {true, false, 0}, {false, true, 0}};
	for (const Case &c : cases) {
		lay({"#####", "#.@.#", "#####"});
		p_ptr->blind = 0;
		p_ptr->resist_blind = c.res_blind;
		p_ptr->resist_lite = c.res_lite;
		// Five grids change, then the blindness is drawn.
		ScriptedRand dice({0, 0, 0, 0, 0, 4});
		// The five grids are (1,1), (1,3), (2,1), (2,2) and (2,3): the centre is left out, and so
		// is row 0 at the map's edge.
		destroy_area(1, 2, 1, true);
		EXPECT_EQ(p_ptr->blind, c.blind);
		EXPECT_EQ(said().front(), "There is a searing blast of light!");
	}
}

class QuakeLevel : public ::testing::Test {
protected:
	// Builds the level for a depth and seed and demands that it is sound before any magic, so a
	// later complaint of check_level comes from the spell. The high hit points let the player live
	// through many quakes in a row.
	void arrive(int depth, u32b seed)
	{
		world_.arrive(depth, seed);
		generate_cave();
		ASSERT_EQ(check_level(), std::vector<std::string>{});
		p_ptr->mhp = p_ptr->chp = 30000;
	}
	LevelWorld world_;
	MessageCapture log_;
};

TEST_F(QuakeLevel, EarthquakesLeaveAGeneratedLevelSound)
{
	const std::pair<int, u32b> levels[] = {{5, 11}, {20, 1234}, {40, 99}};
	for (const auto &[depth, seed] : levels) {
		SCOPED_TRACE(depth);
		arrive(depth, seed);
		earthquake(p_ptr->py, p_ptr->px, 12);
		EXPECT_EQ(check_level(), std::vector<std::string>{});
		// Slot 0 is not used for a monster, and a slot without a race is empty. Stopping at 20
		// bounds the number of quakes on a crowded level.
		for (int i = 1; i < m_max && i < 20; i++) {
			if (!m_list[i].r_idx) continue;
			earthquake(m_list[i].fy, m_list[i].fx, 20);
			EXPECT_EQ(check_level(), std::vector<std::string>{});
		}
		// The corners of the level, where the quake's reach runs off it.
		earthquake(1, 1, 12);
		earthquake(DUNGEON_HGT - 2, DUNGEON_WID - 2, 12);
		earthquake(0, 0, 12);
		EXPECT_EQ(check_level(), std::vector<std::string>{});
		EXPECT_FALSE(p_ptr->is_dead);
	}
}

TEST_F(QuakeLevel, DestructionLeavesAGeneratedLevelSound)
{
	const std::pair<int, u32b> levels[] = {{5, 11}, {30, 4321}};
	for (const auto &[depth, seed] : levels) {
		SCOPED_TRACE(depth);
		arrive(depth, seed);
		const int py = p_ptr->py;
		const int px = p_ptr->px;
		// The centre is spared, so the feature under the player is noted beforehand and must be
		// the same afterwards.
		const int feat = cave_feat[py][px];
		destroy_area(py, px, 15, true);
		EXPECT_EQ(cave_feat[py][px], feat);
		EXPECT_EQ(cave_m_idx[py][px], -1);
		for (int i = 1; i < m_max; i++) {
			if (!m_list[i].r_idx) continue;
			// No monster may be left within the radius: the survivors must stand at distance 16 or
			// more.
			EXPECT_GT(distance(py, px, m_list[i].fy, m_list[i].fx), 15);
		}
		EXPECT_EQ(check_level(), std::vector<std::string>{});
		// Centres on the edge and a radius of 40 make the spell's square run off the map, where it
		// has to be clipped.
		destroy_area(DUNGEON_HGT - 1, DUNGEON_WID - 1, 15, true);
		destroy_area(1, DUNGEON_WID - 2, 40, true);
		EXPECT_EQ(check_level(), std::vector<std::string>{});
	}
}

// --- Glyphs and stairs ---

TEST_F(AreaMagic, AGlyphNeedsBareFloor)
{
	lay({"#####", "#.@>#", "#####"});
	warding_glyph();
	EXPECT_EQ(cave_feat[1][2], FEAT_WARD_GLYPH);
	EXPECT_EQ(said(), Msgs{});

	// Moving the coordinates is enough, as the glyph is laid where p_ptr says the player is. A
	// stair and then a lying object refuse it.
	p_ptr->px = 3;
	warding_glyph();
	EXPECT_EQ(cave_feat[1][3], FEAT_DOWN_STAIR);
	EXPECT_EQ(said(), Msgs{"The object resists the spell."});

	p_ptr->px = 1;
	drop(1, 1, K_POTION);
	warding_glyph();
	EXPECT_EQ(cave_feat[1][1], FEAT_FLOOR);
	EXPECT_EQ(said(), Msgs{"The object resists the spell."});
}

TEST_F(AreaMagic, StairsByPlace)
{
	struct Case {
		int depth;
		int location;
		bool quest;
		std::vector<s32b> dice;
		int feat;
		const char *msg;  // "" for none
	};
	// At depth 0 the town gets a way down and the wilderness nothing; a quest level and depth 127
	// give a way up without a roll. Elsewhere 49 still means down and 50 means up.
	const Case cases[] = {
		{0, LOC_TOWN, false, {}, FEAT_DOWN_STAIR, ""},
		{0, 2, false, {}, FEAT_FLOOR, "You cannot create staircases in wildernesses."},
		{10, LOC_TOWN, true, {}, FEAT_UP_STAIR, ""},
		{127, LOC_TOWN, false, {}, FEAT_UP_STAIR, ""},
		{10, LOC_TOWN, false, {49}, FEAT_DOWN_STAIR, ""},
		{10, LOC_TOWN, false, {50}, FEAT_UP_STAIR, ""},
	};
	for (quest &q : q_list) q = quest{};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.depth) + " " + c.msg);
		lay({"#####", "#.@.#", "#####"});
		const s16b pile = drop(1, 2, K_POTION);
		p_ptr->depth = static_cast<s16b>(c.depth);
		p_ptr->location = static_cast<s16b>(c.location);
		// A quest whose level equals the depth makes this a quest level; 0 leaves the list without
		// one.
		q_list[0].level = static_cast<byte>(c.quest ? c.depth : 0);
		ScriptedRand dice(std::initializer_list<s32b>{});
		for (s32b d : c.dice) dice.push(d);
		stair_creation();
		EXPECT_EQ(cave_feat[1][2], c.feat);
		// The object on the grid is deleted in each row, even in the wilderness, where no
		// staircase follows.
		EXPECT_EQ(cave_o_idx[1][2], 0);
		EXPECT_EQ(o_list[pile].k_idx, 0);
		EXPECT_EQ(said(), *c.msg ? Msgs{c.msg} : Msgs{});
	}
	lay({"#####", "#.@.#", "#####"});
	cave_set_feat(1, 2, FEAT_UP_STAIR);
	stair_creation();
	EXPECT_EQ(said(), Msgs{"The object resists the spell."});
}

// --- Monsters in bulk ---

class Crowd : public AreaMagic {
protected:
	Crowd()
	{
		lay({std::string(60, '.')});
		orc_ = monster(0, 1, R_ORC);
		king_ = monster(0, 2, R_KING);
		witch_ = monster(0, 3, R_WITCH);
		far_orc_ = monster(0, 50, R_ORC);
		// The distances are written by hand because bulk magic reads the stored cdis, not the
		// coordinates. A test can therefore move a monster in or out of reach by changing this
		// field alone.
		m_list[orc_].cdis = 1;
		m_list[king_].cdis = 2;
		m_list[witch_].cdis = 3;
		m_list[far_orc_].cdis = 50;
	}
	s16b orc_, king_, witch_, far_orc_;
};

TEST_F(Crowd, GenocideTakesARaceSymbolAndItsToll)
{
	// Escape at the symbol prompt must leave the monsters and the hit points as they were.
	term_.script_keys("\x1b");
	EXPECT_FALSE(genocide());
	EXPECT_EQ(m_cnt, 4);
	EXPECT_EQ(p_ptr->chp, 1000);

	term_.script_keys("o");
	// One roll for each orc removed: 3 costs 4 hit points and 0 costs 1. The far orc goes as well,
	// so distance does not matter here.
	ScriptedRand dice({3, 0});
	EXPECT_TRUE(genocide());
	EXPECT_EQ(m_list[orc_].r_idx, 0);
	EXPECT_EQ(m_list[far_orc_].r_idx, 0);
	EXPECT_EQ(m_list[king_].r_idx, R_KING);  // uniques are spared
	EXPECT_EQ(m_list[witch_].r_idx, R_WITCH);
	EXPECT_EQ(p_ptr->chp, 1000 - 4 - 1);
}

TEST_F(Crowd, MassGenocideReachesTwentyGrids)
{
	// Twenty is the last distance reached and 21 the first one spared; the monsters stay where
	// they are on the map.
	m_list[witch_].cdis = 20;
	m_list[far_orc_].cdis = 21;
	ScriptedRand dice({2, 2});
	EXPECT_TRUE(mass_genocide());
	EXPECT_EQ(m_list[orc_].r_idx, 0);
	EXPECT_EQ(m_list[witch_].r_idx, 0);
	EXPECT_EQ(m_list[king_].r_idx, R_KING);
	EXPECT_EQ(m_list[far_orc_].r_idx, R_ORC);
	// Two removals, the near orc and the witch, each rolled as 2 and so costing 3. The king is a
	// unique and draws no roll.
	EXPECT_EQ(p_ptr->chp, 1000 - 3 - 3);
	EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(Crowd, TheBarrierClearsEveryCommonMonster)
{
	EXPECT_TRUE(kekkai());
	EXPECT_EQ(m_cnt, 1);
	EXPECT_EQ(m_list[king_].r_idx, R_KING);
	// The result tells whether anything was removed, so with just the unique left the second call
	// is false. Unlike genocide, the barrier costs no hit points.
	EXPECT_FALSE(kekkai());
	EXPECT_EQ(p_ptr->chp, 1000);
}

TEST_F(Crowd, AFormedBarrierClearsTheCommonOnEachRecomputation)
{
	p_ptr->kekkai = 1;
	// Recomputing the bonuses has a side effect here: while p_ptr->kekkai is set it deletes common
	// monsters, so a monster index kept across the call may point to an empty slot.
	calc_bonuses();
	EXPECT_EQ(m_cnt, 1);
	EXPECT_EQ(m_list[king_].r_idx, R_KING);

	const s16b newcomer = monster(0, 5, R_ORC);
	calc_bonuses();
	EXPECT_EQ(m_list[newcomer].r_idx, 0);

	p_ptr->kekkai = 0;
	const s16b stays = monster(0, 5, R_ORC);
	calc_bonuses();
	EXPECT_EQ(m_list[stays].r_idx, R_ORC);
}

TEST_F(AreaMagic, TheBoltRingStrikesEveryNeighbourOnARecomputation)
{
	lay({"#####", "#...#", "#.@.#", "#...#", "#####"});
	// A diagonal and a straight neighbour above and a diagonal one below show that the strike is
	// not confined to one direction.
	const s16b corner = monster(1, 1, R_ORC);
	const s16b above = monster(1, 2, R_ORC);
	const s16b below = monster(3, 3, R_ORC);
	for (s16b m : {corner, above, below}) m_list[m].hp = m_list[m].maxhp = 100;

	p_ptr->ouroborous = 1;
	calc_bonuses();
	for (s16b m : {corner, above, below}) EXPECT_LT(m_list[m].hp, 100) << "monster " << m;

	p_ptr->ouroborous = 0;
	const s16b before = m_list[corner].hp;
	calc_bonuses();
	EXPECT_EQ(m_list[corner].hp, before);
}

TEST_F(Crowd, ProbingNamesTheVisibleInView)
{
	EXPECT_FALSE(probing());
	EXPECT_EQ(said(), Msgs{});
	// Probing wants both a grid in view and a visible monster: the king's grid is not in view and
	// the witch is not visible, which leaves the orc.
	cave_info[0][1] |= CAVE_VIEW;
	cave_info[0][3] |= CAVE_VIEW;
	m_list[witch_].ml = false;
	m_list[orc_].hp = 17;
	EXPECT_TRUE(probing());
	EXPECT_EQ(said(), (Msgs{"Probing...", "The cave orc has 17 hit points.", "That's all."}));
	EXPECT_TRUE(analyzing());
	EXPECT_EQ(said(), (Msgs{"Analyzing...", "The cave orc has 17 hit points.",
	                        "Analyze complete.  Data stored in monster memory."}));
}

TEST_F(Crowd, AggravationWakesTheNearAndHastensTheSeen)
{
	for (s16b m : {orc_, king_, witch_, far_orc_}) m_list[m].csleep = 30;
	// The argument is the index of the monster that causes the stir, or -1 for none. Nothing is in
	// view yet, so the near ones wake but nobody gains speed.
	aggravate_monsters(-1);
	EXPECT_EQ(m_list[orc_].csleep, 0);
	EXPECT_EQ(m_list[far_orc_].csleep, 30);
	EXPECT_EQ(m_list[orc_].mspeed, 110);
	EXPECT_EQ(said(), Msgs{"You hear a sudden stirring in the distance!"});

	cave_info[0][1] |= CAVE_VIEW;
	cave_info[0][3] |= CAVE_VIEW;
	aggravate_monsters(witch_);
	EXPECT_EQ(m_list[orc_].mspeed, 120);
	EXPECT_EQ(m_list[witch_].mspeed, 110);  // the aggravator itself
	EXPECT_EQ(said(), Msgs{"You feel a sudden stirring nearby!"});
	aggravate_monsters(-1);
	// Haste adds 10 once: the orc stays at 120 when stirred again.
	EXPECT_EQ(m_list[orc_].mspeed, 120);
	EXPECT_EQ(said(), Msgs{"You feel a sudden stirring nearby!"});  // the witch now
	aggravate_monsters(-1);
	// With the near awake and those in view already fast, nothing changes and no message is given.
	EXPECT_EQ(said(), Msgs{});
}

TEST_F(Crowd, TheTauntingPowersFeedTheMeterFromWhatTheySee)
{
	p_ptr->m_meter = 10000;
	p_ptr->c_meter = 0;
	p_ptr->lev = 5;
	cave_info[0][1] |= CAVE_VIEW;  // the orc, level 7
	cave_info[0][3] |= CAVE_VIEW;  // the witch, level 12
	aggravate_monsters(-2);
	// A monster in view adds its level less the player's plus 50, here 52 + 57 = 109.
	EXPECT_EQ(p_ptr->c_meter, (7 - 5 + 50) + (12 - 5 + 50));
	// Only a neighbour counts for the other, at double the base.
	p_ptr->c_meter = 0;
	// At (0,0) the player has the orc at (0,1) as a neighbour, while the witch at (0,3) is in view
	// but too far off to count.
	p_ptr->py = 0;
	p_ptr->px = 0;
	aggravate_monsters(-3);
	EXPECT_EQ(p_ptr->c_meter, 7 - 5 + 100);
}

}  // namespace
