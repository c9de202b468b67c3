// The feature table; null until the terrain file is loaded.
#include "world/feature.h"

header f_head;
feature_type *f_info = nullptr;
char *f_name = nullptr;
char *f_text = nullptr;
