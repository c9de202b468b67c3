// Small player commands: the version and the level feeling, notes, the
// message history, the character sheet with renaming and the dump, and the
// full redraw of every window.
#pragma once

#include "platform/basic_types.h"

// Modules still to come install these; while one is empty its key does
// nothing.  file_character until the character sheet and dump module exists.
extern errr (*file_character_hook)(cptr name, bool full);  // the character dump

void do_cmd_version();
void do_cmd_feeling();
void do_cmd_note();
void do_cmd_message_one();
void do_cmd_messages();
void do_cmd_change_name();
void do_cmd_redraw();
