// Black-market requests: ordering an object that is not in stock, made on
// the spot with an optional ego type and haggled at double the black
// market's prices.
#pragma once

#include "objects/object.h"

// The whole request, from the class menu to the pack.
void store_request_item();
// Whether some ego type fits the object (never an artifact or an ego item).
bool is_egoable(const object_type *o_ptr);
// Lets the player pick an ego type and gives the object its magic: 0 when
// nothing was picked, 2 for an ordinary ego type, -2 for a cursed one.
int store_ego_item(object_type *o_ptr, bool only_good);

// Menu labels: a-t, A-T, then '0' onwards; -1 for a key that names none.
char request_label(int i);
int request_label_index(int key);

