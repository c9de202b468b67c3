// The reader shared by every data file of the "edit" directory: the line
// loop with its version check, the pieces of the record grammar that the
// parsers have in common, and the name and text buffers.
//
// Guarantees: no line is lost silently (a line too long for the reader is
// an error with its number, a last line without a newline is read); no
// string is written past the buffer size of the limits record; a parser
// that uses these pieces never reads past the end of its line.
//
// A line parser (parse_info_txt_func) gets every record line after the
// version line, with the letter in buf[0], ':' in buf[1] and the fields from
// buf[2] on; it may cut the line in place.  Once the last line is read, and
// only when the file had its version line, the parser is called one more
// time with an empty line (info_at_end), so it can check the record it was
// filling; error_line and the caller's line buffer then still hold the
// file's last line.
//
// The current record is the one error_idx names: parsers find it through
// info_current rather than keeping a pointer, so a file that fails half way
// leaves nothing behind for the next one.
#pragma once

#include "platform/basic_types.h"
#include "world/flag_names.h"
#include "world/info.h"

#include <cstdio>
#include <initializer_list>

// Bytes of the reader's line buffer (1023 characters and the zero).
inline constexpr int INFO_LINE_LEN = 1024;

// Reads a whole data file: counts lines in error_line, skips empty lines
// and '#' comments, checks the V lines against the header's version, and
// hands every other line to `parse_info_txt_line`.  0, or the error code
// that stopped the file; `buf` (INFO_LINE_LEN bytes) then holds the failing
// line (for a line that was too long, the part of it that was read).
errr init_info_txt(FILE *fp, char *buf, header *head, parse_info_txt_func parse_info_txt_line);

// Appends a name to the name buffer: its offset, or 0 when it does not fit.
u32b add_name(header *head, cptr buf);
// Appends `buf` to the text buffer: a new string when *offset is 0 (whose
// start goes into *offset), else the continuation of the last string.
// FALSE when it does not fit.
bool add_text(u32b *offset, header *head, cptr buf);

// Sets bit n of *flags for the first name n of `names` that equals `what`;
// -1 when none does.
errr grab_one_flag(u32b *flags, const cptr names[FLAG_NAME_COUNT], cptr what);

// ---------------------------------------------------------------------------
// The common record grammar.

// TRUE for the call that follows the last line of a file.
inline bool info_at_end(cptr buf)
{
	return buf[0] == '\0';
}

// The checks on a new record index: greater than error_idx (else 4) and
// below the header's info_num (else 14).  On success error_idx becomes it.
errr info_open_record(header *head, long idx);

// An N:index:name line: the index (decimal, up to the next ':', else 1)
// passes info_open_record, and the name (the rest of the line, colons
// included; empty returns 1) goes into the name buffer (full: 7).  The index
// goes to *idx and the name's offset to *name.
errr info_n_line(char *buf, header *head, int *idx, u32b *name);

// The record being filled, the one error_idx names; null before the file's
// first record, which a parser answers with PARSE_ERROR_MISSING_RECORD_HEADER.
template <class T>
T *info_current(header *head)
{
	return error_idx < 0 ? nullptr : static_cast<T *>(head->info_ptr) + error_idx;
}

// An N:index:name line (info_n_line) that opens a record with a `name`
// member: on success *rec is the new record, its name already set.
template <class T>
errr info_n_record(char *buf, header *head, T **rec)
{
	int idx;
	u32b name;
	errr err = info_n_line(buf, head, &idx, &name);
	if (err) return err;
	*rec = info_current<T>(head);
	(*rec)->name = name;
	return 0;
}

// Reads up to `count` signed decimal numbers from `s`, separated by ':'
// (blanks before a number are skipped; reading stops at the first field
// that does not start with a number).  Returns how many were read; a number
// beyond the range of long is held at its limit.
int info_scan(cptr s, long *vals, int count);
// The same with the separator before field i given as seps[i - 1], for
// lines such as "%d:%dd%d:%d" whose dice are two numbers joined by 'd'.
int info_scan_sep(cptr s, long *vals, int count, cptr seps);

// A description line's text (from buf + 2) appended with add_text; 7 when
// the buffer is full.
errr info_text_line(cptr buf, header *head, u32b *offset);

// The fields of a G:char:colour line (from buf + 2): the glyph and its
// colour letter; 1 when a character is missing or the colour is unknown.
errr info_glyph(cptr s, byte *attr, char *chr);

// One flag table with the word it sets.
struct info_flag_table {
	const cptr *names;  // FLAG_NAME_COUNT names
	u32b *flags;
};

// Cuts the next name off a list of names separated by runs of blanks and
// '|' (the text of an F or S line): the name starts at *s, which moves past
// the separators after it.  The first name of a text that begins with a
// separator is empty.
char *info_next_name(char **s);

// An F line's names (from buf + 2), separated by runs of blanks and '|',
// each looked up in `tables` in order.  An unknown name (including the empty
// first name of a text that begins with a separator) is shown through
// msg_format with `unknown_fmt` (one "%s") and returns 5.
errr info_flags(char *s, std::initializer_list<info_flag_table> tables, cptr unknown_fmt);
