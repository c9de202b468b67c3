// The monster turn on hand-made levels with scripted dice: who is due,
// waking, the state countdowns, the direction table and offsets, steps
// through walls, doors and glyphs, other monsters, objects, breeding,
// fleeing, and the speech files.
#include "monsters/monster_turn.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/scripted_rand.h"
#include "support/temp_lib.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Each test sets up a level, the player, the race fields and the monsters, runs process_monster or
// process_monsters once or more, and then compares the map arrays, the monster's fields, the
// race's lore and the messages. The turn reads and writes globals, so the constructor puts the
// option switches, noise, aggravation and the breeder count into a known state first. The player
// must be in place before at() is called, because at() stores the distance to the player in the
// monster. A ScriptedRand in scope supplies the rolls, so its values must stand in the order in
// which the turn draws them.
class MonsterTurn : public PlayerWorld {
protected:
	MonsterTurn()
	{
		// With these off, movement depends on the direct line to the player. Tests of sound, smart
		// fleeing or packs switch on the one they need.
		flow_by_sound = flow_by_smell = smart_monsters = smart_packs = false;
		p_ptr->noise = 0;
		p_ptr->aggravate = false;
		num_repro = 0;
		// The result is dropped on purpose: said() hands over the messages gathered so far, so a
		// test starts with none left from the setup.
		said();
	}

	// Rows 1 to 4 and columns 1 to 8 are floor. The map has no @ in it, so callers follow it with
	// place_player.
	void open_room()
	{
		lay({"##########", "#........#", "#........#", "#........#", "#........#", "##########"});
	}

	// Puts a monster down and returns its index in m_list. Moving the player afterwards leaves
	// cdis stale, so place_player comes first.
	s16b at(int y, int x, int r_idx = R_ORC)
	{
		const s16b m = monster(y, x, r_idx);
		m_list[m].cdis = static_cast<byte>(distance(y, x, p_ptr->py, p_ptr->px));
		return m;
	}

	// Moves the player's mark of -1 in cave_m_idx. The old grid is cleared before the position is
	// overwritten, since that position is the one record of where the mark was. Clearing before
	// setting also makes a move onto the same grid end with -1.
	void place_player(int y, int x)
	{
		cave_m_idx[p_ptr->py][p_ptr->px] = 0;
		p_ptr->py = static_cast<s16b>(y);
		p_ptr->px = static_cast<s16b>(x);
		cave_m_idx[y][x] = -1;
	}

	RandGuard keep_rand_;
	// Member initialisers run before the constructor body, so this guard takes hold of num_repro
	// before the body sets it to 0.
	GlobalGuard<decltype(num_repro)> keep_repro_{num_repro};
	GlobalGuard<decltype(repair_mflag_born)> keep_born_{repair_mflag_born};
};

// --- Directions ---

TEST(MonsterDirections, EachCodeGivesItsFiveDirections)
{
	// y and x are the monster's offset from its target, and mm holds keypad directions in the
	// order they are to be tried.
	struct Case { int y, x; std::array<int, 5> mm; };
	// The first direction is a diagonal unless one axis is more than twice the other, as in {1,
	// 3}, which goes straight to 4. After a diagonal comes the longer axis: {3, -2} tries 8 before
	// 6. A tie favours the columns, so {2, -2} tries 6 before 8.
	const Case cases[] = {
		{2, 2, {7, 4, 8, 1, 9}},   // the monster south-east of its target
		{1, 3, {4, 7, 1, 8, 2}},
		{-1, 3, {4, 1, 7, 2, 8}},
		{3, 1, {8, 7, 9, 4, 6}},
		{-2, -2, {3, 6, 2, 9, 1}},
		{-3, -2, {3, 2, 6, 1, 9}},
		{-2, 0, {2, 1, 3, 4, 6}},
		{0, -3, {6, 9, 3, 8, 2}},
		{2, -2, {9, 6, 8, 3, 7}},
		{3, -2, {9, 8, 6, 7, 3}},
		{-2, 2, {1, 4, 2, 7, 3}},
		{-3, 2, {1, 2, 4, 3, 7}},
	};
	for (const Case &c : cases) {
		int mm[5];
		monster_directions(c.y, c.x, mm);
		// The results are copied into a std::array because comparing a plain array would compare
		// addresses, not the five values.
		EXPECT_EQ((std::array<int, 5>{mm[0], mm[1], mm[2], mm[3], mm[4]}), c.mm) << c.y << "," << c.x;
	}
}

TEST(MonsterDirections, RingsHoldTheirSizesAndTieOrder)
{
	// The index is the distance, so entry 0 is a filler and the loop starts at 1.
	const int sizes[] = {0, 8, 12, 16, 24, 28, 32, 40, 44, 48};
	for (int d = 1; d <= 9; d++) EXPECT_EQ(monster_ring_offsets(d).size(), static_cast<size_t>(sizes[d])) << d;
	// Ring 2 runs row by row and left to right. The corners such as {-2, -2} are absent because
	// they count as farther than 2.
	const std::vector<std::pair<int, int>> two = {{-1, -2}, {-1, 2}, {-2, -1}, {-2, 0}, {-2, 1}, {0, -2},
	                                              {0, 2},   {1, -2}, {1, 2},  {2, -1}, {2, 0},  {2, 1}};
	EXPECT_EQ(monster_ring_offsets(2), two);
	const auto &six = monster_ring_offsets(6);
	// Ring 6 departs from plain left-to-right order here: column -2 comes before -3 in the same
	// row. A search that keeps the first of several equal grids depends on this order, so sorting
	// the table would change where monsters go.
	EXPECT_EQ(six[8], (std::pair<int, int>{-5, -2}));
	EXPECT_EQ(six[9], (std::pair<int, int>{-5, -3}));
}

// --- Who acts ---

TEST_F(MonsterTurn, OnlyMonstersDueBeyondTheMomentActAndAllPay)
{
	open_room();
	place_player(2, 2);
	p_ptr->aggravate = true;  // a monster that gets its turn wakes at once
	// A wide range lets all four monsters notice the player, which leaves energy, the moment and
	// the born flag as the things that decide who acts.
	races_[R_ORC].aaf = 20;
	const s16b early = at(2, 4);
	const s16b late = at(3, 4);
	const s16b born = at(4, 4);
	const s16b poor = at(4, 6);
	for (s16b m : {early, late, born, poor}) m_list[m].csleep = 10;
	m_list[early].energy = 120;  // moment (12000-10000)/10 = 200
	m_list[late].energy = 101;   // moment 10
	m_list[born].energy = 150;
	// This monster has plenty of energy, yet the flag holds it back through the first two calls.
	m_list[born].mflag = MFLAG_BORN;
	m_list[poor].energy = 99;

	// With a limit of 50, the moment of 200 passes and the moment of 10 does not. The early
	// monster pays 100 of its 120 energy and keeps 20, while the late one is not charged.
	process_monsters(100, 50);
	EXPECT_EQ(m_list[early].csleep, 0);
	EXPECT_EQ(m_list[early].energy, 20);
	EXPECT_EQ(m_list[late].csleep, 10);
	EXPECT_EQ(m_list[late].energy, 101);
	EXPECT_EQ(m_list[born].energy, 150);

	// A limit of -1 lets the moment of 10 pass as well. The early monster has 20 energy left and
	// is not due again.
	process_monsters(100, -1);
	EXPECT_EQ(m_list[late].csleep, 0);
	EXPECT_EQ(m_list[born].csleep, 10);
	EXPECT_EQ(m_list[poor].csleep, 10);

	// The request to repair the flag is met before the monsters are gone through: the born monster
	// wakes in this same call, and the request is cleared.
	repair_mflag_born = true;
	process_monsters(100, -1);
	EXPECT_EQ(m_list[born].csleep, 0);
	EXPECT_FALSE(repair_mflag_born);
}

TEST_F(MonsterTurn, AMonsterThatCannotNoticeThePlayerSpendsItsEnergyForNothing)
{
	open_room();
	place_player(2, 2);
	p_ptr->aggravate = true;
	const s16b m = at(2, 8);
	// The monster stands 6 columns away, beyond this range of 3. It still pays 100 energy, but its
	// sleep stays at 10 even under aggravation.
	races_[R_ORC].aaf = 3;
	m_list[m].csleep = 10;
	m_list[m].energy = 130;
	process_monsters(100, -1);
	EXPECT_EQ(m_list[m].energy, 30);
	EXPECT_EQ(m_list[m].csleep, 10);
	// A grid in the player's view lets the monster act in spite of its short range. Its energy has
	// to be refilled too, since the 30 left would not make it due.
	cave_info[2][8] |= CAVE_VIEW;
	m_list[m].energy = 130;
	process_monsters(100, -1);
	EXPECT_EQ(m_list[m].csleep, 0);
}

// --- Sleep and states ---

TEST_F(MonsterTurn, AggravationWakesAndEndsTheTurn)
{
	open_room();
	place_player(2, 2);
	p_ptr->aggravate = true;
	const s16b m = at(2, 5);
	m_list[m].csleep = 500;
	process_monster(m);
	EXPECT_EQ(m_list[m].csleep, 0);
	// The monster has not moved from column 5, which shows that waking took the whole turn.
	EXPECT_EQ(m_list[m].fx, 5);
	EXPECT_EQ(said(), (Msgs{"The cave orc wakes up."}));
}

TEST_F(MonsterTurn, NoiseWearsSleepDownByDistance)
{
	open_room();
	place_player(2, 2);
	// The cube of the roll is compared with the noise, and a greater cube leaves the sleeper
	// alone. A roll of 0 therefore gets through even when the noise is 0.
	struct Case { s32b roll; u32b noise; int sleep; int cdis_x; int left; byte ignore, wake; };
	const Case cases[] = {
		{10, 999, 100, 4, 50, 1, 0},    // 1000 > 999: nothing
		{9, 999, 100, 4, 50, 1, 0},     // 729: d = 100/2
		{0, 0, 40, 4, 0, 0, 1},         // wakes: d = 50 >= 40
	};
	for (const Case &c : cases) {
		// The lore counters add up over turns, so they are cleared to let a case expect exactly 0
		// or 1.
		lore_[R_ORC] = monster_lore{};
		const s16b m = at(2, c.cdis_x);
		m_list[m].csleep = static_cast<s16b>(c.sleep);
		p_ptr->noise = c.noise;
		ScriptedRand dice{c.roll, 99, 99, 99, 99, 99, 99};
		process_monster(m);
		if (c.roll == 10) {
			EXPECT_EQ(m_list[m].csleep, c.sleep);
			continue;
		}
		EXPECT_EQ(m_list[m].csleep, c.left);
		EXPECT_EQ(lore_[R_ORC].r_ignore, c.ignore);
		EXPECT_EQ(lore_[R_ORC].r_wake, c.wake);
		delete_monster_idx(m);
	}
	said();
}

TEST_F(MonsterTurn, LoreCountersStopAtTheirCap)
{
	open_room();
	place_player(2, 2);
	const s16b m = at(2, 4);
	// At distance 2 the noise takes off 50, far too little to wake it, so the turn counts as one
	// more ignored noise.
	m_list[m].csleep = 10000;
	// 255 is the top of an eight-bit counter; one more step without the cap would wrap it to 0.
	lore_[R_ORC].r_ignore = 255;
	ScriptedRand dice{0};
	process_monster(m);
	EXPECT_EQ(lore_[R_ORC].r_ignore, 255);
}

TEST_F(MonsterTurn, StunAndAirborneEndTheTurnWhileTheyLast)
{
	open_room();
	place_player(2, 2);
	const s16b m = at(2, 6);
	m_list[m].stunned = 3;
	{
		// A roll this high gives no early recovery, so the stun just drops by one and the monster
		// stays in column 6.
		ScriptedRand dice{4999};
		process_monster(m);
	}
	EXPECT_EQ(m_list[m].stunned, 2);
	EXPECT_EQ(m_list[m].fx, 6);
	// With the stun gone, mondust is the one state left that could hold the monster.
	m_list[m].stunned = 0;
	m_list[m].mondust = 5;
	{
		ScriptedRand dice{0};  // 0 <= 7*7: lands at once and moves
		process_monster(m);
	}
	EXPECT_EQ(m_list[m].mondust, 0);
	EXPECT_EQ(m_list[m].fx, 5);
	EXPECT_EQ(said(), (Msgs{"The cave orc lands on the ground."}));
}

TEST_F(MonsterTurn, FearWearsOffWithItsMessage)
{
	open_room();
	place_player(2, 2);
	races_[R_ORC].level = 30;
	const s16b m = at(2, 6);
	// The fear equals the amount drawn, 3, and that is enough to end it: the count goes to 0.
	m_list[m].monfear = 3;
	ScriptedRand dice{2};  // d = 1 + 2
	process_monster(m);
	EXPECT_EQ(m_list[m].monfear, 0);
	const Msgs msgs = said();
	ASSERT_FALSE(msgs.empty());
	// The monster goes on with its turn after recovering, so more messages may follow and just the
	// first is compared.
	EXPECT_EQ(msgs[0], "The cave orc recovers his courage.");
}

// --- Moving ---

TEST_F(MonsterTurn, AMonsterInSightStepsTowardThePlayer)
{
	open_room();
	place_player(2, 2);
	// The monster is 2 rows and 4 columns off. Four is not more than twice two, so the first
	// direction is the diagonal, to row 3, column 5.
	const s16b m = at(4, 6);
	process_monster(m);
	EXPECT_EQ(m_list[m].fy, 3);
	EXPECT_EQ(m_list[m].fx, 5);
	// The map and the monster's own position have to agree: the new grid holds its index and the
	// old one is back to 0.
	EXPECT_EQ(cave_m_idx[3][5], m);
	EXPECT_EQ(cave_m_idx[4][6], 0);
}

TEST_F(MonsterTurn, NeverMoveAndNeverBlowHoldStillAndAreLearned)
{
	open_room();
	place_player(2, 2);
	races_[R_ORC].flags1 |= RF1_NEVER_MOVE | RF1_NEVER_BLOW;
	// Next to the player the monster would strike if it could. Both flags enter the lore when they
	// hold it back.
	const s16b m = at(2, 3);
	process_monster(m);
	EXPECT_EQ(m_list[m].fx, 3);
	EXPECT_TRUE(lore_[R_ORC].r_flags1 & RF1_NEVER_MOVE);
	EXPECT_TRUE(lore_[R_ORC].r_flags1 & RF1_NEVER_BLOW);
}

TEST_F(MonsterTurn, WallsStopAllButDiggersAndGhostsAndPermanentRockStopsEveryone)
{
	struct Case { const char *row; u32b flags2; bool moves; byte feat_after; };
	const Case cases[] = {
		{"#@#.#", 0, false, FEAT_GRANITE},
		{"#@#.#", RF2_PASS_WALL, true, FEAT_GRANITE},
		{"#@#.#", RF2_KILL_WALL, true, FEAT_FLOOR},
		{"#@:.#", 0, false, FEAT_RUBBLE},
	};
	for (const Case &c : cases) {
		lay({"#####", c.row, "#####"});
		races_[R_ORC].flags2 = c.flags2;
		// Permanent rock surrounds the two inner grids beside the player, so column 2 is the sole
		// way out and fx == 2 tells whether that grid let the monster through.
		for (int y = 0; y < 3; y++)
			for (int x = 0; x < 5; x++)
				if (y != 1 || x == 0 || x == 4) cave_set_feat(y, x, FEAT_PERM_SOLID);
		const s16b m = at(1, 3);
		process_monster(m);
		EXPECT_EQ(m_list[m].fx == 2, c.moves) << c.row << " " << c.flags2;
		EXPECT_EQ(cave_feat[1][2], c.feat_after);
		EXPECT_EQ(m_list[m].fy, 1);
	}
}

TEST_F(MonsterTurn, TheLevelsEdgeIsAWallForAStaggeringMonster)
{
	// The map has no border of walls, so a step from the corner can leave the arrays unless the
	// turn checks its bounds.
	lay({"...", ".@.", "..."});
	const s16b m = at(0, 0);
	m_list[m].confused = 10;
	// Each try draws a keypad direction: 7 (north-west), 8, 4, 1, 9 all
	// leave the array.
	ScriptedRand dice{7, 1, 3, 5, 6};
	process_monster(m);
	EXPECT_EQ(m_list[m].fy, 0);
	EXPECT_EQ(m_list[m].fx, 0);
	// An empty script shows that five tries were made, each drawing a new direction after the one
	// before had failed.
	EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(MonsterTurn, DoorsAlwaysUseTheTurnAndOnlyBashingEnters)
{
	struct Case {
		byte feat; u32b flags2; std::vector<s32b> rolls; byte after; bool enters; const char *msg;
	};
	// The roll has to beat the door's strength. On a plain closed door a 0 fails to bash and a 1
	// succeeds; door 35 has strength 3, so 3 leaves it locked and 4 unlocks it. Unlocking ends
	// with a closed door, not an open one. After a successful bash a second roll picks the result:
	// 10 breaks the door and 60 leaves it open.
	const Case cases[] = {
		{FEAT_CLOSED_DOOR, RF2_OPEN_DOOR, {}, FEAT_OPEN_DOOR, false, nullptr},
		{FEAT_SECRET_DOOR, RF2_OPEN_DOOR | RF2_BASH_DOOR, {}, FEAT_OPEN_DOOR, false, nullptr},
		{35, RF2_OPEN_DOOR | RF2_BASH_DOOR, {4}, FEAT_CLOSED_DOOR, false, nullptr},  // 4 > 3: unlocked
		{35, RF2_OPEN_DOOR, {3}, 35, false, nullptr},                              // stays locked
		{42, RF2_OPEN_DOOR, {}, 42, false, nullptr},                               // jammed
		{42, RF2_OPEN_DOOR | RF2_BASH_DOOR, {3, 10}, FEAT_BROKEN_DOOR, true, "You hear a door burst open!"},
		{FEAT_CLOSED_DOOR, RF2_BASH_DOOR, {1, 60}, FEAT_OPEN_DOOR, true, "You hear a door burst open!"},
		{FEAT_CLOSED_DOOR, RF2_BASH_DOOR, {0}, FEAT_CLOSED_DOOR, false, nullptr},
		{FEAT_CLOSED_DOOR, 0, {}, FEAT_CLOSED_DOOR, false, nullptr},
	};
	for (const Case &c : cases) {
		lay({"#####", "#@+.#", "#####"});
		// The door in the map is a placeholder, replaced here by the exact feature of the case,
		// lock or jam strength included.
		cave_set_feat(1, 2, c.feat);
		races_[R_ORC].flags2 = c.flags2;
		const s16b m = at(1, 3);
		m_list[m].hp = 100;
		ScriptedRand dice;
		for (s32b r : c.rolls) dice.push(r);
		said();
		process_monster(m);
		EXPECT_EQ(cave_feat[1][2], c.after) << int(c.feat) << " " << c.flags2;
		EXPECT_EQ(m_list[m].fx == 2, c.enters) << int(c.feat);
		// A leftover roll would mean that an expected attempt was not made. This tells a failed
		// bash from no bash at all, since both leave the door closed.
		EXPECT_EQ(dice.remaining(), 0u) << int(c.feat);
		const Msgs msgs = said();
		if (c.msg) {
			EXPECT_EQ(msgs, (Msgs{c.msg}));
		} else {
			EXPECT_TRUE(msgs.empty());
		}
	}
}

TEST_F(MonsterTurn, AGlyphHoldsBelowTheRaceLevelRoll)
{
	struct Case { byte level; s32b roll; bool breaks; };
	// The number drawn is one more than the scripted roll and must be below the race level. At
	// level 50 a roll of 48 gives 49 and breaks the glyph, while 49 gives 50 and does not. At
	// level 1 even the lowest draw, 1, fails.
	const Case cases[] = {{1, 0, false}, {50, 48, true}, {50, 49, false}};
	for (const Case &c : cases) {
		lay({"######", "#@...#", "######"});
		cave_set_feat(1, 2, FEAT_WARD_GLYPH);
		cave_info[1][2] |= CAVE_MARK;
		races_[R_ORC].level = c.level;
		const s16b m = at(1, 3);
		// The glyph is tried by the direct step only; the diagonal and
		// side steps meet walls.
		ScriptedRand dice{c.roll};
		said();
		process_monster(m);
		EXPECT_EQ(cave_feat[1][2] == FEAT_FLOOR, c.breaks) << int(c.level);
		// Breaking the glyph does not use up the turn: the monster enters the grid at once.
		EXPECT_EQ(m_list[m].fx == 2, c.breaks);
		if (c.breaks) {
			EXPECT_EQ(said(), (Msgs{"The rune of protection is broken!"}));
		}
	}
}

TEST_F(MonsterTurn, KillBodyRemovesOnlyAMonsterWorthLess)
{
	struct Case { s32b mover_exp, other_exp; u32b flags2; bool kills; };
	// The victim must be worth strictly less, so 10 against 10 is refused. A worth of -1 read as
	// unsigned 32 bits is 4294967295, which is more than 5.
	const Case cases[] = {
		{10, 9, RF2_KILL_BODY, true},
		{10, 10, RF2_KILL_BODY, false},
		{-1, 5, RF2_KILL_BODY, true},   // mexp compares unsigned
		{10, 9, RF2_MOVE_BODY, false},  // gives no way past
	};
	for (const Case &c : cases) {
		lay({"######", "#@...#", "######"});
		races_[R_ORC].flags2 = RF2_KILL_BODY;
		races_[R_ORC].mexp = 0;
		races_[R_WITCH].mexp = c.other_exp;
		races_[R_KING].mexp = c.mover_exp;
		races_[R_KING].flags2 = c.flags2;
		races_[R_KING].max_num = 1;
		const s16b other = at(1, 3, R_WITCH);
		const s16b mover = at(1, 4, R_KING);
		process_monster(mover);
		EXPECT_EQ(m_list[mover].fx == 3, c.kills);
		// A race index of 0 marks the slot of a removed monster.
		EXPECT_EQ(m_list[other].r_idx == 0, c.kills);
		EXPECT_EQ(bool(lore_[R_KING].r_flags2 & RF2_KILL_BODY), c.kills);
		// Lore flags stay set once learned, so a kill in this case would otherwise satisfy the
		// lore check of the next.
		lore_[R_KING] = monster_lore{};
	}
}

TEST_F(MonsterTurn, ItemsArePickedUpCrushedOrRefused)
{
	struct Case { u32b flags2; bool slays_it; bool stays; const char *msg; };
	// An animal will not touch an object that slays animals. With TAKE_ITEM the refusal is
	// announced, with KILL_ITEM it is silent, and in both cases the object stays on the floor.
	const Case cases[] = {
		{RF2_TAKE_ITEM, false, false, "The cave orc picks up "},
		{RF2_TAKE_ITEM, true, true, "The cave orc tries to pick up "},
		{RF2_KILL_ITEM, false, false, "The cave orc crushes "},
		{RF2_KILL_ITEM, true, true, nullptr},
		{0, false, true, nullptr},
	};
	for (const Case &c : cases) {
		open_room();
		place_player(2, 2);
		races_[R_ORC].flags2 = c.flags2;
		races_[R_ORC].flags3 = RF3_ANIMAL;
		w_.kinds()[K_FOOD].flags1 = c.slays_it ? TR1_SLAY_ANIMAL : 0;
		drop(2, 4, K_FOOD);
		// The object's grid is put in view so that what happens to it can be reported to the
		// player.
		cave_info[2][4] |= CAVE_VIEW;
		const s16b m = at(2, 5);
		said();
		process_monster(m);
		// The monster enters the grid in each case, so a refused object does not block its way.
		ASSERT_EQ(m_list[m].fx, 4);
		EXPECT_EQ(cave_o_idx[2][4] != 0, c.stays) << c.flags2;
		const Msgs msgs = said();
		if (c.msg) {
			ASSERT_EQ(msgs.size(), 1u) << c.msg;
			// rfind with position 0 matches at the start alone, which leaves the object's
			// description after the prefix open.
			EXPECT_EQ(msgs[0].rfind(c.msg, 0), 0u) << msgs[0];
			EXPECT_TRUE(lore_[R_ORC].r_flags2 & c.flags2);
		} else {
			EXPECT_TRUE(msgs.empty());
		}
		if ((c.flags2 & RF2_TAKE_ITEM) && !c.slays_it) {
			EXPECT_NE(m_list[m].hold_o_idx, 0);
		}
		lore_[R_ORC] = monster_lore{};
	}
	w_.kinds()[K_FOOD].flags1 = 0;
}

TEST_F(MonsterTurn, APickedUpObjectSurvivesAFullObjectList)
{
	open_room();
	place_player(2, 2);
	races_[R_ORC].flags2 = RF2_TAKE_ITEM;
	const s16b o = drop(2, 4, K_FOOD);
	// Swords are dropped until drop() returns 0, which leaves no free entry in the object list.
	// Picking up the food must then manage without a spare one.
	while (drop(3, 7, K_SWORD)) {}
	const s16b m = at(2, 5);
	process_monster(m);
	ASSERT_NE(m_list[m].hold_o_idx, 0);
	EXPECT_EQ(o_list[m_list[m].hold_o_idx].k_idx, K_FOOD);
	(void)o;
}

TEST_F(MonsterTurn, BreedersStopWhenCrowdedOrTooMany)
{
	struct Case { int neighbours; s16b repro; bool breeds; };
	// Two neighbours still allow breeding and three stop it; a count of 99 still allows it and 100
	// stops it.
	const Case cases[] = {{0, 0, true}, {2, 0, true}, {3, 0, false}, {0, 100, false}, {0, 99, true}};
	for (const Case &c : cases) {
		open_room();
		place_player(1, 1);
		races_[R_GHOST].flags2 = RF2_MULTIPLY;
		races_[R_GHOST].flags1 = RF1_NEVER_MOVE;
		const s16b m = at(3, 5, R_GHOST);
		// The neighbours fill columns 4 to 6 of the row above, so up to three of them touch the
		// breeder at row 3, column 5.
		for (int i = 0; i < c.neighbours; i++) at(2, 4 + i, R_GHOST);
		// The count is set once all monsters are down, so that placing them cannot shift the
		// number under test.
		num_repro = c.repro;
		const int before = m_cnt;
		ScriptedRand dice{0, 0, 0, 0};
		process_monster(m);
		EXPECT_EQ(m_cnt > before, c.breeds) << c.neighbours << " " << c.repro;
	}
}

TEST_F(MonsterTurn, AFrightenedMonsterBacksAwayAndTurnsToFightWhenCornered)
{
	// There is floor behind the monster, so it can back away from column 3 to column 4 while its
	// fear drops by one.
	lay({"#######", "#@....#", "#######"});
	const s16b m = at(1, 3);
	m_list[m].monfear = 100;
	ScriptedRand dice{0};
	process_monster(m);
	EXPECT_EQ(m_list[m].fx, 4);
	EXPECT_EQ(m_list[m].monfear, 99);

	// Here column 3 is the end of the corridor. When no direction away from the player works, the
	// whole fear is dropped at once instead of one point.
	lay({"#####", "#@..#", "#####"});
	const s16b c = at(1, 3);
	m_list[c].monfear = 100;
	ScriptedRand dice2{0};
	said();
	process_monster(c);
	EXPECT_EQ(m_list[c].fx, 3);
	EXPECT_EQ(m_list[c].monfear, 0);
	EXPECT_EQ(said(), (Msgs{"The cave orc turns to fight!"}));
}

TEST_F(MonsterTurn, ASmartFrightenedMonsterHeadsForTheFarthestSafeGrid)
{
	for (bool smart : {false, true}) {
		open_room();
		place_player(2, 2);
		smart_monsters = smart;
		// Fleeing in a straight line leads to row 2, column 5. The grids in column 5 of rows 1, 2
		// and 3 count as equally far from the player, and row order puts row 1 first.
		const s16b m = at(2, 4);
		m_list[m].monfear = 100;
		process_monster(m);
		// The first grid of the nearest ring that lies farthest away,
		// against a plain turn of the back.
		EXPECT_EQ(m_list[m].fy, smart ? 1 : 2);
		EXPECT_EQ(m_list[m].fx, 5);
	}
}

TEST_F(MonsterTurn, PackAnimalsHideWhileThePlayerIsStrong)
{
	struct Case { bool packs; s16b chp; int y, x; };
	// Exactly half health already counts as weak: with 50 of 100 the pack animal comes on as if
	// smart_packs were off, while at full health it moves away.
	const Case cases[] = {{false, 100, 2, 5}, {true, 100, 1, 7}, {true, 50, 2, 5}};
	for (const Case &c : cases) {
		open_room();
		place_player(2, 2);
		smart_packs = c.packs;
		p_ptr->mhp = 100;
		p_ptr->chp = c.chp;
		races_[R_ORC].flags1 |= RF1_FRIENDS;
		races_[R_ORC].flags3 = RF3_ANIMAL;
		const s16b m = at(2, 6);
		process_monster(m);
		EXPECT_EQ(m_list[m].fy, c.y) << c.packs << " " << c.chp;
		EXPECT_EQ(m_list[m].fx, c.x) << c.packs << " " << c.chp;
	}
}

TEST_F(MonsterTurn, SoundLeadsAMonsterOutOfSightAroundAWall)
{
	for (bool by_sound : {false, true}) {
		lay({"#########", "#@......#", "#######.#", "#.......#", "#########"});
		flow_by_sound = by_sound;
		races_[R_ORC].aaf = 20;
		// A hand-made sound map of one rebuild: the way round by the right.
		const char *costs[] = {"         ", " 0123456 ", "       7 ", "   cba98 ", "         "};
		for (int y = 0; y < 5; y++)
			for (int x = 0; x < 9; x++)
				if (costs[y][x] != ' ') {
					// The same stamp on all marked grids makes them one rebuild, so that just
					// their costs decide between them.
					cave_when[y][x] = 1;
					const char c = costs[y][x];
					cave_cost[y][x] = static_cast<byte>(c <= '9' ? c - '0' : c - 'a' + 10);
				}
		const s16b m = at(3, 5);
		process_monster(m);
		EXPECT_EQ(m_list[m].fy, 3);
		// By sound the monster goes from cost 10 to its cheapest neighbour, 9, in column 6.
		// Without sound it wants the diagonal toward the player, meets the wall, and takes the
		// next direction, 4, into column 4.
		EXPECT_EQ(m_list[m].fx, by_sound ? 6 : 4);
	}
}

// --- Speech ---

class SpeechFile : public MonsterTurn {
protected:
	// Members are built before this body runs, so lib_ is ready although it is declared last.
	SpeechFile() { lib_.use(); }
	void write(const std::string &text) { lib_.write("file/monspeak.txt", text); }
	TempLib lib_;
};

TEST_F(SpeechFile, BlocksMatchByNumberSexOrAnyAndSkipCommentsAndHeaders)
{
	// A line before any header belongs to no block. Two headers in a row share the block that
	// follows, so both 2 and 3 give the same line. An empty line ends a block, and the first block
	// that fits is used, which is why the one for any race stands last.
	write("Stray line\n"
	      "N:3\n"
	      "N:2\n"
	      "# not spoken\n"
	      "cackles.\n"
	      "\n"
	      "N:M\n"
	      "grunts.\n"
	      "\n"
	      "N:*\n"
	      "mumbles.\n");
	struct Case { int entry; errr result; const char *line; };
	const Case cases[] = {{R_WITCH, 0, "cackles."}, {R_GHOST, 0, "cackles."}, {R_ORC, 0, "grunts."},
	                      {R_HIDDEN, 0, "mumbles."}};
	for (const Case &c : cases) {
		char out[1024];
		EXPECT_EQ(get_rnd_line("monspeak.txt", c.entry, out), c.result) << c.entry;
		EXPECT_STREQ(out, c.line);
	}
}

TEST_F(SpeechFile, EveryLineOfABlockCanBeChosen)
{
	write("N:1\nfirst\nsecond\nthird\n\n");
	char out[1024];
	// The first line is taken without a scripted draw. For each later line a 0 replaces the choice
	// so far and another value keeps it, so three lines use two rolls.
	ScriptedRand dice{1, 0};  // the second line loses its draw, the third wins
	EXPECT_EQ(get_rnd_line("monspeak.txt", 1, out), 0);
	EXPECT_STREQ(out, "third");
	ScriptedRand dice2{0, 1};
	EXPECT_EQ(get_rnd_line("monspeak.txt", 1, out), 0);
	EXPECT_STREQ(out, "second");
}

TEST_F(SpeechFile, FailuresGiveNoLine)
{
	char out[1024];
	EXPECT_EQ(get_rnd_line("nothing.txt", 1, out), -1);
	write("N:2\nhello\n\nN:1\n\n");
	EXPECT_EQ(get_rnd_line("monspeak.txt", 1, out), -1);  // an empty block
	EXPECT_EQ(get_rnd_line("monspeak.txt", 4, out), -1);  // no block
	write("N:x\nhello\n\nN:\nhi\n");
	said();
	EXPECT_EQ(get_rnd_line("monspeak.txt", 1, out), -1);
	EXPECT_EQ(said(), (Msgs{"Error in line 4 of monspeak.txt!"}));
}

TEST_F(SpeechFile, AnOverlongLineEndsTheBlockWithoutOverflow)
{
	// The long line does not fit the buffer of 1024. Reading stops there, so the line after it is
	// not a candidate and the choice made before it stands.
	write("N:1\nshort.\n" + std::string(3000, 'a') + "\nafter.\n\n");
	char out[1024];
	// Filling the buffer with letters makes the comparison fail if the function does not write its
	// own terminator.
	std::memset(out, 'z', sizeof out);
	ScriptedRand dice{1, 1};
	EXPECT_EQ(get_rnd_line("monspeak.txt", 1, out), 0);
	EXPECT_STREQ(out, "short.");
}

TEST_F(SpeechFile, ASpeakingMonsterInViewSaysItsLine)
{
	write("N:1\nsays 'hi'.\n\n");
	open_room();
	place_player(2, 2);
	races_[R_ORC].flags2 = RF2_CAN_SPEAK;
	races_[R_ORC].flags1 |= RF1_NEVER_MOVE;
	const s16b m = at(2, 5);
	cave_info[2][5] |= CAVE_VIEW;
	{
		// A roll of 0 passes the chance to speak. The line is then joined to the monster's name to
		// form the message.
		ScriptedRand dice{0};
		process_monster(m);
	}
	EXPECT_EQ(said(), (Msgs{"The cave orc says 'hi'."}));

	lib_.write("file/monfear.txt", "N:1\nbegs for mercy.\n\n");
	// With fear set, the line comes from the second file although the first still has a block for
	// this race. Speech comes before movement; since the monster cannot move, it then turns to
	// fight, which fixes the order of the two messages.
	m_list[m].monfear = 50;
	{
		ScriptedRand dice{0};
		process_monster(m);
	}
	EXPECT_EQ(said(), (Msgs{"The cave orc begs for mercy.", "The cave orc turns to fight!"}));
}

}  // namespace
