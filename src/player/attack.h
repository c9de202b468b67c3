// The player's melee and missile combat.
#pragma once

// A full melee turn against the monster on (y, x); the caller sets the
// energy spent.
void py_attack(int y, int x);

// An attack of the given power against the player's armour (traps and the
// like): one in ten is decided outright, half hits, half misses.
bool check_hit(int power);
