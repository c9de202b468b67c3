// The magic of a freshly prepared object: its power roll, the artifact
// rolls, the bonuses, charges, ego type and curses of its class, and the
// level's rating for every good result.
//
// The order of the random draws is part of the game: a seed gives the same
// objects every time, so each routine here draws in one fixed order.  An
// artifact or ego index that names no row of its table is dropped rather
// than read past the table.
#include "objects/object_magic.h"

#include "files/options.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/generate.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/dungeon.h"
#include "world/info.h"
#include "world/location.h"

#include <algorithm>

namespace {

// The good and great chances stop growing at these.
constexpr int GOOD_CHANCE_MAX = 75;
constexpr int GREAT_CHANCE_MAX = 20;

// Artifact rolls of an excellent object and of one asked to be great.
constexpr int ROLLS_EXCELLENT = 1;
constexpr int ROLLS_GREAT = 4;

// Chest traps index a table of 64; the deepest chests draw from its end.
constexpr int CHEST_PVAL_CAP = 55;

// Bonus to the level's rating for the good results.
constexpr int RATING_ARTIFACT = 10;
constexpr int RATING_COSTLY_ARTIFACT = 10;
constexpr s32b COSTLY_ARTIFACT = 50000;
constexpr int RATING_DRAGON_MAIL = 30;
constexpr int RATING_GREAT_JEWEL = 25;

// The deepest a weapon's dice may grow.
constexpr int MAX_BOOSTED_DICE = 9;

// How many powers each family of random extra power holds.
constexpr int SUSTAIN_POWERS = 6;
constexpr int RESIST_POWERS = 12;
constexpr int ABILITY_POWERS = 8;

// Charges of a new staff or wand: base + Rand_div(spread), by sval.
struct charges {
	int base;
	int spread;
};

constexpr charges STAFF_CHARGES[] = {
	{9, 8}, {9, 8}, {9, 8}, {2, 3}, {6, 4}, {6, 15}, {5, 3}, {7, 5}, {9, 20}, {6, 5},
	{9, 20}, {7, 15}, {7, 5}, {7, 8}, {9, 15}, {9, 15}, {7, 5}, {5, 3}, {2, 2}, {3, 2},
	{7, 5}, {7, 5}, {5, 3}, {3, 6}, {5, 3}, {2, 3}, {3, 2}, {2, 2}, {4, 5}, {2, 3},
};

constexpr charges WAND_CHARGES[] = {
	{9, 20}, {9, 20}, {4, 5}, {7, 5}, {5, 5}, {7, 8}, {4, 4}, {7, 10}, {9, 15}, {7, 10},
	{7, 12}, {4, 5}, {4, 3}, {7, 8}, {7, 8}, {7, 10}, {7, 8}, {7, 8}, {7, 8}, {7, 5},
	{3, 5}, {5, 8}, {3, 4}, {3, 6}, {9, 15}, {2, 2}, {2, 3}, {2, 3}, {2, 3},
};

constexpr byte CURSED_AND_BROKEN = IDENT_CURSED | IDENT_BROKEN;

// The good and great chances (percent) of a level, and the level the
// bonuses use.
struct magic_chances {
	int good;
	int great;
	int lev;
};

magic_chances chances_at(int lev)
{
	if (lev >= MAGIC_MAX_DEPTH) return {GOOD_CHANCE_MAX, GREAT_CHANCE_MAX, MAGIC_MAX_DEPTH - 1};
	const int good = std::min(lev + 10, GOOD_CHANCE_MAX);
	return {good, std::min(good / 2, GREAT_CHANCE_MAX), lev};
}

// Power: 2 excellent, 1 good, 0 plain, -1 bad, -2 terrible.
int roll_power(const magic_chances &c, bool good, bool great)
{
	if (good || Rand_div(100) < c.good) {
		if (great || Rand_div(100) < c.great) return 2;
		return 1;
	}
	if (Rand_div(100) < c.good) {
		if (Rand_div(100) < c.great) return -2;
		return -1;
	}
	return 0;
}

// One artifact roll: the first normal artifact of the object's kind that
// is not yet in the game and passes its chance test.
bool make_artifact(object_type *o_ptr)
{
	if (!artifacts_may_appear() || o_ptr->number != 1) return false;
	for (int i = ART_NORMAL_FIRST; i < z_info->a_max; i++) {
		const artifact_type &a = a_info[i];
		if (!a.name || a.cur_num) continue;
		if (a.tval != o_ptr->tval || a.sval != o_ptr->sval) continue;
		if (!artifact_chance_passes(a)) continue;
		o_ptr->name1 = static_cast<byte>(i);
		return true;
	}
	return false;
}

// An artifact takes its values from its own record, not from magic.
void become_artifact(object_type *o_ptr, artifact_type *a_ptr)
{
	a_ptr->cur_num = 1;
	o_ptr->pval = a_ptr->pval;
	o_ptr->ac = a_ptr->ac;
	o_ptr->dd = a_ptr->dd;
	o_ptr->ds = a_ptr->ds;
	o_ptr->to_a = a_ptr->to_a;
	o_ptr->to_h = a_ptr->to_h;
	o_ptr->to_d = a_ptr->to_d;
	o_ptr->weight = a_ptr->weight;
	if (!a_ptr->cost) o_ptr->ident |= IDENT_BROKEN;
	if (a_ptr->flags3 & TR3_LIGHT_CURSE) o_ptr->ident |= IDENT_CURSED;

	rating += RATING_ARTIFACT;
	if (a_ptr->cost > COSTLY_ARTIFACT) rating += RATING_COSTLY_ARTIFACT;
	good_item_flag = true;
	object_mention(o_ptr);
}

// The ego attempt of weapons and armour: an excellent or terrible object
// may take an ego type, whose blessing or curse then decides its power.
void try_ego(object_type *o_ptr, int &power, bool only_good)
{
	if (power != 2 && power != -2) return;
	const int ego = make_ego_item(o_ptr, only_good);
	if (ego) power = ego;
}

// A roll of 0 to 4 plus a bonus of up to `max` that grows with depth: the
// body of the first bonuses of weapons and armour and of most jewellery,
// to which each adds its own fixed part.
int r5_plus_bonus(int max, int lev)
{
	const int r = Rand_div(5);
	return r + m_bonus(max, lev);
}

void magic_weapon(object_type *o_ptr, int lev, int power, bool only_good)
{
	try_ego(o_ptr, power, only_good);

	if (power) {
		const int tohit1 = r5_plus_bonus(5, lev) + 1;
		const int todam1 = r5_plus_bonus(5, lev) + 1;
		const int tohit2 = m_bonus(10, lev);
		const int todam2 = m_bonus(10, lev);
		const int sign = (power > 0) ? 1 : -1;
		o_ptr->to_h += sign * tohit1;
		o_ptr->to_d += sign * todam1;
		if (power == 2 || power == -2) {
			o_ptr->to_h += sign * tohit2;
			o_ptr->to_d += sign * todam2;
		}
		if (power < 0 && o_ptr->to_h + o_ptr->to_d < 0) o_ptr->ident |= IDENT_CURSED;
	}

	switch (o_ptr->tval) {
	case TV_DIGGER:
		if (power == 2) {
			o_ptr->name2 = EGO_GREAT_DIGGER;
		} else if (power == -2) {
			o_ptr->pval = static_cast<s16b>(-(6 + Rand_div(5)));
		} else if (power == -1) {
			o_ptr->pval = static_cast<s16b>(-o_ptr->pval);
		}
		break;

	case TV_THROWING_WEAPONS:
	case TV_SHOTS:
	case TV_ARROWS:
	case TV_BOLTS:
	case TV_HAFTED_WEAPON:
	case TV_POLEARM:
	case TV_SWORD:
		if (power == 2) {
			const int ds = o_ptr->ds;
			int dd = o_ptr->dd;
			while (dd * ds > 0 && Rand_div(10 * dd * ds) == 0) dd++;
			o_ptr->dd = static_cast<byte>(std::min(dd, MAX_BOOSTED_DICE));
		}
		break;

	default:
		break;
	}
}

void magic_armour(object_type *o_ptr, int lev, int power, bool only_good)
{
	try_ego(o_ptr, power, only_good);

	if (power) {
		const int toac1 = r5_plus_bonus(5, lev) + 1;
		const int toac2 = m_bonus(10, lev);
		if (power > 0) {
			o_ptr->to_a += toac1;
			if (power == 2) o_ptr->to_a += toac2;
		} else {
			o_ptr->to_a -= toac1;
			if (power == -2) o_ptr->to_a -= toac2;
			if (o_ptr->to_a < 0) o_ptr->ident |= IDENT_CURSED;
		}
	}

	if (o_ptr->tval == TV_DRAGON_SCALE_MAIL && power) {
		rating += RATING_DRAGON_MAIL;
		object_mention(o_ptr);
	}
}

void magic_chest(object_type *o_ptr)
{
	const int level = k_info[o_ptr->k_idx].level;
	if (!level) return;
	int traps = 1 + Rand_div(level);
	if (traps > CHEST_PVAL_CAP) traps = CHEST_PVAL_CAP + Rand_div(5);
	o_ptr->pval = static_cast<s16b>(traps);
}

void magic_light(object_type *o_ptr)
{
	if (o_ptr->sval != SV_LITE_TORCH && o_ptr->sval != SV_LITE_LANTERN) return;
	if (o_ptr->pval > 0) o_ptr->pval = static_cast<s16b>(1 + Rand_div(o_ptr->pval));
}

template <std::size_t N>
void magic_charges(object_type *o_ptr, const charges (&table)[N])
{
	if (o_ptr->sval >= N) return;
	const charges &c = table[o_ptr->sval];
	o_ptr->pval = static_cast<s16b>(c.base + Rand_div(c.spread));
}

// An object without an ego type keeps the worth and curse of its kind.
void finish_plain(object_type *o_ptr)
{
	const object_kind &k = k_info[o_ptr->k_idx];
	if (k.cost <= 0) o_ptr->ident |= IDENT_BROKEN;
	if (k.flags3 & TR3_LIGHT_CURSE) o_ptr->ident |= IDENT_CURSED;
}

// An ego type gives its random extra power, its worth and curse, and random
// boosts (losses on a cursed or broken object).
void apply_ego(object_type *o_ptr, const ego_item_type &e)
{
	if (e.xtra) {
		o_ptr->xtra1 = e.xtra;
		switch (e.xtra) {
		case OBJECT_XTRA_SUSTAIN: o_ptr->xtra2 = static_cast<byte>(Rand_div(SUSTAIN_POWERS)); break;
		case OBJECT_XTRA_RESIST: o_ptr->xtra2 = static_cast<byte>(Rand_div(RESIST_POWERS)); break;
		case OBJECT_XTRA_POWER: o_ptr->xtra2 = static_cast<byte>(Rand_div(ABILITY_POWERS)); break;
		default: break;
		}
	}
	if (!e.cost) o_ptr->ident |= IDENT_BROKEN;
	if (e.flags3 & TR3_LIGHT_CURSE) o_ptr->ident |= IDENT_CURSED;

	const int sign = (o_ptr->ident & CURSED_AND_BROKEN) ? -1 : 1;
	auto boost = [sign](s16b &value, byte max) {
		if (max) value = static_cast<s16b>(value + sign * (1 + Rand_div(max)));
	};
	boost(o_ptr->to_h, e.max_to_h);
	boost(o_ptr->to_d, e.max_to_d);
	boost(o_ptr->to_a, e.max_to_a);
	boost(o_ptr->pval, e.max_pval);

	rating += e.rating;
	object_mention(o_ptr);
}

// Jewellery of a negative power is cursed and its bonus turned against the
// wearer.
void curse_jewel(object_type *o_ptr)
{
	o_ptr->ident |= CURSED_AND_BROKEN;
}

}  // namespace

bool artifacts_may_appear()
{
	if (adult_no_artifacts) return false;
	return p_ptr->depth != 0 || p_ptr->location != LOC_TOWN;
}

bool artifact_chance_passes(const artifact_type &a)
{
	if (a.level > p_ptr->depth && Rand_div(2 * (a.level - p_ptr->depth)) != 0) return false;
	return Rand_div(a.rarity) == 0;
}

s16b m_bonus(int max, int level)
{
	if (level > MAGIC_MAX_DEPTH - 1) level = MAGIC_MAX_DEPTH - 1;

	int bonus = max * level / MAGIC_MAX_DEPTH;
	if (Rand_div(MAGIC_MAX_DEPTH) < max * level % MAGIC_MAX_DEPTH) bonus++;
	int spread = max / 4;
	if (Rand_div(4) < max % 4) spread++;

	const int value = Rand_normal(bonus, spread);
	return static_cast<s16b>(std::clamp(value, 0, std::max(max, 0)));
}

void a_m_aux_3(object_type *o_ptr, int level, int power)
{
	const bool bad = power < 0;
	auto negate = [](s16b &v) { v = static_cast<s16b>(-v); };

	if (o_ptr->tval == TV_AMULET) {
		switch (o_ptr->sval) {
		case 0:
			curse_jewel(o_ptr);
			o_ptr->pval = static_cast<s16b>(-(r5_plus_bonus(5, level) + 1));
			o_ptr->to_a = static_cast<s16b>(-(r5_plus_bonus(5, level) + 1));
			break;
		case 5:
			o_ptr->pval = static_cast<s16b>(r5_plus_bonus(5, level) + 1);
			if (bad) {
				curse_jewel(o_ptr);
				negate(o_ptr->pval);
			}
			break;
		case 6:
		case 7:
			o_ptr->pval = static_cast<s16b>(m_bonus(5, level) + 1);
			if (bad) {
				curse_jewel(o_ptr);
				negate(o_ptr->pval);
			}
			break;
		case SV_AMULET_8:
			o_ptr->pval = static_cast<s16b>(r5_plus_bonus(5, level) + 1);
			o_ptr->to_a = static_cast<s16b>(r5_plus_bonus(5, level) + 1);
			rating += RATING_GREAT_JEWEL;
			object_mention(o_ptr);
			break;
		default:
			break;
		}
		return;
	}

	if (o_ptr->tval != TV_RING) return;
	switch (o_ptr->sval) {
	case 0:
		curse_jewel(o_ptr);
		o_ptr->to_a = static_cast<s16b>(-5 - m_bonus(10, level));
		o_ptr->pval = static_cast<s16b>(-(m_bonus(5, level) + 1));
		break;
	case 2:
	case 3:
		curse_jewel(o_ptr);
		o_ptr->pval = static_cast<s16b>(-(m_bonus(5, level) + 1));
		break;
	case 16:
		o_ptr->to_a = static_cast<s16b>(r5_plus_bonus(10, level) + 6);
		if (bad) {
			curse_jewel(o_ptr);
			negate(o_ptr->to_a);
		}
		break;
	case 17:
	case 18:
	case 19:
		o_ptr->to_a = static_cast<s16b>(r5_plus_bonus(10, level) + 6);
		break;
	case 23:
	case 24:
	case 25:
	case 26:
	case 27:
		o_ptr->pval = static_cast<s16b>(m_bonus(5, level) + 1);
		if (bad) {
			curse_jewel(o_ptr);
			negate(o_ptr->pval);
		}
		break;
	case 28:
		o_ptr->to_h = static_cast<s16b>(r5_plus_bonus(10, level) + 6);
		if (bad) {
			curse_jewel(o_ptr);
			negate(o_ptr->to_h);
		}
		break;
	case 29:
		o_ptr->to_d = static_cast<s16b>(r5_plus_bonus(10, level) + 6);
		if (bad) {
			curse_jewel(o_ptr);
			negate(o_ptr->to_d);
		}
		break;
	case 30:
		o_ptr->to_d = static_cast<s16b>(r5_plus_bonus(10, level) + 1);
		o_ptr->to_h = static_cast<s16b>(r5_plus_bonus(10, level) + 1);
		if (bad) {
			curse_jewel(o_ptr);
			negate(o_ptr->to_d);
			negate(o_ptr->to_h);
		}
		break;
	case SV_RING_31:
		o_ptr->pval = static_cast<s16b>(r5_plus_bonus(5, level) + 1);
		while (Rand_div(100) < 50) o_ptr->pval++;
		if (bad) {
			curse_jewel(o_ptr);
			negate(o_ptr->pval);
		} else {
			rating += RATING_GREAT_JEWEL;
			object_mention(o_ptr);
		}
		break;
	default:
		break;
	}
}

void apply_magic(object_type *o_ptr, int lev, bool okay, bool good, bool great)
{
	const magic_chances chances = chances_at(lev);
	lev = chances.lev;

	int power = roll_power(chances, good, great);

	int rolls = 0;
	if (great) {
		rolls = ROLLS_GREAT;
	} else if (power == 2) {
		rolls = ROLLS_EXCELLENT;
	}
	if (okay && !o_ptr->name1) {
		for (int i = 0; i < rolls; i++) {
			if (make_artifact(o_ptr)) break;
		}
	}

	if (o_ptr->name1) {
		if (object_artifact(o_ptr)) {
			become_artifact(o_ptr, &a_info[o_ptr->name1]);
			return;
		}
		o_ptr->name1 = 0;
	}

	switch (o_ptr->tval) {
	case TV_THROWING_WEAPONS:
	case TV_SHOTS:
	case TV_ARROWS:
	case TV_BOLTS:
	case TV_BOW:
	case TV_DIGGER:
	case TV_HAFTED_WEAPON:
	case TV_POLEARM:
	case TV_SWORD:
		magic_weapon(o_ptr, lev, power, good || great);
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
		magic_armour(o_ptr, lev, power, good || great);
		break;

	case TV_RING:
	case TV_AMULET:
		if (!power && Rand_div(100) < 50) power = -1;
		a_m_aux_3(o_ptr, lev, power);
		break;

	case TV_CHEST: magic_chest(o_ptr); break;
	case TV_LITE: magic_light(o_ptr); break;
	case TV_STAFF: magic_charges(o_ptr, STAFF_CHARGES); break;
	case TV_WAND: magic_charges(o_ptr, WAND_CHARGES); break;
	default: break;
	}

	const ego_item_type *e_ptr = object_ego(o_ptr);
	if (!e_ptr) {
		o_ptr->name2 = 0;
		finish_plain(o_ptr);
		return;
	}
	apply_ego(o_ptr, *e_ptr);
}
