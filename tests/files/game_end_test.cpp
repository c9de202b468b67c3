// The end of a game on the headless display with scripted keys: the save
// and quit commands with their prompts, the living character's save and
// predicted score, the tombstone (with a cause of death too long for the
// stone), the winner's crown, the score entered at death, every key of the
// post-mortem menu, and close_game doing its work only once.
#include "files/game_end.h"

#include "files/game_end_world.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/store.h"
#include "platform/keycodes.h"
#include "platform/term.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string trim(std::string s)
{
	while (!s.empty() && s.back() == ' ') s.pop_back();
	return s;
}

// The 31 columns of the stone on a screen row.
std::string stone(const std::string &row)
{
	std::string padded = row + std::string(80, ' ');
	return padded.substr(11, 31);
}

std::string centred(const std::string &s)
{
	int len = static_cast<int>(s.size());
	return std::string(15 - len / 2, ' ') + s + std::string(16 - len + len / 2, ' ');
}

// The first kind of the library's object list, as an object.
object_type an_object()
{
	object_type o{};
	for (int k = 1; k < z_info->k_max; k++) {
		if (k_info[k].name) {
			object_prep(&o, k);
			break;
		}
	}
	return o;
}

// ---- The save command -----------------------------------------------------

TEST(SaveCommand, SaysSavingThenTheOutcomeAndTakesNoTime)
{
	EndWorld w;
	p_ptr->energy_use = 0;
	do_cmd_save_game();

	// "Saving game..." reaches the screen before the save is made.
	std::vector<std::string> drawn = w.term().drawn();
	ASSERT_FALSE(drawn.empty());
	EXPECT_EQ(drawn[0], "text 0,0 w \"Saving game...\"");
	// The save directory is missing: the save fails and the game goes on.
	EXPECT_EQ(trim(w.term().row_text(0)), "Saving game... failed!");
	EXPECT_STREQ(p_ptr->died_from, "(alive and well)");
	EXPECT_EQ(p_ptr->energy_use, 0);
	EXPECT_FALSE(p_ptr->is_dead);
}

// ---- The quit command -----------------------------------------------------

TEST(SuicideCommand, NeedsYesAndTheAtSignUnlessAWinnerRetires)
{
	struct Case {
		bool winner;
		std::string keys;
		bool quits;
	} cases[] = {
		{false, "y@", true},
		{false, "n", false},
		{false, "\x1b", false},
		{false, "yx", false},
		{false, "y\x1b", false},
		{true, "y", true},
		{true, "n", false},
	};
	for (const Case &c : cases) {
		EndWorld w;
		p_ptr->total_winner = c.winner;
		w.term().script_keys(c.keys);
		do_cmd_suicide();

		EXPECT_EQ(p_ptr->is_dead, c.quits) << c.keys;
		EXPECT_EQ(p_ptr->leaving, c.quits) << c.keys;
		EXPECT_EQ(p_ptr->playing, !c.quits) << c.keys;
		EXPECT_STREQ(p_ptr->died_from, c.quits ? "Quitting" : "(alive and well)") << c.keys;
		EXPECT_EQ(w.term().keys_left(), 0) << c.keys;

		std::vector<std::string> prompts = w.rows_at_waits(0);
		ASSERT_FALSE(prompts.empty());
		EXPECT_EQ(prompts[0], c.winner ? "Do you want to retire? [y/n]"
		                               : "Do you really want to quit? [y/n]");
		if (!c.winner && c.keys.size() == 2) {
			ASSERT_EQ(prompts.size(), 2u);
			EXPECT_EQ(prompts[1], "Please verify QUITTING by typing the '@' sign:");
		}
	}
}

// ---- A living character ---------------------------------------------------

TEST(CloseGame, TheLivingAreSavedAndMayLookAtTheirPredictedPlace)
{
	{
		EndWorld w;
		w.term().script_keys("\x1b");
		close_game();
		std::vector<std::string> at_wait = w.rows_at_waits(0);
		ASSERT_EQ(at_wait.size(), 1u);
		EXPECT_EQ(at_wait[0].substr(0, 22), "Saving game... failed!");
		EXPECT_EQ(at_wait[0].substr(40), "Press Return (or Escape).");
		EXPECT_EQ(highscore_fd, -1);
		EXPECT_EQ(character_icky, 0);
		EXPECT_FALSE(p_ptr->is_dead);
	}
	{
		EndWorld w;
		w.term().script_keys("\r\x1b");
		close_game();
		// The empty score file: the character's own entry, first.
		EXPECT_TRUE(w.shown(0, "Mirethorn Hall of Fame"));
		EXPECT_TRUE(w.shown(2, "  1.     1834  Tester the"));
		EXPECT_TRUE(w.scores().empty());
		EXPECT_EQ(highscore_fd, -1);
	}
}

TEST(CloseGame, DoesItsWorkOnce)
{
	EndWorld w;
	w.term().script_keys("\x1b");
	close_game();
	int waits = w.term().waits();
	w.term().clear_calls();

	close_game();
	EXPECT_EQ(w.term().waits(), waits);
	EXPECT_TRUE(w.term().drawn().empty());
	EXPECT_EQ(character_icky, 0);
}

// ---- Death ----------------------------------------------------------------

class DeathTest : public ::testing::Test {
protected:
	// The keys of a death up to the post-mortem menu: the failed death save
	// is acknowledged.
	static constexpr const char *kToMenu = " ";
	// Leaving the menu.
	static constexpr const char *kLeave = "\x1by";

	// The screen at the first wait of the post-mortem menu.
	std::vector<std::string> menu_screen() const
	{
		auto screens = w.term().screens_at_waits();
		for (const auto &s : screens)
			if (s[23].find("[(i)nformation") != std::string::npos) return s;
		ADD_FAILURE() << "the post-mortem menu was never shown";
		return std::vector<std::string>(24, std::string(80, ' '));
	}

	EndWorld w;
};

TEST_F(DeathTest, TheTombstoneShowsTheCharacterWithinTheStone)
{
	// A cause of death as long as the field allows.
	std::string cause(PY_DIED_FROM_LEN - 1, 'k');
	w.die(cause.c_str());
	w.term().script_keys(std::string(kToMenu) + kLeave);
	close_game();

	std::vector<std::string> s = menu_screen();
	EXPECT_EQ(stone(s[6]), centred("Tester"));
	EXPECT_EQ(stone(s[7]), centred("the"));
	EXPECT_EQ(stone(s[8]), centred(c_text + cp_ptr->title[(12 - 1) / 5]));
	EXPECT_EQ(stone(s[10]), centred(c_name + cp_ptr->name));
	EXPECT_EQ(stone(s[11]), centred("Level: 12"));
	EXPECT_EQ(stone(s[12]), centred("Exp: 1234"));
	EXPECT_EQ(stone(s[13]), centred("AU: 567"));
	EXPECT_EQ(stone(s[14]), centred("Killed on Level 5"));
	EXPECT_EQ(stone(s[15]), ("by " + cause).substr(0, 31));
	EXPECT_EQ(stone(s[17]), centred("Tue Nov 14 22:13:20 2023"));
	EXPECT_EQ(death_time, 1700000000);

	// The picture around the stone is whole: every line of it keeps its
	// right-hand edge, the long cause included.
	std::ifstream pic(w.lib_path("file/dead.txt"));
	std::string line;
	for (int row = 0; std::getline(pic, line) && row < 23; row++) {
		if (line.size() > 42) {
			EXPECT_EQ(s[static_cast<std::size_t>(row)].substr(42, line.size() - 42), line.substr(42))
				<< "row " << row;
		}
		EXPECT_EQ(s[static_cast<std::size_t>(row)].substr(0, 11), (line + std::string(11, ' ')).substr(0, 11))
			<< "row " << row;
	}
	EXPECT_EQ(trim(s[23]), " [(i)nformation, (m)essages, (f)ile dump, (v)iew scores, e(x)amine item, ESC]");
	EXPECT_TRUE(w.shown(0, "death save failed!"));
	EXPECT_EQ(highscore_fd, -1);
	EXPECT_EQ(character_icky, 0);
}

TEST_F(DeathTest, AWinnerIsCrownedAndTheStoneSaysMagnificent)
{
	p_ptr->total_winner = 1;
	p_ptr->exp = 10;
	p_ptr->lev = 3;
	w.die("Quitting");
	w.term().script_keys(std::string("k") + kToMenu + kLeave);
	close_game();

	auto screens = w.term().screens_at_waits();
	ASSERT_FALSE(screens.empty());
	const std::vector<std::string> &crown = screens[0];
	EXPECT_EQ(trim(crown[1]), std::string(34, ' ') + "#");
	EXPECT_EQ(trim(crown[5]), std::string(24, ' ') + ",,=$   \"$$$$$\"   $=,,");
	EXPECT_EQ(trim(crown[9]), std::string(22, ' ') + "\"$$        $$$        $$\"");
	EXPECT_EQ(trim(crown[12]), std::string(24, ' ') + "*#########*#########*");
	EXPECT_EQ(trim(crown[15]), std::string(26, ' ') + "Veni, Vidi, Vici!");
	EXPECT_EQ(trim(crown[16]), std::string(21, ' ') + "I came, I saw, I conquered!");
	EXPECT_EQ(trim(crown[17]), std::string(22, ' ') + "All Hail the Mighty King!");

	std::vector<std::string> s = menu_screen();
	EXPECT_EQ(stone(s[8]), centred("Magnificent"));
	EXPECT_EQ(stone(s[14]), centred("Killed on Level 0"));
	EXPECT_EQ(stone(s[15]), centred("by Ripe Old Age."));
	EXPECT_EQ(p_ptr->au, 567 + 10000000);
	EXPECT_EQ(p_ptr->lev, 12);
	EXPECT_EQ(p_ptr->exp, 1234);
	// A winner's score is entered whatever ended the game.
	ASSERT_EQ(w.scores().size(), 1u);
	EXPECT_STREQ(w.scores()[0].how, "Ripe Old Age");
}

TEST_F(DeathTest, TheScoreIsEnteredUnlessTheCharacterQuit)
{
	w.die("a kobold");
	w.term().script_keys(std::string(kToMenu) + kLeave);
	close_game();
	std::vector<high_score> list = w.scores();
	ASSERT_EQ(list.size(), 1u);
	EXPECT_STREQ(list[0].who, "Tester");
	EXPECT_STREQ(list[0].how, "a kobold");
	EXPECT_STREQ(list[0].day, "@20231114");
	EXPECT_EQ(score_idx, 0);
}

TEST(DeathScore, QuittingIsNotScored)
{
	EndWorld w;
	w.die("Quitting");
	w.term().script_keys(" \x20\x1by");
	close_game();
	EXPECT_TRUE(w.shown(0, "Score not registered due to quitting."));
	EXPECT_TRUE(w.scores().empty());
	EXPECT_EQ(score_idx, -1);
}

TEST_F(DeathTest, EverythingOwnedBecomesKnown)
{
	inventory[0] = an_object();
	inventory[INVEN_WIELD] = an_object();
	store_type &home = store[STORE_HOME];
	ASSERT_NE(home.stock, nullptr);
	home.stock[0] = an_object();
	home.stock_num = 1;
	w.die("a kobold");
	w.term().script_keys(std::string(kToMenu) + kLeave);
	close_game();

	for (const object_type *o : {&inventory[0], &inventory[INVEN_WIELD], &home.stock[0]}) {
		EXPECT_TRUE(o->ident & IDENT_FULLY);
		EXPECT_TRUE(o->ident & IDENT_KNOWN);
		EXPECT_TRUE(k_info[o->k_idx].aware);
	}
	EXPECT_EQ(inventory[1].k_idx, 0);
}

// ---- The post-mortem menu -------------------------------------------------

int g_infos;
std::vector<std::string> g_dumps;
errr g_dump_result;

void count_info() { g_infos++; }
errr record_dump(cptr name, bool full)
{
	g_dumps.push_back(std::string(name) + (full ? " full" : ""));
	return g_dump_result;
}

TEST_F(DeathTest, InformationAndMessagesCoverTheStoneAndGiveItBack)
{
	g_infos = 0;
	show_info_fn = count_info;
	w.die("a kobold");
	// 'i' and 'I', then the message browser left with Escape.
	w.term().script_keys(std::string(kToMenu) + "iIm\x1b" + kLeave);
	close_game();
	EXPECT_EQ(g_infos, 2);
	EXPECT_TRUE(w.shown(0, "Message Recall ("));
	// The stone comes back after each of them.
	const std::vector<std::string> after = w.term().screens_at_waits().back();
	EXPECT_EQ(stone(after[6]), centred("Tester"));
}

TEST_F(DeathTest, FileDumpOffersTheBaseNameAndKeepsInsideTheUserDirectory)
{
	g_dumps.clear();
	g_dump_result = 0;
	file_character_fn = record_dump;
	w.die("a kobold");
	std::string keys = kToMenu;
	keys += "f\r";         // the default name
	keys += " ";           // acknowledges "Character dump successful."
	keys += "F \r";        // begins with a blank: nothing
	keys += "f\x1b";       // cancelled: nothing
	keys += "f../x\r";     // leaves the user directory: refused
	keys += " ";           // acknowledges "Character dump failed!"
	keys += kLeave;
	w.term().script_keys(keys);
	close_game();

	EXPECT_EQ(g_dumps, (std::vector<std::string>{"Tester.txt"}));
	EXPECT_TRUE(w.shown(0, "File name: Tester.txt"));
	EXPECT_TRUE(w.shown(0, "Character dump successful."));
	EXPECT_TRUE(w.shown(0, "Character dump failed!"));
}

TEST_F(DeathTest, FailedDumpSaysSo)
{
	g_dumps.clear();
	g_dump_result = -1;
	file_character_fn = record_dump;
	w.die("a kobold");
	w.term().script_keys(std::string(kToMenu) + "f\r " + kLeave);
	close_game();
	EXPECT_EQ(g_dumps.size(), 1u);
	EXPECT_TRUE(w.shown(0, "Character dump failed!"));
}

TEST_F(DeathTest, ViewScoresHighlightsTheNewEntry)
{
	w.die("a kobold");
	w.term().script_keys(std::string(kToMenu) + "v\x1b" + kLeave);
	close_game();
	EXPECT_TRUE(w.shown(0, "Mirethorn Hall of Fame"));
	EXPECT_TRUE(w.shown(2, "  1.     1834  Tester the"));
	ASSERT_EQ(score_idx, 0);
}

TEST(DeathScore, WithoutAScoreFileTheMenuSaysSo)
{
	EndWorld w;
	std::remove(w.lib_path("apex/scores.raw").c_str());
	w.die("a kobold");
	// The failed death save, 'v' with its message, then leaving.
	w.term().script_keys(" v \x1by");
	close_game();
	EXPECT_TRUE(w.shown(0, "Score file unavailable."));
	EXPECT_EQ(score_idx, -1);
	EXPECT_EQ(highscore_fd, -1);
}

TEST_F(DeathTest, ExamineIdentifiesFullyUntilCancelled)
{
	inventory[0] = an_object();
	w.die("a kobold");
	// The prompt opens with the list shown; a plain object tells nothing:
	// "You see nothing special." waits; Escape ends the examining.
	w.term().script_keys(std::string(kToMenu) + "xa \x1b" + kLeave);
	close_game();
	EXPECT_EQ(w.term().keys_left(), 0);
	EXPECT_TRUE(inventory[0].ident & IDENT_FULLY);
	EXPECT_TRUE(w.shown(0, "Examining "));
	EXPECT_TRUE(w.shown(0, "(Inven: a-a, / for Equip, ESC) Examine which item?"));
}

TEST_F(DeathTest, EscapeAsksBeforeLeavingAndOtherKeysDoNothing)
{
	w.die("a kobold");
	w.term().script_keys(std::string(kToMenu) + "z\x1bn" + kLeave);
	close_game();
	EXPECT_EQ(w.term().keys_left(), 0);
	EXPECT_TRUE(w.shown(0, "Do you want to quit? [y/n]"));
	EXPECT_EQ(highscore_fd, -1);
}

} // namespace
