// Storage of the object generators' shared state.
#include "objects/generate.h"

bool opening_chest = false;
byte coin_type = 0;
