// The commands that act on the terrain: doors, locks, spikes, traps,
// chests, tunnels, the alter command and the staircases.
#pragma once

void do_cmd_open();
void do_cmd_close();
void do_cmd_tunnel();
void do_cmd_disarm();
void do_cmd_bash();
void do_cmd_spike();
void do_cmd_alter();
void do_cmd_go_up();
void do_cmd_go_down();
// The trap on (y, x) goes off under the player.
void hit_trap(int y, int x);
