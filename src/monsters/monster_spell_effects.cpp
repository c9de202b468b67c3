// What each monster spell does: its message (a different one when the
// player cannot see), its damage or effect, and what the caster learns
// from it.  Guarantees: a hasted monster's speed stays inside the energy
// table, and healing by draining or by spell never passes the maximum.
#include "monsters/monster_spells.h"

#include "magic/effects.h"
#include "magic/object_area_magic.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "monsters/learn.h"
#include "monsters/monster.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "monsters/summon.h"
#include "monsters/visible.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "player/timed.h"
#include "world/cave.h"

#include <algorithm>

namespace {

// The highest speed the energy table holds.
constexpr int MAX_MSPEED = 199;

// Rand_div(100) yields 0 to 99, so a skill_sav of 30 saves on rolls 0 to 29, or 30 times in 100. A
// skill of 100 or more saves without fail, and one of 0 or less does not save at all.
bool saving_throw()
{
	return Rand_div(100) < p_ptr->skill_sav;
}

// One cast: the caster and the names its messages use.
struct Cast {
	// Index of the caster in m_list; the projection, learning and teleport calls take this rather
	// than the pointer.
	int m_idx;
	monster_type *m_ptr;
	const monster_race *r_ptr;
	// The race's level, raised to 1 when it is 0, so that rolls such as randint(rlev) have at
	// least one side.
	int rlev;
	// Taken once before the spell acts, so the messages of one cast agree even when the spell
	// itself blinds the player.
	bool blind;
	// True only when the player can see and the caster is visible. It is stricter than !blind,
	// which says nothing about an unseen caster.
	bool seen;
	char m_name[MONSTER_DESC_LEN];
	// The possessive form, used for the second name in texts such as "concentrates on %s body".
	char m_poss[MONSTER_DESC_LEN];
	// The name handed to take_hit as the source of the damage. It is described as if visible, so
	// an unseen caster is still named there.
	char ddesc[MONSTER_DESC_LEN];

	// The seen message, or the one heard when the player is blind.
	void say(cptr seen_text, cptr blind_text) const
	{
		// Either text serves as the format string and the name is its only argument, so a new text
		// may hold one string directive and no other. Only blindness picks the text; a sighted
		// player gets the seen one even for an invisible caster.
		msg_format(blind ? blind_text : seen_text, m_name);
	}
	void mumble(cptr seen_text) const { say(seen_text, "%^s mumbles."); }
	// Passes on a DRS_ code; update_smart_learn decides whether this monster learns anything from
	// it.
	void learn(int what) const { update_smart_learn(m_idx, what); }
};

// For innate shots. The damage is already rolled by the caller, and nothing is learned about the
// player's defences, unlike in cast_bolt.
void fire_bolt_at_player(const Cast &c, cptr text, int typ, int dam)
{
	disturb(true, false);
	c.say(text, "%^s makes a strange noise.");
	bolt(c.m_idx, typ, dam);
}

// A breath does damage by the breather's present hit points.
void breathe(const Cast &c, cptr text, int typ, int divisor, int cap, int learn)
{
	disturb(true, false);
	c.say(text, "%^s breathes.");
	// The division drops the fraction and the cap applies afterwards. With divisor 3 and cap 1600,
	// a breather at 500 hit points does 166, and one at 4800 or more does 1600. Wounding a
	// breather therefore weakens its breath once it is below the cap.
	breath(c.m_idx, typ, std::min(c.m_ptr->hp / divisor, cap));
	// Callers pass 0 when no defence code belongs to the breath. Learning comes after the damage,
	// so it reads the player's defences as the breath left them.
	if (learn) c.learn(learn);
}

// A ball goes through breath() and so takes its radius from the caster's race, just as a real
// breath does. The damage is fixed by the caller and does not depend on the caster's hit points.
void cast_ball(const Cast &c, cptr text, int typ, int dam, int learn)
{
	disturb(true, false);
	c.mumble(text);
	breath(c.m_idx, typ, dam);
	if (learn) c.learn(learn);
}

// Same steps as cast_ball, but bolt() has radius 0 and stops at the first creature in its path.
void cast_bolt(const Cast &c, cptr text, int typ, int dam, int learn)
{
	disturb(true, false);
	c.mumble(text);
	bolt(c.m_idx, typ, dam);
	if (learn) c.learn(learn);
}

// Draining heals a hurt monster six times what it took, up to its maximum.
void heal_by_drain(const Cast &c, int drained)
{
	monster_type *m_ptr = c.m_ptr;
	// A monster at full health gains nothing and gives no message, though the player has lost the
	// points all the same.
	if (m_ptr->hp >= m_ptr->maxhp) return;
	// The sum is worked out as an int and capped before it is narrowed to s16b. At 100 of 150 hit
	// points, a drain of 20 would give 220, so the monster ends at 150.
	m_ptr->hp = static_cast<s16b>(std::min<int>(m_ptr->maxhp, m_ptr->hp + 6 * drained));
	// The health bar needs redrawing only when it is tracking this monster.
	if (p_ptr->health_who == c.m_idx) p_ptr->redraw |= PR_HEALTH;
	if (c.seen) msg_format("%^s appears healthier.", c.m_name);
}

void drain_mana(const Cast &c)
{
	// With no mana left the spell passes without disturbance or message, but the monster still
	// learns below.
	if (p_ptr->csp > 0) {
		disturb(true, false);
		msg_format("%^s draws psychic energy from you!", c.m_name);
		// At level 30 the roll is 1 to 30, halved to 0 to 15, plus 1: between 1 and 16 points.
		int r = randint(c.rlev) / 2 + 1;
		// The drain is cut to what the player has, so csp cannot go negative and the healing below
		// counts only points really taken. The fraction is cleared too, or part of a point would
		// remain.
		if (r >= p_ptr->csp) {
			r = p_ptr->csp;
			p_ptr->csp = 0;
			p_ptr->csp_frac = 0;
		} else {
			p_ptr->csp = static_cast<s16b>(p_ptr->csp - r);
		}
		p_ptr->redraw |= PR_MANA;
		p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
		heal_by_drain(c, r);
	}
	// Learned whether or not anything was drained. The matching bit depends on the player's
	// maximum mana being 0, not on an empty pool.
	c.learn(DRS_MANA);
}

// The counterpart of drain_mana for c_meter, with the same roll and the same healing, but with no
// fractional part to clear.
void drain_meter(const Cast &c)
{
	if (p_ptr->c_meter > 0) {
		disturb(true, false);
		msg_format("%^s draws chi energy from you!", c.m_name);
		int r = randint(c.rlev) / 2 + 1;
		// As with mana, r is cut to what is there before it feeds heal_by_drain; a meter of 5 and
		// a roll of 9 drain 5 and heal up to 30.
		if (r >= p_ptr->c_meter) {
			r = p_ptr->c_meter;
			p_ptr->c_meter = 0;
		} else {
			p_ptr->c_meter = static_cast<s16b>(p_ptr->c_meter - r);
		}
		p_ptr->redraw |= PR_METER;
		p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
		heal_by_drain(c, r);
	}
	// Here the code looks at the present meter, so a drain that has just emptied it can teach the
	// monster that there is none left.
	c.learn(DRS_METER);
}

// Opening shared by the two mind spells. It tests c.seen rather than blindness alone, so an
// invisible caster also gives the vague message. The text must take just the name.
void mind_attack(const Cast &c, cptr text)
{
	disturb(true, false);
	if (c.seen) msg_format(text, c.m_name);
	else msg_print("You feel something focusing on your mind.");
}

void mind_blast(const Cast &c)
{
	mind_attack(c, "%^s gazes deep into your eyes.");
	// One save turns aside both the confusion and the damage.
	if (saving_throw()) {
		msg_print("You resist the effects!");
		return;
	}
	msg_print("Your mind is blasted by psionic energy.");
	// The setter is given the new total, so 4 to 7 turns are added to whatever confusion is
	// already running.
	if (!p_ptr->resist_confu) set_confused(p_ptr->confused + 4 + Rand_div(4));
	take_hit(damroll(8, 8), c.ddesc);
}

// A stronger mind_blast: one save against everything, then 12d15 damage (12 to 180) and four
// lasting effects.
void brain_smash(const Cast &c)
{
	mind_attack(c, "%^s looks deep into your eyes.");
	if (saving_throw()) {
		msg_print("You resist the effects!");
		return;
	}
	msg_print("Your mind is blasted by psionic energy.");
	take_hit(damroll(12, 15), c.ddesc);
	// Blindness, confusion and paralysis are each stopped by their own defence, and resisting one
	// does not help against the others. The slowing below has no such test.
	if (!p_ptr->resist_blind) set_blind(p_ptr->blind + 8 + Rand_div(8));
	if (!p_ptr->resist_confu) set_confused(p_ptr->confused + 4 + Rand_div(4));
	if (!p_ptr->free_act) set_paralyzed(p_ptr->paralyzed + 4 + Rand_div(4));
	set_slow(p_ptr->slow + 4 + Rand_div(4));
}

// The save is all or nothing. Without it the full num d sides is taken, for example 3 to 24 for
// the 3d8 curse.
void curse(const Cast &c, cptr text, cptr blind_text, int num, int sides)
{
	disturb(true, false);
	c.say(text, blind_text);
	if (saving_throw()) msg_print("You resist the effects!");
	else take_hit(damroll(num, sides), c.ddesc);
}

void curse_to_death(const Cast &c)
{
	disturb(true, false);
	c.say("%^s points at you, screaming the word DIE!", "%^s screams the word 'DIE!'");
	if (saving_throw()) {
		msg_print("You resist the effects!");
		return;
	}
	take_hit(damroll(15, 15), c.ddesc);
	// The wound comes on top of the 15d15 damage and adds 10 to 100 to any cut already there.
	set_cut(p_ptr->cut + damroll(10, 10));
}

void scare(const Cast &c)
{
	disturb(true, false);
	c.say("%^s casts a fearful illusion.", "%^s mumbles, and you hear scary noises.");
	// Resistance is tested first, so a resistant player uses up no saving roll. Both ways out
	// share one message.
	if (p_ptr->resist_fear || saving_throw()) msg_print("You refuse to be frightened.");
	else set_afraid(p_ptr->afraid + 4 + Rand_div(4));
	// Learned after a success or a failure alike, since either shows the caster whether the player
	// resists.
	c.learn(DRS_RES_FEAR);
}

void blind_player(const Cast &c)
{
	disturb(true, false);
	c.mumble("%^s casts a spell, burning your eyes!");
	// Resistance and a lucky save have separate messages here, so the player can tell which of
	// them helped.
	if (p_ptr->resist_blind) msg_print("You are unaffected!");
	else if (saving_throw()) msg_print("You resist the effects!");
	else set_blind(12 + Rand_div(4));
	c.learn(DRS_RES_BLIND);
}

void confuse_player(const Cast &c)
{
	disturb(true, false);
	c.say("%^s creates a mesmerising illusion.", "%^s mumbles, and you hear puzzling noises.");
	// Resistance and a save look the same to the player here; the caster still learns of the
	// resistance itself below.
	if (p_ptr->resist_confu || saving_throw()) msg_print("You disbelieve the feeble spell.");
	else set_confused(p_ptr->confused + 4 + Rand_div(4));
	c.learn(DRS_RES_CONFU);
}

// Free action stops the spell outright, before any save is rolled. The message names the caster
// even to a blind player.
void slow_player(const Cast &c)
{
	disturb(true, false);
	msg_format("%^s drains power from your muscles!", c.m_name);
	if (p_ptr->free_act) msg_print("You are unaffected!");
	else if (saving_throw()) msg_print("You resist the effects!");
	else set_slow(p_ptr->slow + 4 + Rand_div(4));
	c.learn(DRS_FREE);
}

// Shares the free action test and the DRS_FREE code with slow_player, so either spell can teach
// the monster to drop both.
void hold_player(const Cast &c)
{
	disturb(true, false);
	c.mumble("%^s stares deep into your eyes!");
	if (p_ptr->free_act) msg_print("You are unaffected!");
	else if (saving_throw()) msg_print("You resist the effects!");
	else set_paralyzed(p_ptr->paralyzed + 4 + Rand_div(4));
	c.learn(DRS_FREE);
}

void haste_self(const Cast &c)
{
	disturb(true, false);
	if (c.blind) msg_format("%^s mumbles.", c.m_name);
	else msg_format("%^s concentrates on %s body.", c.m_name, c.m_poss);
	monster_type *m_ptr = c.m_ptr;
	const int base = c.r_ptr->speed;
	int step = 0;
	// The step shrinks as the monster gets further above its race's speed. With a base of 110, a
	// speed below 120 gains 10, one from 120 to 129 gains 2, and 130 or more gains nothing. A
	// monster at 119 goes to 129, then 131, and stops there.
	if (m_ptr->mspeed < base + 10) step = 10;
	else if (m_ptr->mspeed < base + 20) step = 2;
	// A monster already fast enough shows only the first message, and its speed stays as it is.
	if (!step) return;
	msg_format("%^s starts moving faster.", c.m_name);
	// The sum is held to MAX_MSPEED before the cast to byte, so it can neither wrap round nor
	// index past the energy table.
	m_ptr->mspeed = static_cast<byte>(std::min(MAX_MSPEED, m_ptr->mspeed + step));
}

void heal_self(const Cast &c)
{
	disturb(true, false);
	if (c.blind) msg_format("%^s mumbles.", c.m_name);
	else msg_format("%^s concentrates on %s wounds.", c.m_name, c.m_poss);
	monster_type *m_ptr = c.m_ptr;
	// Six points a level, so a level 40 caster regains up to 240. It is kept as an int because the
	// sum may be more than s16b holds.
	const int hp = m_ptr->hp + c.rlev * 6;
	if (hp >= m_ptr->maxhp) {
		m_ptr->hp = m_ptr->maxhp;
		// An unseen caster still gives a message, worded as something heard.
		msg_format(c.seen ? "%^s looks REALLY healthy!" : "%^s sounds REALLY healthy!", c.m_name);
	} else {
		m_ptr->hp = static_cast<s16b>(hp);
		msg_format(c.seen ? "%^s looks healthier." : "%^s sounds healthier.", c.m_name);
	}
	if (p_ptr->health_who == c.m_idx) p_ptr->redraw |= PR_HEALTH;
	// Any healing spell ends the monster's fear, however few points it restored.
	if (m_ptr->monfear) {
		m_ptr->monfear = 0;
		msg_format("%^s recovers %s courage.", c.m_name, c.m_poss);
	}
}

void teleport_level(const Cast &c)
{
	disturb(true, false);
	c.say("%^s gestures at your feet.", "%^s mumbles strangely.");
	// Nexus resistance protects fully; otherwise one save stands between the player and a change
	// of level.
	if (p_ptr->resist_nexus) msg_print("You are unaffected!");
	else if (saving_throw()) msg_print("You resist the effects!");
	else teleport_player_level();
	c.learn(DRS_RES_NEXUS);
}

void forget(const Cast &c)
{
	disturb(true, false);
	msg_format("%^s tries to blank your mind.", c.m_name);
	if (saving_throw()) msg_print("You resist the effects!");
	else if (lose_all_info()) msg_print("Your memories fade away.");
}

// What a blind player hears when summoned creatures arrive.
enum class Arrival { many, evil, one, creepy, powerful };

// Makes count attempts for kind, then, if then_kind is not negative, count more for that kind.
// With a count of 8 and a second kind there are 16 attempts. Any of them may bring nothing.
void summon(const Cast &c, cptr text, int kind, int count, Arrival heard, int then_kind = -1)
{
	disturb(true, false);
	c.mumble(text);
	// The caster's grid is read once, and every attempt works from that same place.
	const int fy = c.m_ptr->fy;
	const int fx = c.m_ptr->fx;
	int arrived = 0;
	for (int k = 0; k < count; k++) arrived += summon_specific(fy, fx, c.rlev, kind);
	if (then_kind >= 0) {
		for (int k = 0; k < count; k++) arrived += summon_specific(fy, fx, c.rlev, then_kind);
	}
	// A sighted player sees the arrivals, so the sound is for the blind only, and only if at least
	// one attempt succeeded.
	if (!c.blind || !arrived) return;
	switch (heard) {
	case Arrival::many: msg_print("You hear many things appear nearby."); break;
	case Arrival::evil: msg_print("You hear many evil things appear nearby."); break;
	case Arrival::one: msg_print("You hear something appear nearby."); break;
	case Arrival::creepy: msg_print("You hear many creepy things appear nearby."); break;
	case Arrival::powerful: msg_print("You hear many powerful things appear nearby."); break;
	}
}

void summon_kin(const Cast &c)
{
	disturb(true, false);
	if (c.blind) msg_format("%^s mumbles.", c.m_name);
	else
		msg_format("%^s magically summons %s %s.", c.m_name, c.m_poss,
			(c.r_ptr->flags1 & RF1_UNIQUE) ? "minions" : "kin");
	// summon_kin_type is shared with the summoning code and says which race letter counts as kin.
	// It must be set before the loop, or SUMMON_KIN would go by the letter of an earlier caster.
	summon_kin_type = static_cast<char>(c.r_ptr->d_char);
	int arrived = 0;
	for (int k = 0; k < 6; k++) arrived += summon_specific(c.m_ptr->fy, c.m_ptr->fx, c.rlev, SUMMON_KIN);
	if (c.blind && arrived) msg_print("You hear many things appear nearby.");
}

// Spell numbers go 32 to a flag word; 96 to 127 belong to flags4, so the case number less 96 is
// the bit. Breath rows give divisor, cap and learning code in that order. Numbers without a case
// do nothing.
void innate_spell(const Cast &c, int spell)
{
	switch (spell) {
	case 96:
		disturb(true, false);
		msg_format("%^s makes a high pitched shriek.", c.m_name);
		aggravate_monsters(c.m_idx);
		break;
	// The gun alone does fixed damage; the arrows and missiles below roll dice.
	case 99: fire_bolt_at_player(c, "%^s fires a gun at you!", GF_ARROW, 100); break;
	case 100: fire_bolt_at_player(c, "%^s fires an arrow.", GF_ARROW, damroll(1, 6)); break;
	case 101: fire_bolt_at_player(c, "%^s fires an arrow!", GF_ARROW, damroll(3, 6)); break;
	case 102: fire_bolt_at_player(c, "%^s fires a missile.", GF_ARROW, damroll(5, 6)); break;
	case 103: fire_bolt_at_player(c, "%^s fires a missile!", GF_ARROW, damroll(7, 6)); break;
	// Divisor 3 with cap 1600 reaches its limit at 4800 hit points. Poison, with cap 800, reaches
	// it at 2400.
	case 104: breathe(c, "%^s breathes acid.", GF_ACID, 3, 1600, DRS_RES_ACID); break;
	case 105: breathe(c, "%^s breathes lightning.", GF_ELEC, 3, 1600, DRS_RES_ELEC); break;
	case 106: breathe(c, "%^s breathes fire.", GF_FIRE, 3, 1600, DRS_RES_FIRE); break;
	case 107: breathe(c, "%^s breathes frost.", GF_COLD, 3, 1600, DRS_RES_COLD); break;
	case 108: breathe(c, "%^s breathes gas.", GF_POIS, 3, 800, DRS_RES_POIS); break;
	case 109: breathe(c, "%^s breathes nether.", GF_NETHER, 6, 550, DRS_RES_NETHR); break;
	case 110: breathe(c, "%^s breathes light.", GF_LITE, 6, 400, DRS_RES_LITE); break;
	case 111: breathe(c, "%^s breathes darkness.", GF_DARK, 6, 400, DRS_RES_DARK); break;
	case 112: breathe(c, "%^s breathes confusion.", GF_CONFUSION, 6, 400, DRS_RES_CONFU); break;
	case 113: breathe(c, "%^s breathes sound.", GF_SOUND, 6, 400, DRS_RES_SOUND); break;
	case 114: breathe(c, "%^s breathes chaos.", GF_CHAOS, 6, 600, DRS_RES_CHAOS); break;
	case 115: breathe(c, "%^s breathes disenchantment.", GF_DISENCHANT, 6, 500, DRS_RES_DISEN); break;
	case 116: breathe(c, "%^s breathes nexus.", GF_NEXUS, 3, 250, DRS_RES_NEXUS); break;
	// A third of the hit points but capped at 150, so anything with 450 or more breathes time
	// equally hard. The 0 means nothing is learned.
	case 117: breathe(c, "%^s breathes time.", GF_TIME, 3, 150, 0); break;
	case 118: breathe(c, "%^s breathes inertia.", GF_INERTIA, 6, 200, 0); break;
	case 119: breathe(c, "%^s breathes gravity.", GF_GRAVITY, 3, 200, 0); break;
	case 120: breathe(c, "%^s breathes shards.", GF_SHARDS, 6, 400, DRS_RES_SHARD); break;
	case 121: breathe(c, "%^s breathes plasma.", GF_PLASMA, 6, 150, 0); break;
	case 122: breathe(c, "%^s breathes force.", GF_FORCE, 6, 200, 0); break;
	case 124: breathe(c, "%^s breathes radiation.", GF_RADIATION, 6, 200, 0); break;
	default: break;
	}
}

// Bolts, balls and mind spells of the flags5 word, numbered from 128. Damage mostly grows with the
// caster's level rather than its hit points.
void word5_spell(const Cast &c, int spell)
{
	const int rlev = c.rlev;
	switch (spell) {
	case 128: cast_ball(c, "%^s casts an acid ball.", GF_ACID, randint(rlev * 3) + 15, DRS_RES_ACID); break;
	case 129: cast_ball(c, "%^s casts a lightning ball.", GF_ELEC, randint(rlev * 3 / 2) + 8, DRS_RES_ELEC); break;
	// The multiplication comes before the division to keep the half: at level 15, 105 / 2 is 52,
	// so the ball does 11 to 62.
	case 130: cast_ball(c, "%^s casts a fire ball.", GF_FIRE, randint(rlev * 7 / 2) + 10, DRS_RES_FIRE); break;
	case 131: cast_ball(c, "%^s casts a frost ball.", GF_COLD, randint(rlev * 3 / 2) + 10, DRS_RES_COLD); break;
	case 132: cast_ball(c, "%^s casts a stinking cloud.", GF_POIS, damroll(12, 2), DRS_RES_POIS); break;
	case 133:
		cast_ball(c, "%^s casts a nether ball.", GF_NETHER, damroll(10, 10) + rlev + 50, DRS_RES_NETHR);
		break;
	case 134:
		disturb(true, false);
		c.mumble("%^s gestures fluidly.");
		// Shown whether or not the player can see, after a first message that does depend on
		// sight.
		msg_print("You are engulfed in a whirlpool.");
		breath(c.m_idx, GF_WATER, randint(rlev * 5 / 2) + 50);
		break;
	case 135:
		disturb(true, false);
		c.say("%^s invokes a mana storm.", "%^s mumbles powerfully.");
		// At level 40 this is 10 to 100 plus 200, so 210 to 300. Nothing is learned from mana,
		// unlike from the darkness storm below.
		breath(c.m_idx, GF_MANA, damroll(10, 10) + rlev * 5);
		break;
	case 136:
		disturb(true, false);
		c.say("%^s invokes a darkness storm.", "%^s mumbles powerfully.");
		breath(c.m_idx, GF_DARK, damroll(10, 10) + rlev * 5);
		c.learn(DRS_RES_DARK);
		break;
	case 137: drain_mana(c); break;
	case 138: mind_blast(c); break;
	case 139: brain_smash(c); break;
	case 140: curse(c, "%^s points at you and curses.", "%^s mumbles.", 3, 8); break;
	case 141: curse(c, "%^s points at you and curses horribly.", "%^s mumbles.", 8, 8); break;
	case 142: curse(c, "%^s points at you, incanting terribly!", "%^s mumbles loudly.", 10, 15); break;
	case 143: curse_to_death(c); break;
	case 144: cast_bolt(c, "%^s casts a acid bolt.", GF_ACID, damroll(7, 8) + rlev / 3, DRS_RES_ACID); break;
	case 145: cast_bolt(c, "%^s casts a lightning bolt.", GF_ELEC, damroll(4, 8) + rlev / 3, DRS_RES_ELEC); break;
	case 146: cast_bolt(c, "%^s casts a fire bolt.", GF_FIRE, damroll(9, 8) + rlev / 3, DRS_RES_FIRE); break;
	case 147: cast_bolt(c, "%^s casts a frost bolt.", GF_COLD, damroll(6, 8) + rlev / 3, DRS_RES_COLD); break;
	case 149:
		cast_bolt(c, "%^s casts a nether bolt.", GF_NETHER, damroll(5, 5) + rlev * 3 / 2 + 30, DRS_RES_NETHR);
		break;
	case 150: cast_bolt(c, "%^s casts a water bolt.", GF_WATER, damroll(10, 10) + rlev, 0); break;
	case 151: cast_bolt(c, "%^s casts a mana bolt.", GF_MANA, randint(rlev * 7 / 2) + 50, 0); break;
	case 152: cast_bolt(c, "%^s casts a plasma bolt.", GF_PLASMA, damroll(8, 7) + rlev + 10, 0); break;
	// The ice bolt uses GF_ICE but teaches the monster about cold, as no code for ice is passed
	// anywhere here.
	case 153: cast_bolt(c, "%^s casts an ice bolt.", GF_ICE, damroll(6, 6) + rlev, DRS_RES_COLD); break;
	case 154: cast_bolt(c, "%^s casts a magic missile.", GF_MISSILE, damroll(2, 6) + rlev / 3, 0); break;
	case 155: scare(c); break;
	case 156: blind_player(c); break;
	case 157: confuse_player(c); break;
	case 158: slow_player(c); break;
	case 159: hold_player(c); break;
	default: break;
	}
}

// The flags6 word, numbered from 160: self-help, moving the caster or the player, and the summons
// from 176 on.
void word6_spell(const Cast &c, int spell)
{
	const int rlev = c.rlev;
	switch (spell) {
	case 160: haste_self(c); break;
	case 162: heal_self(c); break;
	case 164:
		disturb(true, false);
		msg_format("%^s blinks away.", c.m_name);
		teleport_away(c.m_idx, 10);
		break;
	case 165:
		disturb(true, false);
		msg_format("%^s teleports away.", c.m_name);
		teleport_away(c.m_idx, 45);
		break;
	case 168:
		disturb(true, false);
		msg_format("%^s commands you to return.", c.m_name);
		// The caster's own grid is the destination, so the player lands at or near it.
		teleport_player_to(c.m_ptr->fy, c.m_ptr->fx);
		break;
	case 169:
		disturb(true, false);
		msg_format("%^s teleports you away.", c.m_name);
		teleport_player(100);
		break;
	case 170: teleport_level(c); break;
	case 171:
		disturb(true, false);
		msg_format("%^s yells 'Swallow this pathetic fool!'", c.m_name);
		// At level 50 this is 15 to 225 plus 300, so 315 to 525, spread over the area breath()
		// gives the caster.
		breath(c.m_idx, GF_MANA, damroll(15, 15) + rlev * 6);
		break;
	case 172:
		disturb(true, false);
		c.mumble("%^s gestures in shadow.");
		unlite_area(0, 3);
		break;
	case 173:
		disturb(true, false);
		c.say("%^s casts a spell and cackles evilly.", "%^s mumbles, and then cackles evilly.");
		trap_creation();
		break;
	case 174: forget(c); break;
	case 175:
		disturb(true, false);
		msg_format("%^s yells 'Dragon Slave!'", c.m_name);
		// A single wide roll: 11 to 310 at level 30, so the result varies far more than with the
		// dice used elsewhere.
		breath(c.m_idx, GF_EXPLOSION, randint(rlev * 10) + 10);
		break;
	case 176: summon_kin(c); break;
	case 177: summon(c, "%^s magically summons greater demons!", SUMMON_HI_DEMON, 8, Arrival::evil); break;
	case 178: summon(c, "%^s magically summons help!", SUMMON_ANY, 1, Arrival::one); break;
	case 179: summon(c, "%^s magically summons monsters!", SUMMON_ANY, 8, Arrival::many); break;
	case 180: summon(c, "%^s magically summons goons.", SUMMON_GOON, 6, Arrival::many); break;
	case 181: summon(c, "%^s magically summons spiders.", SUMMON_SPIDER, 6, Arrival::many); break;
	case 182: summon(c, "%^s magically summons hounds.", SUMMON_HOUND, 6, Arrival::many); break;
	case 183: summon(c, "%^s magically summons Hententmons.", SUMMON_HYDRA, 6, Arrival::many); break;
	case 184: summon(c, "%^s magically summons an angel!", SUMMON_ANGEL, 1, Arrival::one); break;
	case 185: summon(c, "%^s magically summons a hellish adversary!", SUMMON_DEMON, 1, Arrival::one); break;
	case 186: summon(c, "%^s magically summons an undead adversary!", SUMMON_UNDEAD, 1, Arrival::one); break;
	case 187: summon(c, "%^s magically summons a dragon!", SUMMON_DRAGON, 1, Arrival::one); break;
	case 188: summon(c, "%^s magically summons greater undead!", SUMMON_HI_UNDEAD, 8, Arrival::creepy); break;
	case 189:
		summon(c, "%^s magically summons ancient dragons!", SUMMON_HI_DRAGON, 8, Arrival::powerful);
		break;
	case 190:
		// Two rounds of eight attempts, the second for SUMMON_HI_UNDEAD; a blind player hears one
		// message for both.
		summon(c, "%^s magically summons mighty undead opponents!", SUMMON_WRAITH, 8, Arrival::creepy,
			SUMMON_HI_UNDEAD);
		break;
	case 191:
		summon(c, "%^s magically summons special opponents!", SUMMON_UNIQUE, 8, Arrival::powerful,
			SUMMON_HI_UNDEAD);
		break;
	default: break;
	}
}

void word7_spell(const Cast &c, int spell)
{
	switch (spell) {
	case 192: summon(c, "%^s magically summons frogs!", SUMMON_FROG, 6, Arrival::many); break;
	case 193: drain_meter(c); break;
	case 194:
		disturb(true, false);
		c.say("%^s makes a bomb out of duct tape, dirt, and a swiss army knife and throws it at you.",
			"%^s throws something at you!");
		// Works like the radiation breath, a sixth of the present hit points up to 200 (reached at
		// 1200), but calls breath() directly for its own messages.
		breath(c.m_idx, GF_RADIATION, std::min(c.m_ptr->hp / 6, 200));
		break;
	default: break;
	}
}

}  // namespace

void cast_monster_spell(int m_idx, int spell)
{
	// Zeroed first, then filled completely before any effect runs, because every helper reads its
	// names and flags from here.
	Cast c{};
	c.m_idx = m_idx;
	c.m_ptr = &m_list[m_idx];
	c.r_ptr = &r_info[c.m_ptr->r_idx];
	c.rlev = c.r_ptr->level ? c.r_ptr->level : 1;
	c.blind = p_ptr->blind != 0;
	// Needs c.blind, so it must come after the line that sets it.
	c.seen = !c.blind && c.m_ptr->ml;
	monster_desc(c.m_name, c.m_ptr, 0);
	monster_desc(c.m_poss, c.m_ptr, MDESC_PRONOUN_VISIBLE | MDESC_POSSESSIVE);
	monster_desc(c.ddesc, c.m_ptr, MDESC_ASSUME_VISIBLE | MDESC_INDEF_VISIBLE);

	// The bounds rise, so the first one above the number picks the flag word: 130 passes the first
	// test and stops at the second.
	if (spell < SPELL_CAST_FIRST) innate_spell(c, spell);
	else if (spell < SPELL_WORD6_FIRST) word5_spell(c, spell);
	else if (spell < SPELL_WORD7_FIRST) word6_spell(c, spell);
	else word7_spell(c, spell);
}
