// Random artifacts.  (Being built: a placeholder that keeps the fixed
// artifacts.)
#include "objects/randart.h"

errr do_randart(u32b, bool) { return 0; }
