// The item prompt and the item lists: choosing an object of the pack, the
// equipment or the floor by letter, inscription tag or list, and the
// overlay and sub-window lists of the pack and the equipment.
//
// Item numbers are slot numbers (0..INVEN_TOTAL-1); -i names the floor
// object o_list[i].  The filter of inventory.h applies to every choice.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

bool item_tester_okay(const object_type *o_ptr);
bool get_item_okay(int item);
// The pile at (y, x) from its head into items (at most size); mode 0x01
// keeps objects passing the filter, 0x02 only those the player noticed.
int scan_floor(int *items, int size, int y, int x, int mode);
bool verify_item(cptr prompt, int item);
bool get_item_allow(int item);
void toggle_inven_equip();

// Asks with pmt for an object from the places of mode (USE_*); str is
// shown when nothing fits.  The choice goes to *cp.
bool get_item(int *cp, cptr pmt, cptr str, int mode);

// The overlay lists on the main screen.
void show_inven();
void show_equip();
void show_floor(const int *items, int count);
// The sub-window lists.
void display_inven();
void display_equip();
void display_koff(int k_idx);
