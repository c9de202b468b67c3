// The character dump and the review after death.
//
// The dump reads both sheet pages back from the screen, so the file shows
// exactly what the sheet shows; it is written only after the player agreed
// to replace an existing file, and a write that fails anywhere is reported
// to the caller as a failure.
#include "files/char_dump.h"

#include "files/char_sheet.h"
#include "files/options.h"
#include "objects/desc.h"
#include "objects/identify.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/store.h"
#include "objects/visual.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/info.h"
#include "world/paths.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Writes the character to a text file and shows the same material as a paged review on the screen.
// file_character settles the path and the overwrite question first, then write_dump draws each
// sheet page with display_player and copies it back off the terminal cell by cell, so drawing has
// to come before reading. The later sections come straight from the player record, the inventory
// array, the home's stock and the message log. show_info pages through the sheet, equipment, pack
// and home, and stops at the first Escape.
constexpr int DUMP_FIRST_ROW = 2;
constexpr int DUMP_LAST_ROW = 22;
constexpr int DUMP_WIDTH = 79;
constexpr int DUMP_MESSAGES = 15;
constexpr int RANDOM_POWER_LINES = 128;
constexpr int HOME_PAGE_ITEMS = 12;

// A screen row as text, colours dropped and trailing blanks cut.
std::string screen_row(int y)
{
	std::string line;
	for (int x = 0; x < DUMP_WIDTH; x++) {
		byte a = 0;
		char c = ' ';
		// A cell that cannot be read becomes a blank, so the cells after it keep their columns.
		if (Term_what(x, y, &a, &c) != 0) c = ' ';
		line += c;
	}
	// On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
	// line is erased and an empty string results.
	line.erase(line.find_last_not_of(' ') + 1);
	return line;
}

void dump_page(FILE *fff, int mode)
{
	display_player(mode);
	for (int y = DUMP_FIRST_ROW; y <= DUMP_LAST_ROW; y++) std::fprintf(fff, "%s\n", screen_row(y).c_str());
}

// One object's line and the lines of its random extra powers.
void dump_object(FILE *fff, char label, const object_type *o_ptr)
{
	char name[OBJECT_DESC_MAX];
	object_desc(name, sizeof(name), o_ptr, true, ODESC_FULL);
	std::fprintf(fff, "%c) %s\n", label, name);
	cptr info[RANDOM_POWER_LINES];
	const int n = identify_random_gen(o_ptr, info, RANDOM_POWER_LINES);
	for (int i = 0; i < n; i++) std::fprintf(fff, "     %s\n", info[i]);
}

void dump_messages(FILE *fff)
{
	std::fprintf(fff, "  [Last Messages]\n\n");
	const int n = std::min<int>(DUMP_MESSAGES, message_num());
	// Age 0 is the newest message, so counting down prints in the order things happened. With 40
	// messages the ages run from 14 to 0; with none the loop starts at -1 and prints nothing.
	for (int age = n - 1; age >= 0; age--) std::fprintf(fff, "> %s\n", message_str(static_cast<s16b>(age)));
	std::fprintf(fff, "\n\n");
}

void dump_equipment(FILE *fff)
{
	std::fprintf(fff, "  [Character Equipment]\n\n");
	for (int i = INVEN_WIELD; i < INVEN_TOTAL; i++) dump_object(fff, index_to_label(i), &inventory[i]);
	std::fprintf(fff, "\n\n");
}

void dump_pack(FILE *fff)
{
	std::fprintf(fff, "  [Character Inventory]\n\n");
	for (int i = 0; i < INVEN_PACK; i++) {
		// The pack is taken to be filled from the front, so the first empty slot ends the list.
		if (!inventory[i].k_idx) break;
		dump_object(fff, index_to_label(i), &inventory[i]);
	}
	std::fprintf(fff, "\n\n");
}

const store_type &home() { return store[STORE_HOME]; }
// A home without a stock array counts as empty, which keeps the loops below from indexing a null
// pointer.
int home_items() { return home().stock ? home().stock_num : 0; }

void dump_home(FILE *fff)
{
	std::fprintf(fff, "  [Home Inventory]\n\n");
	for (int i = 0; i < home_items(); i++) dump_object(fff, static_cast<char>('a' + i), &home().stock[i]);
	std::fprintf(fff, "\n\n");
}

void dump_quests(FILE *fff)
{
	std::fprintf(fff, "  [Quests Solved]\n\n");
	// Only entries holding 2 are printed; other values leave no line.
	for (int i = 0; i < MAX_NORMAL_QUESTS; i++)
		if (p_ptr->normal_quests[i] == 2) std::fprintf(fff, "%s \n", solved_quests[i]);
}

void dump_options(FILE *fff)
{
	std::fprintf(fff, "\n\n  [Options]\n\n");
	for (int i = OPT_ADULT_START; i < OPT_MAX; i++) {
		if (!option_desc[i]) continue;
		std::fprintf(fff, "%-45s: %s (%s)\n", option_desc[i], op_ptr->opt[i] ? "yes" : "no ",
		             option_text[i] ? option_text[i] : "");
	}
	std::fprintf(fff, "\n\n");
}

void write_dump(FILE *fff)
{
	std::fprintf(fff, "  [%s %s Character Dump]\n\n", VERSION_NAME, VERSION_STRING);
	dump_page(fff, 0);
	std::fprintf(fff, "\n\n");
	dump_page(fff, 1);
	// Page 1 has been copied by now, so page 0 can go back on the screen without touching the
	// file.
	display_player(0);
	std::fprintf(fff, "\n\n");

	// Keeps the index inside the two names: a stored type of 5 prints entry 1, a negative one
	// entry 0.
	const int type = std::clamp<int>(p_ptr->what_game_type, 0, 1);
	std::fprintf(fff, "Game Type: %s\n", game_type[type]);
	std::fprintf(fff, "Meter: %d", p_ptr->c_meter);
	std::fprintf(fff, " / %d\n\n", p_ptr->m_meter);

	if (p_ptr->is_dead) dump_messages(fff);
	if (p_ptr->equip_cnt) dump_equipment(fff);
	dump_pack(fff);
	if (home_items()) dump_home(fff);
	if (p_ptr->what_game_type == GAME_QUEST) dump_quests(fff);
	dump_options(fff);
}

// Waits for a key; FALSE when it was Escape.
bool more()
{
	return inkey() != ESCAPE;
}

bool show_home_pages()
{
	const int items = home_items();
	// Thirty items make pages starting at 0, 12 and 24, the last with six lines. An empty home
	// never enters the loop, so no key is awaited.
	for (int first = 0, page = 1; first < items; first += HOME_PAGE_ITEMS, page++) {
		Term_clear();
		for (int j = 0; j < HOME_PAGE_ITEMS && first + j < items; j++) {
			const object_type *o_ptr = &home().stock[first + j];
			prt(format("%c) ", 'a' + j), 2 + j, 4);
			char name[OBJECT_DESC_MAX];
			object_desc(name, sizeof(name), o_ptr, true, ODESC_FULL);
			c_put_str(tval_to_attr[o_ptr->tval & 0x7F], name, 2 + j, 7);
		}
		prt(format("Your home contains (page %d): -more-", page), 0, 0);
		if (!more()) return false;
	}
	return true;
}

}  // namespace

errr file_character(cptr name, bool)
{
	char path[PATH_MAX_LEN];
	if (path_build(path, sizeof(path), VESKLAR_DIR_USER, name) != 0 || !path[0]) return -1;

	// Opening for reading serves as the test for an existing file. The descriptor is closed before
	// the question, so it is not still held when the file is reopened for writing, which truncates
	// it.
	const int fd = fd_open(path, O_RDONLY);
	if (fd >= 0) {
		fd_close(fd);
		if (!get_check(format("Replace existing file %s? ", path))) return -1;
	}

	FILE *fff = my_fopen(path, "w");
	if (!fff) return -1;
	write_dump(fff);
	// The error flag must be read while the stream is still open. my_fclose then stands first in
	// the condition, so the file is closed even after a failed write, and an error on closing also
	// counts.
	const bool write_failed = std::ferror(fff) != 0;
	if (my_fclose(fff) != 0 || write_failed) return -1;
	return 0;
}

void show_info()
{
	display_player(0);
	prt("Hit any key to see more information (ESC to abort): ", 23, 0);
	if (!more()) return;

	if (p_ptr->equip_cnt) {
		Term_clear();
		// The full filter lasts for the list only, or later prompts would
		// offer empty slots.
		item_tester_full = true;
		show_equip();
		item_tester_full = false;
		prt("You are using: -more-", 0, 0);
		if (!more()) return;
	}

	if (p_ptr->inven_cnt) {
		Term_clear();
		item_tester_full = true;
		show_inven();
		item_tester_full = false;
		prt("You are carrying: -more-", 0, 0);
		if (!more()) return;
	}

	show_home_pages();
}
