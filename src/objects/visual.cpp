// Storage of the class colours and the misc visual table; reset_visuals and
// the preference files fill them.
#include "objects/visual.h"

byte tval_to_attr[TVAL_ATTR_MAX] = {};
byte misc_to_attr[MISC_VISUAL_MAX] = {};
char misc_to_char[MISC_VISUAL_MAX] = {};
