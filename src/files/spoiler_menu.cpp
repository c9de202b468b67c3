// The spoiler menu.  (Being built: a placeholder that writes nothing, so
// the debug commands can reach it meanwhile.)
#include "files/spoilers.h"

void do_cmd_spoilers() {}
