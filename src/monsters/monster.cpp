// The level's monster list: slots, storing, removal, wiping, compaction and
// packing, the exchange of grid occupants, the player's mark and carrying.
//
// Every routine here keeps the list's invariants: a live monster's grid holds
// its slot, its race's cur_num counts it, m_cnt counts the live slots below
// m_max and num_repro the live breeders.  m_list itself is allocated at
// start-up from the limits record; until then it is null and the counters
// describe an empty level.
#include "monsters/monster.h"
#include "monsters/visible.h"
#include "player/target.h"

#include "monsters/race.h"
#include "objects/object.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <algorithm>

monster_type *m_list = nullptr;
s16b m_max = 1;
s16b m_cnt = 0;
s16b num_repro = 0;

void (*update_mon_hook)(int m_idx, bool full) = update_mon;

namespace {

bool on_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

void redraw_grid(int y, int x)
{
	if (lite_spot_hook) lite_spot_hook(y, x);
}

void refresh_visibility(int m_idx, bool full)
{
	if (update_mon_hook) update_mon_hook(m_idx, full);
}

void forget_target()
{
	target_set_monster(0);
}

int slot_limit()
{
	return z_info ? z_info->m_max : 0;
}

// Moves the monster of slot i1 into the empty slot i2, with every reference
// to it: its grid, its objects, the target and the health bar.
void compact_monsters_aux(int i1, int i2)
{
	if (i1 == i2) return;

	monster_type *m_ptr = &m_list[i1];
	cave_m_idx[m_ptr->fy][m_ptr->fx] = static_cast<s16b>(i2);
	for (s16b o = m_ptr->hold_o_idx; o; o = o_list[o].next_o_idx)
		o_list[o].held_m_idx = static_cast<s16b>(i2);
	if (p_ptr->target_who == i1) p_ptr->target_who = static_cast<s16b>(i2);
	if (p_ptr->health_who == i1) health_track(i2);

	m_list[i2] = *m_ptr;
	*m_ptr = monster_type{};
}

}  // namespace

s16b m_pop()
{
	if (m_max < slot_limit()) {
		m_cnt++;
		return m_max++;
	}
	for (int i = 1; i < m_max; i++) {
		if (m_list[i].r_idx) continue;
		m_cnt++;
		return static_cast<s16b>(i);
	}
	if (character_dungeon) msg_print("Too many monsters!");
	return 0;
}

s16b monster_place(int y, int x, monster_type *n_ptr)
{
	// Records also come from save files: a grid off the level or a race
	// that does not exist is refused rather than indexed.
	if (!on_level(y, x)) return 0;
	if (n_ptr->r_idx <= 0 || (z_info && n_ptr->r_idx >= z_info->r_max)) return 0;
	if (cave_m_idx[y][x] != 0) return 0;

	const s16b m_idx = m_pop();
	if (!m_idx) return 0;

	cave_m_idx[y][x] = m_idx;
	monster_type *m_ptr = &m_list[m_idx];
	*m_ptr = *n_ptr;
	m_ptr->fy = static_cast<byte>(y);
	m_ptr->fx = static_cast<byte>(x);
	m_ptr->mspeed = static_cast<byte>(std::min<int>(m_ptr->mspeed, MAX_SPEED - 1));

	refresh_visibility(m_idx, true);

	monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (r_ptr->flags1 & RF1_ATTR_MULTI) shimmer_monsters = true;
	if (r_ptr->flags2 & RF2_MULTIPLY) num_repro++;
	r_ptr->cur_num++;
	return m_idx;
}

void delete_monster_idx(int i)
{
	if (i <= 0 || i >= m_max || !m_list[i].r_idx) return;

	monster_type *m_ptr = &m_list[i];
	monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const int y = m_ptr->fy;
	const int x = m_ptr->fx;

	r_ptr->cur_num--;
	if (r_ptr->flags2 & RF2_MULTIPLY) num_repro--;
	if (p_ptr->target_who == i) forget_target();
	if (p_ptr->health_who == i) health_track(0);

	cave_m_idx[y][x] = 0;

	// Each object is the head of the chain when it goes, so the object list
	// unlinks it from the monster at once.
	for (int steps = 0; m_ptr->hold_o_idx && steps < o_max; steps++)
		delete_object_idx(m_ptr->hold_o_idx);

	*m_ptr = monster_type{};
	m_cnt--;
	redraw_grid(y, x);
}

void delete_monster(int y, int x)
{
	if (!on_level(y, x)) return;
	if (cave_m_idx[y][x] > 0) delete_monster_idx(cave_m_idx[y][x]);
}

void wipe_m_list()
{
	for (int i = m_max - 1; i >= 1; i--) {
		monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx) continue;
		r_info[m_ptr->r_idx].cur_num--;
		cave_m_idx[m_ptr->fy][m_ptr->fx] = 0;
		*m_ptr = monster_type{};
	}
	m_max = 1;
	m_cnt = 0;
	num_repro = 0;
	forget_target();
	health_track(0);
}

void compact_monsters(int size)
{
	if (size) msg_print("Compacting monsters...");

	// The passes only end once enough monsters are gone, so never aim at
	// more than are alive.
	const int target = std::min(size, static_cast<int>(m_cnt));

	for (int num = 0, pass = 1; num < target && m_cnt > 0; pass++) {
		const int cur_dis = 100 - 5 * pass;
		const int cur_lev = 5 * pass;

		for (int i = 1; i < m_max; i++) {
			monster_type *m_ptr = &m_list[i];
			if (!m_ptr->r_idx) continue;
			const monster_race *r_ptr = &r_info[m_ptr->r_idx];
			if (r_ptr->level > cur_lev) continue;
			if (cur_dis > 0 && m_ptr->cdis < cur_dis) continue;

			int chance = 90;
			if (r_ptr->flags1 & RF1_UNIQUE) chance = 99;
			if ((r_ptr->flags1 & RF1_QUESTOR) && pass < 1000) chance = 100;
			if (Rand_div(100) < chance) continue;

			delete_monster_idx(i);
			num++;
		}
	}

	for (int i = m_max - 1; i >= 1; i--) {
		if (m_list[i].r_idx) continue;
		compact_monsters_aux(m_max - 1, i);
		m_max--;
	}
}

void monster_swap(int y1, int x1, int y2, int x2)
{
	const s16b m1 = cave_m_idx[y1][x1];
	const s16b m2 = cave_m_idx[y2][x2];
	cave_m_idx[y1][x1] = m2;
	cave_m_idx[y2][x2] = m1;

	auto arrive = [](s16b who, int y, int x) {
		if (who > 0) {
			m_list[who].fy = static_cast<byte>(y);
			m_list[who].fx = static_cast<byte>(x);
			refresh_visibility(who, true);
		} else if (who < 0) {
			p_ptr->py = static_cast<s16b>(y);
			p_ptr->px = static_cast<s16b>(x);
			p_ptr->update |= PU_PANEL | PU_VIEW | PU_DISTANCE | PU_FLOW;
			p_ptr->window |= PW_OVERHEAD;
		}
	};
	arrive(m1, y2, x2);
	arrive(m2, y1, x1);

	redraw_grid(y1, x1);
	redraw_grid(y2, x2);
}

s16b player_place(int y, int x)
{
	if (cave_m_idx[y][x] > 0) return 0;
	cave_m_idx[y][x] = -1;
	p_ptr->py = static_cast<s16b>(y);
	p_ptr->px = static_cast<s16b>(x);
	return -1;
}

s16b monster_carry(int m_idx, object_type *j_ptr)
{
	monster_type *m_ptr = &m_list[m_idx];

	s16b this_o_idx = m_ptr->hold_o_idx;
	for (int steps = 0; this_o_idx && steps < o_max; steps++) {
		object_type *o_ptr = &o_list[this_o_idx];
		if (object_similar(o_ptr, j_ptr)) {
			object_absorb(o_ptr, j_ptr);
			return this_o_idx;
		}
		this_o_idx = o_ptr->next_o_idx;
	}

	const s16b o_idx = o_pop();
	if (!o_idx) return 0;

	object_type *o_ptr = &o_list[o_idx];
	object_copy(o_ptr, j_ptr);
	o_ptr->marked = 0;
	o_ptr->iy = 0;
	o_ptr->ix = 0;
	o_ptr->held_m_idx = static_cast<s16b>(m_idx);
	o_ptr->next_o_idx = m_ptr->hold_o_idx;
	m_ptr->hold_o_idx = o_idx;
	return o_idx;
}
