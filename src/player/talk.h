// Talking to and giving to the special monsters next to the player.
#pragma once

void do_cmd_talk();
void do_cmd_give();
