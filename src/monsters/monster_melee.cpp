// Monster melee.  Guarantees: once a monster dies in its own blows nothing
// touches its record again (no vanishing, no lore through an empty slot);
// a thief's loot is never lost when the object list is full; draining
// heals in int arithmetic and never past the monster's maximum.
#include "monsters/monster_melee.h"

#include "magic/player_damage.h"
#include "monsters/learn.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/monster_death.h"
#include "monsters/monster_spells.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "magic/effects.h"
#include "magic/object_area_magic.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/stat_tables.h"
#include "player/timed.h"
#include "world/cave.h"

#include <algorithm>


namespace {

// Values of p_ptr->pgroove that blow_turned_aside tests: the first allows a parry, the second a
// dodge.
constexpr byte GROOVE_WATER = 1;
constexpr byte GROOVE_WIND = 2;
constexpr int PACK_SLOTS = 23;  // slots 0..22: the pack without its overflow slot

// The length of each of these tables is repeated as the Rand_div argument in method_text (8, 4 and
// 4), so adding or removing a line means changing that number too.
cptr const desc_insult[] = {
	"insults you!", "insults your mother!", "gives you the finger!", "humiliates you!",
	"defiles you!", "dances around you!", "makes obscene gestures!", "moons you!!!",
};

cptr const desc_moan[] = {
	"says 'Yoroshiku ne, Senpai!'", "asks you to take her to the wrestling arena", "cries.",
	"jumps around maniacally!",
};

cptr const desc_molest[] = {
	"leers at you.", "makes lewd remarks at you.", "gropes at you.", "whistles at you suggestively.",
};

// Uniform in 1..m. Callers must pass m of at least 1, which is why Blow::rlev is never 0.
int randint1(int m)
{
	return Rand_div(m) + 1;
}

struct MethodText {
	// Null for an unknown method: the blow then lands without a message, but its effect still
	// applies.
	cptr text;
	bool cut;
	bool stun;
};

// The message and the cut/stun abilities of a method (1..24).
MethodText method_text(int method)
{
	switch (method) {
	case RBM_HIT: return {"hits you.", true, true};
	case RBM_TOUCH: return {"touches you.", false, false};
	case RBM_PUNCH: return {"punches you.", false, true};
	case RBM_KICK: return {"kicks you.", false, true};
	case RBM_CLAW: return {"claws you.", true, false};
	case RBM_BITE: return {"bites you.", true, false};
	case RBM_STING: return {"stings you.", false, false};
	case 8: return {"XXX1's you.", false, false};
	case RBM_BUTT: return {"butts you.", false, true};
	case RBM_CRUSH: return {"crushes you.", false, true};
	case RBM_ENGULF: return {"engulfs you.", false, false};
	case 12: return {"XXX2's you.", false, false};
	case RBM_CRAWL: return {"crawls on you.", false, false};
	case RBM_DROOL: return {"drools on you.", false, false};
	case RBM_SPIT: return {"spits on you.", false, false};
	case RBM_MOLEST: return {desc_molest[Rand_div(4)], false, false};
	case RBM_GAZE: return {"gazes at you.", false, false};
	case RBM_WAIL: return {"wails at you.", false, false};
	case RBM_SPORE: return {"releases spores at you.", false, false};
	case 20: return {"projects XXX4's at you.", false, false};
	case RBM_BEG: return {"begs you for money.", false, false};
	case RBM_INSULT: return {desc_insult[Rand_div(8)], false, false};
	case RBM_MOAN: return {desc_moan[Rand_div(4)], false, false};
	case 24: return {"XXX5's you.", false, false};
	default: return {nullptr, false, false};
	}
}

// One blow's state shared by the effect handlers.
struct Blow {
	int m_idx;
	// The race's level raised to at least 1, so that it can serve as the range of a random
	// duration.
	int rlev;
	// Rolled anew for each blow. Effects that armour softens write the reduced value back here,
	// and cut_or_stun then judges that smaller number.
	int damage;
	// Both names are taken before the first blow, so messages need not go back to the monster's
	// record.
	char m_name[MONSTER_DESC_LEN];
	char killer[MONSTER_DESC_LEN];
	// Kept across blows: a thief finishes its remaining blows before make_attack_normal sends it
	// away.
	bool stolen;  // the thief vanishes after the blows
	// Once set, the monster's slot in m_list has been freed and must not be read.
	bool died;
};

// Chance in 100 of foiling a theft, so 100 or more always succeeds. The parry and dodge rolls use
// the same figure against a range that grows with the damage.
int dex_safety()
{
	return adj_dex_safe[p_ptr->stat_ind[A_DEX]] + p_ptr->lev;
}

int armour_reduced(int d)
{
	// Total armour counts only between 0 and 150, so at most 60% is taken off. A blow of 50
	// against armour 100 loses 50 * 100 / 250 = 20 and deals 30.
	const int ac = std::min<int>(p_ptr->ac + p_ptr->to_a, 150);
	return d - d * std::max(0, ac) / 250;
}

void hit(Blow &b)
{
	take_hit(b.damage, b.killer);
}

// Up to ten random pack slots; the first for which `pick` says yes.
template <class Pick> int random_pack_slot(Pick pick)
{
	// Slots are drawn with repetition and empty ones use up tries, so a match can be missed: a
	// single suitable item among the 23 slots is found only about 36% of the time. The predicate
	// must itself reject empty slots by k_idx.
	for (int k = 0; k < 10; k++) {
		const int i = Rand_div(PACK_SLOTS);
		if (pick(&inventory[i])) return i;
	}
	return -1;
}

void drain_charges(Blow &b)
{
	const int i = random_pack_slot([](const object_type *o_ptr) {
		return o_ptr->k_idx && (o_ptr->tval == TV_STAFF || o_ptr->tval == TV_WAND) && o_ptr->pval > 0;
	});
	if (i < 0) return;
	object_type *o_ptr = &inventory[i];
	monster_type *m_ptr = &m_list[b.m_idx];
	msg_print("Energy drains from your pack!");
	// Charges times stack size times level: two wands with pval 5 drained by a level 10 monster
	// give 100 hit points. This has to be computed before pval is cleared below.
	const long heal = static_cast<long>(o_ptr->pval) * o_ptr->number * b.rlev;
	// The cap at maxhp is applied to the wide sum, so the narrowing to s16b cannot wrap.
	m_ptr->hp = static_cast<s16b>(std::min<long>(m_ptr->maxhp, m_ptr->hp + heal));
	if (p_ptr->health_who == b.m_idx) p_ptr->redraw |= PR_HEALTH;
	o_ptr->pval = 0;
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN;
}

void steal_gold(Blow &b)
{
	// A paralyzed player gets no saving roll.
	if (!p_ptr->paralyzed && Rand_div(100) < dex_safety()) {
		msg_print("You quickly protect your money pouch!");
		// Two times in three the foiled thief still flees empty-handed; otherwise it stays and
		// goes on with its blows.
		if (Rand_div(3)) b.stolen = true;
		return;
	}
	// A tenth of the purse plus 1..25, at least 2. With 1000 coins that is 101..125. Above 5000
	// the sum is rolled again as a twentieth plus 1..3000, so 60000 coins lose 3001..6000.
	s32b gold = p_ptr->au / 10 + randint1(25);
	if (gold < 2) gold = 2;
	if (gold > 5000) gold = p_ptr->au / 20 + randint1(3000);
	// This cap comes last because the minimum of 2 and the random part can exceed a small purse.
	// An empty purse gives 0, reported as nothing stolen, yet the thief still vanishes.
	if (gold > p_ptr->au) gold = p_ptr->au;
	p_ptr->au -= gold;
	if (gold <= 0) {
		msg_print("Nothing was stolen.");
	} else if (p_ptr->au) {
		msg_print("Your purse feels lighter.");
		msg_format("%ld coins were stolen!", static_cast<long>(gold));
	} else {
		msg_print("Your purse feels lighter.");
		msg_print("All of your coins were stolen!");
	}
	p_ptr->redraw |= PR_GOLD;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	b.stolen = true;
}

void steal_item(Blow &b)
{
	if (!p_ptr->paralyzed && Rand_div(100) < dex_safety()) {
		msg_print("You grab hold of your backpack!");
		// Unlike a foiled gold theft, a foiled item theft always ends with the thief vanishing.
		b.stolen = true;
		return;
	}
	// Artifacts (name1 set) cannot be stolen. When no slot is found the thief gets nothing and
	// does not vanish.
	const int i = random_pack_slot([](const object_type *o_ptr) { return o_ptr->k_idx && !o_ptr->name1; });
	if (i < 0) return;
	object_type *o_ptr = &inventory[i];
	char o_name[80];
	object_desc(o_name, sizeof o_name, o_ptr, FALSE, 3);
	msg_format("%sour %s (%c) was stolen!", o_ptr->number > 1 ? "One of y" : "Y", o_name, index_to_label(i));
	object_type loot;
	// Only one item of the stack is taken. The copy is made before the pack slot shrinks, since
	// the slot may be emptied or refilled by the calls below.
	object_copy(&loot, o_ptr);
	loot.number = 1;
	// A full object list must not swallow the loot: it falls at the thief's feet.
	if (!monster_carry(b.m_idx, &loot)) drop_near(&loot, -1, m_list[b.m_idx].fy, m_list[b.m_idx].fx);
	inven_item_increase(i, -1);
	inven_item_optimize(i);
	b.stolen = true;
}

void eat_food()
{
	const int i = random_pack_slot([](const object_type *o_ptr) { return o_ptr->k_idx && o_ptr->tval == TV_FOOD; });
	if (i < 0) return;
	object_type *o_ptr = &inventory[i];
	char o_name[80];
	object_desc(o_name, sizeof o_name, o_ptr, FALSE, 0);
	msg_format("%sour %s (%c) was eaten!", o_ptr->number > 1 ? "One of y" : "Y", o_name, index_to_label(i));
	inven_item_increase(i, -1);
	inven_item_optimize(i);
}

void eat_light()
{
	object_type *o_ptr = &inventory[INVEN_LIGHT];
	if (!o_ptr->k_idx || o_ptr->pval <= 0 || o_ptr->name1) return;
	// Burns 251..500 turns of fuel but leaves at least 1, so this effect never puts the light out
	// by itself. Artifact lights and those without fuel were turned away above.
	o_ptr->pval = static_cast<s16b>(std::max(1, o_ptr->pval - (251 + Rand_div(250))));
	if (!p_ptr->blind) msg_print("Your light dims.");
	p_ptr->window |= PW_EQUIP;
}

void drain_life(int n, int keep_chance)
{
	if (p_ptr->hold_life && Rand_div(100) < keep_chance) {
		msg_print("You keep hold of your life force!");
		return;
	}
	// Dice plus 2 points for each full 100 of experience. With n = 10 and 5000 experience the loss
	// is 110..160; hold_life, when its keep_chance roll fails, still cuts that to a tenth, 11..16.
	const s32b e = damroll(n, 6) + 2 * (p_ptr->exp / 100);
	if (p_ptr->hold_life) {
		msg_print("You feel your life slipping away!");
		lose_exp(e / 10);
	} else {
		msg_print("You feel your life draining away!");
		lose_exp(e);
	}
}

void apply_effect(Blow &b, int effect)
{
	const int m_idx = b.m_idx;
	switch (effect) {
	// No damage is dealt, but b.damage keeps its roll, so cut_or_stun can still wound.
	case 0: break;
	case RBE_HURT:
		// Stored back rather than passed along, so armour also makes cuts and stuns rarer: a full
		// 20 from 2d10 against armour 25 becomes 18, below the 19 that monster_critical asks for.
		b.damage = armour_reduced(b.damage);
		hit(b);
		break;
	case RBE_POISON:
		hit(b);
		// Timed effects are added to what is left of the old one. The learning call after it runs
		// whether or not the player resisted, so the monster learns from both outcomes.
		if (!p_ptr->resist_pois && !p_ptr->oppose_pois) set_poisoned(p_ptr->poisoned + randint1(b.rlev) + 5);
		update_smart_learn(m_idx, DRS_RES_POIS);
		break;
	case RBE_UN_BONUS:
		hit(b);
		if (!p_ptr->resist_disen) apply_disenchant(0);
		update_smart_learn(m_idx, DRS_RES_DISEN);
		break;
	case RBE_UN_POWER:
		hit(b);
		drain_charges(b);
		break;
	case RBE_EAT_GOLD:
		hit(b);
		steal_gold(b);
		break;
	case RBE_EAT_ITEM:
		hit(b);
		steal_item(b);
		break;
	case RBE_EAT_FOOD:
		hit(b);
		eat_food();
		break;
	case RBE_EAT_LITE:
		hit(b);
		eat_light();
		break;
	case RBE_ACID:
		msg_print("You are covered in acid!");
		acid_dam(b.damage, b.killer);
		update_smart_learn(m_idx, DRS_RES_ACID);
		break;
	case RBE_ELEC:
		msg_print("You are struck by electricity!");
		elec_dam(b.damage, b.killer);
		update_smart_learn(m_idx, DRS_RES_ELEC);
		break;
	case RBE_FIRE:
		msg_print("You are enveloped in flames!");
		fire_dam(b.damage, b.killer);
		update_smart_learn(m_idx, DRS_RES_FIRE);
		break;
	case RBE_COLD:
		msg_print("You are covered with frost!");
		cold_dam(b.damage, b.killer);
		update_smart_learn(m_idx, DRS_RES_COLD);
		break;
	case RBE_BLIND:
		hit(b);
		if (!p_ptr->resist_blind) set_blind(p_ptr->blind + 10 + randint1(b.rlev));
		update_smart_learn(m_idx, DRS_RES_BLIND);
		break;
	case RBE_CONFUSE:
		hit(b);
		if (!p_ptr->resist_confu) set_confused(p_ptr->confused + 3 + randint1(b.rlev));
		update_smart_learn(m_idx, DRS_RES_CONFU);
		break;
	case RBE_TERRIFY:
		hit(b);
		if (p_ptr->resist_fear || Rand_div(100) < p_ptr->skill_sav) msg_print("You stand your ground!");
		else set_afraid(p_ptr->afraid + 3 + randint1(b.rlev));
		update_smart_learn(m_idx, DRS_RES_FEAR);
		break;
	case RBE_PARALYZE:
		// A blow without damage still costs a helpless player 1 hit point.
		if (p_ptr->paralyzed && b.damage < 1) b.damage = 1;
		hit(b);
		if (p_ptr->free_act) msg_print("You are unaffected!");
		else if (Rand_div(100) < p_ptr->skill_sav || p_ptr->paralyzed) msg_print("You resist the effects!");
		else set_paralyzed(3 + randint1(b.rlev));
		update_smart_learn(m_idx, DRS_FREE);
		break;
	case RBE_LOSE_STR: case RBE_LOSE_INT: case RBE_LOSE_WIS:
	case RBE_LOSE_DEX: case RBE_LOSE_CON: case RBE_LOSE_CHR:
		hit(b);
		// Turns the effect into a stat index, which relies on the RBE_LOSE_* numbers being
		// consecutive and in the same order as the A_* stats.
		do_dec_stat(effect - RBE_LOSE_STR);
		break;
	case RBE_LOSE_ALL:
		hit(b);
		for (int stat : {A_STR, A_DEX, A_CON, A_INT, A_WIS, A_CHR}) do_dec_stat(stat);
		break;
	case RBE_SHATTER:
		b.damage = armour_reduced(b.damage);
		hit(b);
		// Tests the damage left after armour, so good armour can prevent the quake, which is
		// centred on the monster's grid.
		if (b.damage > 23) earthquake(m_list[m_idx].fy, m_list[m_idx].fx, 8);
		break;
	case RBE_EXP_10: hit(b); drain_life(10, 95); break;
	case RBE_EXP_20: hit(b); drain_life(20, 90); break;
	case RBE_EXP_40: hit(b); drain_life(40, 75); break;
	case RBE_EXP_80: hit(b); drain_life(80, 50); break;
	default: break;
	}
}

// Turns the severity from monster_critical into a length to add to the player's cut; 7 and above,
// reached only through bonuses, share the last value.
int cut_amount(int k)
{
	switch (k) {
	case 0: return 0;
	case 1: return randint1(5);
	case 2: return randint1(5) + 5;
	case 3: return randint1(20) + 20;
	case 4: return randint1(50) + 50;
	case 5: return randint1(100) + 100;
	case 6: return 300;
	default: return 500;
	}
}

int stun_amount(int k)
{
	switch (k) {
	case 0: return 0;
	case 1: return randint1(5);
	case 2: return randint1(10) + 10;
	case 3: return randint1(20) + 20;
	case 4: return randint1(30) + 30;
	case 5: return randint1(40) + 40;
	case 6: return 100;
	default: return 200;
	}
}

void cut_or_stun(const monster_blow &blow, const MethodText &method, int damage)
{
	bool do_cut = method.cut;
	bool do_stun = method.stun;
	// A method able to do both causes only one of them, chosen evenly, so one blow never both cuts
	// and stuns.
	if (do_cut && do_stun) {
		if (Rand_div(100) < 50) do_cut = false;
		else do_stun = false;
	}
	if (do_cut) {
		const int k = cut_amount(monster_critical(blow.d_dice, blow.d_side, damage));
		if (k) set_cut(p_ptr->cut + k);
	}
	if (do_stun) {
		const int k = stun_amount(monster_critical(blow.d_dice, blow.d_side, damage));
		if (k) set_stun(p_ptr->stun + k);
	}
}

// The fighting styles and techniques that turn a blow aside before it
// lands; TRUE when this blow is done with (b.died when the monster fell).
bool blow_turned_aside(Blow &b)
{
	// Neither style works while the riding slot is filled.
	if (!inventory[INVEN_RIDING].k_idx) {
		// Harder blows are harder to parry: with a dex_safety of 40, damage 10 gives 40 chances in
		// 385 and damage 1 gives 40 in 70. A parry also rewards the player by the damage avoided:
		// 25 adds 50 to the meter and heals 2.
		if (p_ptr->pgroove == GROOVE_WATER && Rand_div(35 * b.damage + 35) < dex_safety()) {
			msg_format("%^s tries to attack you, but you parry the blow.", b.m_name);
			set_meter(p_ptr->c_meter + 2 * b.damage);
			hp_player(b.damage / 10);
			return true;
		}
		if (p_ptr->pgroove == GROOVE_WIND && Rand_div(30 * b.damage + 30) < dex_safety()) {
			msg_format("%^s tries to attack you, but you dodge the blow.", b.m_name);
			return true;
		}
	}
	if (p_ptr->replacement && Rand_div(100) < 25) {
		msg_format("%^s attacks you, but you use the replacement technique!", b.m_name);
		if (p_ptr->replacement == 2) {
			msg_print("You turn into rubble!");
			teleport_player(20);
		} else {
			object_type junk;
			object_prep(&junk, lookup_kind(TV_JUNK, SV_JUNK_REPLACEMENT));
			// The junk must fall before the teleport, which changes py and px; it marks the grid
			// the player left.
			drop_near(&junk, -1, p_ptr->py, p_ptr->px);
			teleport_player(10);
		}
		p_ptr->replacement = 0;
		// Stops the attack: make_attack_normal checks blur before each blow, so the remaining ones
		// are not made.
		p_ptr->blur = 1;
		return true;
	}
	if (p_ptr->ume_shoryu) {
		// Spent before the damage is dealt, so it answers one blow only. The blow is cancelled
		// even if the monster survives, and the caller then goes on to its next one.
		p_ptr->ume_shoryu = 0;
		msg_format("%^s tries to attack you, but you do a psychic dragon punch!", b.m_name);
		bool fear = false;
		b.died = mon_take_hit(b.m_idx, p_ptr->lev, &fear, nullptr);
		return true;
	}
	return false;
}

}  // namespace

// Returns false only when the race makes no melee attacks at all or is friendly; true means the
// attack was carried out, even if every blow failed. The race and lore pointers stay valid after
// the monster's death, while m_ptr does not.
bool make_attack_normal(int m_idx)
{
	monster_type *m_ptr = &m_list[m_idx];
	const s16b r_idx = m_ptr->r_idx;
	const monster_race *r_ptr = &r_info[r_idx];
	monster_lore *l_ptr = &l_list[r_idx];
	if (r_ptr->flags1 & RF1_NEVER_BLOW) return false;
	if (r_ptr->flags3 & RF3_FRIENDLY) return false;

	Blow b{};
	b.m_idx = m_idx;
	b.rlev = std::max<int>(1, r_ptr->level);
	monster_desc(b.m_name, m_ptr, 0);
	// Named as if seen, so that the recorded cause of damage identifies even an unseen monster.
	monster_desc(b.killer, m_ptr, MDESC_ASSUME_VISIBLE | MDESC_INDEF_VISIBLE);

	for (int ap_cnt = 0; ap_cnt < MONSTER_BLOW_MAX; ap_cnt++) {
		const monster_blow &blow = r_ptr->blow[ap_cnt];
		if (p_ptr->blur || !blow.method || p_ptr->leaving) break;
		// Read before the blow, because the monster may be gone, or its visibility changed, by the
		// time the lore is updated.
		const bool visible = m_ptr->ml;
		disturb(1, 0);

		// Works only on evil monsters not above the player's level. At level 30 a roll of 21 or
		// more repels, 79 in 100; from level 51 it always does.
		if (p_ptr->protevil > 0 && (r_ptr->flags3 & RF3_EVIL) && p_ptr->lev >= b.rlev &&
		    Rand_div(100) + p_ptr->lev > 50) {
			if (visible) l_ptr->r_flags3 |= RF3_EVIL;
			msg_format("%^s is repelled.", b.m_name);
			continue;
		}

		b.damage = damroll(blow.d_dice, blow.d_side);
		// Comes after the damage roll, which the parry needs, and before any message or effect.
		// Blows stopped here do not count in the lore.
		if (blow_turned_aside(b)) {
			if (b.died) break;
			continue;
		}
		if (p_ptr->findme) {
			p_ptr->findme = 0;
			msg_print("You have been found!");
		}

		const MethodText method = method_text(blow.method);
		if (method.text) msg_format("%^s %s", b.m_name, method.text);
		apply_effect(b, blow.effect);
		// Must follow apply_effect, which may have changed b.damage.
		cut_or_stun(blow, method, b.damage);

		if (p_ptr->cross_counter) {
			p_ptr->cross_counter = 0;
			msg_print("You counterattack!");
			bool fear = false;
			// TRUE means the record is deleted, so the loop is left before the next pass can read
			// m_ptr->ml.
			if (mon_take_hit(m_idx, p_ptr->lev / 2, &fear, nullptr)) {
				b.died = true;
				break;
			}
		}
		// Counts only blows that landed from a monster in view, and stops at 255 instead of
		// wrapping.
		if (visible && l_ptr->r_blows[ap_cnt] < 255) l_ptr->r_blows[ap_cnt]++;
	}

	// A thief killed by a counter has nothing left to vanish with.
	if (b.stolen && !b.died) {
		msg_print("There is a puff of smoke!");
		teleport_away(m_idx, 45);
	}
	if (p_ptr->is_dead && l_ptr->r_deaths < 32767) l_ptr->r_deaths++;
	return true;
}

// Severity of a blow, 0 for none. It needs at least 95% of the highest possible roll, rounded
// down: 3d8 has a maximum of 24 and needs 22.
int monster_critical(int dice, int sides, int dam)
{
	const int total = dice * sides;
	if (dam < total * 19 / 20) return 0;
	// Weak blows pass with a chance equal to their damage, so 10 passes one time in ten and 0
	// never.
	if (dam < 20 && Rand_div(100) >= dam) return 0;
	int bonus = 0;
	// A perfect roll raises the severity by one, and strong blows add one more for each 2% roll in
	// a row. A full 24 from 3d8 gives 3 + 1 = 4 before such luck.
	if (dam == total) bonus++;
	if (dam >= 20)
		while (Rand_div(100) < 2) bonus++;
	if (dam > 45) return 6 + bonus;
	if (dam > 33) return 5 + bonus;
	if (dam > 25) return 4 + bonus;
	if (dam > 18) return 3 + bonus;
	if (dam > 11) return 2 + bonus;
	return 1 + bonus;
}
