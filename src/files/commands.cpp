// Small player commands.  None of them spends game time.  The message
// browser never reads outside the log and a search for nothing does not
// move; typed dump names stay inside the user directory.
#include "files/commands.h"

#include "files/char_dump.h"
#include "files/char_sheet.h"
#include "files/feeling.h"
#include "files/player_name.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/panel.h"
#include "player/player.h"
#include "world/dungeon.h"
#include "world/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs the player's small commands, from notes and the level feeling to the message log, the
// character sheet and the full redraw. The two interactive views share one shape: save the screen,
// draw the view anew on each pass, act on one key, and restore the screen once Escape leaves the
// loop. The message browser addresses the log by age, with 0 the newest, while the sheet view
// relies on display_player and file_character. ctrl keeps the low five bits of a letter, so 'P'
// (0x50) becomes 0x10, and being constexpr it can serve as a case label.
constexpr char ctrl(char c) { return static_cast<char>(c & 0x1F); }

}  // namespace

void do_cmd_version()
{
	msg_format("You are playing %s %s.  Type '?' for more info.", "Mirethorn", "0.6.0a2");
}

void do_cmd_feeling()
{
	// The cap is stored in the variable itself, before it is used as an index into the text table.
	if (feeling > FEELING_BORING) feeling = FEELING_BORING;
	if (p_ptr->depth == 0) {
		msg_print("Looks like a typical town.");
		return;
	}
	msg_print(do_cmd_feeling_text[feeling]);
}

void do_cmd_note()
{
	char buf[81] = "";
	if (!get_string("Note: ", buf, sizeof(buf))) return;
	if (!buf[0] || buf[0] == ' ') return;
	msg_format("Note: %s", buf);
}

void do_cmd_message_one()
{
	std::string line = std::string("> ") + message_str(0);
	c_prt(message_color(0), line.c_str(), 0, 0);
}

void do_cmd_messages()
{
	int n = message_num();
	int i = 0;
	int q = 0;
	char shower[81] = "";
	char finder[81] = "";

	int wid = 0, hgt = 0;
	Term_get_size(&wid, &hgt);

	screen_save();
	while (true) {
		Term_clear();

		int j = 0;
		// Four rows are kept free of messages. On a 24-row screen j runs from 0 to 19 and fills
		// rows 21 up to 2, newest at the bottom, leaving room for the heading and the key help.
		for (; j < hgt - 4 && i + j < n; j++) {
			cptr msg = message_str(static_cast<s16b>(i + j));
			byte attr = message_color(static_cast<s16b>(i + j));
			std::size_t len = std::strlen(msg);
			// A line shorter than the sideways offset shows as empty instead of being read past
			// its end.
			cptr shown = static_cast<std::size_t>(q) < len ? msg + q : "";
			int row = hgt - 3 - j;
			Term_putstr(0, row, -1, attr, shown);

			// An empty search text must be kept out of this loop: strstr would match it at once
			// and the step of 0 would never move on.
			if (shower[0]) {
				std::size_t sl = std::strlen(shower);
				for (cptr s = std::strstr(shown, shower); s; s = std::strstr(s + sl, shower))
					Term_putstr(static_cast<int>(s - shown), row, static_cast<int>(sl),
					            TERM_YELLOW, shower);
			}
		}

		char head[128];
		std::snprintf(head, sizeof(head), "Message Recall (%d-%d of %d), Offset %d", i, i + j - 1,
		              n, q);
		prt(head, 0, 0);
		prt("[Press 'p' for older, 'n' for newer, ..., or ESCAPE]", hgt - 1, 0);

		char k = inkey();
		if (k == ESCAPE) break;

		int old_i = i;
		switch (k) {
		case '4':
			q = std::max(0, q - wid / 2);
			continue;
		case '6':
			q += wid / 2;
			continue;
		case '=':
			prt("Show: ", hgt - 1, 0);
			askfor_aux(shower, sizeof(shower));
			continue;
		case '/':
			prt("Find: ", hgt - 1, 0);
			if (!askfor_aux(finder, sizeof(finder))) continue;
			// Both buffers have the same size, so the copy fits. An empty text thereby clears the
			// highlighting, and as the position does not change, the bell rings.
			std::strcpy(shower, finder);
			if (!finder[0]) break;
			// Starting one message past the current one lets a repeated search go on to the next
			// older match.
			for (int z = i + 1; z < n; z++) {
				if (std::strstr(message_str(static_cast<s16b>(z)), finder)) {
					i = z;
					break;
				}
			}
			break;
		case '8':
		case '\n':
		case '\r':
			if (i + 1 < n) i += 1;
			break;
		case '+':
			if (i + 10 < n) i += 10;
			break;
		case 'p':
		case ctrl('P'):
		case ' ':
			// A step toward older messages is taken whole or not at all: with 15 messages, 20 is
			// refused and the bell below rings. Steps toward newer ones stop at 0 instead.
			if (i + 20 < n) i += 20;
			break;
		case 'n':
		case ctrl('N'):
			i = std::max(0, i - 20);
			break;
		case '-':
			i = std::max(0, i - 10);
			break;
		case '2':
			i = std::max(0, i - 1);
			break;
		default:
			break;
		}
		if (i == old_i) bell(nullptr);
	}
	screen_load();
}

void do_cmd_change_name()
{
	int mode = 0;
	screen_save();
	while (true) {
		display_player(mode);
		Term_putstr(2, 23, -1, TERM_WHITE,
		            "['c' to change name, 'f' to file, 'h' to change mode, or ESC]");
		char c = inkey();
		if (c == ESCAPE) break;

		if (c == 'c') {
			get_name();
		} else if (c == 'f') {
			char name[81];
			std::snprintf(name, sizeof(name), "%s.txt", op_ptr->base_name);
			if (get_string("File name: ", name, sizeof(name)) && name[0] && name[0] != ' ') {
				// The name is the player's: it must stay inside the user
				// directory before the dump may write it.
				char path[PATH_MAX_LEN];
				bool safe = path_build_safe(path, sizeof(path), VESKLAR_DIR_USER, name) == 0;
				// An unsafe name short-circuits the test and never reaches file_character.
				// Declining to replace an existing file also ends in the failure message.
				if (!safe || file_character(name, false) != 0)
					msg_print("Character dump failed!");
				else
					msg_print("Character dump successful.");
			}
		} else if (c == 'h') {
			mode = !mode;
		} else {
			bell("Illegal command for change name!");
		}
		message_flush();
	}
	screen_load();
}

void do_cmd_redraw()
{
	// The loop below activates each window in turn, so the active one is remembered here and
	// restored after every redraw.
	term *old = Term;

	Term_flush();
	flush();
	Term_xtra(TERM_XTRA_REACT, 0);

	// The flags are raised before handle_stuff is called, so that the call finds the work waiting.
	p_ptr->notice |= (PN_COMBINE | PN_REORDER);
	p_ptr->update |= (PU_TORCH | PU_BONUS | PU_HP | PU_MANA | PU_SPELLS | PU_UN_VIEW | PU_VIEW |
	                  PU_MONSTERS);
	p_ptr->redraw |= (PR_EXTRA | PR_BASIC | PR_MAP);
	p_ptr->window |= (PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1 | PW_MESSAGE |
	                  PW_OVERHEAD | PW_MONSTER | PW_OBJECT);

	Term_clear();
	handle_stuff();

	for (term *t : vesklar_term) {
		if (!t) continue;
		Term_activate(t);
		Term_redraw();
		Term_fresh();
		Term_activate(old);
	}
}
