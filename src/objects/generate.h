// State shared by the object generators: the depth used for new objects,
// the level's rating, and the switches that narrow the next draws.
#pragma once

#include "platform/basic_types.h"

// The depth used for new objects.
extern s16b object_level;

// The level's rating (read by the level feeling) and its very-good-object
// mark.
extern s16b rating;
extern bool good_item_flag;

// While set, no chest kind can be drawn.
extern bool opening_chest;

// When non-zero, the coin type that make_gold must use.
extern byte coin_type;
