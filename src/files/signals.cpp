// The process-level services that have nothing to do here: no privileges to
// change, no job control of our own, and play allowed at any hour.
#include "files/signals.h"

void safe_setuid_drop() {}
void safe_setuid_grab() {}
// The text display module handles suspending itself.
void signals_ignore_tstp() {}
void signals_handle_tstp() {}
errr check_time_init() { return 0; }
errr check_load_init() { return 0; }
errr check_time() { return 0; }
errr check_load() { return 0; }
void signals_init() {}
