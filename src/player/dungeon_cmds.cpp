// Terrain commands.  (Being built: placeholders that take no time, so the
// game loop can call them meanwhile.)
#include "player/dungeon_cmds.h"

void do_cmd_open() {}
void do_cmd_close() {}
void do_cmd_tunnel() {}
void do_cmd_disarm() {}
void do_cmd_bash() {}
void do_cmd_spike() {}
void do_cmd_alter() {}
void do_cmd_go_up() {}
void do_cmd_go_down() {}
void hit_trap(int, int) {}
