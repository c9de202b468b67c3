// Eating, quaffing and reading.
//
// Guarantees: a command spends no energy until an item is chosen and
// always spends the turn once one is; the kind is learned only from a
// noticed effect; the used item is taken from the slot or floor object the
// prompt named, and only if that object is still there after the effect
// (destruction and acquirement move floor objects about).
#include "magic/consumables.h"

#include "magic/effects.h"
#include "magic/object_area_magic.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "monsters/place.h"
#include "monsters/summon.h"
#include "objects/desc.h"
#include "objects/ego.h"
#include "objects/generate.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/timed.h"
#include "world/info.h"
#include "world/view.h"

#include <algorithm>

namespace {

// The curse scrolls' spoiled egos.
constexpr byte EGO_BLASTED_WEAPON = 126;
// curse_slot writes these numbers into name2, so they must stay in step with the ego item data.
constexpr byte EGO_BLASTED_ARMOUR = 127;

// The highest hit points of a ridden mecha by sval.
int mecha_hp_cap(int sval)
{
	// repair_mecha uses this as the ceiling for pval, which is an s16b, so a new value must fit
	// that type.
	switch (sval) {
	case 0: return 5000;
	case 1: return 7500;
	case 2: return 4250;
	default: return 4000;
	}
}

// The states the player is shielded from by a resistance.

bool poison_unless_resisted(int add)
{
	// A permanent or a temporary resistance is enough. The false returned then also means that the
	// item is not learned from this effect; otherwise the new poison is added to what is left of
	// the old.
	if (p_ptr->resist_pois || p_ptr->oppose_pois) return false;
	return set_poisoned(p_ptr->poisoned + add);
}

bool blind_unless_resisted(int add)
{
	if (p_ptr->resist_blind) return false;
	return set_blind(p_ptr->blind + add);
}

bool confuse_unless_resisted(int add)
{
	if (p_ptr->resist_confu) return false;
	return set_confused(p_ptr->confused + add);
}

bool paralyze_unless_free(int add)
{
	if (p_ptr->free_act) return false;
	return set_paralyzed(p_ptr->paralyzed + add);
}

bool heal(int n) { return hp_player(n); }

bool restore_all_stats()
{
	bool any = false;
	// Every stat is tried even after one was restored; the flag only records that at least one
	// call reported a change.
	for (int i = A_STR; i <= A_CHR; i++)
		if (do_res_stat(i)) any = true;
	return any;
}

// "That tastes good." foods that only heal.
bool tasty_heal(int n)
{
	msg_print("That tastes good.");
	// The result of the healing is dropped, so these foods are learned even when eaten at full
	// health.
	heal(n);
	return true;
}

void raise_meter(int n) { set_meter(p_ptr->c_meter + n); }

// Sake and wine: meter, alcohol and the warning past 900.
void drink_alcohol(int meter, int alcohol)
{
	raise_meter(meter);
	// The groove bonus comes on top of the drink's own meter: sake gives 25 + 25 = 50 to a drunken
	// knight and 25 to others.
	if (p_ptr->pgroove == GROOVE_DRUNK) raise_meter(25);
	set_drunk(p_ptr->c_alcohol + alcohol);
	// Read after set_drunk, so the warning judges the level that includes this drink.
	if (p_ptr->c_alcohol > 900)
		msg_print("Your face feels flushed.  Perhaps you shouldn't drink anymore...");
}

bool cure_poison() { return set_poisoned(0); }
bool cure_blind() { return set_blind(0); }
bool cure_fear() { return set_afraid(0); }
bool cure_confused() { return set_confused(0); }

// The full cure of the healing potions: blindness, confusion, poison,
// stun and cuts.
bool cure_serious_group()
{
	// The cures run one by one without short-circuiting, so a cured blindness does not keep the
	// poison or the cuts from being treated.
	bool any = false;
	if (cure_blind()) any = true;
	if (cure_confused()) any = true;
	if (cure_poison()) any = true;
	if (set_stun(0)) any = true;
	if (set_cut(0)) any = true;
	return any;
}

// Ruins the body armour or the weapon; FALSE when the slot is empty.
bool curse_slot(int slot)
{
	object_type *o_ptr = &inventory[slot];
	if (!o_ptr->k_idx) return false;
	// Any slot other than INVEN_BODY takes the weapon path, both in the messages and in the
	// penalties.
	const bool armour = slot == INVEN_BODY;
	char o_name[OBJECT_DESC_MAX];
	// The name is taken before the fields are changed, so the message shows the object as it was
	// before the blast.
	object_desc(o_name, sizeof(o_name), o_ptr, false, 3);

	// Only an artifact, marked by name1, gets this even chance to resist. It still returns true,
	// because the player saw the aura and so learns the scroll.
	if (o_ptr->name1 && rand_int(100) < 50) {
		msg_format("A %s tries to %s, but your %s resists the effects!", "terrible black aura",
			   armour ? "surround your armor" : "surround your weapon", o_name);
		return true;
	}
	msg_format("A terrible black aura blasts your %s!", o_name);
	// Clearing name1 ends the object's life as an artifact, and name2 replaces any ego it had, so
	// the old powers do not survive beside the blasted ego.
	o_ptr->name1 = 0;
	o_ptr->name2 = armour ? EGO_BLASTED_ARMOUR : EGO_BLASTED_WEAPON;
	if (armour) {
		o_ptr->to_h = 0;
		o_ptr->to_d = 0;
		// Each rand_int(5) gives 0 to 4, so the penalty lies between -2 and -10, with the middle
		// values likeliest.
		o_ptr->to_a = static_cast<s16b>(-(2 + rand_int(5) + rand_int(5)));
	} else {
		o_ptr->to_h = static_cast<s16b>(-(2 + rand_int(5) + rand_int(5)));
		o_ptr->to_d = static_cast<s16b>(-(2 + rand_int(5) + rand_int(5)));
		o_ptr->to_a = 0;
	}
	o_ptr->ac = 0;
	o_ptr->dd = 0;
	o_ptr->ds = 0;
	o_ptr->ident |= IDENT_CURSED | IDENT_BROKEN;
	// Worn equipment feeds the player's bonuses and mana, so both have to be worked out again
	// after the change.
	p_ptr->update |= PU_BONUS | PU_MANA;
	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
	return true;
}

// The mecha repair scroll; FALSE (the scroll kept) when there is no metal
// mecha to repair.
bool repair_mecha()
{
	object_type *o_ptr = &inventory[INVEN_RIDING];
	if (!o_ptr->k_idx) {
		msg_print("You are not riding a mecha!");
		return false;
	}
	// A mecha of this tval is refused before its pval is touched; the false makes scroll_effect
	// keep the scroll.
	if (o_ptr->tval == TV_TEMP_MECHA) {
		msg_print("This mecha seems to be made from your energy rather than metal.");
		return false;
	}
	const int cap = mecha_hp_cap(o_ptr->sval);
	// For a ridden mecha pval holds its hit points. With sval 0 and 4200 points left, 4200 + 1500
	// = 5700 is cut to the cap of 5000.
	o_ptr->pval = static_cast<s16b>(std::min(o_ptr->pval + 1500, cap));
	msg_print("You repair your mecha.");
	p_ptr->redraw |= PR_HP;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	return true;
}

// The food effects that are more than a line.

bool eat_retching_food()
{
	msg_print("You start to retch!");
	take_hit(damroll(10, 10), "poisonous food");
	// Only the poison decides whether the food is learned: a resistant player takes the damage and
	// gains the meter but gets false back.
	const bool ident = poison_unless_resisted(10 + rand_int(10));
	raise_meter(1000);
	return ident;
}

bool eat_bad_day_food()
{
	msg_print("Oh man....this just isn't your day...");
	take_hit(damroll(20, 20), "poisonous food");
	const bool ident = poison_unless_resisted(10 + rand_int(10));
	set_food(99);
	// Paralysis, stun and confusion are set directly, without the free action and resistance tests
	// of the helpers above. As with the retching food, the return value reflects the poison alone.
	set_paralyzed(p_ptr->paralyzed + 4);
	set_stun(p_ptr->stun + 75);
	set_confused(p_ptr->confused + 15 + rand_int(20));
	return ident;
}

bool poisonous_food(int dice, int stat)
{
	// The one number serves as both count and sides: 6 means 6d6, or 6 to 36 damage, and 10 means
	// 10d10. The food is learned whether or not the stat dropped.
	take_hit(damroll(dice, dice), "poisonous food");
	do_dec_stat(stat);
	return true;
}

// The potion effects that are more than a line.

bool quaff_life()
{
	msg_print("You feel life flow through your body!");
	restore_level();
	set_poisoned(0);
	set_blind(0);
	set_confused(0);
	set_image(0);
	set_stun(0);
	set_cut(0);
	for (int stat : {A_STR, A_CON, A_DEX, A_WIS, A_INT, A_CHR}) do_res_stat(stat);
	// The stats were just restored, and the hit point maximum depends on constitution. Updating
	// now lets the healing below fill up to the new maximum instead of the old one.
	update_stuff();
	heal(5000);
	return true;
}

bool quaff_enlightenment_plus()
{
	msg_print("You begin to feel more enlightened...");
	// Makes the player acknowledge the message before the map is redrawn and the long series of
	// detections begins.
	message_flush();
	wiz_lite();
	do_inc_stat(A_INT);
	do_inc_stat(A_WIS);
	detect_traps();
	detect_doors();
	detect_stairs();
	detect_treasure();
	detect_objects_gold();
	detect_objects_normal();
	identify_pack();
	self_knowledge();
	return true;
}

bool quaff_ruination()
{
	msg_print("Your nerves and muscles feel weak and lifeless!");
	take_hit(damroll(10, 10), "a potion of Ruination");
	// Calls dec_stat directly with an amount of 25 and the permanent flag, unlike the single-stat
	// potions, which go through do_dec_stat.
	for (int stat : {A_DEX, A_WIS, A_CON, A_STR, A_CHR, A_INT}) dec_stat(stat, 25, true);
	return true;
}

// Heal n, then the cures of the healing potion family.
bool quaff_healing(int n)
{
	// The healing runs first and its result is kept, so the potion is learned if either the hit
	// points or one of the ailments changed.
	bool ident = heal(n);
	if (cure_serious_group()) ident = true;
	return ident;
}

// Removes the used item: one of the pack slot or of the floor object.
void use_up(int item, s16b k_idx)
{
	// Zero and above name a pack slot, negative numbers a floor object, with -item as its index in
	// o_list. The effect may have moved things about, so the recorded k_idx is compared with what
	// is there now, and a mismatch or an index out of range removes nothing.
	if (item >= 0) {
		if (item >= INVEN_TOTAL || inventory[item].k_idx != k_idx) return;
	} else {
		if (-item >= o_max || o_list[-item].k_idx != k_idx) return;
	}
	item_decrease(item, 1);
}

// The prompt of the three commands; FALSE (no energy) when nothing is chosen.
bool choose(int *item, byte tval, cptr prompt, cptr none)
{
	// get_item offers only objects that pass this global filter, so it must be set just before the
	// call.
	item_tester_tval = tval;
	return get_item(item, prompt, none, USE_INVEN | USE_FLOOR);
}

}  // namespace

// Marks the kind as tried in any case, but makes it known and gives experience only for a noticed
// effect on a kind not known before. The callers pass a copy, since the object itself may have
// moved during the effect.
void learn_by_use(object_type *o_ptr, bool noticed)
{
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	// Must be read before object_aware changes the answer; it keeps the experience below to the
	// first discovery.
	const bool was_aware = object_aware_p(o_ptr);
	object_tried(o_ptr);
	if (noticed && !was_aware) {
		object_aware(o_ptr);
		// The lower bound of 1 guards the division. Half the level is added to round to the
		// nearest: a level 20 kind gives a level 10 player (20 + 5) / 10 = 2.
		const int lev = std::max<int>(1, p_ptr->lev);
		gain_exp((k_info[o_ptr->k_idx].level + lev / 2) / lev);
	}
	p_ptr->window |= PW_INVEN | PW_EQUIP;
}

// Returns whether at least one monster appeared, which is also what decides if the summoning
// scrolls are learned.
bool summon_while(int y, int x, int k, int type)
{
	bool any = false;
	// The limit is rolled anew before each pass, so high counts are rarer than with a single roll.
	// For k = 3 the first try is certain, the second has a chance of 2 in 3 and the third then 1
	// in 3; a fourth cannot happen.
	for (int i = 0; i < randint(k); i++)
		if (summon_specific(y, x, p_ptr->depth, type)) any = true;
	return any;
}

namespace {

void mana_restored()
{
	msg_print("Your feel your head clear.");
	p_ptr->redraw |= PR_MANA;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

}  // namespace

// The message comes even at full mana, but the result is then false and the food is not learned.
// The gain is a share of the maximum, not of what is missing.
bool restore_mana_tenths(int tenths)
{
	msg_print("That tastes good.");
	if (p_ptr->csp >= p_ptr->msp) return false;
	// Integer division rounds down: a maximum of 55 with one tenth gives 5.
	const int gain = p_ptr->msp * tenths / 10;
	p_ptr->csp = static_cast<s16b>(std::min(p_ptr->csp + gain, static_cast<int>(p_ptr->msp)));
	// The fraction is dropped only once mana is full, so that nothing is carried above the
	// maximum; a partial gain keeps it.
	if (p_ptr->csp >= p_ptr->msp) p_ptr->csp_frac = 0;
	mana_restored();
	return true;
}

// Unlike restore_mana_tenths it says nothing at full mana, so a potion drunk then gives no hint of
// its kind.
bool restore_mana_full()
{
	if (p_ptr->csp >= p_ptr->msp) return false;
	p_ptr->csp = p_ptr->msp;
	p_ptr->csp_frac = 0;
	mana_restored();
	return true;
}

// A running haste is stretched by 5 and reported as unnoticed, so an unknown potion drunk while
// hasted stays unknown; only a fresh haste can teach the kind.
bool haste_from_item(int fresh)
{
	if (p_ptr->fast) {
		set_fast(p_ptr->fast + 5);
		return false;
	}
	return set_fast(fresh);
}

// The result tells consume whether the player noticed the effect. An sval without a case returns
// false: the food is still eaten and used up, but not learned.
bool food_effect(int sval)
{
	switch (sval) {
	case 0: return poison_unless_resisted(10 + rand_int(10));
	case 1: return blind_unless_resisted(200 + rand_int(200));
	// The && keeps set_afraid from being called at all when the resistance is there, as the
	// helpers do for the other states.
	case 2: return !p_ptr->resist_fear && set_afraid(p_ptr->afraid + 10 + rand_int(10));
	case 3: return confuse_unless_resisted(10 + rand_int(10));
	case 4: return !p_ptr->resist_chaos && set_image(p_ptr->image + 250 + rand_int(250));
	case 5: return paralyze_unless_free(10 + rand_int(10));
	case 6: return poisonous_food(6, A_STR);
	case 7: return poisonous_food(6, A_CON);
	case 8: return poisonous_food(8, A_INT);
	case 9: return poisonous_food(8, A_WIS);
	case 10: return poisonous_food(10, A_CON);
	case 11: return poisonous_food(10, A_STR);
	case 12: return cure_poison();
	case 13: return cure_blind();
	case 14: return cure_fear();
	case 15: return cure_confused();
	// The roll gives 4 to 32, so the fifth of the maximum takes over for strong characters: with
	// 200 hit points at least 40 are healed.
	case 16: return heal(std::max(damroll(4, 8), p_ptr->mhp / 5));
	case 17: return do_res_stat(A_STR);
	case 18: return do_res_stat(A_CON);
	case 19: return restore_all_stats();
	case 32: case 33: case 35: case 36: case 40: case 41: case 42: case 43: case 44:
	case 45: case 46: case 48: case 49: case 51: case 63: case 64:
		// These foods do nothing here beyond the message; their nourishment is added by consume
		// from pval.
		msg_print("That tastes good.");
		return true;
	case 37:
		msg_print("That tastes good.");
		cure_poison();
		heal(damroll(4, 8));
		return true;
	case 38:
		msg_print("Mmm....sake...");
		drink_alcohol(25, 250);
		return true;
	case 39:
		msg_print("Mmm....good wine...");
		drink_alcohol(10, 100);
		return true;
	case 47: case 71: return restore_mana_tenths(1);
	case 50: return eat_retching_food();
	case 52: return tasty_heal(4 * p_ptr->mhp / 10);
	case 53: return restore_mana_tenths(6);
	case 54:
		msg_print("That tastes good.");
		raise_meter(50);
		cure_poison();
		return true;
	case 55:
		msg_print("That tastes...delicious.");
		raise_meter(2000);
		heal(7 * p_ptr->mhp / 10);
		return true;
	case 56: case 65: case 68: return tasty_heal(7 * p_ptr->mhp / 10);
	case 58: return restore_mana_tenths(7);
	case 59: return tasty_heal(p_ptr->mhp / 2);
	case 60: return tasty_heal(p_ptr->mhp / 5);
	case 61: return tasty_heal(p_ptr->mhp / 4);
	case 62: case 69: return tasty_heal(p_ptr->mhp / 3);
	case 66:
		msg_print("That tastes good.");
		cure_poison();
		cure_blind();
		cure_fear();
		cure_confused();
		return true;
	case 67: return tasty_heal(4 * p_ptr->mhp / 5);
	case 70: return tasty_heal(p_ptr->mhp / 10);
	case 72:
		msg_print("That tastes good.");
		raise_meter(100);
		return true;
	case 73: return eat_bad_day_food();
	default: return false;
	}
}

// Returns whether the drinker noticed something, as food_effect does; consume still uses up a
// potion that returned false.
bool potion_effect(int sval)
{
	// Maps svals 16 to 21 to the stats they lower: 20 gives index 4, constitution. The restoring
	// and raising potions below count up from A_STR instead and so rely on the order of the stat
	// constants.
	static constexpr int stat_order[6] = {A_STR, A_INT, A_WIS, A_DEX, A_CON, A_CHR};
	switch (sval) {
	case 0: case 1: case 2:
		msg_print("You feel less thirsty.");
		return true;
	case 4: return set_slow(p_ptr->slow + 16 + rand_int(25));
	case 5:
		msg_print("The potion makes you vomit!");
		// This runs before consume adds the potion's own pval, so the drinker ends at 99 plus that
		// amount.
		set_food(99);
		cure_poison();
		set_paralyzed(p_ptr->paralyzed + 4);
		return true;
	case 6: return poison_unless_resisted(10 + rand_int(15));
	case 7: return blind_unless_resisted(100 + rand_int(100));
	case 9: return confuse_unless_resisted(15 + rand_int(20));
	case 11: return paralyze_unless_free(4 + rand_int(4));
	case 13:
		// Holding life, or having no experience to lose, makes the potion pass unnoticed and
		// unlearned.
		if (p_ptr->hold_life || p_ptr->exp <= 0) return false;
		msg_print("You feel your memories fade.");
		lose_exp(p_ptr->exp / 4);
		return true;
	case 15: return quaff_ruination();
	case 16: case 17: case 18: case 19: case 20: case 21:
		return do_dec_stat(stat_order[sval - 16]);
	case 22:
		msg_print("Massive explosions rupture your body!");
		take_hit(damroll(50, 20), "a potion of Detonation");
		set_stun(p_ptr->stun + 75);
		set_cut(p_ptr->cut + 5000);
		return true;
	case 23:
		msg_print("A feeling of Death flows through your body.");
		take_hit(5000, "a potion of Death");
		return true;
	case 24: return set_tim_infra(p_ptr->tim_infra + 101 + rand_int(100));
	case 25: return set_tim_invis(p_ptr->tim_invis + 13 + rand_int(12));
	case 26: return set_poisoned(p_ptr->poisoned / 2);
	case 27: return cure_poison();
	case 28: return cure_fear();
	case 29: return haste_from_item(16 + rand_int(25));
	case 30: return set_oppose_fire(p_ptr->oppose_fire + 11 + rand_int(10));
	case 31: return set_oppose_cold(p_ptr->oppose_cold + 11 + rand_int(10));
	case 32: {
		bool ident = heal(10);
		if (cure_fear()) ident = true;
		if (set_hero(p_ptr->hero + 26 + rand_int(25))) ident = true;
		return ident;
	}
	case 33: {
		bool ident = heal(30);
		if (cure_fear()) ident = true;
		if (set_shero(p_ptr->shero + 26 + rand_int(25))) ident = true;
		return ident;
	}
	case 34: {
		bool ident = heal(std::max(damroll(2, 8), p_ptr->mhp / 10));
		if (cure_blind()) ident = true;
		if (set_cut(p_ptr->cut - 10)) ident = true;
		return ident;
	}
	case 35: {
		bool ident = heal(std::max(damroll(4, 8), p_ptr->mhp / 5));
		if (cure_blind()) ident = true;
		if (cure_confused()) ident = true;
		// Halves the cut and then takes off 50 more: 300 becomes 100. A cut below 100 gives a
		// negative number, such as 80 / 2 - 50 = -10, which is passed on to set_cut.
		if (set_cut(p_ptr->cut / 2 - 50)) ident = true;
		return ident;
	}
	case 36: return quaff_healing(std::max(damroll(6, 8), p_ptr->mhp / 3));
	// The floor of 300 helps characters with a low maximum; with 500 hit points seven tenths are
	// 350 and take over.
	case 37: return quaff_healing(std::max(7 * p_ptr->mhp / 10, 300));
	case 38: return quaff_healing(3000);
	case 39: return quaff_life();
	case 40: return restore_mana_full();
	case 41: return restore_level();
	case 42: case 43: case 44: case 45: case 46: case 47:
		return do_res_stat(A_STR + (sval - 42));
	case 48: case 49: case 50: case 51: case 52: case 53:
		return do_inc_stat(A_STR + (sval - 48));
	case 55: {
		bool ident = false;
		for (int i = A_STR; i <= A_CHR; i++)
			if (do_inc_stat(i)) ident = true;
		return ident;
	}
	case 56:
		msg_print("An image of your surroundings forms in your mind...");
		wiz_lite();
		return true;
	case 57: return quaff_enlightenment_plus();
	case 58:
		msg_print("You begin to know yourself a little better...");
		message_flush();
		self_knowledge();
		return true;
	case 59:
		if (p_ptr->exp >= 99999999L) return false;
		msg_print("You feel more experienced.");
		// Grants half the present experience plus 10, at most 100000: 1000 gives 510, and the
		// limit is reached from 199980 upwards.
		gain_exp(std::min<s32b>(p_ptr->exp / 2 + 10, 100000L));
		return true;
	default: return false;
	}
}

// The return value says whether the scroll is learned, while keep says whether it survives the
// reading. They are independent: a call that fails or is backed out of can set keep and still
// return true, so the scroll is learned, the turn is spent and the scroll stays.
bool scroll_effect(int sval, int py, int px, bool *keep)
{
	*keep = false;
	switch (sval) {
	case 0:
		if (!p_ptr->resist_blind) set_blind(p_ptr->blind + 4 + rand_int(5));
		// Only the darkening decides whether the scroll is learned; the result of the blindness is
		// ignored.
		return unlite_area(10, 3);
	case 1:
		msg_print("There is a high pitched humming noise.");
		aggravate_monsters(0);
		return true;
	// False for an empty slot, which leaves the scroll unlearned but still used up, since keep
	// stays false.
	case 2: return curse_slot(INVEN_BODY);
	case 3: return curse_slot(INVEN_WIELD);
	case 4: return summon_while(py, px, 3, SUMMON_ANY);
	case 5: return summon_while(py, px, 3, SUMMON_UNDEAD);
	case 7: return trap_creation();
	case 8: teleport_player(10); return true;
	case 9: teleport_player(100); return true;
	case 10: teleport_player_level(); return true;
	case 11: set_recall(); return true;
	case 12: *keep = !ident_spell(); return true;
	case 13: *keep = !identify_fully(); return true;
	case 14:
		if (!remove_curse()) return false;
		msg_print("You feel as if someone is watching over you.");
		return true;
	case 15: remove_all_curse(); return true;
	case 16: *keep = !enchant_spell(0, 0, 1); return true;
	case 17: *keep = !enchant_spell(1, 0, 0); return true;
	case 18: *keep = !enchant_spell(0, 1, 0); return true;
	case 20: *keep = !enchant_spell(0, 0, 3 + rand_int(3)); return true;
	case 21: {
		// Drawn in a statement of its own because C++ does not fix the order in which arguments
		// are evaluated; this way the first bonus is always rolled before the second.
		const int hit = 1 + rand_int(3);
		*keep = !enchant_spell(hit, 1 + rand_int(3), 0);
		return true;
	}
	case 22: *keep = !recharge(60); return true;
	case 24: return lite_area(damroll(2, 8), 2);
	case 25: map_area(); return true;
	case 26: {
		// Both detections must run, so the second is not joined to the first with ||.
		bool ident = detect_treasure();
		if (detect_objects_gold()) ident = true;
		return ident;
	}
	case 27: return detect_objects_normal();
	case 28: return detect_traps();
	case 29: {
		bool ident = detect_doors();
		if (detect_stairs()) ident = true;
		return ident;
	}
	case 30: return detect_monsters_invis();
	case 32: return set_food(14999);
	case 33: return set_blessed(p_ptr->blessed + 7 + rand_int(12));
	case 34: return set_blessed(p_ptr->blessed + 13 + rand_int(24));
	case 35: return set_blessed(p_ptr->blessed + 25 + rand_int(48));
	case 36:
		// The glow does not stack: with one already waiting the scroll is spent without effect and
		// is not learned.
		if (p_ptr->confusing) return false;
		msg_print("Your hands begin to glow.");
		p_ptr->confusing = true;
		return true;
	case 37: return set_protevil(p_ptr->protevil + 1 + rand_int(25) + 3 * p_ptr->lev);
	case 38:
		msg_print("A mysterious aura surrounds you!");
		fire_ball(GF_KNOCKBACK, 0, 0, 1);
		glyph_creation();
		return true;
	case 39: return destroy_doors_touch();
	case 41: destroy_area(py, px, 15, true); return true;
	case 42: return dispel_undead(60);
	case 44: genocide(); return true;
	case 45: mass_genocide(); return true;
	case 46: acquirement(py, px, 1, true); return true;
	case 47: acquirement(py, px, 2 + rand_int(2), true); return true;
	case 48: *keep = !repair_mecha(); return true;
	case 49:
		msg_print("Lightning clouds hover about you.");
		p_ptr->elemental_aura = 1;
		return true;
	default: return false;
	}
}

namespace {

// Eating and quaffing share their course: prompt, sound, turn, effect,
// learning, nourishment, use.
void consume(byte tval, cptr prompt, cptr none, int snd, bool (*effect)(int sval))
{
	int item = 0;
	if (!choose(&item, tval, prompt, none)) return;
	object_type *o_ptr = item_object(item);
	// A copy, because the effect may move or destroy the object; everything after this point works
	// from the copy and the item number.
	const object_type used = *o_ptr;
	sound(snd);
	p_ptr->energy_use = 100;
	const bool noticed = effect(used.sval);
	object_type learned = used;
	learn_by_use(&learned, noticed);
	// Reads the food level after the effect, so nourishment is added to whatever the effect left,
	// not to the level before the meal.
	set_food(p_ptr->food + used.pval);
	// Comes last and checks the kind again, in case the effect changed what the slot or floor
	// index holds.
	use_up(item, used.k_idx);
}

}  // namespace

void do_cmd_eat_food()
{
	consume(TV_FOOD, "Eat which item? ", "You have nothing to eat.", MSG_EAT, food_effect);
}

void do_cmd_quaff_potion()
{
	consume(TV_POTION, "Quaff which potion? ", "You have no potions to quaff.", MSG_QUAFF,
		potion_effect);
}

void do_cmd_read_scroll()
{
	// The refusals come before the prompt, so being blind, confused or without light costs no
	// turn.
	if (p_ptr->blind) {
		msg_print("You can't see anything.");
		return;
	}
	if (no_lite()) {
		msg_print("You have no light to read by.");
		return;
	}
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	// The position is fixed before the effect, so summoning, destruction and acquirement all work
	// from the square where the scroll was read.
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	int item = 0;
	if (!choose(&item, TV_SCROLL, "Read which scroll? ", "You have no scrolls to read.")) return;
	// As in consume, a copy taken before the effect supplies the sval, the kind to learn and the
	// k_idx that use_up compares.
	const object_type used = *item_object(item);
	p_ptr->energy_use = 100;
	bool keep = false;
	const bool noticed = scroll_effect(used.sval, py, px, &keep);
	object_type learned = used;
	learn_by_use(&learned, noticed);
	if (!keep) use_up(item, used.k_idx);
}
