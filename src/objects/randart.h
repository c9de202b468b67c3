// Random artifacts built from the artifact seed, with generated names.
#pragma once

#include "platform/basic_types.h"

// Rebuilds the names and, with full, the artifacts themselves; 0.
errr do_randart(u32b randart_seed, bool full);
