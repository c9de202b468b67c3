// Character creation's stat costs.
#include "player/birth.h"

const int birth_stat_costs[BIRTH_STAT_COST_MAX] = {0, 1, 2, 4, 7, 11, 16, 22, 30};
