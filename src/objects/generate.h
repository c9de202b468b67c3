// State shared by the object generators: the switches that narrow the
// next draws.  The depth used for new objects (object_level) and the level's
// rating (rating, good_item_flag) are level state: world/dungeon.h.
#pragma once

#include "platform/basic_types.h"

// While set, no chest kind can be drawn.
extern bool opening_chest;

// When non-zero, the coin type that make_gold must use.
extern byte coin_type;
