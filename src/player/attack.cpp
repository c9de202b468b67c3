// Melee combat.  (Being built: a placeholder that does not fight, so
// walking into a monster can be built meanwhile.)
#include "player/attack.h"

#include "platform/rand.h"
#include "player/player.h"

void py_attack(int, int) {}

bool check_hit(int power)
{
	const int k = Rand_div(100);
	if (k < 10) return k < 5;
	const int ac = p_ptr->ac + p_ptr->to_a;
	if (power <= 0) return false;
	return Rand_div(power) + 1 >= ac * 3 / 4;
}
