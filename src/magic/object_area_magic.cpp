// Magic on objects: curses, identification, enchantment, recharging and
// cooking.  A cancelled prompt changes nothing; a chosen item is always
// reported as used, whether the magic took or not.
#include "magic/object_area_magic.h"

#include "files/options.h"
#include "magic/enchant.h"
#include "objects/desc.h"
#include "objects/identify.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/view.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The chance, in thousandths, that an enchantment fails at a bonus.
constexpr int enchant_table[16] = {0, 10, 50, 100, 200, 300, 400, 500, 700, 950, 990, 992, 995, 997, 999, 1000};

// Result in thousandths. A negative bonus uses the zero entry and so cannot fail this roll, while
// 15 and above give 1000, which stops enchantment from raising a bonus past 15.
int enchant_failure(int bonus)
{
	if (bonus < 0) return enchant_table[0];
	if (bonus > 15) return 1000;
	return enchant_table[bonus];
}

// Dish svals by the two ingredients; see cooking_index.
constexpr byte cooking_table[7][7] = {
	{0, 2, 45, 46, 47, 48, 49},
	{2, 36, 50, 51, 52, 53, 54},
	{45, 50, 55, 56, 57, 58, 59},
	{46, 51, 56, 60, 61, 62, 63},
	{47, 52, 57, 61, 64, 65, 66},
	{48, 53, 58, 62, 65, 67, 68},
	{49, 54, 59, 63, 66, 68, 69},
};

constexpr int SV_FOOD_COOKING_BASE = 36;
constexpr int SV_FOOD_FAILED_DISH = 73;

// Relies on the order of the tval constants: everything numbered from throwing weapons up to
// swords counts as a weapon.
bool item_tester_hook_weapon(const object_type *o_ptr)
{
	return o_ptr->tval >= TV_THROWING_WEAPONS && o_ptr->tval <= TV_SWORD;
}

bool item_tester_hook_armour(const object_type *o_ptr)
{
	return (o_ptr->tval >= TV_BOOTS && o_ptr->tval <= TV_DRAGON_SCALE_MAIL) || o_ptr->tval == TV_COSTUME ||
	       o_ptr->tval == TV_MECHAS;
}

// Offers items that identification would still tell something about. An easily known kind the
// player is already aware of is left out even without IDENT_KNOWN.
bool item_tester_unknown(const object_type *o_ptr)
{
	if (o_ptr->ident & IDENT_KNOWN) return false;
	const object_kind *k_ptr = &k_info[o_ptr->k_idx];
	return !((k_ptr->flags3 & TR3_EASY_KNOW) && k_ptr->aware);
}

bool item_tester_unknown_star(const object_type *o_ptr)
{
	return !(o_ptr->ident & IDENT_FULLY);
}

bool item_tester_hook_recharge(const object_type *o_ptr)
{
	return o_ptr->tval == TV_STAFF || o_ptr->tval == TV_WAND || o_ptr->tval == TV_ROD;
}

bool item_tester_cookable(const object_type *o_ptr)
{
	// The row test keeps cooking_index's -1 from ever reaching the table lookup through the
	// cooking prompts.
	return (k_info[o_ptr->k_idx].flags3 & TR3_COOKABLE) && cooking_index(o_ptr) >= 0;
}

// Steady hands cook well, and one legendary blade cooks better still.
int cooking_skill()
{
	int skill = p_ptr->stat_ind[A_DEX];
	const object_type *w_ptr = &inventory[INVEN_WIELD];
	if (w_ptr->k_idx && w_ptr->tval == TV_SWORD && w_ptr->sval == SV_SWORD_40) skill *= 4;
	return skill;
}

// Enchants one bonus once; TRUE on success.
bool enchant_bonus(object_type *o_ptr, s16b *bonus, bool artifact, u32b f3)
{
	// The roll runs from 1 to 1000, so at +9 a failure value of 950 leaves 951 to 1000, a 5%
	// chance.
	if (Rand_div(1000) + 1 <= enchant_failure(*bonus)) return false;
	// Artifacts must also win an even roll, which halves their chance.
	if (artifact && Rand_div(100) > 49) return false;
	(*bonus)++;
	// The bonus has already been raised here, so going from -1 to 0 earns the 25% chance to lift
	// the curse. A permanent curse stays.
	if ((o_ptr->ident & IDENT_CURSED) && !(f3 & TR3_PERMA_CURSE) && *bonus >= 0 && Rand_div(100) < 25) {
		msg_print("The curse is broken!");
		uncurse_object(o_ptr);
	}
	return true;
}

}  // namespace

// --- Curses ---

void uncurse_object(object_type *o_ptr)
{
	o_ptr->ident &= ~IDENT_CURSED;
	o_ptr->ident |= IDENT_SENSE;
	// The discount byte also holds inscription codes from INSCRIP_NULL up. Only zero or such a
	// code is overwritten, so a genuine price discount survives.
	if (o_ptr->discount >= INSCRIP_NULL || o_ptr->discount == 0) o_ptr->discount = INSCRIP_UNCURSED;
}

// Walks the equipment slots only and returns how many curses were lifted. Permanent curses always
// stay; heavy ones go only when all is set.
int remove_curse_aux(bool all)
{
	int cnt = 0;
	for (int i = INVEN_WIELD; i <= INVEN_RIDING; i++) {
		object_type *o_ptr = &inventory[i];
		if (!o_ptr->k_idx) continue;
		if (!(o_ptr->ident & IDENT_CURSED)) continue;
		u32b f1, f2, f3;
		object_flags(o_ptr, &f1, &f2, &f3);
		if (f3 & TR3_PERMA_CURSE) continue;
		if ((f3 & TR3_HEAVY_CURSE) && !all) continue;
		uncurse_object(o_ptr);
		p_ptr->update |= PU_BONUS;
		p_ptr->window |= PW_EQUIP;
		cnt++;
	}
	return cnt;
}

bool remove_curse()
{
	return remove_curse_aux(false) != 0;
}

bool remove_all_curse()
{
	return remove_curse_aux(true) != 0;
}

// --- Identification ---

void ident_aux(int item, bool fully)
{
	object_type *o_ptr = item_object(item);
	object_aware(o_ptr);
	object_known(o_ptr);
	if (fully) o_ptr->ident |= IDENT_FULLY;
	p_ptr->update |= PU_BONUS;
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
	// The updates flagged above are handled before the full description is built and shown.
	if (fully) handle_stuff();

	char o_name[80];
	object_desc(o_name, sizeof(o_name), o_ptr, true, 3);
	// Slots are tested from the top down: equipment from INVEN_WIELD, then the pack from 0, and
	// what remains is negative, a floor object.
	if (item >= INVEN_WIELD)
		msg_format("%^s: %s (%c).", describe_use(item), o_name, index_to_label(item));
	else if (item >= 0)
		msg_format("In your pack: %s (%c).", o_name, index_to_label(item));
	else
		msg_format("On the ground: %s.", o_name);
	if (fully) identify_fully_aux(o_ptr);
}

bool ident_spell()
{
	int item;
	// The filter must be set just before each get_item, because the prompt clears it.
	item_tester_hook = item_tester_unknown;
	if (!get_item(&item, "Identify which item? ", "You have nothing to identify.", USE_EQUIP | USE_INVEN | USE_FLOOR))
		return false;
	ident_aux(item, false);
	return true;
}

bool identify_fully()
{
	int item;
	item_tester_hook = item_tester_unknown_star;
	if (!get_item(&item, "Identify which item? ", "You have nothing to identify.", USE_EQUIP | USE_INVEN | USE_FLOOR))
		return false;
	ident_aux(item, true);
	return true;
}

void identify_pack()
{
	// INVEN_TOTAL takes in the worn equipment as well as the pack. Combining and reordering are
	// only flagged after the loop, so slots do not move during the walk.
	for (int i = 0; i < INVEN_TOTAL; i++) {
		object_type *o_ptr = &inventory[i];
		if (!o_ptr->k_idx) continue;
		object_aware(o_ptr);
		object_known(o_ptr);
	}
	p_ptr->update |= PU_BONUS;
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
}

// --- Enchantment ---

bool enchant(object_type *o_ptr, int n, int eflag)
{
	// A stack is harder to enchant than one item, ammunition much less so.
	int prob = o_ptr->number * 100;
	// A single sword has prob 100 and skips the stack roll; three swords have 300 and pass one try
	// in three. Forty arrows come to 4000 / 20 = 200 and pass half the time.
	if (o_ptr->tval >= TV_THROWING_WEAPONS && o_ptr->tval <= TV_BOLTS) prob /= 20;
	const bool artifact = o_ptr->name1 != 0;
	u32b f1, f2, f3;
	object_flags(o_ptr, &f1, &f2, &f3);

	bool res = false;
	// Each of the n tries may raise every bonus named in eflag once. One success anywhere makes
	// the whole call succeed.
	for (int i = 0; i < n; i++) {
		if (prob > 100 && Rand_div(prob) >= 100) continue;
		if ((eflag & ENCH_TOHIT) && enchant_bonus(o_ptr, &o_ptr->to_h, artifact, f3)) res = true;
		if ((eflag & ENCH_TODAM) && enchant_bonus(o_ptr, &o_ptr->to_d, artifact, f3)) res = true;
		if ((eflag & ENCH_TOAC) && enchant_bonus(o_ptr, &o_ptr->to_a, artifact, f3)) res = true;
	}
	if (!res) return false;
	p_ptr->update |= PU_BONUS;
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
	return true;
}

void enchant_spell_aux(int item, int num_hit, int num_dam, int num_ac)
{
	object_type *o_ptr = item_object(item);
	char o_name[80];
	object_desc(o_name, sizeof(o_name), o_ptr, false, 0);
	msg_format("%s %s glow%s brightly!", item >= 0 ? "Your" : "The", o_name, o_ptr->number > 1 ? "" : "s");

	bool okay = false;
	// Each bonus gets its own number of tries, and all three calls run whatever the earlier ones
	// returned. A count of zero makes no tries and reports failure.
	if (enchant(o_ptr, num_hit, ENCH_TOHIT)) okay = true;
	if (enchant(o_ptr, num_dam, ENCH_TODAM)) okay = true;
	if (enchant(o_ptr, num_ac, ENCH_TOAC)) okay = true;
	if (!okay) {
		if (flush_failure) flush();
		msg_print("The enchantment failed.");
	}
}

bool enchant_spell(int num_hit, int num_dam, int num_ac)
{
	int item;
	// Any nonzero num_ac limits the prompt to armour, even when hit or damage tries are given too.
	item_tester_hook = num_ac ? item_tester_hook_armour : item_tester_hook_weapon;
	if (!get_item(&item, "Enchant which item? ", "You have nothing to enchant.", USE_EQUIP | USE_INVEN | USE_FLOOR))
		return false;
	enchant_spell_aux(item, num_hit, num_dam, num_ac);
	return true;
}

// --- Recharging ---

void recharge_aux(int item, int num)
{
	object_type *o_ptr = item_object(item);
	const int lev = k_info[o_ptr->k_idx].level;

	if (o_ptr->tval == TV_ROD) {
		// A level 50 rod recharged with num 60 gives 110 / 5 = 22, a backfire chance of 1 in 22.
		// The test for i <= 1 comes first, so hopeless odds backfire without a roll.
		const int i = (100 - lev + num) / 5;
		if (i <= 1 || Rand_div(i) == 0) {
			msg_print("The recharge backfires, draining the rod further!");
			// For a rod a higher pval is worse. The limit keeps the sum inside 16 bits: 9999
			// becomes 20198, and larger values are left alone.
			if (o_ptr->pval <= 9999) o_ptr->pval = static_cast<s16b>(2 * o_ptr->pval + 200);
		} else {
			// With num 60 the 2d4 roll takes 120 to 480 off pval, which stops at zero.
			o_ptr->pval = static_cast<s16b>(std::max(0, o_ptr->pval - num * damroll(2, 4)));
		}
	} else {
		// Charges already held raise the risk: level 20, num 60 and 4 charges give (100 - 20 + 60
		// - 40) / 15 = 6, so 1 in 6 destroys the item.
		const int i = (100 - lev + num - 10 * o_ptr->pval) / 15;
		if (i <= 1 || Rand_div(i) == 0) {
			msg_print("There is a bright flash of light.");
			// The count of 999 is meant to take the whole stack, so o_ptr must not be used after
			// this call.
			item_decrease(item, 999);
		} else {
			// Level 20 with num 60 gives t = 60 / 22 + 1 = 3, so 3 to 5 charges are added.
			const int t = num / (lev + 2) + 1;
			o_ptr->pval = static_cast<s16b>(std::min(o_ptr->pval + Rand_div(t) + 3, 32767));
			// The player no longer knows the new number of charges, so the item can be identified
			// again.
			o_ptr->ident &= ~(IDENT_KNOWN | IDENT_EMPTY);
		}
	}
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN;
}

bool recharge(int num)
{
	int item;
	item_tester_hook = item_tester_hook_recharge;
	if (!get_item(&item, "Recharge which item? ", "You have nothing to recharge.", USE_INVEN | USE_FLOOR)) return false;
	recharge_aux(item, num);
	return true;
}

// --- Cooking ---

int cooking_index(const object_type *o_ptr)
{
	// Valid rows are 0 to 6: potions take 0, the base food 1, and svals 40 to 44 take 2 to 6.
	if (o_ptr->tval == TV_POTION) return 0;
	if (o_ptr->tval != TV_FOOD) return -1;
	if (o_ptr->sval == SV_FOOD_COOKING_BASE) return 1;
	// Only 40..44 map onto the table's other rows; their neighbours would
	// alias the potion rows or fall off its end.
	if (o_ptr->sval >= 40 && o_ptr->sval <= 44) return o_ptr->sval - 38;
	return -1;
}

// Both a and b must be valid rows. The table is symmetric, so the order of the ingredients does
// not change the dish.
bool cook_dish(int a, int b, object_type *dish)
{
	int tval = TV_FOOD;
	int sval = cooking_table[a][b];
	const int spoil = Rand_div(40);
	const int care = Rand_div(cooking_skill());
	// A tie favours the cook. With skill 20, care is 0 to 19 against a spoil of 0 to 39, and the
	// dish fails about 74% of the time; a skill of 40 or more makes failure steadily rarer.
	if (spoil > care) {
		sval = SV_FOOD_FAILED_DISH;
	} else if (a <= 1 && b <= 1 && a + b <= 1) {
		// Potion with potion, or potion with the base food, yields a potion, so table entries 0
		// and 2 are potion svals. Two base foods stay food.
		tval = TV_POTION;
	}
	const s16b k_idx = lookup_kind(tval, sval);
	if (!k_idx) return false;
	object_prep(dish, k_idx);
	return true;
}

void do_cmd_cook()
{
	if (p_ptr->blind) {
		msg_print("You can't see anything.");
		return;
	}
	if (no_lite()) {
		msg_print("You have no light to cook by.");
		return;
	}
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}

	int item;
	item_tester_hook = item_tester_cookable;
	if (!get_item(&item, "Use which ingredient? ", "You have no ingredients to cook with.", USE_INVEN)) return;
	// The kind and row are saved before the item is used up, since the slot may be empty or hold
	// something else afterwards.
	const s16b first_kind = inventory[item].k_idx;
	const int a = cooking_index(&inventory[item]);
	// Taking the first ingredient now keeps a single item from being chosen again as the second.
	item_decrease(item, 1);

	// The prompt clears its filter, so the second choice needs it again.
	item_tester_hook = item_tester_cookable;
	if (!get_item(&item, "Cook with which ingredient? ", "You need a second ingredient to cook with.", USE_INVEN)) {
		// Cancelling the second prompt hands back one fresh item of the saved kind, and no energy
		// is spent.
		object_type back;
		object_prep(&back, first_kind);
		inven_carry(&back);
		return;
	}
	// The row must be read before the decrease, for the same reason as with the first ingredient.
	const int b = cooking_index(&inventory[item]);
	item_decrease(item, 1);

	msg_print("You start cooking....");
	object_type dish;
	if (!cook_dish(a, b, &dish)) return;
	p_ptr->energy_use = 100;
	// The dish is dropped at the player's position rather than put in the pack, so a full pack
	// does not matter.
	drop_near(&dish, -1, p_ptr->py, p_ptr->px);
}
