// Doors: opening, lock picking, closing, bashing and spiking, with the
// shared command pattern (direction, refusal without cost, confusion, the
// repeat count, a monster in the way, easy_open's single candidate).
#include "player/dungeon_cmds.h"

#include "files/options.h"
#include "objects/inventory.h"
#include "platform/input.h"
#include "platform/message.h"
#include "player/player.h"
#include "player/stat_tables.h"
#include "player/terrain_world.h"
#include "support/headless_term.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/feature.h"

#include <gtest/gtest.h>

namespace {

// The player stands at (3, 4); direction 6 is (3, 5).
const GridPicture kRoom = {
    "#######",
    "#.....#",
    "#..@..#",
    "#.....#",
    "#######",
};
// The grid that almost every test works on, one step east of the player.
constexpr int EY = 3;
constexpr int EX = 5;

class Doors : public TerrainTest {
protected:
	// With a skill of 50 a lock of strength 1 is picked at 50 - 4 = 46 in 100, so the tests below
	// can use 0 as a sure success and 99 as a sure failure.
	void SetUp() override
	{
		TerrainTest::SetUp();
		lay(kRoom);
		p_ptr->lev = p_ptr->max_lev = 1;
		p_ptr->expfact = 100;
		p_ptr->skill_dis = 50;
	}
	// Aims the next command east.
	static void aim_east() { p_ptr->command_dir = 6; }
};

TEST_F(Doors, APlainDoorOpensAndTheCommandEnds)
{
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	// A count of 4 would leave 3 repeats if the door had not ended the command at once.
	p_ptr->command_arg = 4;
	aim_east();
	do_cmd_open();
	EXPECT_EQ(feat(EY, EX), FEAT_OPEN_DOOR);
	EXPECT_EQ(p_ptr->energy_use, 100);
	// An opened door changes what can be seen past it, so both the view and the monsters have to
	// be updated.
	EXPECT_EQ(p_ptr->update & (PU_VIEW | PU_MONSTERS), PU_VIEW | PU_MONSTERS);
	EXPECT_EQ(p_ptr->command_rep, 0);  // counted, then disturbed
	EXPECT_EQ(p_ptr->command_arg, 0);
	EXPECT_EQ(taken(), Msgs{});
}

// A command looks at what the player remembers before it looks at the feature. An unmarked grid
// gives the bare "You see nothing there." even if a fitting door stands in it, while a marked one
// is refused by name. No turn is spent either way.
TEST_F(Doors, RefusalsCostNothing)
{
	struct Case {
		int feat;
		bool remembered;
		void (*cmd)();
		const char *msg;
	} cases[] = {
	    {FEAT_CLOSED_DOOR, false, do_cmd_open, "You see nothing there."},
	    {FEAT_FLOOR, true, do_cmd_open, "You see nothing there to open."},
	    {FEAT_OPEN_DOOR, true, do_cmd_open, "You see nothing there to open."},
	    {FEAT_CLOSED_DOOR, true, do_cmd_close, "You see nothing there to close."},
	    {FEAT_OPEN_DOOR, false, do_cmd_close, "You see nothing there."},
	    {FEAT_FLOOR, true, do_cmd_tunnel, "You see nothing there to tunnel."},
	    {FEAT_CLOSED_DOOR, true, do_cmd_disarm, "You see nothing there to disarm."},
	    {FEAT_OPEN_DOOR, true, do_cmd_bash, "You see nothing there to bash."},
	    {FEAT_SECRET_DOOR, true, do_cmd_bash, "You see nothing there to bash."},
	    {FEAT_BROKEN_DOOR, true, do_cmd_spike, "You see nothing there to spike."},
	};
	// The spiking case needs spikes in the pack, or it might be refused for lack of them and not
	// for the broken door.
	carry_spikes(3);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.msg);
		set_feat(EY, EX, c.feat);
		// The mark is set or cleared explicitly after the feature is placed, so each case has
		// exactly the memory it asks for.
		if (!c.remembered) cave_info[EY][EX] &= ~CAVE_MARK;
		else cave_info[EY][EX] |= CAVE_MARK;
		p_ptr->energy_use = 0;
		aim_east();
		c.cmd();
		EXPECT_EQ(taken(), Msgs{c.msg});
		EXPECT_EQ(p_ptr->energy_use, 0);
		// The grid must be unchanged. For the secret door this means that bashing does not reveal
		// it.
		EXPECT_EQ(feat(EY, EX), c.feat);
	}
	EXPECT_EQ(inventory[0].number, 3);
}

TEST_F(Doors, AJammedDoorIsStuck)
{
	// The jammed doors form one run of features ending just before the secret door, so the loop
	// covers every strength.
	for (int f = FEAT_JAMMED_DOOR_FIRST; f < FEAT_SECRET_DOOR; f++) {
		set_feat(EY, EX, f);
		p_ptr->command_arg = 3;
		aim_east();
		do_cmd_open();
		EXPECT_EQ(feat(EY, EX), f);
		EXPECT_EQ(taken(), Msgs{"The door appears to be stuck."});
		// A stuck door ends the repeated command, since trying again could not open it.
		EXPECT_EQ(p_ptr->command_rep, 0);
	}
}

// The chance of picking a lock is the reduced skill less four per point of
// lock strength, never below 2 in 100.
TEST_F(Doors, LockPickingChanceAndItsFloor)
{
	// Blindness or a dark grid divides the skill by ten, and so does confusion, and the two
	// divisions add up. Skill 500 when blind is 50, less 4 for strength 1, which gives 46. Blind
	// and confused it is 5, less 8 for strength 2, which gives -3 and is raised to 2. Skill 20
	// against strength 7 is 20 - 28 = -8 and also becomes 2.
	struct Case {
		int skill, strength;
		bool blind, dark, confused;
		int chance;
	} cases[] = {
	    {50, 1, false, false, false, 46},
	    {50, 7, false, false, false, 22},
	    {20, 7, false, false, false, 2},
	    {500, 1, true, false, false, 46},
	    {500, 1, false, true, false, 46},
	    {500, 1, false, false, true, 46},
	    {500, 2, true, false, true, 2},
	    {50, 1, true, false, false, 2},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << "skill " << c.skill << " strength " << c.strength);
		p_ptr->skill_dis = static_cast<s16b>(c.skill);
		p_ptr->blind = c.blind;
		p_ptr->confused = c.confused;
		// Darkness is judged by the player's own grid, not by the door's. Both branches write the
		// flag because the previous case may have left it either way.
		if (c.dark) cave_info[p_ptr->py][p_ptr->px] &= ~CAVE_SEEN;
		else cave_info[p_ptr->py][p_ptr->px] |= CAVE_SEEN;

		// Failing: the lock holds and the repeat count goes on.
		set_feat(EY, EX, FEAT_CLOSED_DOOR + c.strength);
		// The failed attempt uses one of the five, so 4 remain.
		p_ptr->command_arg = 5;
		aim_east();
		{
			// A confused player keeps his direction with the first roll (75).
			ScriptedRand r;
			if (c.confused) r.push(75);
			r.push(c.chance);
			do_cmd_open();
			EXPECT_EQ(r.remaining(), 0u);
			// The last draw is the one for the lock; for a confused player an earlier one decided
			// the direction.
			EXPECT_EQ(r.ranges().back(), 100);
		}
		EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR + c.strength);
		EXPECT_EQ(p_ptr->command_rep, 4);
		EXPECT_TRUE(InOrder(taken(), {"You failed to pick the lock."}));

		// Succeeding with one less.
		const s32b exp = p_ptr->exp;
		// No new count is given: this attempt runs on the 4 repeats still left, and success must
		// cut them to 0.
		aim_east();
		{
			ScriptedRand r;
			if (c.confused) r.push(75);
			r.push(c.chance - 1);
			do_cmd_open();
		}
		EXPECT_EQ(feat(EY, EX), FEAT_OPEN_DOOR);
		EXPECT_EQ(p_ptr->exp, exp + 1);
		EXPECT_EQ(p_ptr->command_rep, 0);
		EXPECT_TRUE(InOrder(taken(), {"You have picked the lock."}));
	}
}

// A roll of 99 fails against the chance of 46. The pending flush shows in inkey_xtra, which must
// follow the option and not the failure alone.
TEST_F(Doors, AFailedPickFlushesOnlyWithFlushFailure)
{
	set_feat(EY, EX, FEAT_LOCKED_DOOR_FIRST);
	for (bool on : {false, true}) {
		flush_failure = on;
		inkey_xtra = false;
		aim_east();
		ScriptedRand r({99});
		do_cmd_open();
		EXPECT_EQ(inkey_xtra, on);
		EXPECT_EQ(taken(), Msgs{"You failed to pick the lock."});
	}
	// The flag is global and would otherwise carry over into later tests.
	inkey_xtra = false;
}

// The message type chooses the sound the player hears.
TEST_F(Doors, MessagesCarryTheirSoundTypes)
{
	struct Case {
		int feat;
		std::vector<s32b> rolls;
		void (*cmd)();
		u16b type;
	} cases[] = {
	    {FEAT_FLOOR, {}, do_cmd_open, MSG_NOTHING_TO_OPEN},
	    {FEAT_LOCKED_DOOR_FIRST, {99}, do_cmd_open, MSG_LOCKPICK_FAIL},
	    {FEAT_LOCKED_DOOR_FIRST, {0}, do_cmd_open, MSG_OPENDOOR},
	    {FEAT_CLOSED_DOOR, {0, 0}, do_cmd_bash, MSG_OPENDOOR},
	};
	for (const Case &c : cases) {
		set_feat(EY, EX, c.feat);
		aim_east();
		ScriptedRand r;
		// Lock picking takes one roll, 99 to fail and 0 to succeed. A bash that breaks through
		// takes two, one for the force and one for the state of the door.
		for (s32b v : c.rolls) r.push(v);
		c.cmd();
		EXPECT_EQ(message_type(0), c.type) << message_str(0);
	}
	set_feat(EY, EX, FEAT_DOWN_STAIR);
	// Going down works on the grid the player stands on, so he is moved onto the stair first.
	p_ptr->py = EY;
	p_ptr->px = EX;
	do_cmd_go_down();
	EXPECT_EQ(message_type(0), MSG_STAIRS);
}

TEST_F(Doors, AMonsterInTheWayIsAttackedInstead)
{
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	// Only the grid's monster index is set; no monster is created for it. That is enough for the
	// commands to see the grid as occupied, and it is reset at the end.
	cave_m_idx[EY][EX] = 1;
	for (void (*cmd)() : {do_cmd_open, do_cmd_bash, do_cmd_tunnel}) {
		// The turn is spent on the attack, so the cost is checked afresh for each command.
		p_ptr->energy_use = 0;
		aim_east();
		cmd();
		EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
		EXPECT_EQ(p_ptr->energy_use, 100);
		EXPECT_EQ(taken(), Msgs{"There is a monster in the way!"});
	}
	cave_m_idx[EY][EX] = 0;
}

// The two commands differ when a monster blocks the way: bashing uses one of its 3 counts and
// keeps 2, while opening drops the count altogether.
TEST_F(Doors, BashingAfterAMonsterKeepsTheRepeatGoing)
{
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	cave_m_idx[EY][EX] = 1;
	p_ptr->command_arg = 3;
	aim_east();
	do_cmd_bash();
	EXPECT_EQ(p_ptr->command_rep, 2);
	p_ptr->command_arg = 3;
	aim_east();
	do_cmd_open();
	EXPECT_EQ(p_ptr->command_rep, 0);
	cave_m_idx[EY][EX] = 0;
}

TEST_F(Doors, ConfusionTurnsTheCommandTowardsAnotherGrid)
{
	// (2, 4), north of the player, is a door too; the confused turn goes
	// there (ddd[1] is 8).
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	set_feat(2, 4, FEAT_CLOSED_DOOR);
	p_ptr->confused = 10;
	aim_east();
	{
		// 0 is below 75, so the direction is turned; the 1 then picks north.
		ScriptedRand r({0, 1});
		do_cmd_open();
	}
	EXPECT_EQ(feat(2, 4), FEAT_OPEN_DOOR);
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
	EXPECT_EQ(taken(), Msgs{"You are confused."});
}

// The waiting '4' works as a probe throughout: as long as it is unread, no prompt has been shown.
TEST_F(Doors, EasyOpenAsksOnlyWhenThereIsNotExactlyOneCandidate)
{
	HeadlessTerm t;
	easy_open = true;
	set_feat(EY, EX, FEAT_CLOSED_DOOR);

	// One door: no question.
	t.script_keys("4");
	do_cmd_open();
	EXPECT_EQ(feat(EY, EX), FEAT_OPEN_DOOR);
	EXPECT_EQ(t.keys_left(), 1);

	// A door and a chest: the player is asked, and answers west.
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	chest_at(2, 3, 1, 0, true);  // empty chests do not count
	// The direction of the last command is still set and would be used as it is, so it is cleared
	// to let the search for a single candidate run.
	p_ptr->command_dir = 0;
	do_cmd_open();
	EXPECT_EQ(feat(EY, EX), FEAT_OPEN_DOOR);
	// The key is still there, so the chest with pval 0 was not counted and the eastern door was
	// the only candidate.
	EXPECT_EQ(t.keys_left(), 1);

	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	// With pval 1 this chest does count. Together with the doors to the east and west that makes
	// three candidates, so the command has to ask.
	chest_at(2, 5, 1, 1, true);
	set_feat(3, 3, FEAT_CLOSED_DOOR);
	p_ptr->command_dir = 0;
	do_cmd_open();  // takes the '4' still waiting: the door at (3, 3)
	EXPECT_EQ(t.keys_left(), 0);
	EXPECT_EQ(feat(3, 3), FEAT_OPEN_DOOR);
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
}

TEST_F(Doors, TheDirectionPromptRejectsWhatIsNoDirection)
{
	HeadlessTerm t;
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	// 'x' and 5 are both refused with the same message, and the prompt goes on until the 6.
	t.script_keys("x56");
	do_cmd_open();
	EXPECT_EQ(feat(EY, EX), FEAT_OPEN_DOOR);
	EXPECT_EQ(t.keys_left(), 0);
	EXPECT_TRUE(InOrder(taken(), {"Illegal repeatable direction!", "Illegal repeatable direction!"}));

	// Escape cancels without spending the turn.
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	// The 6 answered above would otherwise be used again, and the Escape would not be read.
	p_ptr->command_dir = 0;
	p_ptr->energy_use = 0;
	t.script_keys("\x1b");
	do_cmd_open();
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
	EXPECT_EQ(p_ptr->energy_use, 0);
}

TEST_F(Doors, AReplayedCommandTakesItsStoredDirection)
{
	HeadlessTerm t;
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	// The record of the last command: its key, then its direction.
	repeat__key[0] = 'o';
	repeat__key[1] = 6;
	repeat__cnt = 2;
	// Position 1 means the command key has already been taken from the record and the direction is
	// next.
	repeat__idx = 1;
	do_cmd_open();
	EXPECT_EQ(feat(EY, EX), FEAT_OPEN_DOOR);
	EXPECT_EQ(t.waits(), 0);

	// A record that does not hold a direction there is asked for afresh,
	// and a refusal touches no grid.
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	// None of these is a direction from 1 to 9: 0 and 10 lie just outside, the others far off.
	// Used unchecked, such a number would lead to a grid that is not next to the player.
	for (int junk : {0, 10, -3, 4000}) {
		repeat__key[1] = junk;
		p_ptr->energy_use = 0;
		for (void (*cmd)() : {do_cmd_open, do_cmd_tunnel, do_cmd_alter, do_cmd_bash}) {
			// Each command moves on through the record, so the position is set back before the
			// next one reads the same junk.
			repeat__idx = 1;
			p_ptr->command_dir = 0;
			t.script_keys("\x1b");
			cmd();
		}
		EXPECT_EQ(p_ptr->energy_use, 0);
	}
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
	EXPECT_EQ(taken(), Msgs{});
}

// A broken door is accepted as something to close, unlike a closed one, but it stays broken and
// ends the repeat count.
TEST_F(Doors, ClosingAnOpenDoorAndNotABrokenOne)
{
	set_feat(EY, EX, FEAT_OPEN_DOOR);
	aim_east();
	do_cmd_close();
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
	EXPECT_EQ(p_ptr->energy_use, 100);
	EXPECT_EQ(p_ptr->update & (PU_VIEW | PU_MONSTERS), PU_VIEW | PU_MONSTERS);
	EXPECT_EQ(taken(), Msgs{});

	set_feat(EY, EX, FEAT_BROKEN_DOOR);
	p_ptr->command_arg = 3;
	aim_east();
	do_cmd_close();
	EXPECT_EQ(feat(EY, EX), FEAT_BROKEN_DOOR);
	EXPECT_EQ(taken(), Msgs{"The door appears to be broken."});
	EXPECT_EQ(p_ptr->command_rep, 0);
}

// The broken door to the north is not counted, so the open one to the east is the single candidate
// and the '8' stays unread. Once that is closed there is no candidate left; the prompt then reads
// the '8' and the command meets the broken door.
TEST_F(Doors, EasyCloseCountsOnlyOpenDoors)
{
	HeadlessTerm t;
	easy_open = true;
	set_feat(EY, EX, FEAT_OPEN_DOOR);
	set_feat(2, 4, FEAT_BROKEN_DOOR);
	t.script_keys("8");
	do_cmd_close();
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
	EXPECT_EQ(t.keys_left(), 1);
	p_ptr->command_dir = 0;
	(void)taken();
	do_cmd_close();
	EXPECT_EQ(taken(), Msgs{"The door appears to be broken."});
}

// Bashing: strength against the door's power, then dexterity and level
// against losing one's balance.
TEST_F(Doors, BashOutcomes)
{
	// The rolls below are worked out from these two table entries, so the test stops here if
	// either changes.
	ASSERT_EQ(adj_str_blow[0], 3);
	ASSERT_EQ(adj_dex_safe[20], 25);
	struct Case {
		const char *name;
		int feat;
		// After a successful bash the second roll decides the state of the door: 49 leaves it
		// broken and 50 whole. After a failed one it is compared with 25 for dexterity plus 1 for
		// level, so 25 keeps the balance and 26 loses it. Losing it takes a third roll, for how
		// long.
		std::vector<s32b> rolls;
		int feat_after;
		const char *msg;
		// Only a door that holds firm lets the bashing go on; success and a lost balance both end
		// it.
		bool more;
	} cases[] = {
	    // Power 7 against strength 3: temp 1.
	    {"jammed 7 crashes open, broken", 47, {0, 49}, FEAT_BROKEN_DOOR, "The door crashes open!", false},
	    {"jammed 7 crashes open, whole", 47, {0, 50}, FEAT_OPEN_DOOR, "The door crashes open!", false},
	    {"jammed 7 holds", 47, {1, 25}, 47, "The door holds firm.", true},
	    {"jammed 7 throws off balance", 47, {1, 26, 1}, 47, "You are off-balance.", false},
	    // Power 0: temp 3.
	    {"closed door crashes open", 32, {2, 80}, FEAT_OPEN_DOOR, "The door crashes open!", false},
	    {"closed door holds", 32, {3, 0}, 32, "The door holds firm.", true},
	    // A locked door of strength 1 has power 1: temp 3 - 10 raised to 1.
	    {"locked 1 holds", 33, {1, 0}, 33, "The door holds firm.", true},
	    {"jammed 0 (power 0) crashes", 40, {2, 0}, FEAT_BROKEN_DOOR, "The door crashes open!", false},
	};
	p_ptr->stat_ind[A_STR] = 0;
	p_ptr->stat_ind[A_DEX] = 20;
	p_ptr->lev = 1;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		set_feat(EY, EX, c.feat);
		// An earlier case may have left the player paralysed.
		p_ptr->paralyzed = 0;
		p_ptr->command_arg = 3;
		aim_east();
		{
			ScriptedRand r;
			for (s32b v : c.rolls) r.push(v);
			do_cmd_bash();
			EXPECT_EQ(r.remaining(), 0u);
		}
		EXPECT_EQ(feat(EY, EX), c.feat_after);
		EXPECT_TRUE(InOrder(taken(), {"You smash into the door!", c.msg}));
		EXPECT_EQ(p_ptr->command_rep, c.more ? 2 : 0);
		EXPECT_EQ(p_ptr->energy_use, 100);
	}
	// The last roll of "off balance" was 1: paralysed for 2 + 1 turns.
	set_feat(EY, EX, 47);
	p_ptr->paralyzed = 0;
	aim_east();
	{
		ScriptedRand r({1, 26, 1});
		do_cmd_bash();
	}
	EXPECT_EQ(p_ptr->paralyzed, 3);
}

// A spike turns a door into a jammed one of its own strength plus 1. A plain door, 32, becomes 40
// + 1 = 41, and a lock of strength 1, 33, becomes 41 + 1 = 42. From 39 the sum would be 48, past
// the jammed doors, so it stops at 47. A door already at 47 stays there but still uses up a spike.
TEST_F(Doors, SpikesJamDoorsOneStepAtATime)
{
	carry_spikes(5);
	struct Step {
		int before, after;
	} steps[] = {{32, 41}, {41, 42}, {33, 42}, {39, 47}, {46, 47}, {47, 47}};
	int left = 5;
	for (const Step &s : steps) {
		// There are six steps but only five spikes to a stack, so the pack is filled again before
		// the last one.
		if (!left) carry_spikes(left = 5);
		SCOPED_TRACE(s.before);
		set_feat(EY, EX, s.before);
		// Spiking has no repeat: the count must be left where it is and not be turned into
		// command_rep.
		p_ptr->command_arg = 3;
		p_ptr->command_rep = 0;
		aim_east();
		do_cmd_spike();
		EXPECT_EQ(feat(EY, EX), s.after);
		EXPECT_EQ(p_ptr->energy_use, 100);
		EXPECT_EQ(p_ptr->command_rep, 0);  // no count taken
		EXPECT_EQ(p_ptr->command_arg, 3);
		left--;
		if (left) {
			// An empty stack leaves the slot cleared, so the number can be compared only while
			// spikes remain.
			EXPECT_EQ(inventory[0].number, left);
		} else {
			EXPECT_EQ(inventory[0].k_idx, 0);  // the last spike is gone
		}
		EXPECT_TRUE(InOrder(taken(), {"You jam the door with a spike."}));
	}
	p_ptr->command_arg = 0;
}

// The door goes from 32 to 41 and then to 42. The second spiking also shows that an already jammed
// door still counts as a candidate for easy_open.
TEST_F(Doors, SpikingTwiceGivesAJammedDoorOfStrengthTwo)
{
	HeadlessTerm t;
	carry_spikes(2);
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	aim_east();
	do_cmd_spike();
	// The second time the only door around answers the direction prompt.
	easy_open = true;
	p_ptr->command_dir = 0;
	// The '8' would point at the empty floor to the north; left unread, it shows that the door was
	// found without asking.
	t.script_keys("8");
	do_cmd_spike();
	EXPECT_EQ(t.keys_left(), 1);
	EXPECT_EQ(feat(EY, EX), 42);
	EXPECT_EQ(inventory[0].k_idx, 0);
}

// The lack of spikes is reported before any turn is spent, although a fitting door is there.
TEST_F(Doors, NoSpikesNoTurn)
{
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	aim_east();
	do_cmd_spike();
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_EQ(taken(), Msgs{"You have no spikes!"});
}

TEST_F(Doors, SpikingAMonsterAttacksItAndNeverDisturbs)
{
	carry_spikes(2);
	set_feat(EY, EX, FEAT_CLOSED_DOOR);
	cave_m_idx[EY][EX] = 1;
	// A count already running must survive the attack unchanged, neither lowered nor cleared.
	// Opening a door against a monster would have set it to 0.
	p_ptr->command_rep = 4;
	aim_east();
	do_cmd_spike();
	EXPECT_EQ(taken(), Msgs{"There is a monster in the way!"});
	EXPECT_EQ(p_ptr->command_rep, 4);
	// The blow takes the place of the spiking, so no spike is used and the door is not jammed.
	EXPECT_EQ(inventory[0].number, 2);
	EXPECT_EQ(feat(EY, EX), FEAT_CLOSED_DOOR);
	cave_m_idx[EY][EX] = 0;
	p_ptr->command_rep = 0;
}

}  // namespace
