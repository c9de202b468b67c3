// The character's name: its checks, the base and save-file names derived
// from it, and random names.
#include "files/player_name.h"

#include "files/save.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/scripted_rand.h"
#include "support/temp_lib.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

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
	init_file_paths("/games/lib/");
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
	EXPECT_EXIT(
		{
			set_name("Sixteen chars!!!");
			process_player_name(false);
		},
		testing::ExitedWithCode(1), "The name 'Sixteen chars!!!' is too long!");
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
		ScriptedRand script{0};
		generate_name();
	}
	EXPECT_EQ(std::strchr(op_ptr->full_name, ' '), nullptr) << op_ptr->full_name;
}
