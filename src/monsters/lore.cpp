// Storage of the monster lore; allocated at start-up, one record per race.
#include "monsters/lore.h"

monster_lore *l_list = nullptr;
