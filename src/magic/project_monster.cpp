// Projection effects on monsters.  (Being built: a placeholder that affects
// nothing, so the projection engine can link meanwhile.)
#include "magic/project_monster.h"

bool project_m(int, int, int, int, int, int) { return false; }
s16b poly_r_idx(int r_idx) { return static_cast<s16b>(r_idx); }
