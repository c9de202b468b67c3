// The high-score file's record and the state of the score file while a game
// ends.
//
// "scores.raw" is up to MAX_HISCORES records of 132 bytes in rank order,
// with no header.  Every field is zero-terminated text, so the record is
// written and read as it stands, and comparing two pts fields byte by byte
// orders them by points.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>

inline constexpr int MAX_HISCORES = 100;

// Bits of the player's noscore word.
inline constexpr u16b NOSCORE_WIZARD_MODE = 0x0002;   // wizard mode was entered
inline constexpr u16b NOSCORE_DEBUG_COMMANDS = 0x0008; // a debug command was used
inline constexpr u16b SCORE_NOSCORE_WIZARD = 0x000F;
inline constexpr u16b SCORE_NOSCORE_BORG = 0x00F0;

// One record of the high-score file.
struct high_score {
	char what[8];     // version text
	char pts[10];     // points, right-aligned in 9 characters
	char gold[10];
	char turns[10];
	char day[10];     // "@YYYYMMDD"
	char who[16];     // the character's name
	char uid[8];      // the player's user number (always 0 here)
	char sex[2];      // "m" or "f"
	char p_r[3];      // race index
	char p_c[3];      // class index
	char cur_lev[4];
	char cur_dun[4];
	char cur_loc[4];  // location at death
	char max_lev[4];
	char max_dun[4];
	char how[32];     // cause of death
};

static_assert(sizeof(high_score) == 132, "score file record");
static_assert(offsetof(high_score, pts) == 8);
static_assert(offsetof(high_score, who) == 48);
static_assert(offsetof(high_score, uid) == 64);
static_assert(offsetof(high_score, sex) == 72);
static_assert(offsetof(high_score, cur_lev) == 80);
static_assert(offsetof(high_score, max_dun) == 96);
static_assert(offsetof(high_score, how) == 100);

// The player's user number written into score records; nothing sets it on
// this platform, so it stays 0.
extern int player_uid;

// The open score file while the game ends (-1 when closed), and the slot the
// new entry went to (-1 for none).
extern int highscore_fd;
extern int score_idx;
