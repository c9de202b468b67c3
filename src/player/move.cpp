// Moving about.  (Being built: placeholders that take no time, so the
// game loop can call them meanwhile.)
#include "player/move.h"

void do_cmd_walk() {}
void do_cmd_jump() {}
void do_cmd_run() {}
void do_cmd_hold() {}
void do_cmd_stay() {}
void do_cmd_rest() {}
void do_cmd_search() {}
void do_cmd_toggle_search() {}
void run_step(int) {}
