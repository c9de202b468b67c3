// The text display module on a fake screen and a scripted keyboard: what
// the hooks write into the off-screen buffer, what reaches the screen and
// when, the two colour modes, the cursor, keys and the font check.
#include "platform/main_ibm.h"

#include "platform/sys/bios_key.h"
#include "platform/sys/text_screen.h"
#include "platform/term.h"
#include "platform/util.h"
#include "support/global_guard.h"
#include "support/temp_lib.h"
#include "support/virtual_clock.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stands in for the text screen behind ibm_screen and writes each change it is asked for into log,
// in call order. Tests compare whole logs, so an extra, missing or reordered call fails them.
class FakeScreen final : public text_screen {
public:
	bool present_screen = true;
	bool palette = true;
	std::vector<std::string> log;
	std::array<std::array<byte, 160>, 25> rows{};
	// One snapshot per set_palette call, so the size of this vector tells how often the palette
	// was programmed.
	std::vector<std::array<std::array<byte, 3>, 16>> palettes;
	std::vector<byte> font;
	int font_count = 0;
	int cur_x = -1, cur_y = -1;
	// init_ibm has to pick these two values up as saved_cur_high and saved_cur_low, and leaving
	// has to put them back.
	int shape_start = 11, shape_end = 12;
	bool is_open = false;

	bool open() override
	{
		log.push_back("open");
		is_open = present_screen;
		return present_screen;
	}
	void close() override
	{
		log.push_back("close");
		is_open = false;
		// Seen by the death test: the screen was given back before the
		// message was printed.
		std::fputs("screen closed\n", stderr);
	}
	bool probe_palette() override { return palette; }
	void set_palette(const byte rgb6[16][3]) override
	{
		log.push_back("palette");
		std::array<std::array<byte, 3>, 16> p{};
		for (int i = 0; i < 16; i++)
			for (int j = 0; j < 3; j++) p[i][j] = rgb6[i][j];
		palettes.push_back(p);
	}
	bool load_font(const byte *glyphs, int count) override
	{
		log.push_back("font");
		// A glyph is 16 bytes, one per pixel line, so a count of 255 copies 4080 bytes.
		font.assign(glyphs, glyphs + 16 * count);
		font_count = count;
		return true;
	}
	void put_row(int y, const byte *cells) override
	{
		log.push_back("row " + std::to_string(y));
		// A row is 80 cells of a character byte followed by an attribute byte, 160 bytes in all. y
		// is not checked here, so the caller must stay within 0 to 24.
		std::memcpy(rows[y].data(), cells, 160);
	}
	void clear() override { log.push_back("clear"); }
	void cursor_at(int x, int y) override
	{
		log.push_back("cursor " + std::to_string(x) + "," + std::to_string(y));
		cur_x = x;
		cur_y = y;
	}
	void get_cursor_shape(int *start, int *end) override
	{
		*start = shape_start;
		*end = shape_end;
	}
	void set_cursor_shape(int start, int end) override
	{
		log.push_back("shape " + std::to_string(start) + "," + std::to_string(end));
		shape_start = start;
		shape_end = end;
	}
	void bell() override { log.push_back("bell"); }
	void present() override { log.push_back("present"); }

	std::string row_text(int y) const
	{
		std::string s;
		// Takes the even bytes only, which skips the attributes: column 3 is read from byte 6.
		for (int x = 0; x < 80; x++) s += static_cast<char>(rows[y][2 * x]);
		return s;
	}
};

class FakeKeys final : public key_source {
public:
	std::deque<bios_key> keys;
	int drains = 0;

	bool poll(bios_key *k) override
	{
		if (keys.empty()) return false;
		*k = keys.front();
		keys.pop_front();
		return true;
	}
	void wait(bios_key *k) override
	{
		// A wait with nothing scripted would hang a real keyboard.
		if (keys.empty()) {
			// ADD_FAILURE only records the failure and carries on. There is no key to hand back
			// and no way to return an error from here, so the process has to end.
			ADD_FAILURE() << "waited for a key that was never scripted";
			std::exit(3);
		}
		poll(k);
	}
	void drain() override
	{
		drains++;
		keys.clear();
	}
};

// Test bytes that differ from one 256-byte block to the next. The factor 7 alone would repeat
// every 256 bytes; adding i / 256 makes byte 0 a 0 and byte 256 a 1, so data taken from the wrong
// block shows up.
std::vector<byte> pattern(std::size_t n)
{
	std::vector<byte> v(n);
	for (std::size_t i = 0; i < n; i++) v[i] = static_cast<byte>(i * 7 + i / 256);
	return v;
}

class MainIbm : public ::testing::Test {
protected:
	FakeScreen screen;
	FakeKeys keys;
	fs::path lib;
	// The guards are members, so they are built before SetUp runs and hold the values from before
	// the test touched anything.
	GlobalGuard<decltype(vesklar_color_table)> keep_colors{vesklar_color_table};
	GlobalGuard<decltype(ibm_color_simple)> keep_simple{ibm_color_simple};
	GlobalGuard<decltype(ibm_color_complex)> keep_complex{ibm_color_complex};
	GlobalGuard<decltype(use_color_complex)> keep_use_complex{use_color_complex};
	GlobalGuard<decltype(arg_graphics)> keep_arg_graphics{arg_graphics};
	GlobalGuard<decltype(use_graphics)> keep_graphics{use_graphics};
	LibPathsGuard keep_paths;

	void SetUp() override
	{
		// mkdtemp writes the final name over the X's, so this must be a writable array and not a
		// pointer to a literal.
		char tmpl[] = "/tmp/ibm_testXXXXXX";
		ASSERT_NE(mkdtemp(tmpl), nullptr);
		lib = tmpl;
		fs::create_directories(lib / "xtra");
		init_file_paths((lib.string() + "/").c_str());
		// Must be set before init_ibm, which opens the screen through this pointer.
		ibm_screen = &screen;
		ibm_keys = &keys;
		arg_graphics = false;
		use_graphics = false;
	}

	void TearDown() override
	{
		// The window goes first, while ibm_screen still points at the fake, because its nuke hook
		// moves the cursor, restores the shape and closes the screen. The slot is null when
		// init_ibm failed or when a test has already nuked the window itself.
		if (vesklar_term[0]) term_nuke(vesklar_term[0]);
		vesklar_term[0] = nullptr;
		Term = nullptr;
		ibm_screen = nullptr;
		ibm_keys = nullptr;
		fs::remove_all(lib);
	}

	void write_font(std::size_t size)
	{
		std::vector<byte> bytes = pattern(size);
		std::ofstream out(lib / "xtra" / "vesklar.fnt", std::ios::binary);
		out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(size));
	}

	// Starts the module and drops the start-up calls from the log, so a test sees only what it
	// causes itself. The palettes vector is kept: the palette programmed at the start stays in it
	// as entry 0.
	void start()
	{
		ASSERT_EQ(init_ibm(), 0);
		screen.log.clear();
	}

	// A cell takes two bytes and a row 160. For (79, 24) the character is byte 3998 and the
	// attribute byte 3999, the last of the buffer.
	static byte attr_at(int x, int y) { return VirtualScreen[y * 160 + 2 * x + 1]; }
	static char char_at(int x, int y) { return static_cast<char>(VirtualScreen[y * 160 + 2 * x]); }

	// Takes what the key queue holds, without asking the keyboard.
	static std::string queued()
	{
		term *t = vesklar_term[0];
		std::string s;
		// The queue is a ring: key_tail chases key_head and wraps from 255 to 0 with a key_size of
		// 256. Moving the tail up to the head also empties the queue for the next check.
		while (t->key_tail != t->key_head) {
			s += t->key_queue[t->key_tail];
			t->key_tail = static_cast<u16b>((t->key_tail + 1) % t->key_size);
		}
		return s;
	}
};

TEST_F(MainIbm, StartInstallsTheMainWindow)
{
	// Calls init_ibm directly because start() would clear the log that is checked below.
	ASSERT_EQ(init_ibm(), 0);
	term *t = vesklar_term[0];
	ASSERT_EQ(t, &term_screen_body);
	EXPECT_EQ(Term, t);
	EXPECT_EQ(t->wid, 80);
	EXPECT_EQ(t->hgt, 24);
	EXPECT_EQ(t->key_size, 256);
	EXPECT_TRUE(t->always_pict);
	EXPECT_FALSE(t->higher_pict);
	EXPECT_FALSE(t->soft_cursor);
	EXPECT_EQ(t->attr_blank, 1);
	EXPECT_EQ(t->char_blank, ' ');
	EXPECT_EQ(t->xtra_hook, Term_xtra_ibm);
	EXPECT_EQ(t->curs_hook, Term_curs_ibm);
	EXPECT_EQ(t->wipe_hook, Term_wipe_ibm);
	EXPECT_EQ(t->text_hook, Term_text_ibm);
	EXPECT_EQ(t->pict_hook, Term_pict_ibm);
	EXPECT_EQ(t->nuke_hook, Term_nuke_ibm);
	EXPECT_EQ(t->user_hook, nullptr);
	EXPECT_EQ(t->resize_hook, nullptr);
	EXPECT_TRUE(t->active_flag);

	// The exact order matters, and no "font" appears because SetUp turned arg_graphics off.
	EXPECT_EQ(screen.log, (std::vector<std::string>{"open", "palette", "clear", "cursor 0,0"}));
	EXPECT_EQ(saved_cur_high, 11);
	EXPECT_EQ(saved_cur_low, 12);
	EXPECT_EQ(saved_cur_v, 1);
	for (int x = 0; x < 80; x++) {
		EXPECT_EQ(wiper[2 * x], ' ');
		EXPECT_EQ(wiper[2 * x + 1], 1);
	}
	// The window has 24 lines but the buffer has 25, and the last buffer row must be blanked as
	// well.
	EXPECT_EQ(char_at(79, 24), ' ');
	EXPECT_EQ(attr_at(79, 24), 1);
}

TEST_F(MainIbm, NoScreenFailsWithoutChangingAnything)
{
	screen.present_screen = false;
	EXPECT_NE(init_ibm(), 0);
	// A screen that failed to open gets no further call, not even a close.
	EXPECT_EQ(screen.log, (std::vector<std::string>{"open"}));
	EXPECT_EQ(vesklar_term[0], nullptr);
	EXPECT_EQ(Term, nullptr);
	EXPECT_EQ(std::memcmp(keep_colors.saved(), vesklar_color_table, sizeof(vesklar_color_table)), 0);
}

TEST_F(MainIbm, PaletteIsTheGameColoursInSixBits)
{
	start();
	ASSERT_EQ(use_color_complex, 1);
	// Orange is 255, 128, 0; slate 128, 128, 128.
	EXPECT_EQ(ibm_color_complex[TERM_ORANGE], 63L | (32L << 8));
	// Each part is divided by four and packed with red lowest, then green, then blue: 128 / 4 is
	// 32 in all three places. For orange, 255 / 4 gives 63 and 128 / 4 gives 32, with no blue.
	EXPECT_EQ(ibm_color_complex[TERM_SLATE], 32L | (32L << 8) | (32L << 16));
	ASSERT_EQ(screen.palettes.size(), 1u);
	for (int i = 0; i < 16; i++) {
		EXPECT_EQ(screen.palettes[0][i][0], vesklar_color_table[i][1] / 4) << i;
		EXPECT_EQ(screen.palettes[0][i][1], vesklar_color_table[i][2] / 4) << i;
		EXPECT_EQ(screen.palettes[0][i][2], vesklar_color_table[i][3] / 4) << i;
		// Element 0 of a table entry holds the attribute for the simple mode; elements 1 to 3 are
		// red, green and blue.
		EXPECT_EQ(vesklar_color_table[i][0], ibm_color_simple[i]) << i;
	}
}

TEST_F(MainIbm, HooksWriteCellsWithTheirAttributes)
{
	// In complex mode the attribute is the colour number's low four bits, so 0x8C gives 12. In
	// simple mode the colour is looked up, so orange becomes 12 and light umber 6.
	const struct {
		bool complex;
		byte a;
		byte attr;
	} cases[] = {
		{true, TERM_WHITE, 1}, {true, TERM_LIGHT_UMBER, 15}, {true, 0x8C, 12},
		{false, TERM_WHITE, 7}, {false, TERM_SLATE, 3},       {false, TERM_ORANGE, 12},
		{false, TERM_BLUE, 1},  {false, TERM_LIGHT_UMBER, 6}, {false, 0x84, 4},
	};
	screen.palette = false;
	start();
	for (const auto &c : cases) {
		// The flag is set by hand for each case, whatever init_ibm chose, so that both modes run
		// on one window.
		use_color_complex = c.complex ? 1 : 0;
		ASSERT_EQ(Term_text_ibm(3, 5, 2, c.a, "ab"), 0);
		EXPECT_EQ(char_at(3, 5), 'a');
		EXPECT_EQ(char_at(4, 5), 'b');
		EXPECT_EQ(attr_at(3, 5), c.attr) << int(c.a) << (c.complex ? " complex" : " simple");
		EXPECT_EQ(attr_at(4, 5), c.attr);
		EXPECT_EQ(char_at(5, 5), ' ');  // nothing beyond n

		// Two different colours in one call show that each cell takes its attribute from its own
		// place in ap.
		const byte ap[2] = {c.a, TERM_WHITE};
		const char cp[2] = {'\xB2', '\xFA'};
		const byte tap[2] = {0, 0};
		const char tcp[2] = {0, 0};
		ASSERT_EQ(Term_pict_ibm(10, 0, 2, ap, cp, tap, tcp), 0);
		EXPECT_EQ(char_at(10, 0), '\xB2');
		EXPECT_EQ(attr_at(10, 0), c.attr);
		EXPECT_EQ(char_at(11, 0), '\xFA');
		EXPECT_EQ(attr_at(11, 0), c.complex ? 1 : 7);
	}

	ASSERT_EQ(Term_wipe_ibm(3, 5, 1), 0);
	EXPECT_EQ(char_at(3, 5), ' ');
	// The last case left simple mode on, yet a wiped cell gets attribute 1, the same blank as
	// after the start.
	EXPECT_EQ(attr_at(3, 5), 1);
	EXPECT_EQ(char_at(4, 5), 'b');
}

TEST_F(MainIbm, DrawingStaysInsideTheBuffer)
{
	start();
	byte before[4000];
	std::memcpy(before, VirtualScreen, sizeof(before));

	// Bigger windows (movie playback) may ask for cells past the buffer.
	EXPECT_EQ(Term_text_ibm(78, 24, 5, TERM_RED, "vwxyz"), 0);
	// Five characters were asked for at column 78, but only the two that fit on the row are
	// written.
	EXPECT_EQ(char_at(78, 24), 'v');
	EXPECT_EQ(char_at(79, 24), 'w');
	// Row 25 would begin at byte 4000, the first one past the buffer.
	Term_text_ibm(0, 25, 3, TERM_RED, "abc");
	// Without a column check this would land at byte 640, the start of row 4: inside the buffer,
	// but in the wrong row. In the same way column -1 of row 3 would be byte 478, the last cell of
	// row 2.
	Term_text_ibm(80, 3, 3, TERM_RED, "abc");
	Term_text_ibm(-1, 3, 3, TERM_RED, "abc");
	Term_wipe_ibm(70, 30, 20);
	EXPECT_EQ(Term_curs_ibm(80, 0), -1);
	// The last four bytes are left out because they hold cells 78 and 79 of row 24, which the
	// first call changed rightly.
	EXPECT_EQ(std::memcmp(before, VirtualScreen, 4000 - 4), 0);
}

TEST_F(MainIbm, FrameSendsChangedRowsThenShows)
{
	start();
	Term_putstr(0, 2, -1, TERM_YELLOW, "Hello");
	Term_putstr(5, 7, -1, TERM_RED, "\xDB\xB0");
	Term_gotoxy(6, 7);
	Term_set_cursor(true);
	Term_fresh();

	EXPECT_EQ(screen.row_text(2).substr(0, 6), "Hello ");
	EXPECT_EQ(screen.rows[2][1], TERM_YELLOW);
	// Column 5 of row 7 has its character at byte 10 and its attribute at byte 11.
	EXPECT_EQ(screen.rows[7][10], 0xDB);
	EXPECT_EQ(screen.rows[7][11], TERM_RED);
	EXPECT_EQ(screen.cur_x, 6);
	EXPECT_EQ(screen.cur_y, 7);
	ASSERT_FALSE(screen.log.empty());
	EXPECT_EQ(screen.log.back(), "present");

	// Each row goes out once per frame; an unchanged frame sends nothing.
	int row7 = 0;
	for (const auto &e : screen.log) row7 += e == "row 7";
	EXPECT_EQ(row7, 1);
	screen.log.clear();
	Term_fresh();
	// rfind with position 0 returns 0 only when the entry begins with "row", so cursor and present
	// calls are still allowed here.
	for (const auto &e : screen.log) EXPECT_NE(e.rfind("row", 0), 0u) << e;
}

TEST_F(MainIbm, FrameWithoutRowReportsStillShowsEverything)
{
	start();
	// Movie playback draws through the hooks and only ends the frame.
	Term_text_ibm(0, 4, 3, TERM_WHITE, "abc");
	// Nobody has said which rows changed, so the module must find out for itself. The log shows
	// that it sends row 4 and no other.
	Term_xtra_ibm(TERM_XTRA_FRESH, 0);
	EXPECT_EQ(screen.row_text(4).substr(0, 3), "abc");
	EXPECT_EQ(screen.log, (std::vector<std::string>{"row 4", "present"}));
}

TEST_F(MainIbm, ClearBlanksTheBufferAndTheScreen)
{
	start();
	Term_text_ibm(0, 24, 3, TERM_WHITE, "abc");
	EXPECT_EQ(Term_xtra_ibm(TERM_XTRA_CLEAR, 0), 0);
	EXPECT_EQ(char_at(0, 24), ' ');
	EXPECT_EQ(attr_at(0, 24), 1);
	// The screen is cleared at once, without rows being sent and without waiting for the next
	// frame.
	EXPECT_EQ(screen.log, (std::vector<std::string>{"clear"}));
}

TEST_F(MainIbm, ReactReprogramsOnlyChangedColours)
{
	start();
	EXPECT_EQ(Term_xtra_ibm(TERM_XTRA_REACT, 0), 0);
	// The one palette is from the start. An unchanged table must not add a second.
	EXPECT_EQ(screen.palettes.size(), 1u);

	vesklar_color_table[TERM_RED][1] = 100;
	EXPECT_EQ(Term_xtra_ibm(TERM_XTRA_REACT, 0), 0);
	ASSERT_EQ(screen.palettes.size(), 2u);
	EXPECT_EQ(screen.palettes[1][TERM_RED][0], 25);
	// 100 / 4 is 25 in the lowest byte, and the green and blue parts of red are zero.
	EXPECT_EQ(ibm_color_complex[TERM_RED], 25L);

	// Below a change of four nothing differs in six bits.
	vesklar_color_table[TERM_RED][1] = 101;
	// 101 / 4 is still 25, so the palette is left alone.
	Term_xtra_ibm(TERM_XTRA_REACT, 0);
	EXPECT_EQ(screen.palettes.size(), 2u);
}

TEST_F(MainIbm, ReactWithoutPaletteTakesTheTableAttributes)
{
	screen.palette = false;
	start();
	EXPECT_EQ(use_color_complex, 0);
	EXPECT_TRUE(screen.palettes.empty());
	// Without a palette only element 0 of the entry counts: REACT has to copy it to
	// ibm_color_simple before the next text uses it.
	vesklar_color_table[TERM_GREEN][0] = 10;
	Term_xtra_ibm(TERM_XTRA_REACT, 0);
	EXPECT_EQ(ibm_color_simple[TERM_GREEN], 10);
	Term_text_ibm(0, 0, 1, TERM_GREEN, "g");
	EXPECT_EQ(attr_at(0, 0), 10);
	EXPECT_TRUE(screen.palettes.empty());
}

TEST_F(MainIbm, CursorShapeFollowsVisibility)
{
	start();
	Term_xtra_ibm(TERM_XTRA_SHAPE, 1);  // already visible
	Term_xtra_ibm(TERM_XTRA_SHAPE, 0);
	Term_xtra_ibm(TERM_XTRA_SHAPE, 0);
	Term_xtra_ibm(TERM_XTRA_SHAPE, 1);
	// Four requests give two calls, because a request for the current state is dropped. Hiding
	// sends 32,0 and showing sends the shape saved at the start.
	EXPECT_EQ(screen.log, (std::vector<std::string>{"shape 32,0", "shape 11,12"}));
}

TEST_F(MainIbm, LeavingRestoresTheScreen)
{
	start();
	// The cursor is hidden first, so the shape restored below can only come from the saved values
	// and not from the current ones.
	Term_xtra_ibm(TERM_XTRA_SHAPE, 0);
	screen.log.clear();
	term_nuke(vesklar_term[0]);
	// Keeps TearDown from nuking the same window a second time.
	vesklar_term[0] = nullptr;
	EXPECT_EQ(screen.log, (std::vector<std::string>{"cursor 0,24", "shape 11,12", "close"}));
	EXPECT_FALSE(screen.is_open);
}

TEST_F(MainIbm, SmallActions)
{
	start();
	VirtualClock clock;
	EXPECT_EQ(Term_xtra_ibm(TERM_XTRA_NOISE, 0), 0);
	// What was drawn before a pause is seen during it.
	Term_text_ibm(0, 3, 1, TERM_WHITE, "*");
	EXPECT_EQ(Term_xtra_ibm(TERM_XTRA_DELAY, 30), 0);
	EXPECT_EQ(clock.slept_us(), 30000);
	// A delay of zero still shows the frame but does not sleep: the log gets a second "present"
	// and the sleep count stays at 1. Row 3 is not sent again, since nothing changed in between.
	EXPECT_EQ(Term_xtra_ibm(TERM_XTRA_DELAY, 0), 0);
	EXPECT_EQ(clock.sleeps(), 1);
	EXPECT_EQ(screen.log, (std::vector<std::string>{"bell", "row 3", "present", "present"}));
	// These actions are not handled here, which the hook reports by returning 1.
	EXPECT_EQ(Term_xtra_ibm(TERM_XTRA_SOUND, 1), 1);
	EXPECT_EQ(Term_xtra_ibm(TERM_XTRA_BORED, 0), 1);
	EXPECT_EQ(Term_xtra_ibm(TERM_XTRA_LEVEL, 1), 1);
}

TEST_F(MainIbm, KeysReachTheQueue)
{
	start();
	keys.keys = {
		{0x3B, 0, BIOS_SHIFT_LEFT},  // Shift-F1
		{0x1E, 'a', 0},
		{0x1E, 0, BIOS_ALT},         // no character: nothing
		{0x48, '8', 0},              // keypad 8
	};
	EXPECT_EQ(Term_xtra_ibm_event(1), 0);
	// A special key arrives as a sequence: 0x1F, a letter for each modifier, here S for shift,
	// then x, the scan code in two hex digits and a carriage return.
	EXPECT_EQ(queued(), "\x1fSx3B\r");
	EXPECT_EQ(Term_xtra_ibm_event(0), 0);
	EXPECT_EQ(queued(), "a");
	// The Alt key is taken and counts as handled, though it puts nothing in the queue. Success
	// therefore does not promise a character.
	EXPECT_EQ(Term_xtra_ibm_event(1), 0);
	EXPECT_EQ(queued(), "");
	// The terminal asks again until a key is there.
	char ch;
	ASSERT_EQ(Term_inkey(&ch, true, true), 0);
	EXPECT_EQ(ch, '\x1f');
	// Term_inkey took only the 0x1F. The sequence carries scan code 48 and not the character '8',
	// which keeps the keypad apart from the digit row.
	EXPECT_EQ(queued(), "x48\r");
	// With no key left and no wait asked for, the answer is 1, and the fake's wait is not reached.
	EXPECT_EQ(Term_xtra_ibm_event(0), 1);
	EXPECT_EQ(Term_inkey(&ch, false, true), 1);
}

TEST_F(MainIbm, FlushDiscardsWaitingKeys)
{
	start();
	keys.keys = {{0x1E, 'a', 0}, {0x30, 'b', 0}};
	Term_flush();
	EXPECT_EQ(keys.drains, 1);
	EXPECT_EQ(queued(), "");
}

TEST_F(MainIbm, FontIsLoadedOnlyWhenAskedAndPossible)
{
	// The font file is good in both halves of the test, so only the missing request, and then the
	// missing palette, can keep it from loading.
	write_font(4096);
	start();
	EXPECT_FALSE(use_graphics);
	EXPECT_TRUE(screen.font.empty());

	term_nuke(vesklar_term[0]);
	vesklar_term[0] = nullptr;
	Term = nullptr;
	arg_graphics = true;
	screen.palette = false;
	start();
	EXPECT_FALSE(use_graphics);
	EXPECT_TRUE(screen.font.empty());
}

TEST_F(MainIbm, MissingFontLeavesTheNormalOne)
{
	arg_graphics = true;
	start();
	EXPECT_FALSE(use_graphics);
	EXPECT_TRUE(screen.font.empty());
	// A second palette would mean that the font path had been taken.
	EXPECT_EQ(screen.palettes.size(), 1u);
}

TEST_F(MainIbm, FontOfExactSizeIsLoadedWithout255thGlyph)
{
	arg_graphics = true;
	// 4096 bytes are 256 glyphs of 16. A longer file is accepted too, and its extra bytes are
	// ignored.
	for (std::size_t size : {std::size_t{4096}, std::size_t{5000}}) {
		write_font(size);
		// start() does not clear the palettes, so without this the second round would count those
		// of the first.
		screen.palettes.clear();
		start();
		EXPECT_TRUE(use_graphics);
		EXPECT_EQ(screen.font_count, 255);
		std::vector<byte> expected = pattern(4096);
		// Drops the last 16 bytes of the 4096, which are glyph 255, leaving 4080.
		expected.resize(255 * 16);
		EXPECT_EQ(screen.font, expected);
		// The palette is programmed again after the font.
		EXPECT_EQ(screen.palettes.size(), 2u);

		term_nuke(vesklar_term[0]);
		vesklar_term[0] = nullptr;
		Term = nullptr;
		// Otherwise the next round's check could pass on the value left from this one.
		use_graphics = false;
	}
}

TEST_F(MainIbm, ShippedFontIsAccepted)
{
	fs::copy_file(fs::path(VESKLAR_SOURCE_DIR) / "lib" / "xtra" / "vesklar.fnt",
	              lib / "xtra" / "vesklar.fnt");
	EXPECT_EQ(fs::file_size(lib / "xtra" / "vesklar.fnt"), 4096u);
	arg_graphics = true;
	start();
	EXPECT_TRUE(use_graphics);
	EXPECT_EQ(screen.font_count, 255);
}

TEST_F(MainIbm, ShortFontEndsTheProgramAfterGivingTheScreenBack)
{
	arg_graphics = true;
	// One byte less than 256 glyphs need.
	write_font(4095);
	// init_ibm runs in a child process, so the exit does not end the test program. The pattern
	// wants the line printed by FakeScreen::close before the error message.
	EXPECT_EXIT(init_ibm(), ::testing::ExitedWithCode(1),
	            "screen closed\n.*Corrupt 'vesklar.fnt' file");
}

} // namespace
