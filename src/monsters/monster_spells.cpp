// Whether a monster casts and which spell: the gates, the spells kept by a
// badly hurt clever caster, the spells dropped as useless against what the
// monster knows of the player, the tactical filters and categories of
// clever monsters, the failure roll and the lore the player gains by
// watching.  Also the monsters' learning of the player's defences.
#include "monsters/monster_spells.h"

#include "files/options.h"
#include "magic/project.h"
#include "monsters/learn.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"

#include <array>

// When set, this is called in place of project() for every breath and bolt, with the same
// arguments. Its result is ignored.
bool (*monster_spell_project_hook)(int who, int rad, int y, int x, int dam, int typ, int flg) = nullptr;

namespace {

// The four spell words of one caster, flags4 to flags7.
using SpellWords = std::array<u32b, 4>;

// A word array with no bit set means there is nothing to cast; the gates below test for that after
// each filter.
bool any(const SpellWords &f)
{
	return f[0] || f[1] || f[2] || f[3];
}

// Keeps the spells in both sets, word by word, without touching either operand.
SpellWords operator&(const SpellWords &a, const SpellWords &b)
{
	return {a[0] & b[0], a[1] & b[1], a[2] & b[2], a[3] & b[3]};
}

// Spell groups the filters and categories work on.
constexpr SpellWords BOLT_SPELLS = {
	RF4_BULLET | RF4_ARROW_1 | RF4_ARROW_2 | RF4_ARROW_3 | RF4_ARROW_4,
	RF5_BO_ACID | RF5_BO_ELEC | RF5_BO_FIRE | RF5_BO_COLD | RF5_BO_POIS | RF5_BO_NETH | RF5_BO_WATE |
		RF5_BO_MANA | RF5_BO_PLAS | RF5_BO_ICEE | RF5_MISSILE,
	RF6_DIVINE_COMEDY | RF6_S_DRAGON_SLAVE, 0};
constexpr u32b WORD6_SUMMONS = 0xFFFF8000U;  // bits 15..31
constexpr SpellWords SUMMON_SPELLS = {0, 0, WORD6_SUMMONS, RF7_S_FROG};
// The groups overlap on purpose of the picks below: a spell in two groups can be drawn through
// either, as with the mind spells in both attack and annoy.
constexpr SpellWords ATTACK_SPELLS = {
	0x1FFFFFF8U,                  // bits 3..28
	0x07FFFFFFU & ~RF5_DRAIN_MANA,  // bits 0..26
	RF6_DIVINE_COMEDY | RF6_S_DRAGON_SLAVE, RF7_MAKE_BOMB};
constexpr SpellWords ANNOY_SPELLS = {
	RF4_SHRIEK,
	RF5_DRAIN_MANA | RF5_MIND_BLAST | RF5_BRAIN_SMASH | RF5_SCARE | RF5_BLIND | RF5_CONF | RF5_SLOW | RF5_HOLD,
	RF6_TELE_TO | RF6_DARKNESS | RF6_TRAPS | RF6_FORGET, 0};
// Slow and hold count here as well as among the annoying spells, since they too change how many
// moves each side gets.
constexpr SpellWords HASTE_SPELLS = {0, RF5_SLOW | RF5_HOLD, RF6_HASTE, 0};
constexpr SpellWords ESCAPE_SPELLS = {0, 0, RF6_BLINK | RF6_TPORT | RF6_TELE_AWAY | RF6_TELE_LEVEL, 0};
// Blink is also an escape spell. As a tactic it needs no danger, only the chances in
// choose_category.
constexpr SpellWords TACTIC_SPELLS = {0, 0, RF6_BLINK, 0};
constexpr SpellWords HEAL_SPELLS = {0, 0, RF6_HEAL, 0};
// What a badly hurt clever caster keeps: bits 1, 3, 6, 7, 8, 12 and 14 of
// flags6 go (teleport-to, darkness, forget and the bits without a spell).
constexpr SpellWords DESPERATE_SPELLS = {
	0, RF5_SCARE | RF5_BLIND | RF5_CONF | RF5_SLOW | RF5_HOLD,
	~((1U << 1) | (1U << 3) | (1U << 6) | (1U << 7) | (1U << 8) | (1U << 12) | (1U << 14)), 0x7U};

// The defence bits the player has now that a learning code covers.
u32b defences_shown(int what)
{
	// The three defences against one element with the bit for each. They are tested apart, so a
	// player with both resistances shows two bits.
	struct Element { bool res, opp, imm; u32b res_bit, opp_bit, imm_bit; };
	const player_type *p = p_ptr;
	const auto element = [](const Element &e) {
		u32b bits = 0;
		if (e.res) bits |= e.res_bit;
		if (e.opp) bits |= e.opp_bit;
		if (e.imm) bits |= e.imm_bit;
		return bits;
	};
	switch (what) {
	case DRS_FREE: return p->free_act ? SM_FREE_ACT : 0;
	// Goes by the maximum, so a caster who has merely run out of mana is not taken for one without
	// any.
	case DRS_MANA: return p->msp == 0 ? SM_NO_MANA : 0;
	case DRS_RES_ACID:
		return element({p->resist_acid, p->oppose_acid > 0, p->immune_acid, SM_RES_ACID, SM_OPP_ACID, SM_IMM_ACID});
	case DRS_RES_ELEC:
		return element({p->resist_elec, p->oppose_elec > 0, p->immune_elec, SM_RES_ELEC, SM_OPP_ELEC, SM_IMM_ELEC});
	case DRS_RES_FIRE:
		return element({p->resist_fire, p->oppose_fire > 0, p->immune_fire, SM_RES_FIRE, SM_OPP_FIRE, SM_IMM_FIRE});
	case DRS_RES_COLD:
		return element({p->resist_cold, p->oppose_cold > 0, p->immune_cold, SM_RES_COLD, SM_OPP_COLD, SM_IMM_COLD});
	// Poison has no immunity, so that field is false with a zero bit.
	case DRS_RES_POIS: return element({p->resist_pois, p->oppose_pois > 0, false, SM_RES_POIS, SM_OPP_POIS, 0});
	case DRS_RES_FEAR: return p->resist_fear ? SM_RES_FEAR : 0;
	case DRS_RES_LITE: return p->resist_lite ? SM_RES_LITE : 0;
	case DRS_RES_DARK: return p->resist_dark ? SM_RES_DARK : 0;
	case DRS_RES_BLIND: return p->resist_blind ? SM_RES_BLIND : 0;
	case DRS_RES_CONFU: return p->resist_confu ? SM_RES_CONFU : 0;
	case DRS_RES_SOUND: return p->resist_sound ? SM_RES_SOUND : 0;
	case DRS_RES_SHARD: return p->resist_shard ? SM_RES_SHARD : 0;
	case DRS_RES_NEXUS: return p->resist_nexus ? SM_RES_NEXUS : 0;
	case DRS_RES_NETHR: return p->resist_nethr ? SM_RES_NETHR : 0;
	case DRS_RES_CHAOS: return p->resist_chaos ? SM_RES_CHAOS : 0;
	case DRS_RES_DISEN: return p->resist_disen ? SM_RES_DISEN : 0;
	case DRS_METER: return p->c_meter == 0 ? SM_NO_METER : 0;
	default: return 0;
	}
}

u32b all_defences_shown()
{
	u32b bits = 0;
	// Relies on the DRS codes from DRS_FREE to DRS_METER being in rising order. Numbers between
	// them that have no case add nothing, but a code outside that range would be missed.
	for (int what = DRS_FREE; what <= DRS_METER; what++) bits |= defences_shown(what);
	return bits;
}

// One removal per spell, each with its own draw.
void drop_each(const monster_race *r_ptr, int prob, u32b &word, u32b spells)
{
	for (int b = 0; b < 32; b++) {
		const u32b bit = 1U << b;
		if (!(spells & bit)) continue;
		// The draw is made for each bit, so one spell of a group may go while another stays.
		if (int_outof(r_ptr, prob)) word &= ~bit;
	}
}

// An element with an immunity, a resistance and a temporary resistance:
// immunity makes its spells certain to go, both defences likely, either
// one possible.
void drop_element_spells(const monster_race *r_ptr, u32b smart, u32b imm, u32b res, u32b opp, SpellWords &f,
	u32b br, u32b ba, u32b bo)
{
	int prob = 0;
	// A zero imm marks an element without immunity and skips this test. With immunity the 100 is
	// certain only for an RF2_SMART race; int_outof halves it to 50 for others.
	if (imm && (smart & imm)) prob = 100;
	else if ((smart & res) && (smart & opp)) prob = 80;
	else if ((smart & res) || (smart & opp)) prob = 30;
	if (!prob) return;
	drop_each(r_ptr, prob, f[0], br);
	drop_each(r_ptr, prob, f[1], ba);
	// Poison passes 0 here, having no bolt in this table of removals.
	if (bo) drop_each(r_ptr, prob, f[1], bo);
}

void drop_useless_spells(const monster_race *r_ptr, u32b smart, SpellWords &f)
{
	drop_element_spells(r_ptr, smart, SM_IMM_ACID, SM_RES_ACID, SM_OPP_ACID, f, RF4_BR_ACID, RF5_BA_ACID, RF5_BO_ACID);
	drop_element_spells(r_ptr, smart, SM_IMM_ELEC, SM_RES_ELEC, SM_OPP_ELEC, f, RF4_BR_ELEC, RF5_BA_ELEC, RF5_BO_ELEC);
	drop_element_spells(r_ptr, smart, SM_IMM_FIRE, SM_RES_FIRE, SM_OPP_FIRE, f, RF4_BR_FIRE, RF5_BA_FIRE, RF5_BO_FIRE);
	drop_element_spells(r_ptr, smart, SM_IMM_COLD, SM_RES_COLD, SM_OPP_COLD, f, RF4_BR_COLD, RF5_BA_COLD, RF5_BO_COLD);
	drop_element_spells(r_ptr, smart, 0, SM_RES_POIS, SM_OPP_POIS, f, RF4_BR_POIS, RF5_BA_POIS, 0);

	// One row per known defence: its bit, the chance in 100, the index of the spell word in f, and
	// the spells at risk. One defence may have several rows, each drawn separately.
	struct Known { u32b bit; int prob; int word; u32b spells; };
	const Known known[] = {
		{SM_RES_FEAR, 100, 1, RF5_SCARE},
		{SM_RES_LITE, 50, 0, RF4_BR_LITE},
		{SM_RES_DARK, 50, 0, RF4_BR_DARK},
		{SM_RES_DARK, 50, 1, RF5_BA_DARK},
		{SM_RES_BLIND, 100, 1, RF5_BLIND},
		{SM_RES_CONFU, 100, 1, RF5_CONF},
		{SM_RES_CONFU, 50, 0, RF4_BR_CONF},
		{SM_RES_SOUND, 50, 0, RF4_BR_SOUN},
		{SM_RES_SHARD, 50, 0, RF4_BR_SHAR},
		{SM_RES_NEXUS, 50, 0, RF4_BR_NEXU},
		{SM_RES_NEXUS, 50, 2, RF6_TELE_LEVEL},
		{SM_RES_NETHR, 50, 0, RF4_BR_NETH},
		{SM_RES_NETHR, 50, 1, RF5_BA_NETH | RF5_BO_NETH},
		{SM_RES_CHAOS, 50, 0, RF4_BR_CHAO},
		{SM_RES_DISEN, 100, 0, RF4_BR_DISE},
		{SM_FREE_ACT, 100, 1, RF5_HOLD},
		{SM_FREE_ACT, 100, 1, RF5_SLOW},
		{SM_NO_MANA, 100, 1, RF5_DRAIN_MANA},
		{SM_NO_METER, 100, 3, RF7_DRAIN_METER},
	};
	for (const Known &k : known) {
		if (smart & k.bit) drop_each(r_ptr, k.prob, f[k.word], k.spells);
	}
}

// What the monster knows of the player's defences; a fading memory wipes
// it now and then.
u32b known_defences(monster_type *m_ptr)
{
	u32b smart = 0;
	if (smart_learn) {
		// One time in a hundred the stored knowledge is wiped before it is used, so the monster
		// must learn everything again.
		if (m_ptr->smart && Rand_div(100) < 1) m_ptr->smart = 0;
		smart = m_ptr->smart;
	}
	// The cheat adds the player's present defences for this decision only; they are not stored in
	// the monster's memory.
	if (smart_cheat) smart |= all_defences_shown();
	return smart;
}

// Some grid within two of the player where a summoned creature could
// stand and be seen.
bool summon_possible()
{
	// While this is set, no summoning is thought possible, whatever the grids look like.
	if (p_ptr->kekkai) return false;
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	for (int y = py - 2; y <= py + 2; y++) {
		for (int x = px - 2; x <= px + 2; x++) {
			// Must stay ahead of the cave array reads, since the square round a player near the
			// edge reaches outside the map.
			if (!in_bounds(y, x)) continue;
			if (distance(py, px, y, x) > 2) continue;
			if (cave_feat[y][x] == FEAT_WARD_GLYPH) continue;
			if (cave_info[y][x] & CAVE_WALL) continue;
			if (cave_m_idx[y][x]) continue;
			// One good grid is enough. The line of sight test comes last, after the cheaper ones
			// have ruled grids out.
			if (los(py, px, y, x)) return true;
		}
	}
	return false;
}

// The category a clever caster picks from; all zero for none.
SpellWords choose_category(const monster_type *m_ptr, const monster_race *r_ptr, const SpellWords &f)
{
	const SpellWords attack = f & ATTACK_SPELLS;
	const SpellWords summon = f & SUMMON_SPELLS;
	const SpellWords annoy = f & ANNOY_SPELLS;
	const SpellWords haste = f & HASTE_SPELLS;
	const SpellWords escape = f & ESCAPE_SPELLS;
	const SpellWords tactic = f & TACTIC_SPELLS;
	const SpellWords heal = f & HEAL_SPELLS;
	const int hp = m_ptr->hp;
	const int maxhp = m_ptr->maxhp;

	// The tests run in order of need, and the first that succeeds settles the category. With a
	// maximum of 200, escape and certain healing apply below 50 hit points; fear alone is enough
	// for escape.
	if (any(escape) && (hp < maxhp / 4 || m_ptr->monfear)) return escape;
	if (any(heal) && hp < maxhp / 4) return heal;
	if (any(tactic) && distance(m_ptr->fy, m_ptr->fx, p_ptr->py, p_ptr->px) <= 3 && any(attack) &&
		Rand_div(100) < 75)
		return tactic;
	// A milder wound, below 150 of 200, makes healing likely but not certain.
	if (any(heal) && hp < 3 * maxhp / 4 && Rand_div(100) < 60) return heal;
	// From here each roll is reached only if the ones before it failed. Once past the tests above,
	// a caster with both summons and attacks summons 50 times in 100 and attacks in 85 of the
	// other 50, about 42.
	if (any(summon) && Rand_div(100) < 50) return summon;
	if (any(attack) && Rand_div(100) < 85) return attack;
	if (any(tactic) && Rand_div(100) < 50) return tactic;
	// The chance shrinks as the monster speeds up: 20 in 100 at its race's speed, 10 when 10
	// faster, none when 20 faster.
	if (any(haste) && Rand_div(100) < 20 + r_ptr->speed - m_ptr->mspeed) return haste;
	if (any(annoy) && Rand_div(100) < 85) return annoy;
	// Every roll may fail, and then the monster does not cast this turn.
	return {};
}

// One spell drawn uniformly from the candidates (0 when there are none).
int draw_spell(const SpellWords &f)
{
	// Room for all 32 bits of the four words, so the list cannot overflow.
	int spells[128];
	int num = 0;
	for (int w = 0; w < 4; w++) {
		for (int b = 0; b < 32; b++) {
			// Turns a word and bit into the spell number: word 1, bit 2 gives SPELL_INNATE_FIRST +
			// 34.
			if (f[w] & (1U << b)) spells[num++] = SPELL_INNATE_FIRST + 32 * w + b;
		}
	}
	// Also keeps Rand_div from being called with 0.
	if (!num) return 0;
	return spells[Rand_div(num)];
}

// Steps 1 to 4: whether the monster tries a ranged attack at all, and
// whether innate ones are allowed this turn.
bool wants_to_cast(const monster_type *m_ptr, const monster_race *r_ptr, bool &no_innate)
{
	no_innate = false;
	if (m_ptr->confused || (m_ptr->mflag & MFLAG_NICE)) return false;
	const int chance = (r_ptr->freq_inate + r_ptr->freq_spell) / 2;
	if (!chance) return false;
	if (!smart_monsters) {
		if (Rand_div(100) >= chance) return false;
	} else {
		// Clever play doubles the chance to cast at all, then a second roll at the plain chance
		// decides on innate spells. With a chance of 20, 40 turns in 100 go on, and in 80 of 100
		// of those innate spells are barred.
		if (Rand_div(100) >= 2 * chance) return false;
		if (Rand_div(100) >= chance) no_innate = true;
	}
	if (m_ptr->cdis > MAX_RANGE) return false;
	return projectable(m_ptr->fy, m_ptr->fx, p_ptr->py, p_ptr->px);
}

void learn_from_watching(int r_idx, int spell, bool seen)
{
	monster_lore *l_ptr = &l_list[r_idx];
	// The last spell word is not recorded, and an unseen cast teaches the player nothing.
	if (seen && spell < SPELL_WORD7_FIRST) {
		if (spell < SPELL_CAST_FIRST) {
			l_ptr->r_flags4 |= 1U << (spell - SPELL_INNATE_FIRST);
			// The count stops at 255 rather than wrapping to 0.
			if (l_ptr->r_cast_inate < 255) l_ptr->r_cast_inate++;
		} else {
			if (spell < SPELL_WORD6_FIRST) l_ptr->r_flags5 |= 1U << (spell - SPELL_CAST_FIRST);
			else l_ptr->r_flags6 |= 1U << (spell - SPELL_WORD6_FIRST);
			if (l_ptr->r_cast_spell < 255) l_ptr->r_cast_spell++;
		}
	}
	// Checked after the cast and whether or not it was seen, so a death by this spell counts
	// against the race.
	if (p_ptr->is_dead && l_ptr->r_deaths < 32767) l_ptr->r_deaths++;
}

}  // namespace

bool int_outof(const monster_race *r_ptr, int prob)
{
	// Races without RF2_SMART act on what they know half as often: 100 becomes 50, and 30 becomes
	// 15.
	if (!(r_ptr->flags2 & RF2_SMART)) prob /= 2;
	return Rand_div(100) < prob;
}

void update_smart_learn(int m_idx, int what)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (!smart_learn) return;
	if (r_ptr->flags2 & RF2_STUPID) return;
	if (!(r_ptr->flags2 & RF2_SMART) && Rand_div(100) < 50) return;
	// Bits are only added here, so a temporary resistance is remembered after it ends, until
	// known_defences wipes the memory.
	m_ptr->smart |= defences_shown(what);
}

bool clean_shot(int y1, int x1, int y2, int x2)
{
	u16b path[MAX_RANGE + 1];
	// With PROJECT_STOP the path ends at the first creature in the way, so a blocked shot ends
	// short of the target.
	const int n = project_path(path, MAX_RANGE, y1, x1, y2, x2, PROJECT_STOP);
	if (n <= 0) return false;
	const int y = grid_y(path[n - 1]);
	const int x = grid_x(path[n - 1]);
	if (cave_info[y][x] & CAVE_WALL) return false;
	// Only a path whose last grid is the target itself counts as clear.
	return y == y2 && x == x2;
}

namespace {

// Both kinds of attack aim at the player's grid and leave through here, so the hook sees them all.
void fire(int m_idx, int rad, int dam, int typ, int flg)
{
	if (monster_spell_project_hook) monster_spell_project_hook(m_idx, rad, p_ptr->py, p_ptr->px, dam, typ, flg);
	else project(m_idx, rad, p_ptr->py, p_ptr->px, dam, typ, flg);
}

}  // namespace

void breath(int m_idx, int typ, int dam_hp)
{
	const monster_race *r_ptr = &r_info[m_list[m_idx].r_idx];
	// The radius depends on the race alone; damage has no part in it.
	const int rad = (r_ptr->flags2 & RF2_POWERFUL) ? 3 : 2;
	fire(m_idx, rad, dam_hp, typ, PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL);
}

void bolt(int m_idx, int typ, int dam_hp)
{
	// Radius 0 and no grid or item flag, so the floor and objects on it are not affected.
	fire(m_idx, 0, dam_hp, typ, PROJECT_STOP | PROJECT_KILL);
}

bool make_attack_spell(int m_idx)
{
	monster_type *m_ptr = &m_list[m_idx];
	// Kept from before the cast, so the lore goes to the right race even if the spell changes or
	// removes the caster's entry.
	const int r_idx = m_ptr->r_idx;
	const monster_race *r_ptr = &r_info[r_idx];
	const bool stupid = (r_ptr->flags2 & RF2_STUPID) != 0;
	const bool clever = smart_monsters && !stupid;

	bool no_innate = false;
	if (!wants_to_cast(m_ptr, r_ptr, no_innate)) return false;

	SpellWords f = {r_ptr->flags4, r_ptr->flags5, r_ptr->flags6, r_ptr->flags7};
	// Innate spells are all in the first word, so clearing it bars them and leaves the rest.
	if (no_innate) f[0] = 0;

	// Below a tenth of its health, a smart caster drops its other spells half the time. If nothing
	// remains it does not cast, and false is returned.
	if ((r_ptr->flags2 & RF2_SMART) && m_ptr->hp < m_ptr->maxhp / 10 && Rand_div(100) < 50) {
		f = f & DESPERATE_SPELLS;
		if (!any(f)) return false;
	}

	if (!stupid && (smart_learn || smart_cheat)) {
		drop_useless_spells(r_ptr, known_defences(m_ptr), f);
		if (!any(f)) return false;
	}

	if (clever) {
		// The path is traced only if there is a bolt to lose, and only the bolts are dropped when
		// it is blocked.
		if (any(f & BOLT_SPELLS) && !clean_shot(m_ptr->fy, m_ptr->fx, p_ptr->py, p_ptr->px)) {
			for (int w = 0; w < 4; w++) f[w] &= ~BOLT_SPELLS[w];
		}
		if (any(f & SUMMON_SPELLS) && !summon_possible()) {
			for (int w = 0; w < 4; w++) f[w] &= ~SUMMON_SPELLS[w];
		}
		if (!any(f)) return false;
	}

	// The player is already on the way off the level, so no spell is cast.
	if (p_ptr->leaving) return false;

	if (clever) {
		const SpellWords chosen = choose_category(m_ptr, r_ptr, f);
		if (!any(chosen)) return false;
		// The last word is never narrowed by category.
		f = {chosen[0], chosen[1], chosen[2], f[3]};
	}
	const int spell = draw_spell(f);
	if (!spell) return false;

	// Taken before the cast, which may blind the player or move the monster out of view.
	const bool seen = !p_ptr->blind && m_ptr->ml;
	const int rlev = r_ptr->level ? r_ptr->level : 1;
	// Innate spells do not fail. For others the chance falls with level: 24 in 100 at level 1, 15
	// at level 40, and none from level 97 on. A failure still returns true, as a cast does.
	if (clever && spell >= SPELL_CAST_FIRST && Rand_div(100) < 25 - (rlev + 3) / 4) {
		char m_name[MONSTER_DESC_LEN];
		monster_desc(m_name, m_ptr, 0);
		msg_format("%^s tries to cast a spell, but fails.", m_name);
		return true;
	}

	cast_monster_spell(m_idx, spell);
	learn_from_watching(r_idx, spell, seen);
	return true;
}
