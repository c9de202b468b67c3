// The debug commands on a real generated level with the headless display:
// counts and their defaults, the clamped jumps, the character editor, the
// hit-point reroll bounds, monsters placed, shown and deleted, artifacts
// made, the menu labels and the object tools' accept and ignore.
#include "files/debug.h"

#include "monsters/monster.h"
#include "objects/artifact.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "player/player.h"
#include "support/play_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Debug : public ::testing::Test {
protected:
	Debug() { game_.arrive(5, 4242); }

	// The debug command with a count and its keys.
	void run(int count, const std::string &keys)
	{
		p_ptr->command_arg = static_cast<s16b>(count);
		game_.term().script_keys(keys);
		do_cmd_debug();
	}

	PlayWorld game_;
	RandGuard keep_rand_;
};

TEST_F(Debug, JumpsAreClampedAndAskOnlyWithoutACount)
{
	run(200, "j");
	EXPECT_EQ(p_ptr->depth, 127);
	EXPECT_TRUE(p_ptr->leaving);
	EXPECT_TRUE(game_.said("You jump to dungeon level 127."));

	p_ptr->leaving = false;
	p_ptr->location = 3;
	// The default text is the current location; typing replaces it.
	run(0, std::string("J") + "40\r");
	EXPECT_EQ(p_ptr->location, 34);
	EXPECT_TRUE(game_.said("You jump to location 34."));

	p_ptr->leaving = false;
	run(0, "j\x1b");
	EXPECT_FALSE(p_ptr->leaving);
}

TEST_F(Debug, CountsDefaultAndAreWrittenBack)
{
	p_ptr->exp = p_ptr->max_exp = 100;
	run(0, "x");
	EXPECT_EQ(p_ptr->exp, 201);
	run(0, "z");  // zap with no count: distance 20
	EXPECT_EQ(p_ptr->command_arg, 20);
	run(-3, "u");
	EXPECT_EQ(p_ptr->command_arg, 255);
	run(0, "?\x1b");
	run(0, "%");
	EXPECT_TRUE(game_.said("That is not a valid debug command."));
}

TEST_F(Debug, ZapDeletesOnlyTheMonstersWithinTheDistance)
{
	int near = 0;
	int far = 0;
	for (int i = 1; i < m_max; i++) {
		if (!m_list[i].r_idx) continue;
		(m_list[i].cdis <= 5 ? near : far)++;
	}
	ASSERT_GT(far, 0);
	run(5, "z");
	for (int i = 1; i < m_max; i++) {
		if (m_list[i].r_idx) {
			EXPECT_GT(m_list[i].cdis, 5);
		}
	}
	EXPECT_EQ(m_cnt, far);
}

TEST_F(Debug, HitPointRerollEndsWithinItsBounds)
{
	p_ptr->hitdie = 10;
	for (u32b seed : {1u, 2u, 3u}) {
		Rand_state_init(seed);
		run(0, "h");
		EXPECT_GE(p_ptr->player_hp[PY_MAX_LEVEL - 1], 218);
		EXPECT_LE(p_ptr->player_hp[PY_MAX_LEVEL - 1], 331);
		EXPECT_EQ(p_ptr->player_hp[0], 10);
		for (int i = 1; i < PY_MAX_LEVEL; i++) EXPECT_GT(p_ptr->player_hp[i], p_ptr->player_hp[i - 1]);
	}
}

TEST_F(Debug, NamedMonstersAreCheckedAgainstTheRaceTable)
{
	run(0, "n");
	EXPECT_TRUE(game_.said("!r_idx"));
	run(z_info->r_max - 1, "n");
	EXPECT_TRUE(game_.said("Out of bounds"));
	const int before = m_cnt;
	run(1, "n");
	EXPECT_GE(m_cnt, before);
}

TEST_F(Debug, TheEditorClampsAndKeepsAnswersBeforeACancel)
{
	// STR 200 is clamped to 118, INT 1 to 3; the cancel at WIS keeps both.
	run(0, std::string("e") + "200\r" + "1\r" + "\x1b");
	EXPECT_EQ(p_ptr->stat_max[A_STR], 118);
	EXPECT_EQ(p_ptr->stat_cur[A_STR], 118);
	EXPECT_EQ(p_ptr->stat_max[A_INT], 3);
	EXPECT_EQ(p_ptr->stat_max[A_WIS], 14);

	// Every stat kept as it is, then negative gold becomes 0.
	run(0, std::string("e") + "\r\r\r\r\r\r" + "-5\r" + "\x1b");
	EXPECT_EQ(p_ptr->au, 0);
}

TEST_F(Debug, ArtifactsOutsideTheTableMakeNothing)
{
	const int objects = o_cnt;
	run(0, "C");
	run(z_info->a_max, "C");
	run(-1, "C");
	EXPECT_EQ(o_cnt, objects);
	// The first artifact of the data with a kind is made with its values.
	for (int a = 1; a < z_info->a_max; a++) {
		if (!a_info[a].name || !lookup_kind(a_info[a].tval, a_info[a].sval)) continue;
		const int cur = a_info[a].cur_num;
		run(a, "C");
		EXPECT_TRUE(game_.said("Allocated."));
		EXPECT_EQ(o_cnt, objects + 1);
		EXPECT_EQ(a_info[a].cur_num, cur);
		bool found = false;
		for (int i = 1; i < o_max; i++)
			if (o_list[i].k_idx && o_list[i].name1 == a) found = o_list[i].to_h == a_info[a].to_h;
		EXPECT_TRUE(found);
		break;
	}
}

TEST(DebugMenu, LabelsAndKeysMapBothWays)
{
	struct Row {
		int index;
		char label;
	};
	for (const Row &r : {Row{0, 'a'}, Row{19, 't'}, Row{20, 'A'}, Row{39, 'T'}, Row{40, '0'}, Row{56, '@'}}) {
		EXPECT_EQ(wiz_menu_label(r.index), r.label);
		EXPECT_EQ(wiz_menu_index(r.label), r.index);
	}
	for (char k : {'u', 'U', '~', ' '}) EXPECT_EQ(wiz_menu_index(k), -1) << k;
}

TEST_F(Debug, PlayingWithAnObjectChangesItOnlyOnAccept)
{
	inventory[0] = object_type{};
	object_prep(&inventory[0], lookup_kind(TV_SWORD, 1) ? lookup_kind(TV_SWORD, 1) : 1);
	inventory[0].number = 1;
	p_ptr->inven_cnt = 1;
	const object_type before = inventory[0];

	// Tweak pval to 7, then leave with Escape: nothing changes.
	run(0, std::string("o") + "a" + "t" + "7\r" + "\x1b" + "\x1b");
	EXPECT_EQ(inventory[0].pval, before.pval);
	EXPECT_TRUE(game_.said("Changes ignored."));

	// The same tweak accepted; a quantity of 0 becomes 1, then 99 is kept.
	run(0, std::string("o") + "a" + "t" + "7\r" + "\x1b" + "q" + "0\r" + "a");
	EXPECT_EQ(inventory[0].pval, 7);
	EXPECT_EQ(inventory[0].number, 1);
	run(0, std::string("o") + "a" + "q" + "99\r" + "a");
	EXPECT_EQ(inventory[0].number, 99);
	EXPECT_TRUE(game_.said("Changes accepted."));
}

}  // namespace
