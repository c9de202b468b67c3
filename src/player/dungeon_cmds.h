// The commands that act on the terrain next to the player: doors, locks,
// spikes, traps, chests, tunnels, the alter command and the staircases; and
// the visible traps that go off under the player.
//
// The repeatable commands share one pattern: a direction (asked, or taken
// from the single candidate with easy_open), the command's test (a refusal
// costs nothing), a turn spent, confusion, the repeat count, a monster in
// the way attacked, then the action.  An action answers TRUE when trying
// again may help (a failed pick, disarm, bash or dig), so a repeat count
// keeps going; anything else disturbs, which ends the repetition.
//
// No routine here reads or changes a grid outside the level, whoever calls
// it, and no staircase or trap door leads off the depths of the dungeon
// (0..DUNGEON_DEEPEST) or past the last location.
#pragma once

#include "platform/basic_types.h"
#include "world/cave.h"

// The deepest dungeon level: the level generator gives it no way further
// down.
inline constexpr int DUNGEON_DEEPEST = 127;

inline bool grid_in_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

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

// The actions on one grid; TRUE when repeating may help.
bool do_cmd_open_aux(int y, int x);
bool do_cmd_tunnel_aux(int y, int x);
bool do_cmd_disarm_aux(int y, int x);

// Whether the command can act on (y, x); each prints its own refusal.
bool do_cmd_open_test(int y, int x);
bool do_cmd_close_test(int y, int x);
bool do_cmd_tunnel_test(int y, int x);
bool do_cmd_disarm_test(int y, int x);
bool do_cmd_bash_test(int y, int x);
bool do_cmd_spike_test(int y, int x);

// Feature tests for count_feats.
bool is_open(int feat);    // an open door (not a broken one)
bool is_closed(int feat);  // a closed, locked or jammed door
bool is_trap(int feat);    // a visible trap

// How many remembered neighbours of the player (and the player's own grid
// when `under`) inside the level's border have a feature passing `test`;
// the last one found is returned through y, x.
int count_feats(int *y, int *x, bool (*test)(int feat), bool under);

// The direction from the player to (y, x); 5 for the player's own grid.
int coords_to_dir(int y, int x);

// Turns a wall grid (rubble, vein, granite or door) into floor; FALSE when
// the grid is no wall.
bool twall(int y, int x);

// Where a staircase or trap door leads one floor down (step +1) or up
// (step -1): a new depth in the dungeon, a new location number inside a
// location.  FALSE when that floor does not exist.
bool next_floor(int step, s16b *depth, s16b *location);
