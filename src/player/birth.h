// Character creation's point costs for bought stats.
#pragma once

// Cost of a stat of 10 to 18 (index 0 to 8) when stats are bought, and the
// budget for all six.
inline constexpr int BIRTH_STAT_COST_MAX = 9;
inline constexpr int BIRTH_POINT_BUDGET = 48;

extern const int birth_stat_costs[BIRTH_STAT_COST_MAX];

// The whole creation of a new character.
void player_birth();
