// The player's melee and missile combat.
#pragma once

// A full melee turn against the monster on (y, x); the caller sets the
// energy spent.
void py_attack(int y, int x);
