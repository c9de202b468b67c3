// The graphical display module (an Allegro window).
#pragma once

#include "platform/basic_types.h"

// Starts the module; non-zero when it cannot run here.
errr init_dos();
