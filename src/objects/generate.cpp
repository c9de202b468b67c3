// Object generation: kinds drawn by depth from the allocation table, ego
// types drawn for an object, the special artifacts, gold by depth, and the
// wrappers that put new objects on the floor.
//
// Guarantees: nothing here puts an object without a kind into the world (a
// kind or coin that the data lacks makes nothing), no artifact ever comes
// as a stack, and every filter a draw installs is removed again before the
// draw returns.  The magic given to a new object is in object_magic.cpp.
#include "objects/generate.h"

#include "files/options.h"
#include "objects/alloc.h"
#include "objects/artifact.h"
#include "objects/desc.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"

#include <algorithm>

bool opening_chest = false;
byte coin_type = 0;

namespace {

// Most draws look at a second row and some at a third, keeping the deepest.
constexpr int SECOND_DRAW_CHANCE = 60;
constexpr int THIRD_DRAW_CHANCE = 10;

// Depth and odds of the special artifacts for ordinary and good drops.
constexpr int GOOD_LEVEL_BONUS = 10;
constexpr int SPECIAL_ODDS_GOOD = 10;
constexpr int SPECIAL_ODDS_NORMAL = 1000;

// Spikes and missiles come by the handful.
constexpr int BATCH_DICE = 6;
constexpr int BATCH_SIDES = 7;

constexpr int COIN_TYPES = KIND_COIN_LAST - KIND_COIN_FIRST + 1;

// The level of a draw from an allocation table: a positive level is, with
// chance 1 in 20, lifted to 1 + level * 128 / (1 to 128).
int boost_draw_level(int level)
{
	if (level > 0 && Rand_div(20) == 0) level = 1 + level * MAGIC_MAX_DEPTH / (Rand_div(MAGIC_MAX_DEPTH) + 1);
	return level;
}


bool is_missile(int tval)
{
	return tval >= TV_THROWING_WEAPONS && tval <= TV_BOLTS;
}

bool comes_in_batches(int tval)
{
	return tval == TV_SPIKES || is_missile(tval);
}

// The row of a table in which the running sum of prob3 passes a draw below
// `total`; `rows` bounds the walk to the rows the total was summed over.
int pick_row(const alloc_entry *table, int rows, long total)
{
	long value = Rand_div(total);
	int i = 0;
	for (; i < rows - 1; i++) {
		if (value < table[i].prob3) break;
		value -= table[i].prob3;
	}
	return i;
}

bool ego_fits(const ego_item_type &e, const object_type *o_ptr)
{
	for (int j = 0; j < EGO_TVALS_MAX; j++) {
		if (!e.tval[j] || e.tval[j] != o_ptr->tval) continue;
		if (o_ptr->sval >= e.min_sval[j] && o_ptr->sval <= e.max_sval[j]) return true;
	}
	return false;
}

// A kind drawn under the good-drop filter, which is lifted again after.
s16b get_good_obj_num(int level)
{
	get_obj_num_hook = kind_is_good;
	get_obj_num_prep();
	const s16b k_idx = get_obj_num(level);
	get_obj_num_hook = nullptr;
	get_obj_num_prep();
	return k_idx;
}

// The first special artifact that passes its chance tests and whose kind
// the data holds, prepared in j_ptr; false when none qualifies.
bool make_special_artifact(object_type *j_ptr)
{
	const int last = std::min<int>(ART_SPECIAL_LAST, z_info->a_max - 1);
	for (int i = 1; i <= last; i++) {
		const artifact_type &a = a_info[i];
		if (!a.name || a.cur_num) continue;
		if (!artifact_chance_passes(a)) continue;

		const s16b k_idx = lookup_kind(a.tval, a.sval);
		if (!k_idx) continue;
		const int k_level = k_info[k_idx].level;
		if (k_level > object_level && Rand_div(5 * (k_level - object_level)) != 0) continue;

		object_prep(j_ptr, k_idx);
		j_ptr->name1 = static_cast<byte>(i);
		return true;
	}
	return false;
}

}  // namespace

errr get_obj_num_prep()
{
	for (int i = 0; i < alloc_kind_size; i++) {
		alloc_entry &e = alloc_kind_table[i];
		e.prob2 = (!get_obj_num_hook || get_obj_num_hook(e.index)) ? e.prob1 : 0;
	}
	return 0;
}

s16b get_obj_num(int level)
{
	level = boost_draw_level(level);

	int rows = 0;
	long total = 0;
	for (; rows < alloc_kind_size; rows++) {
		alloc_entry &e = alloc_kind_table[rows];
		if (e.level > level) break;
		e.prob3 = e.prob2;
		if (opening_chest && k_info[e.index].tval == TV_CHEST) e.prob3 = 0;
		total += e.prob3;
	}
	if (total <= 0) return 0;

	int i = pick_row(alloc_kind_table, rows, total);
	const int p = Rand_div(100);
	if (p < SECOND_DRAW_CHANCE) {
		const int j = pick_row(alloc_kind_table, rows, total);
		if (alloc_kind_table[j].level >= alloc_kind_table[i].level) i = j;
	}
	if (p < THIRD_DRAW_CHANCE) {
		const int j = pick_row(alloc_kind_table, rows, total);
		if (alloc_kind_table[j].level >= alloc_kind_table[i].level) i = j;
	}
	return alloc_kind_table[i].index;
}

bool kind_is_good(int k_idx)
{
	if (k_idx <= 0 || !z_info || k_idx >= z_info->k_max) return false;
	const object_kind &k = k_info[k_idx];

	switch (k.tval) {
	case TV_ARROWS:
	case TV_BOLTS:
	case TV_MECHAS:
		return true;

	case TV_BOW:
	case TV_DIGGER:
	case TV_HAFTED_WEAPON:
	case TV_POLEARM:
	case TV_SWORD:
		return k.to_h >= 0 && k.to_d >= 0;

	case TV_BOOTS:
	case TV_GLOVES:
	case TV_HELM:
	case TV_CROWN:
	case TV_SHIELD:
	case TV_CLOAK:
	case TV_SOFT_ARMOR:
	case TV_HARD_ARMOR:
	case TV_DRAGON_SCALE_MAIL:
	case TV_COSTUME:
		return k.to_a >= 0;

	case TV_AMULET: return k.sval == SV_AMULET_8;
	case TV_RING: return k.sval == SV_RING_31;

	case TV_MAGIC_BOOK:
	case TV_PRIEST_BOOK:
		return k.sval > SV_BOOK_TOWN_LAST;

	default:
		return false;
	}
}

int make_ego_item(object_type *o_ptr, bool only_good)
{
	if (o_ptr->name1 || o_ptr->name2) return 0;

	const int level = boost_draw_level(object_level);

	long total = 0;
	for (int i = 0; i < alloc_ego_size; i++) {
		alloc_entry &row = alloc_ego_table[i];
		row.prob3 = 0;
		if (row.level > level) continue;
		const ego_item_type &e = e_info[row.index];
		if (only_good && (e.flags3 & TR3_LIGHT_CURSE)) continue;
		if (ego_fits(e, o_ptr)) row.prob3 = row.prob2;
		total += row.prob3;
	}
	if (total <= 0) return 0;

	const alloc_entry &chosen = alloc_ego_table[pick_row(alloc_ego_table, alloc_ego_size, total)];
	o_ptr->name2 = static_cast<byte>(chosen.index);
	return (e_info[chosen.index].flags3 & TR3_LIGHT_CURSE) ? -2 : 2;
}

bool make_object(object_type *j_ptr, bool good, bool great)
{
	const int level = good ? object_level + GOOD_LEVEL_BONUS : object_level;
	const int odds = good ? SPECIAL_ODDS_GOOD : SPECIAL_ODDS_NORMAL;

	const bool special = Rand_div(odds) == 0 && artifacts_may_appear() && make_special_artifact(j_ptr);
	if (!special) {
		const s16b k_idx = good ? get_good_obj_num(level) : get_obj_num(level);
		if (!k_idx) return false;
		object_prep(j_ptr, k_idx);
		if (!j_ptr->k_idx) return false;
	}

	apply_magic(j_ptr, object_level, true, good, great);

	// An artifact is one of a kind, even among missiles.
	if (comes_in_batches(j_ptr->tval) && !j_ptr->name1) {
		j_ptr->number = static_cast<byte>(damroll(BATCH_DICE, BATCH_SIDES));
	}

	const int k_level = k_info[j_ptr->k_idx].level;
	if (!(j_ptr->ident & (IDENT_CURSED | IDENT_BROKEN)) && k_level > p_ptr->depth) {
		rating += k_level - p_ptr->depth;
		object_mention(j_ptr);
	}

	return j_ptr->name1 != ART_UNPLACED_41;
}

bool make_gold(object_type *j_ptr)
{
	int i = (Rand_div(object_level + 2) + 3) / 2 - 1;
	if (Rand_div(20) == 0) i += Rand_div(object_level + 1) + 1;
	if (coin_type) i = coin_type;
	i = std::clamp(i, 0, COIN_TYPES - 1);

	object_prep(j_ptr, KIND_COIN_FIRST + i);
	if (!j_ptr->k_idx) return false;

	const s32b base = k_info[j_ptr->k_idx].cost;
	j_ptr->pval = static_cast<s16b>(base + 8 * Rand_div(base) + Rand_div(8) + 9);
	return true;
}

void place_object(int y, int x, bool good, bool great)
{
	if (!in_bounds(y, x) || cave_feat[y][x] != FEAT_FLOOR || cave_o_idx[y][x]) return;

	object_type made{};
	if (!make_object(&made, good, great)) return;
	if (!floor_carry(y, x, &made) && made.name1) a_info[made.name1].cur_num = 0;
}

void acquirement(int y1, int x1, int num, bool great)
{
	for (int n = 0; n < num; n++) {
		object_type made{};
		if (!make_object(&made, true, great)) continue;
		drop_near(&made, -1, y1, x1);
	}
}

void object_mention(const object_type *o_ptr)
{
	if (!cheat_peek) return;

	char name[OBJECT_DESC_MAX];
	object_desc_store(name, sizeof name, o_ptr, FALSE, ODESC_NAME);
	if (o_ptr->name1) {
		msg_format("Artifact (%s)", name);
	} else if (o_ptr->name2) {
		msg_format("Ego-item (%s)", name);
	} else {
		msg_format("Object (%s)", name);
	}
}
