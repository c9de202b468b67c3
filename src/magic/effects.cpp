// The effect library.  (Being built: placeholders with no effect, so the
// game loop and the traps can call them meanwhile.)
#include "magic/effects.h"

bool fire_bolt(int, int, int) { return false; }
bool fire_ball(int, int, int, int) { return false; }
bool do_dec_stat(int) { return false; }
