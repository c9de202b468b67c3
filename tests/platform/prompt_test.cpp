// Prompts, the saved screen and the text helpers on the headless display
// module: what the player sees while asked, which answers are taken, the
// bells for the others, and what each prompt returns.
#include "platform/prompt.h"

#include "files/options.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

class PromptTest : public ::testing::Test {
protected:
	// The table tests also call this by hand at the top of each row. It empties the message log
	// and clears pending messages and the repeat record, so bells and answers from one row do not
	// count in the next.
	void SetUp() override
	{
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		inkey_next = nullptr;
		inkey_base = inkey_xtra = inkey_scan = inkey_flag = false;
		parse_macro = parse_under = false;
		repeat__cnt = repeat__idx = 0;
		p_ptr->command_arg = 0;
		character_generated = true;
		p_ptr->is_dead = false;
		msg_flag = false;
		message_column = 0;
		screen_depth = 0;
		character_icky = 0;
		messages_init();
	}
	void TearDown() override { messages_free(); }

	// Built before SetUp runs, so the guards see the values from before the fixture touched them.
	// Globals that SetUp or a test changes belong in this list.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(parse_macro)> keep_parse_macro_{parse_macro};
	GlobalGuard<decltype(parse_under)> keep_parse_under_{parse_under};
	GlobalGuard<decltype(repeat__key)> keep_repeat_keys_{repeat__key};
	GlobalGuard<decltype(repeat__cnt)> keep_repeat_count_{repeat__cnt};
	GlobalGuard<decltype(repeat__idx)> keep_repeat_index_{repeat__idx};
	GlobalGuard<decltype(character_generated)> keep_generated_{character_generated};
	GlobalGuard<decltype(msg_flag)> keep_msg_flag_{msg_flag};
	GlobalGuard<decltype(message_column)> keep_msg_column_{message_column};
	GlobalGuard<decltype(message__color)> keep_colours_{message__color};
	GlobalGuard<decltype(screen_depth)> keep_depth_{screen_depth};
	GlobalGuard<decltype(character_icky)> keep_icky_{character_icky};

	// Counts the bells by their log entries, which must match in both type and full text. Three
	// refused keys leave three entries, so the result is the number of refusals.
	static int bells_logged(cptr text)
	{
		int n = 0;
		for (int age = 0; age < message_num(); age++)
			if (message_type(static_cast<s16b>(age)) == MSG_BELL &&
			    !std::strcmp(message_str(static_cast<s16b>(age)), text))
				n++;
		return n;
	}
};

std::string trimmed(const std::string &row)
{
	// A blank row gives npos, which wraps to 0 with the + 1 and yields an empty string.
	return row.substr(0, row.find_last_not_of(' ') + 1);
}

std::string screen_row(HeadlessTerm &t, int y)
{
	// Drawing calls change the wanted image first; without the flush the device would still show
	// the old row.
	Term_fresh();
	return trimmed(t.row_text(y));
}

using Rows = std::vector<std::string>;

} // namespace

// ---- Questions -------------------------------------------------------------

TEST_F(PromptTest, YesNoQuestionsTakeOnlyTheirKeys)
{
	enum Which { CHECK, CHI, NINJA };
	// The bells are the keys refused before the answer: "q1y" rings twice and then takes the y.
	// With quick messages on, a key that is no answer counts as no, so "q" returns false without a
	// bell.
	struct Case {
		Which which;
		const char *keys;
		bool quick;
		bool result;
		int bells;
	} cases[] = {
		{CHECK, "y", false, true, 0},   {CHECK, "Y", false, true, 0},
		{CHECK, "n", false, false, 0},  {CHECK, "N", false, false, 0},
		{CHECK, "\x1b", false, false, 0}, {CHECK, "`", false, false, 0},
		{CHECK, "q1y", false, true, 2}, {CHECK, "q", true, false, 0},
		{CHECK, "y", true, true, 0},
		{CHI, "G", false, true, 0},     {CHI, "g", false, true, 0},
		{CHI, "s", false, false, 0},    {CHI, "S", false, false, 0},
		{CHI, "yg", false, true, 1},    {CHI, "\x1b", false, false, 0},
		{NINJA, "T", false, true, 0},   {NINJA, "t", false, true, 0},
		{NINJA, "n", false, false, 0},  {NINJA, "N", false, false, 0},
		{NINJA, "yt", false, true, 1},  {NINJA, "\x1b", false, false, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.which) + " " + c.keys);
		SetUp();
		// Set after SetUp, so that its reset of the options cannot undo the row's choice.
		quick_messages = c.quick;
		HeadlessTerm t(80, 24);
		t.script_keys(c.keys);
		bool got = c.which == CHECK ? get_check("Really? ")
		         : c.which == CHI   ? get_check_chi_warrior("Ground or sky? ")
		                            : get_check_ninja("Ninjutsu or technique? ");
		EXPECT_EQ(got, c.result);
		// A prompt that accepted an early key would leave the later ones unread.
		EXPECT_EQ(t.keys_left(), 0);
		cptr complaint = c.which == CHECK ? "Illegal response to a 'yes/no' question!"
		                                  : "Illegal response to the question!";
		EXPECT_EQ(bells_logged(complaint), c.bells);
		cptr shown = c.which == CHECK ? "Really? [y/n]"
		           : c.which == CHI   ? "Ground or sky?"
		                              : "Ninjutsu or technique?";
		// The first wait shows the question as the player met it; the check after it shows that
		// the row is wiped once answered.
		EXPECT_EQ(t.rows_at_waits(0)[0], shown);
		EXPECT_EQ(screen_row(t, 0), "");
	}
}

TEST_F(PromptTest, AQuestionShowsPendingMessagesFirstAndCutsItsPrompt)
{
	HeadlessTerm t(80, 24);
	// The space is for the "-more-" of the waiting message, the y for the question. In the wrong
	// order the question would overwrite a message not yet read.
	t.script_keys(" y");
	msg_print("You feel uneasy.");
	// The prompt is cut to 70 characters, so that the 5 of "[y/n]" still fit in the row of 80.
	std::string long_prompt(100, 'p');
	EXPECT_TRUE(get_check(long_prompt.c_str()));
	EXPECT_EQ(t.rows_at_waits(0),
	          (Rows{"You feel uneasy. -more-", std::string(70, 'p') + "[y/n]"}));
}

TEST_F(PromptTest, GetComReadsOneKey)
{
	// The backquote stands in for Escape: it fails the prompt and the caller receives ESCAPE, not
	// the key typed.
	struct Case {
		const char *keys;
		char key;
		bool result;
	} cases[] = {{"x", 'x', true}, {"\x1b", ESCAPE, false}, {"`", ESCAPE, false}};
	for (const Case &c : cases) {
		SetUp();
		HeadlessTerm t(80, 24);
		t.script_keys(c.keys);
		char key = 0;
		EXPECT_EQ(get_com("Direction? ", &key), c.result);
		EXPECT_EQ(key, c.key);
		EXPECT_EQ(t.rows_at_waits(0), Rows{"Direction?"});
		EXPECT_EQ(screen_row(t, 0), "");
	}
}

// ---- The line editor -------------------------------------------------------

TEST_F(PromptTest, TheEditorReplacesItsDefaultAndStaysInsideItsBuffer)
{
	struct Case {
		const char *name;
		const char *initial;
		// The size includes the closing NUL. A field of 5 takes "abcd" and rings for e, f and g,
		// and a default of eight letters in a field of 4 is cut to "abc".
		int len;
		const char *keys;
		bool result;
		const char *text;
		int bells;
	} cases[] = {
		{"Return keeps the default", "abc", 16, "\r", true, "abc", 0},
		{"newline accepts too", "abc", 16, "\n", true, "abc", 0},
		{"the first key replaces it", "abc", 16, "x\r", true, "x", 0},
		{"Backspace first empties it", "abc", 16, "\b\r", true, "", 0},
		{"Backspace then erases from the end", "", 16, "de\bf\r", true, "df", 0},
		{"Delete acts as Backspace", "", 16, "de\x7f\r", true, "d", 0},
		{"Escape empties the buffer", "abc", 16, "xy\x1b", false, "", 0},
		{"a full field rings", "", 5, "abcdefg\r", true, "abcd", 3},
		{"control keys ring", "", 16, "a\x01" "b\r", true, "ab", 1},
		{"a long default is cut", "abcdefgh", 4, "\r", true, "abc", 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		SetUp();
		HeadlessTerm t(80, 24);
		t.script_keys(c.keys);
		char buf[32];
		// The filler makes a write past the end visible, since the byte at the size is compared
		// afterwards. With the long default that byte is the default's own 'e'.
		std::memset(buf, '#', sizeof buf);
		std::strcpy(buf, c.initial);
		char beyond = buf[c.len];
		EXPECT_EQ(get_string("Name: ", buf, c.len), c.result);
		EXPECT_STREQ(buf, c.text);
		EXPECT_EQ(t.keys_left(), 0);
		EXPECT_EQ(bells_logged("Illegal edit key!"), c.bells);
		EXPECT_EQ(buf[c.len], beyond);  // nothing past the buffer's size
	}
}

TEST_F(PromptTest, TheDefaultShowsInYellowAndTheEditInWhite)
{
	HeadlessTerm t(80, 24);
	t.script_keys("\r");
	char buf[16] = "Bob";
	// The editor has no position argument and starts at the cursor, here column 10 of row 3.
	Term_gotoxy(10, 3);
	EXPECT_TRUE(askfor_aux(buf, sizeof buf));
	Term_fresh();
	EXPECT_EQ(t.rows_at_waits(3), Rows{"          Bob"});
	EXPECT_EQ(t.row_attrs(3).substr(10, 3), "www");
	bool yellow_first = false;
	// Looks at the first time the text was sent to the device. The final colour is white, so the
	// yellow can be seen only in the recorded calls.
	for (const HookCall &c : t.calls())
		if (c.kind == HookCall::Text && c.chars == "Bob") {
			yellow_first = c.a == TERM_YELLOW;
			break;
		}
	EXPECT_TRUE(yellow_first);
}

TEST_F(PromptTest, AFieldNearTheRightEdgeIsNarrowed)
{
	HeadlessTerm t(80, 24);
	t.script_keys("abcdef\r");
	char buf[32] = "";
	// Columns 76 to 79 are left, fewer than the size of 10 asks for, so the narrower limit holds
	// and d, e and f ring.
	Term_gotoxy(76, 5);
	EXPECT_TRUE(askfor_aux(buf, 10));
	EXPECT_STREQ(buf, "abc");  // four columns: three characters and the cursor
	EXPECT_EQ(bells_logged("Illegal edit key!"), 3);

	t.script_keys("z\r");
	std::strcpy(buf, "");
	Term_gotoxy(79, 5);
	Term_addch(TERM_WHITE, '.');  // the cursor is now past the last column
	EXPECT_TRUE(askfor_aux(buf, 10));
	Term_fresh();
	EXPECT_EQ(t.char_at(0, 5), 'z');  // such a field starts at column 0
}

// ---- Quantities ------------------------------------------------------------

TEST_F(PromptTest, QuantitiesStayWithinZeroAndTheMaximum)
{
	// The default is 1. Numbers are clipped to the range, so 99 gives 10 and -3 gives 0. Text that
	// starts with a letter means the maximum, and "12x" is read up to the letter. Escape gives 0.
	struct Case {
		const char *keys;
		int max;
		int want;
	} cases[] = {
		{"\r", 10, 1},      {"5\r", 10, 5},      {"99\r", 10, 10},
		{"abc\r", 10, 10},  {"\x1b", 10, 0},     {"-3\r", 10, 0},
		{"0\r", 10, 0},     {"999999\r", 20000, 20000},
		{"12x\r", 40, 12},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.keys);
		SetUp();
		allow_quantity = true;
		HeadlessTerm t(80, 24);
		t.script_keys(c.keys);
		EXPECT_EQ(get_quantity(nullptr, c.max), c.want);
		EXPECT_EQ(t.rows_at_waits(0)[0], "Quantity (0-" + std::to_string(c.max) + "): 1");
		// An answer of 0 cancels the command, so it is not kept for replay.
		EXPECT_EQ(repeat__cnt, c.want ? 1 : 0);
		EXPECT_EQ(screen_row(t, 0), "");
	}
}

TEST_F(PromptTest, QuantitiesWithoutAsking)
{
	HeadlessTerm t(80, 24);
	allow_quantity = true;
	EXPECT_EQ(get_quantity("How many? ", 1), 1);
	// A count given before the command answers in place of the prompt. It is clipped from 7 to 5
	// and then cleared, so it cannot answer the next question too.
	p_ptr->command_arg = 7;
	EXPECT_EQ(get_quantity("How many? ", 5), 5);
	EXPECT_EQ(p_ptr->command_arg, 0);
	allow_quantity = false;
	EXPECT_EQ(get_quantity("How many? ", 5), 1);
	EXPECT_EQ(t.waits(), 0);

	t.script_keys("4\r");
	allow_quantity = true;
	EXPECT_EQ(get_quantity("How many? ", 9), 4);
	// The second wait shows that the typed digit replaced the default 1 and was not added behind
	// it.
	EXPECT_EQ(t.rows_at_waits(0), (Rows{"How many? 1", "How many? 4"}));
}

TEST_F(PromptTest, AReplayedCommandReusesItsQuantity)
{
	allow_quantity = true;
	HeadlessTerm t(80, 24);
	// A new command starts the record over with its own key. Item and quantity follow, so the
	// record holds three entries: 'd', 2 and 3.
	p_ptr->command_cmd = 'd';
	repeat_check();
	repeat_push(2);  // the item
	t.script_keys("3\r");
	EXPECT_EQ(get_quantity(nullptr, 9), 3);
	int waits = t.waits();

	// Two rounds, because the first replay must leave the record fit for another.
	for (int round = 0; round < 2; round++) {
		p_ptr->command_cmd = KEY_REPEAT;
		repeat_check();
		EXPECT_EQ(p_ptr->command_cmd, 'd');
		int item = 0;
		// Entries come back in the order they were stored, so the item has to be taken before
		// get_quantity can find its own.
		ASSERT_TRUE(repeat_pull(&item));
		EXPECT_EQ(item, 2);
		EXPECT_EQ(get_quantity(nullptr, 9), 3);
		EXPECT_EQ(t.waits(), waits);
		EXPECT_EQ(repeat__cnt, 3);  // the record is not grown by replaying it
	}
}

TEST_F(PromptTest, AQuantityTakenWithoutAskingIsReplayedToo)
{
	allow_quantity = true;
	HeadlessTerm t(80, 24);
	p_ptr->command_cmd = 'd';
	repeat_check();
	repeat_push(2);  // the item
	// With a maximum of 1 there is nothing to ask, but the answer must still be stored or a replay
	// would come up one entry short.
	EXPECT_EQ(get_quantity(nullptr, 1), 1);
	EXPECT_EQ(repeat__cnt, 3);

	// The stack has grown since: the replay still drops one, unasked.
	p_ptr->command_cmd = KEY_REPEAT;
	repeat_check();
	int item = 0;
	ASSERT_TRUE(repeat_pull(&item));
	EXPECT_EQ(get_quantity(nullptr, 9), 1);
	EXPECT_EQ(t.waits(), 0);

	// An unasked answer in a replay neither grows the record nor leaves its
	// entry for the next question.
	struct Round {
		bool allow;
		int max;
	};
	// These are the two ways to answer without a prompt: a maximum of 1, and quantities switched
	// off.
	for (const Round r : {Round{true, 1}, Round{false, 9}}) {
		allow_quantity = r.allow;
		p_ptr->command_cmd = KEY_REPEAT;
		repeat_check();
		ASSERT_TRUE(repeat_pull(&item));
		EXPECT_EQ(get_quantity(nullptr, r.max), 1);
		EXPECT_EQ(repeat__cnt, 3);
		int next = 0;
		// The stored quantity was taken even though it was not needed. Left behind, it would
		// answer the next question with the wrong value.
		EXPECT_FALSE(repeat_pull(&next));
	}
}

TEST_F(PromptTest, PauseLineWaitsOnItsRow)
{
	HeadlessTerm t(80, 24);
	Term_putstr(0, 23, -1, TERM_WHITE, "old text on the row");
	t.script_keys("z");
	pause_line(23);
	// The old text covered columns 0 to 18, so the blanks show that the row is cleared before the
	// prompt is drawn at column 23.
	EXPECT_EQ(t.rows_at_waits(23), Rows{std::string(23, ' ') + "[Press any key to continue]"});
	EXPECT_EQ(screen_row(t, 23), "");
}

// ---- The saved screen ------------------------------------------------------

TEST_F(PromptTest, SavedScreensNestAndOnlyTheOutermostRestores)
{
	HeadlessTerm t(80, 24);
	put_str("map", 5, 0);
	screen_save();
	EXPECT_EQ(character_icky, 1);
	prt("menu", 5, 0);
	screen_save();
	// The depth counts the nested saves, while character_icky goes back to 0 only with the last
	// load.
	EXPECT_EQ(screen_depth, 2);
	prt("submenu", 5, 0);
	screen_load();
	EXPECT_EQ(screen_row(t, 5), "submenu");  // inner: nothing restored
	EXPECT_EQ(character_icky, 1);
	screen_load();
	EXPECT_EQ(screen_row(t, 5), "map");
	EXPECT_EQ(character_icky, 0);
	EXPECT_EQ(screen_depth, 0);

	screen_load();  // one too many: ignored
	EXPECT_EQ(screen_depth, 0);
	EXPECT_EQ(character_icky, 0);
}

TEST_F(PromptTest, SavingTheScreenAcknowledgesPendingMessages)
{
	HeadlessTerm t(80, 24);
	// Saving has to wait for this key first, or the message would be hidden unread under the new
	// screen.
	t.script_keys(" ");
	msg_print("The door opens.");
	screen_save();
	EXPECT_EQ(t.rows_at_waits(0), Rows{"The door opens. -more-"});
	screen_load();
}

// ---- Text helpers ----------------------------------------------------------

TEST_F(PromptTest, TextHelpersTakeRowThenColumn)
{
	HeadlessTerm t(20, 6);
	for (int y = 0; y < 6; y++) put_str("abcdefghij", y, 0);
	// prt clears the rest of the row, so "fghij" goes; put_str on row 3 replaces just its one cell
	// and leaves the text after it.
	prt("XY", 1, 3);
	c_prt(TERM_RED, "R", 2, 1);
	c_put_str(TERM_GREEN, "G", 3, 5);
	clear_from(4);
	move_cursor(2, 7);
	Term_fresh();
	EXPECT_EQ(trimmed(t.row_text(0)), "abcdefghij");
	EXPECT_EQ(trimmed(t.row_text(1)), "abcXY");
	EXPECT_EQ(trimmed(t.row_text(2)), "aR");
	// Here the column comes first, the opposite of the helpers: column 1 of row 2 is where the red
	// letter went.
	EXPECT_EQ(t.attr_at(1, 2), TERM_RED);
	EXPECT_EQ(trimmed(t.row_text(3)), "abcdeGghij");
	EXPECT_EQ(t.attr_at(5, 3), TERM_GREEN);
	EXPECT_EQ(trimmed(t.row_text(4)), "");
	EXPECT_EQ(trimmed(t.row_text(5)), "");
	int x = 0, y = 0;
	Term_locate(&x, &y);
	EXPECT_EQ(x, 7);
	EXPECT_EQ(y, 2);
}

TEST_F(PromptTest, WrappedTextMovesTheUnfinishedWordToTheNextRow)
{
	// Text stops at column 18 of the 20, so a line holds 19 characters. "foxes" starts at 16, does
	// not fit and moves down whole. A word longer than a line has no blank to break at and is
	// split after 19 letters. A tab is shown as a blank.
	struct Case {
		const char *text;
		const char *row0;
		const char *row1;
	} cases[] = {
		{"the quick brown foxes", "the quick brown", "foxes"},
		{"the quick brown fox jumps", "the quick brown fox", "jumps"},
		{"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrs", "tuvwxyz"},
		{"one\ttwo\nthree", "one two", "three"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		HeadlessTerm t(20, 4);
		// Old text on the next row shows that wrapping clears that row before it writes there.
		put_str("zzzzzzzzzzzzzzzzzzzz", 1, 0);
		move_cursor(0, 0);
		roff(c.text);
		Term_fresh();
		EXPECT_EQ(trimmed(t.row_text(0)), c.row0);
		EXPECT_EQ(trimmed(t.row_text(1)), c.row1);
	}
}

TEST_F(PromptTest, AMovedWordKeepsItsColours)
{
	HeadlessTerm t(20, 4);
	move_cursor(0, 0);
	// "fo" ends at column 17 and the next call goes on from there. The x still fits, the e does
	// not, so the three letters move down together: two red, one green, followed by the green
	// "es".
	c_roff(TERM_RED, "the quick brown fo");
	c_roff(TERM_GREEN, "xes");
	Term_fresh();
	EXPECT_EQ(trimmed(t.row_text(0)), "the quick brown");
	EXPECT_EQ(trimmed(t.row_text(1)), "foxes");
	EXPECT_EQ(t.row_attrs(1).substr(0, 5), "rrggg");
}
