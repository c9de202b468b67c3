// Storage of the object generators' shared state.
#include "objects/generate.h"

s16b object_level = 0;
s16b rating = 0;
bool good_item_flag = false;
bool opening_chest = false;
byte coin_type = 0;
