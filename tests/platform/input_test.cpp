// The key reader, macros, keymaps, the command reader and the repeat record,
// on the headless display module with scripted keys and the virtual clock;
// and the text form of keys.
#include "platform/input.h"

#include "files/game_end.h"
#include "files/options.h"
#include "files/save.h"
#include "objects/inventory.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/quark.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "support/virtual_clock.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Feeds scripted keys to a headless terminal and checks what inkey, request_command and the repeat
// functions make of them. Keys pass through macros in inkey and then through keymaps in
// request_command; repeat_check records or replays the command, and repeat_push and repeat_pull
// handle the answers that go with it. These layers talk through globals, so the fixture saves
// them, clears them before a test and drops its tables afterwards. The KeyText tests need none of
// this, as they convert between plain buffers.
class InputTest : public ::testing::Test {
protected:
	// Table tests call this again for each row, with no TearDown in between, so it must bring the
	// globals back to the same state from whatever the last row left.
	void SetUp() override
	{
		// With the options off, a test turns on just the one it is about.
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		macro_init();
		for (auto &mode : keymap_act)
			for (cptr &act : mode) act = nullptr;
		inkey_next = nullptr;
		inkey_base = inkey_xtra = inkey_scan = inkey_flag = false;
		parse_macro = parse_under = false;
		// An empty record, so a repeat key finds nothing from an earlier test to replay.
		repeat__cnt = repeat__idx = 0;
		p_ptr->command_cmd = p_ptr->command_arg = p_ptr->command_dir = p_ptr->command_new = 0;
		// An inscribed item left in a worn slot could make request_command ask for confirmation
		// and eat scripted keys.
		std::fill(std::begin(inventory), std::end(inventory), object_type{});
		msg_flag = false;
		message_column = 0;
		quarks_init();
	}
	void TearDown() override
	{
		macro_init();
		// The tables hold bare pointers, and a test may have aimed one at a string local to its
		// body, which is gone by now.
		for (auto &mode : keymap_act)
			for (cptr &act : mode) act = nullptr;
		quarks_free();
	}

	// Members are built before SetUp runs and destroyed after TearDown, so the guards take their
	// copies before anything is cleared and put them back last.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	GlobalGuard<decltype(inventory)> keep_inventory_{inventory};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(parse_macro)> keep_parse_macro_{parse_macro};
	GlobalGuard<decltype(parse_under)> keep_parse_under_{parse_under};
	GlobalGuard<decltype(repeat__key)> keep_repeat_keys_{repeat__key};
	GlobalGuard<decltype(repeat__cnt)> keep_repeat_count_{repeat__cnt};
	GlobalGuard<decltype(repeat__idx)> keep_repeat_index_{repeat__idx};
	GlobalGuard<decltype(request_command_buffer)> keep_command_buffer_{request_command_buffer};
	GlobalGuard<decltype(signal_count)> keep_signals_{signal_count};
	GlobalGuard<decltype(character_saved)> keep_saved_{character_saved};
	MessageCapture log_;

	// Keys read up to the end mark '~', which is scripted last.
	static std::string read_all(HeadlessTerm &t)
	{
		// Scripted after the keys the test has already queued, so it marks their end. A test using
		// this helper cannot expect a '~' among its own keys.
		t.script_keys("~");
		std::string out;
		for (char ch; (ch = inkey()) != '~';) out += ch;
		return out;
	}

	// Searches the message history from the newest, age 0, to the oldest, and wants the whole text
	// to match.
	static bool logged(cptr text)
	{
		for (int age = 0; age < message_num(); age++)
			if (!std::strcmp(message_str(static_cast<s16b>(age)), text)) return true;
		return false;
	}

};


} // namespace

// ---- Macros ----------------------------------------------------------------

TEST_F(InputTest, TheLongestTriggerTypedInTimeWinsAndAPauseSettlesForLess)
{
	struct Case {
		const char *burst;  // keys arriving together
		const char *want;   // what the reader returns
		long waited_ms;
	} cases[] = {
		{"abc", "LONG", 0},       // all three in time
		{"ab", "short", 450},     // the c never comes: 10 + 20 + ... + 90 ms
		{"abd", "shortd", 0},     // the d ends the trigger and is read next
		{"ax", "ax", 0},          // no trigger: both keys come through as typed
		{"q", "q", 0},            // a key that starts no macro
		{"`", "\x1b", 0},         // the backquote is Escape
		{"\x1d" "z", "z", 0},     // KEY_IGNORE is dropped
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.burst);
		// Drops the macros of the row before and resets the reader's flags, so each row starts
		// alone.
		SetUp();
		// Waiting moves this clock and not real time, which makes the 450 ms exact and the test
		// quick.
		VirtualClock clock;
		// One trigger is the beginning of the other, so after "ab" the reader cannot know yet
		// whether a c will follow.
		macro_add("abc", "LONG");
		macro_add("ab", "short");
		HeadlessTerm t(80, 24);
		// The burst arrives at once, while the '~' that read_all adds is scripted apart from it.
		// That is why "ab" waits its full time although another key is still to come.
		t.script_burst(c.burst);
		std::int64_t start = sys_mono_us();
		EXPECT_EQ(read_all(t), c.want);
		EXPECT_EQ(t.delay_ms(), c.waited_ms);
		// The terminal's count of delays and the clock must agree, so no time passes by some other
		// way.
		EXPECT_EQ(sys_mono_us() - start, c.waited_ms * 1000);
		EXPECT_FALSE(parse_macro);
	}
}

TEST_F(InputTest, SpecialKeySequencesRunTheirMacroOrVanishWhole)
{
	// A special key arrives as a run of characters from code 31 to a closing 13.
	const std::string shift_f1 = "\x1fSx3B\r";
	{
		HeadlessTerm t(80, 24);
		t.script_burst(shift_f1);
		t.script_keys("k");
		// There are no macros at all here, so no partial match can be what holds the sequence
		// back.
		EXPECT_EQ(read_all(t), "k");  // swallowed, its closing 13 included
		EXPECT_FALSE(parse_under);
	}
	{
		// Other special keys have macros: this one still vanishes whole.
		macro_add("\x1fx48\r", "8");
		HeadlessTerm t(80, 24);
		// Both sequences start with code 31, so this one matches the macro's first key and fails
		// at the 'S'. The keys already taken must not leak out as typed text, and the next
		// sequence must still find its macro.
		t.script_burst(shift_f1);
		t.script_burst("\x1fx48\r");
		EXPECT_EQ(read_all(t), "8");
		EXPECT_FALSE(parse_under);
	}
	{
		char pat[32];
		// In the text form "^_" stands for code 31 and "\r" for 13, so a trigger written as text
		// must equal the raw keys before it can match them.
		text_to_ascii(pat, "^_Sx3B\\r");
		ASSERT_EQ(pat, shift_f1);
		macro_add(pat, "\\e");  // actions are raw keys: a backslash and an e
		HeadlessTerm t(80, 24);
		t.script_burst(shift_f1);
		t.script_keys("k");
		EXPECT_EQ(read_all(t), "\\ek");
	}
}

TEST_F(InputTest, ABackquoteEndsAnUnmatchedSpecialKeySequenceLikeEscape)
{
	// The Escape it stands for ends the sequence and is swallowed with it;
	// the keys after it are read again.
	HeadlessTerm t(80, 24);
	t.script_burst("\x1fx3B`k");
	EXPECT_EQ(read_all(t), "k");
	// The flag marks a sequence in progress, so it has to be down again once the sequence is over.
	EXPECT_FALSE(parse_under);
}

TEST_F(InputTest, AMacroActionIsNotExpandedAgainAndItsEndMarkerNeverShows)
{
	macro_add("a", "ab");  // would loop for ever if the action expanded
	HeadlessTerm t(80, 24);
	// The a becomes "ab", whose own a comes through as it stands, and then the z is read: "abz".
	t.script_keys("az");
	EXPECT_EQ(read_all(t), "abz");
	EXPECT_FALSE(parse_macro);
}

TEST_F(InputTest, AnActionLongerThanTheQueueIsCutButTheReaderLeavesTheMacro)
{
	HeadlessOptions opt;
	// A small queue makes a 40-key action overflow it.
	opt.key_size = 16;
	macro_add("m", std::string(40, 'x').c_str());
	macro_add("n", "N");
	HeadlessTerm t(80, 24, opt);
	// The n after the cut action tests the recovery: if the end marker were lost, the reader would
	// still believe it was inside an action and n would come back unexpanded.
	t.script_keys("mn");
	std::string got = read_all(t);
	// A queue of 16 holds 15 keys: the end marker first, then the action's
	// last 14.
	EXPECT_EQ(got, std::string(14, 'x') + "N");
	EXPECT_FALSE(parse_macro);
}

TEST_F(InputTest, MacroTablesReplaceRefuseAndFind)
{
	// Adding a pattern a second time replaces its action in place, so the count stays at 1.
	EXPECT_EQ(macro_add("ab", "1"), 0);
	EXPECT_EQ(macro_add("ab", "2"), 0);
	EXPECT_EQ(macro__num, 1);
	EXPECT_STREQ(macro__act[macro_find_exact("ab")], "2");
	// The search wants the whole pattern; "a" is just the start of one.
	EXPECT_EQ(macro_find_exact("a"), -1);
	EXPECT_EQ(macro_find_exact("zz"), -1);
	// This table is indexed by a trigger's first key, which lets the reader pass other keys on
	// without a search.
	EXPECT_TRUE(macro__use['a']);
	EXPECT_EQ(macro_add(nullptr, "x"), -1);
	EXPECT_EQ(macro_add("x", nullptr), -1);
	EXPECT_EQ(macro_add("", "x"), -1);

	// "ab" already holds one place, so counting from 1 fills the table exactly to MACRO_MAX.
	for (int i = 1; i < MACRO_MAX; i++)
		ASSERT_EQ(macro_add(("k" + std::to_string(i)).c_str(), "x"), 0);
	EXPECT_EQ(macro__num, MACRO_MAX);
	EXPECT_EQ(macro_add("full", "x"), -1);
	EXPECT_EQ(macro_add("k7", "new"), 0);  // replacing still works
	EXPECT_STREQ(macro__act[macro_find_exact("k7")], "new");
}

// ---- The reader's own behaviour -------------------------------------------

TEST_F(InputTest, ScanningWithoutAKeyGivesZeroAndRawScanningWaitsInSteps)
{
	VirtualClock clock;
	HeadlessTerm t(80, 24);
	// Scanning asks for a key without waiting; 0 means there was none. The request holds for one
	// call, so the flag must be down afterwards.
	inkey_scan = true;
	EXPECT_EQ(inkey(), 0);
	EXPECT_FALSE(inkey_scan);
	EXPECT_EQ(t.delay_ms(), 0);

	// With both flags the reader gives a key time to arrive, the same 10 + 20 + ... + 90 ms as for
	// an unfinished trigger, and then gives up with 0.
	inkey_scan = inkey_base = true;
	EXPECT_EQ(inkey(), 0);
	EXPECT_EQ(t.delay_ms(), 450);
	EXPECT_FALSE(inkey_base);
	// The time went by in short delays; the reader did not once block on the terminal for a key.
	EXPECT_EQ(t.waits(), 0);
}

TEST_F(InputTest, WaitingRefreshesTheScreenAndRestartsTheInterruptCount)
{
	HeadlessTerm t(80, 24);
	// No Term_fresh follows, so the text can reach the screen only through the refresh that inkey
	// does before it waits.
	Term_putstr(0, 5, -1, TERM_WHITE, "drawn");
	signal_count = 3;
	// Once the player goes on with the game, a note that the character was saved no longer holds.
	character_saved = true;
	t.script_keys("k");
	EXPECT_EQ(inkey(), 'k');
	EXPECT_EQ(t.row_text(5).substr(0, 5), "drawn");
	EXPECT_EQ(signal_count, 0);
	EXPECT_FALSE(character_saved);
}

TEST_F(InputTest, FlushDropsTheWaitingKeysAndAnyKeymapReplay)
{
	HeadlessTerm t(80, 24);
	// These two go straight into the terminal's queue, as keys typed ahead would.
	Term_keypress('a');
	Term_keypress('b');
	inkey_next = "xyz";
	flush();
	// The checks come after the next inkey, so it does not matter whether flush drops the keys at
	// once or leaves that to the next read.
	t.script_keys("c");
	EXPECT_EQ(inkey(), 'c');
	EXPECT_EQ(inkey_next, nullptr);
}

// ---- The command reader ----------------------------------------------------

TEST_F(InputTest, CountsKeymapsAndEscapesOfTheCommandReader)
{
	// A 0 opens the count. In "012\b3x" the count goes 1, 12, back to 1 and then 13; in "010007x"
	// it reaches 1000 and the next digit makes it 9999. An action may open a count of its own, so
	// "05y" gives y with 5, but a count typed before it, as in "03m", stays at 3.
	struct Case {
		const char *name;
		const char *keys;
		bool rogue;
		int cmd;
		int arg;
	} cases[] = {
		{"plain", "x", false, 'x', 0},
		{"count then Return asks for the command", "05\rx", false, 'x', 5},
		{"count ended by the command", "012x", false, 'x', 12},
		{"a bare 0 repeats 99 times", "0x", false, 'x', 99},
		{"backspace drops a digit", "012\b3x", false, 'x', 13},
		{"delete drops a digit", "01\x7f" "7x", false, 'x', 7},
		{"Escape at Command: forgets the count", "05 \x1bx", false, 'x', 0},
		{"a digit past 1000 gives 9999", "010007x", false, 'x', 9999},
		{"the caret makes a control code", "^d", false, 4, 0},
		{"the backslash bypasses the keymap", "\\k", false, 'k', 0},
		{"the keymap of the original keys", "k", false, 'K', 0},
		{"the keymap of the roguelike keys", "k", true, 'R', 0},
		{"a keymap action with its own count", "m", false, 'y', 5},
		{"a count typed first wins over the action's", "03m", false, 'y', 3},
		{"a key the keymap sends nowhere", "K", false, 'K', 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		SetUp();
		rogue_like_commands = c.rogue;
		// The same key gets a different action in each table, so the result tells which keyset was
		// consulted.
		keymap_act[KEYMAP_MODE_ORIG]['k'] = "K";
		keymap_act[KEYMAP_MODE_ROGUE]['k'] = "R";
		keymap_act[KEYMAP_MODE_ORIG]['m'] = "05y";
		HeadlessTerm t(80, 24);
		t.script_keys(c.keys);
		// A direction left over from the last command must not reach the new one.
		p_ptr->command_dir = 7;
		request_command(false);
		EXPECT_EQ(p_ptr->command_cmd, c.cmd);
		EXPECT_EQ(p_ptr->command_arg, c.arg);
		EXPECT_EQ(p_ptr->command_dir, 0);
		// Together with the right command, an empty script shows that no key was skipped or left
		// for the next prompt.
		EXPECT_EQ(t.keys_left(), 0);
		Term_fresh();
		// The count and command prompts share the top row, which must be blank again when the
		// command is handed on.
		EXPECT_EQ(t.row_text(0), std::string(80, ' '));
	}
}

TEST_F(InputTest, TheCountIsShownAndATooLargeOneRingsTheBell)
{
	HeadlessTerm t(80, 24);
	// Four keys make four waits, and each entry below is row 0 as it stood at one of them. The
	// space ends the count and brings up "Command:".
	t.script_keys("05 x");
	request_command(false);
	EXPECT_EQ(t.rows_at_waits(0),
	          (std::vector<std::string>{"", "Count:", "Count: 5", "Command:"}));
	// The terminal goes on collecting waits, so the list is emptied to make the next one start at
	// its own first key.
	t.clear_calls();

	t.script_keys("0x");
	request_command(false);
	EXPECT_EQ(t.rows_at_waits(0), (std::vector<std::string>{"", "Count:"}));
	EXPECT_EQ(p_ptr->command_arg, 99);

	// The count stands at 1000 when the 9 arrives; 10009 would be too large, so the reader reports
	// it and settles for 9999.
	t.script_keys("010009x");
	request_command(false);
	EXPECT_TRUE(logged("Invalid repeat count!"));
	EXPECT_EQ(p_ptr->command_arg, 9999);
}

TEST_F(InputTest, AutomaticCommandsRepeatsAndStoreKeys)
{
	// With always_repeat on, T and + get a count of 99 by themselves, a typed count such as 3 wins
	// over it, and x gets none. In a shop p and m turn into g, and s into d; outside one, s stays
	// s.
	struct Case {
		const char *keys;
		bool always;
		bool shopping;
		int cmd;
		int arg;
	} cases[] = {
		{"T", true, false, 'T', 99},  {"+", true, false, '+', 99},
		{"0" "3T", true, false, 'T', 3}, {"x", true, false, 'x', 0},
		{"T", false, false, 'T', 0},  {"p", false, true, 'g', 0},
		{"m", false, true, 'g', 0},   {"s", false, true, 'd', 0},
		{"s", false, false, 's', 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.keys);
		SetUp();
		always_repeat = c.always;
		HeadlessTerm t(80, 24);
		t.script_keys(c.keys);
		request_command(c.shopping);
		EXPECT_EQ(p_ptr->command_cmd, c.cmd);
		EXPECT_EQ(p_ptr->command_arg, c.arg);
	}

	SetUp();
	HeadlessTerm t(80, 24);
	// A command placed here is taken in place of a key. It is cleared on use, or the next request
	// would run it again.
	p_ptr->command_new = 'w';
	request_command(false);
	EXPECT_EQ(p_ptr->command_cmd, 'w');
	EXPECT_EQ(p_ptr->command_new, 0);
	EXPECT_EQ(t.waits(), 0);
}

TEST_F(InputTest, AnInscribedCaretGuardsItsCommand)
{
	// '^' with a letter guards that command and "^*" guards every command. Each match asks its own
	// question: "^d^*" asks twice for d, so y and then n still refuses it. A refused command
	// becomes '\n', and q under "^d" is not asked about.
	struct Case {
		const char *note;
		const char *keys;
		int cmd;
	} cases[] = {
		{"@w1^d", "dn", '\n'}, {"@w1^d", "dy", 'd'}, {"^*", "qn", '\n'},
		{"^d", "q", 'q'},      {"^d^*", "dyn", '\n'},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.note);
		SetUp();
		// A nonzero k_idx marks the slot as filled; the inscription of a slot without one is
		// ignored, as the end of this test checks.
		inventory[INVEN_BODY].k_idx = 1;
		inventory[INVEN_BODY].note = static_cast<u16b>(quark_add(c.note));
		HeadlessTerm t(80, 24);
		t.script_keys(c.keys);
		request_command(false);
		EXPECT_EQ(p_ptr->command_cmd, c.cmd);
		// An empty script also proves the number of questions, since each one takes one answer.
		EXPECT_EQ(t.keys_left(), 0);
	}
	// Pack items and empty slots do not guard anything.
	SetUp();
	inventory[0].k_idx = 1;
	inventory[0].note = static_cast<u16b>(quark_add("^d"));
	inventory[INVEN_WIELD].note = static_cast<u16b>(quark_add("^*"));
	HeadlessTerm t(80, 24);
	// One key is enough here because neither inscription may ask a question.
	t.script_keys("d");
	request_command(false);
	EXPECT_EQ(p_ptr->command_cmd, 'd');
}

TEST_F(InputTest, TheReplayBufferKeepsAtMost255Keys)
{
	// The action is longer than the replay buffer, which keeps 255 keys and a terminator. The
	// first z is taken as the command at once, so 254 remain for inkey_next.
	std::string act(300, 'z');
	keymap_act[KEYMAP_MODE_ORIG]['k'] = act.c_str();
	HeadlessTerm t(80, 24);
	t.script_keys("k");
	request_command(false);
	EXPECT_EQ(p_ptr->command_cmd, 'z');
	EXPECT_EQ(std::strlen(request_command_buffer), 255u);
	EXPECT_EQ(std::strlen(inkey_next), 254u);
}

// ---- Command repetition ----------------------------------------------------

TEST_F(InputTest, RepeatReplaysTheRecordedAnswers)
{
	// An ordinary command starts a new record, and the pushed answers are added behind it in the
	// order they were given.
	p_ptr->command_cmd = 'd';
	repeat_check();
	int got = 0;
	EXPECT_FALSE(repeat_pull(&got));  // recording: nothing to pull
	repeat_push(3);                   // the item
	repeat_push(5);                   // the quantity

	// These keys carry no action worth repeating. If they started a record of their own, the d and
	// its answers would be lost to the repeat key.
	for (int skipped : {ESCAPE, int(' '), int('\r'), int('\n')}) {
		p_ptr->command_cmd = static_cast<s16b>(skipped);
		repeat_check();
	}

	// The second round shows that a replay does not use the record up.
	for (int round = 0; round < 2; round++) {
		p_ptr->command_cmd = KEY_REPEAT;
		repeat_check();
		EXPECT_EQ(p_ptr->command_cmd, 'd');
		ASSERT_TRUE(repeat_pull(&got));
		EXPECT_EQ(got, 3);
		ASSERT_TRUE(repeat_pull(&got));
		EXPECT_EQ(got, 5);
		// Past the last recorded answer the pull fails, which tells the caller to ask the player.
		EXPECT_FALSE(repeat_pull(&got));
	}

	p_ptr->command_cmd = 'q';
	repeat_check();
	// The command itself is the one entry; the old answers are gone.
	EXPECT_EQ(repeat__cnt, 1);
	// More answers than the record can hold: the count stops at REPEAT_MAX and the rest are
	// dropped.
	for (int i = 0; i < 30; i++) repeat_push(i);
	EXPECT_EQ(repeat__cnt, REPEAT_MAX);
}

TEST_F(InputTest, RepeatWithNothingRecordedLeavesTheCommand)
{
	p_ptr->command_cmd = KEY_REPEAT;
	repeat_check();
	EXPECT_EQ(p_ptr->command_cmd, KEY_REPEAT);
}

// ---- Text form of keys -----------------------------------------------------

TEST(KeyText, EscapesRoundTrip)
{
	// Each row is converted both ways, so the text has to be in the form the encoder itself
	// writes, such as upper-case hex digits.
	struct Case {
		const char *text;
		const char *keys;
	} cases[] = {
		{"\\e", "\x1b"},     {"^A", "\x01"},       {"\\xC8", "\xC8"},
		{"\\s", " "},        {"\\\\", "\\"},        {"\\^", "^"},
		{"\\n", "\n"},       {"\\r", "\r"},         {"\\t", "\t"},
		{"\\a", "\a"},       {"\\b", "\b"},         {"\\x7F", "\x7F"},
		{"^_Sx3B\\r", "\x1fSx3B\r"}, {"abc~", "abc~"}, {"", ""},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		char keys[64];
		char text[64];
		text_to_ascii(keys, c.text);
		EXPECT_STREQ(keys, c.keys);
		ascii_to_text(text, c.keys);
		EXPECT_STREQ(text, c.text);
	}
}

TEST(KeyText, DecodingIsLenientAndStopsAtACutEscape)
{
	// These are tested in one direction because several spellings decode to the same key. An
	// escape cut off by the end of the text gives no key at all, and what came before it is kept.
	struct Case {
		const char *text;
		const char *keys;
	} cases[] = {
		{"\\xc8", "\xC8"},  // either case
		{"\\x1Z", "3"},   // Z counts 35: 16 + 35 = 51
		{"\\xzz", "S"},   // 16 * 35 + 35 = 595, kept to 8 bits: 83
		{"\\q", "q"},
		{"^a", "\x01"},
		{"ab\\", "ab"},
		{"ab^", "ab"},
		{"ab\\x4", "ab"},
		{"ab\\x", "ab"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		char keys[64];
		text_to_ascii(keys, c.text);
		EXPECT_STREQ(keys, c.keys);
	}
}

TEST(KeyText, EveryKeyCodeSurvivesTheRoundTrip)
{
	std::string all;
	// Starts at 1, since a zero would end the string.
	for (int i = 1; i < 256; i++) all += static_cast<char>(i);
	// An escape such as "\xC8" takes four characters, so 255 keys need at most 1020 and a
	// terminator.
	char text[2048];
	char back[512];
	ascii_to_text(text, all.c_str());
	text_to_ascii(back, text);
	EXPECT_EQ(std::string(back), all);
}

TEST(KeyText, OutputStopsAtTheBufferAndNeverSplitsAnEscape)
{
	// 300 escapes of four characters would need 1200. After 255 of them, 1020 characters are used;
	// one more would make 1024 and leave no byte for the terminator.
	std::string high(300, '\xC8');
	char text[1024];
	std::memset(text, '#', sizeof text);
	ascii_to_text(text, high.c_str());
	EXPECT_EQ(std::strlen(text), 1020u);  // 255 whole "\xC8" escapes
	EXPECT_EQ(std::string(text).substr(1016), "\\xC8");

	char small[4];
	text_to_ascii(small, "abcdef");
	EXPECT_STREQ(small, "abc");
	ascii_to_text(small, "\x1b");
	EXPECT_STREQ(small, "\\e");
	// Two characters of escape after one letter fill the three places exactly. After two letters
	// they no longer fit, so the escape is left out whole and no lone backslash remains.
	ascii_to_text(small, "a\x1b");
	EXPECT_STREQ(small, "a\\e");
	ascii_to_text(small, "ab\x1b");
	EXPECT_STREQ(small, "ab");
}

TEST(KeyText, HexDigits)
{
	// Just the low four bits count: 16 gives '0', 0xC8 gives '8' and -1 gives 'F'.
	const struct {
		int n;
		char digit;
	} hex[] = {{0, '0'}, {9, '9'}, {10, 'A'}, {15, 'F'}, {16, '0'}, {0xC8, '8'}, {-1, 'F'}};
	for (auto h : hex) EXPECT_EQ(hexify(h.n), h.digit) << h.n;

	// Letters go on past F up to Z, in either case, and other characters count as 0, which is what
	// lets odd hex escapes decode to something definite.
	const struct {
		char c;
		int value;
	} de[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'z', 35}, {'Z', 35}, {'-', 0}, {' ', 0}};
	for (auto d : de) EXPECT_EQ(dehex(d.c), d.value) << d.c;
}

TEST_F(InputTest, TheCursorShowsWhileWaitingExceptOverTheMapDuringACommand)
{
	// While a command is awaited the cursor stays hidden, unless the player is to be highlighted
	// or character_icky is set. Any other wait shows it.
	struct Case {
		bool flag;
		bool hilite;
		s16b icky;
		bool shown;
	} cases[] = {
		{false, false, 0, true}, {true, false, 0, false},
		{true, true, 0, true},   {true, false, 1, true},
	};
	for (const Case &c : cases) {
		SetUp();
		hilite_player = c.hilite;
		character_icky = c.icky;
		HeadlessTerm t(80, 24);
		t.script_keys("k");
		// Set after SetUp, which clears it.
		inkey_flag = c.flag;
		EXPECT_EQ(inkey(), 'k');
		bool shown = false;
		// Follows the cursor calls in order up to the first blocking wait, so shown ends as the
		// state the player would see at that moment.
		for (const HookCall &call : t.calls()) {
			if (call.kind == HookCall::Xtra && call.n == TERM_XTRA_SHAPE) shown = call.v != 0;
			if (call.kind == HookCall::Xtra && call.n == TERM_XTRA_EVENT && call.v == 1) break;
		}
		EXPECT_EQ(shown, c.shown) << c.flag << c.hilite << c.icky;
		// Starts as true, so the check passes only if the cursor really was hidden again.
		bool now = true;
		Term_get_cursor(&now);
		EXPECT_FALSE(now);  // as it was before the wait
		// The fixture has no guard for this one, so it is put back by hand.
		character_icky = 0;
	}
}

TEST_F(InputTest, AKeymappedRepeatKeyReplaysTheLastCommand)
{
	keymap_act[KEYMAP_MODE_ORIG]['n'] = "\x16";
	HeadlessTerm t(80, 24);
	t.script_keys("d");
	request_command(false);
	// request_command leaves the record alone; the caller starts it here, before the answers are
	// pushed.
	repeat_check();
	repeat_push(4);  // the item chosen
	repeat_push(8);  // a direction

	t.script_keys("n");
	request_command(false);
	// The keymapped key comes back as the repeat key itself, and the repeat_check after it swaps
	// in the recorded command.
	EXPECT_EQ(p_ptr->command_cmd, KEY_REPEAT);
	repeat_check();
	EXPECT_EQ(p_ptr->command_cmd, 'd');
	int item = 0, dir = 0;
	EXPECT_TRUE(repeat_pull(&item));
	EXPECT_TRUE(repeat_pull(&dir));
	EXPECT_EQ(item, 4);
	EXPECT_EQ(dir, 8);
	// The recorded direction comes through repeat_pull alone; request_command leaves this field at
	// 0.
	EXPECT_EQ(p_ptr->command_dir, 0);
}
