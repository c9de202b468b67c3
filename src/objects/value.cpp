// Object value: a guess for unknown objects, the full reckoning for known
// ones, then the discount.
#include "objects/value.h"

#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/tval.h"

#include <cstdint>
#include <initializer_list>

namespace {

using value_t = std::int64_t;

// The price a player would guess for an object of an unaware kind.
value_t object_value_base(const object_type *o_ptr)
{
	switch (o_ptr->tval) {
	case TV_AMULET:
	case TV_RING: return 45;
	case TV_STAFF: return 70;
	case TV_WAND: return 50;
	case TV_ROD: return 90;
	case TV_SCROLL:
	case TV_POTION: return 20;
	case TV_FOOD: return 5;
	default: return 0;
	}
}

// The ranges go by number, so a class numbered 15-23 or 30-40 is included without being named, as
// TV_LITE (39) is. Staffs, wands and mechas stay out because object_value_real prices their pval
// in its switch.
bool has_pval_worth(int tval)
{
	return (tval >= TV_THROWING_WEAPONS && tval <= TV_SWORD) || (tval >= TV_BOOTS && tval <= TV_AMULET) ||
	       tval == TV_RING;
}

// Extra damage dice over the kind's, when the sides are the kind's.
value_t extra_dice(const object_type *o_ptr, const object_kind &k)
{
	// A 4d5 object of a 2d5 kind gives (4 - 2) * 5 = 10, which the caller turns into 50 gold for
	// ammunition or 1000 for a melee weapon.
	if (o_ptr->dd > k.dd && o_ptr->ds == k.ds) return static_cast<value_t>(o_ptr->dd - k.dd) * o_ptr->ds;
	return 0;
}

}  // namespace

s32b object_value_real(const object_type *o_ptr)
{
	const object_kind &k = k_info[o_ptr->k_idx];

	if (o_ptr->ident & (IDENT_BROKEN | IDENT_CURSED)) return 0;

	value_t value = k.cost;
	// This comes before the artifact and ego steps, so a kind without a cost makes even those
	// worthless.
	if (value <= 0) return 0;

	if (o_ptr->name1) {
		const artifact_type *a_ptr = object_artifact(o_ptr);
		if (!a_ptr || a_ptr->cost <= 0) return 0;
		// An artifact's cost replaces that of its kind, while an ego's is added to it.
		value = a_ptr->cost;
	} else if (o_ptr->name2) {
		const ego_item_type *e_ptr = object_ego(o_ptr);
		if (!e_ptr || !e_ptr->cost) return 0;
		value += e_ptr->cost;
	}

	if (has_pval_worth(o_ptr->tval)) {
		u32b f1, f2, f3;
		object_flags(o_ptr, &f1, &f2, &f3);
		if (o_ptr->pval < 0) return 0;
		if (o_ptr->pval > 0) {
			value_t per = 0;
			for (u32b stat : {TR1_STR, TR1_INT, TR1_WIS, TR1_DEX, TR1_CON, TR1_CHR})
				if (f1 & stat) per += 200;
			if (f1 & TR1_STEALTH) per += 100;
			if (f1 & TR1_SEARCH) per += 100;
			if (f1 & TR1_INFRA) per += 50;
			if (f1 & TR1_TUNNEL) per += 50;
			if (f1 & TR1_BLOWS) per += 2000;
			if (f1 & TR1_SPEED) per += 30000;
			// The bonuses add up before pval multiplies them: strength and stealth at pval 2 give
			// (200 + 100) * 2 = 600.
			value += per * o_ptr->pval;
		}
	}

	const value_t hit_dam = o_ptr->to_h + o_ptr->to_d;
	switch (o_ptr->tval) {
	case TV_THROWING_WEAPONS:
	case TV_SHOTS:
	case TV_ARROWS:
	case TV_BOLTS:
		// Only the sum counts: +5 to hit with -3 damage passes as 2 and adds 10 gold.
		if (hit_dam < 0) return 0;
		value += hit_dam * 5 + extra_dice(o_ptr, k) * 5;
		break;
	case TV_BOW:
	case TV_DIGGER:
	case TV_HAFTED_WEAPON:
	case TV_POLEARM:
	case TV_SWORD:
		if (hit_dam < 0) return 0;
		value += (hit_dam + o_ptr->to_a) * 100 + extra_dice(o_ptr, k) * 100;
		break;
	case TV_BOOTS:
	case TV_GLOVES:
	case TV_HELM:
	case TV_CROWN:
	case TV_SHIELD:
	case TV_CLOAK:
	case TV_SOFT_ARMOR:
	case TV_HARD_ARMOR:
	case TV_DRAGON_SCALE_MAIL:
		// Hit and damage count relative to the kind, so a penalty the kind already carries costs
		// nothing, but to_a counts in full. Losses only reduce the value here, and the clamp at
		// the end stops it at 0.
		value += static_cast<value_t>(o_ptr->to_h - k.to_h) * 100 + static_cast<value_t>(o_ptr->to_d - k.to_d) * 100 +
		         static_cast<value_t>(o_ptr->to_a) * 100;
		break;
	case TV_AMULET:
	case TV_RING:
		if (o_ptr->to_h < 0 || o_ptr->to_d < 0 || o_ptr->to_a < 0) return 0;
		value += (hit_dam + o_ptr->to_a) * 100;
		break;
	case TV_STAFF:
	case TV_WAND:
		// The division truncates first: at value 410 each point of pval adds 20, so pval 5 gives
		// 510.
		value += (value / 20) * o_ptr->pval;
		break;
	case TV_MECHAS:
		// Below a value of 100000 the quotient is 0 and pval adds nothing.
		value += (value / 100000) * o_ptr->pval;
		break;
	default:
		break;
	}

	if (value < 0) return 0;
	return value > INT32_MAX ? INT32_MAX : static_cast<s32b>(value);
}

s32b object_value(const object_type *o_ptr)
{
	value_t value;
	if (object_known_p(o_ptr)) {
		value = object_value_real(o_ptr);
	} else if ((o_ptr->ident & IDENT_SENSE) && (o_ptr->ident & (IDENT_BROKEN | IDENT_CURSED))) {
		// A sensed curse or break must be tested before awareness, or the object would get its
		// kind's full cost.
		value = 0;
	} else if (object_aware_p(o_ptr)) {
		value = k_info[o_ptr->k_idx].cost;
	} else {
		value = object_value_base(o_ptr);
	}

	// The amount taken off is truncated: 25% of 45 is 11, leaving 34.
	if (o_ptr->discount > 0 && o_ptr->discount < INSCRIP_NULL) value -= value * o_ptr->discount / 100;

	if (value < 0) return 0;
	if (value > INT32_MAX) return INT32_MAX;
	return static_cast<s32b>(value);
}
