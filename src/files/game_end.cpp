// The end-of-game state.
#include "files/game_end.h"

s16b signal_count = 0;
std::time_t death_time = 0;
