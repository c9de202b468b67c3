// Object generation: kinds drawn by depth from the allocation table, their
// magic (bonuses, charges, ego types, artifacts, curses), gold, and the
// wrappers that place objects on the floor or drop a batch of good ones.
//
// The switches below narrow the next draws.  The depth used for new objects
// (object_level) and the level's rating (rating, good_item_flag) are level
// state: world/dungeon.h.
#pragma once

#include "platform/basic_types.h"

struct object_type;

// While set, no chest kind can be drawn.
extern bool opening_chest;

// When non-zero, the coin type that make_gold must use.
extern byte coin_type;

// Applies get_obj_num_hook to the kind table (always 0).
errr get_obj_num_prep();
// A kind index drawn for the given level, or 0 when none can be drawn.
s16b get_obj_num(int level);
// The filter for good drops, judged on the kind's own values.
bool kind_is_good(int k_idx);
// A bonus between 0 and max that grows with depth.
s16b m_bonus(int max, int level);
// Gives a freshly prepared object its magic.  okay allows artifacts, good
// forbids bad results, great asks for very good ones.
void apply_magic(object_type *o_ptr, int lev, bool okay, bool good, bool great);
// The ring and amulet part of apply_magic.
void a_m_aux_3(object_type *o_ptr, int level, int power);
// Picks an ego type: 0 when none fits, 2, or -2 for a cursed one.
int make_ego_item(object_type *o_ptr, bool only_good);
// Makes a random object at object_level into a wiped record; false when no
// kind can be drawn or the object became the quest helm, which is never
// put into the world this way.
bool make_object(object_type *j_ptr, bool good, bool great);
// Makes a pile of coins worth more with depth; false (and nothing made)
// only when the data holds no kind for the coin.
bool make_gold(object_type *j_ptr);
// Makes an object and puts it on a grid.
void place_object(int y, int x, bool good, bool great);
// Drops num good objects (great if asked) near a grid.
void acquirement(int y1, int x1, int num, bool great);
// The cheat message of a new object; nothing unless cheat_peek is on.
void object_mention(const object_type *o_ptr);
