// What a projection does to the monster on one grid, by effect type, with
// the race's resistances and the messages of the effect.
//
// A monster that the pass deletes (killed, swallowed, or polymorphed when
// its new race cannot be placed) is never touched again by the same call;
// the call looks the grid up again before it updates visibility.
#pragma once

#include "platform/basic_types.h"

// One projection pass on the monster at (y, x), r grids from the blast
// centre; who as for project.  TRUE when the player noticed the effect.
bool project_m(int who, int r, int y, int x, int dam, int typ);

// The race a monster of race r_idx becomes when polymorphed.
s16b poly_r_idx(int r_idx);

// project_m counts the monsters it affects in project_m_n and keeps the
// grid of the last in project_m_y, project_m_x (declared with the engine).
