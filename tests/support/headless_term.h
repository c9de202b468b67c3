// A display module for tests: a `term` whose hooks draw into an in-memory
// device grid and keep a log, so a test can read the visible screen and see
// exactly what the terminal sent.
//
//   HeadlessTerm t(80, 24);           // made, stored in vesklar_term[0], current
//   t.script_keys("abc\x1b");
//   ... game code draws and reads keys ...
//   Term_fresh();
//   EXPECT_EQ(t.row_text(0).substr(0, 5), "Hello");
//   EXPECT_EQ(t.attr_at(0, 0), TERM_WHITE);
//   EXPECT_EQ(t.drawn(), (std::vector<std::string>{"text 0,0 w \"Hello\""}));
//   t.clear_calls();
//
// The newest HeadlessTerm is the current term; when the current one is
// destroyed no term is current until another calls activate().
//
// Keys: a scripted key reaches the term's queue only when the game waits
// for one (TERM_XTRA_EVENT with v 1), one key per wait; a poll (v 0) gets
// nothing.  So keys are never thrown away by the flushes and bells that come
// before a prompt.  `script_burst` hands several keys over in one wait, as a
// device does for the sequence of a special key.
//
// When the script is used up and the game waits again, the term hands out
// the fallback key (set by `on_script_end`, none by default) as many times
// as allowed; the wait after that ends the test: it records a test failure,
// writes "headless term: key script exhausted" with the counts to stderr and
// exits the process with status 1 (so EXPECT_EXIT can check it too).  A
// test never hangs on a missing key.
//
// Time: TERM_XTRA_DELAY never really sleeps.  Under a VirtualClock (tests/
// support/virtual_clock.h) it advances the virtual time by the delay; under
// the real clock it only counts.
#pragma once

#include "platform/input.h"
#include "platform/term.h"
#include "support/global_guard.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The key reader's flags as a test found them, for a test that reads keys
// or sets the flags to read them in a known state.
struct KeyReaderGuard {
	GlobalGuard<decltype(inkey_next)> next{inkey_next};
	GlobalGuard<decltype(inkey_base)> base{inkey_base};
	GlobalGuard<decltype(inkey_xtra)> xtra{inkey_xtra};
	GlobalGuard<decltype(inkey_scan)> scan{inkey_scan};
	GlobalGuard<decltype(inkey_flag)> flag{inkey_flag};
};

struct HeadlessOptions {
	bool always_pict = false;
	bool higher_pict = false;
	bool soft_cursor = false;
	bool icky_corner = false;
	bool always_text = false;
	bool never_bored = false;
	bool never_frosh = false;
	int key_size = 256;
	int window = 0;  // the vesklar_term slot to occupy
};

// One call that reached a hook.
struct HookCall {
	enum Kind { Text, Wipe, Pict, Curs, BigCurs, Xtra };
	Kind kind = Text;
	int x = 0;
	int y = 0;
	int n = 0;                 // cells; for Xtra the action code
	int v = 0;                 // Xtra: the value
	byte a = 0;                // Text: the colour
	std::string chars;         // Text, Pict: the characters sent
	std::vector<byte> attrs;   // Pict: the colours sent

	// A short description: `text 3,0 w "ab"`, `wipe 0,1 80`,
	// `pict 2,5 2`, `curs 4,3`, `bigcurs 4,3`, `xtra FRESH 0`.
	std::string str() const;
};

// One cell that reached the device.
struct SentCell {
	int x;
	int y;
	byte a;     // 0 for a wiped cell
	char c;     // ' ' for a wiped cell
	bool wiped;
	bool operator==(const SentCell &) const = default;
};

class HeadlessTerm {
public:
	explicit HeadlessTerm(int w = 80, int h = 24, const HeadlessOptions &opt = {});
	~HeadlessTerm();
	HeadlessTerm(const HeadlessTerm &) = delete;
	HeadlessTerm &operator=(const HeadlessTerm &) = delete;

	term *get() { return &term_; }
	void activate() { Term_activate(&term_); }

	// ---- The device ----
	int width() const { return w_; }
	int height() const { return h_; }
	char char_at(int x, int y) const;
	byte attr_at(int x, int y) const;
	byte terrain_attr_at(int x, int y) const;
	char terrain_char_at(int x, int y) const;
	std::string row_text(int y) const;   // the characters of a device row
	std::string row_attrs(int y) const;  // colour letters "dwsorgbuDWvyRGBU", '?' above 15
	std::string screen_text() const;     // every row, each ended by '\n'
	// Every text row, then every colour row: a golden-file image.
	std::string dump() const;
	int cursor_x() const { return curs_x_; }
	int cursor_y() const { return curs_y_; }
	bool cursor_shown() const { return curs_shown_; }

	// ---- What was sent ----
	const std::vector<HookCall> &calls() const { return calls_; }
	std::vector<std::string> drawn() const;     // text, wipe and pict calls only
	std::vector<SentCell> sent_cells() const;   // their cells, in order
	void clear_calls() { calls_.clear(); }
	int xtra_count(int action) const;           // since construction
	// The device rows as they stood each time the game waited for a key,
	// rebuilt from the text and wipe calls and the clears since the calls
	// were last cleared (full width, blanks kept).
	std::vector<std::vector<std::string>> screens_at_waits() const;
	// Row y of each of those screens, without its trailing blanks.
	std::vector<std::string> rows_at_waits(int y) const;
	int bells() const { return xtra_count(TERM_XTRA_NOISE); }
	int flushes() const { return xtra_count(TERM_XTRA_FLUSH); }
	const std::vector<int> &sounds() const { return sounds_; }
	long delay_ms() const { return delay_ms_; }

	// ---- Keys ----
	void script_keys(std::string_view keys);   // one key per wait
	void script_burst(std::string_view keys);  // all in one wait
	void on_script_end(char fallback, int times);
	// The fallback keys taken in turn, `times` keys in all; `first` runs
	// once, as the script runs out, before the first of them.
	void on_script_end(std::string_view fallbacks, int times, std::function<void()> first = {});
	int keys_left() const;
	int fallback_keys_given() const { return fallback_given_; }
	int waits() const { return xtra_count(TERM_XTRA_EVENT) - polls_; }
	int polls() const { return polls_; }

private:
	struct Cell {
		byte a = 0;
		char c = ' ';
		byte ta = 0;
		char tc = 0;
	};

	static HeadlessTerm *self();
	static errr xtra_hook(int n, int v);
	static errr curs_hook(int x, int y);
	static errr bigcurs_hook(int x, int y);
	static errr wipe_hook(int x, int y, int n);
	static errr text_hook(int x, int y, int n, byte a, const char *s);
	static errr pict_hook(int x, int y, int n, const byte *ap, const char *cp, const byte *tap,
	                      const char *tcp);
	static void resize_hook();

	Cell *cell(int x, int y);
	const Cell *cell(int x, int y) const;
	void event(bool wait);
	[[noreturn]] void script_exhausted() const;

	term term_;
	int window_;
	int w_;
	int h_;
	std::vector<Cell> device_;
	int curs_x_ = 0;
	int curs_y_ = 0;
	bool curs_shown_ = false;

	std::vector<HookCall> calls_;
	std::vector<int> xtra_counts_ = std::vector<int>(16, 0);
	std::vector<int> sounds_;
	long delay_ms_ = 0;

	std::deque<std::string> script_;
	int keys_given_ = 0;
	std::string fallback_;
	std::function<void()> at_fallback_;
	int fallback_left_ = 0;
	int fallback_given_ = 0;
	int polls_ = 0;
};
