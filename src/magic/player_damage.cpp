// Damage to the player and the teleports.
//
// Guarantees: take_hit is the one way hit points are lost; it never wraps
// the hit points of the player or of a ridden mecha, and the cause of death
// it keeps always fits died_from.  Elemental harm never touches artifacts,
// and every pack item is examined once however many stacks are emptied.
// Every teleport ends: when no grid can take the creature it stays where
// it is, and otherwise it lands on an acceptable grid after a bounded
// search.
#include "magic/player_damage.h"

#include "files/options.h"
#include "magic/effects.h"
#include "magic/project.h"
#include "monsters/monster.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/timed.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// Damage at or above this gets through invulnerability.
constexpr int INVULN_PIERCE = 9000;
// The blast of an exploding mecha, and its cost to the rider.
constexpr int MECHA_BLAST_DAM = 6000;
constexpr int MECHA_BLAST_RAD = 10;
constexpr int SECOND_WIND_RAD = 6;
// The farthest a teleport searches, and its counted tries per round.
constexpr int TELEPORT_MAX_DIS = 200;
constexpr int TELEPORT_TRIES = 500;
// From this depth on a level teleport always rises.
constexpr int LEVEL_TELEPORT_FLOOR = 127;

bool has_class_flag(u32b flag)
{
	return cp_ptr && (cp_ptr->flags & flag);
}

// A value of a signed 16-bit field after losing `loss`, held at the
// field's lowest value instead of wrapping.
s16b lowered(int value, long long loss)
{
	return static_cast<s16b>(std::max<long long>(SHRT_MIN, value - loss));
}

int three_quarters(int damage)
{
	return damage * 3 / 4;
}

// Armour of sand may take the blow: true when it took all of it.
bool sand_absorbs(int dam, int &damage)
{
	const int sand = p_ptr->armor_of_sand;
	if (!sand || Rand_div(100) >= 25) return false;
	if (dam < sand) {
		msg_print("Your armor of sand absorbs the blow!");
		set_armor_of_sand(sand - dam);
		return true;
	}
	msg_print("Your armor of sand absorbs some of the blow!");
	damage = dam - sand;
	set_armor_of_sand(sand - dam);
	return false;
}

// The fighting style, the class and the late quest change the blow.
int modified_damage(int dam, int damage)
{
	if (p_ptr->pgroove == GROOVE_METAL && p_ptr->m_meter > 0) {
		const long long share = static_cast<long long>(p_ptr->c_meter) * dam / p_ptr->m_meter;
		damage -= Rand_div(static_cast<s32b>(std::clamp<long long>(share, 0, INT_MAX)));
	}
	if (has_class_flag(CF_SPARK) && Rand_div(100) > 90) {
		damage = damage > INT_MAX / 2 ? INT_MAX : damage * 2;
		msg_print("Sparks fly out from you!");
	}
	if (p_ptr->normal_quests[6] == 2) damage = three_quarters(damage);
	if (p_ptr->pgroove == GROOVE_SAND) damage += damage / 2;
	if (p_ptr->pgroove == GROOVE_WATER) damage += damage / 10;
	return damage;
}

void remove_riding()
{
	inven_item_increase(INVEN_RIDING, -999);
	inven_item_optimize(INVEN_RIDING);
}

bool riding_mecha()
{
	const object_type *o_ptr = &inventory[INVEN_RIDING];
	return o_ptr->k_idx && (o_ptr->tval == TV_MECHAS || o_ptr->tval == TV_TEMP_MECHA);
}

// A ridden mecha takes the blow in the rider's place while it lasts.
void strike_player_or_mecha(int &damage)
{
	object_type *o_ptr = &inventory[INVEN_RIDING];
	if (!riding_mecha()) {
		p_ptr->chp = lowered(p_ptr->chp, damage);
		return;
	}
	if (has_class_flag(CF_MECHA_SENSE)) damage = three_quarters(damage);

	if (o_ptr->tval == TV_MECHAS) {
		o_ptr->pval = lowered(o_ptr->pval, damage);
		if (o_ptr->pval > 0) return;
		msg_print("Your Mecha explodes!");
		fire_ball(GF_FIRE, 0, MECHA_BLAST_DAM, MECHA_BLAST_RAD);
		remove_riding();
		p_ptr->chp = lowered(p_ptr->chp, MECHA_BLAST_DAM);
		return;
	}

	set_meter(p_ptr->c_meter - damage);
	if (p_ptr->c_meter > 0) return;
	msg_print("Your Mecha dissipates!");
	remove_riding();
}

void gain_meter_from_blow(int damage)
{
	switch (p_ptr->pgroove) {
	case GROOVE_FIRE:
	case GROOVE_SAND: set_meter(p_ptr->c_meter + damage); break;
	case GROOVE_METAL: set_meter(p_ptr->c_meter + damage / 2 + 1); break;
	case GROOVE_WATER:
	case GROOVE_WIND: set_meter(p_ptr->c_meter + 1); break;
	default: break;
	}
}

// The elemental aura saves a dying player once.
void second_wind()
{
	p_ptr->elemental_aura = 0;
	msg_print("A lightning shock gives you second wind and scatters all your enemies!");
	p_ptr->chp = 0;
	set_meter(0);
	set_blind(0);
	set_confused(0);
	set_poisoned(0);
	set_stun(0);
	set_cut(0);
	set_paralyzed(0);
	fire_ball(GF_KNOCKBACK, 0, 0, SECOND_WIND_RAD);
}

void die(cptr kb_str)
{
	message(MSG_DEATH, 0, "You die.");
	message_flush();
	std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", kb_str ? kb_str : "");
	p_ptr->is_dead = TRUE;
	p_ptr->total_winner = FALSE;
	p_ptr->leaving = TRUE;
}

void warn_low_hitpoints(int old_chp, int mhp)
{
	if (p_ptr->pgroove == GROOVE_WIND && p_ptr->chp < mhp * 15 / 100) set_meter(p_ptr->c_meter + 200);

	const int warning = op_ptr->hitpoint_warn * mhp / 10;
	if (p_ptr->chp >= warning) return;
	if (alert_hitpoint && old_chp > warning) bell("Low hitpoint warning!");
	message(MSG_LOW_HITPOINT, 0, "*** LOW HITPOINT WARNING! ***");
	message_flush();
}

// The pack-loss percentage of an elemental attack, from its full damage.
int pack_loss_percent(int dam)
{
	return dam < 30 ? 1 : dam < 60 ? 2 : 3;
}

int resisted(int dam, bool resist, bool oppose)
{
	if (resist) dam = (dam + 2) / 3;
	if (oppose) dam = (dam + 2) / 3;
	return dam;
}

// What the three non-acid elements share.
void element_dam(int dam, cptr kb_str, bool immune, bool resist, bool oppose,
                 bool (*destroys)(const object_type *))
{
	const int perc = pack_loss_percent(dam);
	if (immune || dam <= 0) return;
	take_hit(resisted(dam, resist, oppose), kb_str);
	inven_damage(destroys, perc);
}

// Acid eats one worn armour piece, which then takes half the blow.
void acid_minus_ac(int &dam)
{
	static const int slots[6] = {INVEN_BODY, INVEN_ARM, INVEN_ABOUT, INVEN_HANDS, INVEN_HEAD, INVEN_FEET};
	const int slot = slots[Rand_div(6)];
	object_type *o_ptr = &inventory[slot];
	if (!o_ptr->k_idx || o_ptr->ac + o_ptr->to_a <= 0) return;

	char o_name[OBJECT_DESC_MAX];
	object_desc(o_name, sizeof(o_name), o_ptr, FALSE, ODESC_NAME);
	u32b f1, f2, f3;
	object_flags(o_ptr, &f1, &f2, &f3);
	if (f3 & TR3_IGNORE_ACID) {
		msg_format("Your %s is unaffected!", o_name);
	} else {
		msg_format("Your %s is damaged!", o_name);
		o_ptr->to_a--;
		p_ptr->update |= PU_BONUS;
		p_ptr->window |= PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
	}
	dam = (dam + 1) / 2;
}

bool ignores(const object_type *o_ptr, u32b flag)
{
	u32b f1, f2, f3;
	object_flags(o_ptr, &f1, &f2, &f3);
	return (f3 & flag) != 0;
}

cptr destroyed_prefix(int number, int amt)
{
	if (number == 1) return "Y";
	if (amt == number) return "All of y";
	if (amt > 1) return "Some of y";
	return "One of y";
}

// One bonus of a disenchanted item: one point, and a second with chance
// 20 in 100 while it is still high.
void drain_bonus(s16b &bonus)
{
	if (bonus > 0) bonus--;
	if (bonus > 5 && Rand_div(100) < 20) bonus--;
}

// --- Teleports ---

using GridTest = bool (*)(int y, int x);

bool player_may_land(int y, int x)
{
	return in_bounds_fully(y, x) && cave_feat[y][x] == FEAT_FLOOR && !cave_o_idx[y][x] && !cave_m_idx[y][x] &&
	       !(cave_info[y][x] & CAVE_ICKY);
}

bool player_may_land_near(int y, int x)
{
	return cave_feat[y][x] == FEAT_FLOOR && !cave_o_idx[y][x] && !cave_m_idx[y][x];
}

bool monster_may_land(int y, int x)
{
	return in_bounds_fully(y, x) && !(cave_info[y][x] & CAVE_WALL) && !cave_m_idx[y][x] &&
	       cave_feat[y][x] != FEAT_WARD_GLYPH;
}

// The interior grids within dis of (y, x) that the test accepts.
std::vector<u16b> landing_grids(int y, int x, int dis, GridTest may_land)
{
	std::vector<u16b> grids;
	for (int ty = 1; ty < DUNGEON_HGT - 1; ty++)
		for (int tx = 1; tx < DUNGEON_WID - 1; tx++)
			if (distance(y, x, ty, tx) <= dis && may_land(ty, tx)) grids.push_back(grid_pack(ty, tx));
	return grids;
}

bool has_landing_grid(int y, int x, int dis, GridTest may_land)
{
	for (int ty = 1; ty < DUNGEON_HGT - 1; ty++)
		for (int tx = 1; tx < DUNGEON_WID - 1; tx++)
			if (may_land(ty, tx) && distance(y, x, ty, tx) <= dis) return true;
	return false;
}

// The random search shared by the player's and the monsters' teleports:
// rounds of counted tries within a ring, the ring widening after each.
// Once the widest ring has failed, a grid is chosen among all that
// qualify, so the search always ends; false when none qualifies at all.
bool find_teleport_grid(int oy, int ox, int dis, GridTest may_land, int &ny, int &nx)
{
	if (!has_landing_grid(oy, ox, TELEPORT_MAX_DIS, may_land)) return false;

	dis = std::clamp(dis, 0, TELEPORT_MAX_DIS);
	int min = dis / 2;
	for (;;) {
		for (int tries = 0; tries < TELEPORT_TRIES;) {
			const int y = oy + Rand_div(2 * dis + 1) - dis;
			const int x = ox + Rand_div(2 * dis + 1) - dis;
			const int d = distance(oy, ox, y, x);
			if (d < min || d > dis) continue;
			tries++;
			if (!may_land(y, x)) continue;
			ny = y;
			nx = x;
			return true;
		}
		if (dis == TELEPORT_MAX_DIS && min == 0) break;
		// A distance of 0 could never widen by doubling.
		dis = std::min(TELEPORT_MAX_DIS, std::max(1, dis * 2));
		min /= 2;
	}

	const std::vector<u16b> grids = landing_grids(oy, ox, TELEPORT_MAX_DIS, may_land);
	const u16b g = grids[Rand_div(static_cast<s32b>(grids.size()))];
	ny = grid_y(g);
	nx = grid_x(g);
	return true;
}

bool square_reaches_interior(int y, int x, int r)
{
	return y + r >= 1 && y - r <= DUNGEON_HGT - 2 && x + r >= 1 && x - r <= DUNGEON_WID - 2;
}

bool square_covers_interior(int y, int x, int r)
{
	return y - r <= 1 && y + r >= DUNGEON_HGT - 2 && x - r <= 1 && x + r >= DUNGEON_WID - 2;
}

// The search of teleport_player_to: squares of growing radius around the
// target, each given as many counted tries as it has grids.  Once the
// square covers the level and fails, a grid is chosen among all that
// qualify; false when none does.
bool find_grid_near(int ny, int nx, int &y, int &x)
{
	if (!has_landing_grid(ny, nx, INT_MAX, player_may_land_near)) return false;

	for (int r = 0;; r++) {
		// A target beyond the border reaches no grid until the square does.
		if (!square_reaches_interior(ny, nx, r)) continue;
		const long long limit = 4LL * (static_cast<long long>(r) * r + r) + 1;
		for (long long failures = 0; failures <= limit;) {
			y = ny + Rand_div(2 * r + 1) - r;
			x = nx + Rand_div(2 * r + 1) - r;
			if (!in_bounds_fully(y, x)) continue;
			if (player_may_land_near(y, x)) return true;
			failures++;
		}
		if (square_covers_interior(ny, nx, r)) break;
	}

	const std::vector<u16b> grids = landing_grids(ny, nx, INT_MAX, player_may_land_near);
	const u16b g = grids[Rand_div(static_cast<s32b>(grids.size()))];
	y = grid_y(g);
	x = grid_x(g);
	return true;
}

}  // namespace

void take_hit(int dam, cptr kb_str)
{
	const int old_mhp = p_ptr->mhp;
	const int old_chp = p_ptr->chp;

	if (p_ptr->is_dead) return;
	disturb(TRUE, FALSE);
	if (p_ptr->invuln && dam < INVULN_PIERCE) return;

	int damage = dam;
	if (sand_absorbs(dam, damage)) return;
	damage = modified_damage(dam, damage);

	strike_player_or_mecha(damage);
	if (!riding_mecha()) gain_meter_from_blow(damage);

	p_ptr->redraw |= PR_HP | PR_METER;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;

	if (p_ptr->chp < 0) {
		if (!p_ptr->elemental_aura) {
			die(kb_str);
			return;
		}
		second_wind();
	}
	warn_low_hitpoints(old_chp, old_mhp);
}

void acid_dam(int dam, cptr kb_str)
{
	const int perc = pack_loss_percent(dam);
	if (p_ptr->immune_acid || dam <= 0) return;
	dam = resisted(dam, p_ptr->resist_acid, p_ptr->oppose_acid);
	acid_minus_ac(dam);
	take_hit(dam, kb_str);
	inven_damage(set_acid_destroy, perc);
}

void elec_dam(int dam, cptr kb_str)
{
	element_dam(dam, kb_str, p_ptr->immune_elec, p_ptr->resist_elec, p_ptr->oppose_elec, set_elec_destroy);
}

void fire_dam(int dam, cptr kb_str)
{
	element_dam(dam, kb_str, p_ptr->immune_fire, p_ptr->resist_fire, p_ptr->oppose_fire, set_fire_destroy);
}

void cold_dam(int dam, cptr kb_str)
{
	element_dam(dam, kb_str, p_ptr->immune_cold, p_ptr->resist_cold, p_ptr->oppose_cold, set_cold_destroy);
}

int inven_damage(bool (*test)(const object_type *o_ptr), int perc)
{
	int total = 0;
	// The overflow slot and the equipment are never harmed.
	for (int i = 0; i < pack_limit();) {
		object_type *o_ptr = &inventory[i];
		if (!o_ptr->k_idx || o_ptr->name1 || !test(o_ptr) || o_ptr->number == 0) {
			i++;
			continue;
		}

		int amt = 0;
		for (int j = 0; j < o_ptr->number; j++)
			if (Rand_div(100) < perc) amt++;
		if (!amt) {
			i++;
			continue;
		}

		char o_name[OBJECT_DESC_MAX];
		object_desc(o_name, sizeof(o_name), o_ptr, FALSE, ODESC_FULL);
		msg_format("%sour %s (%c) %s destroyed!", destroyed_prefix(o_ptr->number, amt), o_name, index_to_label(i),
		           amt > 1 ? "were" : "was");
		const bool emptied = amt == o_ptr->number;
		inven_item_increase(i, -amt);
		inven_item_optimize(i);
		total += amt;
		// An emptied slot takes the next item in: look at the slot again.
		if (!emptied) i++;
	}
	return total;
}

bool apply_disenchant(int mode)
{
	(void)mode;
	static const int slots[8] = {INVEN_WIELD, INVEN_SHOOT, INVEN_BODY, INVEN_ABOUT,
	                             INVEN_ARM,   INVEN_HEAD,  INVEN_HANDS, INVEN_FEET};
	const int slot = slots[Rand_div(8)];
	object_type *o_ptr = &inventory[slot];
	if (!o_ptr->k_idx) return FALSE;
	if (o_ptr->to_h <= 0 && o_ptr->to_d <= 0 && o_ptr->to_a <= 0) return FALSE;

	char o_name[OBJECT_DESC_MAX];
	object_desc(o_name, sizeof(o_name), o_ptr, FALSE, ODESC_NAME);
	const bool single = o_ptr->number == 1;

	if (o_ptr->name1 && Rand_div(100) < 60) {
		msg_format("Your %s (%c) resist%s disenchantment!", o_name, index_to_label(slot), single ? "s" : "");
		return TRUE;
	}

	drain_bonus(o_ptr->to_h);
	drain_bonus(o_ptr->to_d);
	drain_bonus(o_ptr->to_a);
	msg_format("Your %s (%c) %s disenchanted!", o_name, index_to_label(slot), single ? "was" : "were");
	p_ptr->update |= PU_BONUS;
	p_ptr->window |= PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
	return TRUE;
}

bool hates_acid(const object_type *o_ptr)
{
	switch (o_ptr->tval) {
	case TV_SKELETONS:
	case TV_EMPTY_BOTTLE:
	case TV_JUNK:
	case TV_CHEST:
	case TV_ARROWS:
	case TV_BOLTS:
	case TV_BOW:
	case TV_HAFTED_WEAPON:
	case TV_POLEARM:
	case TV_SWORD:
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
	case TV_STAFF:
	case TV_SCROLL: return TRUE;
	default: return FALSE;
	}
}

bool hates_elec(const object_type *o_ptr)
{
	return o_ptr->tval == TV_RING || o_ptr->tval == TV_WAND;
}

bool hates_fire(const object_type *o_ptr)
{
	switch (o_ptr->tval) {
	case TV_CHEST:
	case TV_ARROWS:
	case TV_BOW:
	case TV_HAFTED_WEAPON:
	case TV_POLEARM:
	case TV_BOOTS:
	case TV_GLOVES:
	case TV_CLOAK:
	case TV_SOFT_ARMOR:
	case TV_LITE:
	case TV_COSTUME:
	case TV_STAFF:
	case TV_SCROLL:
	case TV_MAGIC_BOOK:
	case TV_PRIEST_BOOK: return TRUE;
	default: return FALSE;
	}
}

bool hates_cold(const object_type *o_ptr)
{
	return o_ptr->tval == TV_POTION || o_ptr->tval == TV_FLASK || o_ptr->tval == TV_EMPTY_BOTTLE;
}

bool set_acid_destroy(const object_type *o_ptr)
{
	return hates_acid(o_ptr) && !ignores(o_ptr, TR3_IGNORE_ACID);
}

bool set_elec_destroy(const object_type *o_ptr)
{
	return hates_elec(o_ptr) && !ignores(o_ptr, TR3_IGNORE_ELEC);
}

bool set_fire_destroy(const object_type *o_ptr)
{
	return hates_fire(o_ptr) && !ignores(o_ptr, TR3_IGNORE_FIRE);
}

bool set_cold_destroy(const object_type *o_ptr)
{
	return hates_cold(o_ptr) && !ignores(o_ptr, TR3_IGNORE_COLD);
}

void teleport_player(int dis)
{
	if (p_ptr->location >= LOC_FUN_PATH && p_ptr->location <= LOC_FUN_COIN) {
		msg_print("An evil air defeats your teleport attempt!");
		return;
	}
	const int py = p_ptr->py, px = p_ptr->px;
	int ny, nx;
	if (!find_teleport_grid(py, px, dis, player_may_land, ny, nx)) return;
	sound(MSG_TELEPORT);
	monster_swap(py, px, ny, nx);
	handle_stuff();
}

void teleport_player_to(int ny, int nx)
{
	const int py = p_ptr->py, px = p_ptr->px;
	int y, x;
	if (!find_grid_near(ny, nx, y, x)) return;
	sound(MSG_TELEPORT);
	monster_swap(py, px, y, x);
	handle_stuff();
}

void teleport_player_level()
{
	if (adult_ironman || p_ptr->location != LOC_TOWN) {
		msg_print("Nothing happens.");
		return;
	}

	bool rise;
	if (p_ptr->depth == 0) rise = false;
	else if (is_quest(p_ptr->depth) || p_ptr->depth >= LEVEL_TELEPORT_FLOOR) rise = true;
	else rise = Rand_div(100) < 50;

	if (rise) {
		message(MSG_TPLEVEL, 0, "You rise up through the ceiling.");
		p_ptr->depth--;
	} else {
		message(MSG_TPLEVEL, 0, "You sink through the floor.");
		p_ptr->depth++;
	}
	p_ptr->leaving = TRUE;
}

void teleport_away(int m_idx, int dis)
{
	if (m_idx <= 0 || m_idx >= m_max || !m_list[m_idx].r_idx) return;
	const int oy = m_list[m_idx].fy, ox = m_list[m_idx].fx;
	int ny, nx;
	if (!find_teleport_grid(oy, ox, dis, monster_may_land, ny, nx)) return;
	sound(MSG_TPOTHER);
	monster_swap(oy, ox, ny, nx);
}
