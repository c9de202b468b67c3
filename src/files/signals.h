// Process-level services that have nothing to do on this system: the
// program runs with the user's own privileges and plays at any hour.
#pragma once

#include "platform/basic_types.h"

void safe_setuid_drop();
void safe_setuid_grab();
void signals_ignore_tstp();
void signals_handle_tstp();
errr check_time_init();
errr check_load_init();
// Play is always allowed: both return 0.
errr check_time();
errr check_load();

// Installs the signal handlers.  (Being built: a placeholder that installs
// none.)
void signals_init();
