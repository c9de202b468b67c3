// The knowledge command: what the player knows of the artifacts, the unique
// monsters and the flavoured object kinds, each list shown in the help
// viewer from a temporary file that is deleted afterwards.
#pragma once

void do_cmd_knowledge();
