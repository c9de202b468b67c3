// Storage of the object kinds; filled once by the data loader.
#include "objects/kind.h"

object_kind *k_info = nullptr;
char *k_name = nullptr;
char *k_text = nullptr;
header k_head = {};
