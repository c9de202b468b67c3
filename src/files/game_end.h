// The end of a game, and the save and quit commands.
//
// Guarantees: close_game does its work once per run; a second call, as
// when an interrupt ends a game that is already ending, returns at once.
// The tombstone's lines never pass the stone, however long the cause of
// death.  Typed dump names stay inside the user directory.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

#include <cstdint>

// Interrupts since the key reader last waited for a key.
extern s16b signal_count;

// The time of death, in seconds since the epoch (as sys_time_seconds gives).
extern std::int64_t death_time;

// Set when close_game begins; it is never cleared within a run.
extern bool close_game_started;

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
// ^S: saves and goes on; takes no game time.
void do_cmd_save_game();
// Q: after the questions, ends the character as "Quitting".
void do_cmd_suicide();

// The screens of a death, each drawn on a cleared screen: the winner's
// crown (which also crowns the character: gold, level and the cause "Ripe
// Old Age") and the tombstone with the time of death.
void show_crown();
void print_tomb();

// Makes every object of the pack, the equipment and the home known and
// fully identified.
void know_everything();

// The post-mortem menu, until the player agrees to quit.
void death_menu();

// ---------------------------------------------------------------------------
// The post-mortem review and the dump it writes start as the character
// sheet's show_info and file_character; tests put their own in place.
extern void (*show_info_fn)();
extern errr (*file_character_fn)(cptr name, bool full);
