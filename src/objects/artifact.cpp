// Storage of the artifacts; filled once by the data loader.
#include "objects/artifact.h"

artifact_type *a_info = nullptr;
char *a_name = nullptr;
char *a_text = nullptr;
header a_head = {};
