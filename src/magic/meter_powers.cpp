// The sentai's powers, the intrinsic powers, the super moves with the
// moogle dance, and the Raging Demon dash.
//
// Guarantees: the meter and the turn are paid only after an effect ran,
// never for a refusal or a cancelled target, direction or prompt; a power
// number that names no intrinsic power shows a placeholder and does
// nothing; the dash never reads a grid outside the level.
#include "magic/meter_powers.h"

#include "magic/class_powers.h"
#include "magic/devices.h"
#include "magic/effects.h"
#include "magic/object_area_magic.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "monsters/monster.h"
#include "monsters/monster_death.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/direction.h"
#include "player/dungeon_cmds.h"
#include "player/look.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/timed.h"
#include "player/travel.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/grid_place.h"
#include "world/location.h"
#include "world/map.h"

#include <cstdlib>

// Indexed by power number: a row's position must match its case in intrinsic_power.
const cptr intrinsic_desc[INTRINSIC_POWERS] = {
	"Second Wind",        "Secret Strength", "Heroism",   "Berserk Strength",      "Faultless Defense",
	"Kaioken",            "Replacement Technique", "Quiet Steps", "Holy Prayer", "Backstab",
	"Identify",           "Haste",           "Strong Bow", "Banish Evil",          "Create Costume",
	"Analyze",
};

// Priced by menu slot, not by power, so the same power costs more when a class has it in a later
// slot.
const int intrinsic_cost[INTRINSIC_SLOTS] = {100, 200, 300, 400, 500};

// Used as format strings; each must hold exactly one %s, for the mecha's name.
const cptr mecha_summon_quotes[MECHA_QUOTES] = {
	"I choose you, %s!", "It's morphin time!  %s!", "Let my power combine....%s!", "Burst forth, my %s!",
	"Lets go, %s!",
};

namespace {

// Tells the menu whether to charge: cancelled means the meter and the turn stay untouched.
enum class outcome { used, cancelled };

// Does not check the balance; callers compare the cost with the meter first.
void pay_meter(int cost)
{
	p_ptr->c_meter = static_cast<s16b>(p_ptr->c_meter - cost);
	p_ptr->energy_use = 100;
	p_ptr->redraw |= PR_METER;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

// Choose a row, check the meter, run, pay.
template <typename Effect>
void run_meter_menu(const power_menu_row *rows, int count, Effect effect)
{
	const int i = power_menu_choose(rows, count, METER_POWERS);
	// A negative index means the menu was left without a choice.
	if (i < 0) return;
	if (rows[i].cost > p_ptr->c_meter) {
		msg_print("You do not have enough meter to use that power!.");
		return;
	}
	// The effect runs before payment because only it knows whether a target or prompt was
	// cancelled. An effect that changes the meter therefore does so before the cost is taken.
	if (effect(i) == outcome::cancelled) return;
	pay_meter(rows[i].cost);
}

// The monster on a target chosen on the look screen, or 0 (refused).
int targeted_monster(bool adjacent)
{
	if (!target_set_interactive(TARGET_KILL)) return 0;
	const int ty = p_ptr->target_row;
	const int tx = p_ptr->target_col;
	// The chosen target may be a bare location, so its grid is checked against the level before
	// the monster index is read. Zero and negative indices, an empty grid or the player, are
	// refused.
	const int m_idx = in_bounds(ty, tx) ? cave_m_idx[ty][tx] : 0;
	if (m_idx <= 0) {
		msg_print("Target is not a valid monster.");
		return 0;
	}
	// Diagonal neighbours count as adjacent, because each axis is tested on its own.
	if (adjacent && (std::abs(ty - p_ptr->py) > 1 || std::abs(tx - p_ptr->px) > 1)) {
		msg_print("Target is not adjacent.");
		return 0;
	}
	return m_idx;
}

void name_monster(char *name, int m_idx)
{
	monster_desc(name, &m_list[m_idx], 0);
}

outcome quick_return()
{
	// Any non-zero location is refused, and refused for free.
	if (p_ptr->location) {
		msg_print("That command does not work here.");
		return outcome::cancelled;
	}
	// The shortest running count, against the 15 to 34 that set_recall picks, so recall comes
	// almost at once.
	p_ptr->word_recall = 1;
	p_ptr->redraw |= PR_STATUS;
	return outcome::used;
}

outcome pyrotechnics()
{
	if (!targeted_monster(false)) return outcome::cancelled;
	msg_print("You jump over and throw some bombs!");
	// The jump comes first because the balls are centred on wherever the player then stands.
	teleport_player_to(p_ptr->target_row, p_ptr->target_col);
	// Direction 0 has no offset and is not the "at target" direction, so the ball bursts on the
	// player's own grid. Damage 0 leaves only the side effects of the type.
	fire_ball(GF_CONFUSION, 0, 0, 10);
	fire_ball(GF_SOUND, 0, 0, 10);
	return outcome::used;
}

outcome dash()
{
	if (!targeted_monster(false)) return outcome::cancelled;
	msg_print("You dash!");
	// Fired before the move so that the beam covers the path from the starting grid; after the
	// teleport it would start next to the target.
	fire_beam(GF_KNOCKBACK, 5, 0);
	teleport_player_to(p_ptr->target_row, p_ptr->target_col);
	return outcome::used;
}

outcome giant_swing()
{
	const int m_idx = targeted_monster(true);
	if (!m_idx) return outcome::cancelled;
	char name[MONSTER_DESC_LEN];
	name_monster(name, m_idx);
	msg_format("You yell, 'Giant Swing!' as you grab and swing %s away!", name);
	// Direction 5 aims at the monster just chosen.
	fire_bolt(GF_KNOCKBACK, 5, p_ptr->lev);
	return outcome::used;
}

outcome double_chop()
{
	if (!targeted_monster(true)) return outcome::cancelled;
	msg_print("You yell, 'Double Chop!'");
	// Two bolts of twice the level: at level 30, 60 each.
	fire_bolt(GF_MANA, 5, 2 * p_ptr->lev);
	fire_bolt(GF_MANA, 5, 2 * p_ptr->lev);
	return outcome::used;
}

outcome the_end()
{
	const int m_idx = targeted_monster(true);
	if (!m_idx) return outcome::cancelled;
	const monster_type *m_ptr = &m_list[m_idx];
	char name[MONSTER_DESC_LEN];
	name_monster(name, m_idx);
	msg_print("You yell, 'The END!'");
	// Works only on a non-unique at a quarter of its hit points or less, with the quarter rounded
	// down: with a maximum of 103, 25 is low enough and 26 is not. A block still counts as used,
	// so the turn and the cost are paid.
	if (m_ptr->hp > m_ptr->maxhp / 4 || (r_info[m_ptr->r_idx].flags1 & RF1_UNIQUE)) {
		msg_format("%s blocks your attack!", name);
		return outcome::used;
	}
	message_format(MSG_HIT, 0, "%^s%s", name, " explodes!");
	// One more than the remaining hit points, which takes the monster below zero rather than just
	// to it.
	fire_bolt(GF_MANA, 5, m_ptr->hp + 1);
	return outcome::used;
}

outcome summon_mecha()
{
	// The mecha is built straight in the riding slot, so the bookkeeping that wearing an item
	// normally does is done by hand below.
	object_type *o_ptr = &inventory[INVEN_RIDING];
	if (o_ptr->k_idx) {
		msg_print("You already have a Mecha!");
		return outcome::cancelled;
	}
	// Without the kind there is nothing to ride: lookup_kind said so.
	const s16b k_idx = lookup_kind(TV_TEMP_MECHA, 0);
	if (!k_idx) return outcome::cancelled;
	object_prep(o_ptr, k_idx);
	o_ptr->number = 1;
	object_aware(o_ptr);
	object_known(o_ptr);
	msg_format(mecha_summon_quotes[rand_int(MECHA_QUOTES)], p_ptr->temp_mecha_name);
	// Added by hand to match what the pack's routines take off when the mecha is removed.
	p_ptr->total_weight += o_ptr->weight;
	// Counted like every other item put on, so that scuttling it later
	// brings the count back to where it was.
	p_ptr->equip_cnt++;
	p_ptr->update |= PU_BONUS;
	p_ptr->window |= PW_EQUIP;
	// Added before run_meter_menu takes the 5000, so the net price is 2500: a meter of 5000 rises
	// to 7500 and ends at 2500.
	p_ptr->c_meter = static_cast<s16b>(p_ptr->c_meter + 2500);
	p_ptr->redraw |= PR_HP | PR_METER;
	return outcome::used;
}

// Row order must match the case numbers in sentai_power. A cost of 0 still spends the turn, since
// pay_meter runs for each used power.
constexpr power_menu_row sentai_rows[10] = {
	{"Taunt", 0},         {"Pose", 0},         {"Quick Return", 100}, {"Pyrotechnics", 200},
	{"Heroism", 300},     {"Dash", 500},       {"Giant Swing!", 500}, {"Double Chop!", 500},
	{"The END!", 1},      {"Summon Mecha", 5000},
};

outcome sentai_power(int i)
{
	switch (i) {
	case 0: do_cmd_taunt(); return outcome::used;
	case 1: do_cmd_pose(); return outcome::used;
	case 2: return quick_return();
	case 3: return pyrotechnics();
	case 4: power_heroism(); return outcome::used;
	case 5: return dash();
	case 6: return giant_swing();
	case 7: return double_chop();
	case 8: return the_end();
	case 9: return summon_mecha();
	default: return outcome::used;
	}
}

void secret_strength()
{
	if (p_ptr->csp >= p_ptr->msp) return;
	// Overshoot is cut back below: with 40 of 50 points at level 20, the sum of 60 becomes 50 and
	// the fraction is cleared.
	p_ptr->csp = static_cast<s16b>(p_ptr->csp + p_ptr->lev);
	if (p_ptr->csp >= p_ptr->msp) {
		p_ptr->csp = p_ptr->msp;
		p_ptr->csp_frac = 0;
	}
	msg_print("Your feel your head clear.");
	p_ptr->redraw |= PR_MANA;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

// Only the powers with a prompt, numbers 10 and 14, can be cancelled. The timed ones add to the
// time already running, so repeated use extends them.
outcome intrinsic_power(int power)
{
	const int plev = p_ptr->lev;
	switch (power) {
	case 0: hp_player(2 * plev); break;
	case 1: secret_strength(); break;
	case 2:
		hp_player(10);
		set_afraid(0);
		// Adds 26 to 50 turns to the current timer.
		set_hero(p_ptr->hero + 26 + rand_int(25));
		break;
	case 3: power_berserk(); break;
	case 4: set_invuln(p_ptr->invuln + 1); break;
	case 5: set_kaioken(p_ptr->kaioken + plev); break;
	case 6:
		msg_print("You get a log ready.");
		// Like findme, backstab, strong_bow and banish_evil below, this is a flag that is merely
		// set to 1, so using the power again does not stack.
		p_ptr->replacement = 1;
		break;
	case 7:
		msg_print("You vanish in a trail of leaves.");
		p_ptr->findme = 1;
		break;
	// Adds the level plus 1 to 48.
	case 8: set_blessed(p_ptr->blessed + plev + 1 + rand_int(48)); break;
	case 9: p_ptr->backstab = 1; break;
	case 10:
		if (!ident_spell()) return outcome::cancelled;
		break;
	case 11: power_haste(); break;
	case 12:
		msg_print("Your arms feel limber.");
		p_ptr->strong_bow = 1;
		break;
	case 13:
		msg_print("You get a warding scroll ready.");
		p_ptr->banish_evil = 1;
		break;
	case 14:
		if (!do_cmd_create_costume()) return outcome::cancelled;
		break;
	case 15: probing(); break;
	default: break;
	}
	return outcome::used;
}

// The restorations of the fairies' heal.
void fairy_heal()
{
	msg_print("Fairies dance around you!");
	restore_level();
	set_poisoned(0);
	set_confused(0);
	set_blind(0);
	set_image(0);
	set_stun(0);
	set_cut(0);
	for (int stat : {A_STR, A_CON, A_DEX, A_WIS, A_INT, A_CHR}) do_res_stat(stat);
	// Restored levels and stats can raise the hit point and spell point maximums. They are
	// recalculated here, before the refills below, which would otherwise stop at the old, lower
	// values.
	update_stuff();
	// An amount meant to exceed any maximum; hp_player stops at mhp.
	hp_player(5000);
	if (p_ptr->csp < p_ptr->msp) {
		p_ptr->csp = p_ptr->msp;
		p_ptr->csp_frac = 0;
		p_ptr->redraw |= PR_MANA;
		p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	}
}

// Runs one super move. Only SUPER_BEAM asks for anything, so it alone can be cancelled; the others
// always report used and cost the full meter.
outcome super_move(int move)
{
	const int plev = p_ptr->lev;
	switch (move) {
	case SUPER_INVULNERABLE:
		msg_print("You start to laugh maniacally!");
		set_invuln(p_ptr->invuln + plev + 10);
		break;
	case SUPER_FAIRY_HEAL: fairy_heal(); break;
	case SUPER_SAYIAN:
		set_stun(0);
		hp_player(200);
		set_s_sayian(p_ptr->s_sayian + plev + 10);
		break;
	case SUPER_SHIELD:
		set_shield(p_ptr->shield + 4 * plev);
		set_protevil(p_ptr->protevil + 4 * plev);
		break;
	case SUPER_NUKE:
		msg_print("You tiger knee into the air and drop a nuke!");
		// Centred on the player by direction 0, with radius 13: at level 40 the strength is 2000.
		// The player then takes a flat 100 damage.
		fire_ball(GF_RADIATION, 0, 50 * plev, 13);
		take_hit(100, "Nuclear Explosion");
		break;
	case SUPER_FURY_SWIPES:
		msg_print("You unleash a whirlwind of fury swipes!");
		// The ball strikes the neighbours first; after the teleport it would burst somewhere else.
		fire_ball(GF_FORCE, 0, 25 * plev, 1);
		teleport_player(15);
		break;
	case SUPER_FRENZY:
		msg_print("You start molesting all the creatures around you!");
		fire_ball(GF_MISSILE, 0, 75 * plev, 1);
		break;
	case SUPER_WU_TRANSFORM:
		// Integer division gives small steps: at level 35 this adds 3 + 2 = 5 turns, to both
		// timers alike.
		set_invuln(p_ptr->invuln + plev / 10 + 2);
		set_wu_transform(p_ptr->wu_transform + plev / 10 + 2);
		break;
	case SUPER_KEKKAI:
		msg_print("You clasp your hands together and form a Kekkai.");
		set_kekkai(p_ptr->kekkai + plev);
		break;
	case SUPER_BEAM: {
		int dir = 0;
		// The direction is asked before the message, so a cancel leaves no trace and keeps the
		// meter.
		if (!get_aim_dir(&dir)) return outcome::cancelled;
		msg_print("You tiger knee into the air and unleash a beam!");
		fire_beam(GF_EXPLOSION, dir, 100 * plev);
		break;
	}
	case SUPER_NOTHING: msg_print("Nothing happens....."); break;
	case SUPER_GENEI_JIN: set_geneijin(p_ptr->geneijin + plev / 10 + 10); break;
	case SUPER_MOOGLE_DANCE:
		msg_print("You start dancing about!");
		moogle_dance();
		break;
	default: msg_print("Nothing happens..."); break;
	}
	return outcome::used;
}

// Applies one effect in one direction. The dance calls it nine times with the same effect, so each
// case's strength is per direction and any dice are rolled again each time.
void moogle_effect(int effect, int d)
{
	const int plev = p_ptr->lev;
	switch (effect) {
	case 0: heal_monster(d); break;
	case 1: speed_monster(d); break;
	case 2: clone_monster(d); break;
	case 3: teleport_monster(d); break;
	case 4: disarm_trap(d); break;
	case 5: destroy_door(d); break;
	case 6: wall_to_mud(d); break;
	case 7:
		msg_print("A line of blue shimmering light appears.");
		lite_line(d);
		break;
	case 8: sleep_monster(d); break;
	case 9: slow_monster(d); break;
	case 10: confuse_monster(d, plev); break;
	case 11: fear_monster(d, plev); break;
	case 12: drain_life(d, 10 * plev); break;
	case 13: poly_monster(d); break;
	// From here down to the other balls the strength grows with the level; the bolts among them
	// have a 20 percent chance to be beams.
	case 14: fire_ball(GF_POIS, d, plev, 2); break;
	case 15: fire_bolt_or_beam(20, GF_MISSILE, d, damroll(2, plev)); break;
	case 16: fire_bolt_or_beam(20, GF_ACID, d, damroll(5, plev)); break;
	case 17: fire_bolt_or_beam(20, GF_ELEC, d, damroll(3, plev)); break;
	case 18: fire_bolt_or_beam(20, GF_FIRE, d, damroll(6, plev)); break;
	case 19: fire_bolt_or_beam(20, GF_COLD, d, damroll(3, plev)); break;
	case 20: fire_ball(GF_ACID, d, plev + 60, 2); break;
	case 21: fire_ball(GF_ELEC, d, plev + 32, 2); break;
	case 22: fire_ball(GF_FIRE, d, plev + 72, 2); break;
	case 23: fire_ball(GF_COLD, d, plev + 48, 2); break;
	// Needs no direction. In the dance the first call fills the hit points, and the rest find them
	// full and do nothing.
	case 24: hp_player(5000); break;
	case 25: drain_life(d, 10 * plev + 125); break;
	default: break;
	}
}

// The fifteen blows of the dash, with stars strewn over a cleared screen.
void demon_blows(int m_idx)
{
	monster_type *m_ptr = &m_list[m_idx];
	// Paired with screen_load after the blows; the map drawn before must be restored or the stars
	// would stay on it.
	screen_save();
	Term_clear();
	char name[MONSTER_DESC_LEN];
	// The name is stored now because the monster may be gone after the damage is dealt.
	name_monster(name, m_idx);
	if (m_ptr->ml) {
		monster_race_track(m_ptr->r_idx);
		health_track(m_idx);
	}
	// Only for show: the blows do no damage themselves.
	for (int blow = 0; blow < 15; blow++) {
		message_format(MSG_HIT, 0, "You hit %s.", name);
		for (int star = 0; star < 9; star++) {
			const int colour = rand_int(16);
			// Rows run 0 to 23 and columns 0 to 69.
			const int row = rand_int(24);
			const int col = rand_int(70);
			c_put_str(static_cast<byte>(colour), "*", row, col);
		}
	}
	screen_load();
	bool fear = false;
	// All the damage falls at once, 100 per level, so 4000 at level 40. The call returns true when
	// the monster dies, so the lines below are for a survivor.
	if (!mon_take_hit(m_idx, 100 * p_ptr->lev, &fear, nullptr)) {
		message_format(MSG_FLEE, 0, "%^s crumples to the ground.", name);
		msg_print("Sauce......");
	}
}

// Tells what stopped the dash. A grid already known gets "There is"; an unknown one gets "You
// feel" and is then marked, so the next bump finds it known.
void demon_bumps(int y, int x)
{
	disturb(false, false);
	const int feat = cave_feat[y][x];
	if (cave_info[y][x] & CAVE_MARK) {
		if (feat == FEAT_RUBBLE)
			message(MSG_HITWALL, 0, "There is a pile of rubble blocking your way.");
		else if (feat >= FEAT_SECRET_DOOR)
			message(MSG_HITWALL, 0, "There is a wall blocking your way.");
		else
			message(MSG_HITWALL, 0, "There is a door blocking your way.");
		return;
	}
	if (feat == FEAT_RUBBLE)
		message(MSG_HITWALL, 0, "You feel a pile of rubble blocking your way.");
	else if (feat >= FEAT_SECRET_DOOR)
		message(MSG_HITWALL, 0, "You feel a wall blocking your way.");
	else
		message(MSG_HITWALL, 0, "You feel a door blocking your way.");
	cave_info[y][x] |= CAVE_MARK;
	lite_spot(y, x);
}

// What the grid just stepped onto sets off; TRUE when it ends the dash.
bool demon_steps_onto(int y, int x)
{
	const int feat = cave_feat[y][x];
	if (feat == FEAT_HIDDEN_TRAP) {
		disturb(false, false);
		msg_print("You found a trap!");
		// The trap is given its actual kind before it is sprung, since hit_trap acts on the
		// feature in the grid.
		pick_trap(y, x);
		hit_trap(y, x);
		return true;
	}
	if (feat >= FEAT_TRAP_FIRST && feat <= FEAT_TRAP_LAST) {
		disturb(false, false);
		hit_trap(y, x);
		return true;
	}
	// The range covers spent pads as well as working ones, so both end the dash.
	if (feat >= FEAT_TELE_PAD_FIRST && feat <= FEAT_SPENT_PAD) {
		disturb(false, false);
		hit_tele(y, x);
		return true;
	}
	if (feat == FEAT_PUZZLE_TRIGGER) {
		disturb(false, false);
		// The location decides which of the two trigger handlers applies.
		if (p_ptr->location == LOC_FUN_MASTERMIND)
			hit_trigger(y, x);
		else
			hit_trigger2(y, x);
		return true;
	}
	return false;
}

}  // namespace

void do_cmd_taunt()
{
	static constexpr cptr yells[4] = {
		"You yell, 'Seibai!'",
		"You yell, 'I will punish you all!'",
		"You laugh out loud!",
		"You yell, 'Let us dance, you and I!'",
	};
	msg_print(yells[rand_int(4)]);
	// No turn is charged here; run_meter_menu does that when the yell is chosen from the sentai
	// menu.
	aggravate_monsters(-2);
}

void do_cmd_pose()
{
	static constexpr cptr poses[4] = {
		"You put your hands across your chest and yell, 'Change!  Switch on!  One, Two, Three!'",
		"You do a crane kick pose!",
		"You do a split and put up your hands in a fighting pose!",
		"You backflip and go into a fighting stance!",
	};
	msg_print(poses[rand_int(4)]);
	aggravate_monsters(-3);
}

void do_cmd_sentai_power()
{
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	run_meter_menu(sentai_rows, 10, sentai_power);
}

void do_cmd_intrinsic()
{
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	// The class loader refuses classes without a row of the table.
	const int pclass = p_ptr->pclass;
	// Guards the table read below, which uses pclass as its row.
	if (pclass >= MAX_CLASS_POWER_ROWS) return;
	int powers[INTRINSIC_SLOTS];
	power_menu_row rows[INTRINSIC_SLOTS];
	for (int i = 0; i < INTRINSIC_SLOTS; i++) {
		// Maps menu slot to power number. The menu returns a slot, so the effect below must go
		// through powers to find the power.
		powers[i] = cp_ptr->c_p[pclass][i];
		rows[i].name = powers[i] < INTRINSIC_POWERS ? intrinsic_desc[powers[i]] : "(nothing)";
		rows[i].cost = intrinsic_cost[i];
	}
	// Capturing powers by reference is sound because the effect runs before run_meter_menu
	// returns.
	run_meter_menu(rows, INTRINSIC_SLOTS, [&powers](int i) { return intrinsic_power(powers[i]); });
}

void do_cmd_super()
{
	// Drawn even when the move is refused, as the game always did.
	const int random_move = rand_int(14);
	// A super needs a full meter and later empties it, whatever the move.
	if (p_ptr->c_meter < p_ptr->m_meter) {
		msg_print("You have insufficient meter!");
		return;
	}
	if (!get_check("Do you wish to super? ")) return;
	// The random draw is used only for SUPER_RANDOM; otherwise l_break names the move directly.
	const int move = p_ptr->l_break == SUPER_RANDOM ? random_move : p_ptr->l_break;
	if (super_move(move) == outcome::cancelled) return;
	p_ptr->c_meter = 0;
	p_ptr->energy_use = 100;
	p_ptr->redraw |= PR_METER;
}

void moogle_dance()
{
	// One effect is drawn for the whole dance, then sent in directions 1 to 9. Direction 5 is
	// among them and goes to the target if there is one.
	const int effect = rand_int(26);
	for (int d = 1; d <= 9; d++) moogle_effect(effect, d);
}

void raging_demon(int dir)
{
	// dir indexes the offset tables, so anything outside 0 to 9 is turned away first.
	if (dir < 0 || dir > 9) return;
	// At most ten steps. The next grid is worked out from the player's position each time, which
	// monster_swap has moved. No turn is charged here.
	for (int step = 0; step < 10; step++) {
		const int y = p_ptr->py + ddy[dir];
		const int x = p_ptr->px + ddx[dir];
		if (!in_bounds(y, x)) {
			disturb(false, false);
			message(MSG_HITWALL, 0, "There is a wall blocking your way.");
			return;
		}
		const int m_idx = cave_m_idx[y][x];
		// Checked before the wall test, so a monster standing inside a wall is struck rather than
		// bumped into.
		if (m_idx > 0) {
			demon_blows(m_idx);
			return;
		}
		if (cave_info[y][x] & CAVE_WALL) {
			demon_bumps(y, x);
			return;
		}
		monster_swap(p_ptr->py, p_ptr->px, y, x);
		// Tested after the move because traps, pads and triggers act on a player standing on them;
		// they may also move the player, so the dash ends there.
		if (demon_steps_onto(y, x)) return;
	}
}
