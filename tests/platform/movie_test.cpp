// Movies on the headless display and the virtual clock: the records a
// recording writes, a recording played back onto a second window gives the
// same screen, frames keep their recorded pace, and a broken or hostile
// file ends playback cleanly without drawing outside the window.
#include "platform/movie.h"

#include "files/options.h"
#include "platform/input.h"
#include "platform/main.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/headless_term.h"
#include "support/temp_lib.h"
#include "support/virtual_clock.h"
#include "world/dungeon.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Bytes = std::string;  // raw movie bytes, NULs included

// One record: its bytes without the NUL.
Bytes rec(std::initializer_list<int> bytes)
{
	// The ints let tests give byte values above 127 directly; a 255 becomes the single byte 0xFF.
	Bytes r;
	for (int b : bytes) r += static_cast<char>(b);
	return r;
}

// Builds a whole file by putting a NUL after each record. An empty record therefore becomes a lone
// NUL, which the hostile file table uses.
Bytes movie(const std::vector<Bytes> &records)
{
	Bytes all;
	for (const Bytes &r : records) all += r + '\0';
	return all;
}

// The reverse of movie(): cuts at each NUL and drops the NUL itself. Bytes after the last NUL are
// left out, so "ab", NUL, "cd" gives just "ab", and a record written without its terminator would
// show up as missing.
std::vector<Bytes> split_records(const Bytes &file)
{
	std::vector<Bytes> out;
	std::size_t start = 0;
	for (std::size_t i = 0; i < file.size(); i++) {
		if (file[i] == '\0') {
			out.push_back(file.substr(start, i - start));
			start = i + 1;
		}
	}
	return out;
}

// The frames a window received: the virtual time of each TERM_XTRA_FRESH
// and the text of row 0 then.
struct Frame {
	std::int64_t us;
	std::string row0;
};
// A term hook is a plain function pointer and can carry no state, so the watched window and its
// real hook sit in globals. One window can be watched at a time.
HeadlessTerm *g_watched = nullptr;
errr (*g_inner_xtra)(int, int) = nullptr;
std::vector<Frame> g_frames;

// The real hook runs first, so row 0 is read after the device has handled the flush.
errr watching_xtra(int n, int v)
{
	errr r = g_inner_xtra(n, v);
	if (n == TERM_XTRA_FRESH) g_frames.push_back({sys_mono_us(), g_watched->row_text(0)});
	return r;
}

// Call once per window, before playback starts. A second call on the same window would save
// watching_xtra as its own inner hook and recurse without end. Emptying the list lets tests that
// open a window per loop round count frames from zero.
void watch_frames(HeadlessTerm &t)
{
	g_watched = &t;
	g_inner_xtra = t.get()->xtra_hook;
	t.get()->xtra_hook = watching_xtra;
	g_frames.clear();
}

// For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
// empty.
std::string trimmed(const std::string &row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

class MovieTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The ring and the frame queue belong to the module and outlive a
		// test; opening a playback empties them, so no earlier test's
		// records reach this one.
		ASSERT_EQ(prepare_browse_movie_aux("/dev/null"), 0);
		// Opening /dev/null left its handle in movie_fd. It is closed before movie_fd is set to -1
		// below, or the handle would be lost.
		close(movie_fd);
		lib.use();
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		inkey_next = nullptr;
		inkey_base = inkey_xtra = inkey_scan = inkey_flag = false;
		parse_macro = parse_under = false;
		character_generated = true;
		p_ptr->is_dead = false;
		msg_flag = false;
		message_column = 0;
		screen_depth = 0;
		character_icky = 0;
		messages_init();
		// The command derives its default file name from this, hence Hero.vmv in the tests that
		// answer the name prompt with Return.
		std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s", "Hero");
		movie_mode = 0;
		movie_fd = -1;
		browsing_movie = false;
		epoch_time = 0;
		browse_delay = 0;
		movie_redraw_hook = nullptr;
		chuukei_server = false;
		chuukei_client = false;
	}
	// An assertion that fails in the middle of a recording can leave the file open, so it is
	// closed here. Stopping a recording or finishing a playback leaves movie_fd at -1, which keeps
	// this from closing the handle twice.
	void TearDown() override
	{
		disable_chuukei_server();
		if (movie_fd >= 0) close(movie_fd);
		movie_fd = -1;
		movie_mode = 0;
		messages_free();
	}

	// Start recording into user/<name> through the wrappers, as the ']'
	// command does once the name is chosen.
	void start_recording(const std::string &name)
	{
		// The file is opened without the prompt and without a first redraw, so it starts empty.
		// Tests that need the complete picture in the file call Term_redraw themselves. A failed
		// assertion here leaves this helper, not the calling test.
		movie_fd = open(lib.path("user/" + name).c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
		ASSERT_GE(movie_fd, 0);
		movie_mode = 1;
		prepare_chuukei_hooks();
	}
	// The original hooks go back before the handle is closed, so no later drawing can reach a
	// wrapper that writes to a closed file.
	void stop_recording()
	{
		movie_mode = 0;
		disable_chuukei_server();
		close(movie_fd);
		movie_fd = -1;
	}
	Bytes file(const std::string &name) const { return lib.read("user/" + name); }

	// Play user/<name> onto the current term, as -x does.
	void play(const std::string &name)
	{
		// If the file does not open, the assertion skips browse_movie but returns to the test,
		// whose own checks still run.
		ASSERT_EQ(prepare_browse_movie(name.c_str()), 0);
		browse_movie();
	}
	void play_bytes(const Bytes &bytes)
	{
		lib.write("user/in.vmv", bytes);
		play("in.vmv");
	}

	// Oldest first: the age runs down from message_num() - 1 to 0, so back() is the newest
	// message.
	std::vector<std::string> messages() const
	{
		std::vector<std::string> out;
		for (int age = message_num() - 1; age >= 0; age--) out.push_back(message_str(static_cast<s16b>(age)));
		return out;
	}

	// Members are built before SetUp and destroyed after TearDown, so the guards see the globals
	// as they were before the fixture changed them. A new global set in SetUp needs a guard here
	// too. lib and clock come last and so are destroyed before the guards.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_options_{*op_ptr};
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(parse_macro)> keep_parse_macro_{parse_macro};
	GlobalGuard<decltype(parse_under)> keep_parse_under_{parse_under};
	GlobalGuard<decltype(character_generated)> keep_generated_{character_generated};
	GlobalGuard<decltype(msg_flag)> keep_msg_flag_{msg_flag};
	GlobalGuard<decltype(message_column)> keep_msg_column_{message_column};
	GlobalGuard<decltype(message__color)> keep_colours_{message__color};
	GlobalGuard<decltype(screen_depth)> keep_depth_{screen_depth};
	GlobalGuard<decltype(character_icky)> keep_icky_{character_icky};
	GlobalGuard<decltype(movie_mode)> keep_movie_mode_{movie_mode};
	GlobalGuard<decltype(movie_fd)> keep_movie_fd_{movie_fd};
	GlobalGuard<decltype(browsing_movie)> keep_browsing_{browsing_movie};
	GlobalGuard<decltype(epoch_time)> keep_epoch_{epoch_time};
	GlobalGuard<decltype(browse_delay)> keep_delay_{browse_delay};
	GlobalGuard<decltype(movie_redraw_hook)> keep_redraw_{movie_redraw_hook};
	GlobalGuard<decltype(chuukei_server)> keep_server_{chuukei_server};
	GlobalGuard<decltype(chuukei_client)> keep_client_{chuukei_client};
	TempLib lib;
	VirtualClock clock;
};

// ---------------------------------------------------------------------------
// Recording

TEST_F(MovieTest, WrappersWriteOneRecordPerCallAndPassItOn)
{
	HeadlessTerm t(80, 24);
	start_recording("w.vmv");
	term *tt = t.get();
	// Nothing in this test advances the virtual clock, so this is also the stamp expected in the
	// frame record at the end.
	long now = get_current_time();

	// Positions are written one-based, as a 0 byte would end the record: x 3, y 4 becomes 4, 5.
	// Counts and colours are written as they are, which is why colour 0 needs another form and
	// becomes a wipe. A run holds at most 127 cells: 200 splits into 127 and 73, the second
	// starting at column 128, while 128 leaves one cell over, written as a single character.
	struct {
		const char *what;
		int x, y, n;
		byte a;
		std::string text;
		std::vector<Bytes> records;
	} cases[] = {
		{"one character", 3, 4, 1, TERM_WHITE, "a", {rec({'s', 4, 5, 1, 'a'})}},
		{"mixed text", 0, 0, 2, TERM_RED, "ab", {rec({'t', 1, 1, 2, 4, 'a', 'b'})}},
		{"run", 10, 2, 4, TERM_GREEN, "====", {rec({'n', 11, 3, 4, 5, '='})}},
		{"long run split at 127", 0, 1, 200, TERM_BLUE, std::string(200, '#'),
		 {rec({'n', 1, 2, 127, 6, '#'}), rec({'n', 128, 2, 73, 6, '#'})}},
		{"run of 128 ends in a single", 0, 1, 128, TERM_BLUE, std::string(128, '-'),
		 {rec({'n', 1, 2, 127, 6, '-'}), rec({'s', 128, 2, 6, '-'})}},
		{"NUL character as blank", 5, 5, 3, TERM_WHITE, std::string("a\0b", 3),
		 {rec({'t', 6, 6, 3, 1, 'a', ' ', 'b'})}},
		{"colour 0 as an erase", 7, 8, 3, TERM_DARK, "xyz", {rec({'w', 8, 9, 3})}},
	};
	for (const auto &c : cases) {
		// The file only grows during a recording, so whatever lies past this length was written by
		// the call under test. Reading it while the handle is open also checks that records reach
		// the file at once.
		Bytes before = file("w.vmv");
		t.clear_calls();
		EXPECT_EQ(tt->text_hook(c.x, c.y, c.n, c.a, c.text.data()), 0) << c.what;
		EXPECT_EQ(split_records(file("w.vmv").substr(before.size())), c.records) << c.what;
		// The device got the call unchanged.
		ASSERT_EQ(t.calls().size(), 1u) << c.what;
		EXPECT_EQ(t.calls()[0].chars, c.text) << c.what;
		EXPECT_EQ(t.calls()[0].a, c.a) << c.what;
	}

	Bytes before = file("w.vmv");
	tt->wipe_hook(2, 3, 10);
	tt->curs_hook(0, 23);
	tt->bigcurs_hook(79, 0);
	tt->xtra_hook(TERM_XTRA_FLUSH, 0);  // not a drawing action: left out
	tt->xtra_hook(TERM_XTRA_CLEAR, 0);
	tt->xtra_hook(TERM_XTRA_SHAPE, 1);
	tt->xtra_hook(TERM_XTRA_FRESH, 0);
	// Action numbers are shifted by one as well. The fresh gives two records, the action and then
	// the time stamp that closes the frame, so six recorded calls leave seven records.
	EXPECT_EQ(split_records(file("w.vmv").substr(before.size())),
	          (std::vector<Bytes>{rec({'w', 3, 4, 10}), rec({'c', 1, 24}), rec({'C', 80, 1}), rec({'x', 4}),
	                              rec({'x', 5}), rec({'x', 7}), "d" + std::to_string(now)}));
	EXPECT_EQ(t.flushes(), 1);
	EXPECT_EQ(t.xtra_count(TERM_XTRA_CLEAR), 1);
}

TEST_F(MovieTest, HooksAreWrappedOnceAndRestoredExactly)
{
	HeadlessTerm t(80, 24);
	term *tt = t.get();
	// The hooks are kept as they were before wrapping, so the checks after the stop can ask for
	// the very same pointers and not just for working ones.
	auto text = tt->text_hook;
	auto xtra = tt->xtra_hook;
	auto pict = tt->pict_hook;

	start_recording("h.vmv");
	prepare_chuukei_hooks();  // a second wrap would make the wrappers loop
	EXPECT_NE(tt->text_hook, text);
	tt->text_hook(0, 0, 1, TERM_WHITE, "z");
	// One record and one device call show that the second prepare did not stack a wrapper on a
	// wrapper.
	EXPECT_EQ(split_records(file("h.vmv")).size(), 1u);
	EXPECT_EQ(t.calls().size(), 1u);

	stop_recording();
	EXPECT_EQ(tt->text_hook, text);
	EXPECT_EQ(tt->xtra_hook, xtra);
	EXPECT_EQ(tt->pict_hook, pict);

	// With no hook of its own to pass on to, the extra wrapper says so.
	tt->xtra_hook = nullptr;
	prepare_chuukei_hooks();
	EXPECT_EQ(tt->xtra_hook(TERM_XTRA_FRESH, 0), -1);
}

TEST_F(MovieTest, CommandPromptsForTheFileAndTogglesRecording)
{
	HeadlessTerm t(80, 24);
	int redraws = 0;
	// movie_redraw_hook takes a plain function, so its lambda cannot capture redraws and reaches
	// it through this static pointer.
	static int *counter;
	counter = &redraws;
	movie_redraw_hook = [] { ++*counter; };

	// Escape cancels.
	t.script_keys("\x1b");
	prepare_movie_hooks();
	EXPECT_EQ(movie_mode, 0);

	// Return takes the default name; the redraw puts the whole screen in.
	t.script_keys("\r");
	prepare_movie_hooks();
	EXPECT_EQ(movie_mode, 1);
	EXPECT_EQ(redraws, 1);
	EXPECT_TRUE(lib.exists("user/Hero.vmv"));
	EXPECT_NE(t.get()->text_hook, nullptr);
	Term_putstr(0, 5, -1, TERM_WHITE, "hello");
	Term_fresh();

	// The same command stops a running recording, without asking for a name.
	prepare_movie_hooks();
	EXPECT_EQ(movie_mode, 0);
	EXPECT_EQ(messages().back(), "Stopped recording.");
	Bytes recorded = file("Hero.vmv");
	// Row 5, column 0 is written as 1, 6, followed by the length 5 and colour 1.
	EXPECT_NE(recorded.find(rec({'t', 1, 6, 5, 1}) + "hello"), std::string::npos);

	// An existing file is replaced only when the player agrees.
	// The message waits for its "-more-" before the next prompt.
	t.script_keys(" \rn");
	prepare_movie_hooks();
	EXPECT_EQ(movie_mode, 0);
	EXPECT_EQ(file("Hero.vmv"), recorded);
	// No message is waiting after the refusal, so these keys start with the Return for the name
	// prompt.
	t.script_keys("\ry");
	prepare_movie_hooks();
	EXPECT_EQ(movie_mode, 1);
	// Agreeing empties the old file. The redraw hook set above just counts, so the text still on
	// the screen is not drawn into the new file.
	EXPECT_EQ(file("Hero.vmv").find("hello"), std::string::npos);
	prepare_movie_hooks();

	// A typed name may not leave the user directory.
	t.script_keys(" ../out.vmv\r");
	prepare_movie_hooks();
	EXPECT_EQ(movie_mode, 0);
	EXPECT_EQ(messages().back(), "Can not open file.");
	EXPECT_FALSE(lib.exists("out.vmv"));
}

TEST_F(MovieTest, RecordingStartsWithTheWholeScreen)
{
	HeadlessTerm t(80, 24);
	Term_putstr(0, 7, -1, TERM_WHITE, "already shown");
	Term_fresh();
	t.script_keys("\r");
	prepare_movie_hooks();
	// Stopping through the helper draws no message, so the file holds just what starting the
	// recording put there.
	stop_recording();
	std::vector<Bytes> records = split_records(file("Hero.vmv"));
	ASSERT_FALSE(records.empty());
	// A clear comes first, so playback does not depend on what the other window showed before. The
	// stamp at the end completes the frame; records after the last stamp would not be shown.
	EXPECT_EQ(records.front(), rec({'x', TERM_XTRA_CLEAR + 1}));
	EXPECT_NE(std::find(records.begin(), records.end(), rec({'t', 1, 8, 13, 1}) + "already shown"), records.end());
	EXPECT_EQ(records.back().substr(0, 1), "d");
}

TEST_F(MovieTest, ReplacePromptNamesThePathAndDefaultNameStaysInUserDir)
{
	HeadlessTerm t(80, 24);
	// A slash in the character name would point into another directory, so the default name has it
	// replaced: "a/b" gives a_b.vmv.
	std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s", "a/b");
	lib.write("user/a_b.vmv", "old");
	t.script_keys("\r");
	t.script_keys("n");
	// Show what the prompt said when the game waited for the answer.
	static HeadlessTerm *tp;
	static std::string asked;
	tp = &t;
	static errr (*inner)(int, int);
	inner = t.get()->xtra_hook;
	t.get()->xtra_hook = [](int n, int v) -> errr {
		// One key left means that Return has been used and "n" has not, so this wait belongs to
		// the replace question and not to the name prompt.
		if (n == TERM_XTRA_EVENT && v && tp->keys_left() == 1) asked = trimmed(tp->row_text(0));
		return inner(n, v);
	};
	prepare_movie_hooks();
	EXPECT_EQ(movie_mode, 0);
	EXPECT_EQ(asked, "Replace existing file " + std::string(VESKLAR_DIR_USER) + "/a_b.vmv? [y/n]");
	EXPECT_EQ(file("a_b.vmv"), "old");
}

TEST_F(MovieTest, RelayServerKeepsItsWrappersWhenARecordingStops)
{
	HeadlessTerm t(80, 24);
	chuukei_server = true;
	prepare_chuukei_hooks();
	// This is the wrapper, not the device's own hook. Stopping the recording must leave it in
	// place, since the relay still sends through it.
	auto wrapped = t.get()->text_hook;

	t.script_keys("\r");
	prepare_movie_hooks();
	EXPECT_EQ(movie_mode, 1);
	prepare_movie_hooks();
	EXPECT_EQ(movie_mode, 0);
	EXPECT_EQ(t.get()->text_hook, wrapped);
	EXPECT_TRUE(chuukei_server);
}

TEST_F(MovieTest, RelayServerRingOverflowStopsTheRelay)
{
	HeadlessTerm t(80, 24);
	auto text = t.get()->text_hook;
	chuukei_server = true;
	prepare_chuukei_hooks();
	// A full screen makes every redraw costly: 24 rows of 44 characters are over 1000 bytes of
	// records. The 2000 redraws allowed below come to about two megabytes, and the limit makes a
	// ring that does not fill fail the test instead of hanging it.
	for (int y = 0; y < 24; y++) Term_putstr(0, y, -1, TERM_WHITE, "The quick brown fox jumps over the lazy dog.");
	// Answers the wait that the overflow message causes; the check on keys_left shows that it did
	// wait.
	t.script_keys(" ");
	// Nothing empties the ring, so a long game fills it.
	for (int i = 0; i < 2000 && chuukei_server; i++) Term_redraw();
	EXPECT_FALSE(chuukei_server);
	EXPECT_EQ(t.get()->text_hook, text);
	EXPECT_EQ(t.keys_left(), 0);
	Term_fresh();
	EXPECT_EQ(trimmed(t.row_text(0)), "Send/receive buffer overflowed. Cutting the connection to the server.");
}

// ---------------------------------------------------------------------------
// Playback

void draw_screens(HeadlessTerm &t, VirtualClock &clock)
{
	(void)t;
	Term_putstr(0, 0, -1, TERM_WHITE, "Welcome to the movie.");
	Term_putstr(10, 3, -1, TERM_YELLOW, "yellow");
	Term_putstr(17, 3, -1, TERM_RED, "red");
	Term_fresh();
	// Stamps count tenths of a second, so this gap is 3 in the file and the later one of 1.2
	// seconds is 12.
	clock.advance_us(300000);
	for (int x = 0; x < 60; x++) Term_putch(x, 12, TERM_UMBER, '#');
	Term_putstr(5, 20, -1, TERM_LIGHT_BLUE, "a@b");
	Term_gotoxy(4, 4);
	Term_set_cursor(true);
	Term_fresh();
	clock.advance_us(1200000);
	// Blanks "Welcome " and leaves the rest of the row, so playback has to repeat an erase as well
	// as text. The new word then covers "yellow", and the last cell of the window is drawn too.
	Term_erase(0, 0, 8);
	Term_putstr(10, 3, -1, TERM_GREEN, "green!");
	Term_putstr(79, 23, -1, TERM_VIOLET, "v");
	Term_fresh();
}

TEST_F(MovieTest, PlaybackShowsTheRecordedScreen)
{
	struct {
		const char *what;
		HeadlessOptions rec_opt;
	} cases[] = {
		{"text runs", {}},
		{"every cell a picture (the text module)", [] {
			 HeadlessOptions o;
			 o.always_pict = true;
			 return o;
		 }()},
	};
	for (const auto &c : cases) {
		std::string recorded;
		{
			// The recording window lives in its own scope and is gone before the player window
			// opens. Its picture is therefore kept as text for the comparison.
			HeadlessTerm rec_term(80, 24, c.rec_opt);
			start_recording("round.vmv");
			// Puts the whole window into the file first, so the player does not start from an
			// unknown picture.
			Term_redraw();
			draw_screens(rec_term, clock);
			stop_recording();
			recorded = rec_term.dump();
		}
		HeadlessTerm player(80, 24);
		play("round.vmv");
		EXPECT_EQ(player.dump(), recorded) << c.what;
		// The wanted image holds the screen too.
		byte a;
		char ch;
		// "green!" starts at column 10, so column 12 holds its third letter.
		Term_what(12, 3, &a, &ch);
		EXPECT_EQ(a, TERM_GREEN) << c.what;
		EXPECT_EQ(ch, 'e') << c.what;
	}
}

TEST_F(MovieTest, PlaybackGrowsTheWindowToTheRecordedSize)
{
	std::string recorded;
	{
		HeadlessTerm big(200, 30);
		start_recording("big.vmv");
		Term_redraw();
		// Fills the last row to its last column, so the records themselves reach 200 by 30. The
		// run is longer than 127 and also crosses a record boundary.
		Term_putstr(0, 29, -1, TERM_WHITE, std::string(200, '=').c_str());
		Term_putstr(150, 2, -1, TERM_RED, "far out");
		Term_fresh();
		stop_recording();
		recorded = big.dump();
	}
	HeadlessTerm player(80, 24);
	play("big.vmv");
	EXPECT_EQ(player.width(), 200);
	EXPECT_EQ(player.height(), 30);
	EXPECT_EQ(player.dump(), recorded);
}

TEST_F(MovieTest, TextGlyphsReplayAsPlainCharacters)
{
	HeadlessTerm t(80, 24);
	// The plain character depends on the colour as well as the code: 127 turns into '%' in light
	// slate but into '#' in white and umber, and 31 into a full stop.
	play_bytes(movie({rec({'t', 1, 1, 3, TERM_LIGHT_SLATE, 127, 31, 'x'}), rec({'s', 1, 2, TERM_WHITE, 127}),
	                  rec({'n', 1, 3, 3, TERM_UMBER, 127}), "d0"}));
	EXPECT_EQ(t.row_text(0).substr(0, 3), "%.x");
	EXPECT_EQ(t.row_text(1).substr(0, 1), "#");
	EXPECT_EQ(t.row_text(2).substr(0, 4), "### ");
}

TEST_F(MovieTest, FramesKeepTheirRecordedPace)
{
	Bytes fresh = rec({'x', TERM_XTRA_FRESH + 1});
	// The stamps are tenths of a second and count from the first one: 1005 is 0.5 seconds after
	// 1000, and 1030 is 3 seconds after it.
	Bytes bytes = movie({rec({'t', 1, 1, 2, 1, 'f', '1'}), fresh, "d1000", rec({'t', 1, 1, 2, 1, 'f', '2'}), fresh,
	                     "d1005", rec({'t', 1, 1, 2, 1, 'f', '3'}), fresh, "d1030",
	                     // after the last stamp: never shown
	                     rec({'t', 1, 1, 2, 1, 'f', '4'})});
	for (int delay : {0, 20}) {
		HeadlessTerm t(80, 24);
		watch_frames(t);
		browse_delay = delay;
		std::int64_t start = clock.now_us();
		int sleeps = clock.sleeps();
		play_bytes(bytes);
		std::vector<std::pair<std::int64_t, std::string>> seen;
		for (const Frame &f : g_frames) seen.emplace_back(f.us - start, trimmed(f.row0));
		// browse_delay is in tenths too, so 20 shifts the recorded frames by 2 seconds. The blank
		// frame of the playback itself stays at 0.
		std::int64_t d = std::int64_t{delay} * 100000;
		// The frame after the first Term_fresh of the playback itself.
		EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, std::string>>{
		                    {0, ""}, {d, "f1"}, {d + 500000, "f2"}, {d + 3000000, "f3"}}))
		    << "delay " << delay;
		// The delay and the 30 tenths between first and last stamp are slept in single steps: 30
		// sleeps without a delay, 50 with one.
		EXPECT_EQ(clock.sleeps() - sleeps, delay + 30) << "0.1 s at a time";
		EXPECT_EQ(t.row_text(0).substr(0, 2), "f3");
	}
}

TEST_F(MovieTest, StampsWrapAroundTheClock)
{
	HeadlessTerm t(80, 24);
	watch_frames(t);
	std::int64_t start = clock.now_us();
	// From 2147483646 the clock steps to 2147483647, then to -2147483648 and -2147483647: three
	// tenths, although the plain difference is hugely negative.
	play_bytes(movie({rec({'s', 1, 1, 1, 'a'}), rec({'x', 7}), "d2147483646", rec({'s', 1, 1, 1, 'b'}), rec({'x', 7}),
	                  "d-2147483647"}));
	ASSERT_EQ(g_frames.size(), 3u);
	EXPECT_EQ(g_frames[2].us - start, 300000);
	EXPECT_EQ(t.char_at(0, 0), 'b');
}

TEST_F(MovieTest, HostileStampsNeverHoldTheScreenLong)
{
	Bytes fresh = rec({'x', TERM_XTRA_FRESH + 1});
	// One complete frame: a character in the top left corner, the flush and its stamp. The NULs
	// are added by hand because the pieces are joined without movie().
	auto frame = [&](char c, const char *stamp) {
		return rec({'t', 1, 1, 1, 1, c}) + '\0' + fresh + '\0' + stamp + '\0';
	};
	struct {
		const char *what;
		Bytes bytes;
		// One gap is cut to 5 seconds, so the 20,000,000 tenths give 5000000, and the normal 10
		// tenths after it give 6000000. A backward step waits not at all, but the next gap counts
		// from the new stamp: 10 to 30 is 2 seconds. From the lowest stamp to the highest the
		// difference wraps to -1, again no wait.
		std::vector<std::int64_t> frame_us;  // after the playback's own first frame
	} cases[] = {
		// 13 bytes: a second stamp 2,000,000 seconds after the first.
		{"a gap of weeks", Bytes("d0\0d20000000\0", 13), {}},
		{"a gap of weeks between drawn frames", frame('a', "d0") + frame('b', "d20000000") + frame('c', "d20000010"),
		 {0, 5000000, 6000000}},
		{"stamps that run backwards", frame('a', "d1000") + frame('b', "d10") + frame('c', "d30"),
		 {0, 0, 2000000}},
		{"a gap from the most negative stamp", frame('a', "d-2147483648") + frame('b', "d2147483647"),
		 {0, 0}},
	};
	for (const auto &c : cases) {
		HeadlessTerm t(80, 24);
		watch_frames(t);
		std::int64_t start = clock.now_us();
		play_bytes(c.bytes);
		std::vector<std::int64_t> seen;
		for (std::size_t i = 1; i < g_frames.size(); i++) seen.push_back(g_frames[i].us - start);
		// An empty list marks the row that draws nothing; there only the total time below is
		// checked.
		if (!c.frame_us.empty()) {
			EXPECT_EQ(seen, c.frame_us) << c.what;
		}
		EXPECT_LE(clock.now_us() - start, 6000000) << c.what;
		EXPECT_EQ(movie_fd, -1) << c.what;
	}
}

TEST_F(MovieTest, AKeyEndsTheWaitForTheNextFrame)
{
	HeadlessTerm t(80, 24);
	Bytes fresh = rec({'x', TERM_XTRA_FRESH + 1});
	// The key is queued before playback starts, so it is already there when the gap of 3 seconds
	// begins. No sleep happens at all, and frame "b" is not reached.
	Term_keypress('q');
	int sleeps = clock.sleeps();
	play_bytes(movie({rec({'t', 1, 1, 1, 1, 'a'}), fresh, "d0", rec({'t', 1, 1, 1, 1, 'b'}), fresh, "d30"}));
	EXPECT_EQ(t.row_text(0).substr(0, 1), "a");
	EXPECT_EQ(clock.sleeps(), sleeps);
	EXPECT_EQ(movie_fd, -1);
	char ch = 0;
	// This asks without waiting; a nonzero result means that no key is left, so the key that ended
	// playback cannot leak into the next prompt.
	EXPECT_NE(Term_inkey(&ch, false, true), 0) << "the key was used up";
}

TEST_F(MovieTest, HostileFilesEndPlaybackCleanly)
{
	// A position is one byte, so the window can grow to 255 by 255 at most: the wipe from column
	// 250 for 255 cells stops at width 255. A count larger than the text draws the text there is.
	// A record longer than the reader's buffer ends playback, so the good one after it is not
	// shown.
	struct {
		const char *what;
		Bytes bytes;
		int w, h;              // the window afterwards
		std::string row0;      // its first row, trimmed
	} cases[] = {
		{"empty file", "", 80, 24, ""},
		{"text count beyond the record", movie({rec({'t', 1, 1, 255, 1, 'o', 'k'}), "d0"}), 80, 24, "ok"},
		{"records too short for their kind",
		 movie({rec({'t', 1, 1}), rec({'s', 1}), rec({'n', 1, 1, 9, 1}), rec({'w'}), rec({'c'}), rec({'x'}),
		        rec({'C', 5}), Bytes(), rec({'?', 1, 1, 1, 1, 'q'}), "d0"}),
		 80, 24, ""},
		{"wipe far past the edge", movie({rec({'w', 250, 1, 255}), "d0"}), 255, 24, ""},
		{"corner cell", movie({rec({'s', 255, 255, 1, 'Z'}), rec({'c', 255, 255}), "d0"}), 255, 255, ""},
		{"no terminator at all", Bytes(3000, 't'), 80, 24, ""},
		{"frame cut short", movie({rec({'s', 1, 1, 1, 'a'}), "d0"}) + rec({'t', 1, 1, 5, 1, 'b'}), 80, 24, "a"},
		{"a wait for a key is no drawing action", movie({rec({'x', 2}), rec({'x', 14}), "d0"}), 80, 24, ""},
		{"stamp of endless digits", movie({rec({'s', 1, 1, 1, 'a'}), "d" + std::string(60, '9')}), 80, 24, "a"},
		{"record longer than the reader", movie({Bytes(1500, 's'), rec({'s', 1, 1, 1, 'a'}), "d0"}), 80, 24, ""},
	};
	for (const auto &c : cases) {
		HeadlessTerm t(80, 24);
		play_bytes(c.bytes);
		EXPECT_EQ(t.width(), c.w) << c.what;
		EXPECT_EQ(t.height(), c.h) << c.what;
		EXPECT_EQ(trimmed(t.row_text(0)), c.row0) << c.what;
		EXPECT_EQ(movie_fd, -1) << c.what;
		// Playback must not block for a key, whatever the file asks for.
		EXPECT_EQ(t.waits(), 0) << c.what;
	}
}

TEST_F(MovieTest, RandomRecordsNeverReachOutsideTheWindow)
{
	// Records of every kind with random lengths and bytes; the stamps stay
	// 0 so that no frame waits.  The sanitizer build checks every access.
	unsigned seed = 12345;
	auto next = [&seed](unsigned m) {
		seed = seed * 1103515245u + 12345u;
		// The low bits of such a generator repeat after short cycles, so the higher ones are used.
		return (seed >> 16) % m;
	};
	// The question mark stands for an unknown kind. The - 1 where this is indexed leaves out the
	// closing NUL.
	const char ids[] = "xdcCwsnt?";
	for (int file = 0; file < 150; file++) {
		std::vector<Bytes> records;
		int count = 1 + static_cast<int>(next(60));
		for (int r = 0; r < count; r++) {
			char id = ids[next(sizeof(ids) - 1)];
			if (id == 'd') {
				records.push_back("d0");
				continue;
			}
			Bytes b(1, id);
			int len = static_cast<int>(next(12));
			if (next(8) == 0) len = static_cast<int>(next(300));
			// Gives 1 to 255 and not 0, which would split the record in two.
			for (int i = 0; i < len; i++) b += static_cast<char>(1 + next(255));
			records.push_back(b);
		}
		Bytes bytes = movie(records);
		// A quarter of the files are cut at a random point, often in the middle of a record. The +
		// 1 allows the full length as well as an empty file.
		if (next(4) == 0) bytes.resize(next(static_cast<unsigned>(bytes.size()) + 1));

		HeadlessTerm t(80, 24);
		// About half of the windows refuse to grow, so drawing has to be clipped there instead of
		// enlarging the window.
		t.get()->fixed_shape = next(2) == 0;
		play_bytes(bytes);
		EXPECT_LE(t.width(), 255);
		EXPECT_LE(t.height(), 255);
		EXPECT_EQ(t.waits(), 0) << "file " << file;
		for (const HookCall &c : t.calls()) {
			if (c.kind == HookCall::Xtra) continue;
			ASSERT_LT(c.y, t.height()) << "file " << file << ": " << c.str();
			// A call with no count still touches one cell: at column 79 of 80, 79 + 1 just passes.
			ASSERT_LE(c.x + std::max(c.n, 1), t.width()) << "file " << file << ": " << c.str();
		}
	}
}

TEST_F(MovieTest, AWindowThatCannotGrowIsNeverDrawnPast)
{
	HeadlessTerm t(80, 24);
	t.get()->fixed_shape = true;
	// The text starts at the 79th column, so two of its four letters fit. The others lie past the
	// right edge, past the bottom or both, and the wipe starts inside and runs out.
	play_bytes(movie({rec({'t', 79, 1, 4, 1, 'a', 'b', 'c', 'd'}), rec({'s', 200, 3, 1, 'x'}),
	                  rec({'n', 1, 100, 50, 1, 'y'}), rec({'w', 70, 2, 200}), rec({'c', 90, 90}), "d0"}));
	EXPECT_EQ(t.width(), 80);
	EXPECT_EQ(t.row_text(0).substr(78), "ab");
	for (const HookCall &c : t.calls()) {
		if (c.kind == HookCall::Xtra) continue;
		EXPECT_LT(c.y, 24) << c.str();
		EXPECT_LE(c.x + std::max(c.n, 1), 80) << c.str();
	}
}

TEST_F(MovieTest, RingOverflowEndsPlayback)
{
	HeadlessTerm t(80, 24);
	// A megabyte of drawing with no frame end never leaves the ring.
	Bytes filler;
	while (filler.size() < 1100000) filler += movie({rec({'s', 1, 2, 1, 'q'})});
	// The overflow is reported with a message that waits for a key.
	t.script_keys(" ");
	play_bytes(filler + movie({rec({'s', 1, 1, 1, 'a'}), "d0"}));
	EXPECT_EQ(t.keys_left(), 0);
	EXPECT_EQ(movie_fd, -1);
	// The filler drew at row 1 but had no frame end, so nothing of it may appear.
	EXPECT_EQ(t.char_at(0, 1), ' ');
}

TEST_F(MovieTest, RelayClientEndsWhenItsHandleIsReadyOrUnusable)
{
	HeadlessTerm t(80, 24);
	// The client reads from descriptor 0, so the real standard input is set aside and put back at
	// the end. Once it is replaced the checks are EXPECT, which do not leave the test, so a
	// failure still reaches the restoring lines.
	int saved = dup(0);
	ASSERT_GE(saved, 0);

	int p[2];
	ASSERT_EQ(pipe(p), 0);
	// With a byte already in the pipe the handle is ready from the start, and the client ends
	// without a long wait.
	ASSERT_EQ(write(p[1], "x", 1), 1);
	dup2(p[0], 0);
	chuukei_client = true;
	browse_chuukei();
	EXPECT_FALSE(chuukei_client);
	EXPECT_GE(t.xtra_count(TERM_XTRA_REACT), 1);

	// No handle at all ends the wait instead of spinning.
	close(0);
	chuukei_client = true;
	browse_chuukei();
	EXPECT_FALSE(chuukei_client);

	dup2(saved, 0);
	close(saved);
	close(p[0]);
	close(p[1]);
}

TEST(MovieMainDeathTest, MissingMovieFileIsReported)
{
	TempLib lib;
	setenv("VESKLAR_PATH", lib.root().c_str(), 1);
	// argv needs writable characters, which string literals are not; data() also supplies the
	// closing NUL.
	std::string word0 = "vesklar";
	std::string word1 = "-xnowhere.vmv";
	char *argv[] = {word0.data(), word1.data(), nullptr};
	// The call ends the process, so it runs in a child. The expected text is matched as a pattern
	// against what the child wrote to standard error.
	EXPECT_EXIT(vesklar_main(2, argv), testing::ExitedWithCode(1),
	            "Cannot open movie file '" + lib.root() + "user/nowhere.vmv'");
}

} // namespace
