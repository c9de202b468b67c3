// Doors, traps and staircases placed on single grids, shared by the level
// generator, the rooms and vaults, the special levels and the commands and
// spells that make them.  Every routine ignores a grid outside the level.
#pragma once

// A closed door: usually plain, sometimes locked, rarely jammed.
void place_closed_door(int y, int x);
// Any kind of door: open, broken, secret or closed; deep down, sometimes a
// door mimic waiting on an open door.
void place_random_door(int y, int x);
void place_secret_door(int y, int x);
// A hidden trap, only on bare floor with no object and no monster.
void place_trap(int y, int x);
// Turns a hidden trap into a visible trap of a random kind.
void pick_trap(int y, int x);
void place_up_stairs(int y, int x);
void place_down_stairs(int y, int x);
