// Prompts, the saved screen and the text helpers.
//
// Guarantees: askfor_aux keeps its text inside the buffer it is given and
// inside the 80 columns of the line; get_quantity answers within 0..max
// whatever is typed; screen_load never unbalances the save depth.
#include "platform/prompt.h"

#include "files/options.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/dungeon.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

int screen_depth = 0;

namespace {

// The line editor works within the 80 columns of the main screen.
constexpr int LINE_WIDTH = 80;

bool is_printable(char c)
{
	return c >= 32 && c <= 126;
}

// Asks on row 0 until one of `keys` (or Escape) comes; with the option
// quick_messages any key answers.  TRUE for one of `yes`.
bool ask(cptr fmt, cptr prompt, cptr keys, cptr yes, cptr complaint)
{
	char buf[80];
	message_flush();
	strnfmt(buf, sizeof buf, fmt, prompt);
	prt(buf, 0, 0);

	char ch;
	while (true) {
		ch = inkey();
		if (quick_messages) break;
		if (ch == ESCAPE) break;
		if (ch && std::strchr(keys, ch)) break;
		bell(complaint);
	}
	prt("", 0, 0);
	return ch && std::strchr(yes, ch);
}

} // namespace

// ---- Questions -------------------------------------------------------------

bool get_check(cptr prompt)
{
	return ask("%.70s[y/n] ", prompt, "YyNn", "Yy", "Illegal response to a 'yes/no' question!");
}

bool get_check_chi_warrior(cptr prompt)
{
	return ask("%.70s", prompt, "GgSs", "Gg", "Illegal response to the question!");
}

bool get_check_ninja(cptr prompt)
{
	return ask("%.70s", prompt, "NnTt", "Tt", "Illegal response to the question!");
}

bool get_com(cptr prompt, char *command)
{
	message_flush();
	prt(prompt, 0, 0);
	char ch = inkey();
	if (command) *command = ch;
	prt("", 0, 0);
	return ch != ESCAPE;
}

bool get_string(cptr prompt, char *buf, int len)
{
	message_flush();
	prt(prompt, 0, 0);
	bool res = askfor_aux(buf, len);
	prt("", 0, 0);
	return res;
}

bool askfor_aux(char *buf, int len)
{
	if (!buf || len < 1) return false;

	int x = 0;
	int y = 0;
	// A cursor that has passed the last column counts as beyond it.
	if (Term_locate(&x, &y) == 1) x = LINE_WIDTH;
	if (x < 0 || x >= LINE_WIDTH) x = 0;
	if (x + len > LINE_WIDTH) len = LINE_WIDTH - x;

	buf[len - 1] = '\0';
	Term_erase(x, y, len);
	Term_putstr(x, y, -1, TERM_YELLOW, buf);

	int k = 0;
	char ch = 0;
	bool done = false;
	while (!done) {
		Term_gotoxy(x + k, y);
		ch = inkey();
		switch (ch) {
		case ESCAPE:
			k = 0;
			done = true;
			break;
		case '\n':
		case '\r':
			// Accepting keeps whatever stands, the default included.
			k = static_cast<int>(std::strlen(buf));
			done = true;
			break;
		case 127:
		case '\b':
			if (k > 0) k--;
			break;
		default:
			if (is_printable(ch) && k < len - 1)
				buf[k++] = ch;
			else
				bell("Illegal edit key!");
			break;
		}
		buf[k] = '\0';
		Term_erase(x, y, len);
		Term_putstr(x, y, -1, TERM_WHITE, buf);
	}
	return ch != ESCAPE;
}

s16b get_quantity(cptr prompt, int max)
{
	if (max < 0) max = 0;
	long amt = 1;
	bool replayed = false;

	if (p_ptr->command_arg) {
		amt = p_ptr->command_arg;
		p_ptr->command_arg = 0;
	} else if (max == 1 || !allow_quantity) {
		// Recorded like an answer typed, so a replay after the stack has
		// grown takes the same one; in a replay the recorded answer is
		// consumed so the answers after it stay in step.
		int what = 0;
		replayed = repeat_pull(&what);
	} else {
		int what = 0;
		if (repeat_pull(&what)) {
			amt = what;
			replayed = true;
		} else {
			char tmp[80];
			if (!prompt) {
				strnfmt(tmp, sizeof tmp, "Quantity (0-%d): ", max);
				prompt = tmp;
			}
			char buf[80] = "1";
			if (!get_string(prompt, buf, 7)) return 0;
			if (std::isalpha(static_cast<unsigned char>(buf[0]))) {
				amt = max;
			} else {
				errno = 0;
				amt = std::strtol(buf, nullptr, 10);
				if (errno == ERANGE) amt = amt < 0 ? 0 : max;
			}
		}
	}

	if (amt > max) amt = max;
	if (amt < 0) amt = 0;
	if (amt > SHRT_MAX) amt = SHRT_MAX;
	// A replayed answer is already in the record; pushing it again would
	// shift every answer after it.
	if (amt && !replayed) repeat_push(static_cast<int>(amt));
	return static_cast<s16b>(amt);
}

void pause_line(int row)
{
	message_flush();
	prt("", row, 0);
	put_str("[Press any key to continue]", row, 23);
	inkey();
	prt("", row, 0);
}

// ---- The saved screen ------------------------------------------------------

void screen_save()
{
	message_flush();
	if (screen_depth++ == 0) Term_save();
	character_icky++;
}

void screen_load()
{
	message_flush();
	// A load without its save has nothing to restore.
	if (screen_depth <= 0) return;
	if (--screen_depth == 0) Term_load();
	character_icky--;
}

// ---- Text helpers ----------------------------------------------------------

void put_str(cptr str, int row, int col)
{
	Term_putstr(col, row, -1, TERM_WHITE, str);
}

void c_put_str(byte attr, cptr str, int row, int col)
{
	Term_putstr(col, row, -1, attr, str);
}

void prt(cptr str, int row, int col)
{
	c_prt(TERM_WHITE, str, row, col);
}

void c_prt(byte attr, cptr str, int row, int col)
{
	if (Term_erase(col, row, 255)) return;
	Term_addstr(-1, attr, str);
}

void clear_from(int row)
{
	int w = 0;
	int h = 0;
	if (Term_get_size(&w, &h)) return;
	for (int y = row < 0 ? 0 : row; y < h; y++) Term_erase(0, y, 255);
}

void move_cursor(int row, int col)
{
	Term_gotoxy(col, row);
}

void roff(cptr str)
{
	c_roff(TERM_WHITE, str);
}

void c_roff(byte attr, cptr str)
{
	if (!str) return;
	int w = 0;
	int h = 0;
	if (Term_get_size(&w, &h)) return;
	int x = 0;
	int y = 0;
	// An unusable cursor stands past the last column.
	if (Term_locate(&x, &y) == 1) x = w;

	for (cptr s = str; *s; s++) {
		if (*s == '\n') {
			x = 0;
			y++;
			Term_erase(x, y, 255);
			continue;
		}
		char ch = is_printable(*s) ? *s : ' ';

		if (x >= w - 1 && ch != ' ') {
			// The word in progress: the non-blank cells just before the
			// cursor, back to the last blank.
			byte av[256];
			char cv[256];
			int start = -1;
			int from = (x < w ? x : w) - 1;
			if (from > w - 2 && x < w) from = w - 2;
			for (int i = from; i >= 0; i--) {
				Term_what(i, y, &av[i], &cv[i]);
				if (cv[i] == ' ') {
					start = i + 1;
					break;
				}
			}
			int end = from + 1;
			if (start < 0 || start >= end) start = end;  // no word to move
			if (start < end) Term_erase(start, y, 255);
			x = 0;
			y++;
			Term_erase(x, y, 255);
			for (int i = start; i < end; i++) {
				Term_addch(av[i], cv[i]);
				x++;
			}
		}

		Term_addch(attr, ch);
		if (x < w) x++;
	}
}
