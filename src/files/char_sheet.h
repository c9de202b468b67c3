// Fixed tables of the character sheet and the character dump: the flag grid
// and the lines for solved quests.
#pragma once

#include "platform/basic_types.h"
#include "player/player.h"

// The flag grid: four groups of eight rows.  Group g tests object flag word
// display_player_flag_set[g] (1, 2 or 3), row y the bit
// display_player_flag_head[g] << y, labelled display_player_flag_names[g][y].
inline constexpr int PLAYER_FLAG_GROUPS = 4;
inline constexpr int PLAYER_FLAG_ROWS = 8;
extern const byte display_player_flag_set[PLAYER_FLAG_GROUPS];
extern const u32b display_player_flag_head[PLAYER_FLAG_GROUPS];
extern const cptr display_player_flag_names[PLAYER_FLAG_GROUPS][PLAYER_FLAG_ROWS];

// The dump's line for each finished entry of normal_quests.
extern const cptr solved_quests[MAX_NORMAL_QUESTS];

// The colour the last likert call chose for its word.
extern byte likert_color;

// The rating word of skill value x against step y (a step of 0 or less
// counts as 1); sets likert_color.
cptr likert(int x, int y);

// The glyphs of the equipment slots in one row from (y, x); an empty slot
// leaves its cell as it was.
void display_player_equippy(int y, int x);
// The grid of resistances and abilities of every equipment slot and of the
// character (rows 11 to 21).
void display_player_flag_info();
// The whole character sheet on the current term: page 0 the identity,
// stats, abilities, skills and history; any other mode the equipment page.
// A missing race, class or sex draws as blank.
void display_player(int mode);
