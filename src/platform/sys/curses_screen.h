// The text screen on a real terminal, through ncursesw.  It owns the
// terminal while open: keys arrive unbuffered and unechoed with flow
// control off (so ^S and ^Q reach the game) while ^C and ^\ still raise
// their signals.  Whatever ends the program (a normal close, exit, a
// suspension with ^Z) gives the terminal back as it was found.
//
// Colours: where the terminal can redefine colours, the sixteen palette
// entries are shown exactly (an entry equal to one of the terminal's plain
// sixteen colours as that colour); with 256 fixed colours, by the nearest
// of them; otherwise the entries keep the PC's standard colours on the
// terminal's eight or sixteen.  A black background is the terminal's own.
#pragma once

#include "platform/sys/text_screen.h"

#include <cstddef>
#include <string>

// How the palette entries reach the terminal.
enum class curses_palette {
	exact,    // entries redefined with init_color
	nearest,  // the nearest of 256 fixed colours
	basic,    // the standard PC colours on the terminal's own 8 or 16
	none,     // no colour at all
};

class curses_screen final : public text_screen {
public:
	bool open() override;
	void close() override;
	bool probe_palette() override;
	void set_palette(const byte rgb6[16][3]) override;
	bool load_font(const byte *glyphs, int count) override;
	void put_row(int y, const byte *cells) override;
	void clear() override;
	void cursor_at(int x, int y) override;
	void get_cursor_shape(int *start, int *end) override;
	void set_cursor_shape(int start, int end) override;
	void bell() override;
	void present() override;

	bool is_open() const { return open_; }
	// Around a stop with ^Z (called by the signal handler).
	void before_stop();
	void after_stop();
	// The terminal is below 80 x 24: the game is not shown and keys are
	// not taken until it is enlarged.
	bool too_small() const;
	// After the terminal changed size: shows everything again.
	void resized();

private:
	// How one palette entry is sent: terminal colours (-1 the terminal's
	// own) and bold.
	struct look {
		short fg = -1;
		short bg = -1;
		bool bold = false;
	};
	// The terminal's capabilities this module writes with (null: absent).
	struct capabilities {
		const char *cup = nullptr, *clear = nullptr, *el = nullptr, *cuf = nullptr;
		const char *sgr0 = nullptr, *bold = nullptr, *setaf = nullptr, *setab = nullptr;
		const char *op = nullptr, *cr = nullptr, *cub1 = nullptr, *cud1 = nullptr;
		bool xenl = false;  // the cursor waits at the right edge instead of wrapping
		bool bce = false;   // erasing fills with the background colour set
	};

	void init_colours();
	void apply_palette();
	void read_capabilities();
	void curses_refresh();
	void forget_shown();
	void keep_suspension_handler();
	void clear_terminal();
	bool erases_in_ground() const;
	void draw_row(int y);
	void move_to(int x, int y);
	void use_pen(const look &l, bool blank);
	std::size_t rewrite_cost(int x, int y) const;
	bool same_look(const byte *a, const byte *b) const;
	std::string glyph_bytes(byte ch) const;
	static byte shown_char(byte ch);
	void put(const char *cap);
	void send();
	static int put_byte(int c);
	static std::string *sink_;

	capabilities caps_;
	look looks_[16];
	// What the terminal shows, as (character, attribute) cells, once known.
	byte shown_[TEXT_SCREEN_HGT][TEXT_SCREEN_WID * 2] = {};
	bool shown_known_ = false;
	bool clear_pending_ = false;
	int at_x_ = -1, at_y_ = -1;  // the terminal's cursor; -1 unknown
	bool pen_known_ = false;     // the colours set on the terminal
	short pen_fg_ = -1, pen_bg_ = -1;
	bool pen_bold_ = false;
	std::string out_;  // the frame being written
	char stop_reset_[64] = {};
	std::size_t stop_reset_len_ = 0;

	bool open_ = false;
	void *screen_ = nullptr;  // the curses SCREEN
	bool utf8_ = false;
	curses_palette mode_ = curses_palette::none;
	bool default_colours_ = false;  // the terminal's own colours can be used
	int colour_base_ = 16;     // first terminal colour redefined (exact)
	byte palette_[16][3] = {}; // the entries, 0..255
	byte cells_[TEXT_SCREEN_HGT][TEXT_SCREEN_WID * 2] = {};
	bool dirty_[TEXT_SCREEN_HGT] = {};
	bool showing_request_ = false;
	int cur_x_ = 0, cur_y_ = 0;
	int shape_start_ = 6, shape_end_ = 7;  // the text mode's underline cursor
	int shown_visible_ = -1;                // what the terminal was last told
};

// The one terminal screen of the program.
curses_screen &curses_terminal();
