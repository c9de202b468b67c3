// Walking, jumping, staying, running, resting, searching and picking up:
// every voluntary step of the player passes through move_player.
#pragma once

void do_cmd_walk();
void do_cmd_jump();
void do_cmd_run();
void do_cmd_hold();
void do_cmd_stay();
void do_cmd_rest();
void do_cmd_search();
void do_cmd_toggle_search();

// One step or action toward direction dir: attacks a monster there, alters
// a remembered door or trap (easy_alter, when not jumping), bumps a wall,
// or steps and deals with what lies on the new grid.
void move_player(int dir, bool jumping);

// May the player try to walk into the grid?  Says why not; costs nothing.
bool do_cmd_walk_test(int y, int x);

// A run: dir 1..9 (not 5) starts one that way, 0 continues the current
// one; any other value ends it.
void run_step(int dir);

// Whether the neighbour of (y, x) toward dir is a remembered wall-like grid
// (feature 48 or above), and whether it is unknown or off the level.
bool see_wall(int dir, int y, int x);
bool see_nothing(int dir, int y, int x);

// Searches the player's grid and its eight neighbours for hidden traps,
// secret doors and chest traps.
void search();

// Deals with the objects on the player's grid: gold is always taken,
// objects inscribed "=g" whenever they fit, the rest only when `pickup`.
void py_pickup(bool pickup);
// Moves one floor object into the pack, with "You have ... (x).".
void py_pickup_aux(int o_idx);
