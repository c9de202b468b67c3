// Character creation: the questions, the stats (bought or rolled), the
// birth values, the starting kit and the stores of a new game.
//
// player_birth returns only with an accepted character; 'S' at any prompt
// starts over from a cleared record and 'Q' ends the program.  Every loop of
// the creation ends whatever the data files hold: a race that marks no
// class, a hit die of 0 or a history chart without a matching roll never
// hangs it.
#pragma once

#include "platform/basic_types.h"
#include "player/player.h"

// Cost of a stat of 10 to 18 (index 0 to 8) when stats are bought, and the
// budget for all six.
inline constexpr int BIRTH_STAT_COST_MAX = 9;
inline constexpr int BIRTH_POINT_BUDGET = 48;

extern const int birth_stat_costs[BIRTH_STAT_COST_MAX];

// The stats of the last roll with race and class bonuses applied; the gold
// rule and the auto-roller read them.  (Creation's own values, not the
// player record's member of the same name.)
extern s16b stat_use[A_MAX];

// The whole creation of a new character.
void player_birth();

// The rolling screens, roller and auto-roller: TRUE when the roll is
// accepted, FALSE for 'S'.
bool player_birth_aux_3();

// Clears the player record, the pack and the per-game knowledge of
// artifacts, quests, object kinds and monster races.
void player_wipe();

// The steps of a roll.
void get_stats();
s16b adjust_stat(int value, int amount, bool auto_roll);
void get_extra();
void get_ahw();
void get_history();
// Gold of a rolled character, from the social class and the rolled stats.
void get_money();

// The starting kit of the character's class, and the stores of a new game.
void player_outfit();
void birth_stores();
