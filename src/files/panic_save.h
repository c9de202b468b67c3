// The emergency save of a program that is going down.
//
// Guarantees: a panic save writes whatever state the program holds at that
// moment, which may be the very state that made it fail.  So before it
// replaces the save file, the file as it stood (the last save the game
// made in good order) is kept beside it as "<save file>.bak", whole or not
// at all; a failure to keep it never stops the panic save itself.  Only
// system calls that may run inside a signal handler are used for that copy.
// Ordinary saves (save_player) keep no copy of their own.
#pragma once

#include "platform/basic_types.h"

// The suffix of the kept copy of the last good save.
inline constexpr cptr PANIC_BACKUP_SUFFIX = ".bak";

// Copies the save file to "<save file>.bak" (through a temporary file
// renamed into place); false when there is no save file or the copy failed.
bool keep_last_good_save();

// Keeps the last good save, marks the character as panic-saved (panic_save
// 1, died_from "(panic save)") and saves it; true when the save succeeded.
bool panic_save_player();

// An emergency save and exit from anywhere (nothing calls it at present):
// without a character to save, or right after a save, it only ends the
// program with "panic"; otherwise the character is panic-saved (a character
// with negative hit points is marked alive, so it is not lost) and the
// program ends with "panic save succeeded!" or "panic save failed!".
[[noreturn]] void exit_game_panic();
