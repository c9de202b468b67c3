// Walking, jumping, staying, running, resting, searching and picking up.
#pragma once

void do_cmd_walk();
void do_cmd_jump();
void do_cmd_run();
void do_cmd_hold();
void do_cmd_stay();
void do_cmd_rest();
void do_cmd_search();
void do_cmd_toggle_search();
// One step of a run in progress (dir 0), or its start.
void run_step(int dir);
