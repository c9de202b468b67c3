// Storage of the monster races; filled once by the data loader.
#include "monsters/race.h"

monster_race *r_info = nullptr;
char *r_name = nullptr;
char *r_text = nullptr;
header r_head = {};
