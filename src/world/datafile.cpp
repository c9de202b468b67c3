// The data-file reader and the grammar the parsers share.  Every length is
// measured against the buffer size of the limits record before a byte is
// written, and every field is read from a zero-terminated line without
// looking past its end.
#include "world/datafile.h"

#include "platform/files.h"
#include "platform/message.h"
#include "platform/util.h"

#include <climits>
#include <cstring>

namespace {

// The buffer sizes come from the limits record; without one (or without a
// buffer) nothing fits.
u32b name_capacity(const header *head)
{
	return (head->name_ptr && z_info) ? z_info->fake_name_size : 0;
}

u32b text_capacity(const header *head)
{
	return (head->text_ptr && z_info) ? z_info->fake_text_size : 0;
}

// Reads one number at *s in the manner of "%d": blanks, an optional sign,
// at least one digit.  Advances *s past it; FALSE (and *s unchanged) when
// no number starts there.
bool scan_number(cptr *s, long *val)
{
	cptr p = *s;
	while (*p == ' ') ++p;
	bool neg = FALSE;
	if (*p == '-' || *p == '+') {
		neg = (*p == '-');
		++p;
	}
	if (*p < '0' || *p > '9') return FALSE;

	long v = 0;
	for (; *p >= '0' && *p <= '9'; ++p) {
		int d = *p - '0';
		if (neg) {
			v = (v < (LONG_MIN + d) / 10) ? LONG_MIN : v * 10 - d;
		} else {
			v = (v > (LONG_MAX - d) / 10) ? LONG_MAX : v * 10 + d;
		}
	}
	*val = v;
	*s = p;
	return TRUE;
}

// Whether the V line's text reads as the header's version.
bool version_matches(cptr s, const header *head)
{
	long v[3];
	cptr p = s;
	for (int i = 0; i < 3; ++i) {
		if (i > 0) {
			if (*p != '.') return FALSE;
			++p;
		}
		if (!scan_number(&p, &v[i])) return FALSE;
	}
	return v[0] == head->v_major && v[1] == head->v_minor && v[2] == head->v_patch;
}

}  // namespace

errr init_info_txt(FILE *fp, char *buf, header *head, parse_info_txt_func parse_info_txt_line)
{
	error_idx = -1;
	error_line = 0;
	head->name_size = 0;
	head->text_size = 0;
	bool versioned = FALSE;

	// The last line as read, for the report of an error found at the end.
	char last[INFO_LINE_LEN] = {'\0'};

	for (;;) {
		errr got = my_fgets_line(fp, buf, INFO_LINE_LEN);
		if (got == 1) break;
		++error_line;
		std::size_t len = strnlen(buf, sizeof last - 1);
		std::memcpy(last, buf, len);
		last[len] = '\0';

		// A line that could not be read whole is an error of its own: what
		// follows it must not pass for the end of the file.
		if (got != 0) return PARSE_ERROR_GENERIC;

		if (!buf[0] || buf[0] == '#') continue;
		if (buf[1] != ':') return PARSE_ERROR_GENERIC;

		if (buf[0] == 'V') {
			if (!version_matches(buf + 2, head)) return PARSE_ERROR_OBSOLETE_FILE;
			versioned = TRUE;
			continue;
		}

		if (!versioned) return PARSE_ERROR_OBSOLETE_FILE;

		errr err = parse_info_txt_line(buf, head);
		if (err) return err;
	}

	if (!versioned) return PARSE_ERROR_OBSOLETE_FILE;

	// The parser's last look at the record it was filling.
	std::memcpy(buf, last, strnlen(last, sizeof last - 1) + 1);
	char end[1] = {'\0'};
	errr err = parse_info_txt_line(end, head);
	if (err) return err;

	// Count the zero byte that ends the last string.
	if (head->name_size) head->name_size++;
	if (head->text_size) head->text_size++;
	return 0;
}

u32b add_name(header *head, cptr buf)
{
	if (!buf) return 0;
	std::size_t len = std::strlen(buf);
	u32b cap = name_capacity(head);

	// The new string starts after the zero of the last one, and the whole
	// buffer keeps room for its own final zero.
	u32b start = head->name_size + 1;
	if (start >= cap || len >= cap - start) return 0;

	std::memcpy(head->name_ptr + start, buf, len + 1);
	head->name_size = static_cast<u32b>(start + len);
	return start;
}

bool add_text(u32b *offset, header *head, cptr buf)
{
	if (!buf) return FALSE;
	std::size_t len = std::strlen(buf);
	u32b cap = text_capacity(head);

	u32b start = (*offset == 0) ? head->text_size + 1 : head->text_size;
	if (start >= cap || len >= cap - start) return FALSE;

	std::memcpy(head->text_ptr + start, buf, len + 1);
	if (*offset == 0) *offset = start;
	head->text_size = static_cast<u32b>(start + len);
	return TRUE;
}

errr grab_one_flag(u32b *flags, const cptr names[FLAG_NAME_COUNT], cptr what)
{
	int bit = flag_name_find(names, FLAG_NAME_COUNT, what);
	if (bit < 0) return -1;
	*flags |= (1UL << bit);
	return 0;
}

errr info_open_record(header *head, long idx)
{
	if (idx <= error_idx) return PARSE_ERROR_NON_SEQUENTIAL_RECORDS;
	if (idx >= head->info_num) return PARSE_ERROR_TOO_MANY_ENTRIES;
	error_idx = static_cast<int>(idx);
	return 0;
}

errr info_n_line(char *buf, header *head, int *idx, u32b *name)
{
	char *s = buf + 2;
	char *colon = std::strchr(s, ':');
	if (!colon) return PARSE_ERROR_GENERIC;
	*colon = '\0';
	cptr name_text = colon + 1;
	if (!*name_text) return PARSE_ERROR_GENERIC;

	// The index reads as "%d" would: a number at the start, the rest of the
	// field ignored; no number at all reads as 0.
	long i = 0;
	cptr p = s;
	if (!scan_number(&p, &i)) i = 0;

	errr err = info_open_record(head, i);
	if (err) return err;

	u32b off = add_name(head, name_text);
	if (!off) return PARSE_ERROR_OUT_OF_MEMORY;
	*idx = error_idx;
	*name = off;
	return 0;
}

int info_scan_sep(cptr s, long *vals, int count, cptr seps)
{
	cptr p = s;
	for (int i = 0; i < count; ++i) {
		if (i > 0) {
			if (*p != (seps ? seps[i - 1] : ':')) return i;
			++p;
		}
		if (!scan_number(&p, &vals[i])) return i;
	}
	return count;
}

int info_scan(cptr s, long *vals, int count)
{
	return info_scan_sep(s, vals, count, nullptr);
}

errr info_text_line(cptr buf, header *head, u32b *offset)
{
	return add_text(offset, head, buf + 2) ? 0 : PARSE_ERROR_OUT_OF_MEMORY;
}

errr info_glyph(cptr s, byte *attr, char *chr)
{
	if (!s[0] || !s[1]) return PARSE_ERROR_GENERIC;
	int a = color_char_to_attr(s[2]);
	if (!s[2] || a < 0) return PARSE_ERROR_GENERIC;
	*chr = s[0];
	*attr = static_cast<byte>(a);
	return 0;
}

char *info_next_name(char **s)
{
	char *name = *s;
	char *t = name;
	while (*t && *t != ' ' && *t != '|') ++t;
	if (*t) {
		*t++ = '\0';
		while (*t == ' ' || *t == '|') ++t;
	}
	*s = t;
	return name;
}

errr info_flags(char *text, std::initializer_list<info_flag_table> tables, cptr unknown_fmt)
{
	while (*text) {
		char *s = info_next_name(&text);
		bool known = FALSE;
		for (const info_flag_table &table : tables) {
			if (grab_one_flag(table.flags, table.names, s) == 0) {
				known = TRUE;
				break;
			}
		}
		if (!known) {
			msg_format(unknown_fmt, s);
			return PARSE_ERROR_INVALID_FLAG;
		}
	}
	return 0;
}
