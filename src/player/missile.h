// The player's missiles: how likely a thrown or fired object is to break
// where it lands.
#pragma once

#include "objects/object.h"

// Percent chance that a thrown or fired object breaks, by its tval.
int breakage_chance(const object_type *o_ptr);
