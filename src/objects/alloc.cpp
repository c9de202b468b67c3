// Storage of the three allocation tables and their filters.
#include "objects/alloc.h"

alloc_entry *alloc_kind_table = nullptr;
s16b alloc_kind_size = 0;
alloc_entry *alloc_ego_table = nullptr;
s16b alloc_ego_size = 0;
alloc_entry *alloc_race_table = nullptr;
s16b alloc_race_size = 0;

bool (*get_obj_num_hook)(int k_idx) = nullptr;
bool (*get_mon_num_hook)(int r_idx) = nullptr;
