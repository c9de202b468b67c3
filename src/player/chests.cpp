// Chests on the floor: their traps and their contents.
#include "player/chests.h"

#include "magic/effects.h"
#include "magic/player_damage.h"
#include "monsters/place.h"
#include "objects/generate.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/chest.h"
#include "player/dungeon_cmds.h"
#include "player/player.h"
#include "player/timed.h"
#include "world/cave.h"
#include "world/dungeon.h"

#include <cstdlib>

namespace {

// A chest's objects are gold three times in four when the chest is small.
constexpr int SMALL_CHEST_SVAL_END = 4;
constexpr int SMALL_CHEST_GOLD_CHANCE = 75;

void summon_around(int y, int x)
{
	const int num = 3 + Rand_div(3);
	for (int i = 0; i < num; i++) summon_specific(y, x, p_ptr->depth, 0);
}

void needle_prick(int stat)
{
	msg_print("A small needle has pricked you!");
	take_hit(damroll(1, 4), "a poison needle");
	do_dec_stat(stat);
}

bool live_object(s16b o_idx)
{
	return o_list && o_idx > 0 && o_idx < o_max;
}

}  // namespace

byte chest_trap_bits(int pval)
{
	if (pval <= 0 || pval >= CHEST_TRAPS_SIZE) return 0;
	return chest_traps[pval];
}

s16b chest_check(int y, int x)
{
	if (!grid_in_level(y, x)) return 0;
	// A pile cannot be longer than the object list; a longer walk would be
	// going round a broken link.
	int steps = 0;
	for (s16b i = cave_o_idx[y][x]; live_object(i) && steps < o_max; i = o_list[i].next_o_idx, steps++) {
		if (o_list[i].tval == TV_CHEST) return i;
	}
	return 0;
}

void chest_trap(int y, int x, s16b o_idx)
{
	if (!live_object(o_idx)) return;
	object_type *o_ptr = &o_list[o_idx];
	if (o_ptr->pval <= 0) return;
	const byte trap = chest_trap_bits(o_ptr->pval);

	if (trap & CHEST_LOSE_STR) needle_prick(A_STR);
	if (trap & CHEST_LOSE_CON) needle_prick(A_CON);
	if (trap & CHEST_POISON) {
		msg_print("A puff of green gas surrounds you!");
		if (!(p_ptr->resist_pois || p_ptr->oppose_pois)) set_poisoned(p_ptr->poisoned + 11 + Rand_div(20));
	}
	if (trap & CHEST_PARALYZE) {
		msg_print("A puff of yellow gas surrounds you!");
		if (!p_ptr->free_act) set_paralyzed(p_ptr->paralyzed + 11 + Rand_div(20));
	}
	if (trap & CHEST_SUMMON) {
		msg_print("You are enveloped in a cloud of smoke!");
		summon_around(y, x);
	}
	if (trap & CHEST_EXPLODE) {
		msg_print("There is a sudden explosion!");
		msg_print("Everything inside the chest is destroyed!");
		o_ptr->pval = 0;
		take_hit(damroll(5, 8), "an exploding chest");
	}
}

void chest_death(int y, int x, s16b o_idx)
{
	if (!live_object(o_idx)) return;
	object_type *o_ptr = &o_list[o_idx];
	const bool small = o_ptr->sval < SMALL_CHEST_SVAL_END;
	// An empty chest (an exploded one too) holds nothing.
	const int number = o_ptr->pval ? (o_ptr->sval & 3) * 2 : 0;

	// No chest can come out of a chest.
	opening_chest = true;
	object_level = static_cast<s16b>(std::abs(o_ptr->pval) + 10);
	for (int n = 0; n < number; n++) {
		object_type forge;
		object_wipe(&forge);
		bool made;
		if (small && Rand_div(100) < SMALL_CHEST_GOLD_CHANCE) made = make_gold(&forge);
		else made = make_object(&forge, false, false);
		if (made) drop_near(&forge, -1, y, x);
	}
	object_level = p_ptr->depth;
	opening_chest = false;

	// The object list never moves, so the chest is still at o_idx.
	o_ptr->pval = 0;
	object_known(o_ptr);
}

int count_chests(int *y, int *x, bool trapped)
{
	int count = 0;
	for (int d = 0; d < 9; d++) {
		const int yy = p_ptr->py + ddy_ddd[d];
		const int xx = p_ptr->px + ddx_ddd[d];
		const s16b o_idx = chest_check(yy, xx);
		if (!o_idx) continue;
		const object_type *o_ptr = &o_list[o_idx];
		if (o_ptr->pval == 0) continue;
		if (trapped && (!object_known_p(o_ptr) || o_ptr->pval < 0 || !chest_trap_bits(o_ptr->pval))) continue;
		count++;
		*y = yy;
		*x = xx;
	}
	return count;
}
