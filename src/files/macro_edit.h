// The macro and keymap editor, and the one-line preference command.
#pragma once

void do_cmd_macros();
void do_cmd_pref();

// Reads a macro trigger: the first key, then every key already waiting (a
// function key's whole sequence), unexpanded; `buf` holds `max` bytes.
void do_cmd_macro_aux(char *buf, int max);
// Reads one key as a zero-ended text of one character.
void do_cmd_macro_aux_keymap(char *buf);
