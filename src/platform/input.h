// Key input: the key reader with macro expansion, the keymaps of both key
// sets, the game-command reader with its repeat count, the record of a
// command's answers for ^V, and the text form of keys.
//
// Everything the player types passes through `inkey`, which reads the main
// window's key queue.  Macro triggers and actions, and keymap actions, are
// stored as raw key codes; preference files and menus write them as text
// (`text_to_ascii` / `ascii_to_text`).  The converters never write past the
// size they are given, and the reader never pushes a key into a full queue.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>

// ---- Macros ----------------------------------------------------------------
inline constexpr int MACRO_MAX = 256;

extern s16b macro__num;
extern cptr macro__pat[MACRO_MAX];  // triggers (made with string_make)
extern cptr macro__act[MACRO_MAX];  // actions (made with string_make)
extern bool macro__use[256];        // the key starts some trigger

// Empties both tables (releasing their texts).
errr macro_init();
// Index of the macro whose trigger is exactly `pat`, -1 for none.
int macro_find_exact(cptr pat);
// Adds a macro, or gives an existing trigger a new action.  -1 when a text
// is missing or empty (for `pat`), or when all MACRO_MAX slots are taken.
errr macro_add(cptr pat, cptr act);

// ---- Keymaps ---------------------------------------------------------------
inline constexpr int KEYMAP_MODE_ORIG = 0;
inline constexpr int KEYMAP_MODE_ROGUE = 1;
inline constexpr int KEYMAP_MODES = 2;

// Per key set and key: the action the key stands for (made with
// string_make; the owner releases it with string_free), or none.
extern cptr keymap_act[KEYMAP_MODES][256];

// ---- Reader state ----------------------------------------------------------
extern cptr inkey_next;  // keys still to come from a keymap action
extern bool inkey_base;  // read raw keys, without macros
extern bool inkey_xtra;  // discard the waiting keys first
extern bool inkey_scan;  // do not wait
extern bool inkey_flag;  // a game command is being read
extern bool parse_macro; // inside a macro action
extern bool parse_under; // inside a special-key sequence that no macro takes

inline constexpr int REQUEST_COMMAND_BUFFER = 256;
extern char request_command_buffer[REQUEST_COMMAND_BUFFER];

// One key; 0 only when inkey_scan was set and no key was waiting.  Clears
// inkey_base, inkey_xtra, inkey_scan and inkey_flag.
char inkey();
// The next inkey discards the keys waiting and any keymap action.
void flush();
// Reads one game command into p_ptr->command_cmd and command_arg (the
// repeat count); clears command_dir.
void request_command(bool shopping);

// ---- Command repetition ----------------------------------------------------
inline constexpr int REPEAT_MAX = 20;

extern int repeat__key[REPEAT_MAX];
extern int repeat__cnt;
extern int repeat__idx;

void repeat_push(int what);
bool repeat_pull(int *what);
void repeat_check();

// ---- Text form of keys -----------------------------------------------------
// Both write at most `max` bytes including the zero; an escape that would
// not fit whole is left out.
void text_to_ascii(char *buf, std::size_t max, cptr str);
void ascii_to_text(char *buf, std::size_t max, cptr str);

template <std::size_t N>
void text_to_ascii(char (&buf)[N], cptr str)
{
	text_to_ascii(buf, N, str);
}
template <std::size_t N>
void ascii_to_text(char (&buf)[N], cptr str)
{
	ascii_to_text(buf, N, str);
}

// The upper-case hexadecimal digit of n & 15.
char hexify(int n);
// The value of one character of "\xHH": digits 0-9, letters 10-35.
int dehex(char c);
