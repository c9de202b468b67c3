// The monsters' turn.  (Being built: placeholders in which no monster
// acts, so the game loop can run meanwhile.)
#include "monsters/monster_turn.h"

void process_monsters(byte, int) {}
void process_monster(int) {}
int compare_monsters(const monster_type *, const monster_type *) { return 0; }
errr get_rnd_line(cptr, int, char *output)
{
	if (output) output[0] = '\0';
	return -1;
}
