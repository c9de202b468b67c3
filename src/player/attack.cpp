// Melee combat.  (Being built: a placeholder that does not fight, so
// walking into a monster can be built meanwhile.)
#include "player/attack.h"

void py_attack(int, int) {}
