// Eating, quaffing and reading: the three commands that use an object up
// for its effect, and the rules they share with the magic devices
// (learning a kind by use, summon loops, mana restoration, haste, cures).
//
// A command that gets no item spends no energy; once an item is chosen it
// always spends the turn.  The effect tables are keyed by sval; an sval
// past a table does nothing and teaches nothing.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

void do_cmd_eat_food();
void do_cmd_quaff_potion();
void do_cmd_read_scroll();

// The effect of one food, potion or scroll of this sval; TRUE when the
// player noticed it.  A scroll's *keep is set when the outcome leaves the
// scroll unused.  (py, px) is the centre of summons, destruction and
// acquirement.
bool food_effect(int sval);
bool potion_effect(int sval);
bool scroll_effect(int sval, int py, int px, bool *keep);

// After a use: the kind is tried, and when the effect was noticed and the
// kind was not yet known it becomes aware with (level + lev/2) / lev
// experience.  Asks for the pack to be combined and reordered.
void learn_by_use(object_type *o_ptr, bool noticed);

// Summons at (y, x) while a counter stays below a fresh randint(k) each
// round; TRUE when any monster came.
bool summon_while(int y, int x, int k, int type);

// Restores msp * tenths / 10 mana after "That tastes good."; FALSE (and
// nothing more) at full mana.
bool restore_mana_tenths(int tenths);
// Fills the mana to its maximum; FALSE when it was full.
bool restore_mana_full();

// Haste from a device or potion: lengthens a running haste by 5 turns (not
// noticed) or starts one of the fresh duration.
bool haste_from_item(int fresh);
