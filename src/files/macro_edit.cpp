// The macro and keymap editor.
//
// Guarantees: triggers, actions and keys are read and converted within
// their buffers; a keymap's action is always the editor's own copy, freed
// when replaced or removed; a dump is appended only to a file inside the
// user directory and reports success only when it was written, and it
// loads back through the preference files to the macros and keymaps it
// was taken from.
#include "files/macro_edit.h"

#include "files/options.h"
#include "files/prefs.h"
#include "files/visual_edit.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/memory.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"

#include <initializer_list>

namespace {

constexpr int MENU_ROW = 16;
constexpr int KEY_ROW = 18;
constexpr int ACTION_ROW = 20;
constexpr int ACTION_TEXT_ROW = 22;
constexpr int ACTION_EDIT_LEN = 80;
constexpr int TRIGGER_LEN = 1024;

void show_action()
{
	char text[ACTION_EDIT_LEN * 4];
	ascii_to_text(text, macro_buffer);
	prt(text, ACTION_TEXT_ROW, 0);
}

void draw_menu()
{
	Term_clear();
	prt("Interact with Macros", 2, 0);
	prt("Current action (if any) shown below:", ACTION_ROW, 0);
	show_action();
	int row = 4;
	for (cptr entry :
	     {"(1) Load a user pref file", "(2) Append macros to a file", "(3) Query a macro", "(4) Create a macro",
	      "(5) Remove a macro", "(6) Append keymaps to a file", "(7) Query a keymap", "(8) Create a keymap",
	      "(9) Remove a keymap", "(0) Enter a new action"})
		prt(entry, row++, 5);
	prt("Command: ", MENU_ROW, 0);
}

// Edits the current action as text at the cursor; on Return it becomes
// the new action.
bool edit_action()
{
	char text[ACTION_EDIT_LEN];
	ascii_to_text(text, macro_buffer);
	if (!askfor_aux(text, sizeof text)) return false;
	text_to_ascii(macro_buffer, text);
	return true;
}

bool ask_new_action()
{
	clear_from(ACTION_ROW);
	prt("Action: ", ACTION_ROW, 0);
	return edit_action();
}

void read_trigger(cptr title, char *pat)
{
	prt(title, MENU_ROW, 0);
	prt("Trigger: ", KEY_ROW, 0);
	do_cmd_macro_aux(pat, TRIGGER_LEN);
}

byte read_keypress(cptr title)
{
	prt(title, MENU_ROW, 0);
	prt("Keypress: ", KEY_ROW, 0);
	char buf[2];
	do_cmd_macro_aux_keymap(buf);
	return static_cast<byte>(buf[0]);
}

void dump_macros()
{
	prt("Command: Append macros to a file", MENU_ROW, 0);
	bool cancelled;
	FILE *fff = open_pref_dump(MENU_ROW, &cancelled);
	if (!fff) return;

	std::fprintf(fff, "\n\n# Automatic macro dump\n\n");
	char text[MACRO_BUFFER_LEN * 4];
	for (int i = 0; i < macro__num; i++) {
		std::fprintf(fff, "# Macro '%d'\n\n", i);
		ascii_to_text(text, macro__act[i]);
		std::fprintf(fff, "A:%s\n", text);
		ascii_to_text(text, macro__pat[i]);
		std::fprintf(fff, "P:%s\n", text);
		std::fprintf(fff, "\n\n");
	}
	std::fprintf(fff, "\n\n\n\n");
	if (close_pref_dump(fff)) msg_print("Appended macros.");
}

void dump_keymaps(int mode)
{
	prt("Command: Append keymaps to a file", MENU_ROW, 0);
	bool cancelled;
	FILE *fff = open_pref_dump(MENU_ROW, &cancelled);
	if (!fff) return;

	std::fprintf(fff, "\n\n# Automatic keymap dump\n\n");
	char text[MACRO_BUFFER_LEN * 4];
	for (int k = 0; k < 256; k++) {
		cptr act = keymap_act[mode][k];
		if (!act) continue;
		ascii_to_text(text, act);
		std::fprintf(fff, "A:%s\n", text);
		const char key[2] = {static_cast<char>(k), '\0'};
		ascii_to_text(text, key);
		std::fprintf(fff, "C:%d:%s\n", mode, text);
		std::fprintf(fff, "\n");
	}
	std::fprintf(fff, "\n\n\n");
	if (close_pref_dump(fff)) msg_print("Appended keymaps.");
}

void query_macro()
{
	char pat[TRIGGER_LEN];
	read_trigger("Command: Query a macro", pat);
	const int k = macro_find_exact(pat);
	if (k < 0) {
		msg_print("Found no macro.");
		return;
	}
	strnfmt(macro_buffer, sizeof macro_buffer, "%s", macro__act[k]);
	show_action();
	msg_print("Found a macro.");
}

void create_macro()
{
	char pat[TRIGGER_LEN];
	read_trigger("Command: Create a macro", pat);
	if (!ask_new_action()) return;
	macro_add(pat, macro_buffer);
	msg_print("Added a macro.");
}

void remove_macro()
{
	char pat[TRIGGER_LEN];
	read_trigger("Command: Remove a macro", pat);
	// A macro that gives back its own keys is no macro.
	macro_add(pat, pat);
	msg_print("Removed a macro.");
}

void query_keymap(int mode)
{
	const byte key = read_keypress("Command: Query a keymap");
	cptr act = keymap_act[mode][key];
	if (!act) {
		msg_print("Found no keymap.");
		return;
	}
	strnfmt(macro_buffer, sizeof macro_buffer, "%s", act);
	show_action();
	msg_print("Found a keymap.");
}

void create_keymap(int mode)
{
	const byte key = read_keypress("Command: Create a keymap");
	if (!ask_new_action()) return;
	string_free(keymap_act[mode][key]);
	keymap_act[mode][key] = string_make(macro_buffer);
	msg_print("Added a keymap.");
}

void remove_keymap(int mode)
{
	const byte key = read_keypress("Command: Remove a keymap");
	string_free(keymap_act[mode][key]);
	keymap_act[mode][key] = nullptr;
	msg_print("Removed a keymap.");
}

void enter_action()
{
	prt("Command: Enter a new action", MENU_ROW, 0);
	Term_gotoxy(0, ACTION_TEXT_ROW);
	edit_action();
}

}  // namespace

void do_cmd_macro_aux(char *buf, int max)
{
	flush();
	// The trigger is read raw: a key that starts a macro must not expand.
	inkey_base = TRUE;
	char key = inkey();
	int n = 0;
	while (key && n < max - 1) {
		buf[n++] = key;
		inkey_base = TRUE;
		inkey_scan = TRUE;
		key = inkey();
	}
	// Keys past the buffer belong to the trigger too; they are read and lost.
	while (key) {
		inkey_base = TRUE;
		inkey_scan = TRUE;
		key = inkey();
	}
	buf[n] = '\0';
	flush();

	char text[TRIGGER_LEN * 4];
	ascii_to_text(text, buf);
	Term_addstr(-1, TERM_WHITE, text);
}

void do_cmd_macro_aux_keymap(char *buf)
{
	flush();
	buf[0] = inkey();
	buf[1] = '\0';
	char text[16];
	ascii_to_text(text, buf);
	Term_addstr(-1, TERM_WHITE, text);
	flush();
}

void do_cmd_macros()
{
	const int mode = rogue_like_commands ? KEYMAP_MODE_ROGUE : KEYMAP_MODE_ORIG;
	screen_save();
	while (true) {
		draw_menu();
		const char key = inkey();
		if (key == ESCAPE) break;

		switch (key) {
		case '1': do_cmd_pref_file_hack(MENU_ROW); break;
		case '2': dump_macros(); break;
		case '3': query_macro(); break;
		case '4': create_macro(); break;
		case '5': remove_macro(); break;
		case '6': dump_keymaps(mode); break;
		case '7': query_keymap(mode); break;
		case '8': create_keymap(mode); break;
		case '9': remove_keymap(mode); break;
		case '0': enter_action(); break;
		default: bell("Illegal command for macros!"); break;
		}
		message_flush();
	}
	screen_load();
}

void do_cmd_pref()
{
	char buf[80] = "";
	if (!get_string("Pref: ", buf, sizeof buf)) return;
	process_pref_file_command(buf);
}
