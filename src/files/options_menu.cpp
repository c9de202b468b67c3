// The options menu and its editors.
//
// Every editor draws on the main window between screen_save and
// screen_load, reads keys with inkey and writes its changes straight into
// op_ptr, so they take effect at once.  The option dump appends lines that
// the preference reader accepts, to a file whose name cannot leave the user
// directory.
#include "files/options_menu.h"

#include "files/help.h"
#include "files/options.h"
#include "files/prefs.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/info.h"
#include "world/paths.h"

#include <cstdio>
#include <cstring>

// A menu loop on a saved screen hands each key to one editor, and every editor returns to that
// loop, which redraws the menu. The six option pages share one editor, which takes its title from
// this table and its options from option_page, so both must keep the same page order. The editors
// have no undo: ESC accepts what is already stored in op_ptr. Cheat options are turned into score
// marks only when an option page is left.
const cptr option_page_title[6] = {
	"User Interface Options",
	"Disturbance Options",
	"Game-Play Options",
	"Efficiency Options",
	"Birth Options",
	"Cheat Options",
};

namespace {

// Only flag bits 0 to 15 can be edited, on screen rows 5 to 20; the dump covers all 32 bits.
constexpr int WINDOW_EDIT_FLAGS = 16;

bool is_digit(char c)
{
	return c >= '0' && c <= '9';
}

// The direction a key stands for: a digit itself, else the last digit of
// its keymap action in the active key set; 5 is no direction here.
int key_dir(char ch)
{
	int d = 0;
	if (is_digit(ch)) {
		d = ch - '0';
	} else {
		int mode = rogue_like_commands ? KEYMAP_MODE_ROGUE : KEYMAP_MODE_ORIG;
		// The cast keeps a character above 127 from becoming a negative index where char is
		// signed.
		cptr act = keymap_act[mode][static_cast<byte>(ch)];
		// Later digits overwrite earlier ones, so an action ";4" gives 4; a null action or one
		// without digits leaves 0.
		for (cptr s = act; s && *s; s++)
			if (is_digit(*s)) d = *s - '0';
	}
	return d == 5 ? 0 : d;
}

// A score option once set stays set: it marks the character as a cheater.
void mark_cheaters()
{
	// Each cheat index maps to the score index 64 higher, as 160 to 224. Nothing is cleared here,
	// so switching a cheat off later leaves its mark.
	for (int i = OPT_CHEAT_START; i < OPT_ADULT_START; i++)
		if (op_ptr->opt[i]) op_ptr->opt[i + (OPT_SCORE_START - OPT_CHEAT_START)] = true;
}

void do_cmd_options_win()
{
	u32b old_flag[PY_WINDOW_MAX];
	// The copy serves to find the changed windows at the end, not to restore them.
	std::memcpy(old_flag, op_ptr->window_flag, sizeof old_flag);

	Term_clear();
	int x = 0;
	int y = 0;

	while (true) {
		prt("Window flags (<dir> to move, 't' to toggle, or ESC)", 0, 0);

		for (int j = 0; j < PY_WINDOW_MAX; j++) {
			byte a = (j == x) ? TERM_LIGHT_BLUE : TERM_WHITE;
			cptr s = vesklar_term_name[j];
			// Centres the name on its column: eight letters for window 2 start at 35 + 10 - 4 =
			// 41. Columns are only five apart, so neighbouring names alternate between rows 2 and
			// 3.
			int col = 35 + j * 5 - static_cast<int>(std::strlen(s)) / 2;
			Term_putstr(col < 0 ? 0 : col, 2 + j % 2, -1, a, s);
		}

		for (int i = 0; i < WINDOW_EDIT_FLAGS; i++) {
			byte a = (i == y) ? TERM_LIGHT_BLUE : TERM_WHITE;
			cptr str = window_flag_desc[i] ? window_flag_desc[i] : "(Unused option)";
			Term_putstr(0, i + 5, -1, a, str);

			for (int j = 0; j < PY_WINDOW_MAX; j++) {
				byte ca = (i == y && j == x) ? TERM_LIGHT_BLUE : TERM_WHITE;
				char c = (op_ptr->window_flag[j] & (1UL << i)) ? 'X' : '.';
				Term_putch(35 + j * 5, i + 5, ca, c);
			}
		}

		Term_gotoxy(35 + x * 5, y + 5);
		char ch = inkey();

		if (ch == ESCAPE || ch == 'q') break;

		// Tested before key_dir, so 't' toggles even if a keymap gives it a direction.
		if (ch == 't' || ch == '5') {
			if (x == 0)
				bell("Cannot set main window flags!");
			else
				op_ptr->window_flag[x] ^= (1UL << y);
			continue;
		}

		int d = key_dir(ch);
		if (d) {
			// Adding the size first keeps the remainder from going negative: up from row 0 gives
			// (0 - 1 + 16) % 16 = 15.
			x = (x + ddx[d] + PY_WINDOW_MAX) % PY_WINDOW_MAX;
			y = (y + ddy[d] + WINDOW_EDIT_FLAGS) % WINDOW_EDIT_FLAGS;
		} else {
			bell("Illegal command for window options!");
		}
	}

	// Windows that show something else now start from a clean page.
	term *old = Term;
	for (int j = 0; j < PY_WINDOW_MAX; j++) {
		if (!vesklar_term[j]) continue;
		// A flag toggled twice compares equal, so that window keeps its contents.
		if (op_ptr->window_flag[j] == old_flag[j]) continue;
		Term_activate(vesklar_term[j]);
		Term_clear();
		Term_fresh();
		Term_activate(old);
	}
	message_flush();
}

void do_cmd_options_append()
{
	prt("Command: Append options to a file", 19, 0);
	prt("File: ", 21, 0);

	char ftmp[80];
	strnfmt(ftmp, sizeof ftmp, "%s.prf", op_ptr->base_name);
	if (!askfor_aux(ftmp, sizeof ftmp)) return;

	char buf[PATH_MAX_LEN];
	FILE *fff = nullptr;
	// A missing directory, a refused name and a failed open all leave fff null and end in the same
	// message.
	if (VESKLAR_DIR_USER && path_build_safe(buf, sizeof buf, VESKLAR_DIR_USER, ftmp) == 0)
		fff = my_fopen(buf, "a");
	if (!fff) {
		msg_print("Failed!");
		return;
	}

	std::fprintf(fff, "\n\n# Automatic option dump\n\n");
	// Stops at 160, so normal and birth options are dumped but cheat, adult and score options are
	// not.
	for (int i = 0; i < OPT_CHEAT_START; i++) {
		if (!option_text[i]) continue;
		std::fprintf(fff, "# Option '%s'\n", option_desc[i]);
		std::fprintf(fff, "%c:%s\n", op_ptr->opt[i] ? 'Y' : 'X', option_text[i]);
		std::fprintf(fff, "\n");
	}
	for (int i = 1; i < PY_WINDOW_MAX; i++) {
		if (!vesklar_term[i]) continue;
		for (int j = 0; j < WINDOW_FLAG_MAX; j++) {
			if (!window_flag_desc[j]) continue;
			std::fprintf(fff, "# Window '%s', Flag '%s'\n", vesklar_term_name[i], window_flag_desc[j]);
			// Cleared flags are written too: window 1 with flag 3 off gives "W:1:3:0".
			std::fprintf(fff, "W:%d:%d:%d\n", i, j, (op_ptr->window_flag[i] & (1UL << j)) ? 1 : 0);
			std::fprintf(fff, "\n");
		}
	}

	// A dump that did not reach the disk is no dump.
	bool bad = std::ferror(fff) != 0;
	// Closing flushes the buffer and can itself fail, so its result counts as well; ferror has to
	// be read while the stream is still open.
	if (my_fclose(fff) != 0) bad = true;
	msg_print(bad ? "Failed!" : "Done.");
}

void do_cmd_options_delay()
{
	prt("Command: Base Delay Factor", 19, 0);
	while (true) {
		int d = op_ptr->delay_factor;
		// The delay is the square of the factor, so 9 means 81 msec.
		prt(format("Current base delay factor: %d (%d msec)", d, d * d), 22, 0);
		prt("New base delay factor (0-9 or ESC to accept): ", 21, 0);
		char k = inkey();
		if (k == ESCAPE) break;
		if (is_digit(k))
			op_ptr->delay_factor = static_cast<byte>(k - '0');
		else
			bell("Illegal delay factor!");
	}
}

void do_cmd_options_hitpoint()
{
	prt("Command: Hitpoint Warning", 19, 0);
	while (true) {
		// The warning is stored in tenths: 3 is shown as 30%.
		prt(format("Current hitpoint warning: %2d%%", op_ptr->hitpoint_warn * 10), 22, 0);
		prt("New hitpoint warning (0-9 or ESC to accept): ", 21, 0);
		char k = inkey();
		if (k == ESCAPE) break;
		if (is_digit(k))
			op_ptr->hitpoint_warn = static_cast<byte>(k - '0');
		else
			bell("Illegal hitpoint warning!");
	}
}

} // namespace

void do_cmd_options_aux(int page, cptr info)
{
	if (page < 0 || page >= OPT_PAGE_MAX) return;

	int opt[OPT_PAGE_PER];
	int n = 0;
	// Empty slots are squeezed out, so the cursor k counts only real options and opt[k] is always
	// a valid index.
	for (int i = 0; i < OPT_PAGE_PER; i++)
		if (option_page[page][i] != OPT_PAGE_EMPTY) opt[n++] = option_page[page][i];
	// With no options the cursor arithmetic below would divide by zero.
	if (n == 0) return;

	Term_clear();
	int k = 0;

	while (true) {
		prt(format("%s (RET to advance, y/n to set, ESC to accept) ", info), 0, 0);

		for (int i = 0; i < n; i++) {
			byte a = (i == k) ? TERM_LIGHT_BLUE : TERM_WHITE;
			c_prt(a,
			      format("%-48s: %s  (%s)", option_desc[opt[i]], op_ptr->opt[opt[i]] ? "yes" : "no ",
			             option_text[opt[i]]),
			      i + 2, 0);
		}

		// The 48-character description and ": " put the yes/no value at column 50.
		move_cursor(k + 2, 50);
		char ch = inkey();

		switch (ch) {
		case ESCAPE:
			// The only way out of the loop, so a cheat switched on and off again before leaving
			// goes unmarked.
			mark_cheaters();
			return;
		case '-':
		case '8':
			// Adding n - 1 steps back without going negative: from 0 with n = 8 it gives 7.
			k = (k + n - 1) % n;
			break;
		case ' ':
		case '\n':
		case '\r':
		case '2':
			k = (k + 1) % n;
			break;
		case 'y':
		case '6':
			// Setting a value also moves on, so repeated keys run down the page; the toggle below
			// stays put.
			op_ptr->opt[opt[k]] = true;
			k = (k + 1) % n;
			break;
		case 'n':
		case '4':
			op_ptr->opt[opt[k]] = false;
			k = (k + 1) % n;
			break;
		case 't':
		case '5':
			op_ptr->opt[opt[k]] = !op_ptr->opt[opt[k]];
			break;
		case '?':
			(void)show_file(format("option.txt#%s", option_text[opt[k]]), nullptr, 0, 0);
			// Removes what the help left behind, as the loop redraws only its own rows.
			Term_clear();
			break;
		default:
			bell("Illegal command for normal options!");
			break;
		}
	}
}

void do_cmd_options()
{
	screen_save();

	while (true) {
		Term_clear();
		prt(format("%s options", VERSION_NAME), 2, 0);
		for (int i = 0; i < OPT_PAGE_MAX; i++)
			prt(format("(%d) %s", i + 1, option_page_title[i]), 4 + i, 5);
		prt("(W) Window flags", 11, 5);
		prt("(L) Load a user pref file", 13, 5);
		prt("(A) Append options to a file", 14, 5);
		prt("(D) Base Delay Factor", 16, 5);
		prt("(H) Hitpoint Warning", 17, 5);
		prt("Command: ", 19, 0);

		char k = inkey();
		if (k == ESCAPE) break;

		switch (k) {
		case '1':
		case '2':
		case '3':
		case '4':
		case '5':
		case '6':
			// Keys '1' to '6' become pages 0 to 5, which index the title as well.
			do_cmd_options_aux(k - '1', option_page_title[k - '1']);
			break;
		case 'W':
		case 'w':
			do_cmd_options_win();
			break;
		case 'L':
		case 'l':
			do_cmd_pref_file_hack(19);
			break;
		case 'A':
		case 'a':
			do_cmd_options_append();
			break;
		case 'D':
		case 'd':
			do_cmd_options_delay();
			break;
		case 'H':
		case 'h':
			do_cmd_options_hitpoint();
			break;
		default:
			bell("Illegal command for options!");
			break;
		}

		// Lets messages such as "Done." be seen before the next pass clears the screen.
		message_flush();
	}

	screen_load();
}
