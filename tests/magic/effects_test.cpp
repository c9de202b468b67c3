// The effect library on the player world with scripted dice: stat gain,
// loss and restoration with their messages, healing, recall, level
// restoration and amnesia, the detections over the panel, and the lighting
// of rooms.
#include "magic/effects.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Fixture for the effect tests. Each test sets player, cave, item or monster state directly, calls
// one effect, and then compares the state and the whole list of messages. The message lists are
// compared exactly, so a test that leaves messages unread spoils its own next comparison.
class Effects : public PlayerWorld {
protected:
	// Reading the messages also empties the list, so whatever the world's setup said is dropped
	// before a test starts counting.
	Effects() { said(); }

	// Each stat at `value`, current and maximum.
	static void stats(int value)
	{
		// Current and maximum get the same value, so the stat starts undrained. A test that needs
		// a drained stat lowers stat_cur afterwards.
		for (int i = 0; i < A_MAX; i++) p_ptr->stat_cur[i] = p_ptr->stat_max[i] = static_cast<s16b>(value);
	}

	// The monster detection test clears these two globals and detection sets them again, so both
	// are kept under guard here.
	GlobalGuard<decltype(repair_mflag_show)> keep_show_{repair_mflag_show};
	GlobalGuard<decltype(repair_mflag_mark)> keep_mark_{repair_mflag_mark};
};

// --- Stats ---

TEST_F(Effects, IncreaseStepsBySizeOfTheStat)
{
	// The dice list holds exactly the draws the call may make, and an empty list says that no die
	// is rolled. At 116 and above the step is fixed at one point, until 118 refuses it.
	struct Case {
		int from;
		std::vector<s32b> dice;
		int to;
		bool changed;
	};
	// Stats above 18 are stored as 18 plus the part after the slash, so 19 is 18/01, 68 is 18/50
	// and 117 is 18/99. In the middle range the step is half the gain plus the draw plus one: 18 +
	// 13 + 0 + 1 = 32, and 108 + 2 + 0 + 1 = 111.
	const Case cases[] = {
		{10, {74}, 11, true},
		{17, {75}, 19, true},    // the lucky double step reaches 18/01
		{18, {0}, 32, true},     // gain 26: 13 + 0 + 1
		{18, {25}, 57, true},    // and at most 13 + 25 + 1
		{108, {0}, 111, true},   // gain 4 near the top
		{115, {1}, 117, true},   // never past 18/99 from below
		{116, {}, 117, true},
		{117, {}, 118, true},
		{118, {}, 118, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.from);
		// The draws sit in a vector, which cannot be turned into an initializer list, so the
		// script starts empty and is filled by push.
		ScriptedRand dice(std::initializer_list<s32b>{});
		for (s32b d : c.dice) dice.push(d);
		stats(c.from);
		// Cleared before the call so that PU_BONUS below can only come from inc_stat. The check
		// masks that one bit and ignores any others.
		p_ptr->update = 0;
		EXPECT_EQ(inc_stat(A_STR), c.changed);
		EXPECT_EQ(p_ptr->stat_cur[A_STR], c.to);
		EXPECT_EQ(p_ptr->stat_max[A_STR], c.to);
		EXPECT_EQ(p_ptr->update & PU_BONUS, c.changed ? PU_BONUS : 0u);
		// A draw left over would mean that inc_stat took a path with fewer rolls than the case
		// expects.
		EXPECT_EQ(dice.remaining(), 0u);
	}
}

// The current value climbs from 10 to 11, still under the maximum of 16, so the maximum has no
// reason to move. In the table above both started equal and rose together.
TEST_F(Effects, IncreaseBelowADrainedMaximumLeavesTheMaximum)
{
	p_ptr->stat_cur[A_DEX] = 10;
	p_ptr->stat_max[A_DEX] = 16;
	ScriptedRand dice({0});
	inc_stat(A_DEX);
	EXPECT_EQ(p_ptr->stat_cur[A_DEX], 11);
	EXPECT_EQ(p_ptr->stat_max[A_DEX], 16);
}

TEST_F(Effects, DecreaseLosesStepsBelowEighteenAndAShareAbove)
{
	// The amount is a severity, not a number of points. Below 18 it picks a count of steps: 10
	// costs one, 25 costs two and 95 costs four, so 10 falls to 9, 8 or 6.
	struct Case {
		int cur, max;
		int amount;
		bool permanent;
		std::vector<s32b> dice;
		int to_cur, to_max;
		bool changed;
	};
	// Permanent losses above 18 roll once for the current value and once for the maximum, hence
	// two draws. At 68 both the top draw of 13 and a draw of 0 end at 63, because the minimum loss
	// of 5 decides. In the last row the maximum is already 3 and cannot fall, and the current
	// value ends at 6.
	const Case cases[] = {
		{10, 10, 10, false, {}, 9, 10, true},
		{10, 10, 25, false, {}, 8, 10, true},
		{10, 10, 95, false, {}, 6, 10, true},
		{4, 4, 95, false, {}, 3, 4, true},       // never below 3
		{3, 3, 95, false, {}, 3, 3, false},
		{68, 68, 10, false, {13}, 63, 68, true},  // 18/50 loses the floor of 5
		{19, 19, 10, false, {}, 18, 19, true},  // 18/01 falls to 18
		{19, 19, 30, false, {}, 17, 19, true},  // a heavy loss goes under 18
		{68, 68, 10, true, {0, 0}, 63, 63, true},
		{50, 68, 10, true, {0, 0}, 45, 63, true},  // a drained stat stays drained
		{68, 30, 10, true, {0, 0}, 25, 25, true},  // the maximum falls below it
		{10, 3, 95, true, {}, 6, 3, true},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.cur) + "/" + std::to_string(c.max) + " -" + std::to_string(c.amount));
		ScriptedRand dice(std::initializer_list<s32b>{});
		for (s32b d : c.dice) dice.push(d);
		p_ptr->stat_cur[A_CON] = static_cast<s16b>(c.cur);
		p_ptr->stat_max[A_CON] = static_cast<s16b>(c.max);
		p_ptr->update = 0;
		EXPECT_EQ(dec_stat(A_CON, c.amount, c.permanent), c.changed);
		EXPECT_EQ(p_ptr->stat_cur[A_CON], c.to_cur);
		EXPECT_EQ(p_ptr->stat_max[A_CON], c.to_max);
		EXPECT_EQ(p_ptr->update & PU_BONUS, c.changed ? PU_BONUS : 0u);
	}
}

// Four steps down from 5 would already give 1, so the floor of 3 has to hold for the maximum as
// well as for the current value, even at an amount far above 100.
TEST_F(Effects, APermanentLossNeverLeavesAStatBelowThree)
{
	p_ptr->stat_cur[A_STR] = p_ptr->stat_max[A_STR] = 5;
	EXPECT_TRUE(dec_stat(A_STR, 300, true));
	EXPECT_EQ(p_ptr->stat_max[A_STR], 3);
	EXPECT_EQ(p_ptr->stat_cur[A_STR], 3);
}

TEST_F(Effects, StatMessagesFollowSustainsAndChanges)
{
	stats(10);
	// With the sustain the call still returns true and speaks, though the stat stays at 10: the
	// result tells whether the player noticed something, not whether the stat changed.
	p_ptr->sustain_wis = true;
	EXPECT_TRUE(do_dec_stat(A_WIS));
	EXPECT_EQ(p_ptr->stat_cur[A_WIS], 10);
	EXPECT_EQ(said(), Msgs{"You feel very naive for a moment, but the feeling passes."});

	EXPECT_TRUE(do_dec_stat(A_CHR));
	EXPECT_EQ(p_ptr->stat_cur[A_CHR], 9);
	EXPECT_EQ(said(), Msgs{"You feel very ugly."});

	// A stat already at 3 cannot drop, so the call returns false and says nothing.
	p_ptr->stat_cur[A_INT] = p_ptr->stat_max[A_INT] = 3;
	EXPECT_FALSE(do_dec_stat(A_INT));
	EXPECT_EQ(said(), Msgs{});

	EXPECT_TRUE(do_res_stat(A_CHR));
	EXPECT_EQ(p_ptr->stat_cur[A_CHR], 10);
	EXPECT_EQ(said(), Msgs{"You feel less ugly."});
	EXPECT_FALSE(do_res_stat(A_CHR));
	EXPECT_EQ(said(), Msgs{});
}

// From 8 of 10, restoring comes first and gives 10, then the gain makes 11, and only the gain is
// announced. A gain without the restoration would have stopped at 9.
TEST_F(Effects, GainRestoresFirstAndSaysWhichHappened)
{
	stats(10);
	p_ptr->stat_cur[A_DEX] = 8;
	ScriptedRand dice({0});
	EXPECT_TRUE(do_inc_stat(A_DEX));
	EXPECT_EQ(p_ptr->stat_cur[A_DEX], 11);
	EXPECT_EQ(said(), Msgs{"You feel very dextrous!"});

	// The maximum is already 118, so there is nothing to gain and only the restoration is
	// reported. The second call finds nothing to do at all and returns false.
	p_ptr->stat_cur[A_STR] = 100;
	p_ptr->stat_max[A_STR] = 118;
	EXPECT_TRUE(do_inc_stat(A_STR));
	EXPECT_EQ(p_ptr->stat_cur[A_STR], 118);
	EXPECT_EQ(said(), Msgs{"You feel less weak."});

	EXPECT_FALSE(do_inc_stat(A_STR));
	EXPECT_EQ(said(), Msgs{});
}

// --- Healing, experience, recall, amnesia ---

TEST_F(Effects, HealingSaysHowMuchItHelped)
{
	// The cases sit on both sides of each threshold: 4 and 5, 14 and 15, 34 and 35. Starting at
	// 100 of 200 keeps the cap out of the way, since the largest heal only reaches 135.
	struct Case {
		int num;
		const char *msg;
	};
	const Case cases[] = {
		{4, "You feel a little better."}, {5, "You feel better."},     {14, "You feel better."},
		{15, "You feel much better."},    {34, "You feel much better."}, {35, "You feel very good."},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.num);
		p_ptr->mhp = 200;
		p_ptr->chp = 100;
		p_ptr->redraw = 0;
		EXPECT_TRUE(hp_player(c.num));
		EXPECT_EQ(p_ptr->chp, 100 + c.num);
		EXPECT_EQ(said(), Msgs{c.msg});
		EXPECT_TRUE(p_ptr->redraw & PR_HP);
	}
}

// 48 + 10 would be 58, so the result is cut to 50 and the fraction is cleared with it. At full
// health a further call must return false and leave both messages and redraw untouched.
TEST_F(Effects, HealingStopsAtFullAndDoesNothingThere)
{
	p_ptr->mhp = 50;
	p_ptr->chp = 48;
	p_ptr->chp_frac = 999;
	EXPECT_TRUE(hp_player(10));
	EXPECT_EQ(p_ptr->chp, 50);
	EXPECT_EQ(p_ptr->chp_frac, 0);
	said();
	p_ptr->redraw = 0;
	EXPECT_FALSE(hp_player(4));
	EXPECT_EQ(said(), Msgs{});
	EXPECT_EQ(p_ptr->redraw, 0u);
}

TEST_F(Effects, RestoreLevelOnlyWhenDrained)
{
	p_ptr->max_exp = 500;
	p_ptr->exp = 500;
	EXPECT_FALSE(restore_level());
	p_ptr->exp = 100;
	EXPECT_TRUE(restore_level());
	EXPECT_EQ(p_ptr->exp, 500);
	// Only the first message is compared, which leaves room for others after it.
	EXPECT_EQ(said().front(), "You feel your life energies returning.");
}

TEST_F(Effects, RecallChargesAndCancelsOnlyWhereItMayWork)
{
	struct Case {
		int location;
		bool ironman;
		bool winner;
		int before;
		std::vector<s32b> dice;
		int after;
		const char *msg;
	};
	// The delay is 15 plus the draw, so 7 gives 22 and 19 gives 34. A recall already running is
	// cancelled without a roll. Ironman rules block recall even in town, unless the player is a
	// total winner.
	const Case cases[] = {
		{LOC_TOWN, false, false, 0, {7}, 22, "The air about you becomes charged..."},
		{LOC_TOWN, false, false, 10, {}, 0, "A tension leaves the air around you..."},
		{1, false, false, 0, {}, 0, "Nothing happens."},
		{LOC_TOWN, true, false, 0, {}, 0, "Nothing happens."},
		{LOC_TOWN, true, true, 0, {19}, 34, "The air about you becomes charged..."},
	};
	GlobalGuard<bool> keep_ironman(adult_ironman);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.msg);
		ScriptedRand dice(std::initializer_list<s32b>{});
		for (s32b d : c.dice) dice.push(d);
		p_ptr->location = static_cast<s16b>(c.location);
		adult_ironman = c.ironman;
		p_ptr->total_winner = c.winner;
		p_ptr->word_recall = static_cast<s16b>(c.before);
		set_recall();
		EXPECT_EQ(p_ptr->word_recall, c.after);
		EXPECT_EQ(said(), Msgs{c.msg});
	}
}

// The discount field carries both real discounts and feelings such as INSCRIP_UNCURSED, so amnesia
// has to clear one and keep the other. IDENT_FULLY protects the wand's flags whole, while the ring
// with plain knowledge loses them.
TEST_F(Effects, AmnesiaForgetsAllButFullKnowledge)
{
	lay({"#####", "#.@.#", "#####"});
	remember_all();
	inventory[0] = ObjectWorld::make(K_POTION);
	inventory[0].ident = IDENT_KNOWN | IDENT_SENSE | IDENT_EMPTY;
	inventory[0].discount = INSCRIP_UNCURSED;
	inventory[1] = ObjectWorld::make(K_WAND);
	inventory[1].ident = IDENT_KNOWN | IDENT_FULLY;
	inventory[2] = ObjectWorld::make(K_RING);
	inventory[2].ident = IDENT_KNOWN;
	inventory[2].discount = 25;  // a real discount is no feeling
	EXPECT_TRUE(lose_all_info());
	EXPECT_EQ(inventory[0].ident, 0);
	EXPECT_EQ(inventory[0].discount, 0);
	EXPECT_EQ(inventory[1].ident, IDENT_KNOWN | IDENT_FULLY);
	EXPECT_EQ(inventory[2].ident, 0);
	EXPECT_EQ(inventory[2].discount, 25);
	EXPECT_FALSE(cave_info[1][1] & CAVE_MARK);
}

// --- Detections ---

TEST_F(Effects, TerrainDetectionsRevealAndMarkOnlyThePanel)
{
	// The panel's last column is 65; the door at 66 lies beyond it.
	GridPicture map = {std::string(70, '#'), "#^.+'" + std::string(60, '.') + "<+..#", std::string(70, '#')};
	lay(map);
	// These features are written over floor after the layout. Hidden ones must be turned into
	// their visible form as well as marked, so the checks below look at both the feature and
	// CAVE_MARK.
	cave_set_feat(1, 2, FEAT_HIDDEN_TRAP);
	cave_set_feat(1, 5, FEAT_SECRET_DOOR);
	cave_set_feat(1, 6, FEAT_MAGMA_HIDDEN_GOLD);
	cave_set_feat(1, 7, FEAT_QUARTZ_GOLD);
	cave_set_feat(1, 8, FEAT_DOWN_STAIR);

	EXPECT_TRUE(detect_traps());
	// The hidden trap becomes some real trap, so only the range is checked, not the kind.
	EXPECT_GE(cave_feat[1][2], FEAT_TRAP_FIRST);
	EXPECT_LE(cave_feat[1][2], FEAT_TRAP_LAST);
	EXPECT_TRUE(cave_info[1][1] & CAVE_MARK);
	EXPECT_TRUE(cave_info[1][2] & CAVE_MARK);
	EXPECT_EQ(said(), Msgs{"You sense the presence of traps!"});

	EXPECT_TRUE(detect_doors());
	EXPECT_NE(cave_feat[1][5], FEAT_SECRET_DOOR);
	for (int x : {3, 4, 5}) EXPECT_TRUE(cave_info[1][x] & CAVE_MARK) << x;
	EXPECT_FALSE(cave_info[1][66] & CAVE_MARK);
	EXPECT_EQ(said(), Msgs{"You sense the presence of doors!"});

	EXPECT_TRUE(detect_treasure());
	EXPECT_EQ(cave_feat[1][6], FEAT_MAGMA_GOLD);
	EXPECT_TRUE(cave_info[1][6] & CAVE_MARK);
	EXPECT_TRUE(cave_info[1][7] & CAVE_MARK);
	EXPECT_EQ(said(), Msgs{"You sense the presence of buried treasure!"});

	EXPECT_TRUE(detect_stairs());
	EXPECT_TRUE(cave_info[1][8] & CAVE_MARK);
	EXPECT_TRUE(cave_info[1][65] & CAVE_MARK);
	EXPECT_EQ(said(), Msgs{"You sense the presence of stairs!"});
}

TEST_F(Effects, APanelAtTheLevelsEdgeReadsNothingBeyondIt)
{
	lay({"."});
	cave_set_feat(DUNGEON_HGT - 1, DUNGEON_WID - 1, FEAT_UP_STAIR);
	// A panel is 66 columns wide (0 to 65 in the test above), so one starting 33 columns before
	// the edge runs 33 columns past it. The staircase in the very last grid must still be found.
	p_ptr->wy = DUNGEON_HGT - 11;
	p_ptr->wx = DUNGEON_WID - 33;
	EXPECT_TRUE(detect_stairs());
	EXPECT_TRUE(cave_info[DUNGEON_HGT - 1][DUNGEON_WID - 1] & CAVE_MARK);
	EXPECT_TRUE(detect_all());
}

TEST_F(Effects, DetectAllOnAnEmptyPanelIsSilent)
{
	lay({"#####", "#.@.#", "#####"});
	EXPECT_FALSE(detect_all());
	EXPECT_EQ(said(), Msgs{});
}

TEST_F(Effects, ObjectDetectionsSortGoldOrdinaryAndMagic)
{
	lay({std::string(70, '.')});
	const s16b gold = drop(0, 1, K_GOLD, 1, false);
	const s16b junk = drop(0, 2, K_JUNK, 1, false);
	const s16b ring = drop(0, 3, K_RING, 1, false);
	const s16b sword = drop(0, 4, K_SWORD, 1, false);
	// The bonuses add up to zero, 2 - 2, which keeps the sword out of the magic detection and
	// leaves it for the ordinary one.
	o_list[sword].to_h = 2;
	o_list[sword].to_d = -2;  // no net bonus: not magic
	const s16b far = drop(0, 66, K_RING, 1, false);
	const s16b held = ObjectWorld::give(monster(0, 5), ObjectWorld::make(K_RING));

	// Magic detection runs first because the ordinary detection at the end marks the sword. In the
	// other order the check that the sword is unmarked could not hold. The held ring stays
	// unmarked because a monster carries it.
	EXPECT_TRUE(detect_objects_magic());
	EXPECT_TRUE(o_list[ring].marked);
	EXPECT_FALSE(o_list[sword].marked);
	EXPECT_FALSE(o_list[far].marked);
	EXPECT_FALSE(o_list[held].marked);
	EXPECT_EQ(said(), Msgs{"You sense the presence of magic objects!"});

	EXPECT_TRUE(detect_objects_gold());
	EXPECT_TRUE(o_list[gold].marked);
	EXPECT_FALSE(o_list[junk].marked);
	EXPECT_EQ(said(), Msgs{"You sense the presence of treasure!"});

	EXPECT_TRUE(detect_objects_normal());
	EXPECT_TRUE(o_list[junk].marked);
	EXPECT_TRUE(o_list[sword].marked);
	EXPECT_EQ(said(), Msgs{"You sense the presence of objects!"});
}

TEST_F(Effects, MonsterDetectionsMarkTheirKindAndTeachTheLore)
{
	lay({std::string(70, '.')});
	races_[R_GHOST].flags2 = RF2_INVISIBLE;
	races_[R_WITCH].flags3 = RF3_EVIL;
	const s16b orc = monster(0, 1, R_ORC);
	const s16b ghost = monster(0, 2, R_GHOST);
	const s16b witch = monster(0, 3, R_WITCH);
	const s16b far = monster(0, 67, R_ORC);
	// The ghost is the race being tracked, so learning its flag must also ask for the monster
	// window to be redrawn.
	p_ptr->monster_race_idx = R_GHOST;
	repair_mflag_show = repair_mflag_mark = false;

	// The orc's flags are compared with plain 0, so this has to come before the normal detection,
	// which marks the orc.
	EXPECT_TRUE(detect_monsters_invis());
	EXPECT_EQ(m_list[ghost].mflag & (MFLAG_SHOW | MFLAG_MARK), MFLAG_SHOW | MFLAG_MARK);
	EXPECT_EQ(m_list[orc].mflag, 0);
	EXPECT_TRUE(lore_[R_GHOST].r_flags2 & RF2_INVISIBLE);
	EXPECT_TRUE(p_ptr->window & PW_MONSTER);
	EXPECT_TRUE(repair_mflag_show && repair_mflag_mark);
	EXPECT_EQ(said(), Msgs{"You sense the presence of invisible creatures!"});

	EXPECT_TRUE(detect_monsters_evil());
	EXPECT_TRUE(m_list[witch].mflag & MFLAG_MARK);
	EXPECT_TRUE(lore_[R_WITCH].r_flags3 & RF3_EVIL);
	EXPECT_EQ(said(), Msgs{"You sense the presence of evil creatures!"});

	EXPECT_TRUE(detect_monsters_normal());
	EXPECT_TRUE(m_list[orc].mflag & MFLAG_MARK);
	EXPECT_FALSE(m_list[far].mflag & MFLAG_MARK);
	EXPECT_EQ(said(), Msgs{"You sense the presence of monsters!"});
}

// --- Rooms ---

class RoomLight : public Effects {
protected:
	RoomLight()
	{
		// Both rooms carry CAVE_ROOM and touch along columns 5 and 6, so the flag alone cannot
		// stop a flood. Only the wall does.
		lay({
			"##########",
			"#....#...#",
			"#.@..#...#",
			"#....#...#",
			"######...#",
			"#........#",
			"##########",
		});
		// The left room: rows 0-4, columns 0-5 (floor and walls).
		for (int y = 0; y <= 4; y++)
			for (int x = 0; x <= 5; x++) cave_info[y][x] |= CAVE_ROOM;
		// The right part is a room too, reached only through the wall.
		for (int y = 0; y <= 6; y++)
			for (int x = 6; x <= 9; x++) cave_info[y][x] |= CAVE_ROOM;
		character_dungeon = true;
	}
	// Draws one cave flag over the whole 7 by 10 map, not just the left room, so that light
	// leaking elsewhere shows up in the comparison.
	static GridPicture left_room_flags(byte flag)
	{
		GridPicture out;
		for (int y = 0; y <= 6; y++) {
			std::string row;
			for (int x = 0; x <= 9; x++) row += (cave_info[y][x] & flag) ? '*' : ' ';
			out.push_back(row);
		}
		return out;
	}
};

TEST_F(RoomLight, LightFillsTheRoomAndItsWallsButNoFurther)
{
	EXPECT_TRUE(lite_area(0, 2));
	EXPECT_EQ(said(), Msgs{"You are surrounded by a white light."});
	EXPECT_EQ(left_room_flags(CAVE_GLOW), (GridPicture{
		"******    ",
		"******    ",
		"******    ",
		"******    ",
		"******    ",
		"          ",
		"          ",
	}));
	// CAVE_TEMP marks grids while the flood runs. Left behind, it would disturb the next user of
	// the bit, so no grid may keep it.
	EXPECT_EQ(left_room_flags(CAVE_TEMP), GridPicture(7, std::string(10, ' ')));
	// The view was rebuilt from the new light.
	EXPECT_TRUE(cave_info[1][4] & CAVE_SEEN);
}

// Everything is lit and remembered first, so each missing flag is the darkness at work. Blindness
// silences the message but not the effect.
TEST_F(RoomLight, DarknessForgetsFloorButNotWalls)
{
	lite_room(2, 2);
	remember_all();
	p_ptr->blind = 1;
	EXPECT_TRUE(unlite_area(0, 2));
	EXPECT_EQ(said(), Msgs{});
	EXPECT_FALSE(cave_info[1][1] & CAVE_GLOW);
	EXPECT_FALSE(cave_info[1][1] & CAVE_MARK);
	EXPECT_TRUE(cave_info[0][0] & CAVE_MARK);
	EXPECT_TRUE(cave_info[5][5] & CAVE_MARK);  // outside the room
}

TEST_F(RoomLight, LightWakesSleepersByTheirWits)
{
	// The view update in the middle of lighting fills its own scratch
	// list; the wake-up walk afterwards must still read the room's grids.
	races_[R_WITCH].flags2 = RF2_SMART;
	races_[R_GHOST].flags2 = RF2_STUPID;
	const s16b witch = monster(1, 4, R_WITCH);
	const s16b ghost = monster(3, 1, R_GHOST);
	const s16b orc = monster(3, 4, R_ORC);
	const s16b outside = monster(5, 8, R_ORC);
	for (s16b m : {witch, ghost, orc, outside}) m_list[m].csleep = 50;
	// The orc is out of sight, so it wakes without a message and only the witch is named at the
	// end.
	m_list[orc].ml = false;
	// In the flood's order: the ghost, the orc, the witch.
	ScriptedRand dice({10, 24, 99});
	lite_room(2, 2);
	EXPECT_EQ(m_list[witch].csleep, 0);
	EXPECT_EQ(m_list[ghost].csleep, 50);  // 10 is too much for the stupid
	EXPECT_EQ(m_list[orc].csleep, 0);
	EXPECT_EQ(m_list[outside].csleep, 50);
	EXPECT_EQ(dice.remaining(), 0u);
	EXPECT_EQ(said(), Msgs{"The witch wakes up."});
}

TEST_F(RoomLight, AFloodTooBigForTheListStopsAtItsCapacity)
{
	// Every grid is flagged as room, so the flood has far more to visit than VIEW_MAX. It must
	// stop there, lighting exactly that many grids and clearing CAVE_TEMP on all of them.
	GridPicture big(DUNGEON_HGT - 2, std::string(DUNGEON_WID - 2, '.'));
	lay(big);
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_info[y][x] |= CAVE_ROOM;
	lite_room(10, 10);
	int lit = 0;
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) {
			if (cave_info[y][x] & CAVE_GLOW) lit++;
			EXPECT_FALSE(cave_info[y][x] & CAVE_TEMP);
		}
	EXPECT_EQ(lit, VIEW_MAX);
	// The list is empty again: the next room is flooded from scratch.
	lay({"###", "#.#", "###"});
	cave_info[1][1] |= CAVE_ROOM;
	lite_room(1, 1);
	EXPECT_TRUE(cave_info[1][1] & CAVE_GLOW);
}

}  // namespace
