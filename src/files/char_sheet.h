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
