// The field-of-view template, filled once at start-up.
#include "world/view.h"

vinfo_type vinfo[VINFO_MAX_GRIDS];
