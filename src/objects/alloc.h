// The allocation tables: object kinds, ego types and monster races sorted by
// level, from which every random draw is made.
//
// Built at start-up from the info arrays; one record type serves all three.
#pragma once

#include "platform/basic_types.h"

struct alloc_entry {
	s16b index;  // the kind, ego type or monster race
	byte level;  // its depth
	byte prob1;  // base chance
	byte prob2;  // chance under the current filter
	byte prob3;  // chance in the current draw
	u16b total;
};

extern alloc_entry *alloc_kind_table;
extern s16b alloc_kind_size;
extern alloc_entry *alloc_ego_table;
extern s16b alloc_ego_size;
extern alloc_entry *alloc_race_table;
extern s16b alloc_race_size;

// Filters applied by get_obj_num_prep and get_mon_num_prep (null: none).
extern bool (*get_obj_num_hook)(int k_idx);
extern bool (*get_mon_num_hook)(int r_idx);
