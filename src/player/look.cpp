// Looking and targeting.  (Being built: placeholders, so the game loop can
// call them meanwhile.)
#include "player/look.h"

void do_cmd_look() {}
void do_cmd_target() {}
void do_cmd_query_symbol() {}
void target_set_monster(int) {}
bool target_okay() { return false; }
