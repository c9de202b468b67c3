// The starting kit of a new character and the stores of a new game.
//
// Every kit object is aware and known, so the new character recognises all
// it starts with; a kit entry whose kind the object file lacks gives
// nothing rather than an empty object.
#include "player/birth.h"

#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/store.h"
#include "objects/tval.h"
#include "platform/rand.h"
#include "player/race_class.h"

namespace {

// The magic knight's sword takes the ego type of its fighting style.
constexpr byte magic_knight_ego[MAX_GROOVES] = {
	74,  // GROOVE_FIRE
	72,  // GROOVE_WATER
	75,  // GROOVE_WIND
	73,  // GROOVE_METAL
	76,  // GROOVE_DRUNK
	69,  // GROOVE_SAND
};

// Turns a freshly prepared object into a known one of a known kind.
void make_known(object_type *o_ptr)
{
	object_aware(o_ptr);
	object_known(o_ptr);
}

// A stack of `number` of the kind (tval, sval) into the pack.
void carry_kit(int tval, int sval, int number, s16b pval, bool set_pval)
{
	const s16b k_idx = lookup_kind(tval, sval);
	if (!k_idx) return;
	object_type item{};
	object_prep(&item, k_idx);
	item.number = static_cast<byte>(number);
	if (set_pval) item.pval = pval;
	make_known(&item);
	inven_carry(&item);
}

void outfit_common()
{
	carry_kit(TV_FOOD, SV_FOOD_35, 3 + Rand_div(5), 0, false);
	carry_kit(TV_FOOD, SV_FOOD_38, 1 + Rand_div(3), 0, false);
	const int torches = 3 + Rand_div(5);
	const s16b fuel = static_cast<s16b>(1500 + 500 * Rand_div(5));
	carry_kit(TV_LITE, SV_LITE_TORCH, torches, fuel, true);
}

// The magic knight starts wielding the class sword of its style.
void outfit_magic_knight()
{
	const s16b k_idx = lookup_kind(TV_SWORD, SV_SWORD_31);
	if (!k_idx) return;
	object_type sword{};
	object_prep(&sword, k_idx);
	sword.number = 1;
	sword.pval = 1;
	if (p_ptr->pgroove < MAX_GROOVES) sword.name2 = magic_knight_ego[p_ptr->pgroove];
	make_known(&sword);
	object_copy(&inventory[INVEN_WIELD], &sword);
	p_ptr->equip_cnt++;
	p_ptr->total_weight += sword.weight;
}

void outfit_class_items()
{
	for (const start_item &e : cp_ptr->start_items) {
		if (!e.tval) continue;
		const s16b k_idx = lookup_kind(e.tval, e.sval);
		if (!k_idx) continue;
		object_type item{};
		object_prep(&item, k_idx);
		item.number = static_cast<byte>(e.min + Rand_div(e.max - e.min + 1));
		make_known(&item);
		inven_carry(&item);
	}
}

}  // namespace

void player_outfit()
{
	outfit_common();
	if (p_ptr->pclass == CLASS_MAGIC_KNIGHT) outfit_magic_knight();
	outfit_class_items();
}

void birth_stores()
{
	for (int n = 0; n < MAX_STORES; n++) {
		store_init(n);
		if (n == STORE_HOME) continue;
		for (int i = 0; i < 10; i++) store_maint(n);
	}
}
