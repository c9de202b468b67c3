// The save file's path and whether the game has just been saved.
//
// savefile is empty until the player's name is known; an empty path makes
// loading start a new character.
#pragma once

#include "platform/basic_types.h"

inline constexpr int SAVEFILE_LEN = 1024;

// Numbers the save file stores as markers: the random-artifact format word,
// the slot number that introduces the pending delivery in the inventory
// block, the slot number that ends that block, and the most messages kept
// when compress_savefile is on.
inline constexpr u32b RANDART_VERSION = 62;
inline constexpr u16b SAVE_SLOT_DELIVERY = 999;
inline constexpr u16b SAVE_SLOT_END = 0xFFFF;
inline constexpr int SAVE_COMPRESSED_MESSAGES = 40;

extern char savefile[SAVEFILE_LEN];

// Set by a successful save; cleared when the key reader next waits for a key.
extern bool character_saved;

// Writes the save file and replaces the old one; sets character_saved and
// character_loaded on success.
bool save_player();
// True when play may go on, whether or not a character was loaded
// (character_loaded tells which); false on a read error.
bool load_player();
