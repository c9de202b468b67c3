// The player's missiles: how likely a thrown or fired object is to break
// where it lands.
#pragma once

#include "objects/object.h"

// Percent chance that a thrown or fired object breaks, by its tval.
int breakage_chance(const object_type *o_ptr);

// The missile commands: fire from the launcher, throw anything, and the
// ninja's shadow-clone throw of a shuriken or kunai.  A cancelled item or
// direction prompt spends nothing; once the missile leaves, the energy is
// spent.
void do_cmd_fire();
void do_cmd_throw();
void do_cmd_shuriken_bunshin();

// The reach of a thrown object: at most 10 grids, less for heavy objects
// (weight in tenths of a pound, taken as at least 10).
int throw_range(int weight);
// The reach of a fired missile for a launcher multiplier.
int fire_range(int ammo_mult);
