// The world upkeep, run on every tenth game turn, in a fixed order: stores
// or daylight, new monsters, monster regeneration, the costs of
// transformations, poison, cuts, drink, food, the player's regeneration,
// timed states, light fuel, experience drain, recharging, sensing objects,
// random summons and teleports, and the word of recall.
//
// Every table it reads is indexed inside its bounds: speeds through
// energy_gain, the constitution index clamped to the stat table, the class
// values only when a class is chosen and with a divisor of at least 1, a
// mimicked race only when it lies in the race table.
#include "world/dungeon.h"

#include "files/options.h"
#include "files/signals.h"
#include "magic/effects.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "monsters/monster.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/store.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/exp.h"
#include "player/look.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/stat_tables.h"
#include "player/timed.h"
#include "world/cave.h"
#include "world/info.h"
#include "world/location.h"
#include "world/view.h"

#include <algorithm>
#include <climits>

namespace {

bool one_in(int n)
{
	return Rand_div(n) < 1;
}

bool percent_chance(int k)
{
	return Rand_div(100) < k;
}

// ---- Stores and daylight ---------------------------------------------------

void restock_stores()
{
	if (cheat_xtra) msg_print("Updating Shops...");
	for (int n = 0; n < MAX_STORES; n++) {
		if (n == STORE_HOME) continue;
		store_maint(n);
	}
	if (one_in(25)) {
		if (cheat_xtra) msg_print("Shuffling a Shopkeeper...");
		int n;
		do {
			n = Rand_div(MAX_STORES);
		} while (n == STORE_HOME);
		store_shuffle(n);
	}
	if (cheat_xtra) msg_print("Done.");
}

void stores_or_daylight()
{
	const bool restock_here = p_ptr->depth > 0 ||
	                          (p_ptr->location >= LOC_FUN_MAZE && p_ptr->location <= LOC_DUEL_ARENA);
	if (restock_here) {
		if (!(turn % 10000)) restock_stores();
		return;
	}
	if (turn % 50000) return;
	const bool dawn = !(turn % 100000);
	msg_print(dawn ? "The sun has risen." : "The sun has fallen.");
	town_illuminate(dawn);
}

// ---- Monsters --------------------------------------------------------------

void regenerate_monsters()
{
	for (int i = 1; i < m_max; i++) {
		monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx || m_ptr->hp >= m_ptr->maxhp) continue;
		int frac = m_ptr->maxhp / 100;
		if (!frac) frac = 1;
		if (r_info[m_ptr->r_idx].flags2 & RF2_REGENERATE) frac *= 2;
		m_ptr->hp = static_cast<s16b>(std::min<int>(m_ptr->hp + frac, m_ptr->maxhp));
		if (p_ptr->health_who == i) p_ptr->redraw |= PR_HEALTH;
	}
}

// ---- Transformations -------------------------------------------------------

void lose_spell_point()
{
	if (p_ptr->csp > 0) p_ptr->csp--;
}

void redraw_mana()
{
	p_ptr->redraw |= PR_MANA;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

// How many game turns a mimic pays one spell point in: the upkeep runs on
// multiples of ten, so a race above the player's level costs one point
// every third upkeep.
int mimic_cost_period()
{
	const int r_idx = p_ptr->mimic_idx;
	const bool known_race = r_info && z_info && r_idx > 0 && r_idx < z_info->r_max;
	const int race_level = known_race ? r_info[r_idx].level : 0;
	return race_level <= p_ptr->lev ? 10 : 3;
}

void pay_for_transformations()
{
	if (p_ptr->mag_student) {
		lose_spell_point();
		redraw_mana();
	}
	const object_type *riding = &inventory[INVEN_RIDING];
	if (riding->k_idx && riding->tval == TV_TEMP_MECHA) {
		set_meter(p_ptr->c_meter - 1);
		if (p_ptr->c_meter < 1) {
			msg_print("Your Mecha dissipates!");
			inven_item_increase(INVEN_RIDING, -999);
			inven_item_optimize(INVEN_RIDING);
		}
		p_ptr->redraw |= PR_METER | PR_HP;
		p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	}
	if (p_ptr->mimic && !(cp_ptr && (cp_ptr->flags & CF_FREE_MIMIC))) {
		if (!(turn % mimic_cost_period())) lose_spell_point();
		redraw_mana();
	}
	if (p_ptr->sharingan) {
		lose_spell_point();
		redraw_mana();
	}
}

// ---- Wounds and drink ------------------------------------------------------

void hurt_by_wounds()
{
	if (p_ptr->poisoned) take_hit(1, "poison");
	if (p_ptr->cut) {
		const int dam = p_ptr->cut > 200 ? 3 : p_ptr->cut > 100 ? 2 : 1;
		take_hit(dam, "a fatal wound");
	}
}

// One effect of heavy drinking: with chance 10 in 100, unless the state is
// already on.
void drunken_effect(s16b state, cptr msg, bool (*setter)(int))
{
	if (state || !percent_chance(10)) return;
	msg_print(msg);
	disturb(1, 0);
	setter(state + 1 + Rand_div(15));
}

void sober_up()
{
	if (!(turn % 30) && p_ptr->c_alcohol > 0) {
		set_drunk(p_ptr->c_alcohol - 1);
		if (p_ptr->c_alcohol == 24) msg_print("You are starting to feel sober.");
	}
	if (p_ptr->c_alcohol <= 1000) return;
	drunken_effect(p_ptr->paralyzed, "You faint from the alcohol.", set_paralyzed);
	drunken_effect(p_ptr->slow, "You stagger around.", set_slow);
	drunken_effect(p_ptr->poisoned, "You start to vomit.", set_poisoned);
	drunken_effect(p_ptr->confused, "You feel weird.", set_confused);
	drunken_effect(p_ptr->image, "You start seeing colors!", set_image);
	take_hit(1, "Alcohol abuse");
}

// ---- Food and regeneration -------------------------------------------------

constexpr int FOOD_GORGED = 14999;
constexpr int FOOD_STARVE = 100;

void digest()
{
	if (p_ptr->prace == RACE_NO_HUNGER) {
		set_food(FOOD_GORGED);
	} else if (p_ptr->food > FOOD_GORGED) {
		set_food(p_ptr->food - 100);
	} else if (!(turn % 100)) {
		int used = energy_gain(p_ptr->pspeed) * 2;
		if (p_ptr->regenerate) used += 30;
		if (p_ptr->slow_digest) used -= 10;
		if (used < 1) used = 1;
		set_food(p_ptr->food - used);
	}
	if (p_ptr->food < FOOD_STARVE) take_hit((FOOD_STARVE - p_ptr->food) / 10, "starvation");
}

// The regeneration rate this step, by food; a weak character may faint.
int regeneration_rate()
{
	int rate;
	if (p_ptr->food > 999)
		rate = 197;
	else if (p_ptr->food > 499)
		rate = 98;
	else if (p_ptr->food >= FOOD_STARVE)
		rate = 33;
	else
		rate = 0;

	if (p_ptr->food <= 499 && !p_ptr->paralyzed && percent_chance(10)) {
		msg_print("You faint from the lack of food.");
		disturb(1, 0);
		set_paralyzed(p_ptr->paralyzed + 1 + Rand_div(5));
	}
	if (p_ptr->regenerate) rate *= 2;
	if (p_ptr->searching || p_ptr->resting) rate *= 2;
	return rate;
}

// Adds a fixed-point amount (in 65536ths) to a current value and its
// fraction, at most up to the maximum; TRUE when the whole value changed.
bool regenerate_points(s16b &cur, u16b &frac, s16b max, int rate, int base)
{
	const s16b old = cur;
	const long gain = static_cast<long>(max) * rate + base;
	long whole = cur + gain / 65536;
	// A gain past the top of the value stops there rather than wrapping.
	if (whole > SHRT_MAX) whole = SHRT_MAX;
	long part = static_cast<long>(frac) + gain % 65536;
	if (part >= 65536) {
		part -= 65536;
		whole++;
	}
	cur = static_cast<s16b>(std::min<long>(whole, SHRT_MAX));
	frac = static_cast<u16b>(part);
	if (cur >= max) {
		cur = max;
		frac = 0;
	}
	return cur != old;
}

constexpr int REGEN_MANA_BASE = 524;
constexpr int REGEN_HP_BASE = 1442;

void regenerate_player(int rate)
{
	if (!p_ptr->mag_student && !p_ptr->mimic && p_ptr->csp < p_ptr->msp) {
		if (regenerate_points(p_ptr->csp, p_ptr->csp_frac, p_ptr->msp, rate, REGEN_MANA_BASE)) redraw_mana();
	}
	if (p_ptr->paralyzed || p_ptr->poisoned || p_ptr->stun || p_ptr->cut) rate = 0;
	if (p_ptr->chp < p_ptr->mhp) {
		if (regenerate_points(p_ptr->chp, p_ptr->chp_frac, p_ptr->mhp, rate, REGEN_HP_BASE))
			p_ptr->redraw |= PR_HP;
	}
}

// ---- Timed states ----------------------------------------------------------

void count_down(s16b value, bool (*setter)(int))
{
	if (value) setter(value - 1);
}

// Nine magic missiles around the player, then one turn less of the state.
void ouroborous_burst()
{
	for (int dir = 1; dir <= 9; dir++) {
		if (dir == 5 && !target_okay()) continue;
		fire_bolt(GF_MISSILE, dir, damroll(2, 6));
	}
	set_ouroborous(p_ptr->ouroborous - 1);
}

int con_recovery()
{
	const int ind = std::clamp<int>(p_ptr->stat_ind[A_CON], 0, STAT_TABLE_SIZE - 1);
	return adj_con_fix[ind] + 1;
}

void count_down_timed_states()
{
	count_down(p_ptr->image, set_image);
	count_down(p_ptr->blind, set_blind);
	count_down(p_ptr->tim_invis, set_tim_invis);
	count_down(p_ptr->tim_infra, set_tim_infra);
	count_down(p_ptr->paralyzed, set_paralyzed);
	count_down(p_ptr->confused, set_confused);
	count_down(p_ptr->afraid, set_afraid);
	count_down(p_ptr->fast, set_fast);
	count_down(p_ptr->slow, set_slow);
	count_down(p_ptr->protevil, set_protevil);
	count_down(p_ptr->invuln, set_invuln);
	count_down(p_ptr->hero, set_hero);
	count_down(p_ptr->shero, set_shero);
	count_down(p_ptr->s_sayian, set_s_sayian);
	count_down(p_ptr->chakra_gate, set_chakra_gate);
	count_down(p_ptr->wu_transform, set_wu_transform);
	count_down(p_ptr->double_team, set_double_team);
	count_down(p_ptr->defense, set_defense);
	count_down(p_ptr->kaioken, set_kaioken);
	if (p_ptr->depth > 0) count_down(p_ptr->delivery_time, set_delivery_time);

	if (p_ptr->mag_student) set_mag_student();
	if (p_ptr->mimic) set_mimic();
	if (p_ptr->sharingan) set_sharingan();
	if (p_ptr->byakugan) set_byakugan();
	if (p_ptr->ouroborous) ouroborous_burst();

	count_down(p_ptr->geneijin, set_geneijin);
	count_down(p_ptr->kekkai, set_kekkai);
	count_down(p_ptr->blessed, set_blessed);
	count_down(p_ptr->shield, set_shield);
	count_down(p_ptr->oppose_acid, set_oppose_acid);
	count_down(p_ptr->oppose_elec, set_oppose_elec);
	count_down(p_ptr->oppose_fire, set_oppose_fire);
	count_down(p_ptr->oppose_cold, set_oppose_cold);
	count_down(p_ptr->oppose_pois, set_oppose_pois);

	const int recovery = con_recovery();
	if (p_ptr->poisoned) set_poisoned(p_ptr->poisoned - recovery);
	if (p_ptr->stun) set_stun(p_ptr->stun - recovery);
	// A deep cut never closes by itself.
	if (p_ptr->cut) set_cut(p_ptr->cut - (p_ptr->cut > 1000 ? 0 : recovery));
}

// ---- Light, experience, recharging -----------------------------------------

void burn_light_fuel()
{
	object_type *o_ptr = &inventory[INVEN_LIGHT];
	if (!o_ptr->k_idx || o_ptr->tval != TV_LITE || o_ptr->name1 || o_ptr->pval <= 0) return;
	o_ptr->pval--;
	if (o_ptr->pval < 100 || !(o_ptr->pval % 100)) p_ptr->window |= PW_EQUIP;
	if (p_ptr->blind) {
		// The light is not seen to go out, so it does not.
		if (!o_ptr->pval) o_ptr->pval = 1;
		return;
	}
	if (!o_ptr->pval) {
		disturb(0, 0);
		msg_print("Your light has gone out!");
	} else if (o_ptr->pval < 100 && !(o_ptr->pval % 10)) {
		if (disturb_minor) disturb(0, 0);
		msg_print("Your light is growing faint.");
	}
}

void drain_experience()
{
	if (!p_ptr->exp_drain) return;
	if (percent_chance(10) && p_ptr->exp > 0) {
		p_ptr->exp--;
		p_ptr->max_exp--;
		check_experience();
	}
}

void recharge_items()
{
	bool equip_ready = FALSE;
	for (int i = INVEN_WIELD; i < INVEN_TOTAL; i++) {
		object_type *o_ptr = &inventory[i];
		if (!o_ptr->k_idx || o_ptr->timeout <= 0) continue;
		o_ptr->timeout--;
		if (!o_ptr->timeout) equip_ready = TRUE;
	}
	if (equip_ready) p_ptr->window |= PW_EQUIP;

	bool rod_ready = FALSE;
	for (int i = 0; i < INVEN_PACK; i++) {
		object_type *o_ptr = &inventory[i];
		if (!o_ptr->k_idx || o_ptr->tval != TV_ROD || !o_ptr->pval) continue;
		o_ptr->pval--;
		if (!o_ptr->pval) rod_ready = TRUE;
	}
	if (rod_ready) {
		p_ptr->notice |= PN_COMBINE;
		p_ptr->window |= PW_INVEN;
	}
}

void recharge_floor_rods()
{
	for (int i = 1; i < o_max; i++) {
		object_type *o_ptr = &o_list[i];
		if (o_ptr->k_idx && o_ptr->tval == TV_ROD && o_ptr->pval) o_ptr->pval--;
	}
}

// ---- Sensing objects -------------------------------------------------------

bool is_cursed(const object_type *o_ptr)
{
	return (o_ptr->ident & IDENT_CURSED) != 0;
}

bool is_broken(const object_type *o_ptr)
{
	return (o_ptr->ident & IDENT_BROKEN) != 0;
}

bool looks_good(const object_type *o_ptr)
{
	return o_ptr->to_a > 0 || o_ptr->to_h + o_ptr->to_d > 0;
}

int heavy_feeling(const object_type *o_ptr)
{
	if (o_ptr->name1) return (is_cursed(o_ptr) || is_broken(o_ptr)) ? INSCRIP_TERRIBLE : INSCRIP_SPECIAL;
	if (o_ptr->name2) return (is_cursed(o_ptr) || is_broken(o_ptr)) ? INSCRIP_WORTHLESS : INSCRIP_EXCELLENT;
	if (is_cursed(o_ptr)) return INSCRIP_CURSED;
	if (is_broken(o_ptr)) return INSCRIP_BROKEN;
	if (looks_good(o_ptr)) return INSCRIP_GOOD;
	return INSCRIP_AVERAGE;
}

// 0: nothing is felt.
int light_feeling(const object_type *o_ptr)
{
	if (is_cursed(o_ptr)) return INSCRIP_CURSED;
	if (is_broken(o_ptr)) return INSCRIP_BROKEN;
	if (o_ptr->name1 || o_ptr->name2 || looks_good(o_ptr)) return INSCRIP_GOOD;
	return 0;
}

bool sensable_class(int tval)
{
	return (tval >= 15 && tval <= 23) || (tval >= 30 && tval <= 38) || tval == TV_COSTUME || tval == TV_MECHAS;
}

bool may_be_sensed(int slot, const object_type *o_ptr)
{
	if (!o_ptr->k_idx || !sensable_class(o_ptr->tval)) return FALSE;
	if (o_ptr->discount && o_ptr->discount != INSCRIP_INDESTRUCTIBLE) return FALSE;
	if (o_ptr->ident & IDENT_SENSE) return FALSE;
	if (object_known_p(o_ptr)) return FALSE;
	if (slot < INVEN_WIELD && !one_in(5)) return FALSE;
	return TRUE;
}

void tell_feeling(int slot, object_type *o_ptr, int feel)
{
	if (disturb_minor) disturb(0, 0);
	char o_name[80];
	object_desc(o_name, sizeof(o_name), o_ptr, FALSE, 0);
	cptr verb = o_ptr->number == 1 ? "is" : "are";
	cptr word = inscrip_text[feel - INSCRIP_NULL];
	if (slot >= INVEN_WIELD)
		msg_format("You feel the %s (%c) you are %s %s %s...", o_name, index_to_label(slot), describe_use(slot), verb, word);
	else
		msg_format("You feel the %s (%c) in your pack %s %s...", o_name, index_to_label(slot), verb, word);
	o_ptr->ident |= IDENT_SENSE;
	o_ptr->discount = static_cast<byte>(feel);
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN | PW_EQUIP;
}

// The chance of sensing this step is 1 in the class's base over its
// divisor; a class without values (none chosen) senses nothing.
bool senses_this_step()
{
	if (!cp_ptr) return FALSE;
	const long lev = p_ptr->lev;
	long divisor = (cp_ptr->flags & CF_PSEUDO_ID_IMPROV) ? lev * lev + cp_ptr->sense_div : lev + cp_ptr->sense_div;
	if (divisor < 1) divisor = 1;
	const long odds = std::min<long>(cp_ptr->sense_base / divisor, INT32_MAX);
	return one_in(static_cast<int>(odds));
}

void sense_objects()
{
	if (p_ptr->confused || !senses_this_step()) return;
	const bool heavy_class = (cp_ptr->flags & CF_PSEUDO_ID_HEAVY) != 0;
	for (int slot = 0; slot < INVEN_TOTAL; slot++) {
		object_type *o_ptr = &inventory[slot];
		if (!may_be_sensed(slot, o_ptr)) continue;
		const bool heavy = heavy_class || o_ptr->discount == INSCRIP_INDESTRUCTIBLE;
		const int feel = heavy ? heavy_feeling(o_ptr) : light_feeling(o_ptr);
		if (!feel) continue;
		tell_feeling(slot, o_ptr, feel);
	}
}

// ---- Curses of the equipment and recall ------------------------------------

// One summon, then more while a fresh roll of 1 to 4 lies above the number
// of calls so far.  A call that brings nothing counts, so a level with no
// room ends the calls too.
void random_summons()
{
	if (!p_ptr->summon || !percent_chance(20)) return;
	int calls = 0;
	do {
		summon_specific(p_ptr->py, p_ptr->px, p_ptr->depth, 0);
		calls++;
	} while (calls < Rand_div(4) + 1);
}

void random_teleport()
{
	if (p_ptr->teleport && percent_chance(1)) teleport_player(40);
}

void count_down_recall()
{
	if (!p_ptr->word_recall) return;
	p_ptr->word_recall--;
	if (p_ptr->word_recall) return;
	disturb(0, 0);
	sound(MSG_TPLEVEL);
	if (p_ptr->depth) {
		msg_print("You feel yourself yanked upwards!");
		p_ptr->depth = 0;
	} else {
		msg_print("You feel yourself yanked downwards!");
		p_ptr->depth = p_ptr->max_depth < 1 ? 1 : p_ptr->max_depth;
	}
	p_ptr->leaving = TRUE;
	p_ptr->redraw |= PR_STATUS;
}

}  // namespace

void process_world()
{
	if (!(turn % 1000)) {
		check_time();
		check_load();
	}
	stores_or_daylight();
	if (one_in(160)) alloc_monster(25, FALSE);
	if (!(turn % 100)) regenerate_monsters();
	pay_for_transformations();
	hurt_by_wounds();
	sober_up();
	digest();
	regenerate_player(regeneration_rate());
	count_down_timed_states();
	burn_light_fuel();
	p_ptr->update |= PU_TORCH;
	drain_experience();
	recharge_items();
	sense_objects();
	recharge_floor_rods();
	random_summons();
	random_teleport();
	count_down_recall();
}
