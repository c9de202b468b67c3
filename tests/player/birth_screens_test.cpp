// Character creation driven by scripted keys on the headless screen: the
// five questions with their answers, refusals, help and random choices, the
// options prompt, bought and rolled stats, the auto-roller, 'S' and 'Q',
// the confirmation, the starting kit of every class and the clearing.
#include "player/birth.h"

#include "files/options.h"
#include "magic/spell_types.h"
#include "monsters/lore.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "player/birth_world.h"
#include "player/race_class.h"
#include "support/scripted_rand.h"
#include "world/info.h"
#include "world/quest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The answers of a whole creation after the questions: no options, the
// first roll, the name, and on.
const std::string kAcceptRoll = "n\x1b" "Ann\r\x1b";

std::string at(const std::vector<std::string> &screen, int row, int col, std::size_t n)
{
	return screen.at(row).substr(col, n);
}

// The pack slot holding (tval, sval), or -1.
int pack_slot(int tval, int sval)
{
	for (int i = 0; i < INVEN_PACK; i++)
		if (inventory[i].k_idx && inventory[i].tval == tval && inventory[i].sval == sval) return i;
	return -1;
}

}  // namespace

TEST(BirthScreens, QuestionsListTheirAnswersAndRefuseOthers)
{
	BirthWorld w;
	// Sex: two refusals, then male; race elf; class mage; style: help,
	// then wind; game type quest; options: a refusal, then no.
	w.term().script_keys("xcbbb?\x1b" "cbxn\x1b" "Ann\r\x1b");
	player_birth();
	EXPECT_EQ(w.term().bells(), 3);
	EXPECT_EQ(p_ptr->psex, 1);
	EXPECT_EQ(p_ptr->prace, 1);
	EXPECT_EQ(p_ptr->pclass, 1);
	EXPECT_EQ(p_ptr->pgroove, GROOVE_WIND);
	EXPECT_EQ(p_ptr->what_game_type, GAME_QUEST);
	EXPECT_EQ(sp_ptr, &sex_info[1]);
	EXPECT_EQ(rp_ptr, &p_info[1]);
	EXPECT_EQ(cp_ptr, &c_info[1]);
	EXPECT_EQ(mp_ptr, &c_info[1].spells);

	const auto sex = w.screen_with(20, "Choose a sex");
	ASSERT_FALSE(sex.empty());
	EXPECT_EQ(trim_right(sex[10]), "     Please answer the following questions.  Most of the questions");
	EXPECT_EQ(trim_right(sex[13]), "     and '?' for help.  Note that 'Q' and 'S' must be capitalized.");
	EXPECT_EQ(trim_right(sex[15]), "     Your 'sex' does not have any significant gameplay effects.");
	EXPECT_EQ(trim_right(sex[20]), "  Choose a sex (a-b, or * for random):");
	EXPECT_EQ(trim_right(sex[21]), "  a) Female      b) Male");

	const auto race = w.screen_with(20, "Choose a race");
	ASSERT_FALSE(race.empty());
	EXPECT_EQ(trim_right(race[3]), " Sex    Male");
	EXPECT_EQ(trim_right(race[15]), "     Your 'race' determines various intrinsic factors and bonuses.");
	EXPECT_EQ(trim_right(race[20]), "  Choose a race (a-j, or * for random):");
	EXPECT_EQ(at(race, 21, 2, 8), "a) Human");
	EXPECT_EQ(at(race, 21, 17, 6), "b) Elf");
	EXPECT_EQ(at(race, 22, 2, 2), "f)");

	const auto cls = w.screen_with(20, "Choose a class");
	ASSERT_FALSE(cls.empty());
	EXPECT_EQ(trim_right(cls[4]), " Race   Elf");
	EXPECT_EQ(trim_right(cls[16]), "     Any entries with a (*) should only be used by advanced players.");
	// The elf suits classes 1, 2, 3, 5 and 6; classes 8 and 9 suit no race.
	EXPECT_EQ(at(cls, 21, 2, 14), "a) Warrior (*)");
	EXPECT_EQ(at(cls, 21, 20, 8), "b) Mage ");
	EXPECT_EQ(at(cls, 22, 2, 2), "e)");
	EXPECT_EQ(trim_right(cls[23].substr(0, 40)), "  i) Chi Warrior (*)j) Ninja (*)");

	const auto style = w.screen_with(20, "Choose a Style");
	ASSERT_FALSE(style.empty());
	EXPECT_EQ(trim_right(style[5]), " Class  Mage");
	EXPECT_EQ(trim_right(style[20]), "  Choose a Style (a-f, or * for random):");
	EXPECT_EQ(trim_right(style[21]), "  a) Fire        b) Water       c) Wind        d) Metal       e) Drunk");
	EXPECT_EQ(trim_right(style[22]), "  f) Sand");

	const auto game = w.screen_with(20, "Choose a Game Type");
	ASSERT_FALSE(game.empty());
	EXPECT_EQ(trim_right(game[6]), " Style  Wind");
	EXPECT_EQ(trim_right(game[15]), "     What type of game do you wish to play?");
	EXPECT_EQ(trim_right(game[21]), "  a) Classical   b) Quest");

	const auto options = w.screen_with(20, "Modify options");
	ASSERT_FALSE(options.empty());
	EXPECT_EQ(trim_right(options[15]), "     You can change your options at any time, but the 'Birth' options");
	EXPECT_EQ(trim_right(options[16]), "     must be changed now to affect the birth of this character.");
	EXPECT_EQ(trim_right(options[20]), "  Modify options (y/n)?");

	// The help was shown over the style question, and the question again
	// after it.
	int help_at = -1, style_after = -1;
	const auto all = w.screens();
	for (int i = 0; i < static_cast<int>(all.size()); i++) {
		if (help_at < 0 && all[i][23].find("[Press a Number, or ESC to exit.]") != std::string::npos) help_at = i;
		if (help_at >= 0 && style_after < 0 && all[i][20].find("Choose a Style") != std::string::npos)
			style_after = i;
	}
	EXPECT_GE(help_at, 0);
	EXPECT_GT(style_after, help_at);

	const auto confirm = w.screen_with(23, "to suicide");
	ASSERT_FALSE(confirm.empty());
	EXPECT_EQ(confirm[23], std::string(10, ' ') + "['Q' to suicide, 'S' to start over, or ESC to continue]" +
	                           std::string(15, ' '));
	EXPECT_EQ(at(confirm, 2, 1, 10), "Name   Ann");

	// This character's messages are set apart from earlier ones.
	const std::vector<std::string> separator = {" ", "  ", "====================", "  ", " "};
	for (int age = 0; age < 5; age++) EXPECT_EQ(message_str(static_cast<s16b>(age)), separator[4 - age]);
}

TEST(BirthScreens, AnAcceptedRandomCharacterIsComplete)
{
	for (u32b seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
		BirthWorld w(seed);
		w.term().script_keys("*****" + kAcceptRoll);
		player_birth();
		const int hd = p_ptr->hitdie;
		EXPECT_EQ(hd, rp_ptr->r_mhp + cp_ptr->c_mhp) << seed;
		EXPECT_EQ(p_ptr->player_hp[0], hd) << seed;
		EXPECT_GE(p_ptr->player_hp[49], 150 * (hd - 1) / 8 + 50) << seed;
		EXPECT_LE(p_ptr->player_hp[49], 250 * (hd - 1) / 8 + 50) << seed;
		EXPECT_GT(p_ptr->mhp, 0) << seed;
		EXPECT_EQ(p_ptr->chp, p_ptr->mhp) << seed;
		EXPECT_EQ(p_ptr->csp, p_ptr->msp) << seed;
		EXPECT_GE(p_ptr->sc, 1) << seed;
		EXPECT_LE(p_ptr->sc, 100) << seed;
		EXPECT_GE(p_ptr->au, 100) << seed;
		EXPECT_GT(p_ptr->age, rp_ptr->b_age) << seed;
		EXPECT_NE(p_ptr->history[0][0], '\0') << seed;
		EXPECT_EQ(p_ptr->lev, 1) << seed;
		EXPECT_EQ(p_ptr->food, 9999) << seed;
		EXPECT_GE(pack_slot(TV_FOOD, SV_FOOD_35), 0) << seed;
		EXPECT_GE(pack_slot(TV_LITE, SV_LITE_TORCH), 0) << seed;
		// A random class always suits the race.
		ASSERT_LT(p_ptr->pclass, 8) << seed;
		EXPECT_TRUE(rp_ptr->choice & (1U << p_ptr->pclass)) << seed;
		EXPECT_STREQ(op_ptr->full_name, "Ann") << seed;
	}
}

TEST(BirthScreens, EscapeAndStarChooseAtRandom)
{
	BirthWorld w;
	// Sex male; race elf; class: warrior and chi warrior do not suit the
	// elf, the mimic does; style drunk; game type classical.
	ScriptedRand dice({1, 1, 0, 8, 5, 4, 0});
	w.term().script_keys("\x1b*\x1b\x1b*" + kAcceptRoll);
	player_birth();
	const std::vector<s32b> ranges(dice.ranges().begin(), dice.ranges().begin() + 7);
	EXPECT_EQ(ranges, (std::vector<s32b>{2, 10, 10, 10, 10, 6, 2}));
	EXPECT_EQ(p_ptr->psex, 1);
	EXPECT_EQ(p_ptr->prace, 1);
	EXPECT_EQ(p_ptr->pclass, CLASS_MIMIC);
	EXPECT_EQ(p_ptr->pgroove, GROOVE_DRUNK);
	EXPECT_EQ(p_ptr->what_game_type, GAME_CLASSICAL);
}

TEST(BirthScreens, ARaceThatMarksNoClassStillGetsARandomOne)
{
	BirthWorld w;
	p_info[0].choice = 0;
	ScriptedRand dice({9});
	w.term().script_keys("aa\x1b" "aa" + kAcceptRoll);
	player_birth();
	EXPECT_EQ(p_ptr->pclass, CLASS_NINJA);
	const auto cls = w.screen_with(20, "Choose a class");
	EXPECT_EQ(at(cls, 21, 2, 14), "a) Warrior (*)");
}

TEST(BirthScreens, CapitalSStartsOverFromEveryStep)
{
	BirthWorld w;
	w.term().script_keys("baS");              // at the class question
	w.term().script_keys("aaaaaS");           // at the options
	w.term().script_keys("aaaaanS");          // at the roll
	w.term().script_keys("aaaaan\x1b" "Ann\rS");  // at the confirmation
	w.term().script_keys("bbbab" "n\x1b" "Bo\r\x1b");
	player_birth();
	int intros = 0;
	bool was_intro = false;
	for (const auto &s : w.screens()) {
		const bool intro = s[10].find("Please answer") != std::string::npos && s[20].find("Choose a sex") != std::string::npos;
		if (intro && !was_intro) intros++;
		was_intro = intro;
	}
	EXPECT_EQ(intros, 5);
	// Each restart cleared the screen: the sex question shows no earlier
	// answers.
	for (const auto &s : w.screens()) {
		if (s[20].find("Choose a sex") != std::string::npos) {
			EXPECT_EQ(trim_right(s[4]), "");
		}
	}
	EXPECT_EQ(p_ptr->psex, 1);
	EXPECT_EQ(p_ptr->prace, 1);
	EXPECT_EQ(p_ptr->pclass, 1);
	EXPECT_EQ(p_ptr->pgroove, GROOVE_FIRE);
	EXPECT_EQ(p_ptr->what_game_type, GAME_QUEST);
	EXPECT_STREQ(op_ptr->full_name, "Bo");
}

TEST(BirthScreensDeathTest, CapitalQEndsTheProgramFromEveryStep)
{
	const std::vector<std::string> scripts = {
		"Q", "bQ", "baQ", "baaQ", "baaaQ", "baaaaQ", "baaaanQ", "baaaan\x1b" "Ann\rQ",
	};
	for (const std::string &keys : scripts) {
		EXPECT_EXIT(
		    {
			    BirthWorld w;
			    w.term().script_keys(keys);
			    player_birth();
			    std::exit(3);
		    },
		    ::testing::ExitedWithCode(0), "")
		    << keys;
	}
}

TEST(BirthScreens, OptionsMenuAndTheFrozenBirthOptions)
{
	BirthWorld w;
	birth_maximize = false;
	birth_preserve = true;
	adult_maximize = true;
	adult_preserve = false;
	// 'y' opens the options menu, which Escape leaves.
	w.term().script_keys("aaaaay\x1b\x1b" "Ann\r\x1b");
	player_birth();
	EXPECT_FALSE(adult_maximize);
	EXPECT_TRUE(adult_preserve);
	for (int i = OPT_BIRTH_START; i < OPT_CHEAT_START; i++)
		EXPECT_EQ(op_ptr->opt[OPT_ADULT_START + i - OPT_BIRTH_START], op_ptr->opt[i]) << i;
	EXPECT_FALSE(w.screen_with(2, "options").empty());
}

TEST(BirthScreens, StatsBoughtWithPoints)
{
	BirthWorld w;
	birth_point_based = true;
	birth_maximize = false;
	// Human warrior.  STR: a refused drop, eight raises and a refused one;
	// INT: six raises, then one the budget refuses; up twice, wrapping.
	w.term().script_keys("aaaaan");
	w.term().script_keys("4666666666" "2666666" "6" "88\x1b");
	w.term().script_keys("Ann\r\x1b");
	player_birth();

	EXPECT_EQ(w.term().bells(), 1);
	// STR 18 and INT 16 with the race's and class's adjustments.
	EXPECT_EQ(p_ptr->stat_max[A_STR], 48);
	EXPECT_EQ(p_ptr->stat_max[A_INT], 14);
	EXPECT_EQ(p_ptr->stat_max[A_WIS], 8);
	EXPECT_EQ(p_ptr->stat_cur[A_STR], 48);
	EXPECT_EQ(p_ptr->au, 100 * (48 - 46) + 100);

	const auto first = w.screen_with(0, "Total Cost");
	ASSERT_FALSE(first.empty());
	EXPECT_EQ(trim_right(first[0]), "Total Cost  0/48.  Use 2/8 to move, 4/6 to modify, ESC to accept.");
	EXPECT_EQ(at(first, 2, 74, 4), "Cost");
	for (int i = 0; i < A_MAX; i++) EXPECT_EQ(at(first, 3 + i, 74, 4), "   0") << i;
	EXPECT_EQ(at(first, 15, 1, 18), "Gold          4900");

	const auto full = w.screen_with(0, "Total Cost 46/48.");
	ASSERT_FALSE(full.empty());
	EXPECT_EQ(at(full, 3, 74, 4), "  30");
	EXPECT_EQ(at(full, 4, 74, 4), "  16");
	EXPECT_EQ(at(full, 3, 42, 11), "STR:  18/30");
	EXPECT_EQ(w.screen_with(0, "Total Cost 52/48.").size(), 0u);
}

TEST(BirthScreens, RerollAndThePreviousRoll)
{
	BirthWorld w;
	// 'p' before any reroll is refused; then reroll, swap back, swap
	// again, help, accept.
	w.term().script_keys("aaaaan" "prpp?\x1b\x1b" "Ann\r\x1b");
	player_birth();
	EXPECT_EQ(w.term().bells(), 1);

	std::vector<std::vector<std::string>> rolls;
	for (const auto &s : w.screens())
		if (s[23].find("'r' to reroll") != std::string::npos) rolls.push_back(s);
	ASSERT_GE(rolls.size(), 5u);
	EXPECT_EQ(trim_right(rolls[0][23]), "  ['r' to reroll, or ESC to accept]");
	EXPECT_EQ(trim_right(rolls[2][23]), "  ['r' to reroll, 'p' for prev, or ESC to accept]");
	auto roll_rows = [](const std::vector<std::string> &s) {
		std::vector<std::string> rows;
		for (int r : {3, 4, 5, 6, 7, 8, 15, 19, 20, 21, 22}) rows.push_back(s[r]);
		return rows;
	};
	EXPECT_EQ(roll_rows(rolls[1]), roll_rows(rolls[0]));  // the refused 'p'
	EXPECT_NE(roll_rows(rolls[2]), roll_rows(rolls[0]));  // a new roll
	EXPECT_EQ(roll_rows(rolls[3]), roll_rows(rolls[0]));  // back to the first
	EXPECT_EQ(roll_rows(rolls[4]), roll_rows(rolls[2]));  // and to the second
	// The second roll was accepted (after the help, the same roll again).
	EXPECT_EQ(roll_rows(rolls.back()), roll_rows(rolls[2]));
}

TEST(BirthScreens, AutoRollerMinimums)
{
	BirthWorld w;
	birth_auto_roller = true;
	birth_maximize = false;
	// Human warrior.  STR: above the most it can reach, then 18/30; INT
	// Escape; WIS a negative number; the rest empty.
	w.term().script_keys("aaaaan");
	w.term().script_keys("18/200\r" "18/30\r" "\x1b" "-5\r" "\r\r\r");
	w.term().script_keys("\x1b" "Ann\r\x1b");
	player_birth();

	EXPECT_GE(stat_use[A_STR], 48);
	const auto entry = w.screen_with(15, "Enter minimum value for: ");
	ASSERT_FALSE(entry.empty());
	EXPECT_EQ(trim_right(entry[10]), "     The auto-roller will automatically ignore characters which do");
	EXPECT_EQ(trim_right(entry[12]), "     Note that stats are not independant, so it is not possible to");
	EXPECT_EQ(trim_right(entry[16]), "     STR: (Max of 18/40):");
	EXPECT_EQ(trim_right(entry[17]), "     INT: (Max of 15):");
	EXPECT_EQ(trim_right(entry[21]), "     CHR: (Max of 17):");
	// The refused answer was asked again at the same place.
	int str_asked = 0;
	for (const auto &s : w.screens()) {
		const bool blank = trim_right(s[16].substr(30)).empty() && trim_right(s[17].substr(30)).empty();
		if (s[15].find("Enter minimum") != std::string::npos && blank) str_asked++;
	}
	EXPECT_EQ(str_asked, 2);

	const auto table = w.screen_with(10, "Round:");
	ASSERT_FALSE(table.empty());
	EXPECT_EQ(at(table, 2, 47, 25), " Limit    Freq       Roll");
	EXPECT_EQ(at(table, 3, 42, 11), "STR:  18/30");
	EXPECT_EQ(at(table, 3, 55, 6), "(NONE)");
	EXPECT_EQ(at(table, 4, 55, 6), "100.0%");
	EXPECT_NE(trim_right(table[4].substr(66, 6)), "");
	EXPECT_EQ(at(table, 4, 42, 11), "INT:      0");
	EXPECT_EQ(at(table, 5, 42, 11), "WIS:      0");
	EXPECT_EQ(at(table, 12, 55, 17), "(Hit ESC to stop)");
}

TEST(BirthScreens, AutoRollerStopsAtItsRoundLimit)
{
	BirthWorld w;
	adult_auto_roller = true;
	adult_maximize = false;
	w.choose(0, 0, 0);
	// Every stat at the most it can reach: never all at once, as the dice
	// cannot all roll their highest.
	w.term().script_keys("18/40\r15\r15\r18/20\r18/20\r17\r" "\x1b");
	ASSERT_TRUE(player_birth_aux_3());
	// The last count shown before the limit, and a pause every 25 rounds.
	EXPECT_FALSE(w.screen_with(10, "Round:     999975").empty());
	EXPECT_TRUE(w.screen_with(10, "Round:    1000000").empty());
	EXPECT_EQ(w.term().xtra_count(TERM_XTRA_DELAY), 1000000 / 25 - 1);
}

TEST(BirthKit, EveryClassGetsFoodTorchesAndItsItems)
{
	for (int cls = 0; cls < 10; cls++) {
		BirthWorld w(100 + cls);
		player_wipe();
		w.choose(0, 0, cls);
		p_ptr->pclass = static_cast<byte>(cls);
		{
			// 7 rations, 3 drinks, 3 torches of 3500 turns.
			ScriptedRand dice({4, 2, 0, 4});
			player_outfit();
		}
		const int food = pack_slot(TV_FOOD, SV_FOOD_35);
		const int drink = pack_slot(TV_FOOD, SV_FOOD_38);
		const int torch = pack_slot(TV_LITE, SV_LITE_TORCH);
		ASSERT_GE(food, 0) << cls;
		ASSERT_GE(drink, 0) << cls;
		ASSERT_GE(torch, 0) << cls;
		EXPECT_EQ(inventory[food].number, 7) << cls;
		EXPECT_EQ(inventory[drink].number, 3) << cls;
		EXPECT_EQ(inventory[torch].number, 3) << cls;
		EXPECT_EQ(inventory[torch].pval, 3500) << cls;
		for (const start_item &e : c_info[cls].start_items) {
			if (!e.tval) continue;
			const int slot = pack_slot(e.tval, e.sval);
			ASSERT_GE(slot, 0) << cls << " " << int(e.tval) << "/" << int(e.sval);
			EXPECT_GE(inventory[slot].number, e.min) << cls;
			EXPECT_LE(inventory[slot].number, e.max) << cls;
		}
		for (int i = 0; i < INVEN_TOTAL; i++) {
			if (!inventory[i].k_idx) continue;
			EXPECT_TRUE(object_aware_p(&inventory[i])) << cls << " slot " << i;
			EXPECT_TRUE(object_known_p(&inventory[i])) << cls << " slot " << i;
		}
		if (cls != CLASS_MAGIC_KNIGHT) {
			EXPECT_EQ(inventory[INVEN_WIELD].k_idx, 0) << cls;
			EXPECT_EQ(p_ptr->equip_cnt, 0) << cls;
		}
	}
}

TEST(BirthKit, TheMagicKnightWieldsTheSwordOfItsStyle)
{
	const int ego[MAX_GROOVES] = {74, 72, 75, 73, 76, 69};
	for (int groove = 0; groove < MAX_GROOVES; groove++) {
		BirthWorld w;
		player_wipe();
		w.choose(1, 0, CLASS_MAGIC_KNIGHT);
		p_ptr->pgroove = static_cast<byte>(groove);
		player_outfit();
		const object_type &sword = inventory[INVEN_WIELD];
		EXPECT_EQ(sword.tval, TV_SWORD);
		EXPECT_EQ(sword.sval, SV_SWORD_31);
		EXPECT_EQ(sword.number, 1);
		EXPECT_EQ(sword.pval, 1);
		EXPECT_EQ(sword.name2, ego[groove]) << groove;
		EXPECT_TRUE(object_known_p(&sword));
		EXPECT_EQ(p_ptr->equip_cnt, 1);
		s32b pack_weight = 0;
		for (int i = 0; i < INVEN_PACK; i++) pack_weight += inventory[i].weight * inventory[i].number;
		EXPECT_EQ(p_ptr->total_weight, pack_weight + sword.weight);
	}
}

TEST(BirthClearing, NothingOfAnEarlierCharacterSurvives)
{
	BirthWorld w;
	p_ptr->au = 12345;
	p_ptr->lev = 20;
	p_ptr->spell_order[3] = 5;
	inventory[0].k_idx = 5;
	inventory[INVEN_WIELD].k_idx = 7;
	a_info[1].cur_num = 1;
	q_list[0].level = 3;
	q_list[2].level = 40;
	k_info[10].aware = k_info[10].tried = true;
	const int unique = [] {
		for (int r = 1; r < z_info->r_max - 1; r++)
			if (r_info[r].flags1 & RF1_UNIQUE) return r;
		return 0;
	}();
	ASSERT_GT(unique, 0);
	r_info[unique].max_num = 0;
	r_info[unique].cur_num = 1;
	r_info[2].max_num = 3;
	l_list[2].r_pkills = 9;

	player_wipe();
	EXPECT_EQ(p_ptr->au, 0);
	EXPECT_EQ(p_ptr->lev, 0);
	EXPECT_EQ(p_ptr->food, 9999);
	for (byte s : p_ptr->spell_order) EXPECT_EQ(s, 99);
	for (const object_type &o : inventory) EXPECT_EQ(o.k_idx, 0);
	EXPECT_EQ(a_info[1].cur_num, 0);
	EXPECT_EQ(q_list[0].level, 99);
	EXPECT_EQ(q_list[1].level, 100);
	EXPECT_EQ(q_list[2].level, 0);
	EXPECT_EQ(q_list[3].level, 0);
	EXPECT_FALSE(k_info[10].aware);
	EXPECT_FALSE(k_info[10].tried);
	EXPECT_EQ(r_info[unique].max_num, 1);
	EXPECT_EQ(r_info[unique].cur_num, 0);
	EXPECT_EQ(r_info[2].max_num, (r_info[2].flags1 & RF1_UNIQUE) ? 1 : 100);
	EXPECT_EQ(l_list[2].r_pkills, 0);
	EXPECT_EQ(r_info[z_info->r_max - 1].max_num, 0);
}
