// The class power menus and the mana powers, with the powers a mimic
// takes from a monster race.
#pragma once

#include "monsters/race.h"

// Fills the player's power list with the powers of the race a mimic
// (or a worn costume) turns the player into.
void extract_mimic_powers(const monster_race *r_ptr);
