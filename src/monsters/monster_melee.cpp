// Monster melee.
#include "monsters/monster_melee.h"

bool make_attack_normal(int) { return false; }
int monster_critical(int, int, int) { return 0; }
