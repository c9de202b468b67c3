// The store visit: the store screen, the command loop inside a store or the
// home, buying, selling and dropping, and the duel guild's entrance.
//
// A visit is one command of the main game: the world does not move while
// it lasts, and leaving costs a full turn.
#pragma once

#include "platform/basic_types.h"

// First stock slot shown (0 or 12), and whether the visit loop ends.
extern int store_top;
extern bool leave_store;
// The monster race the duel guild offers.
extern int opponent;

// The store command: the store (or the guild) under the player.
void do_cmd_store();
// One command read inside a store.
void store_process_command();
// Sells (or, in the home, drops) an object.
void store_sell();
// Asks for a stock slot into *com_val; FALSE when escaped.
bool get_stock(int *com_val, cptr pmt);

void display_store();
void display_inventory();
void display_entry(int item);
void store_prt_gold();
void display_special_store();
