// The pack and the equipment.
//
// Guarantees: pack slots 0..inven_cnt-1 are occupied and sorted (after the
// deferred combine and reorder have run); an emptied slot stays until it is
// optimised; inven_cnt, equip_cnt and total_weight follow every change; no
// object of kind 0 ever enters the pack.
#include "objects/pack.h"

#include "objects/desc.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "objects/value.h"
#include "platform/message.h"
#include "player/panel.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/stat_tables.h"

#include <algorithm>

namespace {

constexpr std::size_t NAME_LEN = 160;

// Names through the installed namer, so that tests may stand in for it.
void describe(char *buf, const object_type *o_ptr, int pref)
{
	if (object_desc_hook)
		object_desc_hook(buf, NAME_LEN, o_ptr, pref, ODESC_FULL);
	else
		object_desc(buf, NAME_LEN, o_ptr, pref, ODESC_FULL);
}

// A null cp_ptr or a spell_book of 0 makes this false for both objects under comparison, and
// goes_before then falls through to the tval order.
bool own_realm_book(const object_type *o_ptr)
{
	return cp_ptr && cp_ptr->spell_book && o_ptr->tval == cp_ptr->spell_book;
}

// The pack order: whether o belongs in front of q.
bool goes_before(const object_type *o, const object_type *q)
{
	const bool o_book = own_realm_book(o);
	const bool q_book = own_realm_book(q);
	if (o_book != q_book) return o_book;

	if (o->tval != q->tval) return o->tval > q->tval;

	// Objects of an unknown flavour go behind the aware ones of the same tval. This is settled
	// before sval is compared, so their place does not depend on the sval the player has yet to
	// learn. The known test below does the same for pval and value.
	if (!object_aware_p(o)) return false;
	if (!object_aware_p(q)) return true;

	if (o->sval != q->sval) return o->sval < q->sval;

	if (!object_known_p(o)) return false;
	if (!object_known_p(q)) return true;

	if (o->pval != q->pval) {
		// Rods with the smaller pval come first; staffs, wands and lights with the larger one. A
		// wand with 8 charges stands before the same wand with 3.
		if (o->tval == TV_ROD) return o->pval < q->pval;
		if (o->tval == TV_STAFF || o->tval == TV_WAND || o->tval == TV_LITE) return o->pval > q->pval;
	}

	// The comparison is strict, so equal objects do not go before one another. A new object
	// therefore lands behind its equals, and reorder_pack leaves a sorted pack alone.
	return object_value(o) > object_value(q);
}

// Where o belongs among the occupied slots below n.
int pack_place(const object_type *o, int n)
{
	int j = 0;
	for (; j < n; j++) {
		// Occupied slots run from 0 without a gap, so the first empty one ends the search. With no
		// place found among n occupied slots the result is n.
		if (!inventory[j].k_idx) break;
		if (goes_before(o, &inventory[j])) break;
	}
	return j;
}

// Whether a wielded weapon or launcher is too heavy for the player's strength.
bool too_heavy(int i)
{
	// The division drops the remainder. With hold 15, a weight of 159 gives 15 and is not too
	// heavy, while 160 gives 16 and is.
	const int hold = adj_str_hold[p_ptr->stat_ind[A_STR]];
	return hold < inventory[i].weight / 10;
}

} // namespace

int pack_limit()
{
	// A null cp_ptr counts as a class without a small pack.
	return (cp_ptr && (cp_ptr->flags & CF_SMALL_PACK)) ? 12 : INVEN_PACK;
}

char index_to_label(int i)
{
	// Letters start again at 'a' for the equipment, so a letter alone does not tell the two ranges
	// apart; the caller must know which one it means.
	if (i < INVEN_WIELD) return static_cast<char>('a' + i);
	return static_cast<char>('a' + (i - INVEN_WIELD));
}

int label_to_inven(int c)
{
	const int i = c - 'a';
	// INVEN_PACK itself passes, so an object in the overflow slot can be chosen by letter. The
	// range test must stay ahead of the read of inventory[i].
	if (i < 0 || i > INVEN_PACK) return -1;
	if (!inventory[i].k_idx) return -1;
	return i;
}

int label_to_equip(int c)
{
	const int i = c - 'a' + INVEN_WIELD;
	if (i < INVEN_WIELD || i >= INVEN_TOTAL) return -1;
	if (!inventory[i].k_idx) return -1;
	return i;
}

s16b wield_slot(const object_type *o_ptr)
{
	switch (o_ptr->tval) {
	case TV_DIGGER:
	case TV_HAFTED_WEAPON:
	case TV_POLEARM:
	case TV_SWORD: return INVEN_WIELD;
	case TV_BOW: return INVEN_SHOOT;
	// The first ring goes on the right hand. Once that is taken the answer is the left hand,
	// whether or not a ring is already there, so the caller must deal with an occupied slot.
	case TV_RING: return inventory[INVEN_RIGHT].k_idx ? INVEN_LEFT : INVEN_RIGHT;
	case TV_AMULET: return INVEN_NECK;
	case TV_LITE: return INVEN_LIGHT;
	case TV_SOFT_ARMOR:
	case TV_HARD_ARMOR:
	case TV_DRAGON_SCALE_MAIL: return INVEN_BODY;
	case TV_CLOAK:
	case TV_COSTUME: return INVEN_ABOUT;
	case TV_SHIELD: return INVEN_ARM;
	case TV_HELM:
	case TV_CROWN: return INVEN_HEAD;
	case TV_GLOVES: return INVEN_HANDS;
	case TV_BOOTS: return INVEN_FEET;
	case TV_MECHAS:
	case TV_TEMP_MECHA: return INVEN_RIDING;
	default: return -1;
	}
}

cptr mention_use(int i)
{
	switch (i) {
	case INVEN_WIELD: return too_heavy(i) ? "Just lifting" : "Wielding";
	case INVEN_SHOOT: return too_heavy(i) ? "Just holding" : "Shooting";
	case INVEN_LEFT: return "On left hand";
	case INVEN_RIGHT: return "On right hand";
	case INVEN_NECK: return "Around neck";
	case INVEN_LIGHT: return "Light source";
	case INVEN_BODY: return "On body";
	case INVEN_ABOUT: return "About body";
	case INVEN_ARM: return "On arm";
	case INVEN_HEAD: return "On head";
	case INVEN_HANDS: return "On hands";
	case INVEN_FEET: return "On feet";
	case INVEN_RIDING: return "Riding";
	default: return "In pack";
	}
}

cptr describe_use(int i)
{
	switch (i) {
	case INVEN_WIELD: return too_heavy(i) ? "just lifting" : "attacking monsters with";
	case INVEN_SHOOT: return too_heavy(i) ? "just holding" : "shooting missiles with";
	case INVEN_LEFT: return "wearing on your left hand";
	case INVEN_RIGHT: return "wearing on your right hand";
	case INVEN_NECK: return "wearing around your neck";
	case INVEN_LIGHT: return "using to light the way";
	case INVEN_BODY: return "wearing on your body";
	case INVEN_ABOUT: return "wearing on your back";
	case INVEN_ARM: return "wearing on your arm";
	case INVEN_HEAD: return "wearing on your head";
	case INVEN_HANDS: return "wearing on your hands";
	case INVEN_FEET: return "wearing on your feet";
	case INVEN_RIDING: return "Riding on";
	default: return "carrying in your pack";
	}
}

bool inven_carry_okay(const object_type *o_ptr)
{
	const int n = pack_limit();
	// The overflow slot is not counted here, so inven_carry can still take an object for which
	// this function says no.
	if (p_ptr->inven_cnt < n) return true;
	for (int j = 0; j < n; j++) {
		if (inventory[j].k_idx && object_similar(&inventory[j], o_ptr)) return true;
	}
	return false;
}

// Merges into a similar stack if there is one, else inserts at the sorted place, else uses the
// overflow slot. o_ptr must not point into the pack, since the slots may shift before it is
// copied; inven_takeoff passes a local copy for this reason.
s16b inven_carry(object_type *o_ptr)
{
	if (!o_ptr->k_idx) return -1;
	const int n = pack_limit();

	for (int j = 0; j < n; j++) {
		object_type *j_ptr = &inventory[j];
		if (!j_ptr->k_idx || !object_similar(j_ptr, o_ptr)) continue;
		object_absorb(j_ptr, o_ptr);
		// Count and weight are read from o_ptr after the merge, so this relies on object_absorb
		// leaving the incoming object as it was. inven_cnt stays, because no new slot is filled.
		p_ptr->total_weight += o_ptr->number * o_ptr->weight;
		p_ptr->update |= PU_BONUS;
		p_ptr->window |= PW_INVEN;
		return static_cast<s16b>(j);
	}

	// A count of n + 1 means that the overflow slot is occupied as well.
	if (p_ptr->inven_cnt > n) return -1;

	int i = 0;
	while (i <= n && inventory[i].k_idx) i++;
	if (i > n) return -1;

	// Below the limit the object is sorted in at once. With slots 0..4 occupied and a place of 2,
	// slots 4, 3 and 2 move to 5, 4 and 3, from the top down so that nothing is overwritten. The
	// overflow slot is used unsorted.
	if (i < n) {
		const int j = pack_place(o_ptr, n);
		for (int k = i; k > j; k--) object_copy(&inventory[k], &inventory[k - 1]);
		object_wipe(&inventory[j]);
		i = j;
	}

	object_type *slot = &inventory[i];
	object_copy(slot, o_ptr);
	// A carried object has no floor position and belongs to no floor or monster pile, so what the
	// copy brought along of these is cleared.
	slot->iy = slot->ix = 0;
	slot->marked = 0;
	slot->next_o_idx = 0;
	slot->held_m_idx = 0;

	p_ptr->total_weight += slot->number * slot->weight;
	p_ptr->inven_cnt++;
	p_ptr->update |= PU_BONUS;
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN;
	return static_cast<s16b>(i);
}

void inven_item_increase(int item, int num)
{
	object_type *o_ptr = &inventory[item];
	// num becomes the change really made, which keeps total_weight right when the count hits a
	// limit. Taking 10 from a stack of 3 gives now = 0 and num = -3.
	const int now = std::clamp(o_ptr->number + num, 0, 255);
	num = now - o_ptr->number;
	if (!num) return;
	o_ptr->number = static_cast<byte>(now);
	p_ptr->total_weight += num * o_ptr->weight;
	p_ptr->update |= PU_BONUS | PU_MANA;
	p_ptr->notice |= PN_COMBINE;
	p_ptr->window |= PW_INVEN | PW_EQUIP;
}

void inven_item_optimize(int item)
{
	object_type *o_ptr = &inventory[item];
	// Does nothing while objects are left, so callers may run it after a partial decrease without
	// testing the count themselves.
	if (!o_ptr->k_idx || o_ptr->number) return;

	if (item < INVEN_WIELD) {
		p_ptr->inven_cnt--;
		// Closes the gap by moving the later slots down one. The loop runs to INVEN_PACK and not
		// to pack_limit(), so it takes in the overflow slot of either class size. Item numbers
		// above the emptied slot are stale afterwards.
		for (int i = item; i < INVEN_PACK; i++) object_copy(&inventory[i], &inventory[i + 1]);
		object_wipe(&inventory[INVEN_PACK]);
		p_ptr->window |= PW_INVEN;
	} else {
		p_ptr->equip_cnt--;
		// An equipment slot has a fixed meaning, so it is emptied in place and nothing shifts.
		object_wipe(o_ptr);
		p_ptr->update |= PU_BONUS | PU_TORCH | PU_MANA;
		p_ptr->window |= PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
	}
}

// Must run before inven_item_optimize: a slot with a count of 0 still holds the kind and flags
// that its name is made from.
void inven_item_describe(int item)
{
	const object_type *o_ptr = &inventory[item];
	char name[NAME_LEN];
	if (o_ptr->name1 && object_known_p(o_ptr)) {
		describe(name, o_ptr, FALSE);
		msg_format("You no longer have the %s (%c).", name, index_to_label(item));
	} else {
		describe(name, o_ptr, TRUE);
		msg_format("You have %s (%c).", name, index_to_label(item));
	}
}

void inven_item_charges(int item)
{
	const object_type *o_ptr = &inventory[item];
	if (o_ptr->tval != TV_STAFF && o_ptr->tval != TV_WAND) return;
	if (!object_known_p(o_ptr)) return;
	msg_format("You have %d charge%s remaining.", o_ptr->pval, (o_ptr->pval != 1) ? "s" : "");
}

void floor_item_charges(int item)
{
	const object_type *o_ptr = &o_list[item];
	if (o_ptr->tval != TV_STAFF && o_ptr->tval != TV_WAND) return;
	if (!object_known_p(o_ptr)) return;
	msg_format("There are %d charge%s remaining.", o_ptr->pval, (o_ptr->pval != 1) ? "s" : "");
}

void floor_item_describe(int item)
{
	char name[NAME_LEN];
	describe(name, &o_list[item], TRUE);
	msg_format("You see %s.", name);
}

object_type *item_object(int item)
{
	// Number 0 is the first pack slot, so o_list[0] cannot be named this way.
	return item >= 0 ? &inventory[item] : &o_list[-item];
}

void item_decrease(int item, int amt)
{
	if (item >= 0) {
		// The order matters: the count must change before the message tells what is left, and the
		// slot must survive until the message is out.
		inven_item_increase(item, -amt);
		inven_item_describe(item);
		inven_item_optimize(item);
	} else {
		floor_item_increase(-item, -amt);
		floor_item_describe(-item);
		floor_item_optimize(-item);
	}
}

void combine_pack()
{
	bool flag = false;
	// Works from the top slot down and merges into lower ones. Closing the gap at i then moves
	// down only slots already examined, so none is skipped.
	for (int i = INVEN_PACK; i > 0; i--) {
		object_type *o_ptr = &inventory[i];
		if (!o_ptr->k_idx) continue;
		for (int j = 0; j < i; j++) {
			object_type *j_ptr = &inventory[j];
			if (!j_ptr->k_idx || !object_similar(j_ptr, o_ptr)) continue;
			flag = true;
			object_absorb(j_ptr, o_ptr);
			// total_weight is not touched, since the objects merely change slots.
			p_ptr->inven_cnt--;
			for (int k = i; k < INVEN_PACK; k++) object_copy(&inventory[k], &inventory[k + 1]);
			object_wipe(&inventory[INVEN_PACK]);
			p_ptr->window |= PW_INVEN;
			break;
		}
	}
	if (flag) msg_print("You combine some items in your pack.");
}

void reorder_pack()
{
	const int n = pack_limit();
	bool flag = false;
	for (int i = 0; i < n; i++) {
		if (!inventory[i].k_idx) continue;
		// An insertion sort: slots before i are already in order, so an object moves forward or
		// stays. A place at or beyond i means that nothing in front of it has to yield.
		const int j = pack_place(&inventory[i], n);
		if (j >= i) continue;
		flag = true;
		object_type held;
		object_copy(&held, &inventory[i]);
		for (int k = i; k > j; k--) object_copy(&inventory[k], &inventory[k - 1]);
		object_copy(&inventory[j], &held);
		p_ptr->window |= PW_INVEN;
	}
	if (flag) msg_print("You reorder some items in your pack.");
}

s16b inven_takeoff(int item, int amt)
{
	object_type *o_ptr = &inventory[item];
	if (amt < 1 || !o_ptr->k_idx) return -1;
	amt = std::min<int>(amt, o_ptr->number);

	// The copy and its name are made first, because the decrease and optimise below may wipe the
	// slot.
	object_type copy;
	object_copy(&copy, o_ptr);
	copy.number = static_cast<byte>(amt);
	char name[NAME_LEN];
	describe(name, &copy, TRUE);

	cptr act = "You were wearing";
	if (item == INVEN_WIELD) act = "You were wielding";
	else if (item == INVEN_SHOOT || item == INVEN_LIGHT) act = "You were holding";
	else if (item == INVEN_RIDING) act = "You were riding";

	inven_item_increase(item, -amt);
	inven_item_optimize(item);

	// The decrease above took the weight off and inven_carry adds it again, so the total is
	// unchanged unless the object ends up on the floor.
	const s16b slot = inven_carry(&copy);
	if (slot < 0) {
		// Even the overflow slot is taken: the object must not vanish.
		msg_format("%s %s.", act, name);
		drop_near(&copy, 0, p_ptr->py, p_ptr->px);
	} else {
		msg_format("%s %s (%c).", act, name, index_to_label(slot));
	}

	if (item == INVEN_RIDING) prt_hp();
	return slot;
}

void inven_drop(int item, int amt)
{
	if (amt < 1 || !inventory[item].k_idx) return;
	amt = std::min<int>(amt, inventory[item].number);

	if (item >= INVEN_WIELD) {
		item = inven_takeoff(item, amt);
		// A negative slot also covers the case where inven_takeoff has already dropped the object
		// at the player's feet, so there is nothing left to drop.
		if (item < 0) return;
	}

	// From here item is a pack slot, even for something that was worn. It may have joined a larger
	// stack there, and amt keeps the drop to the number asked for.
	object_type copy;
	object_copy(&copy, &inventory[item]);
	copy.number = static_cast<byte>(amt);
	char name[NAME_LEN];
	describe(name, &copy, TRUE);
	msg_format("You drop %s (%c).", name, index_to_label(item));

	drop_near(&copy, 0, p_ptr->py, p_ptr->px);

	item_decrease(item, amt);
}
