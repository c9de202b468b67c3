// Draws a lit room through the real map and panel code on the real text
// display module, for the terminal-bytes measurement.  After each stage it
// writes a marker "ESC ] vesklar;NAME;least=L BEL" straight to the
// terminal (terminals ignore such a private string, and it moves nothing),
// so pty_run can count the bytes of each stage.  L is the fewest bytes a
// terminal needs for the same change (see least_bytes below).
//
//   map_step_driver LIBDIR [SCREENS_DIR]
//
// With SCREENS_DIR, each stage also writes the screen it should show there
// as NAME.txt (24 rows of text, trailing blanks cut), for a test to compare
// with what a terminal made of the bytes.
//
// Stages: "start" (the module and the news screen), "map" (a full redraw of
// the map panel over a cleared screen), "cell" (one grid changes), "step"
// (the player walks one grid east).  The cursor is hidden throughout, as it
// is while the game shows the map.
#include "platform/main_ibm.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/init.h"
#include "world/map.h"
#include "objects/flavor.h"
#include "world/paths.h"
#include "platform/sys/text_screen.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <unistd.h>

// From the terminal database that the module has loaded.
extern "C" char *tigetstr(const char *name);

namespace {

void give_back_screen(cptr)
{
	for (int i = 7; i >= 0; i--)
		if (vesklar_term[i]) term_nuke(vesklar_term[i]);
}

// xterm's standard sixteen colours: a palette entry equal to one of them
// can be set with a five-byte code.
const byte plain_rgb[16][3] = {
	{0, 0, 0},       {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
	{0, 0, 238},     {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
	{127, 127, 127}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
	{92, 92, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

byte shown_rgb(int entry, int part)
{
	// The module's palette is held in 6 bits, spread back over 0..255.
	byte v = static_cast<byte>(vesklar_color_table[entry][part + 1] / 4);
	return static_cast<byte>((v << 2) | (v >> 4));
}

// Bytes of the shortest code that sets foreground entry e: a plain colour
// (ESC [ 3x m or ESC [ 9x m), or an indexed one (ESC [ 38;5;N m, N >= 16).
int colour_cost(int e)
{
	for (int k = 0; k < 16; k++) {
		if (shown_rgb(e, 0) == plain_rgb[k][0] && shown_rgb(e, 1) == plain_rgb[k][1] &&
		    shown_rgb(e, 2) == plain_rgb[k][2])
			return 5;
	}
	return 10;
}

int digits(int n)
{
	return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

bool utf8 = false;

int glyph_cost(byte ch)
{
	if (!utf8) return 1;
	char32_t u = cp437_to_unicode(ch);
	return u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
}

// What the terminal shows: its cells, where its cursor is, which
// foreground is set.  The background is the terminal's own throughout.
struct terminal_model {
	byte cells[TEXT_SCREEN_HGT][TEXT_SCREEN_WID * 2];
	int cx = 0, cy = 0;
	int fg = -1;
};

terminal_model model;
bool has_rep = false;  // the terminal may repeat a glyph (ESC [ N b)

const byte *wanted(int y, int x)
{
	return &VirtualScreen[y * TEXT_SCREEN_WID * 2 + x * 2];
}

// A blank looks the same in every colour.
bool same_look(const byte *a, const byte *b)
{
	return a[0] == b[0] && (a[0] == ' ' || (a[1] & 15) == (b[1] & 15));
}

int move_cost(const terminal_model &m, int ty, int tx)
{
	int fy = m.cy, fx = m.cx;
	if (fy == ty && fx == tx) return 0;
	int best = 4 + digits(ty + 1) + digits(tx + 1);  // ESC [ row ; col H
	if (fy == ty && tx > fx) {
		best = std::min(best, 3 + digits(tx - fx));  // ESC [ n C
		// Or write the cells in between again, when they need no colour.
		int again = 0;
		for (int x = fx; x < tx && again < best; x++) {
			const byte *c = &m.cells[ty][x * 2];
			again += (c[0] == ' ' || (c[1] & 15) == m.fg) ? glyph_cost(c[0]) : best;
		}
		best = std::min(best, again);
	}
	if (fy == ty && tx < fx) best = std::min(best, fx - tx);           // backspaces
	if (ty == fy + 1 && tx <= fx) best = std::min(best, 1 + fx - tx);  // line feed, backspaces
	if (ty == fy + 1 && tx == 0) best = std::min(best, 2);             // CR LF
	return best;
}

// Brings `m` to VirtualScreen and returns the bytes that took: for each
// run of changed cells a cursor movement (unless the cursor is there), a
// colour code (unless that colour is set) and the glyphs, a run of one
// glyph as the glyph and a repeat count where the terminal has one; a row
// whose rest turns blank is erased to its end.  Nothing at the end of the
// frame: a hidden cursor may stay where it is.
int bring_up_to_date(terminal_model &m)
{
	int total = 0;
	for (int y = 0; y < 24; y++) {
		for (int x = 0; x < TEXT_SCREEN_WID;) {
			if (same_look(wanted(y, x), &m.cells[y][x * 2])) {
				x++;
				continue;
			}
			bool rest_blank = true;
			for (int r = x; r < TEXT_SCREEN_WID && rest_blank; r++) rest_blank = wanted(y, r)[0] == ' ';
			if (rest_blank) {
				total += move_cost(m, y, x) + 3;  // ESC [ K
				for (int r = x; r < TEXT_SCREEN_WID; r++) m.cells[y][r * 2] = ' ';
				m.cy = y;
				m.cx = x;
				break;
			}
			const byte *w = wanted(y, x);
			int n = 1;
			while (x + n < TEXT_SCREEN_WID && !same_look(wanted(y, x + n), &m.cells[y][(x + n) * 2]) &&
			       same_look(wanted(y, x + n), w))
				n++;
			total += move_cost(m, y, x);
			int fg = w[1] & 15;
			if (w[0] != ' ' && fg != m.fg) {
				total += colour_cost(fg);
				m.fg = fg;
			}
			int g = glyph_cost(w[0]);
			total += (has_rep && n > 1) ? std::min(n * g, g + 3 + digits(n - 1)) : n * g;
			for (int i = 0; i < n; i++) std::memcpy(&m.cells[y][(x + i) * 2], wanted(y, x + i), 2);
			m.cy = y;
			m.cx = std::min(x + n, TEXT_SCREEN_WID - 1);
			x += n;
		}
	}
	return total;
}

// The fewer of: the changes alone, or clearing the screen (ESC [ H ESC [ 2 J)
// and drawing everything that is not blank.
int least_bytes()
{
	terminal_model cleared = model;
	for (auto &row : cleared.cells)
		for (int x = 0; x < TEXT_SCREEN_WID; x++) row[2 * x] = ' ';
	cleared.cx = cleared.cy = 0;
	int by_clearing = 7 + bring_up_to_date(cleared);
	int by_changes = bring_up_to_date(model);
	return std::min(by_changes, by_clearing);
}

std::string screens_dir;

std::string utf8_of(char32_t u)
{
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

void write_screen(const char *name)
{
	if (screens_dir.empty()) return;
	FILE *f = std::fopen((screens_dir + "/" + name + ".txt").c_str(), "w");
	if (!f) quit("Cannot write the screen file");
	for (int y = 0; y < 24; y++) {
		std::string row;
		for (int x = 0; x < TEXT_SCREEN_WID; x++) {
			byte ch = wanted(y, x)[0];
			row += utf8 ? utf8_of(cp437_to_unicode(ch)) : std::string(1, cp437_to_ascii(ch));
		}
		while (!row.empty() && row.back() == ' ') row.pop_back();
		std::fprintf(f, "%s\n", row.c_str());
	}
	std::fclose(f);
}

void stage(const char *name)
{
	Term_fresh();
	write_screen(name);
	int least = least_bytes();
	std::string marker = std::string("\x1b]vesklar;") + name + ";least=" + std::to_string(least) + "\a";
	if (write(STDOUT_FILENO, marker.data(), marker.size()) < 0) quit("Cannot write the marker");
}

// The room fills the whole panel: walls on its edge, inside a floor with
// pillars, rubble, a vein and the stairs, so a redraw of the panel has
// every row and several colours to send.
constexpr int ROOM_TOP = 0, ROOM_LEFT = 0, ROOM_HGT = PANEL_HGT, ROOM_WID = PANEL_WID;

int room_feature(int y, int x)
{
	if (y == ROOM_TOP || x == ROOM_LEFT || y == ROOM_TOP + ROOM_HGT - 1 || x == ROOM_LEFT + ROOM_WID - 1)
		return FEAT_GRANITE;
	if (y % 4 == 2 && x % 6 == 3) return FEAT_GRANITE;
	if (y % 5 == 1 && x % 11 == 5) return FEAT_RUBBLE;
	if (y == 15 && x >= 40 && x < 52) return FEAT_MAGMA;
	if (y == 4 && x == 20) return FEAT_UP_STAIR;
	if (y == 17 && x == 57) return FEAT_DOWN_STAIR;
	return FEAT_FLOOR;
}

void lay_lit_room()
{
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) {
			cave_set_feat(y, x, FEAT_GRANITE);
			cave_info[y][x] = 0;
		}
	for (int y = ROOM_TOP; y < ROOM_TOP + ROOM_HGT; y++) {
		for (int x = ROOM_LEFT; x < ROOM_LEFT + ROOM_WID; x++) {
			cave_set_feat(y, x, room_feature(y, x));
			cave_info[y][x] |= CAVE_GLOW | CAVE_MARK | CAVE_ROOM;
		}
	}
	p_ptr->py = ROOM_TOP + ROOM_HGT / 2 + 1;
	p_ptr->px = ROOM_LEFT + ROOM_WID / 2;
	p_ptr->wy = 0;
	p_ptr->wx = 0;
	cave_m_idx[p_ptr->py][p_ptr->px] = -1;
	character_dungeon = true;
}

} // namespace

int main(int argc, char **argv)
{
	argv0 = "map_step_driver";
	if (argc != 2 && argc != 3) {
		std::fputs("usage: map_step_driver LIBDIR [SCREENS_DIR]\n", stderr);
		return 2;
	}
	if (argc == 3) screens_dir = argv[2];
	std::string lib = argv[1];
	if (lib.empty() || lib.back() != '/') lib += '/';
	char path[1024];
	std::snprintf(path, sizeof(path), "%s", lib.c_str());
	init_file_paths(path);
	quit_aux = give_back_screen;

	if (init_ibm() != 0) quit("Unable to prepare any 'display module'!");
	utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
	// Repeating a glyph is left out on a Unicode screen, as curses leaves
	// it out there: too many terminals that claim it get it wrong.
	char *rep = tigetstr("rep");
	has_rep = !utf8 && rep && rep != reinterpret_cast<char *>(-1);
	for (auto &row : model.cells)
		for (int x = 0; x < TEXT_SCREEN_WID; x++) {
			row[2 * x] = ' ';
			row[2 * x + 1] = 1;
		}
	Term_set_cursor(false);
	init_vesklar();
	reset_visuals(true);
	stage("start");

	lay_lit_room();
	Term_clear();
	prt_map();
	stage("map");

	cave_set_feat(7, 9, FEAT_RUBBLE);
	lite_spot(7, 9);
	stage("cell");

	int oy = p_ptr->py, ox = p_ptr->px;
	p_ptr->px = static_cast<s16b>(ox + 1);
	cave_m_idx[oy][ox] = 0;
	cave_m_idx[p_ptr->py][p_ptr->px] = -1;
	lite_spot(oy, ox);
	lite_spot(p_ptr->py, p_ptr->px);
	stage("step");

	// A frame in which nothing changed must cost nothing: the idle wait
	// for a key refreshes the screen like this.
	stage("idle");

	cleanup_vesklar();
	quit(nullptr);
}
