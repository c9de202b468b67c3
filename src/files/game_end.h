// State of the end of a game: the interrupt count, the time of death and the
// keys of the post-mortem menu.
#pragma once

#include "platform/basic_types.h"

#include <cstdint>

// Interrupts since the key reader last waited for a key.
extern s16b signal_count;

// The time of death, in seconds since the epoch (as sys_time_seconds gives).
extern std::int64_t death_time;

// Keys of the post-mortem menu; each letter is accepted in either case.
inline constexpr char DEATH_KEY_INFO = 'i';
inline constexpr char DEATH_KEY_MESSAGES = 'm';
inline constexpr char DEATH_KEY_FILE = 'f';
inline constexpr char DEATH_KEY_SCORES = 'v';
inline constexpr char DEATH_KEY_EXAMINE = 'x';
inline constexpr char DEATH_KEY_QUIT = 27;  // Escape

// The end of the game: a save for the living, the tombstone, scores and the
// post-mortem menu for the dead.  Called once when the level loop ends.
void close_game();
void do_cmd_save_game();
void do_cmd_suicide();
