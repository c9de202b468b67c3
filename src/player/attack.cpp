// The player's melee combat.  Every random draw goes through Rand_div so
// the dice can be scripted; the meter quotients are 0 while the maximum
// meter is not positive, the byte counters of a monster stop at 200, and
// nothing reads the monster record once mon_take_hit reports a death.
#include "player/attack.h"

#include <algorithm>

#include "magic/effects.h"
#include "magic/object_area_magic.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "monsters/lore.h"
#include "monsters/monster_death.h"
#include "monsters/monster_melee.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/timed.h"
#include "world/cave.h"

// Resolves the player's blows against the monster in one grid, and supplies the hit, critical and
// slay calculations those blows are built from. py_attack takes each blow through a hit test,
// blow_damage, apply_techniques and mon_take_hit, then after_blow if the monster survived. This
// flag is shared state: critical_norm sets it and py_attack clears it once at its start, so one
// critical keeps it set for the later blows of the same attack. Powers armed in p_ptr are cleared
// at the point where they take effect.
bool launch = false;

namespace {

// The monster counters the player's blows raise never pass this.
constexpr int COUNTER_CAP = 200;

void add_counter(byte &counter, int amount)
{
	// The sum is formed as an int and clamped before the cast, so 195 + 10 stores 200, and 250 +
	// 10 cannot wrap round to 4.
	counter = static_cast<byte>(std::clamp(counter + amount, 0, COUNTER_CAP));
}

// How many whole "parts" of the maximum meter the current meter fills;
// a character without a meter has none.
int meter_steps(int parts)
{
	if (p_ptr->m_meter <= 0) return 0;
	// Multiplying before dividing keeps the fraction: 50 of 100 with 3 parts gives 150 / 100 = 1,
	// where dividing first would give 0.
	return (parts * p_ptr->c_meter) / p_ptr->m_meter;
}

// Gives the range of the critical roll; a smaller range makes criticals likelier. With a full
// meter GROOVE_FIRE brings 5000 down to 2500 for a step of 1250, and GROOVE_DRUNK reaches 5000 - 3
// * 1250 = 1250.
int crit_base(int fire_step)
{
	if (p_ptr->pgroove == GROOVE_FIRE) return 5000 - fire_step * meter_steps(2);
	if (p_ptr->pgroove == GROOVE_DRUNK) return 5000 - 1250 * meter_steps(3);
	return 5000;
}

bool hit_test(int chance, int ac, int vis)
{
	const int k = Rand_div(100);
	// One draw settles the extremes whatever the skill or armour: 0 to 4 hits, 5 to 9 misses, and
	// the rest go on to the real test.
	if (k < 10) return k < 5;
	if (!vis) chance = chance / 2;
	// Halving can bring a chance of 1 down to 0, so this check must follow it and keep Rand_div
	// from getting an empty range.
	if (chance <= 0) return false;
	// Three quarters of the armour must be reached: ac 40 needs a draw of 30 or more.
	return Rand_div(chance) >= ac * 3 / 4;
}

// Only a visible monster teaches the player about its race.
void learn3(const monster_type *m_ptr, u32b flag)
{
	if (m_ptr->ml) l_list[m_ptr->r_idx].r_flags3 |= flag;
}

// The level test a stun or confusion must pass; true when resisted.
bool resists_by_level(const monster_race *r_ptr)
{
	return Rand_div(100) < r_ptr->level;
}

} // namespace

bool test_hit_norm(int chance, int ac, int vis) { return hit_test(chance, ac, vis); }

bool test_hit_fire(int chance, int ac, int vis) { return hit_test(chance, ac, vis); }

// Tests a given power against the player's own armour, bonus included. The draw is raised by one
// here, so a total armour of 40 is already reached by a draw of 29, where hit_test needs 30.
bool check_hit(int power)
{
	const int k = Rand_div(100);
	if (k < 10) return k < 5;
	const int ac = p_ptr->ac + p_ptr->to_a;
	if (power <= 0) return false;
	return Rand_div(power) + 1 >= ac * 3 / 4;
}

int critical_norm(int weight, int plus, int dam)
{
	const int base = crit_base(1250);
	// Weight 100, combined to-hit 10 and level 20 give 100 + 50 + 60 = 210, so a roll of 210 or
	// less out of the base is a critical.
	const int i = weight + (p_ptr->to_h + plus) * 5 + p_ptr->lev * 3;
	if (i < Rand_div(base) + 1) return dam;

	launch = true;
	// A second roll picks the tier, and weight shifts it upward: at weight 400 or more the lowest
	// tier is out of reach. Damage 20 becomes 45, 50, 75, 80 or 95 from the lowest tier to the
	// highest.
	const int k = weight + Rand_div(650) + 1;
	if (k < 400) {
		msg_print("It was a good hit!");
		return 2 * dam + 5;
	}
	if (k < 700) {
		msg_print("It was a great hit!");
		return 2 * dam + 10;
	}
	if (k < 900) {
		msg_print("It was a superb hit!");
		return 3 * dam + 15;
	}
	if (k < 1300) {
		msg_print("It was a *GREAT* hit!");
		return 3 * dam + 20;
	}
	msg_print("It was a *SUPERB* hit!");
	return (7 * dam) / 2 + 25;
}

// Works like critical_norm with smaller bonuses and three tiers, but leaves the launch flag alone,
// so it cannot trigger the stun or dust effects in after_blow.
int critical_shot(int weight, int plus, int dam)
{
	const int base = crit_base(1750);
	const int i = weight + (p_ptr->to_h + plus) * 4 + p_ptr->lev * 2;
	if (i < Rand_div(base) + 1) return dam;

	const int k = weight + Rand_div(500) + 1;
	if (k < 500) {
		msg_print("It was a good hit!");
		return 2 * dam + 5;
	}
	if (k < 1000) {
		msg_print("It was a great hit!");
		return 2 * dam + 10;
	}
	msg_print("It was a superb hit!");
	return 3 * dam + 15;
}

// Multiplies the dice by the best matching slay or brand; objects outside the two tval ranges get
// their damage back unchanged. Multipliers do not stack: 8 damage with a slay of 2 and another of
// 3 both matching gives 24, not 48.
int tot_dam_aux(const object_type *o_ptr, int tdam, const monster_type *m_ptr)
{
	const bool weapon = (o_ptr->tval >= 15 && o_ptr->tval <= 18) ||
	                    (o_ptr->tval >= 20 && o_ptr->tval <= 23);
	if (!weapon) return tdam;

	u32b f1 = 0, f2 = 0, f3 = 0;
	object_flags(o_ptr, &f1, &f2, &f3);
	const u32b rf3 = r_info[m_ptr->r_idx].flags3;

	int mult = 1;
	const auto slay = [&](u32b obj_flag, u32b race_flag, int value) {
		if ((f1 & obj_flag) && (rf3 & race_flag)) {
			learn3(m_ptr, race_flag);
			mult = std::max(mult, value);
		}
	};
	// An immune monster gains the player knowledge instead of damage, while other slays and brands
	// can still raise the multiplier.
	const auto brand = [&](u32b obj_flag, u32b immunity) {
		if (!(f1 & obj_flag)) return;
		if (rf3 & immunity) learn3(m_ptr, immunity);
		else mult = std::max(mult, 3);
	};

	slay(TR1_SLAY_ANIMAL, RF3_ANIMAL, 2);
	slay(TR1_SLAY_EVIL, RF3_EVIL, 2);
	// Used up by the first evil monster struck with a qualifying weapon, even if another slay
	// already gives 5.
	if (p_ptr->banish_evil && (rf3 & RF3_EVIL)) {
		learn3(m_ptr, RF3_EVIL);
		mult = std::max(mult, 5);
		msg_print("You use your warding scroll.");
		p_ptr->banish_evil = 0;
	}
	slay(TR1_SLAY_UNDEAD, RF3_UNDEAD, 3);
	slay(TR1_SLAY_DEMON, RF3_DEMON, 3);
	slay(TR1_SLAY_SENTAI, RF3_SENTAI, 3);
	slay(TR1_SLAY_MECHA, RF3_MECHA, 3);
	slay(TR1_SLAY_TROLL, RF3_TROLL, 3);
	slay(TR1_SLAY_GIANT, RF3_GIANT, 3);
	slay(TR1_SLAY_DRAGON, RF3_DRAGON, 3);
	slay(TR1_KILL_DRAGON, RF3_DRAGON, 5);
	brand(TR1_BRAND_ACID, RF3_IM_ACID);
	brand(TR1_BRAND_ELEC, RF3_IM_ELEC);
	brand(TR1_BRAND_FIRE, RF3_IM_FIRE);
	brand(TR1_BRAND_COLD, RF3_IM_COLD);
	brand(TR1_BRAND_POIS, RF3_IM_POIS);
	return tdam * mult;
}

namespace {

// A monster grabbing the weapon out of the air on a miss; true when it did
// (the turn then ends).
bool mutodori_catch(object_type *o_ptr, monster_type *m_ptr, const monster_race *r_ptr,
                    int chance, const char *m_name)
{
	if (!o_ptr->k_idx || !(r_ptr->flags2 & RF2_MUTODORI)) return false;
	// A catch needs a second failed hit test and then a draw below 50. A later, third test decides
	// whether the weapon is dropped, but the caller's loop ends either way.
	if (test_hit_norm(chance, r_ptr->ac, m_ptr->ml)) return false;
	if (Rand_div(100) >= 50) return false;

	msg_format("%^s catches your weapon and deflects it away!", m_name);
	const int amt = get_quantity(nullptr, o_ptr->number);
	l_list[m_ptr->r_idx].r_flags2 |= RF2_MUTODORI;
	if (o_ptr->ident & IDENT_CURSED) {
		msg_print("Your cursed weapon stays in your hand!");
	} else if (!test_hit_norm(chance, r_ptr->ac, m_ptr->ml)) {
		msg_print("You lose your grip on your weapon!");
		inven_drop(INVEN_WIELD, amt);
	}
	return true;
}

// The damage of one blow before the techniques.
int blow_damage(const object_type *o_ptr, const monster_type *m_ptr, bool &do_quake)
{
	int k = 1;
	// This draw is made even when a weapon is wielded and its dice then replace the result, so
	// moving it would shift every later draw of a scripted sequence.
	if (p_ptr->pclass == CLASS_CHI_WARRIOR) k = Rand_div(p_ptr->lev + 5);
	if (o_ptr->k_idx) {
		k = damroll(o_ptr->dd, o_ptr->ds);
		k = tot_dam_aux(o_ptr, k, m_ptr);
		// The threshold looks at the damage after slays but before the critical and the flat
		// bonuses, so those cannot cause a quake by themselves.
		if (p_ptr->impact && k > 50) do_quake = true;
		k = critical_norm(o_ptr->weight, o_ptr->to_h, k);
		k += o_ptr->to_d;
	}
	if (p_ptr->bakusai_tengetsu) {
		p_ptr->bakusai_tengetsu = 0;
		do_quake = true;
	}
	k += p_ptr->to_d;

	switch (p_ptr->pgroove) {
	// The division comes first, so damage below 6 gains nothing. At a full meter 40 becomes 40 + 6
	// * 2 = 52.
	case GROOVE_FIRE: k += (k / 6) * meter_steps(2); break;
	case GROOVE_DRUNK: k += (k / 6) * meter_steps(3); break;
	case GROOVE_SAND:
		// A third of the damage is given up and the remainder also feeds the meter: 30 becomes 20,
		// and the meter is set 20 higher.
		k -= k / 3;
		if (k >= 1) set_meter(p_ptr->c_meter + k);
		break;
	default: break;
	}
	// Negative to-dam bonuses can push the total below zero, and the techniques would multiply
	// that further.
	return std::max(k, 0);
}

// The one-shot techniques armed by class powers, each used up here.
int apply_techniques(int k, monster_type *m_ptr, const char *m_name)
{
	// The order of the techniques matters, since doublings also cover what was added earlier. At
	// level 20, a blow of 10 with backstab, jyuken and chidori gives (10 + 20) * 2 + 100 = 160.
	const int lev = p_ptr->lev;
	if (p_ptr->amaguri_ken) {
		p_ptr->amaguri_ken = 0;
		msg_print("You use the Amaguri Ken technique");
		k *= lev / 10 + 1;
	}
	if (p_ptr->backstab) {
		p_ptr->backstab = 0;
		message_format(MSG_HIT, 0, "You backstab %s!", m_name);
		k += lev;
	}
	if (p_ptr->kancho) {
		p_ptr->kancho = 0;
		msg_print("Kancho successful!");
		k += lev * 4;
	}
	if (p_ptr->jyuken) {
		p_ptr->jyuken = 0;
		k *= 2;
		msg_print("Hakke!  Two strikes!");
		msg_print("Four strikes!  Eight strikes!");
		msg_print("Sixteen strikes!  Thirty-two strikes!");
		msg_print("Sixty-four strikes!");
		add_counter(m_ptr->silenced, 10 + Rand_div(lev) / 5);
	}
	if (p_ptr->jyuken2) {
		p_ptr->jyuken2 = 0;
		k *= 2;
		msg_print("Your hands start moving incredibly fast!");
		fire_ball(GF_SILENCE, 0, lev, 1);
	}
	if (p_ptr->chidori) {
		p_ptr->chidori = 0;
		k += lev * 5;
		msg_format("You plunge a chidori into %^s!!!", m_name);
	}
	return k;
}

// What a blow does to a monster that survived it.
void after_blow(int m_idx, const object_type *o_ptr, const char *m_name)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const int lev = p_ptr->lev;

	// Bare hands never roll a critical in blow_damage, so this needs a critical from a wielded
	// object during the current attack.
	if (((cp_ptr->flags & CF_STUN_HANDS) || p_ptr->chakra_gate_level >= 6) && launch) {
		if (r_ptr->flags3 & RF3_NO_STUN) {
			learn3(m_ptr, RF3_NO_STUN);
			msg_format("%^s is unaffected.", m_name);
		} else if (resists_by_level(r_ptr)) {
			msg_format("%^s is unaffected.", m_name);
		} else {
			msg_format("%^s appears stunned.", m_name);
			// At level 50 the draw adds 0 to 9, for a total of 10 to 19.
			add_counter(m_ptr->stunned, 10 + Rand_div(lev) / 5);
		}
	}

	if (p_ptr->confusing) {
		p_ptr->confusing = 0;
		msg_print("Your hands stop glowing.");
		if (r_ptr->flags3 & RF3_NO_CONF) {
			learn3(m_ptr, RF3_NO_CONF);
			msg_format("%^s is unaffected.", m_name);
		} else if (resists_by_level(r_ptr)) {
			msg_format("%^s is unaffected.", m_name);
		} else {
			msg_format("%^s appears confused.", m_name);
			add_counter(m_ptr->confused, 10 + Rand_div(lev) / 5);
		}
	}

	if (p_ptr->super_punch) {
		p_ptr->super_punch = 0;
		msg_print("...from rows one to seven and eleven and tweleve there is open seating!  SHINKANSEN!");
		msg_print("A high speed bullet train rushes out of your fist!");
		add_counter(m_ptr->stunned, 5 + Rand_div(lev) / 5);
		add_counter(m_ptr->mondust, 3 + Rand_div(5));
		teleport_away(m_idx, 13);
	}

	if (p_ptr->rasengan) {
		p_ptr->rasengan = 0;
		msg_format("%^s gets hit by your Rasengan!", m_name);
		// A monster already stunned, perhaps by the branches above, gets no further stun but is
		// still teleported.
		if (m_ptr->stunned == 0) add_counter(m_ptr->stunned, 10 + Rand_div(lev) / 5);
		teleport_away(m_idx, 15);
	}

	u32b f1 = 0, f2 = 0, f3 = 0;
	// Without a wielded object the flags stay zero, leaving chakra_gate_level as the only way to
	// the dust effect.
	if (o_ptr->k_idx) object_flags(o_ptr, &f1, &f2, &f3);
	// Requiring mondust to be zero keeps a monster from being launched again while its counter
	// runs, including one just raised by super_punch.
	if (((f3 & TR3_DUST) || p_ptr->chakra_gate_level > 3) && m_ptr->mondust == 0 && launch) {
		if (r_ptr->flags3 & RF3_NO_DUST) {
			learn3(m_ptr, RF3_NO_DUST);
			msg_format("%^s blocks your dust attempt!", m_name);
		} else {
			msg_format("%^s gets launched into the air!", m_name);
			add_counter(m_ptr->mondust, 3 + Rand_div(5));
		}
	}
}

} // namespace

void py_attack(int y, int x)
{
	const int m_idx = cave_m_idx[y][x];
	if (m_idx <= 0) return;
	monster_type *m_ptr = &m_list[m_idx];
	// A grid that names a free slot has nobody to fight.
	if (!m_ptr->r_idx) return;
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];

	launch = false;
	bool do_quake = false;
	disturb(false, false);
	// Cleared before the fear and friendly checks, so even an attempt that strikes no blow wakes
	// the monster.
	m_ptr->csleep = 0;

	char m_name[MONSTER_DESC_LEN];
	monster_desc(m_name, m_ptr, 0);
	if (m_ptr->ml) {
		monster_race_track(m_ptr->r_idx);
		health_track(m_idx);
	}

	if (p_ptr->afraid) {
		msg_format("You are too afraid to attack %s!", m_name);
		return;
	}
	if (r_ptr->flags3 & RF3_FRIENDLY) {
		msg_format("You bump into %s.", m_name);
		return;
	}

	object_type *o_ptr = &inventory[INVEN_WIELD];
	const int chance = p_ptr->skill_thn + (p_ptr->to_h + o_ptr->to_h) * 3;

	bool fear = false;
	bool dead = false;
	for (int num = 0; num < p_ptr->num_blow; num++) {
		if (!test_hit_norm(chance, r_ptr->ac, m_ptr->ml)) {
			if (mutodori_catch(o_ptr, m_ptr, r_ptr, chance, m_name)) break;
			message_format(MSG_MISS, 0, "You miss %s.", m_name);
			continue;
		}

		if (p_ptr->geneijin) message_format(MSG_HIT, 0, "You hit %s.  Hey!", m_name);
		else message_format(MSG_HIT, 0, "You hit %s.", m_name);

		int k = blow_damage(o_ptr, m_ptr, do_quake);
		k = apply_techniques(k, m_ptr, m_name);

		if (p_ptr->wizard) msg_format("You do %d (out of %d) damage.", k, m_ptr->hp);

		if (mon_take_hit(m_idx, k, &fear, nullptr)) {
			dead = true;
			// Leaving here skips after_blow, which would otherwise work on a dead monster's
			// record.
			break;
		}
		after_blow(m_idx, o_ptr, m_name);
	}

	// The dead test comes first so that m_ptr is not read after a kill.
	if (!dead && fear && m_ptr->ml) message_format(MSG_FLEE, 0, "%^s flees in terror!", m_name);

	// Blows only request the quake; it runs once, centred on the player, after the loop, however
	// many blows asked for it and even if the monster died.
	if (do_quake) earthquake(p_ptr->py, p_ptr->px, 10);
}
