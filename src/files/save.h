// The save file's path and whether the game has just been saved.
//
// savefile is empty until the player's name is known; an empty path makes
// loading start a new character.
#pragma once

#include "platform/basic_types.h"

inline constexpr int SAVEFILE_LEN = 1024;

extern char savefile[SAVEFILE_LEN];

// Set by a successful save; cleared when the key reader next waits for a key.
extern bool character_saved;
