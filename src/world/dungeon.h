// The main loop: a whole game (play_game), one level (dungeon) with its
// game turns, the energy that decides who acts, the player's turn and the
// world upkeep every tenth game turn; and the state they share: the game
// turn, the start-up flags, the seeds, the per-level flags and the energy
// table.
//
// All of it is plain global state of the one game thread.  The energy table
// is indexed by a speed value 0..199 (110 is normal speed); the loop reads it
// only through energy_gain, which keeps any speed inside that range.  A
// level's game turns always end: a run, a rest or a repeated command stops
// by being disturbed, by its own limit or with the level.
#pragma once

#include "platform/basic_types.h"

// The game turn (1 for a new character) and the turn the level was made.
extern s32b turn;
extern s32b old_turn;

// Start-up and play flags.
extern bool character_generated;  // a character exists
extern bool character_dungeon;    // the current level is complete
extern bool character_loaded;     // a character was loaded or saved
extern s16b character_icky;       // depth of screens drawn over the map
extern s16b character_xtra;       // non-zero while a game is set up or restored

// Seeds of the flavours, the town layout and the random artifacts.
extern u32b seed_flavor;
extern u32b seed_town;
extern u32b seed_randart;

// Per-level flags: set at level start, cleared when used.
extern bool shimmer_monsters;
extern bool shimmer_objects;
extern bool repair_mflag_born;
extern bool repair_mflag_nice;
extern bool repair_mflag_show;
extern bool repair_mflag_mark;

// Level generation: the levels of new monsters and objects, the level's
// interest, whether an excellent object was made, and the level feeling.
extern s16b monster_level;
extern s16b object_level;
extern s16b rating;
extern bool good_item_flag;
extern byte feeling;

// Level feelings, from none to boring.
inline constexpr byte FEELING_NONE = 0;
inline constexpr byte FEELING_BORING = 10;

// Speeds index extract_energy.
inline constexpr int MAX_SPEED = 200;
inline constexpr int SPEED_NORMAL = 110;

// Energy gained per game turn, by speed.
extern const byte extract_energy[MAX_SPEED];

// Energy gained per game turn at a speed; speeds outside 0..199 count as
// the nearest end of the table.
int energy_gain(int speed);

// How far into the game turn a creature with `energy` at `speed` is, in
// hundredths of its gain per game turn (0 when it has just reached 100).
// The monsters whose moment lies beyond the player's act before the player.
int energy_moment(int energy, int speed);

// Rest modes of p_ptr->resting besides a positive count of turns.
inline constexpr s16b REST_AS_NEEDED = -1;   // until hit and spell points are full
inline constexpr s16b REST_COMPLETE = -2;    // and every bad state is gone
// The most player turns a rest mode lasts without reaching its goal: the
// longest rest a count can ask for.
inline constexpr int REST_MODE_TURNS_MAX = 9999;

// A whole game after start-up: the character, the preference files, then
// levels until death or quitting, and the end of the game.
void play_game(bool new_game);

// A dead character of a wizard or a cheater who refuses to die lives
// again: healed, fed, marked as a cheater and sent back to the town.
void cheat_death();

// Plays the current level until it is left or the character dies.
void dungeon();

// The pieces of dungeon(), for drivers that look at the level between
// turns.  dungeon_enter_level is the level's set-up: FALSE when the
// character is already dead.  process_game_turn runs one game turn: FALSE
// once the level is being left.
bool dungeon_enter_level();
bool process_game_turn();

// The player's turn: one action that takes time (or none once the level is
// being left).
void process_player();

// The world upkeep, run on every tenth game turn.
void process_world();

// Each deferred-work word that is non-zero is served: notice, update,
// redraw, window.
void serve_deferred_work();
