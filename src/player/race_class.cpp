// The race, class and history tables and the current rows.
//
// The tables are filled from the data files at start-up; the sex table is
// the game's own and never changes.
#include "player/race_class.h"

header p_head;
player_race *p_info = nullptr;
char *p_name = nullptr;
char *p_text = nullptr;

header c_head;
player_class *c_info = nullptr;
char *c_name = nullptr;
char *c_text = nullptr;

header h_head;
hist_type *h_info = nullptr;
char *h_text = nullptr;

// The names are the game's; the data files never name the sexes.
const player_sex sex_info[MAX_SEXES] = {
	{"Female", "Queen"},
	{"Male", "King"},
};

const player_race *rp_ptr = nullptr;
const player_class *cp_ptr = nullptr;
const player_sex *sp_ptr = nullptr;
