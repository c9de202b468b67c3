// Storage of the level's monster list and its bookkeeping.
//
// m_list itself is allocated at start-up from the limits record; until then
// it is null and the counters describe an empty level.
#include "monsters/monster.h"

monster_type *m_list = nullptr;
s16b m_max = 1;
s16b m_cnt = 0;
s16b num_repro = 0;
