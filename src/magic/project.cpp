// The projection engine.  (Being built: a placeholder that affects nothing,
// so its callers can link meanwhile.)
#include "magic/project.h"

bool project(int, int, int, int, int, int, int) { return false; }
u16b bolt_pict(int, int, int, int, int) { return 0; }
