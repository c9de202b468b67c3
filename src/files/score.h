// The high-score file "scores.raw" of the apex directory: its record, the
// entry of a finished game, the predicted place of a living character and
// the Hall of Fame screens.
//
// The file is up to MAX_HISCORES records of 132 bytes in rank order, with no
// header.  Every field is zero-terminated text, so the record is written and
// read as it stands, and comparing two pts fields byte by byte orders them
// by points.
//
// Guarantees: a record read from the file has a zero at the end of every
// field and its numbers are only used after range checks, so a damaged file
// can never make the game read past a field or a name table.  A new entry
// replaces the file as a whole (a complete new file renamed over the old
// one), so an entry that fails for any reason leaves the old file exactly
// as it was.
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

// The points of the character: max_exp + 100 x max_depth.
long total_points();

// Positions highscore_fd at record i; 0 on success.
errr highscore_seek(int i);
// Reads the record at the current position; non-zero at the end of the file.
// Every field of the record comes back zero-terminated.
errr highscore_read(high_score *score);
// Writes a record at the current position; 0 on success.
errr highscore_write(const high_score *score);
// The slot a new record would take: after every record with as many points
// or more, never above MAX_HISCORES - 1; -1 when the file is not open or
// cannot be read from its start.
int highscore_where(const high_score *score);
// Enters a record at its slot, the later records moving down by one (the
// last of a full file is dropped).  The slot, or -1 when it failed; the old
// file is then untouched.  Afterwards highscore_fd is the new file.
int highscore_add(const high_score *score);

// Enters the dead character into the open score file unless it may not be
// scored (wizard, borg, cheats, interrupted or quit); sets score_idx.
void enter_score();
// Shows where the living character would stand among the scores.
void predict_score();

// Shows records from..to-1 of the open file, five to a page; the record at
// `note` is highlighted; with a `score`, that record is shown at position
// `note` as an extra entry before the file's own record of that slot.
void display_scores_aux(int from, int to, int note, const high_score *score);
// The -s command: shows the records from..to-1 of "scores.raw" and ends the
// program.
[[noreturn]] void display_scores(int from, int to);

// `str` (cut to 31 characters) centred in 31 columns into `buf`.
void center_string(char *buf, std::size_t max, cptr str);
