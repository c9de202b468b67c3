// The main loop's and the level's shared state: the game turn, the
// start-up flags, the seeds, the per-level flags and the energy table.
//
// All of it is plain global state of the one game thread.  The energy table
// is indexed by a speed value 0..199 (110 is normal speed); callers keep
// speeds inside that range.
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
