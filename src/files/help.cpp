// The help viewer.  Each call owns one open file and its own paging,
// search and highlight state; menu entries and "Goto File" nest calls.
//
// Guarantees: control lines ("***** ...") are never shown nor counted; a
// name read from a file or typed by the player is opened only inside the
// help or info directory (a name that would climb out, or is too long to
// name its file exactly, opens nowhere); every line and typed text is
// bounded; a search always ends, at a match or at the end of the file.
#include "files/help.h"

#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "world/info.h"
#include "world/paths.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr std::size_t NAME_LEN = 1023;
constexpr std::size_t CAPTION_LEN = 127;
constexpr std::size_t MENU_ENTRY_LEN = 31;
constexpr int TEXT_LEN = 80;  // the typed texts: up to 79 characters
constexpr std::size_t LINE_BUF = 1024;

bool is_control(const char *buf)
{
	return std::strncmp(buf, "***** ", 6) == 0;
}

// One line of the file, ordinary or control; false at the end (or on a
// read error, which ends the file as well).  Overlong lines come cut.
bool read_line(FILE *fff, char *buf)
{
	errr r = my_fgets_line(fff, buf, LINE_BUF);
	return r == 0 || r == 2;
}

FILE *open_in(cptr dir, const std::string &name, char *path)
{
	path[0] = '\0';
	// Without its directory a name would be looked up in the working one.
	if (!dir || !dir[0]) return nullptr;
	if (path_build_safe(path, PATH_MAX_LEN, dir, name.c_str()) != 0) return nullptr;
	return my_fopen(path, "r");
}

std::string cut(std::string s, std::size_t n)
{
	if (s.size() > n) s.resize(n);
	return s;
}

void move_back(int &line, int by)
{
	line -= by;
	if (line < 0) line = 0;
}

struct Viewer {
	std::string name;
	std::optional<std::string> tag;
	std::string caption;
	char path[PATH_MAX_LEN] = {};
	std::string menu[10];
	bool is_menu = false;
	int size = 0;
	int line = 0;
	int next = 0;
	int back = 0;
	char finder[TEXT_LEN] = {};
	char shower[TEXT_LEN] = {};
	bool find = false;
	bool case_sensitive = false;
	FILE *fff = nullptr;

	~Viewer()
	{
		if (fff) my_fclose(fff);
	}

	void close()
	{
		if (fff) my_fclose(fff);
		fff = nullptr;
	}

	// Counts the ordinary lines, records the menu and finds the anchor.
	void index()
	{
		char buf[LINE_BUF];
		next = 0;
		while (read_line(fff, buf)) {
			if (!is_control(buf)) {
				next++;
				continue;
			}
			if (buf[6] == '[') {
				if (buf[7] < '0' || buf[7] > '9' || buf[8] != ']' || buf[9] != ' ') continue;
				// An entry too long for its slot is dropped rather than cut:
				// a cut name would open some other file.
				std::string entry(buf + 10);
				if (entry.size() > MENU_ENTRY_LEN) continue;
				menu[buf[7] - '0'] = entry;
				is_menu = true;
			} else if (buf[6] == '<') {
				std::string t(buf + 7);
				if (!t.empty()) t.pop_back();
				if (tag && t == *tag) line = next;
			}
		}
		size = next;
	}

	// Edits `buf` after a prompt on the last row; false when cancelled.
	static bool ask(cptr prompt, char *buf, int row)
	{
		prt(prompt, row, 0);
		return askfor_aux(buf, TEXT_LEN);
	}

	void lower_unless_case(char *buf) const
	{
		if (!case_sensitive) string_lower(buf);
	}

	// Finds the file: by its path when a caption came with it, else in the
	// help directory, then in the info directory.  False when it opens
	// nowhere.
	bool open(cptr file, cptr what, int first_line)
	{
		std::string full = file ? file : "";
		std::size_t hash = full.find('#');
		name = full.substr(0, hash);
		if (hash != std::string::npos) tag = full.substr(hash + 1);
		line = first_line < 0 ? 0 : first_line;

		// A longer name could only be opened cut, which names another file.
		bool fits = name.size() <= NAME_LEN;

		if (what && fits) {
			caption = cut(what, CAPTION_LEN);
			if (name.size() < PATH_MAX_LEN) {
				std::strcpy(path, name.c_str());
				fff = my_fopen(path, "r");
			}
		}
		if (!fff && fits) {
			caption = cut(format("Help file '%s'", name.c_str()), CAPTION_LEN);
			fff = open_in(VESKLAR_DIR_HELP, name, path);
		}
		if (!fff && fits) {
			caption = cut(format("Info file '%s'", name.c_str()), CAPTION_LEN);
			fff = open_in(VESKLAR_DIR_INFO, name, path);
		}
		return fff != nullptr;
	}

	// Reads up to the page's first line; false when the file could not be
	// read again from its start.
	bool seek_page()
	{
		char buf[LINE_BUF];
		if (line >= size || line < 0) line = 0;

		// Moving backwards means reading again from the start.
		if (line < next) {
			close();
			fff = my_fopen(path, "r");
			if (!fff) return false;
			next = 0;
		}
		while (next < line && read_line(fff, buf))
			if (!is_control(buf)) next++;
		return true;
	}

	// The page's lines with the shown text in yellow.  A search that finds
	// nothing on the page leaves `find` set.
	void draw_page(int rows)
	{
		char buf[LINE_BUF];
		char copy[LINE_BUF];
		for (int i = 0; i < rows;) {
			if (i == 0) line = next;
			if (!read_line(fff, buf)) break;
			if (is_control(buf)) continue;
			next++;

			std::strcpy(copy, buf);
			lower_unless_case(copy);
			if (find && i == 0 && !std::strstr(copy, finder)) continue;

			Term_putstr(0, i + 2, -1, TERM_WHITE, buf);
			if (shower[0]) {
				std::size_t len = std::strlen(shower);
				for (cptr s = copy; (s = std::strstr(s, shower)) != nullptr; s += len) {
					int col = static_cast<int>(s - copy);
					Term_putstr(col, i + 2, static_cast<int>(len), TERM_YELLOW, buf + col);
				}
			}
			i++;
			find = false;
		}
	}

	void draw_status(int rows, int hgt)
	{
		prt(format("[%s %s, %s, Line %d/%d]", VERSION_NAME, VERSION_STRING, caption.c_str(),
		           line, size),
		    0, 0);
		if (is_menu)
			prt("[Press a Number, or ESC to exit.]", hgt - 1, 0);
		else if (size > rows)
			prt("[Press Space to advance, or ESC to exit.]", hgt - 1, 0);
		else
			prt("[Press ESC to exit.]", hgt - 1, 0);
	}

	// Obeys one key.  When it ends the viewing, the value for show_file to
	// return.
	std::optional<bool> obey(char ch, int rows, int hgt, int mode)
	{
		switch (ch) {
		case '?':
			return TRUE;
		case ESCAPE:
			return FALSE;
		case '!':
			case_sensitive = !case_sensitive;
			break;
		case '&':
			Viewer::ask("Show: ", shower, hgt - 1);
			lower_unless_case(shower);
			break;
		case '/':
			if (Viewer::ask("Find: ", finder, hgt - 1)) {
				lower_unless_case(finder);
				std::strcpy(shower, finder);
				back = line;
				line++;
				find = true;
			}
			break;
		case '#': {
			char tmp[TEXT_LEN] = "0";
			if (Viewer::ask("Goto Line: ", tmp, hgt - 1)) {
				long n = std::strtol(tmp, nullptr, 10);
				if (n < 0) n = 0;
				if (n > INT_MAX) n = INT_MAX;
				line = static_cast<int>(n);
			}
			break;
		}
		case '%': {
			char tmp[TEXT_LEN] = "help.hlp";
			if (Viewer::ask("Goto File: ", tmp, hgt - 1) && !show_file(tmp, nullptr, 0, mode))
				return FALSE;
			break;
		}
		case '=':
			move_back(line, 1);
			break;
		case '_':
			move_back(line, rows / 2);
			break;
		case '-':
			move_back(line, rows);
			break;
		case '\r':
		case '\n':
			line += 1;
			break;
		case '+':
			line += rows / 2;
			break;
		case ' ':
			line += rows;
			break;
		default:
			break;
		}

		if (is_menu && ch >= '0' && ch <= '9' && !menu[ch - '0'].empty()) {
			if (!show_file(menu[ch - '0'].c_str(), nullptr, 0, mode)) return FALSE;
		}
		return std::nullopt;
	}
};

}  // namespace

void string_lower(char *buf)
{
	if (!buf) return;
	for (char *s = buf; *s; s++)
		if (*s >= 'A' && *s <= 'Z') *s = static_cast<char>(*s - 'A' + 'a');
}

bool show_file(cptr name, cptr what, int line, int mode)
{
	Viewer v;
	if (!v.open(name, what, line)) {
		msg_format("Cannot open '%s'.", v.name.c_str());
		message_flush();
		return TRUE;
	}
	v.index();

	int wid = 0, hgt = 0;
	Term_get_size(&wid, &hgt);
	int rows = hgt - 4;
	if (rows < 1) rows = 1;

	for (;;) {
		Term_clear();
		if (!v.seek_page()) return TRUE;
		v.draw_page(rows);
		if (v.find) {
			bell("Search string not found!");
			v.line = v.back;
			v.find = false;
			continue;
		}
		v.draw_status(rows, hgt);

		std::optional<bool> done = v.obey(inkey(), rows, hgt, mode);
		if (done) {
			v.close();
			return *done;
		}
	}
}

void do_cmd_help()
{
	screen_save();
	show_file("help.hlp", nullptr, 0, 0);
	screen_load();
}
