// The text screen on a terminal.  Rows are kept here as the text buffer
// holds them, so the screen can be shown again at any time (after a size
// change or a suspension) without asking the game.
#include "platform/sys/curses_screen.h"

#define NCURSES_NOMACROS 1
#include <curses.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The PC's standard sixteen colours, which the entries hold until the
// module programs its own.
const byte cga_rgb[16][3] = {
	{0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
	{170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
	{85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
	{255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

// The PC orders its colours blue, green, red; the terminal red, green, blue.
const short cga_to_curses[8] = {
	COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
	COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

constexpr int MIN_WID = 80;
constexpr int MIN_HGT = 24;

const char enlarge_request[] =
	"Please enlarge the terminal to at least 80 columns and 24 rows.";

curses_screen the_terminal;

void give_back_at_exit()
{
	the_terminal.close();
}

// The colours a terminal shows for its plain sixteen, as xterm defines
// them: an entry equal to one of them needs no colour of its own.
const byte plain_rgb[16][3] = {
	{0, 0, 0},       {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
	{0, 0, 238},     {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
	{127, 127, 127}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
	{92, 92, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// The plain colour that shows exactly (r, g, b), or -1.
int plain_colour_of(byte r, byte g, byte b)
{
	for (int k = 0; k < 16; k++)
		if (plain_rgb[k][0] == r && plain_rgb[k][1] == g && plain_rgb[k][2] == b) return k;
	return -1;
}

// 6-bit palette values spread back over 0..255 (63 becomes 255).
byte widen6(byte v)
{
	return static_cast<byte>((v << 2) | (v >> 4));
}

} // namespace

curses_screen &curses_terminal()
{
	return the_terminal;
}

bool curses_screen::open()
{
	if (open_) return true;
	if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;

	// Only the character type: number formatting keeps the C rules.
	std::setlocale(LC_CTYPE, "");
	utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

	SCREEN *sp = newterm(nullptr, stdout, stdin);
	if (!sp) return false;
	set_term(sp);
	// A terminal that cannot place the cursor cannot show a screen.  Nothing
	// has been sent to it yet.
	char *cup = tigetstr("cup");
	if (!cup || cup == reinterpret_cast<char *>(-1)) {
		endwin();
		delscreen(sp);
		return false;
	}
	screen_ = sp;

	// A lone Escape must reach the game quickly, yet arrow keys over a slow
	// link must still be recognised; the player's own choice wins.
	if (!std::getenv("ESCDELAY")) set_escdelay(25);

	cbreak();
	noecho();
	nonl();
	// No look for typed keys in the middle of a refresh: it flushes the
	// output at every row and calls the system for each look, and a frame
	// of the game is never long enough to be worth cutting short.
	typeahead(-1);
	intrflush(stdscr, FALSE);
	keypad(stdscr, TRUE);
	scrollok(stdscr, FALSE);
	leaveok(stdscr, FALSE);

	// ^S saves the game and ^Q is a command: flow control must not eat
	// them.  The signal keys stay.  Curses keeps this as the program's mode
	// and restores it after a suspension.
	struct termios tio;
	if (tcgetattr(STDIN_FILENO, &tio) == 0) {
		tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
		tcsetattr(STDIN_FILENO, TCSANOW, &tio);
	}
	def_prog_mode();

	std::memcpy(palette_, cga_rgb, sizeof(palette_));
	init_colours();

	static bool guard_installed = false;
	if (!guard_installed) {
		std::atexit(give_back_at_exit);
		guard_installed = true;
	}

	for (auto &row : cells_)
		for (int x = 0; x < TEXT_SCREEN_WID; x++) {
			row[2 * x] = ' ';
			row[2 * x + 1] = 0x07;
		}
	for (bool &d : dirty_) d = true;
	shown_visible_ = -1;
	showing_request_ = false;
	open_ = true;
	erase();
	return true;
}

void curses_screen::close()
{
	if (!open_) return;
	open_ = false;
	curs_set(1);
	// Also brings back the terminal's own colours and the shell's screen.
	endwin();
}

void curses_screen::init_colours()
{
	mode_ = curses_palette::none;
	if (!has_colors() || start_color() == ERR) return;
	default_colours_ = use_default_colors() == OK;
	if (COLOR_PAIRS < 17) {
		mode_ = curses_palette::none;
		return;
	}
	if (can_change_color() && COLORS >= 16) {
		mode_ = curses_palette::exact;
		// Above the first sixteen when possible, so the terminal's own
		// colours stay as the user set them.
		colour_base_ = COLORS >= 32 ? 16 : 0;
	} else if (COLORS >= 256) {
		mode_ = curses_palette::nearest;
	} else {
		mode_ = curses_palette::basic;
	}
	apply_palette();
}

// Every cell is drawn with the pair of its foreground entry over entry 0,
// which is the screen's background, as on the PC.  A black entry 0 is the
// terminal's own background, which costs no colour code per cell.
void curses_screen::apply_palette()
{
	bool black_ground = palette_[0][0] == 0 && palette_[0][1] == 0 && palette_[0][2] == 0;
	auto ground = [&](short colour) { return (default_colours_ && black_ground) ? short{-1} : colour; };

	switch (mode_) {
	case curses_palette::exact: {
		// An entry that is one of the terminal's plain sixteen colours is
		// shown as that colour, whose code is half as long; the others are
		// redefined.
		short shown[16];
		for (int i = 0; i < 16; i++) {
			int plain = plain_colour_of(palette_[i][0], palette_[i][1], palette_[i][2]);
			if (plain >= 0 && plain < COLORS) {
				shown[i] = static_cast<short>(plain);
				continue;
			}
			shown[i] = static_cast<short>(colour_base_ + i);
			init_color(shown[i], static_cast<short>(palette_[i][0] * 1000 / 255),
			           static_cast<short>(palette_[i][1] * 1000 / 255),
			           static_cast<short>(palette_[i][2] * 1000 / 255));
		}
		for (int i = 0; i < 16; i++) init_pair(static_cast<short>(1 + i), shown[i], ground(shown[0]));
		break;
	}
	case curses_palette::nearest: {
		auto near = [&](int i) {
			return static_cast<short>(xterm256_nearest(palette_[i][0], palette_[i][1], palette_[i][2]));
		};
		for (int i = 0; i < 16; i++) init_pair(static_cast<short>(1 + i), near(i), ground(near(0)));
		break;
	}
	case curses_palette::basic: {
		bool bright = COLORS >= 16;
		for (int i = 0; i < 16; i++) {
			short fg = cga_to_curses[i & 7];
			if (bright && (i & 8)) fg = static_cast<short>(fg + 8);
			init_pair(static_cast<short>(1 + i), fg, ground(COLOR_BLACK));
		}
		break;
	}
	case curses_palette::none:
		break;
	}
}

bool curses_screen::probe_palette()
{
	return open_ && (mode_ == curses_palette::exact || mode_ == curses_palette::nearest);
}

void curses_screen::set_palette(const byte rgb6[16][3])
{
	for (int i = 0; i < 16; i++)
		for (int j = 0; j < 3; j++) palette_[i][j] = widen6(static_cast<byte>(rgb6[i][j] & 63));
	if (!open_) return;
	apply_palette();
	// Redefined pairs change the cells already drawn with them; redraw all
	// the same so that no terminal keeps stale colours.
	for (bool &d : dirty_) d = true;
}

bool curses_screen::load_font(const byte *, int)
{
	// A terminal shows its own glyphs: the font is accepted and the screen
	// keeps the code page's characters.
	return true;
}

void curses_screen::put_row(int y, const byte *cells)
{
	if (y < 0 || y >= TEXT_SCREEN_HGT) return;
	std::memcpy(cells_[y], cells, sizeof(cells_[y]));
	dirty_[y] = true;
}

void curses_screen::clear()
{
	for (int y = 0; y < TEXT_SCREEN_HGT; y++) {
		for (int x = 0; x < TEXT_SCREEN_WID; x++) {
			cells_[y][2 * x] = ' ';
			cells_[y][2 * x + 1] = 0x07;
		}
		dirty_[y] = true;
	}
	if (open_ && !showing_request_) erase();
}

void curses_screen::cursor_at(int x, int y)
{
	if (x < 0 || x >= TEXT_SCREEN_WID || y < 0 || y >= TEXT_SCREEN_HGT) return;
	cur_x_ = x;
	cur_y_ = y;
}

void curses_screen::get_cursor_shape(int *start, int *end)
{
	*start = shape_start_;
	*end = shape_end_;
}

void curses_screen::set_cursor_shape(int start, int end)
{
	shape_start_ = start;
	shape_end_ = end;
}

void curses_screen::bell()
{
	if (open_) beep();
}

bool curses_screen::too_small() const
{
	return open_ && (COLS < MIN_WID || LINES < MIN_HGT);
}

void curses_screen::resized()
{
	if (!open_) return;
	erase();
	showing_request_ = false;
	for (bool &d : dirty_) d = true;
	shown_visible_ = -1;
	present();
}

void curses_screen::draw_row(int y)
{
	const byte *row = cells_[y];
	// Without bright colours, brightness is shown as bold.
	bool bold_bright = (mode_ == curses_palette::basic && COLORS < 16) || mode_ == curses_palette::none;

	for (int x = 0; x < TEXT_SCREEN_WID; x++) {
		byte ch = row[2 * x];
		int fg = row[2 * x + 1] & 15;
		attr_t attrs = A_NORMAL;
		short pair = 0;
		if (mode_ != curses_palette::none) pair = static_cast<short>(1 + fg);
		if (bold_bright && (fg & 8)) attrs |= A_BOLD;

		if (utf8_) {
			wchar_t wc[2] = {static_cast<wchar_t>(cp437_to_unicode(ch)), 0};
			cchar_t cc;
			setcchar(&cc, wc, attrs, pair, nullptr);
			mvadd_wch(y, x, &cc);
		} else {
			chtype c = static_cast<chtype>(static_cast<unsigned char>(cp437_to_ascii(ch)));
			mvaddch(y, x, c | attrs | COLOR_PAIR(pair));
		}
	}
}

void curses_screen::present()
{
	if (!open_) return;

	if (too_small()) {
		if (!showing_request_) {
			erase();
			mvaddstr(0, 0, enlarge_request);
			showing_request_ = true;
			for (bool &d : dirty_) d = true;
		}
		refresh();
		return;
	}
	if (showing_request_) {
		erase();
		showing_request_ = false;
		for (bool &d : dirty_) d = true;
	}

	for (int y = 0; y < TEXT_SCREEN_HGT && y < LINES; y++) {
		if (!dirty_[y]) continue;
		draw_row(y);
		dirty_[y] = false;
	}

	int visible = (shape_start_ & CURSOR_SHAPE_OFF) ? 0 : 1;
	// A hidden cursor stays wherever the last cell left it: moving it
	// would cost bytes in every frame for nothing to see.
	leaveok(stdscr, visible ? FALSE : TRUE);
	if (visible && cur_y_ < LINES) move(cur_y_, cur_x_);
	wnoutrefresh(stdscr);
	if (visible != shown_visible_) {
		curs_set(visible);
		shown_visible_ = visible;
	}
	doupdate();
}
