// The object commands.  A refusal (a curse, a principle, a cancelled
// prompt or quantity) spends no time; a command that goes ahead spends its
// energy before anything can stop it.  Objects move only through the pack
// and floor routines, so counts, weights and the deferred work stay right.
#include "player/object_cmds.h"

#include "files/options.h"
#include "magic/class_powers.h"
#include "objects/desc.h"
#include "objects/identify.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/knowledge.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/quark.h"
#include "player/panel.h"
#include "player/player.h"
#include "player/race_class.h"

#include <cstdio>

namespace {

// Carries out the player's commands on single objects. A command that needs an object gets an
// index from the item prompt, turns it into a pointer with item_object and makes its checks before
// it changes anything. Where a filter is wanted, item_tester_hook is set just before the prompt.
// An index of zero or more lies in the pack or equipment, a negative one on the floor. Follow-up
// work is not done on the spot but requested through bits in the player's notice, update and
// window fields.
bool is_cursed(const object_type *o_ptr) { return (o_ptr->ident & IDENT_CURSED) != 0; }

// Names go through the naming seam, as the pack's own messages do.
void name_object(char (&buf)[OBJECT_DESC_MAX], const object_type *o_ptr, int pref, int mode)
{
	if (object_desc_hook) object_desc_hook(buf, sizeof(buf), o_ptr, pref, mode);
	else object_desc(buf, sizeof(buf), o_ptr, pref, mode);
}

void full_name(char (&buf)[OBJECT_DESC_MAX], const object_type *o_ptr) { name_object(buf, o_ptr, true, 3); }

cptr wield_verb(int slot)
{
	switch (slot) {
	case INVEN_WIELD: return "You are wielding";
	case INVEN_SHOOT: return "You are shooting with";
	case INVEN_LIGHT: return "Your light source is";
	case INVEN_RIDING: return "You are riding";
	default: return "You are wearing";
	}
}

// A chi warrior fights with bare hands: no weapon and no shield.
bool against_principles(int slot)
{
	// True means the refusal has already been printed, so the caller simply returns. It has to be
	// asked before any energy is spent or any object moved.
	if (p_ptr->pclass != CLASS_CHI_WARRIOR) return false;
	if (slot == INVEN_WIELD) {
		msg_print("It is against your principles to wield a weapon.");
		return true;
	}
	if (slot == INVEN_ARM) {
		msg_print("You refuse because you need your hands free.");
		return true;
	}
	return false;
}

void update_mimic_costume()
{
	// Works from what the cloak slot holds now, so it must run after the new item is in place.
	// Swapping a costume for a plain cloak therefore ends the mimicry as well.
	const object_type &cloak = inventory[INVEN_ABOUT];
	if (cloak.k_idx && cloak.tval == TV_COSTUME && cloak.pval > 0) {
		p_ptr->mimic = true;
		p_ptr->mimic_idx = cloak.pval;
		// The costume's pval serves as an index into r_info, and the test against r_max keeps that
		// lookup inside the table.
		if (cloak.pval < z_info->r_max) extract_mimic_powers(&r_info[cloak.pval]);
	} else {
		p_ptr->mimic = false;
	}
}

// Fills the lantern from a flask or from another lantern; FALSE when
// nothing was chosen.
bool refill_lamp(object_type *lamp)
{
	item_tester_hook = item_tester_refill_lantern;
	int item = 0;
	if (!get_item(&item, "Refill with which source of oil? ", "You have no sources of oil.", USE_INVEN | USE_FLOOR))
		return false;
	object_type *o_ptr = item_object(item);
	p_ptr->energy_use = 50;
	// Fuel is added first and capped afterwards: 9000 turns plus a source of 7500 makes 16500,
	// which is cut to 15000, and the surplus is lost. Even two full lanterns, 30000 together,
	// still fit the s16b field.
	lamp->pval = static_cast<s16b>(lamp->pval + o_ptr->pval);
	msg_print("You fuel your lamp.");
	if (lamp->pval >= FUEL_LAMP) {
		lamp->pval = FUEL_LAMP;
		msg_print("Your lamp is full.");
	}
	// A lantern used as the source is emptied but kept, and with pval 0 it no longer passes
	// item_tester_refill_lantern. Its pval has changed, so the pack is asked to combine and
	// reorder. Any other source is used up, one per filling.
	if (o_ptr->tval == TV_LITE && o_ptr->sval == SV_LITE_LANTERN) {
		o_ptr->pval = 0;
		p_ptr->notice |= PN_COMBINE | PN_REORDER;
		p_ptr->window |= PW_INVEN;
	} else {
		item_decrease(item, 1);
	}
	return true;
}

bool refill_torch(object_type *torch)
{
	item_tester_hook = item_tester_refill_torch;
	int item = 0;
	if (!get_item(&item, "Refuel with which torch? ", "You have no extra torches.", USE_INVEN | USE_FLOOR)) return false;
	const object_type *o_ptr = item_object(item);
	p_ptr->energy_use = 50;
	// The spare torch gives its own turns plus 5, so 2000 and 1500 make 3505. A burnt-out torch
	// also passes the filter and still adds 5. The sum is cut to FUEL_TORCH below.
	torch->pval = static_cast<s16b>(torch->pval + o_ptr->pval + 5);
	msg_print("You combine the torches.");
	if (torch->pval >= FUEL_TORCH) {
		torch->pval = FUEL_TORCH;
		msg_print("Your torch is fully fueled.");
	} else {
		msg_print("Your torch glows more brightly.");
	}
	// The spare goes last, because its pval is read through o_ptr, which may no longer show the
	// same torch once the stack shrinks.
	item_decrease(item, 1);
	return true;
}

// Shows a list over the map and keeps the next key as the next command.
void list_command(int list, cptr prompt)
{
	p_ptr->command_wrk = static_cast<s16b>(list);
	screen_save();
	// The flag is set only while the list is drawn and cleared before the key is read, so that it
	// does not leak into later item prompts.
	item_tester_full = true;
	if (list == USE_EQUIP) show_equip();
	else show_inven();
	item_tester_full = false;
	prt(prompt, 0, 0);
	p_ptr->command_new = static_cast<byte>(inkey());
	screen_load();
	// Escape leaves no command waiting. With any other key, command_see tells the next command
	// that the player was looking at a list.
	if (p_ptr->command_new == ESCAPE) p_ptr->command_new = 0;
	else p_ptr->command_see = true;
}

}  // namespace

bool item_tester_refill_lantern(const object_type *o_ptr)
{
	if (o_ptr->tval == TV_FLASK) return true;
	// An empty lantern is left out, since pouring from it would cost energy and add nothing.
	return o_ptr->tval == TV_LITE && o_ptr->sval == SV_LITE_LANTERN && o_ptr->pval > 0;
}

bool item_tester_refill_torch(const object_type *o_ptr)
{
	return o_ptr->tval == TV_LITE && o_ptr->sval == SV_LITE_TORCH;
}

bool item_tester_hook_wear(const object_type *o_ptr) { return wield_slot(o_ptr) >= INVEN_WIELD; }

void do_cmd_wield()
{
	item_tester_hook = item_tester_hook_wear;
	int item = 0;
	if (!get_item(&item, "Wear/Wield which item? ", "You have nothing you can wear or wield.",
	              USE_INVEN | USE_FLOOR))
		return;
	object_type *o_ptr = item_object(item);
	const int slot = wield_slot(o_ptr);
	// The slot becomes an index into inventory below, so a result under INVEN_WIELD, meaning the
	// object cannot be worn, has to stop here.
	if (slot < INVEN_WIELD) return;

	char o_name[OBJECT_DESC_MAX];
	// A cursed item already in the slot cannot be displaced. This is tested before energy is set,
	// so the refusal is free.
	if (is_cursed(&inventory[slot])) {
		name_object(o_name, &inventory[slot], false, 0);
		msg_format("The %s you are %s appears to be cursed.", o_name, describe_use(slot));
		return;
	}
	if (against_principles(slot)) return;

	p_ptr->energy_use = 100;
	// The object is copied before its stack is reduced, because the optimize call may remove or
	// shift what o_ptr points to. The copy is a single item even when it comes from a stack.
	object_type forge = *o_ptr;
	forge.number = 1;
	if (item >= 0) {
		inven_item_increase(item, -1);
		inven_item_optimize(item);
	} else {
		floor_item_increase(-item, -1);
		floor_item_optimize(-item);
	}
	// The old item comes off only after the new one has left its stack; if that was the last of
	// its stack, its pack slot is free for the old item.
	if (inventory[slot].k_idx) inven_takeoff(slot, 255);

	object_type *w_ptr = &inventory[slot];
	*w_ptr = forge;
	// The slot is written directly and not through a pack routine, so the equipment count and the
	// carried weight are adjusted here by hand.
	p_ptr->equip_cnt++;
	p_ptr->total_weight += w_ptr->weight;

	// prt_hp looks at the riding slot, so it can show the new mount only after the copy above.
	if (slot == INVEN_RIDING && w_ptr->tval != TV_TEMP_MECHA) prt_hp();
	full_name(o_name, w_ptr);
	msg_format("%s %s (%c).", wield_verb(slot), o_name, index_to_label(slot));

	if (is_cursed(w_ptr)) {
		msg_print("Oops! It feels deathly cold!");
		// A discount of 1 to 99 is kept, because the same field also holds the inscription mark:
		// 25 stays 25, while 0 becomes INSCRIP_CURSED.
		if (w_ptr->discount < 1 || w_ptr->discount > 99) w_ptr->discount = INSCRIP_CURSED;
		w_ptr->ident |= IDENT_SENSE;
	}
	if (p_ptr->pclass == CLASS_MIMIC) update_mimic_costume();

	p_ptr->update |= PU_BONUS | PU_TORCH | PU_MANA;
	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
}

void do_cmd_takeoff()
{
	int item = 0;
	if (!get_item(&item, "Take off which item? ", "You are not wearing anything to take off.", USE_EQUIP)) return;
	const object_type *o_ptr = item_object(item);
	if (is_cursed(o_ptr)) {
		msg_print("Hmmm, it seems to be cursed.");
		return;
	}
	p_ptr->energy_use = 50;
	// This is decided before the takeoff, while o_ptr still points at the costume in its slot.
	if (o_ptr->tval == TV_COSTUME && o_ptr->pval > 0) p_ptr->mimic = false;
	inven_takeoff(item, 255);
}

void do_cmd_drop()
{
	int item = 0;
	if (!get_item(&item, "Drop which item? ", "You have nothing to drop.", USE_EQUIP | USE_INVEN)) return;
	const object_type *o_ptr = item_object(item);
	const int amt = get_quantity(nullptr, o_ptr->number);
	if (amt <= 0) return;
	// A curse holds only what is worn; a cursed object in the pack can be dropped. The quantity
	// has been asked for by now, but no energy is spent.
	if (item >= INVEN_WIELD && is_cursed(o_ptr)) {
		msg_print("Hmmm, it seems to be cursed.");
		return;
	}
	p_ptr->energy_use = 50;
	inven_drop(item, amt);
}

void do_cmd_destroy()
{
	int item = 0;
	if (!get_item(&item, "Destroy which item? ", "You have nothing to destroy.", USE_INVEN | USE_FLOOR)) return;
	object_type *o_ptr = item_object(item);
	const int amt = get_quantity(nullptr, o_ptr->number);
	if (amt <= 0) return;

	char o_name[OBJECT_DESC_MAX];
	// The name is built from a copy that carries the chosen amount, so destroying 2 out of 5 asks
	// about 2. The real stack is left alone until the end.
	object_type named = *o_ptr;
	named.number = static_cast<byte>(amt);
	full_name(o_name, &named);
	if (verify_destroy) {
		char out_val[OBJECT_DESC_MAX + 40];
		strfmt(out_val, "Really destroy %s? ", o_name);
		if (!get_check(out_val)) return;
	}
	// Energy is spent before the test for indestructible objects, so finding out that one resists
	// costs the turn.
	p_ptr->energy_use = 100;

	if (o_ptr->name1 || o_ptr->tval == TV_QUEST_ITEM) {
		msg_format("You cannot destroy %s.", o_name);
		if (!object_known_p(o_ptr)) {
			// The failed attempt reveals something about an unidentified object. Not yet sensed,
			// it is marked indestructible; already sensed, it is marked terrible if cursed or
			// broken, and special otherwise.
			if (!(o_ptr->ident & IDENT_SENSE)) o_ptr->discount = INSCRIP_INDESTRUCTIBLE;
			else if (o_ptr->ident & (IDENT_CURSED | IDENT_BROKEN)) o_ptr->discount = INSCRIP_TERRIBLE;
			else o_ptr->discount = INSCRIP_SPECIAL;
			p_ptr->notice |= PN_COMBINE;
			p_ptr->window |= PW_INVEN | PW_EQUIP;
		}
		return;
	}
	msg_format("You destroy %s.", o_name);
	item_decrease(item, amt);
}

void do_cmd_inscribe()
{
	int item = 0;
	if (!get_item(&item, "Inscribe which item? ", "You have nothing to inscribe.", USE_EQUIP | USE_INVEN | USE_FLOOR))
		return;
	object_type *o_ptr = item_object(item);
	char o_name[OBJECT_DESC_MAX];
	full_name(o_name, o_ptr);
	msg_format("Inscribing %s.", o_name);
	message_flush();

	char out_val[80] = "";
	// The present inscription is offered for editing, cut to 79 characters so that it fits with
	// its terminator. A cancelled prompt returns before the note is touched.
	if (o_ptr->note) std::snprintf(out_val, sizeof(out_val), "%.79s", quark_str(o_ptr->note));
	if (!get_string("Inscription: ", out_val, sizeof(out_val))) return;
	o_ptr->note = static_cast<u16b>(quark_add(out_val));
	p_ptr->notice |= PN_COMBINE;
	p_ptr->window |= PW_INVEN | PW_EQUIP;
}

void do_cmd_uninscribe()
{
	int item = 0;
	if (!get_item(&item, "Un-inscribe which item? ", "You have nothing to un-inscribe.",
	              USE_EQUIP | USE_INVEN | USE_FLOOR))
		return;
	object_type *o_ptr = item_object(item);
	if (!o_ptr->note) {
		msg_print("That item had no inscription to remove.");
		return;
	}
	msg_print("Inscription removed.");
	o_ptr->note = 0;
	p_ptr->notice |= PN_COMBINE;
	p_ptr->window |= PW_INVEN | PW_EQUIP;
}

void do_cmd_observe()
{
	int item = 0;
	if (!get_item(&item, "Examine which item? ", "You have nothing to examine.", USE_EQUIP | USE_INVEN | USE_FLOOR))
		return;
	const object_type *o_ptr = item_object(item);
	char o_name[OBJECT_DESC_MAX];
	full_name(o_name, o_ptr);
	msg_format("Examining %s...", o_name);
	if (!identify_fully_aux(o_ptr)) msg_print("You see nothing special.");
}

void do_cmd_refill()
{
	object_type *light = &inventory[INVEN_LIGHT];
	if (!light->k_idx || light->tval != TV_LITE) {
		msg_print("You are not wielding a light.");
		return;
	}
	bool refilled = false;
	if (light->sval == SV_LITE_LANTERN) refilled = refill_lamp(light);
	else if (light->sval == SV_LITE_TORCH) refilled = refill_torch(light);
	else msg_print("Your light cannot be refilled.");
	// After a cancelled prompt or an unsuitable light nothing has changed, so no recalculation is
	// requested.
	if (!refilled) return;
	p_ptr->update |= PU_TORCH;
	p_ptr->window |= PW_EQUIP;
}

void do_cmd_equip() { list_command(USE_EQUIP, "(Equipment) Command: "); }

void do_cmd_inven() { list_command(USE_INVEN, "(Inventory) Command: "); }
