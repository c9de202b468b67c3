// What a projection does to the player standing on one of its grids.
//
// Guarantees: the damage is capped and shrinks with the distance from the
// blast centre before any resistance; every loss of hit points goes through
// take_hit or the elemental damage routines with the caster's name as the
// cause of death; timed states change only through their setters; stats
// never fall below 3 and a scramble always exchanges two different stats.
// A projection without a casting monster is told as "something" and never
// pulls the player toward a caster.
#include "magic/project.h"

#include "magic/effects.h"
#include "magic/player_damage.h"
#include "monsters/monster.h"
#include "monsters/visible.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/stat_tables.h"
#include "player/timed.h"
#include "world/cave.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int PLAYER_DAM_CAP = 1600;
constexpr int STAT_FLOOR = 3;
// Percent chance that a held life force stays put.
constexpr int HOLD_LIFE_CHANCE = 75;

// Indexed by stat number, so the words must stay in the order of the stat constants.
const char *const stat_words[A_MAX] = {"strong", "bright", "wise", "agile", "hale", "beautiful"};

// The state of the current strike.
struct Strike {
	// Zero when no living monster cast the projection; nexus then skips the pull toward the
	// caster.
	int who;
	// Resistances lower this in place, so steps that run later in a case see the reduced value.
	int dam;
	char killer[MONSTER_DESC_LEN];
};

// The divisor is 7 to 12, so with n = 6 a damage of 120 becomes 60 to 102.
int resist_by(int dam, int n)
{
	return dam * n / (Rand_div(6) + 7);
}

// Rounds up, so 1 stays 1. Two sources of poison resistance multiply: 90 becomes 30, then 10.
int thirds(int dam)
{
	return (dam + 2) / 3;
}

// The stun a hard blow adds: steeper up to a threshold, flat beyond it.
int heavy_stun(int dam, int threshold)
{
	// With a threshold of 90, damage 60 gives a stun of 1 to 25. At 90 the sloped branch also
	// reaches 35, so there is no jump at the threshold.
	const int k = dam > threshold ? 35 : dam / 3 + 5;
	return Rand_div(k) + 1;
}

// The setters take the new total and not a change, so each helper adds to the current value first.
void add_stun(int n) { set_stun(p_ptr->stun + n); }
void add_confusion(int n) { set_confused(p_ptr->confused + n); }
void add_blindness(int n) { set_blind(p_ptr->blind + n); }
void add_cut(int n) { set_cut(p_ptr->cut + n); }
void add_poison(int n) { set_poisoned(p_ptr->poisoned + n); }
void add_slowness(int n) { set_slow(p_ptr->slow + n); }
void add_hallucination(int n) { set_image(p_ptr->image + n); }

int defence_skill()
{
	// The clamp keeps the index inside the table whatever value the stat index holds.
	const int ind = std::clamp<int>(p_ptr->stat_ind[A_DEX], 0, STAT_TABLE_SIZE - 1);
	return adj_dex_safe[ind] + p_ptr->lev;
}

// A water fighter turns the projectile aside, gaining meter and a little
// life; a wind fighter steps out of its way.
bool parried_or_dodged(int dam)
{
	// Harder blows are harder to turn: with skill 60 and damage 20 the chance is 60 in 700. The
	// test ignores the effect type, so any projection can be parried.
	if (p_ptr->pgroove == GROOVE_WATER && Rand_div(35 * dam) < defence_skill()) {
		msg_print("You parry the projectile!");
		set_meter(p_ptr->c_meter + 2 * dam);
		hp_player(dam / 10);
		return true;
	}
	if (p_ptr->pgroove == GROOVE_WIND && Rand_div(30 * dam) < defence_skill()) {
		msg_print("You dodge the projectile!");
		return true;
	}
	return false;
}

cptr blind_message(int typ)
{
	switch (typ) {
	case GF_ARROW: case GF_ICE: case GF_SHARDS: return "You are hit by something sharp!";
	case GF_MISSILE: case GF_MANA: case GF_EXPLOSION: case GF_HOLY_ORB: case GF_WATER:
	case GF_PLASMA: case GF_FORCE: case GF_LITE: case GF_DARK: case GF_CONFUSION: case GF_SOUND:
		return "You are hit by something!";
	case GF_GRAVITY: case GF_INERTIA: case GF_TIME: case GF_RADIATION: case GF_NEXUS:
	case GF_NETHER: case GF_CHAOS: case GF_DISENCHANT:
		return "You are hit by something strange!";
	case GF_ACID: return "You are hit by acid!";
	case GF_ELEC: return "You are hit by lightning!";
	case GF_FIRE: return "You are hit by fire!";
	case GF_COLD: return "You are hit by cold!";
	case GF_POIS: return "You are hit by poison!";
	// Null means no text for this type, and project_p then prints nothing.
	default: return nullptr;
	}
}

// Drops a quarter, rounding down, so 18 becomes 13; the floor turns the 2 that 3 would give back
// into 3.
s16b lowered_stat(int value)
{
	return static_cast<s16b>(std::max(STAT_FLOOR, value * 3 / 4));
}

void time_strike(const Strike &s)
{
	// Five in ten lose experience, four in ten one stat, and one in ten all stats. The damage
	// follows in every case.
	const int k = Rand_div(10) + 1;
	if (k <= 5) {
		msg_print("You feel life has clocked back.");
		// A fixed 100 plus about two percent: with 5000 experience the loss is 200.
		lose_exp(100 + (p_ptr->exp / 100) * 2);
	} else if (k <= 9) {
		const int stat = Rand_div(A_MAX);
		msg_format("You're not as %s as you used to be...", stat_words[stat]);
		p_ptr->stat_cur[stat] = lowered_stat(p_ptr->stat_cur[stat]);
		p_ptr->update |= PU_BONUS;
	} else {
		msg_print("You're not as powerful as you used to be...");
		for (int i = 0; i < A_MAX; i++) p_ptr->stat_cur[i] = lowered_stat(p_ptr->stat_cur[i]);
		p_ptr->update |= PU_BONUS;
	}
	take_hit(s.dam, s.killer);
}

// Prints its own message on success, so callers need only branch on the result.
bool saving_throw()
{
	if (Rand_div(100) >= p_ptr->skill_sav) return false;
	msg_print("You resist the effects!");
	return true;
}

void scramble_stats()
{
	const int i = Rand_div(A_MAX);
	int j = Rand_div(A_MAX - 1);
	// Stepping over i makes every other stat equally likely. With i = 2, a j of 0 or 1 stays and a
	// j of 2 or more moves up by one.
	if (j >= i) j++;
	// Maximum and current value move together, so no stat ends up with a current value that
	// belongs to another's maximum.
	std::swap(p_ptr->stat_max[i], p_ptr->stat_max[j]);
	std::swap(p_ptr->stat_cur[i], p_ptr->stat_cur[j]);
	p_ptr->update |= PU_BONUS;
}

void nexus_strike(Strike &s)
{
	if (p_ptr->resist_nexus) {
		s.dam = resist_by(s.dam, 6);
	} else {
		// Of seven outcomes three teleport, two pull the player to the caster, one changes the
		// level and one scrambles stats. Only the last two allow a saving throw.
		const int k = Rand_div(7) + 1;
		if (k <= 3) {
			teleport_player(200);
		} else if (k <= 5) {
			if (s.who > 0) teleport_player_to(m_list[s.who].fy, m_list[s.who].fx);
		} else if (k == 6) {
			if (!saving_throw()) teleport_player_level();
		} else if (!saving_throw()) {
			msg_print("Your body starts to scramble...");
			scramble_stats();
		}
	}
	take_hit(s.dam, s.killer);
}

// Experience drained by nether and chaos; a held life force usually stays.
void drain_life(s32b held_loss, s32b loss)
{
	if (p_ptr->hold_life && Rand_div(100) < HOLD_LIFE_CHANCE) {
		msg_print("You keep hold of your life force!");
	} else if (p_ptr->hold_life) {
		msg_print("You feel your life slipping away!");
		lose_exp(held_loss);
	} else {
		msg_print("You feel your life draining away!");
		lose_exp(loss);
	}
}

void nether_strike(Strike &s)
{
	if (p_ptr->resist_nethr) s.dam = resist_by(s.dam, 6);
	else drain_life(200 + (p_ptr->exp / 1000) * 2, 200 + (p_ptr->exp / 100) * 2);
	take_hit(s.dam, s.killer);
}

void chaos_strike(Strike &s)
{
	if (p_ptr->resist_chaos) s.dam = resist_by(s.dam, 6);
	if (!p_ptr->resist_confu) add_confusion(Rand_div(20) + 10);
	if (!p_ptr->resist_chaos) add_hallucination(Rand_div(10) + 1);
	// Resistance to either nether or chaos is enough to stop the drain, while confusion above
	// depends only on its own resistance.
	if (!p_ptr->resist_nethr && !p_ptr->resist_chaos)
		drain_life(500 + (p_ptr->exp / 1000) * 2, 5000 + (p_ptr->exp / 100) * 2);
	take_hit(s.dam, s.killer);
}

// Light and darkness blind whoever has no defence against them.
void glare_strike(Strike &s, bool resist)
{
	if (resist) s.dam = resist_by(s.dam, 4);
	else if (!p_ptr->blind && !p_ptr->resist_blind) add_blindness(Rand_div(5) + 3);
	take_hit(s.dam, s.killer);
}

void apply_effect(Strike &s, int typ)
{
	switch (typ) {
	case GF_ARROW: case GF_MISSILE: case GF_MANA: case GF_EXPLOSION: case GF_RADIATION:
		take_hit(s.dam, s.killer);
		break;
	case GF_HOLY_ORB:
		take_hit(s.dam / 2, s.killer);
		break;
	case GF_WATER:
		if (!p_ptr->resist_sound) add_stun(Rand_div(40) + 1);
		if (!p_ptr->resist_confu) add_confusion(Rand_div(5) + 6);
		take_hit(s.dam, s.killer);
		break;
	case GF_PLASMA:
		take_hit(s.dam, s.killer);
		// At damage 40 the formula gives 35, the same as the fixed value above it, so the limit
		// rises smoothly.
		if (!p_ptr->resist_sound) add_stun(Rand_div(s.dam > 40 ? 35 : s.dam * 3 / 4 + 5) + 1);
		break;
	case GF_ICE:
		cold_dam(s.dam, s.killer);
		if (!p_ptr->resist_shard) add_cut(damroll(5, 8));
		if (!p_ptr->resist_sound) add_stun(Rand_div(15) + 1);
		break;
	case GF_GRAVITY:
		msg_print("Gravity warps around you.");
		teleport_player(5);
		add_slowness(Rand_div(4) + 4);
		if (!p_ptr->resist_sound) add_stun(heavy_stun(s.dam, 90));
		take_hit(s.dam, s.killer);
		break;
	case GF_INERTIA:
		add_slowness(Rand_div(4) + 4);
		take_hit(s.dam, s.killer);
		break;
	case GF_FORCE:
		if (!p_ptr->resist_sound) add_stun(Rand_div(20) + 1);
		take_hit(s.dam, s.killer);
		break;
	case GF_TIME: time_strike(s); break;
	case GF_ACID: acid_dam(s.dam, s.killer); break;
	case GF_ELEC: elec_dam(s.dam, s.killer); break;
	case GF_FIRE: fire_dam(s.dam, s.killer); break;
	case GF_COLD: cold_dam(s.dam, s.killer); break;
	case GF_POIS:
		if (p_ptr->resist_pois) s.dam = thirds(s.dam);
		if (p_ptr->oppose_pois) s.dam = thirds(s.dam);
		take_hit(s.dam, s.killer);
		// Reached only without any poison resistance, so the roll uses damage that was not reduced
		// above.
		if (!p_ptr->resist_pois && !p_ptr->oppose_pois) add_poison(Rand_div(s.dam) + 10);
		break;
	case GF_LITE: glare_strike(s, p_ptr->resist_lite); break;
	case GF_DARK: glare_strike(s, p_ptr->resist_dark); break;
	case GF_CONFUSION:
		if (p_ptr->resist_confu) s.dam = resist_by(s.dam, 5);
		else add_confusion(Rand_div(20) + 11);
		take_hit(s.dam, s.killer);
		break;
	case GF_SOUND:
		if (p_ptr->resist_sound) s.dam = resist_by(s.dam, 5);
		else add_stun(heavy_stun(s.dam, 90));
		take_hit(s.dam, s.killer);
		break;
	case GF_SHARDS:
		if (p_ptr->resist_shard) s.dam = resist_by(s.dam, 6);
		else add_cut(s.dam);
		take_hit(s.dam, s.killer);
		break;
	case GF_NEXUS: nexus_strike(s); break;
	case GF_NETHER: nether_strike(s); break;
	case GF_CHAOS: chaos_strike(s); break;
	case GF_DISENCHANT:
		if (p_ptr->resist_disen) s.dam = resist_by(s.dam, 6);
		else apply_disenchant(0);
		take_hit(s.dam, s.killer);
		break;
	default:
		// Types without a case do no harm here, yet project_p still disturbs the player and
		// returns TRUE.
		break;
	}
}

}  // namespace

bool project_p(int who, int r, int y, int x, int dam, int typ)
{
	(void)y;
	(void)x;
	Strike s{};
	// An index out of range or a record without a race is treated as no caster, which protects the
	// lookups of name and position later on.
	s.who = (who > 0 && who < m_max && m_list[who].r_idx) ? who : 0;
	// A negative distance counts as zero, so the divisor below is at least 1.
	r = std::max(r, 0);
	// The cap comes before the distance: 2000 at one grid becomes 1600, then 1601 / 2 = 800.
	s.dam = std::min(dam, PLAYER_DAM_CAP);
	s.dam = (s.dam + r) / (r + 1);

	if (s.who > 0) {
		monster_desc(s.killer, &m_list[s.who], MDESC_INDEF_VISIBLE | MDESC_ASSUME_VISIBLE);
	} else {
		std::snprintf(s.killer, sizeof(s.killer), "%s", "something");
	}

	// Uses the damage after distance, so the edge of a blast is easier to avoid than its centre. A
	// success ends the call without a disturbance.
	if (parried_or_dodged(s.dam)) return false;

	if (p_ptr->blind) {
		if (cptr text = blind_message(typ)) msg_print(text);
	}
	apply_effect(s, typ);
	disturb(true, false);
	return true;
}
