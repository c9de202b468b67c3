// Picking up what lies on the player's grid.
//
// Guarantees: the next object of the pile is read before an object may be
// deleted; an object goes into the pack only when the pack can take it, and
// one the pack refuses after all stays on the floor; the floor choice loop
// ends when the player cancels or nothing that fits is left.
#include "player/move.h"

#include "files/options.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/quark.h"
#include "player/player.h"
#include "world/cave.h"

#include <cstring>
#include <vector>

namespace {

void describe(char (&buf)[OBJECT_DESC_MAX], const object_type *o_ptr)
{
	object_desc(buf, sizeof(buf), o_ptr, 1, ODESC_FULL);
}

bool wants_pickup(const object_type *o_ptr)
{
	if (!o_ptr->note) return false;
	cptr s = quark_str(static_cast<s16b>(o_ptr->note));
	return s && std::strstr(s, "=g");
}

void take_gold(int o_idx)
{
	const object_type *o_ptr = &o_list[o_idx];
	char o_name[OBJECT_DESC_MAX];
	describe(o_name, o_ptr);
	msg_format("You have found %ld gold pieces worth of %s.", static_cast<long>(o_ptr->pval), o_name);
	p_ptr->au += o_ptr->pval;
	p_ptr->redraw |= PR_GOLD;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	delete_object_idx(o_idx);
}

// One of the floor objects that fit the pack, chosen from the floor list;
// FALSE when cancelled or when none fits.
bool choose_floor_object(s16b *o_idx)
{
	item_tester_hook = inven_carry_okay;
	int item = 0;
	if (!get_item(&item, "Get which item? ", nullptr, USE_FLOOR) || item >= 0) return false;
	*o_idx = static_cast<s16b>(-item);
	return true;
}

// The objects counted and left by the easy_floor pickup.
struct floor_counts {
	int can_pickup = 0;
	int not_pickup = 0;
	s16b last = 0;
};

void easy_floor_summary(bool pickup, const floor_counts &c)
{
	char o_name[OBJECT_DESC_MAX];
	if (!pickup) {
		if (c.not_pickup == 1) {
			describe(o_name, &o_list[c.last]);
			msg_format("You see %s.", o_name);
		} else {
			msg_format("You see a pile of %d objects.", c.not_pickup);
		}
		return;
	}
	if (!c.can_pickup) {
		if (c.not_pickup == 1) {
			describe(o_name, &o_list[c.last]);
			msg_format("You have no room for %s.", o_name);
		} else {
			msg_print("You have no room for any of the objects on the floor.");
		}
		return;
	}
	s16b o_idx = 0;
	while (choose_floor_object(&o_idx)) py_pickup_aux(o_idx);
}

}  // namespace

void py_pickup_aux(int o_idx)
{
	object_type *o_ptr = &o_list[o_idx];
	char o_name[OBJECT_DESC_MAX];
	const s16b slot = inven_carry(o_ptr);
	if (slot < 0) {
		describe(o_name, o_ptr);
		msg_format("You have no room for %s.", o_name);
		return;
	}
	describe(o_name, &inventory[slot]);
	msg_format("You have %s (%c).", o_name, index_to_label(slot));
	delete_object_idx(o_idx);
}

void py_pickup(bool pickup)
{
	floor_counts counts;
	s16b next = 0;
	for (s16b o = cave_o_idx[p_ptr->py][p_ptr->px]; o; o = next) {
		object_type *o_ptr = &o_list[o];
		next = o_ptr->next_o_idx;

		char o_name[OBJECT_DESC_MAX];
		describe(o_name, o_ptr);
		disturb(false, false);

		if (o_ptr->tval == TV_GOLD) {
			take_gold(o);
			continue;
		}
		if (inven_carry_okay(o_ptr) && wants_pickup(o_ptr)) {
			py_pickup_aux(o);
			continue;
		}

		if (easy_floor) {
			if (pickup && inven_carry_okay(o_ptr)) {
				if (!carry_query_flag) {
					py_pickup_aux(o);
					continue;
				}
				counts.can_pickup++;
			} else {
				counts.not_pickup++;
			}
			counts.last = o;
			continue;
		}

		if (!pickup) {
			msg_format("You see %s.", o_name);
			continue;
		}
		if (!inven_carry_okay(o_ptr)) {
			msg_format("You have no room for %s.", o_name);
			continue;
		}
		if (carry_query_flag) {
			char prompt[OBJECT_DESC_MAX + 16];
			strfmt(prompt, "Pick up %s? ", o_name);
			if (!get_check(prompt)) continue;
		}
		py_pickup_aux(o);
	}

	if (easy_floor && counts.can_pickup + counts.not_pickup > 0) easy_floor_summary(pickup, counts);
}
