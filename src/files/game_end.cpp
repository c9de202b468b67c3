// The end-of-game state.
#include "files/game_end.h"

s16b signal_count = 0;
std::int64_t death_time = 0;
