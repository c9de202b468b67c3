// The recomputations of the derived player values.
//
// Every value is rebuilt from scratch on each call and clamped where it can
// leave its range (speed 0..199, stealth 0..30, digging at least 1, hit
// points at least level + 1, spell points at least 0), so a call never
// depends on what an earlier one left behind.  The side effects of two
// states (the barrier that banishes monsters and the ring of bolts) run once
// the values are complete, and never again from a recomputation that they
// themselves cause.
#include "player/calcs.h"

#include "files/options.h"
#include "magic/effects.h"
#include "magic/object_area_magic.h"
#include "magic/project.h"
#include "monsters/race.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/stat_tables.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <algorithm>
#include <bit>
#include <initializer_list>


namespace {

// Stand-ins while no race or class is chosen, so that a recomputation run
// before character creation reads zeros instead of a null row.
const player_race no_race{};
const player_class no_class{};

const player_race &race_row()
{
	return rp_ptr ? *rp_ptr : no_race;
}

const player_class &class_row()
{
	return cp_ptr ? *cp_ptr : no_class;
}

// The race of the taken form, or null when none is taken (or its index
// names no race).
const monster_race *form_race()
{
	if (!p_ptr->mimic || !r_info || !z_info) return nullptr;
	if (p_ptr->mimic_idx <= 0 || p_ptr->mimic_idx >= z_info->r_max) return nullptr;
	return &r_info[p_ptr->mimic_idx];
}

// The object flags a monster form gives.
void form_flags(const monster_race *r_ptr, u32b *f2, u32b *f3)
{
	struct breath {
		u32b rf4;
		u32b tr2;
	};
	static constexpr breath breaths[] = {
		{RF4_BR_ACID, TR2_RES_ACID},
		{RF4_BR_ELEC, TR2_RES_ELEC},
		{RF4_BR_FIRE, TR2_RES_FIRE},
		{RF4_BR_COLD, TR2_RES_COLD},
		{RF4_BR_POIS, TR2_RES_POIS},
		{RF4_BR_NETH, TR2_RES_NETHR},
		{RF4_BR_LITE, TR2_RES_LITE | TR2_RES_BLIND},
		{RF4_BR_DARK, TR2_RES_DARK | TR2_RES_BLIND},
		{RF4_BR_CONF, TR2_RES_CONFU},
		{RF4_BR_SOUN, TR2_RES_SOUND},
		{RF4_BR_CHAO, TR2_RES_CHAOS},
		{RF4_BR_DISE, TR2_RES_DISEN},
		{RF4_BR_NEXU, TR2_RES_NEXUS},
		{RF4_BR_SHAR, TR2_RES_SHARD},
	};
	for (const breath &b : breaths)
		if (r_ptr->flags4 & b.rf4) *f2 |= b.tr2;

	if (r_ptr->flags3 & RF3_IM_ACID) *f2 |= TR2_IM_ACID;
	if (r_ptr->flags3 & RF3_IM_ELEC) *f2 |= TR2_IM_ELEC;
	if (r_ptr->flags3 & RF3_IM_FIRE) *f2 |= TR2_IM_FIRE;
	if (r_ptr->flags3 & RF3_IM_COLD) *f2 |= TR2_IM_COLD;
	if (r_ptr->flags3 & RF3_IM_POIS) *f2 |= TR2_RES_POIS;
	if (r_ptr->flags3 & (RF3_DEMON | RF3_UNDEAD)) {
		*f2 |= TR2_RES_NETHR;
		*f3 |= TR3_SLOW_DIGEST | TR3_SEE_INVIS | TR3_HOLD_LIFE | TR3_DRAIN_EXP;
	}
	if (r_ptr->flags3 & RF3_DRAGON) *f3 |= TR3_FEATHER;
	if (r_ptr->flags3 & RF3_NO_CONF) *f2 |= TR2_RES_CONFU;
	if (r_ptr->flags3 & (RF3_NO_STUN | RF3_NO_SLEEP)) *f3 |= TR3_FREE_ACT;
	if (r_ptr->flags3 & RF3_NO_FEAR) *f2 |= TR2_RES_FEAR;
	if (r_ptr->flags2 & RF2_REGENERATE) *f3 |= TR3_REGEN;
}

// Sets the ability, immunity, resistance and sustain members named by the
// flags; it never clears one.
void apply_abilities(u32b f2, u32b f3)
{
	struct ability {
		u32b flag;
		bool player_type::*member;
	};
	static constexpr ability third[] = {
		{TR3_SLOW_DIGEST, &player_type::slow_digest},
		{TR3_FEATHER, &player_type::ffall},
		{TR3_LITE, &player_type::lite},
		{TR3_REGEN, &player_type::regenerate},
		{TR3_TELEPATHY, &player_type::telepathy},
		{TR3_SEE_INVIS, &player_type::see_inv},
		{TR3_FREE_ACT, &player_type::free_act},
		{TR3_HOLD_LIFE, &player_type::hold_life},
		{TR3_BLESSED, &player_type::bless_blade},
		{TR3_SUMMON, &player_type::summon},
		{TR3_IMPACT, &player_type::impact},
		{TR3_AGGRAVATE, &player_type::aggravate},
		{TR3_TELEPORT, &player_type::teleport},
		{TR3_DRAIN_EXP, &player_type::exp_drain},
	};
	static constexpr ability second[] = {
		{TR2_IM_ACID, &player_type::immune_acid},
		{TR2_IM_ELEC, &player_type::immune_elec},
		{TR2_IM_FIRE, &player_type::immune_fire},
		{TR2_IM_COLD, &player_type::immune_cold},
		{TR2_RES_ACID, &player_type::resist_acid},
		{TR2_RES_ELEC, &player_type::resist_elec},
		{TR2_RES_FIRE, &player_type::resist_fire},
		{TR2_RES_COLD, &player_type::resist_cold},
		{TR2_RES_POIS, &player_type::resist_pois},
		{TR2_RES_FEAR, &player_type::resist_fear},
		{TR2_RES_LITE, &player_type::resist_lite},
		{TR2_RES_DARK, &player_type::resist_dark},
		{TR2_RES_BLIND, &player_type::resist_blind},
		{TR2_RES_CONFU, &player_type::resist_confu},
		{TR2_RES_SOUND, &player_type::resist_sound},
		{TR2_RES_SHARD, &player_type::resist_shard},
		{TR2_RES_NEXUS, &player_type::resist_nexus},
		{TR2_RES_NETHR, &player_type::resist_nethr},
		{TR2_RES_CHAOS, &player_type::resist_chaos},
		{TR2_RES_DISEN, &player_type::resist_disen},
		{TR2_SUST_STR, &player_type::sustain_str},
		{TR2_SUST_INT, &player_type::sustain_int},
		{TR2_SUST_WIS, &player_type::sustain_wis},
		{TR2_SUST_DEX, &player_type::sustain_dex},
		{TR2_SUST_CON, &player_type::sustain_con},
		{TR2_SUST_CHR, &player_type::sustain_chr},
	};
	for (const ability &a : third)
		if (f3 & a.flag) p_ptr->*a.member = true;
	for (const ability &a : second)
		if (f2 & a.flag) p_ptr->*a.member = true;
}

void clear_abilities()
{
	player_type &p = *p_ptr;
	p.immune_acid = p.immune_elec = p.immune_fire = p.immune_cold = false;
	p.resist_acid = p.resist_elec = p.resist_fire = p.resist_cold = p.resist_pois = false;
	p.resist_fear = p.resist_lite = p.resist_dark = p.resist_blind = p.resist_confu = false;
	p.resist_sound = p.resist_shard = p.resist_nexus = p.resist_nethr = p.resist_chaos = false;
	p.resist_disen = false;
	p.sustain_str = p.sustain_int = p.sustain_wis = false;
	p.sustain_dex = p.sustain_con = p.sustain_chr = false;
	p.slow_digest = p.ffall = p.lite = p.regenerate = p.telepathy = p.see_inv = false;
	p.free_act = p.hold_life = p.summon = p.impact = p.aggravate = p.teleport = false;
	p.exp_drain = p.bless_blade = false;
}

// Adds to the true and the shown to-hit, to-damage or armour bonus.
void add_to_h(int n)
{
	p_ptr->to_h = static_cast<s16b>(p_ptr->to_h + n);
	p_ptr->dis_to_h = static_cast<s16b>(p_ptr->dis_to_h + n);
}

void add_to_d(int n)
{
	p_ptr->to_d = static_cast<s16b>(p_ptr->to_d + n);
	p_ptr->dis_to_d = static_cast<s16b>(p_ptr->dis_to_d + n);
}

void add_to_a(int n)
{
	p_ptr->to_a = static_cast<s16b>(p_ptr->to_a + n);
	p_ptr->dis_to_a = static_cast<s16b>(p_ptr->dis_to_a + n);
}

int adj(const byte *table, int stat)
{
	return table[p_ptr->stat_ind[stat]];
}

int biased(const byte *table, int stat)
{
	return table[p_ptr->stat_ind[stat]] - STAT_TABLE_BIAS;
}

bool holds(int slot)
{
	return inventory[slot].k_idx != 0;
}

// The change messages of a handicap: on, off with the item still there, off
// with its slot empty.
void report_handicap(bool now, bool &old, int slot, cptr on, cptr off, cptr gone)
{
	if (now == old) return;
	if (now)
		msg_print(on);
	else if (holds(slot))
		msg_print(off);
	else
		msg_print(gone);
	old = now;
}

// True while the barrier and the bolts are at work: a recomputation that
// they cause (a kill that gains a level, say) computes its values but must
// not fire or banish again.
bool side_effects_running = false;

void run_side_effects()
{
	if (side_effects_running) return;
	side_effects_running = true;
	if (p_ptr->kekkai) kekkai();
	if (p_ptr->ouroborous) {
		for (int dir = 1; dir <= 9; dir++) fire_bolt(GF_MISSILE, dir, damroll(2, 6));
	}
	side_effects_running = false;
}

// What the change bits of a recomputation compare against.
struct bonus_snapshot {
	s16b speed;
	bool telepathy;
	bool see_inv;
	s16b dis_ac;
	s16b dis_to_a;
	s16b stat_top[A_MAX];
	s16b stat_use[A_MAX];
	s16b stat_ind[A_MAX];
};

bonus_snapshot take_snapshot()
{
	const player_type &p = *p_ptr;
	bonus_snapshot old{p.pspeed, p.telepathy, p.see_inv, p.dis_ac, p.dis_to_a, {}, {}, {}};
	for (int i = 0; i < A_MAX; i++) {
		old.stat_top[i] = p.stat_top[i];
		old.stat_use[i] = p.stat_use[i];
		old.stat_ind[i] = p.stat_ind[i];
	}
	return old;
}

// Sums gathered on the way to the record: speed and digging are clamped
// only once complete, and the extra blows, shots and might count only for a
// weapon or bow that is not too heavy.
struct bonus_tally {
	int speed = SPEED_NORMAL;
	int dig = 0;
	int extra_blows = 0;
	int extra_shots = 0;
	int extra_might = 0;
};

// Starts every derived value afresh from race and class.
void reset_derived(const player_race &race, const player_class &cls)
{
	player_type &p = *p_ptr;
	p.num_blow = 1;
	p.num_fire = 0;
	p.ammo_mult = 0;
	p.ammo_tval = 0;
	for (s16b &add : p.stat_add) add = 0;
	p.ac = p.dis_ac = p.to_h = p.dis_to_h = p.to_d = p.dis_to_d = p.to_a = p.dis_to_a = 0;
	clear_abilities();

	p.see_infra = race.infra;
	p.skill_dis = static_cast<s16b>(race.r_dis + cls.c_dis);
	p.skill_dev = static_cast<s16b>(race.r_dev + cls.c_dev);
	p.skill_sav = static_cast<s16b>(race.r_sav + cls.c_sav);
	p.skill_stl = static_cast<s16b>(race.r_stl + cls.c_stl);
	p.skill_srh = static_cast<s16b>(race.r_srh + cls.c_srh);
	p.skill_fos = static_cast<s16b>(race.r_fos + cls.c_fos);
	p.skill_thn = static_cast<s16b>(race.r_thn + cls.c_thn);
	p.skill_thb = static_cast<s16b>(race.r_thb + cls.c_thb);
	p.skill_tht = static_cast<s16b>(race.r_thb + cls.c_thb);
}

// The pval abilities, armour and the shown and true bonuses of the worn
// equipment.
void add_equipment(bonus_tally &t)
{
	player_type &p = *p_ptr;
	u32b f1, f2, f3;
	for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
		const object_type *o_ptr = &inventory[slot];
		if (!o_ptr->k_idx) continue;
		object_flags(o_ptr, &f1, &f2, &f3);
		const int pval = o_ptr->pval;
		static constexpr u32b stat_flags[A_MAX] = {TR1_STR, TR1_INT, TR1_WIS, TR1_DEX, TR1_CON, TR1_CHR};
		for (int i = 0; i < A_MAX; i++)
			if (f1 & stat_flags[i]) p.stat_add[i] = static_cast<s16b>(p.stat_add[i] + pval);
		if (f1 & TR1_STEALTH) p.skill_stl = static_cast<s16b>(p.skill_stl + pval);
		if (f1 & TR1_SEARCH) {
			p.skill_srh = static_cast<s16b>(p.skill_srh + 5 * pval);
			p.skill_fos = static_cast<s16b>(p.skill_fos + 5 * pval);
		}
		if (f1 & TR1_INFRA) p.see_infra = static_cast<s16b>(p.see_infra + pval);
		if (f1 & TR1_TUNNEL) t.dig += 20 * pval;
		if (f1 & TR1_SPEED) t.speed += pval;
		if (f1 & TR1_BLOWS) t.extra_blows += pval;
		if (f1 & TR1_SHOTS) t.extra_shots += pval;
		if (f1 & TR1_MIGHT) t.extra_might += pval;
		apply_abilities(f2, f3);

		const bool known = object_known_p(o_ptr);
		p.ac = static_cast<s16b>(p.ac + o_ptr->ac);
		p.dis_ac = static_cast<s16b>(p.dis_ac + o_ptr->ac);
		p.to_a = static_cast<s16b>(p.to_a + o_ptr->to_a);
		if (known) p.dis_to_a = static_cast<s16b>(p.dis_to_a + o_ptr->to_a);
		// A weapon's and a bow's own bonuses count only for their attacks.
		if (slot == INVEN_WIELD || slot == INVEN_SHOOT) continue;
		p.to_h = static_cast<s16b>(p.to_h + o_ptr->to_h);
		p.to_d = static_cast<s16b>(p.to_d + o_ptr->to_d);
		if (known) {
			p.dis_to_h = static_cast<s16b>(p.dis_to_h + o_ptr->to_h);
			p.dis_to_d = static_cast<s16b>(p.dis_to_d + o_ptr->to_d);
		}
	}
}

// The abilities, stealth and speed of the taken form.
void add_form(bonus_tally &t)
{
	player_type &p = *p_ptr;
	if (const monster_race *form = form_race()) {
		u32b g2 = 0, g3 = 0;
		form_flags(form, &g2, &g3);
		apply_abilities(g2, g3);
		if (form->flags2 & RF2_INVISIBLE) p.skill_stl = static_cast<s16b>(p.skill_stl + 20);
		t.speed += form->speed - SPEED_NORMAL;
	}
}

// The stats with their bonuses, and the table indices they give.
void compute_stats(const player_race &race, const player_class &cls)
{
	player_type &p = *p_ptr;
	for (int i = 0; i < A_MAX; i++) {
		int bonus = p.stat_add[i];
		if (adult_maximize) bonus += race.r_adj[i] + cls.c_adj[i];
		p.stat_top[i] = modify_stat_value(p.stat_max[i], bonus);
		p.stat_use[i] = modify_stat_value(p.stat_cur[i], bonus);
		p.stat_ind[i] = stat_index(p.stat_use[i]);
	}
}

// The timed states and techniques.
void add_timed_states(bonus_tally &t)
{
	player_type &p = *p_ptr;
	const int lev = p.lev;
	if (p.stun > 50) {
		add_to_h(-20);
		add_to_d(-20);
	} else if (p.stun) {
		add_to_h(-5);
		add_to_d(-5);
	}
	if (p.invuln) add_to_a(100);
	if (p.blessed) {
		add_to_a(5);
		add_to_h(10);
	}
	if (p.shield) add_to_a(50);
	if (p.hero) add_to_h(12);
	if (p.shero) {
		add_to_h(24);
		add_to_a(-10);
	}
	if (p.kaioken) {
		add_to_h(36);
		add_to_d(36);
		add_to_a(12);
		t.speed += 10;
	}
	if (p.s_sayian) {
		p.food = 14999;
		add_to_h(2 * lev);
		add_to_d(2 * lev);
		add_to_a(lev);
		t.speed += 30;
	}
	if (p.pgroove == GROOVE_SAND) {
		add_to_h(5);
		t.speed += 5;
		p.skill_stl = static_cast<s16b>(p.skill_stl + 3);
	}
	if (p.chakra_gate) {
		p.food = 14999;
		const int b = lev * p.chakra_gate_level / 2;
		add_to_h(b);
		add_to_d(b);
		add_to_a(b);
		t.speed += 5 * p.chakra_gate_level;
	}
	if (p.sharingan || p.byakugan) p.telepathy = true;
	if (p.wu_transform) {
		t.speed += 30;
		add_to_h(4 * lev);
		add_to_d(4 * lev);
		p.food = 14999;
		add_to_a(2 * lev);
	}
	if (p.findme) p.skill_stl = static_cast<s16b>(p.skill_stl + 10);
	if (p.mag_student) {
		add_to_h(lev / 2);
		add_to_d(lev / 2);
		add_to_a(lev / 2);
		t.speed += lev / 10;
	}
	if (p.fast) t.speed += 10;
	if (p.slow) t.speed -= 10;
	if (p.tim_invis) p.see_inv = true;
	if (p.tim_infra) p.see_infra = static_cast<s16b>(p.see_infra + 1);
	if (p.hero || p.shero || p.wu_transform) p.resist_fear = true;
}

// The final speed, less the load (a ridden mecha carries most of its own
// weight), a full stomach and searching.
void settle_speed(bonus_tally &t)
{
	player_type &p = *p_ptr;
	s32b j = p.total_weight;
	if (holds(INVEN_RIDING)) j -= 30000;
	const s32b i = adj(adj_str_wgt, A_STR) * 100;
	if (j > i / 2) t.speed -= (j - i / 2) / (i / 10);
	if (p.food >= 15000) t.speed -= 10;
	if (p.searching) t.speed -= 10;
	p.pspeed = static_cast<s16b>(std::clamp(t.speed, 0, MAX_SPEED - 1));
}

// The stat-table bonuses and the skills' gains by stat and level.
void add_stat_skills(const player_class &cls, bonus_tally &t)
{
	player_type &p = *p_ptr;
	const int lev = p.lev;
	add_to_a(biased(adj_dex_ta, A_DEX));
	add_to_d(biased(adj_str_td, A_STR));
	add_to_h(biased(adj_dex_th, A_DEX) + biased(adj_str_th, A_STR));
	p.skill_stl = static_cast<s16b>(p.skill_stl + 1);

	p.skill_dis = static_cast<s16b>(p.skill_dis + adj(adj_dex_dis, A_DEX) + adj(adj_int_dis, A_INT));
	p.skill_dev = static_cast<s16b>(p.skill_dev + adj(adj_int_dev, A_INT));
	p.skill_sav = static_cast<s16b>(p.skill_sav + adj(adj_wis_sav, A_WIS));
	t.dig += adj(adj_str_dig, A_STR);
	p.skill_dis = static_cast<s16b>(p.skill_dis + cls.x_dis * lev / 10);
	p.skill_dev = static_cast<s16b>(p.skill_dev + cls.x_dev * lev / 10);
	p.skill_sav = static_cast<s16b>(p.skill_sav + cls.x_sav * lev / 10);
	p.skill_stl = static_cast<s16b>(p.skill_stl + cls.x_stl * lev / 10);
	p.skill_srh = static_cast<s16b>(p.skill_srh + cls.x_srh * lev / 10);
	p.skill_fos = static_cast<s16b>(p.skill_fos + cls.x_fos * lev / 10);
	p.skill_thn = static_cast<s16b>(p.skill_thn + cls.x_thn * lev / 10);
	p.skill_thb = static_cast<s16b>(p.skill_thb + cls.x_thb * lev / 10);
	p.skill_tht = static_cast<s16b>(p.skill_tht + cls.x_thb * lev / 10);

	if (t.dig < 1) t.dig = 1;
	p.skill_stl = static_cast<s16b>(std::clamp<int>(p.skill_stl, 0, 30));
	p.noise = 1U << (30 - p.skill_stl);
}

// The bow: its weight against the hold, the ammunition and the shots.
void fit_bow(const player_class &cls, int hold, const bonus_tally &t)
{
	player_type &p = *p_ptr;
	const int lev = p.lev;
	const object_type *o_ptr = &inventory[INVEN_SHOOT];
	p.heavy_shoot = false;
	if (hold < o_ptr->weight / 10) {
		add_to_h(2 * (hold - o_ptr->weight / 10));
		p.heavy_shoot = true;
	}
	if (o_ptr->k_idx) {
		p.num_fire = 1;
		switch (o_ptr->sval) {
		case 2: p.ammo_tval = TV_SHOTS, p.ammo_mult = 2; break;
		case 12: p.ammo_tval = TV_ARROWS, p.ammo_mult = 2; break;
		case 13: p.ammo_tval = TV_ARROWS, p.ammo_mult = 3; break;
		case 23: p.ammo_tval = TV_BOLTS, p.ammo_mult = 3; break;
		case 24: p.ammo_tval = TV_BOLTS, p.ammo_mult = 4; break;
		default: break;
		}
		if (!p.heavy_shoot) {
			// Cursed might can take the multiplier to nothing, never
			// round it past zero into a huge one.
			p.ammo_mult = static_cast<byte>(std::max(0, p.ammo_mult + t.extra_might));
			p.num_fire = static_cast<s16b>(p.num_fire + t.extra_shots);
			if ((cls.flags & CF_EXTRA_SHOT) && p.ammo_tval == TV_ARROWS) {
				if (lev >= 20) p.num_fire++;
				if (lev >= 40) p.num_fire++;
			}
		}
		if (p.num_fire < 1) p.num_fire = 1;
	}
}

// The weapon: its weight against the hold, the blows and the class's
// handicaps.
void fit_weapon(const player_class &cls, int hold, bonus_tally &t)
{
	player_type &p = *p_ptr;
	const object_type *o_ptr = &inventory[INVEN_WIELD];
	p.heavy_wield = false;
	if (hold < o_ptr->weight / 10) {
		add_to_h(2 * (hold - o_ptr->weight / 10));
		p.heavy_wield = true;
	}
	if (o_ptr->k_idx && !p.heavy_wield) {
		// A weightless weapon of a class with no minimum weight must not
		// divide by zero.
		const int div = std::max<int>({o_ptr->weight, cls.min_weight, 1});
		const int s = std::min(adj(adj_str_blow, A_STR) * cls.att_multiply / div, 11);
		const int d = std::min(adj(adj_dex_blow, A_DEX), 11);
		int blows = std::min<int>(blows_table[s][d], cls.max_attacks);
		blows += t.extra_blows;
		p.num_blow = static_cast<s16b>(std::max(blows, 1));
		t.dig += o_ptr->weight / 10;
	}

	p.icky_wield = false;
	if ((cls.flags & CF_BLESS_WEAPON) && !p.bless_blade &&
	    (o_ptr->tval == TV_POLEARM || o_ptr->tval == TV_SWORD) && o_ptr->k_idx) {
		add_to_h(-2);
		add_to_d(-2);
		p.icky_wield = true;
	}

	// The chi warrior fights with bare hands: a weapon or a shield only
	// hinders, and the blows come from the stats alone.
	if (cp_ptr && p.pclass == CLASS_CHI_WARRIOR) {
		if (o_ptr->k_idx) {
			p.icky_wield = true;
			add_to_h(-50);
			add_to_d(-50);
		}
		if (holds(INVEN_ARM) && inventory[INVEN_ARM].tval == TV_SHIELD) {
			add_to_h(-50);
			add_to_d(-50);
		}
		const int s = std::min(adj(adj_str_blow, A_STR), 11);
		const int d = std::min(adj(adj_dex_blow, A_DEX), 11);
		const int blows = std::min<int>(blows_table[s][d], cls.max_attacks);
		p.num_blow = static_cast<s16b>(std::max(blows, 1));
		t.dig += s * d;
		if (p.bakusai_tengetsu) t.dig = 1000;
	}
}

// What has to be redrawn or recomputed now.
void request_updates(const bonus_snapshot &old, const player_class &cls)
{
	player_type &p = *p_ptr;
	for (int i = 0; i < A_MAX; i++) {
		if (p.stat_top[i] != old.stat_top[i] || p.stat_use[i] != old.stat_use[i]) {
			p.redraw |= PR_STATS;
			p.window |= PW_PLAYER_0 | PW_PLAYER_1;
		}
		if (p.stat_ind[i] == old.stat_ind[i]) continue;
		if (i == A_CON) p.update |= PU_HP;
		if ((i == A_INT || i == A_WIS) && cp_ptr && cls.spell_stat == i) p.update |= PU_MANA | PU_SPELLS;
	}
	if (p.telepathy != old.telepathy || p.see_inv != old.see_inv) {
		p.update |= PU_MONSTERS;
		p.redraw |= PR_STATUS;
	}
	if (p.pspeed != old.speed) p.redraw |= PR_SPEED;
	if (p.dis_ac != old.dis_ac || p.dis_to_a != old.dis_to_a) {
		p.redraw |= PR_ARMOR;
		p.window |= PW_PLAYER_0 | PW_PLAYER_1;
	}
}

// The messages of the handicaps that came or went.
void report_handicaps()
{
	player_type &p = *p_ptr;
	report_handicap(p.heavy_shoot, p.old_heavy_shoot, INVEN_SHOOT,
	                "You have trouble wielding such a heavy bow.",
	                "You have no trouble wielding your bow.",
	                "You feel relieved to put down your heavy bow.");
	report_handicap(p.heavy_wield, p.old_heavy_wield, INVEN_WIELD,
	                "You have trouble wielding such a heavy weapon.",
	                "You have no trouble wielding your weapon.",
	                "You feel relieved to put down your heavy weapon.");
	report_handicap(p.icky_wield, p.old_icky_wield, INVEN_WIELD,
	                "You do not feel comfortable with your weapon.",
	                "You feel comfortable with your weapon.",
	                "You feel more comfortable after removing your weapon.");
}

}  // namespace

void player_flags(u32b *f1, u32b *f2, u32b *f3)
{
	const player_race &r = race_row();
	*f1 = r.flags1;
	*f2 = r.flags2;
	*f3 = r.flags3;
	if ((class_row().flags & CF_BRAVERY_30) && p_ptr->lev >= 30) *f2 |= TR2_RES_FEAR;
	if (const monster_race *form = form_race()) form_flags(form, f2, f3);
}

void calc_bonuses()
{
	const player_race &race = race_row();
	const player_class &cls = class_row();
	const bonus_snapshot old = take_snapshot();
	bonus_tally t;

	reset_derived(race, cls);
	u32b f1, f2, f3;
	player_flags(&f1, &f2, &f3);
	apply_abilities(f2, f3);
	add_equipment(t);
	add_form(t);
	compute_stats(race, cls);
	add_timed_states(t);
	settle_speed(t);
	add_stat_skills(cls, t);

	const int hold = adj(adj_str_hold, A_STR);
	fit_bow(cls, hold, t);
	fit_weapon(cls, hold, t);

	player_type &p = *p_ptr;
	p.skill_dig = static_cast<s16b>(std::min(t.dig, 32767));

	if (p.pgroove == GROOVE_SAND) p.num_blow = static_cast<s16b>(p.num_blow + 2);
	if (p.geneijin) p.num_blow = static_cast<s16b>(p.num_blow * 3);

	request_updates(old, cls);
	if (!character_xtra) report_handicaps();
	run_side_effects();
}

void calc_torch()
{
	player_type &p = *p_ptr;
	p.cur_lite = p.lite ? 1 : 0;
	const object_type *o_ptr = &inventory[INVEN_LIGHT];
	if (o_ptr->k_idx && o_ptr->tval == TV_LITE) {
		if (o_ptr->sval == SV_LITE_TORCH && o_ptr->pval > 0) p.cur_lite = 1;
		if (o_ptr->sval == SV_LITE_LANTERN && o_ptr->pval > 0) p.cur_lite = 2;
		if (o_ptr->name1) p.cur_lite = 3;
	}
	if (p.running && view_reduce_lite && p.cur_lite > 1) p.cur_lite = 1;
	if (p.cur_lite != p.old_lite) {
		p.update |= PU_VIEW | PU_MONSTERS;
		p.old_lite = p.cur_lite;
	}
}

void calc_hitpoints()
{
	player_type &p = *p_ptr;
	const int lev = std::clamp<int>(p.lev, 1, PY_MAX_LEVEL);
	int mhp = p.player_hp[lev - 1] + biased(adj_con_mhp, A_CON) * lev / 2;
	if (mhp < lev + 1) mhp = lev + 1;
	if (mhp == p.mhp) return;
	p.mhp = static_cast<s16b>(mhp);
	if (p.chp >= mhp) {
		p.chp = p.mhp;
		p.chp_frac = 0;
	}
	p.redraw |= PR_HP;
	p.window |= PW_PLAYER_0 | PW_PLAYER_1;
}

namespace {

// The stat that feeds the class's magic, kept inside the stat arrays.
int spell_stat_index(const player_class &cls)
{
	return p_ptr->stat_ind[std::min<int>(cls.spell_stat, A_MAX - 1)];
}

}  // namespace

void calc_mana()
{
	if (!cp_ptr || !cp_ptr->spell_book) return;
	player_type &p = *p_ptr;
	const player_class &cls = *cp_ptr;

	const int levels = p.lev - cls.spell_first + 1;
	int msp = 0;
	if (levels > 0) {
		msp = adj_mag_mana[spell_stat_index(cls)] * levels / 2;
		if (msp) msp++;
	}

	if (cls.flags & CF_CUMBER_GLOVE) {
		p.cumber_glove = false;
		const object_type *o_ptr = &inventory[INVEN_HANDS];
		if (o_ptr->k_idx) {
			u32b f1, f2, f3;
			object_flags(o_ptr, &f1, &f2, &f3);
			if (!(f3 & TR3_FREE_ACT) && !((f1 & TR1_DEX) && o_ptr->pval > 0)) {
				p.cumber_glove = true;
				msp = 3 * msp / 4;
			}
		}
	}

	p.cumber_armor = false;
	int w = 0;
	for (int slot : {INVEN_BODY, INVEN_ABOUT, INVEN_ARM, INVEN_HEAD, INVEN_HANDS, INVEN_FEET})
		if (inventory[slot].k_idx) w += inventory[slot].weight;
	const int excess = (w - cls.spell_weight) / 10;
	if (excess > 0) {
		p.cumber_armor = true;
		msp -= excess;
	}

	if (msp < 0) msp = 0;
	if (msp != p.msp) {
		p.msp = static_cast<s16b>(msp);
		if (p.csp >= msp) {
			p.csp = p.msp;
			p.csp_frac = 0;
		}
		p.redraw |= PR_MANA;
		p.window |= PW_PLAYER_0 | PW_PLAYER_1;
	}

	if (character_xtra) return;
	if (p.cumber_glove != p.old_cumber_glove) {
		msg_print(p.cumber_glove ? "Your covered hands feel unsuitable for spellcasting."
		                         : "Your hands feel more suitable for spellcasting.");
		p.old_cumber_glove = p.cumber_glove;
	}
	if (p.cumber_armor != p.old_cumber_armor) {
		msg_print(p.cumber_armor ? "The weight of your armor encumbers your movement."
		                         : "You feel able to move more freely.");
		p.old_cumber_armor = p.cumber_armor;
	}
}

namespace {

bool spell_in(u32b set1, u32b set2, int j)
{
	return (j < 32) ? (set1 & (1U << j)) != 0 : (set2 & (1U << (j - 32))) != 0;
}

void spell_move(u32b &from1, u32b &from2, u32b &to1, u32b &to2, int j)
{
	if (j < 32) {
		from1 &= ~(1U << j);
		to1 |= 1U << j;
	} else {
		from2 &= ~(1U << (j - 32));
		to2 |= 1U << (j - 32);
	}
}

}  // namespace

void calc_spells()
{
	if (!cp_ptr || !cp_ptr->spell_book || !mp_ptr) return;
	if (!character_generated || character_xtra) return;
	player_type &p = *p_ptr;
	const player_class &cls = *cp_ptr;
	const int lev = p.lev;

	cptr word = (cls.spell_book == TV_MAGIC_BOOK) ? "spell" : (cls.spell_book == TV_LARGE_SCROLL) ? "ninjutsu" : "prayer";
	auto learned = [&](int j) { return spell_in(p.spell_learned1, p.spell_learned2, j); };
	auto forgotten = [&](int j) { return spell_in(p.spell_forgotten1, p.spell_forgotten2, j); };
	auto any_learned = [&] { return (p.spell_learned1 | p.spell_learned2) != 0; };
	auto any_forgotten = [&] { return (p.spell_forgotten1 | p.spell_forgotten2) != 0; };
	auto forget = [&](int j) {
		spell_move(p.spell_learned1, p.spell_learned2, p.spell_forgotten1, p.spell_forgotten2, j);
		msg_format("You have forgotten the %s of %s.", word, spell_name_of(cls.spell_type, j));
		p.new_spells++;
	};

	int levels = std::max(lev - cls.spell_first + 1, 0);
	const int allowed = adj_mag_study[spell_stat_index(cls)] * levels / 2;
	const int known = std::popcount(p.spell_learned1) + std::popcount(p.spell_learned2);
	p.new_spells = static_cast<s16b>(allowed - known);

	// Spells above the level go first, the most recently learned first.
	for (int i = PY_MAX_SPELLS - 1; i >= 0 && any_learned(); i--) {
		const int j = p.spell_order[i];
		if (j >= PY_MAX_SPELLS) continue;
		if (mp_ptr->info[j].slevel <= lev || !learned(j)) continue;
		forget(j);
	}

	// Then as many more as the allowance has shrunk.
	for (int i = PY_MAX_SPELLS - 1; i >= 0 && p.new_spells < 0 && any_learned(); i--) {
		const int j = p.spell_order[i];
		if (j >= PY_MAX_SPELLS || !learned(j)) continue;
		forget(j);
	}

	// Remember forgotten spells in the order they were learned.
	for (int i = 0; i < PY_MAX_SPELLS && p.new_spells > 0 && any_forgotten(); i++) {
		const int j = p.spell_order[i];
		if (j >= SPELL_ORDER_EMPTY) break;
		if (j >= PY_MAX_SPELLS) continue;  // a damaged entry names no spell
		if (mp_ptr->info[j].slevel > lev || !forgotten(j)) continue;
		spell_move(p.spell_forgotten1, p.spell_forgotten2, p.spell_learned1, p.spell_learned2, j);
		msg_format("You have remembered the %s of %s.", word, spell_name_of(cls.spell_type, j));
		p.new_spells--;
	}

	int k = 0;
	for (int j = 0; j < PY_MAX_SPELLS; j++)
		if (mp_ptr->info[j].slevel <= lev && !learned(j)) k++;
	if (p.new_spells > k) p.new_spells = static_cast<s16b>(k);

	if (p.new_spells != p.old_spells) {
		if (p.new_spells && !(cls.flags & CF_NO_STUDY))
			msg_format("You can learn %d more %s%s.", p.new_spells, word, (p.new_spells != 1) ? "s" : "");
		p.old_spells = p.new_spells;
		p.redraw |= PR_STUDY;
		p.window |= PW_OBJECT;
	}
}
