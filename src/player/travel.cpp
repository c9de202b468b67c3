// Travel between locations.  (Being built: placeholders that lead nowhere,
// so walking onto these grids can be built meanwhile.)
#include "player/travel.h"

void hit_special(int, int, int) {}
void do_train_station() {}
void hit_tele(int, int) {}
void hit_trigger(int, int) {}
void hit_trigger2(int, int) {}
