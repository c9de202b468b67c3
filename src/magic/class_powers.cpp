// The class powers.  (Being built: the mimic's power list stays as it is,
// so the costume code can call it meanwhile.)
#include "magic/class_powers.h"

void extract_mimic_powers(const monster_race *) {}
