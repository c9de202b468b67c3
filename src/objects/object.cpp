// The level's object list, floor piles and stacking.
//
// o_list itself is allocated at start-up from the limits record; until then
// it is null and the counters describe an empty level.  Every live slot is
// linked into exactly one pile or possession list, newest first, and o_cnt
// counts exactly the live slots: only the routines here change either.
// Loops that walk the level (artifact scatter, compaction) are bounded, so
// a level without room ends in a lost object, never in a hang.
#include "objects/object.h"
#include "objects/desc.h"
#include "objects/generate.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "objects/artifact.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/view.h"

#include <algorithm>
#include <cstdio>

object_type *o_list = nullptr;
// One past the highest slot in use. Slot 0 is never handed out because index 0 means "no object"
// in every link, so an empty list has o_max 1.
s16b o_max = 1;
s16b o_cnt = 0;

const cptr inscrip_text[MAX_INSCRIP] = {
	nullptr,
	"terrible",
	"worthless",
	"cursed",
	"broken",
	"average",
	"good",
	"excellent",
	"special",
	"uncursed",
	"indestructible",
};

void (*object_desc_hook)(char *buf, std::size_t max, const object_type *o_ptr, int pref, int mode) = object_desc;

namespace {

// Largest stack, and the most objects a grid may hold for drop_near.
constexpr int MAX_STACK = 99;
constexpr int MAX_PILE = 99;

// Tries of the artifact scatter walk before a grid anywhere is tried, and in
// all before the artifact is given up.
constexpr int SCATTER_NEAR_TRIES = 1000;
constexpr int SCATTER_MAX_TRIES = 10000;

// Compaction passes: artifacts are spared below this pass, and no run goes
// past the last one.
constexpr int COMPACT_ARTIFACT_PASS = 1000;
constexpr int COMPACT_MAX_PASSES = 2000;


void lite_spot(int y, int x)
{
	if (lite_spot_hook) lite_spot_hook(y, x);
}

// Only the range is checked: a slot inside it may still be a hole, so callers that need a live
// object also test k_idx.
bool valid_idx(int o_idx)
{
	return o_list && o_idx > 0 && o_idx < o_max;
}

// The head of the list that holds an object; null when the record names
// no monster or grid of this level (a damaged record links nowhere).
s16b *list_head(const object_type *o_ptr)
{
	// A nonzero held_m_idx takes precedence over the grid coordinates, so a carried object is
	// looked up through its monster only.
	if (o_ptr->held_m_idx) {
		if (!m_list || o_ptr->held_m_idx < 0 || o_ptr->held_m_idx >= m_max) return nullptr;
		return &m_list[o_ptr->held_m_idx].hold_o_idx;
	}
	if (!in_bounds(o_ptr->iy, o_ptr->ix)) return nullptr;
	return &cave_o_idx[o_ptr->iy][o_ptr->ix];
}

void describe(char *buf, std::size_t max, const object_type *o_ptr)
{
	if (object_desc_hook) {
		object_desc_hook(buf, max, o_ptr, FALSE, ODESC_NAME);
	} else {
		std::snprintf(buf, max, "%s", o_ptr->number == 1 ? "object" : "objects");
	}
}

void lose_object(cptr name, cptr s, cptr why)
{
	msg_format("The %s disappear%s.", name, s);
	if (p_ptr->wizard) msg_format("Breakage (%s).", why);
}

// Moves the last live slot i1 into the hole i2, re-pointing every link.
void compact_objects_aux(int i1, int i2)
{
	// The hole is itself the last slot, so nothing has to move and the caller just lowers o_max.
	if (i1 == i2) return;
	for (int i = 1; i < o_max; i++) {
		if (!o_list[i].k_idx) continue;
		// Chains are singly linked, so the predecessor can only be found by scanning every live
		// record. The moved record's own next link travels with the copy below.
		if (o_list[i].next_o_idx == i1) o_list[i].next_o_idx = static_cast<s16b>(i2);
	}
	object_type *o_ptr = &o_list[i1];
	s16b *head = list_head(o_ptr);
	if (head && *head == i1) *head = static_cast<s16b>(i2);
	object_copy(&o_list[i2], o_ptr);
	object_wipe(o_ptr);
}

}  // namespace

void object_wipe(object_type *o_ptr)
{
	*o_ptr = object_type{};
}

void object_copy(object_type *o_ptr, const object_type *j_ptr)
{
	*o_ptr = *j_ptr;
}

void object_prep(object_type *o_ptr, int k_idx)
{
	object_wipe(o_ptr);
	// A bad kind index leaves the record wiped with k_idx 0, which the other routines treat as no
	// object.
	if (k_idx <= 0 || !z_info || k_idx >= z_info->k_max) return;

	const object_kind &k = k_info[k_idx];
	o_ptr->k_idx = static_cast<s16b>(k_idx);
	o_ptr->tval = k.tval;
	o_ptr->sval = k.sval;
	o_ptr->pval = k.pval;
	o_ptr->number = 1;
	o_ptr->weight = k.weight;
	o_ptr->to_h = k.to_h;
	o_ptr->to_d = k.to_d;
	o_ptr->to_a = k.to_a;
	o_ptr->ac = k.ac;
	o_ptr->dd = k.dd;
	o_ptr->ds = k.ds;
	if (k.cost <= 0) o_ptr->ident |= IDENT_BROKEN;
	if (k.flags3 & TR3_LIGHT_CURSE) o_ptr->ident |= IDENT_CURSED;
}

s16b lookup_kind(int tval, int sval)
{
	for (int k = 1; z_info && k < z_info->k_max; k++) {
		if (k_info[k].tval == tval && k_info[k].sval == sval) return static_cast<s16b>(k);
	}
	msg_format("No object (%d,%d)", tval, sval);
	return 0;
}

// Claims a slot and counts it in o_cnt at once, returning 0 when the list is full. The slot is
// still blank, so the caller must give it a k_idx before the next call, or the search for holes
// could hand it out again.
s16b o_pop()
{
	if (o_max < z_info->o_max) {
		const s16b i = o_max;
		o_max++;
		o_cnt++;
		return i;
	}
	// Holes are reused only once the list has grown to its limit; until then appending avoids the
	// search.
	for (int i = 1; i < o_max; i++) {
		if (o_list[i].k_idx) continue;
		o_cnt++;
		return static_cast<s16b>(i);
	}
	if (character_dungeon) msg_print("Too many objects!");
	return 0;
}

void excise_object_idx(int o_idx)
{
	if (!valid_idx(o_idx)) return;
	object_type *j_ptr = &o_list[o_idx];
	// link points at the field that refers to the current object, first the list head and then
	// each next_o_idx, so removing the first object needs no special case.
	s16b *link = list_head(j_ptr);
	if (!link) return;
	// Bounded by the list size, so a damaged chain cannot loop forever.
	for (int steps = 0; *link && steps < o_max; steps++) {
		if (*link == o_idx) {
			*link = j_ptr->next_o_idx;
			j_ptr->next_o_idx = 0;
			return;
		}
		link = &o_list[*link].next_o_idx;
	}
}

void delete_object_idx(int o_idx)
{
	if (!valid_idx(o_idx) || !o_list[o_idx].k_idx) return;
	object_type *j_ptr = &o_list[o_idx];
	// Unlinking must come before the wipe, because it reads the object's position, holder and next
	// link. The grid is redrawn after it, when the pile no longer holds the object.
	excise_object_idx(o_idx);
	if (!j_ptr->held_m_idx && in_bounds(j_ptr->iy, j_ptr->ix)) lite_spot(j_ptr->iy, j_ptr->ix);
	object_wipe(j_ptr);
	o_cnt--;
}

void delete_object(int y, int x)
{
	if (!in_bounds(y, x)) return;
	s16b this_o_idx = cave_o_idx[y][x];
	for (int steps = 0; this_o_idx && steps < o_max; steps++) {
		object_type *o_ptr = &o_list[this_o_idx];
		// Saved first, since the wipe clears the link. The whole pile goes, so the objects are not
		// unlinked one by one; the head is zeroed at the end.
		const s16b next_o_idx = o_ptr->next_o_idx;
		if (o_ptr->k_idx) o_cnt--;
		object_wipe(o_ptr);
		this_o_idx = next_o_idx;
	}
	cave_o_idx[y][x] = 0;
	lite_spot(y, x);
}

void wipe_o_list()
{
	for (int i = 1; i < o_max; i++) {
		object_type *o_ptr = &o_list[i];
		if (!o_ptr->k_idx) continue;
		// An artifact lost with the level while still unidentified has its cur_num reset; an
		// identified one keeps its count. With a level in play this happens only under
		// adult_preserve.
		if (!character_dungeon || adult_preserve) {
			if (o_ptr->name1 && !object_known_p(o_ptr) && object_artifact(o_ptr))
				a_info[o_ptr->name1].cur_num = 0;
		}
		// Clearing the head drops the whole chain at once; later objects of the same pile merely
		// clear it again.
		if (s16b *head = list_head(o_ptr)) *head = 0;
		object_wipe(o_ptr);
	}
	o_max = 1;
	o_cnt = 0;
}

// Works in two stages: deletes at least size objects if the passes allow, then closes the holes.
// With size 0 only the second stage runs. Slots can be renumbered, so object indices held across a
// call may name something else.
void compact_objects(int size)
{
	if (size) {
		msg_print("Compacting objects...");
		p_ptr->redraw |= PR_MAP;
		p_ptr->window |= PW_OVERHEAD;
	}

	int num = 0;
	// Each pass is less selective. Pass 1 takes only kinds up to level 5 at distance 95 or more;
	// pass 20 reaches level 100 and ignores distance. The count is checked between passes, so a
	// pass can delete more than was asked.
	for (int cnt = 1; num < size && o_cnt > 0 && cnt <= COMPACT_MAX_PASSES; cnt++) {
		const int cur_dis = 5 * (20 - cnt);
		const int cur_lev = 100 - cur_dis;
		for (int i = 1; i < o_max; i++) {
			object_type *o_ptr = &o_list[i];
			if (!o_ptr->k_idx) continue;
			if (k_info[o_ptr->k_idx].level > cur_lev) continue;

			int y, x;
			if (o_ptr->held_m_idx) {
				const monster_type *m_ptr = &m_list[o_ptr->held_m_idx];
				y = m_ptr->fy;
				x = m_ptr->fx;
				// Carried objects must survive this roll as well as the one below, so about 1 in
				// 100 is removed per pass against 1 in 10 on the floor.
				if (Rand_div(100) < 90) continue;
			} else {
				y = o_ptr->iy;
				x = o_ptr->ix;
			}
			if (cur_dis > 0 && distance(p_ptr->py, p_ptr->px, y, x) < cur_dis) continue;

			int chance = 90;
			// With chance 100 the roll from 0 to 99 is always lower, so the artifact is skipped.
			if (o_ptr->name1 && cnt < COMPACT_ARTIFACT_PASS) chance = 100;
			if (Rand_div(100) < chance) continue;

			delete_object_idx(i);
			num++;
		}
	}

	// Going downward keeps every slot above i live, so the last slot can fill the hole. With 1, 3
	// and 5 live and o_max 6, slot 5 moves to 4, then 4 moves to 2, leaving 1 to 3 and o_max 4.
	for (int i = o_max - 1; i >= 1; i--) {
		if (o_list[i].k_idx) continue;
		compact_objects_aux(o_max - 1, i);
		o_max--;
	}
}

// Puts a copy of j_ptr on the grid and returns the slot that now holds it, or 0 on failure. If it
// merges into a similar stack, that stack's index is returned and no slot is used.
s16b floor_carry(int y, int x, const object_type *j_ptr)
{
	if (!j_ptr->k_idx || !in_bounds(y, x)) return 0;

	for (s16b this_o_idx = cave_o_idx[y][x]; this_o_idx; this_o_idx = o_list[this_o_idx].next_o_idx) {
		object_type *o_ptr = &o_list[this_o_idx];
		if (object_similar(o_ptr, j_ptr)) {
			object_absorb(o_ptr, j_ptr);
			return this_o_idx;
		}
	}

	const s16b o_idx = o_pop();
	if (!o_idx) return 0;

	object_type *o_ptr = &o_list[o_idx];
	object_copy(o_ptr, j_ptr);
	o_ptr->iy = static_cast<byte>(y);
	o_ptr->ix = static_cast<byte>(x);
	o_ptr->held_m_idx = 0;
	o_ptr->next_o_idx = cave_o_idx[y][x];
	cave_o_idx[y][x] = o_idx;

	note_spot(y, x);
	lite_spot(y, x);
	return o_idx;
}

void drop_near(object_type *j_ptr, int chance, int y, int x)
{
	char o_name[80];
	describe(o_name, sizeof(o_name), j_ptr);
	// This is the verb ending, so a single object "disappears" and several "disappear".
	cptr s = (j_ptr->number == 1) ? "s" : "";
	const bool artifact = j_ptr->name1 != 0;

	if (!artifact && Rand_div(100) < chance) {
		lose_object(o_name, s, "breakage");
		return;
	}

	int bs = -1, bn = 0;
	int by = y, bx = x;
	bool found = false;
	for (int dy = -3; dy <= 3; dy++) {
		for (int dx = -3; dx <= 3; dx++) {
			const int d = dy * dy + dx * dx;
			// Keeps a rough circle: offset (3,1) gives 10 and passes, (3,2) gives 13 and does not.
			if (d > 10) continue;
			const int ty = y + dy, tx = x + dx;
			if (ty < 1 || ty > DUNGEON_HGT - 2 || tx < 1 || tx > DUNGEON_WID - 2) continue;
			if (!los(y, x, ty, tx)) continue;
			if (cave_feat[ty][tx] != FEAT_FLOOR) continue;

			int k = 0;
			bool comb = false;
			for (s16b o_idx = cave_o_idx[ty][tx]; o_idx; o_idx = o_list[o_idx].next_o_idx) {
				if (object_similar(&o_list[o_idx], j_ptr)) comb = true;
				k++;
			}
			// k becomes the pile size after the drop; joining a similar stack adds no entry.
			if (!comb) k++;
			if (k > MAX_PILE) continue;

			// Nearness and small piles both count. An empty grid at the origin scores 995 and an
			// empty neighbour 994, but an origin holding one unlike object scores 990, so the
			// neighbour wins.
			const int score = 1000 - (d + 5 * k);
			if (score < bs) continue;
			// A strictly better grid restarts the tie count, so its roll among one always
			// succeeds.
			if (score > bs) bn = 0;
			bn++;
			// The n-th of equal grids takes over with chance 1 in n, so each
			// is equally likely to be the one kept.
			if (Rand_div(bn) != 0) continue;
			bs = score;
			by = ty;
			bx = tx;
			found = true;
		}
	}

	if (!found && !artifact) {
		lose_object(o_name, s, "no floor space");
		return;
	}

	if (!found) {
		int ty = y, tx = x;
		for (int i = 0; i < SCATTER_MAX_TRIES; i++) {
			int ny, nx;
			// The near tries form a random walk, each step starting from the last floor grid
			// reached, so it can drift away from the drop point. Either phase stops at the first
			// floor grid without objects.
			if (i < SCATTER_NEAR_TRIES) {
				ny = ty + Rand_div(3) - 1;
				nx = tx + Rand_div(3) - 1;
			} else {
				ny = Rand_div(DUNGEON_HGT);
				nx = Rand_div(DUNGEON_WID);
			}
			if (!in_bounds(ny, nx) || cave_feat[ny][nx] != FEAT_FLOOR) continue;
			ty = ny;
			tx = nx;
			if (!cave_o_idx[ty][tx]) {
				found = true;
				break;
			}
		}
		by = ty;
		bx = tx;
	}

	if (!found || !floor_carry(by, bx, j_ptr)) {
		lose_object(o_name, s, "too many objects");
		// The artifact no longer exists anywhere, so its count is released along with it.
		if (artifact && object_artifact(j_ptr)) a_info[j_ptr->name1].cur_num = 0;
		return;
	}

	sound(MSG_DROP);
	if (chance && by == p_ptr->py && bx == p_ptr->px) msg_print("You feel something roll beneath your feet.");
}

void place_gold(int y, int x)
{
	if (!in_bounds(y, x) || cave_feat[y][x] != FEAT_FLOOR || cave_o_idx[y][x]) return;
	object_type gold{};
	if (!make_gold(&gold)) return;
	floor_carry(y, x, &gold);
}

// Decides whether two objects may share one stack. The tval picks which fields must match, then
// the curse state, inscription, discount and total are checked for all. object_absorb repeats none
// of this, so call it only after this succeeds.
bool object_similar(const object_type *o_ptr, const object_type *j_ptr)
{
	if (o_ptr->k_idx != j_ptr->k_idx) return false;

	const bool o_known = object_known_p(o_ptr);
	const bool j_known = object_known_p(j_ptr);
	bool missile_rules = false;
	bool rod_rules = false;

	switch (o_ptr->tval) {
	case TV_CHEST:
	case TV_QUEST_ITEM:
		return false;
	case TV_STAFF:
	case TV_WAND:
		// Staffs and wands must both be identified, while rods may merge unidentified; all three
		// need equal pval.
		if (!o_known || !j_known) return false;
		rod_rules = true;
		break;
	case TV_ROD:
		rod_rules = true;
		break;
	case TV_SCROLL:
	case TV_POTION:
	case TV_FOOD:
		break;
	// Ammunition can stack while both sides are unidentified; the shared rules below only reject a
	// known and an unknown one together.
	case TV_THROWING_WEAPONS:
	case TV_SHOTS:
	case TV_ARROWS:
	case TV_BOLTS:
		missile_rules = true;
		break;
	default:
		if ((o_ptr->tval >= TV_BOW && o_ptr->tval <= TV_SWORD) || (o_ptr->tval >= TV_BOOTS && o_ptr->tval <= TV_COSTUME) ||
		    o_ptr->tval == TV_RING || o_ptr->tval == TV_MECHAS) {
			if (!o_known || !j_known) return false;
			missile_rules = true;
		} else if (!o_known || !j_known) {
			return false;
		}
		break;
	}

	if (rod_rules && o_ptr->pval != j_ptr->pval) return false;

	if (missile_rules) {
		if (o_known != j_known) return false;
		if (o_ptr->to_h != j_ptr->to_h || o_ptr->to_d != j_ptr->to_d || o_ptr->to_a != j_ptr->to_a) return false;
		if (o_ptr->pval != j_ptr->pval) return false;
		if (o_ptr->name1 != j_ptr->name1 || o_ptr->name2 != j_ptr->name2) return false;
		// A random power or running timeout on either side blocks merging, even if both have the
		// same value.
		if (o_ptr->xtra1 || j_ptr->xtra1) return false;
		if (o_ptr->timeout || j_ptr->timeout) return false;
		if (o_ptr->ac != j_ptr->ac || o_ptr->dd != j_ptr->dd || o_ptr->ds != j_ptr->ds) return false;
	}

	constexpr byte state = IDENT_CURSED | IDENT_BROKEN;
	if ((o_ptr->ident & state) != (j_ptr->ident & state)) return false;

	if (o_ptr->note != j_ptr->note) {
		if (!stack_force_notes) return false;
		// Under stack_force_notes one side may be blank, and object_absorb keeps the existing
		// inscription; two different ones never merge.
		if (o_ptr->note && j_ptr->note) return false;
	}

	if (o_ptr->discount != j_ptr->discount) {
		const bool o_feel = o_ptr->discount >= INSCRIP_NULL;
		const bool j_feel = j_ptr->discount >= INSCRIP_NULL;
		if (o_feel && j_feel) return false;
		// Two real discounts, say 0 and 25, need stack_force_costs. A feeling code against a real
		// discount needs stack_force_notes, and then only if that discount is 0.
		if (!o_feel && !j_feel) {
			if (!stack_force_costs) return false;
		} else {
			if (!stack_force_notes) return false;
			const byte plain = o_feel ? j_ptr->discount : o_ptr->discount;
			if (plain != 0) return false;
		}
	}

	// Stacks of 60 and 39 fit, 60 and 40 do not; nothing is split to fill a stack.
	return o_ptr->number + j_ptr->number <= MAX_STACK;
}

// Merges j_ptr into o_ptr but leaves j_ptr untouched, so the caller must dispose of the source.
void object_absorb(object_type *o_ptr, const object_type *j_ptr)
{
	const int total = o_ptr->number + j_ptr->number;
	o_ptr->number = static_cast<byte>(std::min(total, MAX_STACK));
	if (object_known_p(j_ptr)) object_known(o_ptr);
	o_ptr->ident |= j_ptr->ident & (IDENT_SPARE | IDENT_FULLY);
	if (j_ptr->note) o_ptr->note = j_ptr->note;
	// The larger value wins: 0 and 25 give 25, and a feeling code outranks a plain 0.
	o_ptr->discount = std::max(o_ptr->discount, j_ptr->discount);
}

void floor_item_increase(int item, int num)
{
	if (!valid_idx(item)) return;
	object_type *o_ptr = &o_list[item];
	// num may be negative. The result is held within a byte, and an object brought to 0 stays in
	// its pile until floor_item_optimize removes it.
	const int n = std::clamp(o_ptr->number + num, 0, 255);
	o_ptr->number = static_cast<byte>(n);
}

void floor_item_optimize(int item)
{
	if (!valid_idx(item)) return;
	const object_type *o_ptr = &o_list[item];
	if (!o_ptr->k_idx || o_ptr->number) return;
	delete_object_idx(item);
}
