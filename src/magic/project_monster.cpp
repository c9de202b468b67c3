// Projection effects on monsters.
//
// An effect is worked out in two steps: the effect type and the race decide
// the damage, the notes and the side effects (sleep, speed, stun, fear,
// polymorph, teleport, swamp ...), and a common tail applies them in a fixed
// order and hands the damage to the monster-damage code.  Only the player can
// kill a unique, and uniques neither change shape nor sink in a swamp.  The
// lore learns a flag only when the player could see what revealed it.
#include "magic/project_monster.h"

#include "magic/player_damage.h"
#include "magic/project.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/monster_death.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/info.h"

#include <algorithm>
#include <cstring>

namespace {

// Counters of the monster record stop here.
constexpr int COUNTER_CAP = 200;

// What the effect case decides, applied afterwards by the common tail.
struct Effect {
	// Becomes the return value of project_m. It starts as whether the monster was seen, and single
	// cases may clear it or set it.
	bool obvious = false;
	int dam = 0;
	bool poly = false;
	// A distance in grids, with zero for none. It takes precedence over knock, which moves the
	// monster in the same way without the disappearing note.
	int teleport = 0;
	int knock = 0;
	int stun = 0;
	int conf = 0;
	int sleep = 0;
	int fear = 0;
	bool dust = false;
	int silence = 0;
	bool swamp = false;
	// Null means that the effect has no text of its own; show_note_or_pain then falls back on the
	// pain message.
	cptr note = nullptr;
	cptr note_dies = " dies.";
};

// The monster and its race during one call; the monster changes when it is
// polymorphed.
struct Target {
	int m_idx;
	monster_type *m_ptr;
	const monster_race *r_ptr;
	// Fixed when the projection arrives and not refreshed by aim_at, so it still tells whether the
	// first monster was visible after a teleport or polymorph.
	bool seen;
	char m_name[MONSTER_DESC_LEN];
};

// Race zero is not a usable race, and without the size table no index passes. Callers check this
// before indexing r_info.
bool race_index_ok(int r_idx)
{
	return r_idx > 0 && z_info && r_idx < z_info->r_max;
}

// The race stores its name as an offset into the shared text r_name, with zero for no name. The
// comparison is case-sensitive.
bool name_begins(const monster_race *r_ptr, const char *prefix)
{
	if (!r_name || !r_ptr->name) return false;
	return std::strncmp(r_name + r_ptr->name, prefix, std::strlen(prefix)) == 0;
}

// The ceiling of 200 also keeps the result within a byte, where the monster's counters are stored.
int capped(int value)
{
	return std::min(value, COUNTER_CAP);
}

// The word argument picks which lore field receives the flag. A flag of zero adds nothing, so
// callers may pass a masked value without testing it first.
void learn(const Target &t, u32b monster_lore::*word, u32b flag, bool known)
{
	if (!known || !l_list) return;
	l_list[t.m_ptr->r_idx].*word |= flag;
}

// The monster's saving throw by level against a status effect.
bool saves_by_level(const monster_race *r_ptr, int dam)
{
	// With dam 50 the roll gives 11 to 50, so a level 30 race saves on 19 of 40 rolls. Level 11 or
	// lower never saves, and a level above dam always does once dam is 11 or more. The lower bound
	// of 1 keeps the roll valid for weak effects.
	return r_ptr->level > Rand_div(std::max(1, dam - 10)) + 11;
}

// Wipes damage and all side effects set so far, obvious included. Only the dying note is carried
// over, because it depends on the race and not on the effect.
void unaffected(Effect &e)
{
	const cptr dies = e.note_dies;
	e = Effect{};
	e.note_dies = dies;
	e.note = " is unaffected!";
}

// The divisor is 7 to 12, so with factor 3 a damage of 120 drops to between 30 and 51.
void resists_by(Effect &e, int factor)
{
	e.dam = e.dam * factor / (Rand_div(6) + 7);
	e.note = " resists.";
}

void resists_a_lot(Effect &e)
{
	e.dam /= 9;
	e.note = " resists a lot.";
}

void resists_somewhat(Effect &e)
{
	e.dam /= 2;
	e.note = " resists somewhat.";
}

// Chooses only the default dying note; a later effect case may still replace it.
bool destroyed_rather_than_killed(const monster_race *r_ptr)
{
	return (r_ptr->flags3 & (RF3_DEMON | RF3_UNDEAD | RF3_MECHA)) || (r_ptr->flags2 & RF2_STUPID) ||
	       r_ptr->d_char == 'E' || r_ptr->d_char == 'v' || r_ptr->d_char == 'g';
}

// The elements and the other damaging types.  FALSE when the type leaves
// this monster alone.
bool damage_case(Effect &e, const Target &t, int r, int typ)
{
	const monster_race *r_ptr = t.r_ptr;
	const u32b f3 = r_ptr->flags3, f4 = r_ptr->flags4;
	switch (typ) {
	case GF_ARROW: case GF_MISSILE: case GF_MANA: case GF_EXPLOSION:
		break;
	case GF_HOLY_ORB:
		if (f3 & RF3_EVIL) {
			e.dam *= 2;
			learn(t, &monster_lore::r_flags3, RF3_EVIL, t.seen);
			e.note = " is hit hard.";
		}
		break;
	case GF_LITE_WEAK:
		if (f3 & RF3_HURT_LITE) {
			learn(t, &monster_lore::r_flags3, RF3_HURT_LITE, t.seen);
			e.note = " cringes from the light!";
			e.note_dies = " shrivels away in the light!";
		} else {
			// The type still counts as handled: the case returns TRUE with zero damage, so
			// status_case is not tried for it.
			e.dam = 0;
			e.obvious = false;
		}
		break;
	case GF_WATER:
		if (r_ptr->d_char == 'E' && name_begins(r_ptr, "W")) {
			e.dam = 0;
			e.note = " is immune.";
		}
		break;
	case GF_PLASMA:
		if (name_begins(r_ptr, "Plasma") || (f4 & RF4_BR_PLAS)) resists_by(e, 3);
		break;
	case GF_ICE:
		// The stun shrinks with distance: 2 to 16 at the centre, 1 to 8 one grid out, and possibly
		// zero from two grids on. Cold immunity lowers the damage below but leaves the stun.
		e.stun = (Rand_div(15) + 2) / (r + 1);
		if (f3 & RF3_IM_COLD) {
			resists_a_lot(e);
			learn(t, &monster_lore::r_flags3, RF3_IM_COLD, t.seen);
		}
		break;
	case GF_GRAVITY:
		if (f4 & RF4_BR_GRAV) resists_by(e, 3);
		else e.teleport = 10;
		break;
	case GF_INERTIA:
		if (f4 & RF4_BR_INER) resists_by(e, 3);
		break;
	case GF_FORCE:
		// Adding r + 1 before dividing guarantees a stun of at least 1 at any distance.
		e.stun = (Rand_div(15) + r + 1) / (r + 1);
		if (f4 & RF4_BR_WALL) resists_by(e, 3);
		break;
	case GF_TIME:
		if (f4 & RF4_BR_TIME) resists_by(e, 3);
		break;
	case GF_ACID: case GF_ELEC: case GF_FIRE: case GF_COLD: case GF_POIS: {
		// Maps each of the five elements to its immunity flag; poison is what remains at the end
		// of the chain.
		const u32b immunity = typ == GF_ACID ? RF3_IM_ACID : typ == GF_ELEC ? RF3_IM_ELEC
		                      : typ == GF_FIRE ? RF3_IM_FIRE : typ == GF_COLD ? RF3_IM_COLD : RF3_IM_POIS;
		if (f3 & immunity) {
			resists_a_lot(e);
			learn(t, &monster_lore::r_flags3, immunity, t.seen);
		}
		break;
	}
	case GF_LITE:
		if (f4 & RF4_BR_LITE) {
			resists_by(e, 2);
		} else if (f3 & RF3_HURT_LITE) {
			e.dam *= 2;
			learn(t, &monster_lore::r_flags3, RF3_HURT_LITE, e.obvious);
			e.note = " cringes from the light!";
			e.note_dies = " shrivels away in the light!";
		}
		break;
	case GF_DARK:
		if (f4 & RF4_BR_DARK) resists_by(e, 2);
		break;
	case GF_SILENCE:
		e.silence = (Rand_div(15) + 2) / (r + 1);
		break;
	case GF_CONFUSION:
		// Set even for races that cannot be confused; main_side_effect tests the race again before
		// it applies the counter.
		e.conf = (Rand_div(15) + r + 11) / (r + 1);
		if (f4 & RF4_BR_CONF) resists_by(e, 2);
		else if (f3 & RF3_NO_CONF) resists_somewhat(e);
		break;
	case GF_SOUND:
		e.stun = (Rand_div(15) + r + 11) / (r + 1);
		if (f4 & RF4_BR_SOUN) resists_by(e, 2);
		break;
	case GF_SHARDS:
		if (f4 & RF4_BR_SHAR) resists_by(e, 3);
		break;
	case GF_NEXUS:
		if ((f4 & RF4_BR_NEXU) || name_begins(r_ptr, "Nexus")) resists_by(e, 3);
		break;
	case GF_NETHER:
		if (f3 & RF3_UNDEAD) {
			e.dam = 0;
			learn(t, &monster_lore::r_flags3, RF3_UNDEAD, t.seen);
			e.note = " is immune.";
		} else if (f4 & RF4_BR_NETH) {
			resists_by(e, 3);
		} else if (f3 & RF3_EVIL) {
			resists_somewhat(e);
			learn(t, &monster_lore::r_flags3, RF3_EVIL, e.obvious);
		}
		break;
	case GF_CHAOS:
		// Chaos asks for both confusion and, for races that do not breathe it, a new shape. Only
		// one of them happens, since main_side_effect tries the shape first.
		e.conf = (Rand_div(11) + r + 6) / (r + 1);
		if (f4 & RF4_BR_CHAO) resists_by(e, 3);
		else e.poly = true;
		break;
	case GF_DISENCHANT:
		if ((f4 & RF4_BR_DISE) || name_begins(r_ptr, "Disen")) resists_by(e, 3);
		break;
	case GF_STUN:
		e.stun = (Rand_div(15) + 2) / (r + 1);
		break;
	case GF_KILL_WALL:
		if (f3 & RF3_HURT_ROCK) {
			learn(t, &monster_lore::r_flags3, RF3_HURT_ROCK, t.seen);
			e.note = " loses some skin!";
			e.note_dies = " dissolves!";
		} else {
			e.dam = 0;
			e.obvious = false;
		}
		break;
	case GF_SWAMP:
		e.swamp = true;
		break;
	case GF_DRAIN_LIFE:
		if (f3 & (RF3_DEMON | RF3_UNDEAD)) {
			learn(t, &monster_lore::r_flags3, f3 & (RF3_DEMON | RF3_UNDEAD), t.seen);
			unaffected(e);
		} else if (r_ptr->d_char == 'E' || r_ptr->d_char == 'g' || r_ptr->d_char == 'v') {
			unaffected(e);
		}
		break;
	default:
		// Not a refusal yet: project_m goes on to status_case, and only a second FALSE ends the
		// call.
		return false;
	}
	return true;
}

// The flag a race must have for the undead and evil forms of banishing,
// turning and dispelling.
u32b needed_flag(int typ)
{
	switch (typ) {
	case GF_AWAY_UNDEAD: case GF_TURN_UNDEAD: case GF_DISP_UNDEAD:
		return RF3_UNDEAD;
	case GF_AWAY_EVIL: case GF_TURN_EVIL: case GF_DISP_EVIL:
		return RF3_EVIL;
	// Zero tells status_case that the type has no race condition, so the check there is skipped.
	default:
		return 0;
	}
}

// Damage serves as the strength of the fear and is then spent, so turning does not hurt. With dam
// 40 the fear is 3d20 + 1, or 4 to 61.
void frighten(Effect &e)
{
	e.fear = damroll(3, e.dam / 2) + 1;
	e.dam = 0;
}

// Speeds up to 149 gain 10, so the result peaks at 159 and fits the byte.
bool faster(monster_type *m_ptr)
{
	if (m_ptr->mspeed > 149) return false;
	m_ptr->mspeed = static_cast<byte>(m_ptr->mspeed + 10);
	return true;
}

// Banishing, turning, dispelling and the status effects.  FALSE when the
// type leaves this monster alone.
bool status_case(Effect &e, const Target &t, int typ)
{
	const monster_race *r_ptr = t.r_ptr;
	monster_type *m_ptr = t.m_ptr;
	const bool unique = r_ptr->flags1 & RF1_UNIQUE;
	if (const u32b flag = needed_flag(typ)) {
		// A race without the flag is left alone entirely, with no note and no lore.
		if (!(r_ptr->flags3 & flag)) return false;
		learn(t, &monster_lore::r_flags3, flag, t.seen);
	}
	switch (typ) {
	case GF_AWAY_UNDEAD: case GF_AWAY_EVIL: case GF_AWAY_ALL:
		// The damage, already reduced by distance, becomes how far the monster is sent.
		e.teleport = e.dam;
		e.dam = 0;
		break;
	case GF_TURN_UNDEAD: case GF_TURN_EVIL:
		if (saves_by_level(r_ptr, e.dam)) unaffected(e);
		else frighten(e);
		break;
	case GF_TURN_ALL:
		if (unique || (r_ptr->flags3 & RF3_NO_FEAR) || saves_by_level(r_ptr, e.dam)) unaffected(e);
		else frighten(e);
		break;
	case GF_DISP_UNDEAD: case GF_DISP_EVIL: case GF_DISP_ALL:
		e.note = " shudders.";
		e.note_dies = " dissolves!";
		break;
	case GF_KNOCKBACK:
		e.knock = 3;
		e.dust = true;
		e.note = " gets knocked aside!";
		break;
	case GF_CLONE:
		// Cloning, healing and the speed changes alter the monster here and now instead of through
		// the common tail, which then gets zero damage.
		m_ptr->hp = m_ptr->maxhp;
		(void)faster(m_ptr);
		if (multiply_monster(t.m_idx)) e.note = " spawns!";
		e.dam = 0;
		break;
	case GF_POLY:
		if (unique || saves_by_level(r_ptr, e.dam)) {
			unaffected(e);
		} else {
			// Only a request: main_side_effect makes one more roll against the level before the
			// shape changes.
			e.poly = true;
			e.dam = 0;
		}
		break;
	case GF_HEAL:
		m_ptr->csleep = 0;
		// The sum is formed as an int and limited to maxhp before it is narrowed, so a large heal
		// cannot wrap around.
		m_ptr->hp = static_cast<s16b>(std::min<int>(m_ptr->hp + e.dam, m_ptr->maxhp));
		if (p_ptr->health_who == t.m_idx) p_ptr->redraw |= PR_HEALTH;
		e.note = " looks healthier.";
		e.dam = 0;
		break;
	case GF_SPEED:
		(void)faster(m_ptr);
		e.note = " starts moving faster.";
		e.dam = 0;
		break;
	case GF_SLOW:
		if (unique || saves_by_level(r_ptr, e.dam)) {
			unaffected(e);
		} else {
			// Only speeds above 60 drop, so 61 becomes 51 and nothing is slowed below that.
			if (m_ptr->mspeed > 60) m_ptr->mspeed = static_cast<byte>(m_ptr->mspeed - 10);
			e.note = " starts moving slower.";
			e.dam = 0;
		}
		break;
	case GF_CONFUSE:
		learn(t, &monster_lore::r_flags3, r_ptr->flags3 & RF3_NO_CONF, t.seen);
		if (unique || (r_ptr->flags3 & RF3_NO_CONF) || saves_by_level(r_ptr, e.dam)) {
			unaffected(e);
		} else {
			e.conf = damroll(3, e.dam / 2) + 1;
			e.dam = 0;
		}
		break;
	case GF_SLEEP:
		learn(t, &monster_lore::r_flags3, r_ptr->flags3 & RF3_NO_SLEEP, t.seen);
		if (unique || (r_ptr->flags3 & RF3_NO_SLEEP) || saves_by_level(r_ptr, e.dam)) {
			unaffected(e);
		} else {
			// Stored in the effect and written to the monster only after the damage step, because
			// that step wakes it.
			e.sleep = 500;
			e.note = " falls asleep!";
			e.dam = 0;
		}
		break;
	default:
		return false;
	}
	return true;
}

// Works by numeric range, so a new effect type must be placed with care: anything numbered above
// GF_DRAIN_LIFE, or between GF_KILL_DOOR and GF_MAKE_TRAP, never reaches the effect cases.
bool has_no_effect(int typ)
{
	return typ <= 1 || typ > GF_DRAIN_LIFE || typ == GF_DARK_WEAK || typ == GF_RADIATION ||
	       (typ >= GF_KILL_DOOR && typ <= GF_MAKE_TRAP) || typ == 40;
}

// The name stays the one the monster had when the projection reached it,
// so a polymorphed monster's notes name what the player saw change.
void aim_at(Target &t, int m_idx)
{
	t.m_idx = m_idx;
	t.m_ptr = &m_list[m_idx];
	t.r_ptr = &r_info[t.m_ptr->r_idx];
}

// Half the time a replacement race leaves a decoy in its place and is not
// hit at all.
bool dodges_by_replacement(Target &t, int y, int x)
{
	if (!(t.r_ptr->flags8 & RF8_REPLACEMENT) || Rand_div(100) >= 50) return false;
	msg_format("There is a puff of smoke!");
	const bool seen = t.seen;
	const s16b r_idx = t.m_ptr->r_idx;
	teleport_away(t.m_idx, 10);
	if (const s16b k_idx = lookup_kind(TV_JUNK, SV_JUNK_REPLACEMENT)) {
		object_type decoy;
		object_prep(&decoy, k_idx);
		// Dropped at the grid that was hit, which the monster has just left.
		drop_near(&decoy, -1, y, x);
	}
	if (seen && l_list) l_list[r_idx].r_flags8 |= RF8_REPLACEMENT;
	return true;
}

// After Gone the caller must not use the target again, as its record has been deleted.
enum class Shape { Same, Changed, Gone };

// The new race of a polymorphed monster; Gone when it could not be placed,
// and then the old monster is gone too.
Shape polymorph(Effect &e, Target &t, int y, int x)
{
	const s16b old_race = t.m_ptr->r_idx;
	const s16b new_race = poly_r_idx(old_race);
	if (new_race == old_race || !race_index_ok(new_race)) {
		// The damage is left as it was, so a chaos hit that fails to change the shape still hurts.
		e.note = " is unaffected!";
		return Shape::Same;
	}
	if (t.seen) e.obvious = true;
	// The old monster has to leave before the new one can take its grid. Clearing the damage
	// spares the newcomer the rest of the hit.
	delete_monster_idx(t.m_idx);
	e.dam = 0;
	e.note = " changes!";
	if (!place_monster_aux(y, x, new_race, false, false) || cave_m_idx[y][x] <= 0) return Shape::Gone;
	// The target must follow the new index at once, since every later step reads the monster and
	// its race through it.
	aim_at(t, cave_m_idx[y][x]);
	return Shape::Changed;
}

// y and x are references into project_m, so the redraw and the recorded grid follow the monster to
// where it landed.
void move_away(Effect &e, Target &t, int dis, int &y, int &x)
{
	if (t.seen) e.obvious = true;
	teleport_away(t.m_idx, dis);
	y = t.m_ptr->fy;
	x = t.m_ptr->fx;
}

// A first dose counts in full, a further one only half: 8 points on a clear counter give 8, on a
// counter of 10 they give 14. The note replaces any resistance note set before.
void add_counter(byte &counter, int amount, cptr fresh, cptr more, Effect &e, const Target &t)
{
	if (t.seen) e.obvious = true;
	if (counter) {
		counter = static_cast<byte>(capped(counter + amount / 2));
		e.note = more;
	} else {
		counter = static_cast<byte>(capped(amount));
		e.note = fresh;
	}
}

// The one side effect among polymorph, teleport, knock-back, stun and
// confusion that the monster suffers.  FALSE when the monster is gone.
bool main_side_effect(Effect &e, Target &t, int &y, int &x)
{
	const monster_race *r_ptr = t.r_ptr;
	// The roll is 1 to 90, so a level 30 race changes in 60 of 90 cases and a race of level 90 or
	// more never does. When the roll fails the other side effects still get their turn.
	if (e.poly && Rand_div(90) + 1 > r_ptr->level) {
		return polymorph(e, t, y, x) != Shape::Gone;
	}
	if (e.teleport) {
		move_away(e, t, e.teleport, y, x);
		e.note = " disappears!";
	} else if (e.knock) {
		move_away(e, t, e.knock, y, x);
	} else if (e.stun && !(r_ptr->flags4 & (RF4_BR_SOUN | RF4_BR_WALL))) {
		add_counter(t.m_ptr->stunned, e.stun, " is dazed.", " is more dazed.", e, t);
	} else if (e.conf && !(r_ptr->flags3 & RF3_NO_CONF) && !(r_ptr->flags4 & (RF4_BR_CONF | RF4_BR_CHAO))) {
		add_counter(t.m_ptr->confused, e.conf, " looks confused.", " looks more confused.", e, t);
	}
	return true;
}

// Unlike the main side effects these do not exclude one another: dust, fear and silence may all
// take hold in the same call.
void lesser_side_effects(const Effect &e, Target &t)
{
	monster_type *m_ptr = t.m_ptr;
	if (e.dust) {
		if (t.r_ptr->flags3 & RF3_NO_DUST) {
			learn(t, &monster_lore::r_flags3, RF3_NO_DUST, t.seen);
		} else if (!m_ptr->mondust && Rand_div(200) > t.r_ptr->level) {
			m_ptr->mondust = static_cast<byte>(Rand_div(5) + 3);
		}
	}
	if (e.fear) m_ptr->monfear = static_cast<byte>(capped(m_ptr->monfear + e.fear));
	if (e.silence) m_ptr->silenced = static_cast<byte>(capped(m_ptr->silenced + e.silence));
}

void show_note_or_pain(const Effect &e, const Target &t)
{
	// The note wins over the pain message, so one hit never prints both. Without a note, or with
	// an unseen monster, pain is reported only for real damage.
	if (e.note && t.seen) msg_format("%^s%s", t.m_name, e.note);
	else if (e.dam > 0) message_pain(t.m_idx, e.dam);
}

// A monster's projection hurts another monster directly; the player gains
// nothing from the kill.
void hurt_by_monster(const Effect &e, Target &t)
{
	monster_type *m_ptr = t.m_ptr;
	if (p_ptr->health_who == t.m_idx) p_ptr->redraw |= PR_HEALTH;
	m_ptr->csleep = 0;
	// Limited before narrowing, so huge damage stays negative instead of wrapping to a positive
	// value.
	m_ptr->hp = static_cast<s16b>(std::max(-32768, m_ptr->hp - e.dam));
	// Zero hit points still count as alive; death needs a value below zero.
	if (m_ptr->hp < 0) {
		// The death is handled while the record still exists and the monster is deleted
		// afterwards. The early return keeps the lines below from touching it.
		monster_death(t.m_idx);
		delete_monster_idx(t.m_idx);
		if (e.note) msg_format("%^s%s", t.m_name, e.note);
		return;
	}
	show_note_or_pain(e, t);
	// Must come after csleep was cleared above, or the monster would wake from the very effect
	// that put it to sleep.
	if (e.sleep) m_ptr->csleep = static_cast<s16b>(e.sleep);
}

void hurt_by_player(const Effect &e, Target &t)
{
	bool fear = false;
	const s16b r_idx = t.m_ptr->r_idx;
	// TRUE means that the monster died, and then nothing below may use it.
	if (mon_take_hit(t.m_idx, e.dam, &fear, e.note_dies)) return;
	show_note_or_pain(e, t);
	if ((fear || e.fear) && t.m_ptr->ml) message_format(MSG_FLEE, r_idx, "%^s flees in terror!", t.m_name);
	if (e.sleep) t.m_ptr->csleep = static_cast<s16b>(e.sleep);
}

void count_and_redraw(int y, int x, s16b r_idx)
{
	// The grid is looked up afresh because the monster may have died, moved or been replaced. The
	// race is passed as a value for the same reason.
	if (cave_m_idx[y][x] > 0 && update_mon_hook) update_mon_hook(cave_m_idx[y][x], false);
	if (lite_spot_hook) lite_spot_hook(y, x);
	if (p_ptr->monster_race_idx == r_idx) p_ptr->window |= PW_MONSTER;
	project_m_n++;
	project_m_y = y;
	project_m_x = x;
}

// How far from the old level a new race may lie: d20/d9, the two dice
// drawn in this order so a seed always gives the same spread.
int level_spread()
{
	const int d20 = Rand_div(20) + 1;
	const int d9 = Rand_div(9) + 1;
	// Whole-number division favours small spreads: 3 / 5 gives 0, 7 / 3 gives 2, and the most is
	// 20.
	return d20 / d9;
}

}  // namespace

bool project_m(int who, int r, int y, int x, int dam, int typ)
{
	if (!in_bounds(y, x) || (cave_info[y][x] & CAVE_WALL)) return false;
	const int m_idx = cave_m_idx[y][x];
	// Skips empty grids, negative indices and the caster itself, which its own projection does not
	// touch.
	if (m_idx <= 0 || m_idx >= m_max || m_idx == who) return false;
	if (!race_index_ok(m_list[m_idx].r_idx)) return false;

	Target t{};
	t.seen = m_list[m_idx].ml;
	aim_at(t, m_idx);
	monster_desc(t.m_name, t.m_ptr, 0);
	// Kept for the redraw in the case where polymorph deletes the monster and leaves nothing to
	// ask.
	const s16b first_race = t.m_ptr->r_idx;

	// Decided before any damage or effect is worked out, so a dodge leaves no other trace of the
	// projection.
	if (dodges_by_replacement(t, y, x)) return true;

	Effect e;
	if (destroyed_rather_than_killed(t.r_ptr)) e.note_dies = " is destroyed.";
	// Rounds up, so positive damage never fades to nothing: 100 at two grids gives 102 / 3 = 34,
	// and 1 at three grids is still 1.
	e.dam = (dam + r) / (r + 1);
	if (has_no_effect(typ)) return false;
	e.obvious = t.seen;
	if (!damage_case(e, t, r, typ) && !status_case(e, t, typ)) return false;

	const bool unique = t.r_ptr->flags1 & RF1_UNIQUE;
	if (unique) {
		e.poly = false;
		if (e.swamp) {
			e.swamp = false;
			e.note = " avoids the swamp!";
		}
	}
	// Damage equal to the hit points leaves exactly zero, and death needs less than zero, so
	// another monster's projection cannot finish a unique.
	if (who > 0 && unique && e.dam > t.m_ptr->hp) e.dam = t.m_ptr->hp;

	// A blow that exceeds the hit points skips the main side effect, so a dying monster is not
	// first teleported, stunned or changed.
	if (e.dam > t.m_ptr->hp) {
		e.note = e.note_dies;
	} else if (!main_side_effect(e, t, y, x)) {
		if (t.seen) msg_format("%^s%s", t.m_name, e.note);
		count_and_redraw(y, x, first_race);
		return e.obvious;
	}
	lesser_side_effects(e, t);

	// Read after a possible polymorph and before a possible deletion, the only span in which it
	// names the race that takes the hit.
	const s16b r_idx = t.m_ptr->r_idx;
	// The swamp removes the monster outright: no hit points are taken, and neither hurt function
	// runs.
	if (e.swamp) {
		delete_monster_idx(t.m_idx);
		e.note = " gets sucked into the swamp!";
		if (t.seen) msg_format("%^s%s", t.m_name, e.note);
	} else if (who > 0) {
		hurt_by_monster(e, t);
	} else {
		hurt_by_player(e, t);
	}
	count_and_redraw(y, x, r_idx);
	return e.obvious;
}

s16b poly_r_idx(int r_idx)
{
	// Returning the race unchanged is how this function says no; polymorph compares the two and
	// reports the monster as unaffected.
	if (!race_index_ok(r_idx)) return static_cast<s16b>(r_idx);
	const monster_race *r_ptr = &r_info[r_idx];
	if (r_ptr->flags1 & RF1_UNIQUE) return static_cast<s16b>(r_idx);

	// The two ends are rolled separately. A level 30 race with spreads of 2 and 5 may become
	// anything from level 27 to 36.
	const int lev1 = r_ptr->level - level_spread() - 1;
	const int lev2 = r_ptr->level + level_spread() + 1;

	int last_level = r_ptr->level;
	for (int i = 0; i < 1000; i++) {
		// At depth 20 with a last level of 30 this asks for level 30. Rejected candidates also
		// update last_level, so the level asked for drifts from one try to the next.
		const s16b candidate = get_mon_num((p_ptr->depth + last_level) / 2 + 5);
		if (!candidate) break;
		if (!race_index_ok(candidate)) continue;
		const monster_race *q_ptr = &r_info[candidate];
		last_level = q_ptr->level;
		if (q_ptr->flags1 & RF1_UNIQUE) continue;
		if (q_ptr->level < lev1 || q_ptr->level > lev2) continue;
		return candidate;
	}
	return static_cast<s16b>(r_idx);
}
