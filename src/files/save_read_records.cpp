// The reader's object, monster, store, random-artifact and level records.
// Guarantees: an object or monster record is checked before it is linked
// anywhere: kind, artifact and ego indices inside their tables, floor
// objects inside the level, holders that are live monsters, monsters of a
// real race on a free grid of the level; a level of another depth or size
// is read through and dropped, so the rest of the file still adds up.
#include "files/save_read.h"

#include "files/save_write.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/store.h"
#include "objects/tval.h"
#include "platform/format.h"
#include "platform/main.h"
#include "platform/quark.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"

#include <cstring>

using save_reader::note;

namespace {

constexpr int INSCRIPTION_MAX = 128;
constexpr int DEPTH_MAX = 127;

// Kinds whose saved values are the object's own (the game changes them per
// object), so the kind's values must not replace them.
constexpr int KIND_KEEPS_SAVED_FIRST = 445;
constexpr int KIND_KEEPS_SAVED_LAST = 479;

// The sixteen pval flags of an ego type's first flag word.
constexpr u32b EGO_PVAL_FLAGS = 0x0000FFFF;

bool wearable(int tval)
{
	return (tval >= TV_THROWING_WEAPONS && tval <= TV_SWORD) || (tval >= TV_BOOTS && tval <= TV_COSTUME) ||
	       tval == TV_RING || tval == TV_MECHAS;
}

bool on_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

// Artifact and ego indices of a wearable: out of range refuses the object;
// an index whose record has no name is dropped.
bool wearable_indices_ok(object_type *o_ptr)
{
	if (o_ptr->name1 >= z_info->a_max || o_ptr->name2 >= z_info->e_max) return false;
	if (o_ptr->name1 && !a_info[o_ptr->name1].name) o_ptr->name1 = 0;
	if (o_ptr->name2 && !e_info[o_ptr->name2].name) o_ptr->name2 = 0;
	return true;
}

void apply_wearable_kind(object_type *o_ptr, const object_kind &k, byte saved_dd, byte saved_ds)
{
	o_ptr->ac = k.ac;
	o_ptr->dd = k.dd;
	o_ptr->ds = k.ds;
	o_ptr->weight = k.weight;
	if (o_ptr->pval < 0) o_ptr->ident |= IDENT_BROKEN;

	if (o_ptr->name1) {
		const artifact_type &a = a_info[o_ptr->name1];
		o_ptr->pval = a.pval;
		o_ptr->ac = a.ac;
		o_ptr->dd = a.dd;
		o_ptr->ds = a.ds;
		o_ptr->weight = a.weight;
		if (!a.cost) o_ptr->ident |= IDENT_BROKEN;
	}
	if (o_ptr->name2) {
		const ego_item_type &e = e_info[o_ptr->name2];
		if (saved_dd > o_ptr->dd && saved_ds == o_ptr->ds) o_ptr->dd = saved_dd;
		if (!e.cost) o_ptr->ident |= IDENT_BROKEN;
		if ((e.flags1 & EGO_PVAL_FLAGS) && o_ptr->pval == 0) o_ptr->pval = 1;
	}
}

void apply_plain_kind(object_type *o_ptr, const object_kind &k)
{
	o_ptr->to_h = k.to_h;
	o_ptr->to_d = k.to_d;
	o_ptr->to_a = k.to_a;
	o_ptr->ac = k.ac;
	o_ptr->dd = k.dd;
	o_ptr->ds = k.ds;
	o_ptr->weight = k.weight;
	o_ptr->name1 = 0;
	o_ptr->name2 = 0;
}

void clear_level()
{
	std::memset(cave_info, 0, sizeof(cave_info));
	std::memset(cave_feat, 0, sizeof(cave_feat));
	std::memset(cave_o_idx, 0, sizeof(cave_o_idx));
	std::memset(cave_m_idx, 0, sizeof(cave_m_idx));
	for (int i = 0; i < z_info->o_max; i++) object_wipe(&o_list[i]);
	for (int i = 0; i < z_info->m_max; i++) m_list[i] = monster_type{};
	o_max = 1;
	o_cnt = 0;
	m_max = 1;
	m_cnt = 0;
	num_repro = 0;
	// The loaded level is the only one: its monsters are all that live.
	for (int i = 0; i < z_info->r_max; i++) r_info[i].cur_num = 0;
	character_dungeon = false;
}

// Decodes `total` grids of (count, value) runs, handing each grid to
// `store`; a run that would pass the last grid is cut there.
template <class Store>
bool rd_grid_runs(long total, Store store)
{
	long grid = 0;
	while (grid < total) {
		byte count = 0;
		byte value = 0;
		rd_byte(&count);
		rd_byte(&value);
		if (sf_short()) return false;
		for (int i = 0; i < count && grid < total; i++, grid++)
			if (!store(grid, value)) return false;
	}
	return true;
}

int monster_record_size()
{
	return older_than(0, 5, 6) ? 16 : 18;
}

// A level that will not be used is still read through, so that the ghost
// and the sums after it are where the file has them.
errr skip_level(long grids)
{
	auto drop = [](long, byte) { return true; };
	if (!rd_grid_runs(grids, drop) || !rd_grid_runs(grids, drop)) return -1;

	u16b limit = 0;
	rd_u16b(&limit);
	for (int i = 1; i < limit && !sf_short(); i++) {
		object_type dropped;
		if (rd_item(&dropped)) {
			note("Error reading item");
			return -1;
		}
	}
	rd_u16b(&limit);
	for (int i = 1; i < limit && !sf_short(); i++) strip_bytes(monster_record_size());
	return sf_short() ? -1 : 0;
}

errr rd_level_objects()
{
	u16b limit = 0;
	rd_u16b(&limit);
	// A full list is saved with its count equal to the limit.
	if (limit > z_info->o_max) {
		note(format("Too many (%d) object entries!", limit));
		return -1;
	}
	for (int i = 1; i < limit; i++) {
		object_type q;
		if (rd_item(&q) || sf_short()) {
			note("Error reading item");
			return -1;
		}
		const s16b o_idx = o_pop();
		if (o_idx != i) {
			note(format("Cannot place object %d!", i));
			return -1;
		}
		if (!q.k_idx) {
			// An empty record keeps its slot, and stays out of every pile.
			o_cnt--;
			continue;
		}
		if (q.held_m_idx < 0 || (!q.held_m_idx && !on_level(q.iy, q.ix))) {
			note(format("Cannot place object %d!", i));
			return -1;
		}
		o_list[o_idx] = q;
		object_type *o_ptr = &o_list[o_idx];
		o_ptr->next_o_idx = 0;
		if (!o_ptr->held_m_idx) {
			o_ptr->next_o_idx = cave_o_idx[o_ptr->iy][o_ptr->ix];
			cave_o_idx[o_ptr->iy][o_ptr->ix] = o_idx;
		}
	}
	return 0;
}

bool monster_record_sound(const monster_type &m)
{
	return m.r_idx > 0 && m.r_idx < z_info->r_max && on_level(m.fy, m.fx) && m.mspeed < MAX_SPEED && m.maxhp >= 1;
}

errr rd_level_monsters()
{
	u16b limit = 0;
	rd_u16b(&limit);
	if (limit > z_info->m_max) {
		note(format("Too many (%d) monster entries!", limit));
		return -1;
	}
	for (int i = 1; i < limit; i++) {
		monster_type m{};
		rd_monster(&m);
		if (sf_short()) return -1;
		if (!monster_record_sound(m) || monster_place(m.fy, m.fx, &m) != i) {
			note(format("Cannot place monster %d", i));
			return -1;
		}
	}
	return 0;
}

errr link_held_objects()
{
	for (int i = 1; i < o_max; i++) {
		object_type *o_ptr = &o_list[i];
		if (!o_ptr->k_idx || !o_ptr->held_m_idx) continue;
		if (o_ptr->held_m_idx >= m_max || !m_list[o_ptr->held_m_idx].r_idx) {
			note("Invalid monster index");
			return -1;
		}
		monster_type *m_ptr = &m_list[o_ptr->held_m_idx];
		o_ptr->next_o_idx = m_ptr->hold_o_idx;
		m_ptr->hold_o_idx = static_cast<s16b>(i);
	}
	return 0;
}

void rd_randart(artifact_type *a_ptr)
{
	rd_byte(&a_ptr->tval);
	rd_byte(&a_ptr->sval);
	rd_s16b(&a_ptr->pval);
	rd_s16b(&a_ptr->to_h);
	rd_s16b(&a_ptr->to_d);
	rd_s16b(&a_ptr->to_a);
	rd_s16b(&a_ptr->ac);
	rd_byte(&a_ptr->dd);
	rd_byte(&a_ptr->ds);
	rd_s16b(&a_ptr->weight);
	rd_s32b(&a_ptr->cost);
	rd_u32b(&a_ptr->flags1);
	rd_u32b(&a_ptr->flags2);
	rd_u32b(&a_ptr->flags3);
	rd_byte(&a_ptr->level);
	rd_byte(&a_ptr->rarity);
	rd_byte(&a_ptr->activation);
	rd_u16b(&a_ptr->time);
	rd_u16b(&a_ptr->randtime);
}

} // namespace

errr rd_item(object_type *o_ptr)
{
	object_wipe(o_ptr);
	rd_s16b(&o_ptr->k_idx);
	rd_byte(&o_ptr->iy);
	rd_byte(&o_ptr->ix);
	rd_byte(&o_ptr->tval);
	rd_byte(&o_ptr->sval);
	rd_s16b(&o_ptr->pval);
	rd_byte(&o_ptr->discount);
	rd_byte(&o_ptr->number);
	rd_s16b(&o_ptr->weight);
	rd_byte(&o_ptr->name1);
	rd_byte(&o_ptr->name2);
	rd_s16b(&o_ptr->timeout);
	rd_s16b(&o_ptr->to_h);
	rd_s16b(&o_ptr->to_d);
	rd_s16b(&o_ptr->to_a);
	rd_s16b(&o_ptr->ac);
	byte saved_dd = 0;
	byte saved_ds = 0;
	rd_byte(&saved_dd);
	rd_byte(&saved_ds);
	rd_byte(&o_ptr->ident);
	rd_byte(&o_ptr->marked);
	strip_bytes(12);
	rd_s16b(&o_ptr->held_m_idx);
	rd_byte(&o_ptr->xtra1);
	rd_byte(&o_ptr->xtra2);
	char inscription[INSCRIPTION_MAX];
	rd_string(inscription, sizeof(inscription));
	if (sf_short()) return -1;

	if (o_ptr->k_idx < 0 || o_ptr->k_idx >= z_info->k_max) return -1;
	if (inscription[0]) o_ptr->note = static_cast<u16b>(quark_add(inscription));

	if (o_ptr->k_idx >= KIND_KEEPS_SAVED_FIRST && o_ptr->k_idx <= KIND_KEEPS_SAVED_LAST) {
		o_ptr->dd = saved_dd;
		o_ptr->ds = saved_ds;
		// The saved values stay, but an index outside its table would be
		// read through later.
		if (o_ptr->name1 >= z_info->a_max) o_ptr->name1 = 0;
		if (o_ptr->name2 >= z_info->e_max) o_ptr->name2 = 0;
		return 0;
	}

	const object_kind &k = k_info[o_ptr->k_idx];
	o_ptr->tval = k.tval;
	o_ptr->sval = k.sval;
	if (k.cost <= 0) o_ptr->ident |= IDENT_BROKEN;

	if (wearable(o_ptr->tval)) {
		if (!wearable_indices_ok(o_ptr)) return -1;
		apply_wearable_kind(o_ptr, k, saved_dd, saved_ds);
	} else {
		apply_plain_kind(o_ptr, k);
	}
	return 0;
}

void rd_monster(monster_type *m_ptr)
{
	rd_s16b(&m_ptr->r_idx);
	rd_byte(&m_ptr->fy);
	rd_byte(&m_ptr->fx);
	rd_s16b(&m_ptr->hp);
	rd_s16b(&m_ptr->maxhp);
	rd_s16b(&m_ptr->csleep);
	rd_byte(&m_ptr->mspeed);
	rd_byte(&m_ptr->energy);
	rd_byte(&m_ptr->stunned);
	rd_byte(&m_ptr->confused);
	if (older_than(0, 5, 6)) {
		m_ptr->mondust = 0;
		m_ptr->silenced = 0;
	} else {
		rd_byte(&m_ptr->mondust);
		rd_byte(&m_ptr->silenced);
	}
	rd_byte(&m_ptr->monfear);
	strip_bytes(1);
}

errr rd_store(int n)
{
	store_type *st_ptr = &store[n];
	u32b open = 0;
	byte owner = 0;
	byte num = 0;
	rd_u32b(&open);
	rd_s16b(&st_ptr->insult_cur);
	rd_byte(&owner);
	rd_byte(&num);
	rd_s16b(&st_ptr->good_buy);
	rd_s16b(&st_ptr->bad_buy);
	if (sf_short()) return -1;
	st_ptr->store_open = static_cast<s32b>(open);
	if (owner >= z_info->b_max) {
		note("Illegal store owner!");
		return -1;
	}
	st_ptr->owner = owner;

	st_ptr->stock_num = 0;
	for (int j = 0; j < num; j++) {
		object_type q;
		if (rd_item(&q)) {
			note("Error reading item");
			return -1;
		}
		// Stock beyond the store's slots is dropped.
		if (st_ptr->stock && st_ptr->stock_num < STORE_INVEN_MAX) st_ptr->stock[st_ptr->stock_num++] = q;
	}
	return 0;
}

errr rd_randarts()
{
	u16b num = 0;
	rd_u16b(&num);
	if (sf_short()) return -1;

	if (p_ptr->is_dead && !arg_wizard) {
		for (int i = 0; i < num && !sf_short(); i++) {
			artifact_type dropped{};
			rd_randart(&dropped);
		}
		return sf_short() ? -1 : 0;
	}

	if (num > z_info->a_max) {
		note(format("Too many (%u) random artifacts!", num));
		return -1;
	}
	for (int i = 0; i < z_info->a_max; i++) {
		a_info[i].tval = 0;
		a_info[i].sval = 0;
		a_info[i].name = 0;
	}
	for (int i = 0; i < num; i++) rd_randart(&a_info[i]);
	return sf_short() ? -1 : 0;
}

errr rd_dungeon()
{
	u16b depth = 0;
	u16b py = 0;
	u16b px = 0;
	u16b ymax = 0;
	u16b xmax = 0;
	rd_u16b(&depth);
	strip_bytes(2);
	rd_u16b(&py);
	rd_u16b(&px);
	rd_u16b(&ymax);
	rd_u16b(&xmax);
	strip_bytes(4);
	if (sf_short()) return -1;

	if (depth > DEPTH_MAX) {
		note(format("Ignoring illegal dungeon depth (%d)", depth));
		return skip_level(static_cast<long>(ymax) * xmax);
	}
	if (ymax != DUNGEON_HGT || xmax != DUNGEON_WID) {
		note(format("Ignoring illegal dungeon size (%d,%d).", ymax, xmax));
		return skip_level(static_cast<long>(ymax) * xmax);
	}
	if (!on_level(py, px)) {
		note(format("Ignoring illegal player location (%d,%d).", py, px));
		return -1;
	}

	clear_level();
	const long grids = static_cast<long>(DUNGEON_HGT) * DUNGEON_WID;
	const bool flags_ok = rd_grid_runs(grids, [](long g, byte v) {
		cave_info[g / DUNGEON_WID][g % DUNGEON_WID] = v & (CAVE_MARK | CAVE_GLOW | CAVE_ICKY | CAVE_ROOM);
		return true;
	});
	if (!flags_ok) return -1;
	const bool feats_ok = rd_grid_runs(grids, [](long g, byte v) {
		if (v >= z_info->f_max) return false;
		cave_set_feat(static_cast<int>(g / DUNGEON_WID), static_cast<int>(g % DUNGEON_WID), v);
		return true;
	});
	if (!feats_ok) return -1;

	p_ptr->depth = static_cast<s16b>(depth);
	if (!player_place(py, px)) {
		note(format("Cannot place player (%d,%d)!", py, px));
		return -1;
	}

	if (rd_level_objects()) return -1;
	if (rd_level_monsters()) return -1;
	if (link_held_objects()) return -1;

	character_dungeon = true;
	return 0;
}
