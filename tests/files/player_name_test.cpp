// The character's name: its checks, the base and save-file names derived
// from it, and random names.
#include "files/player_name.h"

#include "files/save.h"
#include "player/player.h"
#include "player/race_class.h"
#include "platform/input.h"
#include "platform/message.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/scripted_rand.h"
#include "support/temp_lib.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Puts a name in the shared op_ptr->full_name, runs the name code on it and reads back the full
// name, the base name and the save path. Setting the full name derives nothing by itself, so
// process_player_name must run before the other two are checked. Random names are steered by
// scripted draws, and the prompts by keys scripted into a headless terminal.
void set_name(cptr name)
{
	std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s", name);
}

} // namespace

TEST(PlayerName, BaseNameKeepsLettersAndDigitsOnly)
{
	GlobalGuard keep_options(*op_ptr);
	GlobalGuard keep_savefile(savefile);
	LibPathsGuard keep_paths;
	// The save path starts at the library root, so a fixed root makes the whole path predictable:
	// Bo gives /games/lib/save/Bo.
	init_file_paths("/games/lib/");
	// A character other than an ASCII letter or digit becomes an underscore, and the result stops
	// at eight characters. In ../../etc the six dots and slashes give six underscores, which
	// leaves room for just et.
	struct {
		cptr name;
		cptr base;
	} cases[] = {
		{"Ana Lu-Mara", "Ana_Lu_M"},
		{"Bo", "Bo"},
		{"R2-D2", "R2_D2"},
		{"../../etc", "______et"},
		{"\xe9t\xe9", "_t_"},
	};
	for (const auto &c : cases) {
		set_name(c.name);
		process_player_name(true);
		EXPECT_STREQ(op_ptr->base_name, c.base) << c.name;
		EXPECT_EQ(std::string(savefile), std::string("/games/lib/save/") + c.base) << c.name;
	}
}

TEST(PlayerName, WithoutSaveFileOnlyTheBaseNameChanges)
{
	GlobalGuard keep_options(*op_ptr);
	GlobalGuard keep_savefile(savefile);
	std::snprintf(savefile, sizeof(savefile), "%s", "kept");
	set_name("Kip");
	process_player_name(false);
	EXPECT_STREQ(op_ptr->base_name, "Kip");
	EXPECT_STREQ(savefile, "kept");
}

TEST(PlayerNameDeathTest, BadNamesEndTheProgram)
{
	// The statement runs in a child process, so neither the exit nor the changed name reaches this
	// one and no guard is needed. The name has sixteen characters, one above the limit.
	EXPECT_EXIT(
		{
			set_name("Sixteen chars!!!");
			process_player_name(false);
		},
		testing::ExitedWithCode(1), "The name 'Sixteen chars!!!' is too long!");
	// The expected text is a regular expression, so the parentheses are escaped.
	EXPECT_EXIT(
		{
			set_name("Bad\tname");
			process_player_name(false);
		},
		testing::ExitedWithCode(1), "Illegal control char \\(0x09\\) in player name");
}

TEST(PlayerName, EveryRandomNameIsAcceptedAsAName)
{
	GlobalGuard keep_player(*p_ptr);
	GlobalGuard keep_options(*op_ptr);
	// Every pair of words the generator can choose, for each kind of name.
	for (byte race : {byte{0}, byte{RACE_SAYAJIN}, byte{RACE_NO_HUNGER}, byte{RACE_HENTENTMON}}) {
		for (byte sex : {byte{0}, byte{1}}) {
			for (s32b first = 0; first < 20; first++) {
				for (s32b second = 0; second < 20; second++) {
					p_ptr->prace = race;
					p_ptr->psex = sex;
					ScriptedRand script{first, second};
					// An empty name makes process_player_name choose a random one, even when it is
					// told to leave the save file alone.
					op_ptr->full_name[0] = '\0';
					process_player_name(false);
					std::size_t len = std::strlen(op_ptr->full_name);
					EXPECT_GT(len, 0u);
					EXPECT_LE(len, static_cast<std::size_t>(PLAYER_NAME_MAX)) << op_ptr->full_name;
				}
			}
		}
	}
}

TEST(PlayerName, RandomNamesFollowTheRace)
{
	GlobalGuard keep_player(*p_ptr);
	GlobalGuard keep_options(*op_ptr);
	p_ptr->prace = 0;
	p_ptr->psex = 1;
	{
		ScriptedRand script{0, 0};
		generate_name();
	}
	// A family name, a blank, a first name.
	EXPECT_NE(std::strchr(op_ptr->full_name, ' '), nullptr) << op_ptr->full_name;

	p_ptr->prace = RACE_SAYAJIN;
	{
		// One draw settles the name for this race, against two for the family and first name
		// above.
		ScriptedRand script{0};
		generate_name();
	}
	EXPECT_EQ(std::strchr(op_ptr->full_name, ' '), nullptr) << op_ptr->full_name;
}

// The guards are members, so they copy the globals before SetUp changes them and put them back
// after the test body. The terminal is declared last and so is destroyed first.
class NamePrompts : public ::testing::Test {
protected:
	void SetUp() override
	{
		inkey_xtra = inkey_base = inkey_scan = inkey_flag = false;
		inkey_next = nullptr;
		msg_flag = false;
		set_name("Old Name");
		process_player_name(false);
	}

	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(msg_flag)> keep_flag_{msg_flag};
	HeadlessTerm t_{80, 24};
};

TEST_F(NamePrompts, ANewNameDerivesItsBaseNameAndEscapeKeepsTheOld)
{
	t_.script_keys("Ana Lu-Mara\r");
	get_name();
	EXPECT_STREQ(op_ptr->full_name, "Ana Lu-Mara");
	EXPECT_STREQ(op_ptr->base_name, "Ana_Lu_M");
	EXPECT_EQ(t_.rows_at_waits(0).front(), "Enter a name for your character: Old Name");

	// Escape throws away the letters already typed, so the name from the first prompt stays.
	t_.script_keys("Zed\x1b");
	get_name();
	EXPECT_STREQ(op_ptr->full_name, "Ana Lu-Mara");

	// Fifteen characters fit; the sixteenth rings the bell.
	t_.script_keys("ABCDEFGHIJKLMNOP\r");
	get_name();
	EXPECT_STREQ(op_ptr->full_name, "ABCDEFGHIJKLMNO");
	EXPECT_STREQ(op_ptr->base_name, "ABCDEFGH");
}

TEST_F(NamePrompts, TheMechaNamesHaveDefaultsAndEscapeEndsBothQuestions)
{
	struct Case {
		std::string keys;
		cptr mecha;
		cptr gun;
	} cases[] = {
		{"\r\r", "Mecha", "machine gun"},
		{"Rex\rBlaster\r", "Rex", "Blaster"},
		{"\x1b", "old mecha", "old gun"},
		{"Rex\r\x1b", "Rex", "old gun"},
	};
	for (const Case &c : cases) {
		// Both names are reset for each case, so an old name in the result shows a question that
		// was not answered.
		std::snprintf(p_ptr->temp_mecha_name, sizeof(p_ptr->temp_mecha_name), "%s", "old mecha");
		std::snprintf(p_ptr->temp_mecha_gun_name, sizeof(p_ptr->temp_mecha_gun_name), "%s", "old gun");
		// An empty answer, not the default, gives the fallback name.
		if (c.keys == "\r\r") p_ptr->temp_mecha_name[0] = p_ptr->temp_mecha_gun_name[0] = '\0';
		t_.script_keys(c.keys);
		get_mecha_info();
		EXPECT_STREQ(p_ptr->temp_mecha_name, c.mecha) << c.keys;
		EXPECT_STREQ(p_ptr->temp_mecha_gun_name, c.gun) << c.keys;
		EXPECT_EQ(t_.keys_left(), 0) << c.keys;
	}
	std::vector<std::string> prompts = t_.rows_at_waits(0);
	ASSERT_GE(prompts.size(), 2u);
	EXPECT_EQ(prompts[0], "Enter a name for your mecha:");
	EXPECT_EQ(prompts[1], "Enter a name for your mecha weapon:");
}
