// The prompt for the character's name.  A new name passes the same checks
// as one given on the command line before it is kept.
#include "files/player_name.h"

#include "platform/prompt.h"
#include "player/player.h"

#include <cstring>

void get_name()
{
	char name[PLAYER_NAME_MAX + 1];
	std::memcpy(name, op_ptr->full_name, sizeof(name) - 1);
	name[sizeof(name) - 1] = '\0';
	if (!get_string("Enter a name for your character: ", name, sizeof(name))) return;
	std::memcpy(op_ptr->full_name, name, sizeof(name));
	process_player_name(false);
}
