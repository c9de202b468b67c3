// Prompts on the top line (yes/no questions, single keys, one-line text,
// quantities), the saved screen that menus draw over, and the text helpers
// that address the current term by row and column (in that order).
//
// Every question first shows the pending messages (message_flush) and
// clears row 0 when it is answered.  The line editor never writes past the
// size it is given, nor past column 79.
#pragma once

#include "platform/basic_types.h"

// Nesting of screen_save; the screen is saved and restored at depth 0.
extern int screen_depth;

// "%.70s[y/n] ": TRUE only for y or Y.
bool get_check(cptr prompt);
// "%.70s": TRUE only for G or g (the other answers are S, s and Escape).
bool get_check_chi_warrior(cptr prompt);
// "%.70s": TRUE only for T or t (the other answers are N, n and Escape).
bool get_check_ninja(cptr prompt);
// One key into *command; FALSE for Escape.
bool get_com(cptr prompt, char *command);
// Edits `buf` (of `len` bytes) after the prompt; FALSE when cancelled.
bool get_string(cptr prompt, char *buf, int len);
// The one-line editor at the cursor: TRUE on Return, FALSE on Escape (the
// buffer is then empty).  `buf` holds `len` bytes and its text is the
// default answer.
bool askfor_aux(char *buf, int len);
// A quantity from 0 to max (the prompt, or "Quantity (0-max): " for none).
s16b get_quantity(cptr prompt, int max);
// "[Press any key to continue]" on `row`.
void pause_line(int row);

void screen_save();
void screen_load();

void put_str(cptr str, int row, int col);
void c_put_str(byte attr, cptr str, int row, int col);
// Erases from (row, col) to the end of the row, then writes `str`.
void prt(cptr str, int row, int col);
void c_prt(byte attr, cptr str, int row, int col);
// Erases every row from `row` to the bottom.
void clear_from(int row);
void move_cursor(int row, int col);
// Text at the cursor, wrapped at word boundaries.
void roff(cptr str);
void c_roff(byte attr, cptr str);
