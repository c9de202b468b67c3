// The virtual terminal, observed through the headless display module: what
// reaches the device after each refresh, the cursor, saved screens, resizing
// and the key queue.
#include "platform/term.h"
#include "support/headless_term.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

byte colour(char letter)
{
	const char *letters = "dwsorgbuDWvyRGBU";
	const char *p = std::strchr(letters, letter);
	return p ? static_cast<byte>(p - letters) : 0;
}

// Draw a row of cells given as characters and colour letters.
void draw_row(int x, int y, std::string_view chars, std::string_view colours)
{
	for (std::size_t i = 0; i < chars.size(); i++)
		Term_draw(x + static_cast<int>(i), y, colour(colours[i]), chars[i]);
}

// Only the cursor placement and the cursor-shape actions.
Calls cursor_calls(const HeadlessTerm &t)
{
	Calls out;
	for (const HookCall &c : t.calls()) {
		if (c.kind == HookCall::Curs || c.kind == HookCall::BigCurs ||
		    (c.kind == HookCall::Xtra && c.n == TERM_XTRA_SHAPE))
			out.push_back(c.str());
	}
	return out;
}

class TermTest : public ::testing::Test {
protected:
	void SetUp() override { use_bigtile = arg_bigtile = false; }
	void TearDown() override { use_bigtile = arg_bigtile = false; }
};

// The first refresh clears the device; afterwards a refresh starts clean.
void settle(HeadlessTerm &t)
{
	Term_fresh();
	t.clear_calls();
}

} // namespace

TEST_F(TermTest, OnlyChangedCellsReachTheDevice)
{
	HeadlessTerm t(20, 5);
	Term_putstr(2, 1, -1, TERM_WHITE, "Hello");
	EXPECT_EQ(Term_fresh(), 0);
	EXPECT_EQ(t.xtra_count(TERM_XTRA_CLEAR), 1);
	EXPECT_EQ(t.drawn(), Calls{"text 2,1 w \"Hello\""});
	EXPECT_EQ(t.row_text(1), "  Hello             ");

	// The same text again is no change at all.
	t.clear_calls();
	Term_putstr(2, 1, -1, TERM_WHITE, "Hello");
	EXPECT_EQ(Term_fresh(), 1);
	EXPECT_TRUE(t.calls().empty());

	// One different letter: one cell.
	Term_putstr(2, 1, -1, TERM_WHITE, "Hallo");
	Term_fresh();
	EXPECT_EQ(t.drawn(), Calls{"text 3,1 w \"a\""});
	EXPECT_EQ(t.xtra_count(TERM_XTRA_CLEAR), 1);
	EXPECT_EQ(t.row_text(1).substr(2, 5), "Hallo");
}

TEST_F(TermTest, ChangedCellsGoOutInRunsOfOneColour)
{
	struct Case {
		const char *name;
		bool always_text;
		const char *before, *before_colours;  // on the device already
		const char *after, *after_colours;    // then drawn
		Calls expected;
	};
	const Case cases[] = {
		{"one colour, one run", false, "", "", "abc", "www", {"text 0,0 w \"abc\""}},
		{"colour change splits", false, "", "", "abcd", "wwrr",
		 {"text 0,0 w \"ab\"", "text 2,0 r \"cd\""}},
		{"unchanged cell splits", false, "xyz", "www", "ayb", "www",
		 {"text 0,0 w \"a\"", "text 2,0 w \"b\""}},
		{"same char, new colour", false, "abc", "www", "abc", "wyw", {"text 1,0 y \"b\""}},
		{"colour 0 is wiped", false, "abc", "www", "abc", "ddd", {"wipe 0,0 3"}},
		{"colour 0 as text", true, "abc", "www", "abc", "ddd", {"text 0,0 d \"abc\""}},
		{"wipe between runs", false, "xyz", "www", "xqz", "wdw", {"wipe 1,0 1"}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		HeadlessOptions opt;
		opt.always_text = c.always_text;
		HeadlessTerm t(10, 2, opt);
		draw_row(0, 0, c.before, c.before_colours);
		settle(t);
		draw_row(0, 0, c.after, c.after_colours);
		Term_fresh();
		EXPECT_EQ(t.drawn(), c.expected);
	}
}

TEST_F(TermTest, ClearSendsOneClearThenOnlyTheNonBlankCells)
{
	HeadlessTerm t(10, 3);
	Term_putstr(0, 0, -1, TERM_RED, "something");
	Term_putstr(0, 2, -1, TERM_RED, "more");
	settle(t);

	Term_clear();
	Term_putstr(3, 1, -1, TERM_WHITE, "hi");
	Term_fresh();
	EXPECT_EQ(t.xtra_count(TERM_XTRA_CLEAR), 2);
	EXPECT_EQ(t.drawn(), Calls{"text 3,1 w \"hi\""});
	EXPECT_EQ(t.screen_text(), "          \n   hi     \n          \n");
}

TEST_F(TermTest, RefreshReportsEachRowAndTheFrame)
{
	HeadlessTerm t(10, 3);
	settle(t);
	Term_draw(1, 0, TERM_WHITE, 'a');
	Term_draw(1, 2, TERM_WHITE, 'b');
	Term_fresh();
	Calls xtras;
	for (const HookCall &c : t.calls())
		if (c.kind == HookCall::Xtra && c.n != TERM_XTRA_SHAPE) xtras.push_back(c.str());
	EXPECT_EQ(xtras, (Calls{"xtra FROSH 0", "xtra FROSH 2", "xtra FRESH 0"}));
}

TEST_F(TermTest, TheBottomRightCellIsNeverDrawnOnAnIckyCorner)
{
	HeadlessOptions opt;
	opt.icky_corner = true;
	HeadlessTerm t(10, 3, opt);
	settle(t);
	Term_putstr(0, 2, -1, TERM_WHITE, "0123456789");
	Term_draw(9, 1, TERM_WHITE, '!');
	Term_fresh();
	EXPECT_EQ(t.drawn(), (Calls{"text 9,1 w \"!\"", "text 0,2 w \"012345678\""}));

	// Only the corner changed: nothing at all is drawn.
	t.clear_calls();
	Term_draw(9, 2, TERM_YELLOW, '#');
	Term_fresh();
	EXPECT_TRUE(t.drawn().empty());

	// A single column: the bottom row has nothing left to draw.
	HeadlessTerm narrow(1, 2, [] { HeadlessOptions o; o.icky_corner = true; o.window = 1; return o; }());
	Term_draw(0, 0, TERM_WHITE, 'a');
	Term_draw(0, 1, TERM_WHITE, 'b');
	Term_fresh();
	EXPECT_EQ(narrow.drawn(), Calls{"text 0,0 w \"a\""});
}

TEST_F(TermTest, StringsAndCharactersAtTheRightEdge)
{
	struct Case {
		int x;
		int n;
		const char *s;
		errr result;
		bool spent;       // the cursor became unusable
		int cx;           // cursor column afterwards
		const char *row;  // row 0 after drawing
	};
	const Case cases[] = {
		{5, -1, "abc", 0, false, 8, "     abc  "},
		{5, 2, "abc", 0, false, 7, "     ab   "},
		{5, -1, "abcde", 5, true, 9, "     abcde"},  // exactly reaches the edge
		{5, -1, "abcdefgh", 5, true, 9, "     abcde"},
		{0, -1, "", 0, false, 0, "          "},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.s);
		HeadlessTerm t(10, 2);
		EXPECT_EQ(Term_putstr(c.x, 0, c.n, TERM_WHITE, c.s), c.result);
		int x, y;
		EXPECT_EQ(Term_locate(&x, &y) != 0, c.spent);
		EXPECT_EQ(x, c.cx);
		EXPECT_EQ(Term_addch(TERM_WHITE, '+'), c.spent ? -1 : 0);
		if (c.spent) {
			Term_fresh();
			EXPECT_EQ(t.row_text(0), c.row);
		}
	}

	HeadlessTerm t(10, 2, [] { HeadlessOptions o; o.window = 1; return o; }());
	Term_gotoxy(8, 1);
	EXPECT_EQ(Term_addch(TERM_WHITE, 'a'), 0);
	EXPECT_EQ(Term_addch(TERM_WHITE, 'b'), 1);
	EXPECT_EQ(Term_addch(TERM_WHITE, 'c'), -1);
	EXPECT_EQ(Term_gotoxy(0, 1), 0);
	EXPECT_EQ(Term_addch(TERM_WHITE, 0), -2);
}

TEST_F(TermTest, CallsOutsideTheTermChangeNothing)
{
	HeadlessTerm t(10, 4);
	Term_putstr(0, 0, -1, TERM_WHITE, "keep");
	Term_fresh();
	const std::string before = t.dump();
	t.clear_calls();

	byte a;
	char c;
	const byte attrs[5] = {1, 1, 1, 1, 1};
	EXPECT_EQ(Term_gotoxy(10, 0), -1);
	EXPECT_EQ(Term_gotoxy(-1, 0), -1);
	EXPECT_EQ(Term_gotoxy(0, 4), -1);
	EXPECT_EQ(Term_draw(0, -1, TERM_RED, 'x'), -1);
	EXPECT_EQ(Term_draw(10, 3, TERM_RED, 'x'), -1);
	EXPECT_EQ(Term_draw(0, 0, TERM_RED, 0), -2);
	EXPECT_EQ(Term_putch(12, 1, TERM_RED, 'x'), -1);
	EXPECT_EQ(Term_putstr(0, 9, -1, TERM_RED, "x"), -1);
	EXPECT_EQ(Term_erase(0, 200, 5), -1);
	EXPECT_EQ(Term_what(-5, 0, &a, &c), -1);
	// The map's queueing calls drop what lies outside instead of writing there.
	Term_queue_char(10, 0, TERM_RED, 'x', 0, 0);
	Term_queue_char(0, 4, TERM_RED, 'x', 0, 0);
	Term_queue_bigchar(-1, 0, TERM_RED, 'x', 0, 0);
	Term_queue_line(0, -1, 5, attrs, "xxxxx", nullptr, nullptr);
	Term_queue_chars(0, 255, 3, TERM_RED, "xxx");
	Term_queue_chars(0, 1, -4, TERM_RED, "xxx");
	EXPECT_EQ(Term_fresh(), 1);
	EXPECT_EQ(t.dump(), before);

	// A run that starts or ends outside keeps its inside part.
	Term_queue_chars(-2, 1, 5, TERM_RED, "abcde");
	Term_queue_line(8, 2, 5, attrs, "vwxyz", nullptr, nullptr);
	Term_queue_chars(0, 3, 8, TERM_RED, "ab");  // never read past the text
	Term_fresh();
	EXPECT_EQ(t.row_text(1), "cde       ");
	EXPECT_EQ(t.row_text(2), "        vw");
	EXPECT_EQ(t.row_text(3), "ab        ");
}

TEST_F(TermTest, EraseBlanksTheSpanAndAWholeBigTile)
{
	HeadlessTerm t(10, 2);
	use_bigtile = true;
	Term_putstr(0, 0, -1, TERM_WHITE, "abcdefghij");
	Term_queue_bigchar(4, 1, 0x81, static_cast<char>(0x82), 0, 0);
	Term_fresh();

	EXPECT_EQ(Term_erase(7, 0, 50), 0);  // clipped at the edge
	EXPECT_EQ(Term_erase(5, 1, 1), 0);   // the filler takes its tile along
	byte a;
	char c;
	Term_what(4, 1, &a, &c);
	EXPECT_EQ(a, 0);
	EXPECT_EQ(c, ' ');
	int x, y;
	EXPECT_EQ(Term_locate(&x, &y), 0);
	EXPECT_EQ(x, 5);
	EXPECT_EQ(y, 1);
	Term_fresh();
	EXPECT_EQ(t.row_text(0), "abcdefg   ");
}

TEST_F(TermTest, PicturesUnderAlwaysPictGoOutInRunsOfChangedCells)
{
	HeadlessOptions opt;
	opt.always_pict = true;
	HeadlessTerm t(8, 2, opt);
	settle(t);  // after a total erase every cell went out once

	const byte a[4] = {0x81, TERM_WHITE, TERM_WHITE, 0x85};
	const char c[4] = {static_cast<char>(0x90), 'a', 'b', static_cast<char>(0x91)};
	const byte ta[4] = {0x83, 0, 0, 0};
	const char tc[4] = {static_cast<char>(0x84), 0, 0, 0};
	Term_queue_line(1, 0, 4, a, c, ta, tc);
	Term_fresh();
	EXPECT_EQ(t.drawn(), Calls{"pict 1,0 4"});
	EXPECT_EQ(t.terrain_attr_at(1, 0), 0x83);
	EXPECT_EQ(t.char_at(2, 0), 'a');

	// The terrain alone counts as a change; unchanged cells split runs.
	t.clear_calls();
	Term_queue_char(1, 0, 0x81, static_cast<char>(0x90), 0x86, static_cast<char>(0x84));
	Term_queue_char(3, 0, TERM_RED, 'b', 0, 0);
	Term_queue_char(4, 0, 0x85, static_cast<char>(0x92), 0, 0);
	Term_fresh();
	EXPECT_EQ(t.drawn(), (Calls{"pict 1,0 1", "pict 3,0 2"}));
}

TEST_F(TermTest, HigherPictSendsPicturesAloneAndTextInRuns)
{
	HeadlessOptions opt;
	opt.higher_pict = true;
	HeadlessTerm t(10, 2, opt);
	use_bigtile = true;
	settle(t);

	Term_putstr(0, 0, -1, TERM_WHITE, "ab");
	Term_queue_bigchar(2, 0, 0x81, static_cast<char>(0x82), TERM_WHITE, '.');  // and its filler
	Term_putstr(4, 0, -1, TERM_WHITE, "cd");
	Term_putstr(6, 0, -1, TERM_RED, "e");
	Term_fresh();
	EXPECT_EQ(t.drawn(), (Calls{"text 0,0 w \"ab\"", "pict 2,0 1", "text 4,0 w \"cd\"",
	                            "text 6,0 r \"e\""}));
	// A text tile under a picture is dropped; the filler is the picture's.
	EXPECT_EQ(t.terrain_attr_at(2, 0), 0);
	byte a;
	char c;
	Term_what(3, 0, &a, &c);
	EXPECT_EQ(a, 0xF0);
	EXPECT_EQ(static_cast<byte>(c), 0xFF);

	// A text big tile gets a white blank as its right half.
	Term_queue_bigchar(0, 1, TERM_RED, '@', 0, 0);
	Term_what(1, 1, &a, &c);
	EXPECT_EQ(a, TERM_WHITE);
	EXPECT_EQ(c, ' ');
}

TEST_F(TermTest, ChangingTheRightHalfOfABigTileMarksTheWholeTile)
{
	HeadlessTerm t(10, 3);
	settle(t);
	Term_queue_char(5, 1, 0xF0, static_cast<char>(0xFF), 0, 0);
	EXPECT_EQ(t.get()->x1[1], 4);
	EXPECT_EQ(t.get()->x2[1], 5);
	EXPECT_EQ(t.get()->y1, 1);
	EXPECT_EQ(t.get()->y2, 1);
}

TEST_F(TermTest, BigCharactersAdvanceTheCursorByTwo)
{
	HeadlessTerm t(5, 2);
	EXPECT_EQ(Term_add_bigch(TERM_WHITE, 'a'), 0);  // without big tiles: one cell
	use_bigtile = true;
	EXPECT_EQ(Term_add_bigch(TERM_WHITE, 'b'), 0);
	EXPECT_EQ(Term_add_bigch(TERM_WHITE, 'c'), 1);  // the edge
	EXPECT_EQ(Term_add_bigch(TERM_WHITE, 'd'), -1);
	Term_fresh();
	EXPECT_EQ(t.row_text(0), "ab c ");
}

TEST_F(TermTest, HardwareCursorRules)
{
	struct Case {
		const char *name;
		bool visible;
		bool spent;
		Calls expected;
	};
	const Case cases[] = {
		{"visible", true, false, {"curs 3,1", "xtra SHAPE 1"}},
		{"invisible", false, false, {"xtra SHAPE 0", "curs 3,1"}},
		{"unusable", true, true, {"xtra SHAPE 0", "curs 9,1"}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		HeadlessTerm t(10, 3);
		settle(t);
		Term_set_cursor(c.visible);
		if (c.spent)
			Term_putstr(3, 1, -1, TERM_WHITE, "abcdefg");
		else
			Term_gotoxy(3, 1);
		EXPECT_EQ(Term_fresh(), 0);
		EXPECT_EQ(cursor_calls(t), c.expected);
	}
}

TEST_F(TermTest, SoftwareCursorIsTakenOffTheCellItLeaves)
{
	HeadlessOptions opt;
	opt.soft_cursor = true;
	HeadlessTerm t(10, 3, opt);
	Term_putstr(0, 1, -1, TERM_YELLOW, "abc");
	Term_set_cursor(true);
	Term_gotoxy(1, 1);
	Term_fresh();
	EXPECT_EQ(cursor_calls(t), Calls{"curs 1,1"});

	// Only the cursor moves: the cell it leaves is redrawn from the device image.
	t.clear_calls();
	Term_gotoxy(5, 1);
	EXPECT_EQ(Term_fresh(), 0);
	EXPECT_EQ(t.drawn(), Calls{"text 1,1 y \"b\""});
	EXPECT_EQ(cursor_calls(t), Calls{"curs 5,1"});

	// Over an empty cell it is wiped; hidden, it is not drawn again.
	t.clear_calls();
	Term_set_cursor(false);
	Term_fresh();
	EXPECT_EQ(t.drawn(), Calls{"wipe 5,1 1"});
	EXPECT_TRUE(cursor_calls(t).empty());
}

TEST_F(TermTest, SoftwareCursorOnABigTileIsTwoCellsWide)
{
	HeadlessOptions opt;
	opt.soft_cursor = true;
	opt.higher_pict = true;
	HeadlessTerm t(10, 3, opt);
	use_bigtile = true;
	Term_queue_bigchar(4, 2, 0x81, static_cast<char>(0x82), 0, 0);
	Term_fresh();  // the filler is on the device now
	t.clear_calls();
	Term_set_cursor(true);
	Term_gotoxy(4, 2);
	Term_fresh();
	EXPECT_EQ(cursor_calls(t), Calls{"bigcurs 4,2"});
}

TEST_F(TermTest, LoadRestoresTheLastSavedScreenAndCursor)
{
	HeadlessTerm t(10, 3);
	EXPECT_EQ(Term_load(), -1);  // nothing saved yet: the screen stays

	Term_putstr(0, 0, -1, TERM_WHITE, "first");
	Term_save();
	Term_putstr(0, 1, -1, TERM_WHITE, "second");  // cursor ends at (6, 1)
	Term_save();                                  // one saved image: this one wins
	Term_clear();
	Term_putstr(0, 2, -1, TERM_RED, "menu");
	Term_fresh();
	t.clear_calls();

	EXPECT_EQ(Term_load(), 0);
	Term_fresh();
	EXPECT_EQ(t.screen_text(), "first     \nsecond    \n          \n");
	// Only the cells that differ from what the device shows are resent.
	EXPECT_EQ(t.drawn(), (Calls{"text 0,0 w \"first\"", "text 0,1 w \"second\"", "wipe 0,2 4"}));
	int x, y;
	EXPECT_EQ(Term_locate(&x, &y), 0);
	EXPECT_EQ(x, 6);
	EXPECT_EQ(y, 1);
}

TEST_F(TermTest, ExchangeSwapsWithTheAlternateScreen)
{
	HeadlessTerm t(6, 2);
	Term_putstr(0, 0, -1, TERM_WHITE, "main");
	Term_exchange();
	Term_fresh();
	EXPECT_EQ(t.row_text(0), "      ");
	Term_putstr(0, 1, -1, TERM_WHITE, "alt");
	Term_exchange();
	Term_fresh();
	EXPECT_EQ(t.screen_text(), "main  \n      \n");
}

TEST_F(TermTest, ResizeRules)
{
	struct Case {
		const char *name;
		bool fixed;
		int w, h;
		errr result;
		int new_w, new_h;
	};
	const Case cases[] = {
		{"fixed shape", true, 20, 10, -1, 10, 5},
		{"zero width", false, 0, 10, -1, 10, 5},
		{"too tall for a byte", false, 10, 256, -1, 10, 5},
		{"same size", false, 10, 5, 1, 10, 5},
		{"larger", false, 255, 255, 0, 255, 255},
		{"smaller", false, 4, 2, 0, 4, 2},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		HeadlessTerm t(10, 5);
		t.get()->fixed_shape = c.fixed;
		EXPECT_EQ(Term_resize(c.w, c.h), c.result);
		int w, h;
		Term_get_size(&w, &h);
		EXPECT_EQ(w, c.new_w);
		EXPECT_EQ(h, c.new_h);
		EXPECT_EQ(t.width(), c.new_w);  // the device followed
	}
}

TEST_F(TermTest, ResizeKeepsTheOverlapAndTheSavedScreen)
{
	HeadlessTerm t(10, 4);
	Term_putstr(0, 0, -1, TERM_WHITE, "abcdefghij");
	Term_putstr(0, 3, -1, TERM_WHITE, "bottom");
	Term_save();
	Term_set_cursor(true);
	Term_gotoxy(8, 3);
	Term_fresh();

	ASSERT_EQ(Term_resize(5, 2), 0);
	int x, y;
	EXPECT_NE(Term_locate(&x, &y), 0);  // its cell is gone: unusable
	EXPECT_LT(x, 5);
	EXPECT_LT(y, 2);
	Term_fresh();  // a total redraw of the new size
	EXPECT_EQ(t.screen_text(), "abcde\n     \n");

	ASSERT_EQ(Term_resize(12, 4), 0);
	EXPECT_EQ(Term_load(), 0);  // the saved screen was cut to size with the rest
	Term_fresh();
	EXPECT_EQ(t.screen_text(), "abcde       \n            \n            \n            \n");
	EXPECT_EQ(Term_gotoxy(11, 3), 0);

	// The wish for big tiles is applied even at the same size.
	arg_bigtile = true;
	EXPECT_EQ(Term_resize(12, 4), 0);
	EXPECT_TRUE(use_bigtile);
}

TEST_F(TermTest, RedrawSendsEverythingAgain)
{
	HeadlessTerm t(8, 3);
	Term_putstr(1, 0, -1, TERM_WHITE, "top");
	Term_putstr(0, 2, -1, TERM_RED, "low");
	settle(t);

	Term_redraw();
	EXPECT_EQ(t.xtra_count(TERM_XTRA_CLEAR), 2);
	EXPECT_EQ(t.drawn(), (Calls{"text 1,0 w \"top\"", "text 0,2 r \"low\""}));

	// A section resends just its cells, blank ones as wipes.
	t.clear_calls();
	Term_redraw_section(2, 0, 5, 0);
	EXPECT_EQ(t.drawn(), (Calls{"text 2,0 w \"op\"", "wipe 4,0 2"}));
	t.clear_calls();
	Term_redraw_section(-5, 2, 1, 99);  // clipped to the term
	EXPECT_EQ(t.drawn(), (Calls{"text 0,2 r \"lo\""}));
	EXPECT_EQ(t.xtra_count(TERM_XTRA_CLEAR), 2);
}

TEST_F(TermTest, ActivationSwitchesTermsAndInitialisesOnce)
{
	static int inits;
	inits = 0;
	HeadlessTerm main_term(10, 3);
	term side;
	ASSERT_EQ(term_init(&side, 5, 2, 8), 0);
	side.init_hook = [](term *) { inits++; };

	main_term.clear_calls();
	EXPECT_EQ(Term_activate(main_term.get()), 1);  // already current
	EXPECT_TRUE(main_term.calls().empty());

	EXPECT_EQ(Term_activate(&side), 0);
	EXPECT_EQ(main_term.drawn().size(), 0u);
	EXPECT_EQ(main_term.calls().back().str(), "xtra LEVEL 0");
	EXPECT_TRUE(side.active_flag && side.mapped_flag);
	Term_activate(main_term.get());
	EXPECT_EQ(main_term.calls().back().str(), "xtra LEVEL 1");
	Term_activate(&side);
	EXPECT_EQ(inits, 1);

	// A nuked term is no longer current and every call refuses politely.
	term_nuke(&side);
	EXPECT_EQ(Term, nullptr);
	EXPECT_EQ(Term_putstr(0, 0, -1, TERM_WHITE, "x"), -1);
	EXPECT_EQ(Term_fresh(), -1);
	EXPECT_EQ(Term_xtra(TERM_XTRA_NOISE, 0), -1);
}

TEST_F(TermTest, TermInitRefusesSizesThatDoNotFit)
{
	struct Case {
		int w, h, k;
		errr result;
	};
	const Case cases[] = {
		{80, 24, 256, 0}, {255, 255, 1, 0}, {0, 24, 256, -1}, {256, 24, 256, -1},
		{80, 300, 256, -1}, {80, 24, 0, -1}, {80, 24, 70000, -1},
	};
	for (const Case &c : cases) {
		term t;
		EXPECT_EQ(term_init(&t, c.w, c.h, c.k), c.result) << c.w << "x" << c.h << " keys " << c.k;
		term_nuke(&t);
	}
}

TEST_F(TermTest, ABareTermDrawsNothingAndNeverWaitsForAKey)
{
	term bare;
	ASSERT_EQ(term_init(&bare, 10, 2, 8), 0);
	Term_activate(&bare);
	Term_putstr(0, 0, -1, TERM_WHITE, "x");
	EXPECT_EQ(Term_fresh(), 0);
	EXPECT_EQ(Term_xtra(TERM_XTRA_FLUSH, 0), -1);
	EXPECT_EQ(Term_user(0), -1);
	EXPECT_EQ(bare.text_hook(0, 0, 0, 0, nullptr), -1);
	EXPECT_EQ(bare.text_hook(1, 0, 1, 1, "x"), -2);
	EXPECT_EQ(bare.wipe_hook(0, 0, 2), -2);
	EXPECT_EQ(bare.bigcurs_hook(0, 0), -1);  // through the cursor hook
	char ch = 'q';
	EXPECT_EQ(Term_inkey(&ch, true, true), 1);  // no event hook: no key can come
	EXPECT_EQ(ch, 0);
	term_nuke(&bare);
}

TEST_F(TermTest, KeyQueueIsARing)
{
	HeadlessTerm t(10, 2, [] { HeadlessOptions o; o.key_size = 4; return o; }());
	auto take = [] {
		char ch;
		return Term_inkey(&ch, false, true) == 0 ? ch : '-';
	};
	// Wrap around the end several times.
	std::string got;
	for (char k : std::string("abcdefghij")) {
		EXPECT_EQ(Term_keypress(k), 0);
		got += take();
	}
	EXPECT_EQ(got, "abcdefghij");

	// Three keys fit; the fourth makes the queue read as empty.
	EXPECT_EQ(Term_keypress('1'), 0);
	EXPECT_EQ(Term_keypress('2'), 0);
	EXPECT_EQ(Term_keypress('3'), 0);
	EXPECT_EQ(Term_keypress('4'), 1);
	EXPECT_EQ(take(), '-');

	// A pushed key is read next, before the keys already waiting.
	EXPECT_EQ(Term_keypress('a'), 0);
	EXPECT_EQ(Term_keypress('b'), 0);
	EXPECT_EQ(Term_key_push('z'), 0);
	EXPECT_EQ(Term_key_push('y'), 1);  // the ring is full again
	Term_flush();
	EXPECT_EQ(Term_keypress('a'), 0);
	EXPECT_EQ(Term_key_push('z'), 0);
	got.clear();
	for (int i = 0; i < 3; i++) got += take();
	EXPECT_EQ(got, "za-");

	EXPECT_EQ(Term_keypress(0), -1);
	EXPECT_EQ(Term_key_push(0), -1);
}

TEST_F(TermTest, FlushDropsWaitingKeysAndTellsTheDevice)
{
	HeadlessTerm t(10, 2);
	Term_keypress('a');
	Term_keypress('b');
	EXPECT_EQ(Term_flush(), 0);
	EXPECT_EQ(t.flushes(), 1);
	char ch;
	EXPECT_EQ(Term_inkey(&ch, false, true), 1);
}

TEST_F(TermTest, InkeyWaitsOrPolls)
{
	HeadlessTerm t(10, 2);
	char ch = 'q';

	// Not waiting, nothing there: one poll, result 1.
	EXPECT_EQ(Term_inkey(&ch, false, true), 1);
	EXPECT_EQ(ch, 0);
	EXPECT_EQ(t.polls(), 1);
	EXPECT_EQ(t.waits(), 0);

	// Waiting: the device is asked until a key comes; peeking leaves it there.
	t.script_keys("xy");
	EXPECT_EQ(Term_inkey(&ch, true, false), 0);
	EXPECT_EQ(ch, 'x');
	EXPECT_EQ(t.waits(), 1);
	EXPECT_EQ(Term_inkey(&ch, false, true), 0);
	EXPECT_EQ(ch, 'x');
	EXPECT_EQ(Term_inkey(&ch, true, true), 0);
	EXPECT_EQ(ch, 'y');
	EXPECT_EQ(t.waits(), 2);
	EXPECT_EQ(t.polls(), 1);  // a key was waiting: no poll needed
	EXPECT_EQ(t.xtra_count(TERM_XTRA_BORED), 4);

	HeadlessTerm calm(10, 2, [] { HeadlessOptions o; o.never_bored = true; o.window = 1; return o; }());
	Term_inkey(&ch, false, true);
	EXPECT_EQ(calm.xtra_count(TERM_XTRA_BORED), 0);
}
