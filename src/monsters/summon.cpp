// Storage of the kin-summon glyph.
#include "monsters/summon.h"

char summon_kin_type = 0;
