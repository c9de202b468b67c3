// The hooks of the commands still to be written; each starts as the plain
// refusal, which spends no time.
#include "world/command_hooks.h"

#include "platform/message.h"
#include "player/player.h"

void command_not_available()
{
	msg_print("That command is not available yet.");
	p_ptr->energy_use = 0;
}


