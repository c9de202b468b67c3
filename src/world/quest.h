// The quests: four records of the levels that hold a quest monster.
//
// Only level is kept in the save file; a finished quest has level 0.
#pragma once

#include "platform/basic_types.h"

inline constexpr int MAX_QUESTS = 4;

struct quest {
	byte level;   // the quest level; 0 when none or finished
	int r_idx;
	int cur_num;
	int max_num;
};

extern quest q_list[MAX_QUESTS];
