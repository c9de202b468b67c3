// Taking a monster's form and using the powers it grants.
//
// Guarantees: a form keeps at most ten powers, the earliest in the fixed
// flag order; nothing is paid when the menu, the cost check or a direction
// was refused; a power number outside the table (a stored form, or a chi
// warrior's slots read as a form) shows a placeholder name and does nothing
// but is paid like any other.
#include "magic/class_powers.h"

#include "magic/effects.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "monsters/monster.h"
#include "monsters/visible.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/direction.h"
#include "player/look.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/target.h"
#include "player/timed.h"
#include "world/cave.h"

#include <algorithm>

// Turns a targeted monster into a form whose powers the player can use for mana or meter.
// do_cmd_mimic stores the race and has extract_mimic_powers turn its spell flags into power
// numbers in player_powers, with their count in max_powers. do_cmd_mimic_cast later reads that
// list, shows the menu, checks the cost, runs use_mimic_power and pays once the effect reports
// success. One power number indexes the names, the costs and the effect ranges alike, so moving an
// entry means changing all of them together with granting_order.
const cptr mimic_powers[MIMIC_POWERS_MAX] = {
	"Breathe Acid", "Breathe Electricity", "Breathe Fire", "Breathe Cold", "Breathe Poison",
	"Breathe Nether", "Breathe Light", "Breathe Dark", "Breathe Confusion", "Breathe Sound",
	"Breathe Chaos", "Breathe Disenchantment", "Breathe Nexus", "Breathe Time", "Breathe Inertia",
	"Breathe Gravity", "Breathe Shards", "Breathe Plasma", "Breathe Force", "Breathe Mana",
	"Acid Ball", "Electric Ball", "Fire Ball", "Cold Ball", "Poison Ball",
	"Nether Ball", "Noah", "Mana Storm", "Shadow Flare", "Drain Mana",
	"Mind Blast", "Brain Smash", "Cause Light Wounds", "Cause Serious Wounds", "Cause Critical Wounds",
	"Cause Mortal Wounds", "Acid Bolt", "Electric Bolt", "Fire Bolt", "Cold Bolt",
	"Poison Bolt", "Nether Bolt", "Water Bolt", "Mana Bolt", "Plasma Bolt",
	"Ice Bolt", "Magic Missile", "Scare", "Blind", "Confuse",
	"Slow", "Paralyze", "Haste", "Heal", "Blink",
	"Teleport", "Teleport Away", "Divine Comedy", "Dragon Slave", nullptr,
};

// Costs are in mana, by the same index as the names; a player with CF_FREE_MIMIC pays ten times
// the number in meter. Mana Storm, power 27, costs 100 mana or 1000 meter.
const int mimic_powers_cost[MIMIC_POWERS_MAX] = {
	10, 10, 10, 10, 10, 15, 15, 15, 15, 15, 20, 20, 20, 20, 20, 25, 25, 25, 25, 25,
	12, 10, 12, 12, 15, 20, 29, 100, 12, 10, 10, 15, 10, 20, 30, 60,
	12, 15, 15, 15, 20, 20, 20, 50, 20, 25, 1, 10, 10, 10, 10, 10,
	20, 20, 5, 10, 15, 125, 150, 0,
};

namespace {

// The spell flags that grant a power, in the order a form takes them.
struct granting_flag {
	int set;  // 4, 5 or 6: which flags word of the race
	u32b bit;
	// Index into mimic_powers and mimic_powers_cost.
	int power;
};

// Order matters when a race has more flags than a form can hold, since the later rows are then
// dropped. It is not purely numeric: Confuse (49) and Slow (50) come before Blind (48), and the
// menu lists them that way.
constexpr granting_flag granting_order[] = {
	{4, RF4_BR_ACID, 0},       {4, RF4_BR_ELEC, 1},      {4, RF4_BR_FIRE, 2},     {4, RF4_BR_COLD, 3},
	{4, RF4_BR_POIS, 4},       {4, RF4_BR_NETH, 5},      {4, RF4_BR_LITE, 6},     {4, RF4_BR_DARK, 7},
	{4, RF4_BR_CONF, 8},       {4, RF4_BR_SOUN, 9},      {4, RF4_BR_CHAO, 10},    {4, RF4_BR_DISE, 11},
	{4, RF4_BR_NEXU, 12},      {4, RF4_BR_TIME, 13},     {4, RF4_BR_INER, 14},    {4, RF4_BR_GRAV, 15},
	{4, RF4_BR_SHAR, 16},      {4, RF4_BR_PLAS, 17},     {4, RF4_BR_WALL, 18},    {4, RF4_BR_MANA, 19},
	{5, RF5_BA_ACID, 20},      {5, RF5_BA_ELEC, 21},     {5, RF5_BA_FIRE, 22},    {5, RF5_BA_COLD, 23},
	{5, RF5_BA_POIS, 24},      {5, RF5_BA_NETH, 25},     {5, RF5_BA_WATE, 26},    {5, RF5_BA_MANA, 27},
	{5, RF5_BA_DARK, 28},      {5, RF5_MIND_BLAST, 30},  {5, RF5_BRAIN_SMASH, 31}, {5, RF5_CAUSE_1, 32},
	{5, RF5_CAUSE_2, 33},      {5, RF5_CAUSE_3, 34},     {5, RF5_CAUSE_4, 35},    {5, RF5_BO_ACID, 36},
	{5, RF5_BO_ELEC, 37},      {5, RF5_BO_FIRE, 38},     {5, RF5_BO_COLD, 39},    {5, RF5_BO_POIS, 40},
	{5, RF5_BO_NETH, 41},      {5, RF5_BO_WATE, 42},     {5, RF5_BO_MANA, 43},    {5, RF5_BO_PLAS, 44},
	{5, RF5_BO_ICEE, 45},      {5, RF5_MISSILE, 46},     {5, RF5_SCARE, 47},      {5, RF5_CONF, 49},
	{5, RF5_SLOW, 50},         {5, RF5_BLIND, 48},       {5, RF5_HOLD, 51},       {6, RF6_HASTE, 52},
	{6, RF6_HEAL, 53},         {6, RF6_BLINK, 54},       {6, RF6_TPORT, 55},      {6, RF6_TELE_AWAY, 56},
	{6, RF6_DIVINE_COMEDY, 57}, {6, RF6_S_DRAGON_SLAVE, 58},
};

// Any set other than 4 or 5 reads flags6, so a row for another flags word would need its own case
// here.
u32b flags_word(const monster_race *r_ptr, int set)
{
	switch (set) {
	case 4: return r_ptr->flags4;
	case 5: return r_ptr->flags5;
	default: return r_ptr->flags6;
	}
}

// Chooses the currency: meter when the class has the flag, mana otherwise. Menu, cost check and
// payment all ask this, so they agree.
bool free_mimic() { return (cp_ptr->flags & CF_FREE_MIMIC) != 0; }

// The range is tested before the array is read. The null entry that closes the table counts as
// outside it, so power 59 is treated like a number that is too large.
bool in_table(int power) { return power >= 0 && power < MIMIC_POWERS_MAX && mimic_powers[power]; }

cptr power_name(int power) { return in_table(power) ? mimic_powers[power] : "?"; }

// A number outside the table costs 0, so using one takes the turn but no mana or meter.
int power_cost(int power) { return in_table(power) ? mimic_powers_cost[power] : 0; }

// Cancelled when no direction was given.
template <typename Fire>
bool aimed(Fire fire)
{
	int dir = 0;
	// The prompt comes before the effect, so a cancelled direction leaves nothing fired and the
	// caller can skip payment.
	if (!get_aim_dir(&dir)) return false;
	fire(dir);
	return true;
}

// Expects power 0 to 19, which indexes breaths directly; aimed_power makes sure of that.
bool breath(int power, int dir)
{
	static constexpr struct {
		int type;
		cptr said;
	} breaths[20] = {
		{GF_ACID, "You breathe acid."},
		{GF_ELEC, "You breathe lightning."},
		{GF_FIRE, "You breathe fire."},
		{GF_COLD, "You breathe frost."},
		{GF_POIS, "You breathe poison."},
		{GF_NETHER, "You breathe nether."},
		{GF_LITE, "You breathe light."},
		{GF_DARK, "You breathe dark."},
		{GF_CONFUSION, "You breathe confusion."},
		{GF_SOUND, "You breathe sound."},
		{GF_CHAOS, "You breathe chaos."},
		{GF_DISENCHANT, "You breathe disenchantment."},
		{GF_NEXUS, "You breathe nexus."},
		{GF_TIME, "You breathe time."},
		{GF_INERTIA, "You breathe inertia."},
		{GF_GRAVITY, "You breathe gravity."},
		{GF_SHARDS, "You breathe shards."},
		{GF_PLASMA, "You breathe plasma."},
		{GF_FORCE, "You breathe force."},
		{GF_MANA, "You breathe mana."},
	};
	// Five breaths to a strength, from a sixth of the maximum hit points
	// down to a third.
	static constexpr int divisor[4] = {6, 5, 4, 3};
	msg_print(breaths[power].said);
	// Strength follows maximum, not current, hit points, so wounds do not weaken a breath. With
	// 300 maximum, Breathe Dark (7) has 7 / 5 = 1 and does 300 / 5 = 60, while Breathe Mana (19)
	// has 19 / 5 = 3 and does 100.
	fire_ball(breaths[power].type, dir, p_ptr->mhp / divisor[power / 5], 2);
	return true;
}

// Expects power 20 to 28; the offset of 20 turns it into a row of balls. Noah (26) reads row 6, so
// at level 30 it does 30 + 50 = 80 water damage.
bool ball(int power, int dir)
{
	static constexpr struct {
		int type;
		int bonus;
	} balls[9] = {
		{GF_ACID, 40}, {GF_ELEC, 30}, {GF_FIRE, 20}, {GF_COLD, 20}, {GF_POIS, 40},
		{GF_NETHER, 50}, {GF_WATER, 50}, {GF_MANA, 60}, {GF_DARK, 30},
	};
	fire_ball(balls[power - 20].type, dir, p_ptr->lev + balls[power - 20].bonus, 2);
	return true;
}

// Expects power 32 to 35. Cause Serious Wounds (33) reads row 1 and rolls 8d8, from 8 to 64.
bool cause_wounds(int power, int dir)
{
	static constexpr struct {
		cptr said;
		int dice, sides;
	} causes[4] = {
		{"You point and curse.", 3, 8},
		{"You point and curse horribly.", 8, 8},
		{"You point and incant terribly!", 10, 15},
		{"You point, screaming the word 'DIE!'", 15, 15},
	};
	const auto &c = causes[power - 32];
	msg_print(c.said);
	fire_bolt(GF_MISSILE, dir, damroll(c.dice, c.sides));
	return true;
}

// The bolts of powers 36 to 46, each a beam by the beam chance.
bool bolt(int power, int dir)
{
	const int plev = p_ptr->lev;
	// The chance of a beam equals the level for classes with CF_BEAM and half the level for the
	// rest.
	const int beam = (cp_ptr->flags & CF_BEAM) ? plev : plev / 2;
	// Division truncates toward zero: -1 at level 1, 0 from 2 to 8, and 25 / 4 = 6 at level 30,
	// where the acid bolt then rolls 12d8. The smallest base, 3 for the electric bolt, still
	// leaves two dice at level 1.
	const int b = (plev - 5) / 4;
	int type = GF_MISSILE;
	int dam = 0;
	switch (power) {
	case 36: type = GF_ACID; dam = damroll(b + 6, 8); break;
	case 37: type = GF_ELEC; dam = damroll(b + 3, 8); break;
	case 38: type = GF_FIRE; dam = damroll(b + 8, 8); break;
	case 39: type = GF_COLD; dam = damroll(b + 5, 8); break;
	case 40: type = GF_POIS; dam = damroll(b + 6, 8); break;
	case 41: type = GF_NETHER; dam = damroll(b + 6, 8) + 30; break;
	case 42: type = GF_WATER; dam = damroll(10, 10) + plev; break;
	case 43: type = GF_MANA; dam = 51 + rand_int(plev * 7 / 2); break;
	case 44: type = GF_PLASMA; dam = 10 + plev + damroll(8, 7); break;
	case 45: type = GF_ICE; dam = damroll(6, 6) + plev; break;
	// Magic Missile (46) lands here.
	default: type = GF_MISSILE; dam = damroll(2, 6) + plev / 3; break;
	}
	fire_bolt_or_beam(beam, type, dir, dam);
	return true;
}

// The ranges are tested in rising order, and each helper subtracts its own base, so a range and
// its table must change together. The switch takes the single powers left between and above them.
bool aimed_power(int power, int dir)
{
	const int plev = p_ptr->lev;
	if (power < 20) return breath(power, dir);
	if (power < 29) return ball(power, dir);
	if (power >= 32 && power <= 35) return cause_wounds(power, dir);
	if (power >= 36 && power <= 46) return bolt(power, dir);
	switch (power) {
	case 30:
		msg_print("You gaze deeply in that direction.");
		// The beam follows only when confuse_monster reports success. Brain Smash below works the
		// other way: its beam goes first and the three afflictions follow regardless.
		if (confuse_monster(dir, plev)) fire_beam(GF_MISSILE, dir, damroll(8, 8));
		break;
	case 31:
		msg_print("You concentrate your mind in that direction.");
		fire_beam(GF_MISSILE, dir, damroll(12, 15));
		confuse_monster(dir, plev);
		slow_monster(dir);
		sleep_monster(dir);
		break;
	case 47: fear_monster(dir, plev); break;
	case 49: confuse_monster(dir, plev); break;
	case 50: slow_monster(dir); break;
	case 51: fire_beam(GF_ICE, dir, 0); break;
	case 56: teleport_monster(dir); break;
	case 57:
		msg_print("You scream, 'Swallow these pathetic fools!'");
		// At level 30 this is 210 plus 15d15, so 225 to 435.
		fire_ball(GF_MANA, dir, 7 * plev + damroll(15, 15), 2);
		break;
	case 58: fire_ball(GF_EXPLOSION, dir, 10 * plev, 3); break;
	default: break;
	}
	return true;
}

// Numbers outside 0-58 answer false, which sends them to the default case of use_mimic_power
// without a prompt. The exceptions are the powers that switch handles itself, and 29, which ends
// in its default.
bool needs_aim(int power)
{
	if (power < 0 || power > 58) return false;
	return power != 29 && power != 48 && !(power >= 52 && power <= 55);
}

// The power's effect; FALSE when its direction was cancelled.
bool use_mimic_power(int power)
{
	// The result of aimed_power is dropped: once a direction is given the power counts as used,
	// even if it hit nothing.
	if (needs_aim(power)) return aimed([power](int dir) { aimed_power(power, dir); });
	switch (power) {
	case 48: fire_ball(GF_SOUND, 0, 0, 10); break;
	case 52: power_haste(); break;
	case 53:
		hp_player(300);
		set_poisoned(0);
		set_confused(0);
		set_stun(0);
		set_cut(0);
		break;
	case 54: teleport_player(10); break;
	case 55: teleport_player(p_ptr->lev * 5); break;
	// Still returns TRUE below, so the caller charges for it.
	default: msg_print("Nothing happens"); break;
	}
	return true;
}

// Runs after the effect and trusts do_cmd_mimic_cast to have checked that the cost can be met;
// nothing here stops the mana from going below zero.
void pay_mimic_power(int cost)
{
	p_ptr->update |= PU_BONUS;
	update_stuff();
	p_ptr->energy_use = 100;
	if (free_mimic()) set_meter(p_ptr->c_meter - 10 * cost);
	else if (!p_ptr->wu_transform) p_ptr->csp = static_cast<s16b>(p_ptr->csp - cost);
	p_ptr->redraw |= PR_MANA;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

}  // namespace

// Replaces the previous form's list by resetting the count first; old entries past the new count
// are simply not read. A race with fire breath, slow and blind gives 2, 50, 48.
void extract_mimic_powers(const monster_race *r_ptr)
{
	p_ptr->mimic = 1;
	p_ptr->max_powers = 0;
	for (const granting_flag &g : granting_order) {
		if (!(flags_word(r_ptr, g.set) & g.bit)) continue;
		// Tested before the store, so a full list is not written past its end.
		if (p_ptr->max_powers >= PY_MAX_POWERS) break;
		p_ptr->player_powers[p_ptr->max_powers++] = static_cast<s16b>(g.power);
	}
}

void do_cmd_mimic()
{
	if (!target_set_interactive(TARGET_KILL)) return;
	const int ty = p_ptr->target_row;
	const int tx = p_ptr->target_col;
	// The target's grid is checked against the map before it is used as an index. Zero or a
	// negative value means no monster there.
	const int m_idx = in_bounds(ty, tx) ? cave_m_idx[ty][tx] : 0;
	if (m_idx <= 0) {
		msg_print("Target is not a valid monster.");
		return;
	}
	const monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	char m_name[80];
	monster_desc(m_name, m_ptr, 0);
	// A race of the player's own level or lower needs no Sharingan; level 31 against a level 30
	// player does.
	if (r_ptr->level > p_ptr->lev && !p_ptr->sharingan) {
		msg_format("You cannot mimic %s without a Sharingan.", m_name);
		return;
	}
	// The race is kept, not the monster, so the form does not depend on that monster staying
	// alive.
	p_ptr->mimic_idx = m_ptr->r_idx;
	msg_format("You mimic %s.", m_name);
	extract_mimic_powers(r_ptr);
	p_ptr->energy_use = 100;
	p_ptr->update |= PU_BONUS;
	handle_stuff();
}

void do_cmd_mimic_cast()
{
	// Keeps a stored count outside the valid range from running past rows or player_powers.
	const int count = std::clamp<int>(p_ptr->max_powers, 0, PY_MAX_POWERS);
	if (count == 0) {
		msg_print("You must be mimicing something that can cast spells.");
		return;
	}
	// Brings the displayed costs to the units the player pays in; power_cost itself stays in mana.
	const int scale = free_mimic() ? 10 : 1;
	power_menu_row rows[PY_MAX_POWERS];
	for (int i = 0; i < count; i++)
		rows[i] = {power_name(p_ptr->player_powers[i]), scale * power_cost(p_ptr->player_powers[i])};
	const int i = power_menu_choose(rows, count, free_mimic() ? METER_POWERS : MANA_POWERS);
	if (i < 0) return;
	const int power = p_ptr->player_powers[i];
	const int cost = power_cost(power);
	// A balance exactly equal to the cost is enough. Acid Ball costs 12, so it needs 12 mana or
	// 120 meter.
	if (free_mimic() ? 10 * cost > p_ptr->c_meter : cost > p_ptr->csp) {
		msg_print(free_mimic() ? "You do not have enough meter to use that power!."
				       : "You do not have enough mana to use that power!.");
		return;
	}
	// FALSE means the direction was cancelled, so the turn and the cost are both kept.
	if (!use_mimic_power(power)) return;
	pay_mimic_power(cost);
}
