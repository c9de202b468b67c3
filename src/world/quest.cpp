// The quest table; character creation sets the quest levels.
#include "world/quest.h"

quest q_list[MAX_QUESTS];
