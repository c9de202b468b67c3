// The look and target screen, the commands built on it, and the symbol
// query.  The target record and the directions live beside it
// (player/target.h, player/direction.h).
#pragma once

#include "platform/basic_types.h"
#include "player/direction.h"
#include "player/target.h"

#include <vector>

// Looks around: the interesting grids of the panel, nearest first.
void do_cmd_look();
// Chooses a monster to aim at ("Target Selected." or "Target Aborted.").
void do_cmd_target();
// Names a map symbol and browses the known monster races drawn with it.
void do_cmd_query_symbol();

// The look and target screen (TARGET_KILL, TARGET_LOOK bits); TRUE when a
// target is set at its end.
bool target_set_interactive(int mode);

// The interesting grids of the panel, rows and columns side by side.  The
// look screen keeps its own list, so the view code's scratch lists can
// never change it while the screen waits for keys.
struct look_list {
	std::vector<byte> ys;
	std::vector<byte> xs;
	int size() const { return static_cast<int>(ys.size()); }
};

// Fills the list with the interesting grids of the panel for a mode,
// nearest to the player first.
void target_set_interactive_prepare(int mode, look_list &list);

// Among the listed grids, the one lying in direction (dy, dx) from
// (y1, x1) that is nearest by 2 x larger + smaller offset (the first on
// ties), or -1.
int target_pick(const look_list &list, int y1, int x1, int dy, int dx);

// Describes a grid on the top row, stage by stage, and returns the key
// that ended the description; `info` is the key help shown in brackets.
char target_set_interactive_aux(int y, int x, int mode, cptr info);

// Sort hooks for vek_sort over a column list (u, bytes) and a row list (v,
// bytes): nearest to the player first, the key being 2 x the larger plus
// the smaller distance.
bool vek_sort_comp_distance(vptr u, vptr v, int a, int b);
void vek_sort_swap_distance(vptr u, vptr v, int a, int b);

// Sort hooks for vek_sort over race indices (u, u16b) by a mode (v, one
// u16b): 4 by player kills, 3 total kills, 2 level, 1 experience value,
// then index, each step used from its mode up; ascending.
bool vek_sort_comp_hook(vptr u, vptr v, int a, int b);
void vek_sort_swap_hook(vptr u, vptr v, int a, int b);
