// Screen dumps.  "dump.txt" holds 24 rows of 79 characters, an empty line,
// and 24 rows of 79 colour letters; the loader accepts any file and clips
// it to the screen.  HTML pages escape the markup characters so that stairs
// and piles cannot break the page.
#include "files/screen_dump.h"

#include "platform/files.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/map.h"
#include "world/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr cptr COLOR_LETTERS = "dwsorgbuDWvyRGBU";
constexpr int DUMP_ROWS = 24;
constexpr int DUMP_COLS = 79;

void put_html_color(FILE *fff, byte a, cptr fmt)
{
	std::fprintf(fff, fmt, vesklar_color_table[a][1], vesklar_color_table[a][2],
	             vesklar_color_table[a][3]);
}

void put_html_char(FILE *fff, char c)
{
	switch (c) {
	case '<': std::fputs("&lt;", fff); break;
	case '>': std::fputs("&gt;", fff); break;
	case '&': std::fputs("&amp;", fff); break;
	case '"': std::fputs("&quot;", fff); break;
	default: std::fputc(c, fff); break;
	}
}

}  // namespace

void cmovie_clean_line(int y, char *abuf, char *cbuf, std::size_t len)
{
	if (!abuf || !cbuf || len == 0) return;
	int w = 0, h = 0;
	Term_get_size(&w, &h);
	int n = 0;
	for (int x = 0; x < w && static_cast<std::size_t>(n) + 1 < len; x++, n++) {
		byte a = TERM_WHITE;
		char c = ' ';
		// Only the panel's cells whose grid lies inside the level come from
		// the map; a window larger than the panel shows the rest as drawn.
		// Before the terrain is loaded there is no map to show.
		int gy = p_ptr->wy + y - PANEL_ROW;
		int gx = p_ptr->wx + x - PANEL_COL;
		bool map_cell = f_info && !character_icky && y >= PANEL_ROW &&
		                y < PANEL_ROW + PANEL_HGT && y <= h - 2 && x >= PANEL_COL &&
		                x < PANEL_COL + PANEL_WID && x <= w - 2 && gy >= 0 &&
		                gy < DUNGEON_HGT && gx >= 0 && gx < DUNGEON_WID;
		if (map_cell) {
			map_info_default(gy, gx, &a, &c);
			if (!c) c = ' ';
		} else {
			Term_what(x, y, &a, &c);
		}
		abuf[n] = COLOR_LETTERS[a & 0x0F];
		cbuf[n] = c;
	}
	abuf[n] = '\0';
	cbuf[n] = '\0';
}

errr html_screenshot(cptr name)
{
	FILE *fff = my_fopen(name, "w");
	if (!fff) return -1;

	int w = 0, h = 0;
	Term_get_size(&w, &h);
	std::vector<char> abuf(static_cast<std::size_t>(w) + 1), cbuf(static_cast<std::size_t>(w) + 1);

	std::fprintf(fff, "<HTML>\n<HEAD>\n");
	std::fprintf(fff, "<META NAME=\"GENERATOR\" Content=\"Vesklar %d.%d.%d\">\n", 0, 6, 0);
	// The title is the name the player chose: the directories above it are
	// this machine's business, not the page's.
	cptr title = std::strrchr(name, '/');
	title = title ? title + 1 : name;
	std::fputs("<TITLE>", fff);
	for (cptr s = title; *s; s++) put_html_char(fff, *s);
	std::fputs("</TITLE>\n", fff);
	std::fputs("</HEAD>\n", fff);
	std::fputs("<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\">", fff);
	put_html_color(fff, TERM_WHITE, "<FONT COLOR=\"#%02X%02X%02X\">\n<PRE><TT>");

	byte old = TERM_WHITE;
	for (int y = 0; y < h; y++) {
		cmovie_clean_line(y, abuf.data(), cbuf.data(), abuf.size());
		for (int x = 0; cbuf[x]; x++) {
			byte a = static_cast<byte>(color_char_to_attr(abuf[x]));
			if (a != old) {
				put_html_color(fff, a, "</FONT><FONT COLOR=\"#%02X%02X%02X\">");
				old = a;
			}
			put_html_char(fff, cbuf[x]);
		}
		std::fputc('\n', fff);
	}
	std::fputs("</TT></PRE></FONT>\n</BODY>\n</HTML>\n", fff);

	bool bad = std::ferror(fff) != 0;
	if (my_fclose(fff) != 0) bad = true;
	return bad ? -1 : 0;
}

void do_cmd_save_screen_html()
{
	char name[81] = "dump.html";
	if (!get_string("File: ", name, sizeof(name))) return;

	char path[PATH_MAX_LEN];
	path_build(path, sizeof(path), VESKLAR_DIR_USER, "dump.txt");
	FILE *fff = my_fopen(path, "w");
	if (!fff) return;

	screen_save();
	char line[DUMP_COLS + 1];
	for (int y = 0; y < DUMP_ROWS; y++) {
		for (int x = 0; x < DUMP_COLS; x++) {
			byte a = 0;
			char c = ' ';
			if (Term_what(x, y, &a, &c) != 0) c = ' ';
			line[x] = c;
		}
		line[DUMP_COLS] = '\0';
		std::fprintf(fff, "%s\n", line);
	}
	std::fputc('\n', fff);
	for (int y = 0; y < DUMP_ROWS; y++) {
		for (int x = 0; x < DUMP_COLS; x++) {
			byte a = 0;
			char c = ' ';
			if (Term_what(x, y, &a, &c) != 0) a = TERM_WHITE;
			line[x] = COLOR_LETTERS[a & 0x0F];
		}
		line[DUMP_COLS] = '\0';
		std::fprintf(fff, "%s\n", line);
	}
	std::fputc('\n', fff);
	my_fclose(fff);
	msg_print("Screen dump saved.");
	message_flush();
	screen_load();

	// The page's name is the player's: it stays a plain file of the user
	// directory, and a page that could not be written is said so.
	char html[PATH_MAX_LEN];
	if (path_build_safe(html, sizeof(html), VESKLAR_DIR_USER, name) != 0 ||
	    html_screenshot(html) != 0) {
		msg_print("Dump failed!");
		return;
	}
	msg_print("Dump saved.");
}

void do_cmd_load_screen()
{
	char path[PATH_MAX_LEN];
	path_build(path, sizeof(path), VESKLAR_DIR_USER, "dump.txt");
	FILE *fff = my_fopen(path, "r");
	if (!fff) return;

	int w = 0, h = 0;
	Term_get_size(&w, &h);
	int rows = std::min(DUMP_ROWS, h);
	int cols = std::min(DUMP_COLS, w);

	screen_save();
	Term_clear();

	// A line too long for the buffer still counts as a line: what fitted
	// is shown and the rest of it skipped.
	char buf[1024];
	auto read_line = [&]() {
		errr e = my_fgets_line(fff, buf, sizeof(buf));
		return e == 0 || e == 2;
	};
	bool okay = true;
	for (int y = 0; okay && y < DUMP_ROWS; y++) {
		if (!read_line()) {
			okay = false;
			break;
		}
		if (y >= rows) continue;
		// A short line leaves blanks in the rest of its row.
		std::size_t n = std::strlen(buf);
		for (int x = 0; x < cols; x++)
			Term_draw(x, y, TERM_WHITE, static_cast<std::size_t>(x) < n ? buf[x] : ' ');
	}

	if (okay && read_line()) {
		for (int y = 0; y < DUMP_ROWS; y++) {
			if (!read_line()) break;
			if (y >= rows) continue;
			std::size_t n = std::strlen(buf);
			for (int x = 0; x < cols && static_cast<std::size_t>(x) < n; x++) {
				byte a = 0;
				char c = ' ';
				Term_what(x, y, &a, &c);
				cptr p = std::strchr(COLOR_LETTERS, buf[x]);
				if (p && *p) a = static_cast<byte>(p - COLOR_LETTERS);
				Term_draw(x, y, a, c);
			}
		}
	}

	my_fclose(fff);
	msg_print("Screen dump loaded.");
	message_flush();
	screen_load();
}
