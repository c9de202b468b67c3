// Experience, level changes and the magic knight's growing sword.
//
// Guarantees: after check_experience, 0 <= exp <= max_exp <= PY_MAX_EXP,
// the level matches exp (within 1..PY_MAX_LEVEL) and max_lev matches
// max_exp and is never below the level.  Each level gained is announced
// once, in increasing order.  The sword growth only ever replaces the class
// sword itself: any other wielded weapon is taken off first, into the pack
// or onto the floor.
#include "player/exp.h"

#include "magic/object_area_magic.h"
#include "objects/ego.h"
#include "objects/inventory.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/stat_tables.h"

#include <algorithm>
#include <cstdint>


namespace {

constexpr u32b LEVEL_UPDATE = PU_BONUS | PU_HP | PU_MANA | PU_SPELLS;
constexpr u32b LEVEL_REDRAW = PR_TITLE | PR_LEV;
constexpr u32b LEVEL_WINDOW = PW_PLAYER_0 | PW_PLAYER_1;

void note_level_change()
{
	p_ptr->update |= LEVEL_UPDATE;
	p_ptr->redraw |= LEVEL_REDRAW;
	p_ptr->window |= LEVEL_WINDOW;
	handle_stuff();
}

// The class sword, in every size it grows to (the save upgrade of old
// characters reaches the last one).
constexpr int SV_CLASS_SWORD_LAST = SV_SWORD_31 + PY_MAX_LEVEL / 10;

bool is_class_sword(const object_type *o_ptr)
{
	return o_ptr->k_idx && o_ptr->tval == TV_SWORD && o_ptr->sval >= SV_SWORD_31 &&
	       o_ptr->sval <= SV_CLASS_SWORD_LAST;
}

int groove_ego(int groove)
{
	switch (groove) {
	case GROOVE_FIRE: return EGO_GROOVE_FIRE;
	case GROOVE_WATER: return EGO_GROOVE_WATER;
	case GROOVE_WIND: return EGO_GROOVE_WIND;
	case GROOVE_METAL: return EGO_GROOVE_METAL;
	case GROOVE_DRUNK: return EGO_GROOVE_DRUNK;
	case GROOVE_SAND: return EGO_GROOVE_SAND;
	default: return 0;
	}
}

// A new highest level n of a magic knight.
void grow_class_sword(int n)
{
	object_type *o_ptr = &inventory[INVEN_WIELD];
	s16b bonus = static_cast<s16b>(n / 2);

	if (is_class_sword(o_ptr)) o_ptr->to_h = o_ptr->to_d = o_ptr->to_a = bonus;

	if (n == 10 || n == 20 || n == 30 || n == 40) {
		s16b k_idx = lookup_kind(TV_SWORD, n / 10 + SV_SWORD_31);
		if (!k_idx) return;

		// Another weapon in the hand is the player's own: it goes to the
		// pack (or to the floor when the pack is full), never overwritten.
		if (o_ptr->k_idx && !is_class_sword(o_ptr)) {
			inven_takeoff(INVEN_WIELD, o_ptr->number);
			if (o_ptr->k_idx) return;
		}

		object_type sword;
		object_prep(&sword, k_idx);
		sword.pval = static_cast<s16b>(n / 10 + 1);
		sword.to_h = sword.to_d = sword.to_a = bonus;
		sword.name2 = static_cast<byte>(groove_ego(p_ptr->pgroove));

		s32b old_weight = o_ptr->k_idx ? o_ptr->weight * o_ptr->number : 0;
		if (!o_ptr->k_idx) p_ptr->equip_cnt++;
		p_ptr->total_weight += sword.weight * sword.number - old_weight;
		object_copy(o_ptr, &sword);
		p_ptr->window |= PW_EQUIP;
	}

	if (n == PY_MAX_LEVEL && o_ptr->k_idx) uncurse_object(o_ptr);
}

s32b clamp_exp(s32b v)
{
	return std::clamp<s32b>(v, 0, PY_MAX_EXP);
}

// Adds without leaving the 32-bit range; check_experience clamps further.
s32b add_exp(s32b a, s32b b)
{
	std::int64_t sum = static_cast<std::int64_t>(a) + b;
	sum = std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX);
	return static_cast<s32b>(sum);
}

}  // namespace

s32b player_exp_for_level(int lev)
{
	if (lev < 2) return 0;
	lev = std::min(lev, PY_MAX_LEVEL + 1);
	return player_exp[lev - 2] * p_ptr->expfact / 100;
}

void gain_exp(s32b amount)
{
	p_ptr->exp = add_exp(p_ptr->exp, amount);
	if (p_ptr->exp < p_ptr->max_exp) p_ptr->max_exp = add_exp(p_ptr->max_exp, amount / 10);
	check_experience();
}

void lose_exp(s32b amount)
{
	if (amount > p_ptr->exp) amount = p_ptr->exp;
	p_ptr->exp = add_exp(p_ptr->exp, -amount);
	check_experience();
}

void check_experience()
{
	p_ptr->exp = clamp_exp(p_ptr->exp);
	p_ptr->max_exp = clamp_exp(p_ptr->max_exp);
	p_ptr->max_exp = std::max(p_ptr->max_exp, p_ptr->exp);

	p_ptr->redraw |= PR_EXP;
	handle_stuff();

	while (p_ptr->lev > 1 && p_ptr->exp < player_exp_for_level(p_ptr->lev)) {
		p_ptr->lev--;
		note_level_change();
	}

	while (p_ptr->lev < PY_MAX_LEVEL && p_ptr->exp >= player_exp_for_level(p_ptr->lev + 1)) {
		p_ptr->lev++;
		if (p_ptr->pclass == CLASS_MAGIC_KNIGHT && p_ptr->lev > p_ptr->max_lev)
			grow_class_sword(p_ptr->lev);
		p_ptr->max_lev = std::max(p_ptr->max_lev, p_ptr->lev);
		message_format(MSG_LEVEL, p_ptr->lev, "Welcome to level %d.", p_ptr->lev);
		note_level_change();
	}

	while (p_ptr->max_lev < PY_MAX_LEVEL &&
	       p_ptr->max_exp >= player_exp_for_level(p_ptr->max_lev + 1)) {
		p_ptr->max_lev++;
		note_level_change();
	}
}
