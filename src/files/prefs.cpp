// The preference-file reader and its command processor.
//
// Lines come cleaned from the file layer (printable characters only, at
// most 1023 of them) or typed by the player; every scan below stops at the
// terminating zero, and every index is checked against its table before it
// is used.  Include names go through the file layer's safe-name check, so
// a file can only pull in files of the preference and user directories.
#include "files/prefs.h"

#include "files/options.h"
#include "monsters/race.h"
#include "objects/kind.h"
#include "objects/visual.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/main.h"
#include "platform/memory.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/init.h"
#include "world/paths.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

char macro_buffer[MACRO_BUFFER_LEN];

cptr VESKLAR_GRAF = "old";

namespace {

// Files being read inside one another right now.
int pref_depth = 0;

constexpr char color_letters[] = "dwsorgbuDWvyRGBU";

long number(cptr s)
{
	return std::strtol(s, nullptr, 0);
}

bool is_space(char c)
{
	return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool is_print(char c)
{
	return std::isprint(static_cast<unsigned char>(c)) != 0;
}

// Sets the glyph of one record of an info array: a zero value keeps the
// current one.
template <typename T>
errr set_glyph(T *table, long count, char **zz)
{
	long i = number(zz[0]);
	if (!table || i < 0 || i >= count) return PREF_ERR_LINE;
	long a = number(zz[1]);
	long c = number(zz[2]);
	if (a) table[i].x_attr = static_cast<byte>(a);
	if (c) table[i].x_char = static_cast<char>(c);
	return 0;
}

long limit(u16b maxima::*field)
{
	return z_info ? static_cast<long>(z_info->*field) : 0;
}

} // namespace

s16b tokenize(char *buf, s16b num, char **tokens)
{
	s16b i = 0;
	char *s = buf;

	while (i < num - 1) {
		char *t = s;
		for (; *t; t++) {
			if (*t == ':' || *t == '/') break;

			if (*t == '\'') {
				// A quoted character: the quote, an optional backslash, one
				// character and a closing quote (forced), never past the end.
				t++;
				if (*t == '\\') t++;
				if (!*t) break;
				t++;
				if (!*t) break;
				*t = '\'';
			} else if (*t == '\\') {
				// The next character is ordinary (a backslash at the very end
				// has none).
				t++;
				if (!*t) break;
			}
		}
		if (!*t) break;

		*t = '\0';
		tokens[i++] = s;
		s = t + 1;
	}

	tokens[i++] = s;
	return i;
}

cptr process_pref_file_expr(char **sp, char *fp)
{
	char *s = *sp;
	while (is_space(*s)) s++;
	char *b = s;

	cptr v = "?o?o?";
	char f = ' ';

	if (*s == '[') {
		s++;
		cptr t = process_pref_file_expr(&s, &f);
		cptr p;

		if (!*t) {
			while (*s && f != ']') process_pref_file_expr(&s, &f);
		} else if (streq(t, "IOR")) {
			v = "0";
			while (*s && f != ']') {
				t = process_pref_file_expr(&s, &f);
				if (*t && !streq(t, "0")) v = "1";
			}
		} else if (streq(t, "AND")) {
			v = "1";
			while (*s && f != ']') {
				t = process_pref_file_expr(&s, &f);
				if (*t && streq(t, "0")) v = "0";
			}
		} else if (streq(t, "NOT")) {
			v = "1";
			while (*s && f != ']') {
				t = process_pref_file_expr(&s, &f);
				if (*t && !streq(t, "0")) v = "0";
			}
		} else if (streq(t, "EQU") || streq(t, "LEQ") || streq(t, "GEQ")) {
			int kind = streq(t, "EQU") ? 0 : streq(t, "LEQ") ? 1 : 2;
			v = "1";
			if (*s && f != ']') t = process_pref_file_expr(&s, &f);
			while (*s && f != ']') {
				p = t;
				t = process_pref_file_expr(&s, &f);
				if (!*t) continue;
				int c = std::strcmp(p, t);
				if ((kind == 0 && c != 0) || (kind == 1 && c >= 0) || (kind == 2 && c <= 0))
					v = "0";
			}
		} else {
			while (*s && f != ']') process_pref_file_expr(&s, &f);
		}

		if (f != ']') v = "?x?x?";

		// The character after the call separates it from what follows.
		f = *s;
		if (*s) *s++ = '\0';
	} else {
		while (is_print(*s) && *s != ' ' && *s != '[' && *s != ']') s++;
		f = *s;
		if (*s) *s++ = '\0';

		v = b;
		if (*b == '$') {
			cptr name = b + 1;
			if (streq(name, "SYS")) {
				v = VESKLAR_SYS ? VESKLAR_SYS : "";
			} else if (streq(name, "GRAF")) {
				v = VESKLAR_GRAF ? VESKLAR_GRAF : "";
			} else if (streq(name, "RACE")) {
				// Nothing is chosen before a character exists.
				v = (rp_ptr && p_name) ? p_name + rp_ptr->name : "";
			} else if (streq(name, "CLASS")) {
				v = (cp_ptr && c_name) ? c_name + cp_ptr->name : "";
			} else if (streq(name, "PLAYER")) {
				v = op_ptr->base_name;
			} else {
				v = "?o?o?";
			}
		}
	}

	*fp = f;
	*sp = s;
	return v;
}

errr process_pref_file_command(char *buf)
{
	if (!buf) return PREF_ERR_LINE;

	// Comments.
	if (!buf[0] || is_space(buf[0]) || buf[0] == '#') return 0;

	if (buf[1] != ':') return PREF_ERR_LINE;

	char *zz[16];
	char *rest = buf + 2;

	switch (buf[0]) {
	case 'R':
		if (tokenize(rest, 3, zz) != 3) return PREF_ERR_LINE;
		return set_glyph(r_info, limit(&maxima::r_max), zz);

	case 'K':
		if (tokenize(rest, 3, zz) != 3) return PREF_ERR_LINE;
		return set_glyph(k_info, limit(&maxima::k_max), zz);

	case 'F':
		if (tokenize(rest, 3, zz) != 3) return PREF_ERR_LINE;
		return set_glyph(f_info, limit(&maxima::f_max), zz);

	case 'S': {
		if (tokenize(rest, 3, zz) != 3) return PREF_ERR_LINE;
		long i = number(zz[0]);
		if (i < 0) return PREF_ERR_LINE;
		i %= MISC_VISUAL_MAX;
		misc_to_attr[i] = static_cast<byte>(number(zz[1]));
		misc_to_char[i] = static_cast<char>(number(zz[2]));
		return 0;
	}

	case 'E': {
		if (tokenize(rest, 2, zz) != 2) return PREF_ERR_LINE;
		long t = number(zz[0]);
		if (t < 0) return PREF_ERR_LINE;
		t %= TVAL_ATTR_MAX;
		long a = number(zz[1]);
		if (a) tval_to_attr[t] = static_cast<byte>(a);
		return 0;
	}

	case 'A':
		text_to_ascii(macro_buffer, rest);
		return 0;

	case 'P': {
		char tmp[MACRO_BUFFER_LEN];
		text_to_ascii(tmp, rest);
		// A trigger that cannot be stored (none, or no free slot) loses
		// only that macro: refusing the line would end the file and drop
		// every later line with it.
		macro_add(tmp, macro_buffer);
		return 0;
	}

	case 'C': {
		if (tokenize(rest, 2, zz) != 2) return PREF_ERR_LINE;
		long mode = number(zz[0]);
		if (mode < 0 || mode >= KEYMAP_MODES) return PREF_ERR_LINE;
		char tmp[MACRO_BUFFER_LEN];
		text_to_ascii(tmp, zz[1]);
		if (!tmp[0] || tmp[1]) return PREF_ERR_LINE;
		byte key = static_cast<byte>(tmp[0]);
		string_free(keymap_act[mode][key]);
		keymap_act[mode][key] = string_make(macro_buffer);
		return 0;
	}

	case 'V': {
		if (tokenize(rest, 5, zz) != 5) return PREF_ERR_LINE;
		long i = number(zz[0]);
		if (i < 0) return PREF_ERR_LINE;
		i %= 256;
		for (int j = 0; j < 4; j++)
			vesklar_color_table[i][j] = static_cast<byte>(number(zz[j + 1]));
		return 0;
	}

	case 'X':
	case 'Y':
		// Birth and cheat options may be named; adult and score ones not.
		for (int i = 0; i < OPT_ADULT_START; i++) {
			if (option_text[i] && streq(option_text[i], rest)) {
				op_ptr->opt[i] = (buf[0] == 'Y');
				return 0;
			}
		}
		return PREF_ERR_LINE;

	case 'W': {
		if (tokenize(rest, 3, zz) != 3) return PREF_ERR_LINE;
		long win = number(zz[0]);
		long flag = number(zz[1]);
		long value = number(zz[2]);
		if (win < 1 || win >= PY_WINDOW_MAX) return PREF_ERR_LINE;
		if (flag < 0 || flag >= WINDOW_FLAG_MAX) return PREF_ERR_LINE;
		if (window_flag_desc[flag]) {
			u32b bit = 1UL << flag;
			if (value)
				op_ptr->window_flag[win] |= bit;
			else
				op_ptr->window_flag[win] &= ~bit;
		}
		return 0;
	}

	case 'M': {
		if (tokenize(rest, 2, zz) != 2) return PREF_ERR_LINE;
		long type = number(zz[0]);
		if (type < 0 || type >= MSG_MAX) return PREF_ERR_LINE;
		if (!zz[1][0]) return PREF_ERR_LINE;
		cptr at = std::strchr(color_letters, zz[1][0]);
		if (!at) return PREF_ERR_LINE;
		return message_color_define(static_cast<u16b>(type), static_cast<byte>(at - color_letters));
	}

	default:
		return PREF_ERR_LINE;
	}
}

namespace {

// The '%' line: the included file, from both directories.  Returns the
// error that ends the including file (only an include nested too deep, or
// a name that would leave the directories), and whether it is already
// reported.
errr include_file(cptr name, bool *reported)
{
	*reported = false;
	if (pref_depth >= PREF_DEPTH_MAX) return PREF_ERR_DEPTH;

	char check[PATH_MAX_LEN];
	if (path_build_safe(check, sizeof check, "", name) != 0) return PREF_ERR_LINE;

	errr r = process_pref_file(name);
	if (r == PREF_ERR_DEPTH) {
		*reported = true;
		return r;
	}
	return 0;
}

// Reads the file `name` of directory `dir`; -1 when unsafe or missing.
errr read_from(cptr dir, cptr name)
{
	if (!dir) return -1;
	char path[PATH_MAX_LEN];
	if (path_build_safe(path, sizeof path, dir, name) != 0) return -1;
	return process_pref_file_aux(path);
}

} // namespace

errr process_pref_file_aux(cptr path)
{
	FILE *fp = my_fopen(path, "r");
	if (!fp) return -1;

	char buf[1024];
	char old[1024];
	int line = -1;
	bool bypass = false;
	bool reported = false;
	errr err = 0;

	while (true) {
		errr got = my_fgets_line(fp, buf, sizeof buf);
		if (got == 1) break;
		// A file that opens but cannot be read (a directory) is not an
		// empty one: said plainly, and an error like a refused line.
		if (got < 0) {
			msg_format("Cannot read the file '%s'.", path);
			message_flush();
			reported = true;
			err = PREF_ERR_LINE;
			break;
		}
		line++;

		std::strcpy(old, buf);

		// A line too long for the reader is refused, not half obeyed.
		if (got == 2) {
			if (bypass) continue;
			err = PREF_ERR_LINE;
			break;
		}

		if (!buf[0] || is_space(buf[0]) || buf[0] == '#') continue;

		if (buf[0] == '?' && buf[1] == ':') {
			char *s = buf + 2;
			char f;
			cptr v = process_pref_file_expr(&s, &f);
			bypass = streq(v, "0");
			continue;
		}

		if (bypass) continue;

		if (buf[0] == '%') {
			cptr name = buf[1] ? buf + 2 : "";
			err = include_file(name, &reported);
			if (err) break;
			continue;
		}

		err = process_pref_file_command(buf);
		if (err) break;
	}

	if (err && !reported) {
		msg_format("Error %d in line %d of file '%s'.", static_cast<int>(err), line, path);
		msg_format("Parsing '%s'", old);
		message_flush();
	}

	my_fclose(fp);
	return err;
}

errr process_pref_file(cptr name)
{
	if (!name) return -1;

	pref_depth++;
	errr first = read_from(VESKLAR_DIR_PREF, name);
	errr err = first;
	if (first <= 0) {
		err = read_from(VESKLAR_DIR_USER, name);
		// A file read from the preference directory alone is a success.
		if (err < 0 && first == 0) err = 0;
	}
	pref_depth--;
	return err;
}

void do_cmd_pref_file_hack(int row)
{
	prt("Command: Load a user pref file", row, 0);
	prt("File: ", row + 2, 0);

	char ftmp[80];
	strnfmt(ftmp, sizeof ftmp, "%s.prf", op_ptr->base_name);
	if (!askfor_aux(ftmp, sizeof ftmp)) return;

	if (process_pref_file(ftmp) != 0)
		msg_format("Failed to load '%s'!", ftmp);
	else
		msg_format("Loaded '%s'.", ftmp);
}
