// Small player commands: the version and the level feeling, notes, the
// message history, the character sheet with renaming and the dump, and the
// full redraw of every window.
#pragma once

#include "platform/basic_types.h"

void do_cmd_version();
void do_cmd_feeling();
void do_cmd_note();
void do_cmd_message_one();
void do_cmd_messages();
void do_cmd_change_name();
void do_cmd_redraw();
