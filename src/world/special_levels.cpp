// The special levels.  (Being built: these placeholders lay out nothing,
// so the level generator can be built beside them.)
#include "world/special_levels.h"

void wilderness_gen(int, int) {}
void maze_gen() {}
void build_hamilton() {}
void build_euler() {}
void build_mastermind() {}
void build_counterfeit() {}
void place_random_tele(int, int) {}
