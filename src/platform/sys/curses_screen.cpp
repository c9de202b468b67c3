// The text screen on a terminal.  Rows are kept here as the text buffer
// holds them, so the screen can be shown again at any time (after a size
// change or a suspension) without asking the game.
#include "platform/sys/curses_screen.h"

#define NCURSES_NOMACROS 1
#include <curses.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

// From the terminal database; <term.h> itself would define a macro for
// every capability name (bell, lines, ...).
extern "C" int tputs(const char *str, int affcnt, int (*putc)(int));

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
	read_capabilities();
	open_ = true;
	curses_refresh();
	return true;
}

void curses_screen::read_capabilities()
{
	auto cap = [](const char *name) -> const char * {
		char *v = tigetstr(name);
		return (v && v != reinterpret_cast<char *>(-1) && *v) ? v : nullptr;
	};
	caps_.cup = cap("cup");
	caps_.clear = cap("clear");
	caps_.el = cap("el");
	caps_.cuf = cap("cuf");
	caps_.sgr0 = cap("sgr0");
	caps_.bold = cap("bold");
	caps_.setaf = cap("setaf");
	caps_.setab = cap("setab");
	caps_.op = cap("op");
	caps_.cr = cap("cr");
	caps_.cub1 = cap("cub1");
	caps_.cud1 = cap("cud1");
	caps_.xenl = tigetflag("xenl") > 0;
	caps_.bce = tigetflag("bce") > 0;
	// What a stop sends, made now: the signal handler may only write.
	std::string reset;
	if (caps_.sgr0) reset += caps_.sgr0;
	if (caps_.op && mode_ != curses_palette::none) reset += caps_.op;
	stop_reset_len_ = std::min(reset.size(), sizeof(stop_reset_));
	std::memcpy(stop_reset_, reset.data(), stop_reset_len_);
	// A line feed that the system turns into a new line would also move to
	// the first column: moving down by it is then not a plain move.
	struct termios tio;
	if (caps_.cud1 && std::strcmp(caps_.cud1, "\n") == 0 &&
	    (tcgetattr(STDOUT_FILENO, &tio) != 0 || (tio.c_oflag & ONLCR)))
		caps_.cud1 = nullptr;
}

void curses_screen::close()
{
	if (!open_) return;
	// Curses does not know what this module sent: the colours are reset
	// and the cursor put where the game asked before curses ends.
	pen_known_ = false;
	put(caps_.sgr0);
	if (mode_ != curses_palette::none) put(caps_.op);
	if (caps_.cup) put(tiparm(caps_.cup, std::min(cur_y_, LINES - 1), cur_x_));
	send();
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
		for (int i = 0; i < 16; i++) looks_[i] = look{shown[i], ground(shown[0]), false};
		break;
	}
	case curses_palette::nearest: {
		auto near = [&](int i) {
			return static_cast<short>(xterm256_nearest(palette_[i][0], palette_[i][1], palette_[i][2]));
		};
		for (int i = 0; i < 16; i++) looks_[i] = look{near(i), ground(near(0)), false};
		break;
	}
	case curses_palette::basic: {
		// Without bright colours, brightness is shown as bold.
		bool bright = COLORS >= 16;
		for (int i = 0; i < 16; i++) {
			short fg = cga_to_curses[i & 7];
			if (bright && (i & 8)) fg = static_cast<short>(fg + 8);
			looks_[i] = look{fg, ground(COLOR_BLACK), !bright && (i & 8) != 0};
		}
		break;
	}
	case curses_palette::none:
		for (int i = 0; i < 16; i++) looks_[i] = look{-1, -1, (i & 8) != 0};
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
	// The cells already shown may now be in other colours: all are sent
	// again.
	forget_shown();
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
	clear_pending_ = true;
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
	showing_request_ = false;
	shown_visible_ = -1;
	curses_refresh();
	present();
}

void curses_screen::curses_refresh()
{
	// Curses clears and repaints its own idea of the screen (blank, or the
	// request to enlarge): what this module showed is gone.
	clearok(curscr, TRUE);
	refresh();
	forget_shown();
	keep_suspension_handler();
}

void curses_screen::forget_shown()
{
	shown_known_ = false;
	pen_known_ = false;
	at_x_ = at_y_ = -1;
	for (bool &d : dirty_) d = true;
}

// ---------------------------------------------------------------------------
// The frame is written here, not by curses: curses ends each of its frames
// by resetting the colours and moving the cursor, a dozen bytes or more
// that a one-cell change cannot afford.  Curses keeps the terminal's modes,
// the keys and the giving back.

std::string *curses_screen::sink_ = nullptr;

int curses_screen::put_byte(int c)
{
	sink_->push_back(static_cast<char>(c));
	return c;
}

void curses_screen::put(const char *cap)
{
	if (!cap) return;
	sink_ = &out_;
	tputs(cap, 1, put_byte);
}

void curses_screen::send()
{
	std::size_t done = 0;
	while (done < out_.size()) {
		ssize_t n = ::write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
		if (n < 0 && errno == EINTR) continue;
		if (n <= 0) break;  // a terminal gone away takes nothing more
		done += static_cast<std::size_t>(n);
	}
	out_.clear();
}

byte curses_screen::shown_char(byte ch)
{
	return ch ? ch : ' ';
}

bool curses_screen::same_look(const byte *a, const byte *b) const
{
	byte ca = shown_char(a[0]);
	if (ca != shown_char(b[0])) return false;
	if (ca == ' ') return true;  // the background is the same for every entry
	const look &la = looks_[a[1] & 15];
	const look &lb = looks_[b[1] & 15];
	return la.fg == lb.fg && la.bold == lb.bold;
}

void curses_screen::use_pen(const look &l, bool blank)
{
	if (mode_ == curses_palette::none && !l.bold && pen_known_ && !pen_bold_) return;
	if (blank && pen_known_ && pen_bg_ == l.bg) return;
	if (!pen_known_ || (pen_bold_ && !l.bold)) {
		put(caps_.sgr0);
		if (!pen_known_ && mode_ != curses_palette::none) put(caps_.op);
		pen_fg_ = pen_bg_ = -1;
		pen_bold_ = false;
		pen_known_ = true;
	}
	if (l.bold && !pen_bold_ && caps_.bold) {
		put(caps_.bold);
		pen_bold_ = true;
	}
	if (mode_ == curses_palette::none) return;
	if ((l.fg < 0 && pen_fg_ >= 0) || (l.bg < 0 && pen_bg_ >= 0)) {
		put(caps_.op);
		pen_fg_ = pen_bg_ = -1;
	}
	if (!blank && l.fg >= 0 && l.fg != pen_fg_ && caps_.setaf) {
		put(tiparm(caps_.setaf, l.fg));
		pen_fg_ = l.fg;
	}
	if (l.bg >= 0 && l.bg != pen_bg_ && caps_.setab) {
		put(tiparm(caps_.setab, l.bg));
		pen_bg_ = l.bg;
	}
}

// Whether the cells from the cursor up to column x of row y can simply be
// written again with the pen as it is, and what that costs.
std::size_t curses_screen::rewrite_cost(int x, int y) const
{
	std::size_t cost = 0;
	for (int i = at_x_; i < x; i++) {
		const byte *c = shown_[y] + 2 * i;
		byte ch = shown_char(c[0]);
		const look &l = looks_[c[1] & 15];
		bool fits_pen = ch == ' ' ? l.bg == pen_bg_ : (l.fg == pen_fg_ && l.bold == pen_bold_);
		if (!pen_known_ || !fits_pen) return SIZE_MAX;
		cost += glyph_bytes(ch).size();
	}
	return cost;
}

void curses_screen::move_to(int x, int y)
{
	if (at_x_ == x && at_y_ == y) return;
	std::string best = caps_.cup ? tiparm(caps_.cup, y, x) : std::string();
	auto consider = [&](const std::string &way) {
		if (!way.empty() && way.size() < best.size()) best = way;
	};
	auto along_row = [&](int from_x, int to_x) -> std::string {
		if (to_x == from_x) return "";
		if (to_x > from_x && caps_.cuf) return tiparm(caps_.cuf, to_x - from_x);
		if (to_x < from_x && caps_.cub1 && from_x - to_x <= 4) {
			std::string back;
			for (int i = to_x; i < from_x; i++) back += caps_.cub1;
			return back;
		}
		return std::string(1, '\0');  // no way: never the shortest
	};
	bool rewritten = false;
	if (at_y_ == y && at_x_ >= 0) {
		std::string way = along_row(at_x_, x);
		if (way != std::string(1, '\0')) consider(way);
		if (x > at_x_ && rewrite_cost(x, y) < best.size()) {
			for (int i = at_x_; i < x; i++) out_ += glyph_bytes(shown_char(shown_[y][2 * i]));
			rewritten = true;
		}
	} else if (at_y_ >= 0 && at_x_ >= 0 && y == at_y_ + 1 && caps_.cud1) {
		if (x == 0 && caps_.cr) consider(std::string(caps_.cr) + caps_.cud1);
		std::string way = along_row(at_x_, x);
		if (way != std::string(1, '\0')) consider(caps_.cud1 + way);
	}
	if (!rewritten) out_ += best;
	at_x_ = x;
	at_y_ = y;
}

std::string curses_screen::glyph_bytes(byte ch) const
{
	if (!utf8_) return std::string(1, cp437_to_ascii(ch));
	char32_t u = cp437_to_unicode(ch);
	std::string b;
	if (u < 0x80) {
		b += static_cast<char>(u);
	} else if (u < 0x800) {
		b += static_cast<char>(0xC0 | (u >> 6));
		b += static_cast<char>(0x80 | (u & 0x3F));
	} else {
		b += static_cast<char>(0xE0 | (u >> 12));
		b += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
		b += static_cast<char>(0x80 | (u & 0x3F));
	}
	return b;
}

void curses_screen::clear_terminal()
{
	use_pen(looks_[0], true);
	if (caps_.clear && erases_in_ground()) {
		put(caps_.clear);
		for (auto &row : shown_)
			for (int x = 0; x < TEXT_SCREEN_WID; x++) {
				row[2 * x] = ' ';
				row[2 * x + 1] = 0;
			}
		at_x_ = at_y_ = 0;
	} else {
		// Unknown cells: each is sent, as (nearly) no cell looks like this.
		std::memset(shown_, 0xFF, sizeof(shown_));
	}
	shown_known_ = true;
	for (bool &d : dirty_) d = true;
}

// Whether erasing leaves cells of the screen's background: always with the
// terminal's own background, with another only where erasing uses the
// colour set.
bool curses_screen::erases_in_ground() const
{
	return looks_[0].bg < 0 || caps_.bce;
}

void curses_screen::draw_row(int y)
{
	const int wid = std::min(TEXT_SCREEN_WID, COLS);
	for (int x = 0; x < wid; x++) {
		const byte *want = cells_[y] + 2 * x;
		byte *have = shown_[y] + 2 * x;
		if (same_look(want, have)) continue;

		// A row whose rest turns blank is erased to its end at once (past
		// column 80 the terminal is never drawn on, so blank already).
		if (caps_.el && erases_in_ground()) {
			bool rest_blank = true;
			for (int r = x; r < wid && rest_blank; r++) rest_blank = shown_char(cells_[y][2 * r]) == ' ';
			if (rest_blank) {
				move_to(x, y);
				use_pen(looks_[0], true);
				put(caps_.el);
				for (int r = x; r < wid; r++) {
					shown_[y][2 * r] = ' ';
					shown_[y][2 * r + 1] = 0;
				}
				return;
			}
		}

		// The last cell of the last row would scroll a terminal that wraps
		// at once.
		if (!caps_.xenl && y == LINES - 1 && x == COLS - 1) continue;

		byte ch = shown_char(want[0]);
		move_to(x, y);
		use_pen(looks_[want[1] & 15], ch == ' ');
		out_ += glyph_bytes(ch);
		have[0] = ch;
		have[1] = want[1];
		// At the right edge the terminal's cursor waits to wrap: where it
		// is is not to be counted on.
		if (x + 1 >= COLS) {
			at_x_ = at_y_ = -1;
		} else {
			at_x_ = x + 1;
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
			curses_refresh();
		}
		return;
	}
	if (showing_request_) {
		erase();
		showing_request_ = false;
		curses_refresh();
	}

	if (!shown_known_ || clear_pending_) clear_terminal();
	clear_pending_ = false;

	for (int y = 0; y < TEXT_SCREEN_HGT && y < LINES; y++) {
		if (!dirty_[y]) continue;
		draw_row(y);
		dirty_[y] = false;
	}

	int visible = (shape_start_ & CURSOR_SHAPE_OFF) ? 0 : 1;
	// A hidden cursor stays wherever the last cell left it: moving it
	// would cost bytes in every frame for nothing to see.
	if (visible && cur_y_ < LINES) move_to(cur_x_, cur_y_);
	send();
	if (visible != shown_visible_) {
		curs_set(visible);
		shown_visible_ = visible;
	}
}

// ---------------------------------------------------------------------------
// Suspension: curses gives the terminal back and takes it again, but knows
// nothing of the colours this module left set or of the cells it drew.

namespace {

struct sigaction curses_on_stop {};

extern "C" void on_stop(int sig)
{
	the_terminal.before_stop();
	if (curses_on_stop.sa_handler != SIG_DFL && curses_on_stop.sa_handler != SIG_IGN &&
	    curses_on_stop.sa_handler)
		curses_on_stop.sa_handler(sig);
	the_terminal.after_stop();
}

} // namespace

void curses_screen::keep_suspension_handler()
{
	struct sigaction now {};
	if (sigaction(SIGTSTP, nullptr, &now) != 0 || now.sa_handler == on_stop) return;
	// Only a curses handler is wrapped: a stop that the program ignores
	// or leaves to the system stays so.
	if (now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN) return;
	curses_on_stop = now;
	struct sigaction mine = now;
	mine.sa_handler = on_stop;
	sigaction(SIGTSTP, &mine, nullptr);
}

void curses_screen::before_stop()
{
	if (!open_) return;
	// Only a write here: the reset of the colours was prepared at open.
	ssize_t n = ::write(STDOUT_FILENO, stop_reset_, stop_reset_len_);
	(void)n;
}

void curses_screen::after_stop()
{
	if (!open_) return;
	shown_visible_ = -1;
	forget_shown();
	present();
	keep_suspension_handler();
}
