// The end of the game.  (Being built: placeholders, so the game loop can
// end meanwhile.)
#include "files/game_end.h"

void close_game() {}
void do_cmd_save_game() {}
void do_cmd_suicide() {}
