// Choosing monster races and putting new monsters on the level: the race
// draw by level with its filter, one monster on one grid with every rule
// that refuses a race or a grid, groups, escorts, random arrivals away from
// the player, summons and breeding.
//
// Placement reports failure by its result and changes nothing when it
// fails, except that an accepted race's depth adds to the level's rating.
// A filtered draw sets get_mon_num_hook (objects/alloc.h), calls
// get_mon_num_prep, draws, then clears the hook and prepares again.
#pragma once

#include "platform/basic_types.h"

// Applies get_mon_num_hook to the race allocation table.
errr get_mon_num_prep();

// A race for a monster of about this level, or 0 when none may appear.
s16b get_mon_num(int level);

// One monster of the race on the grid, asleep when `slp` and the race
// sleeps.
bool place_monster_one(int y, int x, int r_idx, bool slp);

// A group of the race around (y, x), where its leader stands; always TRUE.
bool place_monster_group(int y, int x, int r_idx, bool slp);

// The one entry for placing a chosen race; with `grp` its group and escort
// come with it.
bool place_monster_aux(int y, int x, int r_idx, bool slp, bool grp);

// A monster of a race drawn at monster_level.
bool place_monster(int y, int x, bool slp, bool grp);

// A random monster on a random empty floor grid farther than `dis` from the
// player.
bool alloc_monster(int dis, bool slp);

// A monster of the summon kind (SUMMON_*, monsters/summon.h) near (y1, x1), awake, with its group and
// escort.
bool summon_specific(int y1, int x1, int lev, int type);

// One awake offspring next to the monster.
bool multiply_monster(int m_idx);
