// The sixteen visible traps, each going off under the player.  A grid
// outside the level springs nothing, and a trap door with no floor below it
// stays shut.
#include "player/dungeon_cmds.h"

#include "magic/effects.h"
#include "magic/player_damage.h"
#include "monsters/place.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/attack.h"
#include "player/player.h"
#include "player/timed.h"
#include "world/cave.h"
#include "world/feature.h"

namespace {

// Trap features, in the order of the trap table.
enum : int {
	// The values run on from FEAT_TRAP_FIRST and are compared with the level's terrain, so
	// inserting a trap in the middle would renumber all that follow.
	TRAP_DOOR = FEAT_TRAP_FIRST,
	TRAP_PIT,
	TRAP_SPIKED_PIT,
	TRAP_POISON_PIT,
	TRAP_SUMMON_RUNE,
	TRAP_TELEPORT_RUNE,
	TRAP_FIRE,
	TRAP_ACID,
	TRAP_SLOW_DART,
	TRAP_STR_DART,
	TRAP_DEX_DART,
	TRAP_CON_DART,
	TRAP_BLIND_GAS,
	TRAP_CONFUSE_GAS,
	TRAP_POISON_GAS,
	TRAP_SLEEP_GAS,
};

constexpr int DART_POWER = 125;

bool poison_resisted()
{
	// Lasting resistance and the timed one count alike; either is enough.
	return p_ptr->resist_pois || p_ptr->oppose_pois;
}

void trap_door()
{
	// next_floor works on copies, so a refusal leaves the player's depth and location as they
	// were.
	s16b depth = p_ptr->depth;
	s16b location = p_ptr->location;
	if (!next_floor(+1, &depth, &location)) return;
	msg_print("You fall through a trap door!");
	if (p_ptr->ffall) msg_print("You float gently down to the next level.");
	else take_hit(damroll(2, 8), "a trap");
	// Committed after the fall damage, so take_hit still runs with the old depth in place.
	p_ptr->depth = depth;
	p_ptr->location = location;
	p_ptr->leaving = true;
}

// A spiked pit wounds when the player is impaled; the poisoned one poisons
// as well.
void spiked_pit(bool poisoned)
{
	msg_print("You fall into a spiked pit!");
	if (p_ptr->ffall) {
		msg_print("You float gently to the floor of the pit.");
		msg_print("You carefully avoid touching the spikes.");
		return;
	}
	// Each mishap doubles the damage. A roll of 7 stays 7 without impalement, becomes 14 with it,
	// and 28 if the poison also takes hold.
	int dam = damroll(2, 6);
	if (Rand_div(100) < 50) {
		msg_print(poisoned ? "You are impaled on poisonous spikes!" : "You are impaled!");
		dam *= 2;
		// The cut grows by 1 to dam, using the damage doubled once, before poison can double it
		// again.
		set_cut(p_ptr->cut + Rand_div(dam) + 1);
		if (poisoned) {
			if (poison_resisted()) {
				msg_print("The poison does not affect you!");
			} else {
				dam *= 2;
				set_poisoned(p_ptr->poisoned + Rand_div(dam) + 1);
			}
		}
	}
	// Damage is dealt once, at the end, when all doublings are known.
	take_hit(dam, "a trap");
}

void summon_rune(int y, int x)
{
	msg_print("You are enveloped in a cloud of smoke!");
	cave_info[y][x] &= ~CAVE_MARK;
	// The rune is removed before the monsters come, so it works only once.
	cave_set_feat(y, x, FEAT_FLOOR);
	// Three to five summonings.
	const int num = 3 + Rand_div(3);
	for (int i = 0; i < num; i++) summon_specific(y, x, p_ptr->depth, 0);
}

// The four dart traps share the hit roll and the 1d4 damage; only a dart that hits goes on to its
// special effect.
void dart(int feat)
{
	if (!check_hit(DART_POWER)) {
		msg_print("A small dart barely misses you.");
		return;
	}
	msg_print("A small dart hits you!");
	take_hit(damroll(1, 4), "a trap");
	switch (feat) {
	// Adds 20 to 39 turns to any slowness already running.
	case TRAP_SLOW_DART: set_slow(p_ptr->slow + 20 + Rand_div(20)); break;
	case TRAP_STR_DART: do_dec_stat(A_STR); break;
	case TRAP_DEX_DART: do_dec_stat(A_DEX); break;
	case TRAP_CON_DART: do_dec_stat(A_CON); break;
	default: break;
	}
}

}  // namespace

void hit_trap(int y, int x)
{
	if (!grid_in_level(y, x)) return;
	disturb(false, false);

	// Read once up front, since the summoning rune replaces the terrain of this very grid.
	const int feat = cave_feat[y][x];
	switch (feat) {
	case TRAP_DOOR: trap_door(); break;
	case TRAP_PIT:
		msg_print("You fall into a pit!");
		if (p_ptr->ffall) msg_print("You float gently to the bottom of the pit.");
		else take_hit(damroll(2, 6), "a trap");
		break;
	case TRAP_SPIKED_PIT: spiked_pit(false); break;
	case TRAP_POISON_PIT: spiked_pit(true); break;
	case TRAP_SUMMON_RUNE: summon_rune(y, x); break;
	case TRAP_TELEPORT_RUNE:
		msg_print("You hit a teleport trap!");
		teleport_player(100);
		break;
	case TRAP_FIRE:
		msg_print("You are enveloped in flames!");
		fire_dam(damroll(4, 6), "a fire trap");
		break;
	case TRAP_ACID:
		msg_print("You are splashed with acid!");
		acid_dam(damroll(4, 6), "an acid trap");
		break;
	case TRAP_SLOW_DART:
	case TRAP_STR_DART:
	case TRAP_DEX_DART:
	case TRAP_CON_DART: dart(feat); break;
	case TRAP_BLIND_GAS:
		msg_print("You are surrounded by a black gas!");
		// The gas message appears even for a resistant player; resistance only stops the effect.
		// Otherwise 25 to 74 turns are added to the present blindness.
		if (!p_ptr->resist_blind) set_blind(p_ptr->blind + 25 + Rand_div(50));
		break;
	case TRAP_CONFUSE_GAS:
		msg_print("You are surrounded by a gas of scintillating colors!");
		if (!p_ptr->resist_confu) set_confused(p_ptr->confused + 10 + Rand_div(20));
		break;
	case TRAP_POISON_GAS:
		msg_print("You are surrounded by a pungent green gas!");
		if (!poison_resisted()) set_poisoned(p_ptr->poisoned + 10 + Rand_div(20));
		break;
	case TRAP_SLEEP_GAS:
		msg_print("You are surrounded by a strange white mist!");
		// Free action prevents the sleep altogether; without it the paralysis grows by 5 to 14
		// turns.
		if (!p_ptr->free_act) set_paralyzed(p_ptr->paralyzed + 5 + Rand_div(10));
		break;
	default: break;
	}
}
