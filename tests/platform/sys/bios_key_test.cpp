// PC keys to key-queue entries, and terminal key codes to PC keys.
#include "platform/sys/bios_key.h"
#include "platform/sys/curses_keys.h"
#include "platform/term.h"

// Must be set before curses.h is included: it stops ncurses defining macros such as move and
// erase, which would rewrite those names in the headers included below.
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Builds the string from the returned length, so the buffer needs no terminating zero and a key
// without an entry gives an empty string.
std::string sequence_of(const bios_key &k)
{
	char out[BIOS_KEY_MAX_SEQ];
	std::size_t n = bios_key_sequence(k, out);
	return std::string(out, n);
}

struct key_case {
	const char *what;
	bios_key key;
	std::string expected;
};

TEST(BiosKey, KeysBecomeTheirQueueEntries)
{
	// A key without a plain character is queued as 0x1F, the modifier letters in the order C, S,
	// A, then x, two hex digits and a carriage return. Modifiers 0x0F on 0x48 thus give CSAx48,
	// with a single S. Literals are split before C and A because those are hex digits and would be
	// read as part of the \x1f escape; S and x need no split.
	const key_case cases[] = {
		{"plain letter", {0x1E, 'a', 0}, "a"},
		{"letter without scan code", {0, 'Z', 0}, "Z"},
		{"Escape", {0x01, 27, 0}, "\x1b"},
		{"Enter", {0x1C, 13, 0}, "\r"},
		{"Caps Lock (58) has no character", {58, 0, 0}, ""},
		{"Alt-letter has no character", {0x1E, 0, BIOS_ALT}, ""},
		{"space at 57", {0x39, ' ', 0}, " "},
		{"keypad * at 55", {0x37, '*', 0}, "*"},
		{"F1", {0x3B, 0, 0}, "\x1fx3B\r"},
		{"Shift-F1", {0x3B, 0, BIOS_SHIFT_LEFT}, "\x1fSx3B\r"},
		{"right Shift-F1", {0x3B, 0, BIOS_SHIFT_RIGHT}, "\x1fSx3B\r"},
		{"Ctrl-F5", {0x3F, 0, BIOS_CTRL}, "\x1f" "Cx3F\r"},
		{"Alt-F12", {0x86, 0, BIOS_ALT}, "\x1f" "Ax86\r"},
		{"all modifiers in order", {0x48, 0, 0x0F}, "\x1f" "CSAx48\r"},
		{"keypad 8 with its digit", {0x48, '8', 0}, "\x1fx48\r"},
		{"keypad minus", {0x4A, '-', 0}, "\x1fx4A\r"},
		{"Ctrl-PrintScreen", {114, 0, BIOS_CTRL}, "\x1f" "Cx72\r"},
		{"Delete", {0x53, 0, 0}, "\x1fx53\r"},
		{"keypad Enter (224)", {224, 13, 0}, "\r"},
		{"keypad slash (224)", {224, '/', 0}, "/"},
		{"224 without a character", {224, 0, 0}, ""},
		{"a high scan code", {0xE0 + 1, 0, 0}, "\x1fxE1\r"},
	};
	for (const auto &c : cases) EXPECT_EQ(sequence_of(c.key), c.expected) << c.what;
}

TEST(BiosKey, SequenceGoesIntoTheCurrentKeyQueue)
{
	term t;
	ASSERT_EQ(term_init(&t, 80, 24, 32), 0);
	// Put back at the end because t is a local, and Term must not point at it once the test
	// returns.
	term *before = Term;
	Term = &t;

	bios_key_to_queue(bios_key{0x3B, 0, BIOS_SHIFT_LEFT});
	bios_key_to_queue(bios_key{0x10, 'q', 0});
	// Reading without waiting returns nonzero once the queue is empty, which ends the loop.
	std::string got;
	char ch;
	while (Term_inkey(&ch, false, true) == 0) got += ch;
	EXPECT_EQ(got, "\x1fSx3B\rq");

	Term = before;
}

struct curses_case {
	const char *what;
	int code;
	bios_key key;
};

TEST(CursesKeys, CodesBecomePcKeys)
{
	const byte S = BIOS_SHIFT_LEFT, C = BIOS_CTRL, A = BIOS_ALT;
	// Function keys come in blocks of twelve: plain, Shift, Ctrl, Ctrl-Shift, Alt. KEY_F(38) is 37
	// past the first, so block 3 with remainder 1: Ctrl-Shift-F2. F11 and F12 are 0x85 and 0x86
	// and do not continue from F10 at 0x44.
	const curses_case cases[] = {
		{"letter", 'k', {0, 'k', 0}},
		{"digit", '5', {0, '5', 0}},
		{"control key", 19, {0, 19, 0}},
		{"Tab", 9, {0, 9, 0}},
		{"Enter", 13, {0, 13, 0}},
		{"Backspace 127", 127, {0x0E, 8, 0}},
		{"Backspace 8", 8, {0x0E, 8, 0}},
		{"KEY_BACKSPACE", KEY_BACKSPACE, {0x0E, 8, 0}},
		{"Up", KEY_UP, {0x48, 0, 0}},
		{"Down", KEY_DOWN, {0x50, 0, 0}},
		{"Left", KEY_LEFT, {0x4B, 0, 0}},
		{"Right", KEY_RIGHT, {0x4D, 0, 0}},
		{"Home", KEY_HOME, {0x47, 0, 0}},
		{"End", KEY_END, {0x4F, 0, 0}},
		{"PgUp", KEY_PPAGE, {0x49, 0, 0}},
		{"PgDn", KEY_NPAGE, {0x51, 0, 0}},
		{"Insert", KEY_IC, {0x52, 0, 0}},
		{"Delete", KEY_DC, {0x53, 0, 0}},
		{"keypad corner", KEY_C3, {0x51, 0, 0}},
		{"keypad centre", KEY_B2, {0x4C, 0, 0}},
		{"keypad Enter", KEY_ENTER, {224, 13, 0}},
		{"F1", KEY_F(1), {0x3B, 0, 0}},
		{"F10", KEY_F(10), {0x44, 0, 0}},
		{"F11", KEY_F(11), {0x85, 0, 0}},
		{"F12", KEY_F(12), {0x86, 0, 0}},
		{"Shift-F1", KEY_F(13), {0x3B, 0, S}},
		{"Shift-F12", KEY_F(24), {0x86, 0, S}},
		{"Ctrl-F5", KEY_F(29), {0x3F, 0, C}},
		{"Ctrl-Shift-F2", KEY_F(38), {0x3C, 0, static_cast<byte>(C | S)}},
		{"Alt-F1", KEY_F(49), {0x3B, 0, A}},
		{"Alt-F12", KEY_F(60), {0x86, 0, A}},
		{"Shift-Up", KEY_SR, {0x48, 0, S}},
		{"Shift-Down", KEY_SF, {0x50, 0, S}},
		{"Shift-Left", KEY_SLEFT, {0x4B, 0, S}},
		{"Shift-Right", KEY_SRIGHT, {0x4D, 0, S}},
		{"Shift-Home", KEY_SHOME, {0x47, 0, S}},
		{"Shift-End", KEY_SEND, {0x4F, 0, S}},
	};
	for (const auto &c : cases) {
		// Filled with 0xFF so that a field the conversion leaves unwritten shows up as a mismatch.
		bios_key k{0xFF, 0xFF, 0xFF};
		ASSERT_TRUE(curses_key_to_bios(c.code, &k)) << c.what;
		EXPECT_EQ(k, c.key) << c.what;
	}
}

TEST(CursesKeys, CodesWithoutMeaningGiveNoKey)
{
	// Covers bytes above 127, the first function key past the Alt block, and a value beyond
	// KEY_MAX.
	const int codes[] = {0, 0xC3, 0xFF, KEY_MOUSE, KEY_F(61), KEY_MAX, 0x7123};
	for (int code : codes) {
		bios_key k;
		EXPECT_FALSE(curses_key_to_bios(code, &k)) << code;
	}
}

TEST(CursesKeys, ExtendedNamesCarryTheirModifiers)
{
	const byte S = BIOS_SHIFT_LEFT, C = BIOS_CTRL, A = BIOS_ALT;
	// The final digit less one is a bit set: 1 Shift, 2 Alt, 4 Ctrl. For kRIT6 that is 5, so Ctrl
	// and Shift.
	const struct {
		const char *name;
		bios_key key;
	} cases[] = {
		{"kUP2", {0x48, 0, S}},
		{"kUP3", {0x48, 0, A}},
		{"kDN4", {0x50, 0, static_cast<byte>(S | A)}},
		{"kLFT5", {0x4B, 0, C}},
		{"kRIT6", {0x4D, 0, static_cast<byte>(C | S)}},
		{"kHOM7", {0x47, 0, static_cast<byte>(C | A)}},
		{"kEND8", {0x4F, 0, static_cast<byte>(C | S | A)}},
		{"kPRV5", {0x49, 0, C}},
		{"kNXT5", {0x51, 0, C}},
		{"kIC3", {0x52, 0, A}},
		{"kDC5", {0x53, 0, C}},
	};
	for (const auto &c : cases) {
		bios_key k;
		ASSERT_TRUE(curses_extended_key_to_bios(c.name, &k)) << c.name;
		EXPECT_EQ(k, c.key) << c.name;
	}
	// Only a single digit from 2 to 8 counts as a modifier, so a missing digit, 1, 9 and 55 are
	// all refused.
	const char *const unknown[] = {"kUP", "kUP1", "kUP9", "kUP55", "kFND5", "", nullptr};
	for (const char *name : unknown) {
		bios_key k;
		EXPECT_FALSE(curses_extended_key_to_bios(name, &k)) << (name ? name : "(null)");
	}
}

TEST(CursesKeys, KeypadSequencesGiveTheKeypadKeys)
{
	const struct {
		const char *seq;
		std::string queued;
	} cases[] = {
		{"\033Op", "\x1fx52\r"}, {"\033Oq", "\x1fx4F\r"}, {"\033Or", "\x1fx50\r"},
		{"\033Os", "\x1fx51\r"}, {"\033Ot", "\x1fx4B\r"}, {"\033Ou", "\x1fx4C\r"},
		{"\033Ov", "\x1fx4D\r"}, {"\033Ow", "\x1fx47\r"}, {"\033Ox", "\x1fx48\r"},
		{"\033Oy", "\x1fx49\r"}, {"\033On", "\x1fx53\r"}, {"\033Ok", "\x1fx4E\r"},
		{"\033Om", "\x1fx4A\r"}, {"\033OM", "\r"},        {"\033Oj", "*"},
		{"\033Oo", "/"},
	};
	for (const auto &c : cases) {
		// The scan runs on after a match, so duplicate entries are checked too; the flag catches a
		// sequence absent from the table.
		bool found = false;
		for (std::size_t i = 0; i < curses_keypad_sequence_count; i++) {
			if (std::strcmp(curses_keypad_sequences[i].seq, c.seq) != 0) continue;
			found = true;
			// Adding 1 skips the Escape byte, which keeps the failure message readable.
			EXPECT_EQ(sequence_of(curses_keypad_sequences[i].key), c.queued) << c.seq + 1;
		}
		EXPECT_TRUE(found) << c.seq + 1;
	}
}

TEST(CursesKeys, UnknownEscapeSequencesAreSwallowed)
{
	// A pushback of -1 means nothing is handed back, and consumed includes a key that is. In
	// "[12\rz" four bytes are read, the carriage return cuts the sequence short and is returned,
	// and z stays unread.
	const struct {
		const char *what;
		std::string waiting;  // the bytes behind the Escape
		escape_tail tail;
		int pushback;
		std::size_t consumed;
	} cases[] = {
		{"lone Escape", "", escape_tail::alone, -1, 0},
		{"Alt-x", "x", escape_tail::meta, 'x', 1},
		{"Escape Escape", "\033", escape_tail::meta, 27, 1},
		{"CSI with parameters", "[1;5P", escape_tail::sequence, -1, 5},
		{"bracketed paste mark", "[200~abc", escape_tail::sequence, -1, 5},
		{"SS3 key", "Oz", escape_tail::sequence, -1, 2},
		{"SS3 with modifier", "O1;2S", escape_tail::sequence, -1, 5},
		{"cut short by a control key", "[12\rz", escape_tail::sequence, '\r', 4},
		{"cut short by the end", "[12", escape_tail::sequence, -1, 3},
	};
	for (const auto &c : cases) {
		std::size_t pos = 0;
		// The cast keeps bytes above 127 from turning negative and being taken for the -1 that
		// marks the end.
		auto next = [&]() -> int {
			if (pos >= c.waiting.size()) return -1;
			return static_cast<unsigned char>(c.waiting[pos++]);
		};
		// Starts at 0, not -1, so the check fails if classify_escape leaves it unset.
		int pushback = 0;
		EXPECT_EQ(classify_escape(next, &pushback), c.tail) << c.what;
		EXPECT_EQ(pushback, c.pushback) << c.what;
		EXPECT_EQ(pos, c.consumed) << c.what;
	}
}

TEST(CursesKeys, AKeyCodeInsideASequenceIsKept)
{
	// Held as ints because KEY_UP does not fit in a char.
	const int waiting[] = {'[', '1', KEY_UP};
	std::size_t pos = 0;
	int pushback = 0;
	auto next = [&]() { return pos < 3 ? waiting[pos++] : -1; };
	EXPECT_EQ(classify_escape(next, &pushback), escape_tail::sequence);
	EXPECT_EQ(pushback, KEY_UP);
}

} // namespace
