// Preference files: the one-letter command language that sets glyphs,
// colours, macros, keymaps, options and sub-window flags, with comments,
// conditional sections and includes.
//
// Guarantees: a line is never read or written past its end; an index is
// used only inside its table (negative indices are refused); a file name
// taken from an include line or typed by the player names a file inside
// the preference or user directory, never elsewhere; includes nest at most
// PREF_DEPTH_MAX files deep, so a file that includes itself ends with an
// error instead of exhausting the stack.
#pragma once

#include "platform/basic_types.h"

// The current action text: set by A lines, used by the next P and C lines
// (and by the macro editor).
inline constexpr int MACRO_BUFFER_LEN = 1024;
extern char macro_buffer[MACRO_BUFFER_LEN];

// The tile set's kind ("old" or "new"), tested by $GRAF.
extern cptr VESKLAR_GRAF;

// How many preference files may be open inside one another.
inline constexpr int PREF_DEPTH_MAX = 16;

// Result codes above 0: a refused line, and an include nested too deep
// (which also ends every file that includes it).
inline constexpr errr PREF_ERR_LINE = 1;
inline constexpr errr PREF_ERR_DEPTH = 2;

// Splits `buf` in place at ':' and '/' into at most `num` fields; the last
// field keeps the rest of the line.  Returns the number of fields.
s16b tokenize(char *buf, s16b num, char **tokens);

// Evaluates one expression from *sp (advancing it); *fp receives the
// character that ended it.  The result points into the line or at a
// constant.
cptr process_pref_file_expr(char **sp, char *fp);

// Applies one line: 0 for a comment or a line done, PREF_ERR_LINE refused.
errr process_pref_file_command(char *buf);

// Reads one file by full path: -1 when it cannot be opened, 0 done, above 0
// the error of the line that stopped it (reported with its line number).
errr process_pref_file_aux(cptr path);

// Reads `name` from the preference directory, then, unless that file had an
// error, from the user directory.  0 when a file was read without error,
// -1 when none could be opened (or the name would leave the directories),
// above 0 the first error.
errr process_pref_file(cptr name);

// The "Load a user pref file" prompt on `row` (the name asked on row + 2).
void do_cmd_pref_file_hack(int row);
