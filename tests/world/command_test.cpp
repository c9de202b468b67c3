// The command table: every key of both key sets reaches its command code
// and handler through the real keymaps; unknown codes only print the help
// hint; wizard mode, the debug guard, quitting, magic by class and the
// transformation.
#include "world/command.h"

#include "files/options.h"
#include "objects/inventory.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/play_world.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Keeps the low five bits: 'W' is 0x57 and becomes 0x17, which is 23. A lower-case letter gives
// the same code.
constexpr char ctrl(char c)
{
	return static_cast<char>(c & 0x1F);
}

// The command code that typing `keys` gives through request_command.
int command_of(PlayWorld &game, const std::string &keys)
{
	game.term().script_keys(keys);
	// The keys pass through the keymap of the current key set here, so the code left in
	// command_cmd can differ from the key typed: with the roguelike keys 'x' gives 'l'.
	request_command(FALSE);
	// A keymap's direction is left for the handler: drop it.
	inkey_next = nullptr;
	return p_ptr->command_cmd;
}

// Starts the handler without reading a key or using a keymap, so the code must be one that
// request_command could have left. The energy is cleared first because callers read energy_use
// afterwards, and a command that costs nothing need not write it.
void run_code(int code)
{
	p_ptr->command_cmd = static_cast<s16b>(code);
	p_ptr->energy_use = 0;
	process_command();
}

TEST(CommandTable, EachCodeHasOneEntryAndAHandler)
{
	std::set<int> codes;
	for (int i = 0; i < command_table_size; i++) {
		const command_entry &e = command_table[i];
		EXPECT_TRUE(codes.insert(e.code).second) << "code " << int(e.code) << " listed twice";
		EXPECT_NE(e.handler, nullptr) << e.name;
		// Comparing addresses shows that the lookup returns the table's own entry and not another
		// with the same code.
		EXPECT_EQ(find_command(e.code), &e) << e.name;
	}
}

TEST(CommandTable, OriginalKeysReachTheirCommands)
{
	PlayWorld game;
	game.arrive(0, 60);
	// The key set is a global option that request_command reads, so it has to be chosen before the
	// first key is typed.
	rogue_like_commands = FALSE;
	for (int i = 0; i < command_table_size; i++) {
		const command_entry &e = command_table[i];
		const int got = command_of(game, std::string(1, static_cast<char>(e.code)));
		EXPECT_EQ(got, e.code) << e.name;
		// Stops the test on an unknown code, because the next line reads the name through this
		// pointer.
		ASSERT_NE(find_command(got), nullptr) << e.name;
		EXPECT_STREQ(find_command(got)->name, e.name);
	}
	// The keypad digits walk, and 5 holds still.
	for (char d = '1'; d <= '9'; d++) EXPECT_EQ(command_of(game, std::string(1, d)), d == '5' ? ',' : ';') << d;
}

// The roguelike keys that stand for another command; every other command
// key types its own code.
TEST(CommandTable, RoguelikeKeysReachEveryCommand)
{
	PlayWorld game;
	game.arrive(0, 61);
	rogue_like_commands = TRUE;
	const struct {
		std::string keys;
		int code;
	} remapped[] = {
		{"h", ';'}, {"j", ';'}, {"k", ';'}, {"l", ';'}, {"y", ';'}, {"u", ';'}, {"b", ';'}, {"n", ';'},
		{"H", '.'}, {"J", '.'}, {"K", '.'}, {"L", '.'}, {"Y", '.'}, {"U", '.'}, {"B", '.'}, {"N", '.'},
		{"x", 'l'}, {"X", 'x'}, {"Z", 'u'}, {"P", 'b'}, {"W", 'j'}, {"#", 'B'},
		{std::string(1, ctrl('D')), 'k'}, {std::string(1, ctrl('L')), 'L'}, {std::string(1, ctrl('U')), 'U'},
		{"5", ','},
	};
	// The codes some key has produced so far; taken holds the keys that mean something else in
	// this key set.
	std::set<int> reached;
	std::set<char> taken;
	for (const auto &r : remapped) {
		EXPECT_EQ(command_of(game, r.keys), r.code) << "key " << int(r.keys[0]);
		reached.insert(r.code);
		taken.insert(r.keys[0]);
	}
	for (int i = 0; i < command_table_size; i++) {
		const command_entry &e = command_table[i];
		// The key 'l' walks here, so typing it cannot produce the code 'l'. That code is reached
		// by 'x' in the list above, and the last loop catches a code whose own key is taken and
		// that has no other.
		if (taken.count(static_cast<char>(e.code))) continue;
		EXPECT_EQ(command_of(game, std::string(1, static_cast<char>(e.code))), e.code) << e.name;
		reached.insert(e.code);
	}
	for (int i = 0; i < command_table_size; i++)
		EXPECT_TRUE(reached.count(command_table[i].code)) << command_table[i].name << " has no roguelike key";
}

// Every key of the table reaches a written handler: run each with Escapes
// for its prompts, in the town and in the dungeon, and none answers that
// it is missing.
TEST(CommandTable, EveryCommandHasItsHandler)
{
	for (int depth : {0, 5}) {
		PlayWorld game;
		game.arrive(depth, 62 + static_cast<u32b>(depth));
		for (int i = 0; i < command_table_size; i++) {
			const command_entry &e = command_table[i];
			if (e.code == ctrl('X')) continue;  // saving and quitting ends the game
			// Eight Escapes answer the prompts a handler may open, and the fallback set on the
			// next line covers a handler that asks more often. Without them a prompt would find no
			// key.
			game.term().script_keys(std::string(8, ESCAPE));
			game.term().on_script_end(ESCAPE, 100);
			// An earlier command may have asked to leave the level; the request is dropped so that
			// the next handler starts on a level still in play.
			p_ptr->leaving = FALSE;
			run_code(e.code);
			EXPECT_FALSE(game.said("That command is not available yet.")) << e.name;
			// A command that ends the character or the game leaves nothing to run the others on.
			// This ends the current depth alone; the next one starts with a new world.
			if (p_ptr->is_dead || !p_ptr->playing) break;
		}
	}
}

TEST(CommandTable, UnknownCodesOnlyPrintTheHelpHint)
{
	PlayWorld game;
	game.arrive(0, 64);
	// Some of these are keys rather than codes: '5' and 'H' mean something only after a keymap has
	// turned them into ',' or '.', so as codes they are unknown.
	const int codes[] = {0,   3,   4,   9,   11,  12,  14,  17,  21,  22,  25,  26,  28,  29,  30,
	                     31,  '0', '1', '5', '9', '#', '$', '\'', 'H', 'J', 'K', 'N', 'P', 'W', 'X',
	                     'Y', 'Z', '[', '\\', '^', '`', 'h', 'n', 'y', 127, 128, 200, 255};
	for (int code : codes) {
		EXPECT_EQ(find_command(code), nullptr) << code;
		// Wipes the top row, or the hint printed for the previous code would satisfy the check for
		// this one.
		prt("", 0, 0);
		run_code(code);
		Term_fresh();
		EXPECT_EQ(game.term().row_text(0).substr(0, 18), "Type '?' for help.") << code;
		EXPECT_EQ(p_ptr->energy_use, 0) << code;
	}
	// command_cmd is wider than a byte, so the lookup must also turn down values on either side of
	// 0 to 255.
	EXPECT_EQ(find_command(-1), nullptr);
	EXPECT_EQ(find_command(256), nullptr);
}

TEST(WizardMode, AsksOnceAndMarksTheCharacter)
{
	PlayWorld game;
	game.arrive(0, 65);
	verify_special = TRUE;
	// The question depends on this mark as well as on verify_special, so the mark has to be clear
	// for the first attempts to be asked about.
	p_ptr->noscore = 0;

	game.term().script_keys("n");
	run_code(ctrl('W'));
	EXPECT_FALSE(p_ptr->wizard);
	EXPECT_EQ(p_ptr->noscore, 0);

	game.term().script_keys("y");
	run_code(ctrl('W'));
	EXPECT_TRUE(p_ptr->wizard);
	EXPECT_EQ(p_ptr->noscore, NOSCORE_WIZARD);
	EXPECT_TRUE(game.said("Wizard mode on."));
	EXPECT_TRUE(p_ptr->update & PU_MONSTERS);
	EXPECT_TRUE(p_ptr->redraw & PR_TITLE);

	// Switching off takes no key and leaves the mark in noscore, which is why the next entry
	// passes without a question.
	run_code(ctrl('W'));
	EXPECT_FALSE(p_ptr->wizard);
	EXPECT_TRUE(game.said("Wizard mode off."));

	// Marked: no second question (no key is scripted for one).
	const int waits = game.term().waits();
	run_code(ctrl('W'));
	EXPECT_TRUE(p_ptr->wizard);
	EXPECT_EQ(game.term().waits(), waits);
}

TEST(WizardMode, WithoutVerifySpecialNothingIsAskedButTheMarksStay)
{
	PlayWorld game;
	game.arrive(0, 66);
	verify_special = FALSE;
	p_ptr->noscore = 0;
	EXPECT_TRUE(enter_wizard_mode());
	EXPECT_EQ(p_ptr->noscore, NOSCORE_WIZARD);

	// The debug command's own key: 'x' without a count gains exp + 1.
	p_ptr->command_arg = 0;
	const s32b exp = p_ptr->exp;
	game.term().script_keys("x");
	run_code(ctrl('A'));
	// The gain comes on top of the old value, so 10 points would become 10 + 11 = 21. The debug
	// mark then joins the wizard mark instead of replacing it.
	EXPECT_EQ(p_ptr->exp, 2 * exp + 1);
	EXPECT_EQ(p_ptr->noscore, NOSCORE_WIZARD | NOSCORE_DEBUG);
	// The one wait is for the 'x' that picks the debug command; a question would have made it two.
	EXPECT_EQ(game.term().waits(), 1);
}

TEST(DebugCommands, RefusalRunsNothingAndMarksNothing)
{
	PlayWorld game;
	game.arrive(0, 67);
	verify_special = TRUE;
	p_ptr->noscore = 0;
	p_ptr->command_arg = 0;
	const s32b exp = p_ptr->exp;
	game.term().script_keys("n");
	run_code(ctrl('A'));
	EXPECT_EQ(p_ptr->exp, exp);
	EXPECT_EQ(p_ptr->noscore, 0);
	EXPECT_TRUE(game.said("You are about to use the dangerous, unsupported, debug commands!"));

	// The refusal left no mark, so the question comes again: 'y' answers it and 'x' picks the
	// command.
	game.term().script_keys("yx");
	run_code(ctrl('A'));
	EXPECT_EQ(p_ptr->exp, 2 * exp + 1);
	EXPECT_EQ(p_ptr->noscore, NOSCORE_DEBUG);
}

TEST(Quit, SaveAndQuitEndsPlayWithoutDeath)
{
	PlayWorld game;
	game.arrive(0, 68);
	run_code(ctrl('X'));
	EXPECT_FALSE(p_ptr->playing);
	EXPECT_TRUE(p_ptr->leaving);
	// The flags tell a quit from a death: play ends and the level is left, but the character is
	// still alive.
	EXPECT_FALSE(p_ptr->is_dead);
}

TEST(MagicCommand, EachClassReachesItsPowers)
{
	// The answer holds the keys a handler will ask for. A mimicking ninja is first asked which
	// powers to use: 't' leads to the transform powers, while 'n' and Escape both end in the ninja
	// techniques. A class without such a choice gets no key.
	const struct {
		int pclass;
		bool mimicking;
		std::string answer;
		cptr what;
		cptr shown;  // the handler's first prompt or words
	} cases[] = {
		{0, false, "", "warrior casts", "You cannot cast spells!"},
		{1, false, "", "mage without a book", "You cannot cast spells!"},
		{CLASS_PRIEST, false, "", "priest prays", "Pray hard enough and your prayers may be answered."},
		{CLASS_SENTAI, false, "\x1b", "sentai", "(Powers a-j, ESC=exit) Use which Power?"},
		{CLASS_MIMIC, false, "", "mimic casts", "You cannot cast spells!"},
		{CLASS_MIMIC, true, "", "mimicking mimic", "You must be mimicing something that can cast spells."},
		{CLASS_MAGICAL_STUDENT, false, "", "student", "You are not a magical student!"},
		{CLASS_MAGIC_KNIGHT, false, "\x1b", "magic knight", "(Powers a-j, ESC=exit) Use which Power?"},
		{CLASS_CHI_WARRIOR, false, "", "chi warrior", "You have learned no techniques."},
		{CLASS_NINJA, false, "", "ninja", "You cannot use ninja techniques!"},
		{CLASS_NINJA, true, "t", "mimicking ninja, transform powers",
		 "You must be mimicing something that can cast spells."},
		{CLASS_NINJA, true, "n", "mimicking ninja, ninjutsu", "You cannot use ninja techniques!"},
		{CLASS_NINJA, true, "\x1b", "mimicking ninja, escape", "You cannot use ninja techniques!"},
	};
	PlayWorld game;
	game.arrive(0, 69);  // a warrior, so every book command refuses
	for (const auto &c : cases) {
		// Just the class number changes between cases; the rest of the character stays the warrior
		// made above.
		p_ptr->pclass = static_cast<byte>(c.pclass);
		p_ptr->mimic = c.mimicking;
		p_ptr->mag_student = 0;
		game.term().script_keys(c.answer);
		// The number of waits so far is the index of the first new one, whose top row is compared
		// below. The size test there comes first because a handler that merely prints a message
		// never waits.
		const std::size_t waits = game.term().rows_at_waits(0).size();
		run_code('m');
		const auto rows = game.term().rows_at_waits(0);
		const bool prompted = rows.size() > waits && rows[waits].rfind(c.shown, 0) == 0;
		EXPECT_TRUE(prompted || game.said(c.shown)) << c.what;
		// A key left over would mean the handler did not ask what was expected, and the next case
		// would read it.
		EXPECT_EQ(game.term().keys_left(), 0) << c.what;
	}
}

TEST(MagicCommand, StudyAsksTheChiWarriorWhatToDo)
{
	// The warrior is refused without a question. For the chi warrior 'g' goes to the parchments,
	// and Escape gives the same words as 's'.
	const struct {
		int pclass;
		std::string answer;
		cptr shown;  // the handler's first words
	} cases[] = {
		{0, "", "You cannot read books!"},
		{CLASS_CHI_WARRIOR, "g", "You have no parchments that you can read."},
		{CLASS_CHI_WARRIOR, "s", "You don't have any powers to swap in"},
		{CLASS_CHI_WARRIOR, "\x1b", "You don't have any powers to swap in"},
	};
	PlayWorld game;
	game.arrive(0, 70);
	for (const auto &c : cases) {
		p_ptr->pclass = static_cast<byte>(c.pclass);
		game.term().script_keys(c.answer);
		run_code('G');
		EXPECT_TRUE(game.said(c.shown)) << c.answer;
		EXPECT_EQ(game.term().keys_left(), 0) << c.answer;
	}
}

TEST(Transformation, FollowsTheClassLevelManaAndUniform)
{
	// A transformed character changes back whatever the level or mana, as level 5 shows. Otherwise
	// one point of mana is needed, and below level 30 the uniform too: 29 without it is refused,
	// 30 without it works, and so does 5 with it. The last row has a class that transforms in
	// neither way, so nothing is said and no energy is spent.
	const struct {
		int mstudent, pclass, lev, csp;
		bool uniform;
		int mag_student, mimic;
		cptr message;
		int energy;
		int mag_student_after;
	} cases[] = {
		{0, CLASS_MAGICAL_STUDENT, 30, 10, true, 0, 0, "You cannot transform!", 0, 0},
		{1, CLASS_MAGICAL_STUDENT, 5, 10, false, 1, 0, "You switch back to normal.", 100, 0},
		{1, CLASS_MIMIC, 5, 10, false, 0, 1, "You switch back to normal.", 100, 0},
		{1, CLASS_MAGICAL_STUDENT, 30, 0, false, 0, 0, "You don't have enough mana to transform!", 0, 0},
		{1, CLASS_MAGICAL_STUDENT, 29, 5, false, 0, 0, "You need to wear a school uniform!", 0, 0},
		{1, CLASS_MAGICAL_STUDENT, 30, 1, false, 0, 0, "You transform!", 100, 1},
		{1, CLASS_MAGICAL_STUDENT, 5, 1, true, 0, 0, "You transform!", 100, 1},
		{1, 0, 30, 10, true, 0, 0, nullptr, 0, 0},
	};
	for (const auto &c : cases) {
		PlayWorld game;
		game.arrive(0, 71);
		// Builds the character first; the fields set after it override what it put there.
		make_test_character(c.pclass);
		p_ptr->mstudent = static_cast<s16b>(c.mstudent);
		p_ptr->lev = static_cast<s16b>(c.lev);
		p_ptr->msp = 20;
		p_ptr->csp = static_cast<s16b>(c.csp);
		p_ptr->mag_student = static_cast<byte>(c.mag_student);
		p_ptr->mimic = static_cast<byte>(c.mimic);
		// Starts above zero so that the reset on changing back can be seen.
		p_ptr->max_powers = 3;
		if (c.uniform) {
			object_type &body = inventory[INVEN_BODY];
			body.k_idx = 1;
			body.tval = TV_SOFT_ARMOR;
			body.sval = 1;
			body.number = 1;
		}
		// Taken after the setup, so that a difference in the count can come from the command
		// alone.
		const std::vector<std::string> before = game.messages();
		run_code('O');
		const std::vector<std::string> after = game.messages();
		if (c.message)
			EXPECT_TRUE(game.said(c.message)) << c.message;
		else
			EXPECT_EQ(after.size(), before.size()) << "class " << c.pclass << " transforms silently";
		EXPECT_EQ(p_ptr->energy_use, c.energy) << (c.message ? c.message : "nothing");
		EXPECT_EQ(p_ptr->mag_student, c.mag_student_after) << (c.message ? c.message : "nothing");
		// The null test comes first because a std::string cannot be built from a null pointer.
		if (c.message && std::string(c.message) == "You switch back to normal.") {
			EXPECT_EQ(p_ptr->mimic, 0);
			EXPECT_EQ(p_ptr->max_powers, 0);
		}
	}
}

}  // namespace
