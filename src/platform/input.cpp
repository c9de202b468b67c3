// The key reader, macros, keymaps, the command reader and its repeat record.
//
// Guarantees: keys pushed back into the key queue never overwrite the keys
// already waiting (a push stops when the queue is full, and the end marker of
// a macro action always goes in first, so a macro can never leave the reader
// inside an action for good); the gathered keys of a macro trigger are
// bounded; the text converters stay inside the caller's buffer.
#include "platform/input.h"

#include "files/options.h"
#include "files/game_end.h"
#include "files/save.h"
#include "files/signals.h"
#include "objects/inventory.h"
#include "platform/format.h"
#include "platform/keycodes.h"
#include "platform/memory.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/quark.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/player.h"
#include "world/dungeon.h"

#include <cstring>

s16b macro__num = 0;
cptr macro__pat[MACRO_MAX];
cptr macro__act[MACRO_MAX];
bool macro__use[256];

cptr keymap_act[KEYMAP_MODES][256];

cptr inkey_next = nullptr;
bool inkey_base = false;
bool inkey_xtra = false;
bool inkey_scan = false;
bool inkey_flag = false;
bool parse_macro = false;
bool parse_under = false;
char request_command_buffer[REQUEST_COMMAND_BUFFER];

int repeat__key[REPEAT_MAX];
int repeat__cnt = 0;
int repeat__idx = 0;

namespace {

// The longest run of keys gathered for one trigger.
constexpr int MACRO_GATHER = 1024;

byte key_code(char c)
{
	return static_cast<byte>(c);
}

// TRUE when some trigger begins with the `n` keys of `buf`; with `longer`,
// only a trigger that goes on past them counts.
bool macro_find_maybe(const char *buf, std::size_t n, bool longer)
{
	for (int i = 0; i < macro__num; i++) {
		std::size_t len = std::strlen(macro__pat[i]);
		if (len < n || (longer && len == n)) continue;
		if (!std::strncmp(macro__pat[i], buf, n)) return true;
	}
	return false;
}

// The longest trigger that the `n` keys of `buf` begin with (the later of two
// equally long ones), or -1.
int macro_find_ready(const char *buf, std::size_t n)
{
	int best = -1;
	std::size_t best_len = 0;
	for (int i = 0; i < macro__num; i++) {
		std::size_t len = std::strlen(macro__pat[i]);
		if (len > n || len < best_len) continue;
		if (std::strncmp(macro__pat[i], buf, len)) continue;
		best = i;
		best_len = len;
	}
	return best;
}

// Keys that can still be pushed back without filling the queue.
int key_room()
{
	if (!Term || !Term->key_size) return 0;
	int used = (Term->key_head - Term->key_tail + Term->key_size) % Term->key_size;
	return Term->key_size - 1 - used;
}

// Pushes keys[n-1] .. keys[0] back so that keys[0] comes next; stops when
// the queue is full.
void push_back(const char *keys, std::size_t n)
{
	while (n > 0 && key_room() > 0) Term_key_push(key_code(keys[--n]));
}

// Waits for one key of the current term; ESCAPE when no key can ever come.
char wait_key()
{
	char ch = 0;
	if (Term_inkey(&ch, true, true) != 0 || !ch) return ESCAPE;
	return ch;
}

// One key with macro expansion.  0 means a macro action was pushed and the
// caller reads again.
char inkey_aux()
{
	char ch = wait_key();

	if (key_code(ch) == KEY_MACRO_END) {
		parse_macro = false;
		return ch;
	}
	if (parse_macro || parse_under) return ch;

	char buf[MACRO_GATHER];
	std::size_t n = 0;
	buf[n++] = ch;
	if (!macro__use[key_code(ch)] || !macro_find_maybe(buf, 1, false)) return ch;

	// Gather while a longer trigger could still match, waiting a little for
	// the rest of a quickly typed (or device-sent) sequence.
	int wait = 0;
	while (n < sizeof buf && macro_find_maybe(buf, n, true)) {
		char k = 0;
		if (Term_inkey(&k, false, true) == 0) {
			buf[n++] = k;
			wait = 0;
			continue;
		}
		wait += 10;
		if (wait >= 100) break;
		Term_xtra(TERM_XTRA_DELAY, wait);
	}

	int k = macro_find_ready(buf, n);
	if (k < 0) {
		push_back(buf, n);
		return wait_key();
	}

	std::size_t len = std::strlen(macro__pat[k]);
	push_back(buf + len, n - len);

	// The end marker goes in first, so the reader always leaves the action.
	if (key_room() > 0) {
		Term_key_push(KEY_MACRO_END);
		parse_macro = true;
		cptr act = macro__act[k];
		push_back(act, std::strlen(act));
	}
	return 0;
}

void clear_reader_flags()
{
	inkey_base = false;
	inkey_xtra = false;
	inkey_flag = false;
	inkey_scan = false;
}

bool is_digit(char c)
{
	return c >= '0' && c <= '9';
}

void show_count()
{
	prt(format("Count: %d", p_ptr->command_arg), 0, 0);
}

} // namespace

// ---- Macros ----------------------------------------------------------------

errr macro_init()
{
	for (int i = 0; i < MACRO_MAX; i++) {
		string_free(macro__pat[i]);
		string_free(macro__act[i]);
		macro__pat[i] = nullptr;
		macro__act[i] = nullptr;
	}
	for (bool &u : macro__use) u = false;
	macro__num = 0;
	return 0;
}

int macro_find_exact(cptr pat)
{
	if (!pat || !macro__use[key_code(pat[0])]) return -1;
	for (int i = 0; i < macro__num; i++)
		if (streq(macro__pat[i], pat)) return i;
	return -1;
}

errr macro_add(cptr pat, cptr act)
{
	// An empty trigger could never be typed and would match everything.
	if (!pat || !act || !pat[0]) return -1;

	int n = macro_find_exact(pat);
	if (n >= 0) {
		string_free(macro__act[n]);
	} else {
		if (macro__num >= MACRO_MAX) return -1;
		n = macro__num++;
		macro__pat[n] = string_make(pat);
	}
	macro__act[n] = string_make(act);
	macro__use[key_code(pat[0])] = true;
	return 0;
}

// ---- Key reading -----------------------------------------------------------

void flush()
{
	inkey_xtra = true;
}

char inkey()
{
	// The key reader is a safe point: signals that came while the game was
	// busy are acted on here, before the count starts again.
	handle_pending_signals();

	// A keymap action being replayed comes first, unless a flush drops it.
	if (inkey_next && *inkey_next && !inkey_xtra) {
		char ch = *inkey_next++;
		clear_reader_flags();
		return ch;
	}
	inkey_next = nullptr;

	term *old = Term;
	term *main_term = vesklar_term[0] ? vesklar_term[0] : Term;
	if (!main_term) {
		clear_reader_flags();
		return ESCAPE;
	}
	Term_activate(main_term);

	if (inkey_xtra) {
		Term_flush();
		parse_macro = false;
		parse_under = false;
	}

	bool cursor_was = false;
	Term_get_cursor(&cursor_was);
	if (!inkey_scan && (!inkey_flag || hilite_player || character_icky)) Term_set_cursor(true);

	char ch = 0;
	bool refreshed = false;
	while (!ch) {
		char kk = 0;

		if (!inkey_base && inkey_scan && Term_inkey(&kk, false, false) != 0) break;

		if (!refreshed && Term_inkey(&kk, false, false) != 0) {
			Term_activate(old);
			Term_fresh();
			Term_activate(main_term);
			signal_count = 0;
			character_saved = false;
			refreshed = true;
		}

		if (inkey_base) {
			if (inkey_scan) {
				int w = 0;
				while (Term_inkey(&kk, false, true) != 0) {
					w += 10;
					if (w >= 100) {
						kk = 0;
						break;
					}
					Term_xtra(TERM_XTRA_DELAY, w);
				}
			} else {
				kk = wait_key();
			}
			ch = kk;
			break;
		}

		ch = inkey_aux();
		// The backquote is Escape, also as the key that ends a special-key
		// sequence.
		if (ch == '`') ch = ESCAPE;
		byte code = key_code(ch);
		if (code == KEY_IGNORE) {
			ch = 0;
		} else if (parse_under && code <= 32) {
			// The end of a special-key sequence no macro took.
			parse_under = false;
			ch = 0;
		} else if (code == KEY_MACRO_END) {
			ch = 0;
		} else if (code == KEY_SPECIAL_START) {
			parse_under = true;
			ch = 0;
		} else if (parse_under) {
			ch = 0;
		}
	}

	Term_set_cursor(cursor_was);
	Term_activate(old);
	clear_reader_flags();
	return ch;
}

// ---- The command reader ----------------------------------------------------

void request_command(bool shopping)
{
	int mode = rogue_like_commands ? KEYMAP_MODE_ROGUE : KEYMAP_MODE_ORIG;

	p_ptr->command_cmd = 0;
	p_ptr->command_arg = 0;
	p_ptr->command_dir = 0;

	char cmd = 0;
	while (true) {
		if (p_ptr->command_new) {
			message_flush();
			cmd = static_cast<char>(p_ptr->command_new);
			p_ptr->command_new = 0;
		} else {
			msg_flag = false;
			inkey_flag = true;
			cmd = inkey();
		}
		prt("", 0, 0);

		if (cmd == '0') {
			int old_arg = p_ptr->command_arg;
			p_ptr->command_arg = 0;
			prt("Count: ", 0, 0);
			while (true) {
				cmd = inkey();
				if (cmd == 127 || cmd == '\b') {
					p_ptr->command_arg = static_cast<s16b>(p_ptr->command_arg / 10);
					show_count();
				} else if (is_digit(cmd)) {
					if (p_ptr->command_arg >= 1000) {
						bell("Invalid repeat count!");
						p_ptr->command_arg = 9999;
					} else {
						p_ptr->command_arg =
							static_cast<s16b>(p_ptr->command_arg * 10 + (cmd - '0'));
					}
					show_count();
				} else {
					break;
				}
			}
			if (p_ptr->command_arg == 0) {
				p_ptr->command_arg = 99;
				show_count();
			}
			if (old_arg != 0) {
				p_ptr->command_arg = static_cast<s16b>(old_arg);
				show_count();
			}
			if (cmd == ' ' || cmd == '\n' || cmd == '\r') {
				if (!get_com("Command: ", &cmd)) {
					p_ptr->command_arg = 0;
					continue;
				}
			}
		}

		bool bypass = false;
		if (cmd == '\\') {
			get_com("Command: ", &cmd);
			bypass = true;
		}

		if (cmd == '^') {
			if (get_com("Control: ", &cmd)) cmd = static_cast<char>(cmd & 0x1F);
		}

		cptr act = keymap_act[mode][key_code(cmd)];
		if (act && !bypass && !inkey_next) {
			strnfmt(request_command_buffer, sizeof request_command_buffer, "%s", act);
			inkey_next = request_command_buffer;
			continue;
		}

		if (!cmd) continue;
		p_ptr->command_cmd = key_code(cmd);
		break;
	}

	if (always_repeat && p_ptr->command_arg <= 0) {
		if (std::strchr("TBDoc+", cmd)) p_ptr->command_arg = 99;
	}

	if (shopping) {
		switch (p_ptr->command_cmd) {
		case 'p':
		case 'm':
			p_ptr->command_cmd = 'g';
			break;
		case 's':
			p_ptr->command_cmd = 'd';
			break;
		}
	}

	// An inscription "^x" (or "^*") on worn equipment guards command x.
	for (int i = INVEN_WIELD; i < INVEN_TOTAL; i++) {
		const object_type *o_ptr = &inventory[i];
		if (!o_ptr->k_idx || !o_ptr->note) continue;
		cptr s = quark_str(o_ptr->note);
		if (!s) continue;
		for (s = std::strchr(s, '^'); s; s = std::strchr(s + 1, '^')) {
			if (key_code(s[1]) == p_ptr->command_cmd || s[1] == '*') {
				if (!get_check("Are you sure? ")) p_ptr->command_cmd = '\n';
			}
		}
	}

	prt("", 0, 0);
}

// ---- Command repetition ----------------------------------------------------

void repeat_push(int what)
{
	if (repeat__cnt >= REPEAT_MAX) return;
	repeat__key[repeat__cnt++] = what;
	// While recording, nothing is there to be pulled.
	repeat__idx++;
}

bool repeat_pull(int *what)
{
	if (repeat__idx >= repeat__cnt || repeat__idx < 0) return false;
	*what = repeat__key[repeat__idx++];
	return true;
}

void repeat_check()
{
	int cmd = p_ptr->command_cmd;
	if (cmd == ESCAPE || cmd == ' ' || cmd == '\r' || cmd == '\n') return;

	if (cmd == KEY_REPEAT) {
		repeat__idx = 0;
		int what = 0;
		if (repeat_pull(&what)) p_ptr->command_cmd = static_cast<s16b>(what);
	} else {
		repeat__cnt = 0;
		repeat__idx = 0;
		repeat_push(cmd);
	}
}

// ---- Text form of keys -----------------------------------------------------

char hexify(int n)
{
	return "0123456789ABCDEF"[n & 15];
}

int dehex(char c)
{
	if (c >= '0' && c <= '9') return c - '0';
	if (c >= 'a' && c <= 'z') return c - 'a' + 10;
	if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
	return 0;
}

void text_to_ascii(char *buf, std::size_t max, cptr str)
{
	if (!buf || !max) return;
	std::size_t n = 0;
	auto put = [&](int c) {
		if (n + 1 < max) buf[n++] = static_cast<char>(c);
	};

	for (cptr s = str ? str : ""; *s;) {
		if (*s == '\\') {
			s++;
			if (!*s) break;
			char c = *s++;
			switch (c) {
			case 'x': {
				if (!s[0] || !s[1]) {
					s += std::strlen(s);
					break;
				}
				put((16 * dehex(s[0]) + dehex(s[1])) & 0xFF);
				s += 2;
				break;
			}
			case 'e': put(27); break;
			case 'n': put(10); break;
			case 'r': put(13); break;
			case 's': put(' '); break;
			case 't': put(9); break;
			case 'a': put(7); break;
			case 'b': put(8); break;
			default: put(c); break;
			}
		} else if (*s == '^') {
			s++;
			if (!*s) break;
			put(*s++ & 0x1F);
		} else {
			put(*s++);
		}
	}
	buf[n] = '\0';
}

void ascii_to_text(char *buf, std::size_t max, cptr str)
{
	if (!buf || !max) return;
	std::size_t n = 0;
	for (cptr s = str ? str : ""; *s; s++) {
		byte i = key_code(*s);
		char tmp[5] = {0};
		switch (i) {
		case 7: std::strcpy(tmp, "\\a"); break;
		case 8: std::strcpy(tmp, "\\b"); break;
		case 9: std::strcpy(tmp, "\\t"); break;
		case 10: std::strcpy(tmp, "\\n"); break;
		case 13: std::strcpy(tmp, "\\r"); break;
		case 27: std::strcpy(tmp, "\\e"); break;
		case ' ': std::strcpy(tmp, "\\s"); break;
		case '\\': std::strcpy(tmp, "\\\\"); break;
		case '^': std::strcpy(tmp, "\\^"); break;
		default:
			if (i < 32) {
				tmp[0] = '^';
				tmp[1] = static_cast<char>(i + 64);
			} else if (i > 126) {
				tmp[0] = '\\';
				tmp[1] = 'x';
				tmp[2] = hexify(i >> 4);
				tmp[3] = hexify(i);
			} else {
				tmp[0] = static_cast<char>(i);
			}
		}
		std::size_t len = std::strlen(tmp);
		if (n + len >= max) break;
		std::memcpy(buf + n, tmp, len);
		n += len;
	}
	buf[n] = '\0';
}
