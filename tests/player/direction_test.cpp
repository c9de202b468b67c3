// Directions and the target record: keys to directions through the
// keymaps, confusion, the repeatable and the aiming prompts, and when a
// monster or a grid may be and stays the target.
#include "player/direction.h"

#include "files/options.h"
#include "platform/input.h"
#include "platform/memory.h"
#include "player/look.h"
#include "player/player.h"
#include "player/player_world.h"
#include "player/target.h"
#include "support/scripted_rand.h"
#include "world/cave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Msgs = std::vector<std::string>;

// Only the signs of the two differences matter, not how steep the way is: from (5, 5) to (6, 20)
// is one row down and fifteen columns right, and still gives 3. Rows grow downwards, so a larger y
// means 2. The grid itself gives 5.
TEST(Direction, MotionTowardAnotherGrid)
{
	struct Case { int y2; int x2; int dir; };
	const Case cases[] = {
		{5, 5, 5}, {5, 9, 6}, {5, 1, 4}, {1, 5, 8}, {9, 5, 2},
		{9, 9, 3}, {9, 1, 1}, {1, 9, 9}, {1, 1, 7}, {6, 20, 3},
	};
	for (const Case &c : cases) EXPECT_EQ(motion_dir(5, 5, c.y2, c.x2), c.dir) << c.y2 << "," << c.x2;
}

// Fixture with a small room whose '@' stands at (2, 3). The tests rewrite the keymap of 'h', a
// global table, so the original entries are kept and put back afterwards.
class Directions : public PlayerWorld {
protected:
	Directions()
	{
		lay({
			"#######",
			"#.....#",
			"#..@..#",
			"#.....#",
			"#######",
		});
		// The pointers are saved before a test can replace them. The cast keeps the index
		// non-negative where char is signed.
		for (int m = 0; m < KEYMAP_MODES; m++) saved_h_[m] = keymap_act[m][static_cast<byte>('h')];
	}
	~Directions() override
	{
		for (int m = 0; m < KEYMAP_MODES; m++) {
			// A pointer that differs from the saved one was made by keymap() and is freed here.
			// The saved one must not be freed, because it goes back into the table.
			if (keymap_act[m][static_cast<byte>('h')] != saved_h_[m]) string_free(keymap_act[m][static_cast<byte>('h')]);
			keymap_act[m][static_cast<byte>('h')] = saved_h_[m];
		}
	}
	// Stores a fresh copy without freeing the entry it overwrites, so a test that sets the same
	// mode twice has to free the first string itself.
	void keymap(int mode, const char *act) { keymap_act[mode][static_cast<byte>('h')] = string_make(act); }

	// A fresh command: nothing stored to repeat, no direction given.
	void fresh_command()
	{
		// With both count and position at 0, there is no stored direction to replay.
		repeat__cnt = repeat__idx = 0;
		p_ptr->command_dir = 0;
	}

	cptr saved_h_[KEYMAP_MODES];
};

// A digit names its own direction, except 5 and 0. Any other key is looked up in the keymap of the
// active mode, and the digits in its action decide: "12;3" gives 3, because a later digit
// overrides an earlier one.
TEST_F(Directions, KeysNameDirectionsThroughTheActiveKeymap)
{
	EXPECT_EQ(target_dir('7'), 7);
	EXPECT_EQ(target_dir('5'), 0) << "5 is no direction here";
	EXPECT_EQ(target_dir('0'), 0);
	EXPECT_EQ(target_dir('h'), 0) << "no keymap";

	keymap(KEYMAP_MODE_ORIG, ";4");
	keymap(KEYMAP_MODE_ROGUE, "12;3");
	EXPECT_EQ(target_dir('h'), 4);
	rogue_like_commands = true;
	EXPECT_EQ(target_dir('h'), 3) << "the last digit of the action";
	// Frees the "12;3" string before the next call overwrites the only pointer to it.
	string_free(keymap_act[KEYMAP_MODE_ROGUE][static_cast<byte>('h')]);
	keymap(KEYMAP_MODE_ROGUE, ";5");
	EXPECT_EQ(target_dir('h'), 0);
}

TEST_F(Directions, ConfusionTurnsThreeStepsInFour)
{
	int dir = 8;
	EXPECT_FALSE(confuse_dir(&dir)) << "not confused";
	EXPECT_EQ(dir, 8);

	p_ptr->confused = 5;
	{
		// 74 is the highest roll that turns the step; 3 then picks ddd[3], which is 4.
		ScriptedRand r{74, 3};
		EXPECT_TRUE(confuse_dir(&dir));
		EXPECT_EQ(dir, 4);
	}
	{
		// 75 is the lowest roll that leaves the direction alone, so dir is still 4 from the block
		// before.
		ScriptedRand r{75};
		EXPECT_FALSE(confuse_dir(&dir));
		EXPECT_EQ(dir, 4);
	}
	{
		// The random way may be the chosen one: no change, no message.
		ScriptedRand r{0, 3};
		EXPECT_FALSE(confuse_dir(&dir));
	}
	{
		// Aiming at the target is always scrambled, without the 75 roll.
		dir = 5;
		ScriptedRand r{6};
		EXPECT_TRUE(confuse_dir(&dir));
		EXPECT_EQ(dir, 9);
		EXPECT_EQ(r.ranges(), (std::vector<s32b>{8}));
	}
	// Four calls were made while confused, but only the two that changed the direction produced a
	// message.
	EXPECT_EQ(said(), (Msgs{"You are confused.", "You are confused."}));
}

TEST_F(Directions, TheRepeatableDirectionPrompt)
{
	fresh_command();
	int dir = 0;
	// 'x' is no direction and 5 is refused by this prompt, so each costs a complaint and a bell
	// before 3 is accepted. That makes three prompts in all.
	term_.script_keys("x53");
	ASSERT_TRUE(get_rep_dir(&dir));
	EXPECT_EQ(dir, 3);
	EXPECT_EQ(p_ptr->command_dir, 3);
	EXPECT_EQ(prompts(), (Msgs{"Direction (Escape to cancel)?", "Direction (Escape to cancel)?",
	                           "Direction (Escape to cancel)?"}));
	EXPECT_EQ(said(), (Msgs{"Illegal repeatable direction!", "Illegal repeatable direction!"}));
	EXPECT_EQ(term_.bells(), 2);

	// Given with the command: no question.
	repeat__cnt = repeat__idx = 0;
	p_ptr->command_dir = 2;
	ASSERT_TRUE(get_rep_dir(&dir));
	EXPECT_EQ(dir, 2);

	// Repeating the command takes the stored direction.
	repeat__idx = 0;
	p_ptr->command_dir = 0;
	ASSERT_TRUE(get_rep_dir(&dir));
	EXPECT_EQ(dir, 2);

	// A stored direction that is none is asked for afresh (5, the grid
	// underfoot, is one).
	repeat__cnt = repeat__idx = 0;
	// 10 lies just past the valid directions. The position is rewound after the push so that the
	// next call reads it, rejects it and falls back to the prompt, which Escape then cancels.
	repeat_push(10);
	repeat__idx = 0;
	term_.script_keys("\x1b");
	EXPECT_FALSE(get_rep_dir(&dir));
	EXPECT_EQ(dir, 0);
}

TEST_F(Directions, TheAimingPromptAndTheTarget)
{
	fresh_command();
	int dir = 0;
	// A leftover value, to show that get_aim_dir clears it even when the prompt is cancelled.
	project_length = 7;
	// Without a target 5 is illegal here, so the prompt asks again and Escape ends it.
	term_.script_keys("5\x1b");
	EXPECT_FALSE(get_aim_dir(&dir));
	EXPECT_EQ(project_length, 0);
	EXPECT_EQ(said(), (Msgs{"Illegal aim direction!"}));
	EXPECT_EQ(prompts().front(), "Direction ('*' to choose a target, Escape to cancel)?");

	const s16b m = monster(1, 5);
	target_set_monster(m);
	ASSERT_TRUE(target_okay());
	fresh_command();
	// Clearing the old prompts makes front() below the one shown now that a target exists.
	prompts().clear();
	// 't' stands for the current target and is returned as direction 5.
	term_.script_keys("t");
	ASSERT_TRUE(get_aim_dir(&dir));
	EXPECT_EQ(dir, 5);
	EXPECT_EQ(prompts().front(), "Direction ('5' for target, '*' to re-target, Escape to cancel)?");

	// With use_old_target the target is taken without a question.
	fresh_command();
	use_old_target = true;
	ASSERT_TRUE(get_aim_dir(&dir));
	EXPECT_EQ(dir, 5);

	// Repeated: the stored 5 stands only while the target does.
	repeat__idx = 0;
	use_old_target = false;
	p_ptr->command_dir = 0;
	// An unseen monster can't be a target, so the stored 5 no longer holds and the prompt reads
	// the '6'. No key left over shows that the question was asked.
	m_list[m].ml = false;
	term_.script_keys("6");
	ASSERT_TRUE(get_aim_dir(&dir));
	EXPECT_EQ(dir, 6);
	EXPECT_EQ(term_.keys_left(), 0);
}

// An aim skips the roll of 75 that can spare a step: each call here draws a single number, the
// index into ddd.
TEST_F(Directions, AConfusedAimIsAlwaysRandom)
{
	fresh_command();
	p_ptr->confused = 5;
	int dir = 0;
	term_.script_keys("6");
	// Stays in place for both aims; the second roll is pushed just before it is needed.
	ScriptedRand r{2};
	ASSERT_TRUE(get_aim_dir(&dir));
	EXPECT_EQ(dir, 6) << "ddd[2] is the chosen way: no message";
	EXPECT_EQ(said(), (Msgs{}));

	fresh_command();
	term_.script_keys("6");
	r.push(0);
	ASSERT_TRUE(get_aim_dir(&dir));
	EXPECT_EQ(dir, 2);
	// The record keeps the 6 the player chose, although the shot itself goes to ddd[0], which is
	// 2.
	EXPECT_EQ(p_ptr->command_dir, 6);
	EXPECT_EQ(said(), (Msgs{"You are confused."}));
}

TEST_F(Directions, AMonsterTargetLastsWhileItCanBeAimedAt)
{
	const s16b m = monster(1, 5);
	target_set_monster(m);
	EXPECT_EQ(p_ptr->target_set, 1);
	EXPECT_EQ(p_ptr->target_who, m);

	// The target follows the monster.
	monster_swap(1, 5, 3, 5);
	// Row and column are read only after target_okay has been called and has accepted the target
	// at its new place.
	EXPECT_TRUE(target_okay());
	EXPECT_EQ(p_ptr->target_row, 3);
	EXPECT_EQ(p_ptr->target_col, 5);

	// Each spoil function takes away one condition for aiming. The lambdas capture nothing, so
	// they convert to plain function pointers.
	struct Case { const char *why; void (*spoil)(s16b m); };
	const Case cases[] = {
		{"out of sight", [](s16b i) { m_list[i].ml = false; }},
		{"behind a wall", [](s16b i) { cave_set_feat(2, 4, FEAT_GRANITE); m_list[i].fy = 2; m_list[i].fx = 5; }},
		{"hallucinating", [](s16b) { p_ptr->image = 10; }},
		{"dead", [](s16b i) { m_list[i].r_idx = 0; }},
	};
	for (const Case &c : cases) {
		// Room, monster and hallucination start afresh for each case; a wall or an image timer
		// left from an earlier one would make a later case fail for the wrong reason.
		lay({"#######", "#.....#", "#..@..#", "#.....#", "#######"});
		p_ptr->image = 0;
		const s16b k = monster(2, 5);
		target_set_monster(k);
		// The target must be good beforehand, otherwise the refusals after spoil() would prove
		// nothing.
		ASSERT_TRUE(target_okay()) << c.why;
		c.spoil(k);
		EXPECT_FALSE(target_okay()) << c.why;
		EXPECT_FALSE(target_able(k)) << c.why;
	}
	// Index 0 and a negative index are no monsters, and 8 and 300 lie beyond the few made in this
	// test.
	for (int bad : {0, -1, 8, 300}) EXPECT_FALSE(target_able(bad)) << bad;

	// An untargetable monster clears the whole target.
	p_ptr->target_row = 9;
	target_set_monster(0);
	EXPECT_EQ(p_ptr->target_set, 0);
	EXPECT_EQ(p_ptr->target_row, 0);
	EXPECT_EQ(p_ptr->target_col, 0);
}

// Rows 1 to 64 and columns 1 to 196 are accepted. The border itself, at row 0 or 65 and column 0
// or 197, is refused.
TEST_F(Directions, AGridTargetLiesStrictlyInsideTheLevel)
{
	struct Case { int y; int x; bool set; };
	const Case cases[] = {
		{0, 10, false}, {65, 10, false}, {10, 0, false}, {10, 197, false},
		{64, 196, true}, {1, 1, true},
	};
	for (const Case &c : cases) {
		// Starts with a target set, so a refused grid has to clear it and not just leave it alone.
		p_ptr->target_set = 1;
		target_set_location(c.y, c.x);
		EXPECT_EQ(p_ptr->target_set != 0, c.set) << c.y << "," << c.x;
		EXPECT_EQ(p_ptr->target_row, c.set ? c.y : 0);
		EXPECT_EQ(p_ptr->target_who, 0);
	}
	// A grid target stays usable whatever stands there.
	target_set_location(2, 2);
	// Hallucination spoils a monster target but has no effect on a grid target.
	p_ptr->image = 5;
	EXPECT_TRUE(target_okay());
}

}  // namespace
