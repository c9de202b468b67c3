// The pack and the equipment: slots and their letters, where objects are
// worn, carrying, counts, merging, sorting, taking off and dropping.
//
// The pack stays packed from slot 0 and sorted by the pack order; counts
// change in two steps (increase, then optimise) so messages in between may
// still name an emptied slot.  inven_cnt, equip_cnt and total_weight of the
// player record always agree with inventory.
#pragma once

#include "objects/inventory.h"
#include "platform/basic_types.h"

// The pack limit of the player's class: 23, or 12 with a small pack.  The
// slot of that number is the class's overflow slot.
int pack_limit();

// Letters: pack slots a..x, equipment slots a..m; -1 for an empty or
// out-of-range letter.
char index_to_label(int i);
int label_to_inven(int c);
int label_to_equip(int c);

// The equipment slot an object is worn in, or -1.
s16b wield_slot(const object_type *o_ptr);
// The label of a slot in lists, and the phrase of what it is used for.
cptr mention_use(int i);
cptr describe_use(int i);

// Whether an object may enter the pack without overflowing it.
bool inven_carry_okay(const object_type *o_ptr);
// Puts a copy of o_ptr into the pack: its slot, or -1 when even the
// overflow slot is taken (or o_ptr is no object).
s16b inven_carry(object_type *o_ptr);

void inven_item_increase(int item, int num);
void inven_item_optimize(int item);
void inven_item_describe(int item);
void inven_item_charges(int item);
void floor_item_charges(int item);
void floor_item_describe(int item);

// An item number names a pack or equipment slot (0..INVEN_TOTAL-1) or, when
// negative, the floor object o_list[-item].  The number must name something
// there is: these read it as it comes, as the item prompt hands it over.
object_type *item_object(int item);
// Takes amt from what an item number names and says what is left of it; a
// slot or floor object emptied by it is removed.
void item_decrease(int item, int amt);

void combine_pack();
void reorder_pack();

// Takes up to amt of an equipment slot into the pack: the pack slot, or -1
// (nothing for amt below 1; a full pack drops it at the player's feet).
s16b inven_takeoff(int item, int amt);
// Drops up to amt of a pack or equipment slot at the player's feet.
void inven_drop(int item, int amt);
