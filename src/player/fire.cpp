// The flight of fired and thrown missiles.  The object leaves the pack or
// floor as a copy of one before anything else happens, and everything about
// the shot (names, weight, bonuses, dice) comes from that copy, so a source
// slot emptied and refilled by the pack's reordering is never read again.
// The flight path is sized by the range, however long the range is, and
// never leaves the level.
#include "player/missile.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/monster_death.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "magic/player_damage.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/kind.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "objects/visual.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/attack.h"
#include "player/direction.h"
#include "player/player.h"
#include "player/stat_tables.h"
#include "player/target.h"
#include "world/cave.h"
#include "world/map.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// How the damage of a hit is reckoned, per command.
enum class missile_kind { fired, thrown, shadow_clones };

struct missile_shot {
	missile_kind kind = missile_kind::thrown;
	object_type obj{};  // the one object in flight
	int tdam = 0;
	int chance = 0;
	int range = 0;
	int weight = 0;  // for the critical of a thrown object
	int ammo_mult = 1;
};

// Chooses the missile and the direction; FALSE (nothing spent) when either
// prompt is cancelled.
bool choose_missile(cptr prompt, cptr none, int *item, int *dir)
{
	if (!get_item(item, prompt, none, USE_INVEN | USE_FLOOR)) return false;
	return get_aim_dir(dir);
}

// A copy of one object of the stack, which loses it.
object_type take_one(int item)
{
	object_type one = *item_object(item);
	one.number = 1;
	if (item >= 0) {
		inven_item_increase(item, -1);
		inven_item_describe(item);
		inven_item_optimize(item);
	} else {
		floor_item_increase(-item, -1);
		floor_item_optimize(-item);
	}
	return one;
}

void missile_glyph(const object_type *o_ptr, byte *attr, char *ch)
{
	const object_kind *k_ptr = &k_info[o_ptr->k_idx];
	if (k_ptr->flavor) {
		*attr = misc_to_attr[k_ptr->flavor];
		*ch = misc_to_char[k_ptr->flavor];
	} else {
		*attr = k_ptr->x_attr;
		*ch = k_ptr->x_char;
	}
}

bool on_panel(int y, int x)
{
	const int dy = y - p_ptr->wy;
	const int dx = x - p_ptr->wx;
	return dy >= 0 && dy < PANEL_HGT && dx >= 0 && dx < PANEL_WID;
}

// Shows the missile on a grid the player sees, or just takes the same time.
void show_flight_step(int y, int x, byte attr, char ch)
{
	const int msec = op_ptr->delay_factor * op_ptr->delay_factor;
	if (on_panel(y, x) && (cave_info[y][x] & CAVE_SEEN)) {
		print_rel(ch, attr, y, x);
		move_cursor_relative(y, x);
		if (fresh_before) Term_fresh();
		Term_xtra(TERM_XTRA_DELAY, msec);
		lite_spot(y, x);
		if (fresh_before) Term_fresh();
	} else {
		Term_xtra(TERM_XTRA_DELAY, msec);
	}
}

int hit_damage(const missile_shot &s, const monster_type *m_ptr, cptr o_name)
{
	const object_type *o_ptr = &s.obj;
	int dam = 0;
	switch (s.kind) {
	case missile_kind::fired:
		dam = critical_shot(o_ptr->weight, o_ptr->to_h, tot_dam_aux(o_ptr, s.tdam * s.ammo_mult, m_ptr));
		break;
	case missile_kind::thrown:
		dam = critical_shot(s.weight, o_ptr->to_h, tot_dam_aux(o_ptr, s.tdam, m_ptr));
		break;
	case missile_kind::shadow_clones:
		msg_format("The %s splits into several shadow clones!", o_name);
		dam = critical_shot(s.weight, o_ptr->to_h, tot_dam_aux(o_ptr, s.tdam, m_ptr));
		dam *= p_ptr->lev / 5 + 2;
		break;
	}
	return std::max(dam, 0);
}

cptr death_note(const monster_race *r_ptr)
{
	if ((r_ptr->flags3 & (RF3_DEMON | RF3_UNDEAD)) || (r_ptr->flags2 & RF2_STUPID)) return " is destroyed.";
	if (r_ptr->d_char && std::strchr("Evg", r_ptr->d_char)) return " is destroyed.";
	return " dies.";
}

// The monster vanishes and leaves a stand-in behind; the missile is gone.
void puff_of_smoke(int m_idx, int y, int x)
{
	monster_type *m_ptr = &m_list[m_idx];
	msg_print("There is a puff of smoke!");
	if (m_ptr->ml) l_list[m_ptr->r_idx].r_flags8 |= RF8_REPLACEMENT;
	teleport_away(m_idx, 10);
	const s16b k_idx = lookup_kind(TV_JUNK, SV_JUNK_REPLACEMENT);
	if (!k_idx) return;
	object_type junk{};
	object_prep(&junk, k_idx);
	drop_near(&junk, -1, y, x);
}

// The missile meets a monster on (y, x).  FALSE when the missile is gone.
bool strike_monster(missile_shot &s, int m_idx, int y, int x, cptr o_name)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const int chance2 = s.chance - distance(p_ptr->py, p_ptr->px, y, x);
	if (!test_hit_fire(chance2, r_ptr->ac, m_ptr->ml)) return true;

	const cptr note_dies = death_note(r_ptr);
	char m_name[MONSTER_DESC_LEN];
	monster_desc(m_name, m_ptr, 0);
	if (!m_ptr->ml) {
		msg_format("The %s finds a mark.", o_name);
	} else {
		msg_format("The %s hits %s.", o_name, m_name);
		monster_race_track(m_ptr->r_idx);
		health_track(m_idx);
	}
	if ((r_ptr->flags8 & RF8_REPLACEMENT) && Rand_div(100) < 50) {
		puff_of_smoke(m_idx, y, x);
		return false;
	}

	const int dam = hit_damage(s, m_ptr, o_name);
	if (p_ptr->wizard) msg_format("You do %d (out of %d) damage.", dam, m_ptr->hp);
	bool fear = false;
	if (!mon_take_hit(m_idx, dam, &fear, note_dies)) {
		message_pain(m_idx, dam);
		if (fear && m_ptr->ml) message_format(MSG_FLEE, 0, "%^s flees in terror!", m_name);
	}
	return true;
}

void fly(missile_shot &s, int dir)
{
	char o_name[OBJECT_DESC_MAX];
	object_desc(o_name, sizeof(o_name), &s.obj, false, 3);
	byte attr = 0;
	char ch = 0;
	missile_glyph(&s.obj, &attr, &ch);

	const int py = p_ptr->py;
	const int px = p_ptr->px;
	int ty = py + 99 * ddy[dir];
	int tx = px + 99 * ddx[dir];
	if (dir == 5 && target_okay()) {
		ty = p_ptr->target_row;
		tx = p_ptr->target_col;
	}
	std::vector<u16b> path(static_cast<std::size_t>(std::max(s.range, 1)));
	const int n = project_path(path.data(), s.range, py, px, ty, tx, 0);
	handle_stuff();

	int y = py;
	int x = px;
	for (int i = 0; i < n; i++) {
		const int ny = grid_y(path[static_cast<std::size_t>(i)]);
		const int nx = grid_x(path[static_cast<std::size_t>(i)]);
		if (cave_info[ny][nx] & CAVE_WALL) break;
		y = ny;
		x = nx;
		show_flight_step(y, x, attr, ch);
		const int m_idx = cave_m_idx[y][x];
		if (m_idx > 0) {
			if (strike_monster(s, m_idx, y, x, o_name)) drop_near(&s.obj, breakage_chance(&s.obj), y, x);
			return;
		}
	}
	drop_near(&s.obj, 0, y, x);
}

// The throw of any object, or of a throwing weapon as shadow clones.
void throw_object(missile_kind kind, cptr prompt)
{
	int item = 0;
	int dir = 0;
	if (!choose_missile(prompt, "You have nothing to throw.", &item, &dir)) return;

	missile_shot s;
	s.kind = kind;
	s.obj = take_one(item);
	s.weight = std::max<int>(s.obj.weight, 10);
	s.tdam = damroll(s.obj.dd, s.obj.ds) + s.obj.to_d;
	s.chance = p_ptr->skill_tht + p_ptr->to_h * 3;
	p_ptr->energy_use = 100;
	s.range = throw_range(s.obj.weight);
	fly(s, dir);
}

}  // namespace

int throw_range(int weight)
{
	const int w = std::max(weight, 10);
	return std::min(10, ((adj_str_blow[p_ptr->stat_ind[A_STR]] * 5 + 100) * 2) / w);
}

int fire_range(int ammo_mult) { return 10 + 5 * ammo_mult; }

void do_cmd_fire()
{
	const object_type *j_ptr = &inventory[INVEN_SHOOT];
	if (!j_ptr->k_idx || !p_ptr->ammo_tval) {
		msg_print("You have nothing to fire with.");
		return;
	}
	item_tester_tval = p_ptr->ammo_tval;
	int item = 0;
	int dir = 0;
	if (!choose_missile("Fire which item? ", "You have nothing to fire.", &item, &dir)) return;

	missile_shot s;
	s.kind = missile_kind::fired;
	s.obj = take_one(item);
	sound(MSG_SHOOT);
	s.tdam = damroll(s.obj.dd, s.obj.ds) + s.obj.to_d + j_ptr->to_d;
	if (p_ptr->strong_bow) {
		s.tdam *= 2;
		p_ptr->strong_bow = 0;
	}
	s.chance = p_ptr->skill_thb + (p_ptr->to_h + s.obj.to_h + j_ptr->to_h) * 3;
	p_ptr->energy_use = static_cast<s16b>(100 / std::max<int>(p_ptr->num_fire, 1));
	s.ammo_mult = p_ptr->ammo_mult;
	s.range = fire_range(p_ptr->ammo_mult);
	fly(s, dir);
}

void do_cmd_throw() { throw_object(missile_kind::thrown, "Throw which item? "); }

void do_cmd_shuriken_bunshin()
{
	item_tester_tval = TV_THROWING_WEAPONS;
	throw_object(missile_kind::shadow_clones, "Throw which shuriken/kunai? ");
}
