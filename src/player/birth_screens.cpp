// Character creation.  (Being built: a placeholder that creates nothing.)
#include "player/birth.h"

void player_birth() {}
