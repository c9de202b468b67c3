// The character's name and the file names derived from it.  A name that
// could not make a safe file name never gets past process_player_name: the
// program ends before any window or file exists.
#pragma once

#include "platform/basic_types.h"

// The longest name a character may have (the field holds one more byte).
inline constexpr int PLAYER_NAME_MAX = 15;
// The longest base name, used for the save file and the player's own files.
inline constexpr int PLAYER_BASE_NAME_MAX = 8;

// Checks op_ptr->full_name and derives op_ptr->base_name; with `sf` TRUE the
// save-file path too.  An empty name becomes a random one; a name that is
// too long or holds a control character ends the program.
void process_player_name(bool sf);

// Puts a random name, fitting the character's race and sex, into
// op_ptr->full_name.
void generate_name();

// Asks for a new name with the current one as the default; Escape keeps
// the old name.
void get_name();
