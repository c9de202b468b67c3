// Chests on the floor: finding them, firing their traps, and spilling their
// contents when they are opened.
//
// A chest's pval is its state (above 0 locked and trapped, below 0
// disarmed, 0 empty).  The pval of a chest can come from a save file or a
// debug edit, so its trap set is only ever read through chest_trap_bits,
// which treats a pval outside the table as untrapped.  Every walk along a
// floor pile stops at a broken link instead of following it.
#pragma once

#include "platform/basic_types.h"

// The trap bits of a chest pval; 0 for a pval outside 1..63.
byte chest_trap_bits(int pval);

// The index of the first chest in the pile of (y, x); 0 for none (also for
// a grid outside the level).
s16b chest_check(int y, int x);

// Fires the traps of chest o_idx, lying at (y, x), on the player.  Nothing
// happens to a chest that is disarmed or empty.
void chest_trap(int y, int x, s16b o_idx);

// Spills the contents of chest o_idx around (y, x) and leaves it empty and
// known.  An empty chest (pval 0) spills nothing.
void chest_death(int y, int x, s16b o_idx);

// How many of the player's own and neighbouring grids hold a non-empty
// chest (with `trapped`: a known chest with traps still armed); the last one
// found is returned through y, x.
int count_chests(int *y, int *x, bool trapped);
