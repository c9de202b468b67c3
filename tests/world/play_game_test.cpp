// play_game from the start-up checks to the end of the game: the order of
// its steps as they show (the wizard question after "Please wait...", the
// personal preference file after user.prf, the key-set flags after both),
// the level loop, death and cheating death, and the main window checks.
#include "world/dungeon.h"

#include "files/options.h"
#include "files/save.h"
#include "platform/main.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/play_world.h"
#include "world/command.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void write_user_file(const std::string &name, const std::string &text)
{
	const std::string path = std::string(VESKLAR_DIR_USER) + "/" + name;
	std::FILE *f = std::fopen(path.c_str(), "w");
	ASSERT_NE(f, nullptr) << path;
	std::fputs(text.c_str(), f);
	std::fclose(f);
}

// The position of the first text call that holds `text`, or -1.  Only the
// cells that changed are sent, so look for a part that is new.
int drawn_at(const HeadlessTerm &t, const std::string &text)
{
	const std::vector<std::string> calls = t.drawn();
	for (std::size_t i = 0; i < calls.size(); i++)
		if (calls[i].find(text) != std::string::npos) return static_cast<int>(i);
	return -1;
}

// A character that was loaded: it keeps its level and skips creation.
void load_test_character(PlayWorld &game, int depth)
{
	game.arrive(depth, 100, false);
	character_loaded = TRUE;
	game.term().clear_calls();
}

TEST(PlayGame, StepsComeInTheirOrder)
{
	PlayWorld game;
	load_test_character(game, 0);
	write_user_file("user.prf", "Y:ring_bell\nY:rogue_like_commands\nY:quick_messages\n");
	write_user_file("Tester.prf", "X:ring_bell\n");
	arg_wizard = TRUE;
	arg_force_original = TRUE;
	verify_special = TRUE;
	p_ptr->noscore = 0;
	// Escape at the end skips the predicted score.
	game.term().script_keys("y\x18\x1b");

	play_game(FALSE);

	const int wait = drawn_at(game.term(), "Please wait...");
	const int question = drawn_at(game.term(), "you sure you want to enter wizard mode?");
	ASSERT_GE(wait, 0);
	ASSERT_GE(question, 0);
	EXPECT_LT(wait, question);
	EXPECT_TRUE(p_ptr->wizard);
	EXPECT_EQ(p_ptr->noscore & NOSCORE_WIZARD, NOSCORE_WIZARD);
	// user.prf, then the character's own file, then the command line.
	EXPECT_TRUE(quick_messages);
	EXPECT_FALSE(ring_bell);
	EXPECT_FALSE(rogue_like_commands);
	EXPECT_STREQ(op_ptr->base_name, "Tester");

	EXPECT_TRUE(character_generated);
	EXPECT_EQ(character_icky, 0);
	EXPECT_FALSE(p_ptr->playing);
	EXPECT_FALSE(p_ptr->is_dead);
	EXPECT_EQ(game.term().keys_left(), 0);
	// Quitting alive saves, under the character's name.
	EXPECT_TRUE(std::filesystem::exists(savefile)) << savefile;
	EXPECT_EQ(std::filesystem::path(savefile).filename(), "Tester");
}

TEST(PlayGame, RoguelikeFlagWinsOverThePreferenceFiles)
{
	PlayWorld game;
	load_test_character(game, 0);
	write_user_file("Tester.prf", "X:rogue_like_commands\n");
	arg_force_roguelike = TRUE;
	game.term().script_keys("\x18\x1b");
	play_game(FALSE);
	EXPECT_TRUE(rogue_like_commands);
}

TEST(PlayGame, CheatingDeathBringsTheCharacterBackToTown)
{
	PlayWorld game;
	load_test_character(game, 3);
	p_ptr->wizard = TRUE;
	p_ptr->noscore = NOSCORE_WIZARD;
	p_ptr->chp = -1;
	p_ptr->word_recall = 15;
	p_ptr->poisoned = 20;
	p_ptr->food = 300;
	// "Die? " refused, then save and quit in the town.
	game.term().script_keys("n\x18\x1b");

	play_game(FALSE);

	EXPECT_FALSE(p_ptr->is_dead);
	EXPECT_EQ(p_ptr->depth, 0);
	EXPECT_EQ(p_ptr->chp, p_ptr->mhp);
	EXPECT_EQ(p_ptr->poisoned, 0);
	EXPECT_EQ(p_ptr->word_recall, 0);
	// Fed to 14999, less the meal of the town's first world step (turn 0,
	// a multiple of 100): twice the energy gain at normal speed.
	EXPECT_EQ(p_ptr->food, 14999 - 2 * 10);
	// Saving on the way out marks the character as alive again.
	EXPECT_STREQ(p_ptr->died_from, "(alive and well)");
	EXPECT_EQ(p_ptr->noscore & 0x0001, 0x0001);
	// "You invoke wizard mode and cheat death." is said while the character
	// is still dead, so it is never logged.
	EXPECT_TRUE(game.said("A tension leaves the air around you..."));
	EXPECT_FALSE(p_ptr->playing);
}

TEST(PlayGame, CheatedDeathHealsFeedsAndMarks)
{
	PlayWorld game;
	load_test_character(game, 3);
	p_ptr->is_dead = TRUE;
	p_ptr->chp = -4;
	p_ptr->csp = 0;
	p_ptr->food = 40;
	p_ptr->cut = 300;
	p_ptr->sc = 7;
	p_ptr->age = 30;

	cheat_death();

	EXPECT_FALSE(p_ptr->is_dead);
	EXPECT_TRUE(p_ptr->leaving);
	EXPECT_EQ(p_ptr->depth, 0);
	EXPECT_EQ(p_ptr->chp, p_ptr->mhp);
	EXPECT_EQ(p_ptr->csp, p_ptr->msp);
	EXPECT_EQ(p_ptr->cut, 0);
	EXPECT_EQ(p_ptr->food, 14999);
	// A social class resets the age before the year is added.
	EXPECT_EQ(p_ptr->sc, 0);
	EXPECT_EQ(p_ptr->age, 1);
	EXPECT_STREQ(p_ptr->died_from, "Cheating death");
	EXPECT_EQ(p_ptr->noscore & 0x0001, 0x0001);
}

TEST(PlayGame, AcceptedDeathEndsTheGame)
{
	PlayWorld game;
	load_test_character(game, 3);
	p_ptr->wizard = TRUE;
	p_ptr->chp = -1;
	// "Die? " accepted, then out of the post-mortem menu.
	game.term().script_keys("y\x1by");
	play_game(FALSE);
	EXPECT_TRUE(p_ptr->is_dead);
	EXPECT_EQ(p_ptr->depth, 3);
	EXPECT_EQ(game.term().keys_left(), 0);
}

TEST(PlayGame, DeathWithoutWizardModeAsksNothing)
{
	PlayWorld game;
	load_test_character(game, 3);
	p_ptr->chp = -1;
	cheat_live = FALSE;
	game.term().script_keys("\x1by");
	play_game(FALSE);
	EXPECT_TRUE(p_ptr->is_dead);
	// The only waits are the post-mortem menu and its question to quit.
	const std::vector<std::string> tops = game.term().rows_at_waits(0);
	ASSERT_EQ(tops.size(), 2u);
	EXPECT_EQ(tops[0].find("Die?"), std::string::npos);
	EXPECT_NE(game.term().rows_at_waits(23)[0].find("(i)nformation"), std::string::npos);
	EXPECT_NE(tops[1].find("Do you want to quit?"), std::string::npos);
}

TEST(PlayGameDeathTest, MainWindowMustHoldTheGameScreen)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	PlayWorld game;
	load_test_character(game, 0);
	{
		HeadlessTerm narrow(79, 24);
		EXPECT_EXIT(play_game(FALSE), ::testing::ExitedWithCode(1), "main window is too small");
	}
	{
		HeadlessTerm short_one(80, 23);
		EXPECT_EXIT(play_game(FALSE), ::testing::ExitedWithCode(1), "main window is too small");
	}
	term *main_window = vesklar_term[0];
	vesklar_term[0] = nullptr;
	EXPECT_EXIT(play_game(FALSE), ::testing::ExitedWithCode(1), "main window does not exist");
	vesklar_term[0] = main_window;
}

}  // namespace
