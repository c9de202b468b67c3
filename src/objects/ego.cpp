// Storage of the ego types; filled once by the data loader.
#include "objects/ego.h"

ego_item_type *e_info = nullptr;
char *e_name = nullptr;
char *e_text = nullptr;
header e_head = {};
