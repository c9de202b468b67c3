// The player's melee combat: the hit tests, the critical hits, the slay and
// brand multipliers and the melee turn with its fighting styles and the
// one-shot techniques.  The fighting-meter terms never divide by a zero or
// negative maximum meter, the monster counters stop at 200 instead of
// wrapping, and a monster that dies is never touched afterwards.
#pragma once

#include "monsters/monster.h"
#include "objects/object.h"

// Set by every critical melee hit; cleared at the start of each melee turn
// and left set for the rest of its blows.
extern bool launch;

// The two hit tests (one formula): one in ten is decided outright, half
// hits and half misses; an unseen target halves the chance.
bool test_hit_norm(int chance, int ac, int vis);
bool test_hit_fire(int chance, int ac, int vis);

// An attack of the given power against the player's armour (traps and the
// like): one in ten is decided outright, half hits, half misses.
bool check_hit(int power);

// The damage after a possible critical hit, melee and missile.
int critical_norm(int weight, int plus, int dam);
int critical_shot(int weight, int plus, int dam);

// tdam times the best slay or brand multiplier of the object against the
// monster; learns the matching race flags of a visible monster.
int tot_dam_aux(const object_type *o_ptr, int tdam, const monster_type *m_ptr);

// A full melee turn against the monster on (y, x); the caller sets the
// energy spent.
void py_attack(int y, int x);
