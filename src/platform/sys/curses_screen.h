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
	// The terminal is below 80 x 24: the game is not shown and keys are
	// not taken until it is enlarged.
	bool too_small() const;
	// After the terminal changed size: shows everything again.
	void resized();

private:
	void init_colours();
	void apply_palette();
	void draw_row(int y);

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
