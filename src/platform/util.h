// Small helpers every module uses: string tests, colour letters, and the
// program's single way to log a line, end the run, or end it on an internal
// fault.  Each of the last three has a hook so a display module can restore
// the screen (or capture the text) before anything is printed.
#pragma once

#include "platform/basic_types.h"

// The program's name as given on the command line; "?" is shown while unset.
extern cptr argv0;

// Replaces the default output of `plog` when set.
extern void (*plog_aux)(cptr msg);
// Called first by `quit`, with the message (possibly none).
extern void (*quit_aux)(cptr msg);
// Called first by `core` when set.
extern void (*core_aux)(cptr msg);

bool streq(cptr a, cptr b);
// TRUE when `s` begins with `t`; every string begins with the empty one.
bool prefix(cptr s, cptr t);
// TRUE when `s` ends with `t`; FALSE when `t` is longer.
bool suffix(cptr s, cptr t);
// TRUE for a, e, i, o, u in either case: chooses between "a" and "an".
bool is_a_vowel(int ch);
// Colour index of a letter of "dwsorgbuDWvyRGBU", or -1 for any other.
int color_char_to_attr(char c);

// Writes "argv0: msg" on the error stream (or hands `msg` to `plog_aux`).
void plog(cptr msg);
// Ends the program: the quit hook runs first; no message exits 0; a message
// that is only a sign and digits ("+3", "-1") exits with that number
// silently; any other message is logged and the status is 1.
[[noreturn]] void quit(cptr msg);
// An internal fault: hook, log, then quit("core() failed").
[[noreturn]] void core(cptr msg);

// The same through the formatter (see platform/format.h for conversions).
void plog_fmt(cptr fmt, ...);
[[noreturn]] void quit_fmt(cptr fmt, ...);
[[noreturn]] void core_fmt(cptr fmt, ...);
