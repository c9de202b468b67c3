// The commands whose handlers do not exist yet, each reached through a hook
// named after its handler.
//
// Every hook starts as command_not_available, which says so and takes no
// game time, so no key of the command table is ever silently dead.  When a
// handler is written, its command table entry calls it directly and its hook
// is deleted from here.
#pragma once

// "That command is not available yet." on the top line; no time passes.
void command_not_available();


// The magic of each class (the m key).
