// Storage of the player's object slots and the item filter.
#include "objects/inventory.h"

object_type inventory[INVEN_TOTAL] = {};

bool item_tester_full = false;
byte item_tester_tval = 0;
bool (*item_tester_hook)(const object_type *o_ptr) = nullptr;
