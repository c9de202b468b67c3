// The chi warrior: the techniques of the active slots, umareru, the slot
// editor and learning techniques from parchments.
//
// Guarantees: nothing is paid or spent when the menu, the cost check, a
// direction, target, amount or item prompt was refused; a slot holding a
// number outside the technique table (the slots are shared with monster
// forms and come back from the save file) shows a placeholder and does
// nothing; umareru's damage stops at the largest 16-bit value instead of
// wrapping negative; a parchment naming no technique is kept unread.
#include "magic/class_powers.h"

#include "magic/effects.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "monsters/monster.h"
#include "monsters/visible.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/direction.h"
#include "player/look.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/target.h"
#include "player/timed.h"
#include "world/cave.h"
#include "world/view.h"

#include <algorithm>
#include <cstdlib>

// Runs the chi warrior's techniques and manages which of them are at hand. A technique number is
// the common key: it indexes the name and cost tables, selects the effect, and is the sval of the
// parchment that teaches it. Studying marks a number as learned in chi_powers; the slot editor
// copies learned numbers into player_powers, whose first max_powers entries are the active slots.
// The power command lets the player pick a slot, checks the cost, runs the effect and takes
// payment only if the effect reports that it went through.
const cptr chi_warrior_powers[CHI_POWERS_MAX] = {
	"Blink", "Heroism", "Berserk", "Hadouken", "Umareru!!!!",
	"Kamehameha", "Burst", "Bakusai Tenketsu", "Hiryu Shoten Ha", "Haste",
	"Genei Jin", "Kaioken", "Double Team", "THE WORLD!", "Glittering Gold",
	"Superior Attack", "Detection", "Shinkansen!", "Smoke Bombs", "Defense",
	"Ouroborous", "Drunken Fist", "Elemental Aura", "Amaguri Ken", "Dekakeru",
	"Cross Counter", "Ume Shoryu", "Carp on Cutting Board", "Ride the Lightning", "Nani ga deru ka na?",
};

// Parallel to the names above: entry 3 prices Hadouken at 1 and entry 10 prices Genei Jin at 150.
// Inserting into one table alone shifts every later price.
const int chi_warrior_cost[CHI_POWERS_MAX] = {
	5, 10, 10, 1, 35, 35, 25, 20, 50, 10, 150, 50, 30, 35, 40,
	45, 10, 15, 5, 25, 50, 10, 10, 50, 15, 10, 60, 1, 20, 20,
};

namespace {

bool is_technique(int t) { return t >= 0 && t < CHI_POWERS_MAX; }

cptr technique_name(int t) { return is_technique(t) ? chi_warrior_powers[t] : "?"; }

// An unknown number costs 0 and so passes the mana check; use_technique then answers with its
// default case.
int technique_cost(int t) { return is_technique(t) ? chi_warrior_cost[t] : 0; }

// The stored count is not trusted as a loop bound: the clamp keeps walks over player_powers inside
// the array, and a negative count reads as no slots.
int active_slots() { return std::clamp<int>(p_ptr->max_powers, 0, PY_MAX_POWERS); }

// Runs fire only once a direction is known. The false of a refused prompt travels through
// use_technique to the power command, which then charges nothing.
template <typename Fire>
bool aimed(Fire fire)
{
	int dir = 0;
	if (!get_aim_dir(&dir)) return false;
	fire(dir);
	return true;
}

// THE WORLD!: a flurry on an adjacent monster while time stands still.
bool the_world()
{
	// The refusals come before the first shout or blow, so a false from here means that nothing
	// has happened yet and nothing is charged.
	if (!target_set_interactive(TARGET_KILL)) return false;
	const int ty = p_ptr->target_row;
	const int tx = p_ptr->target_col;
	// The bounds test must come before the grid is indexed, as the stored target may be no valid
	// position. Zero means no monster there, and negative values are turned away too.
	const int m_idx = in_bounds(ty, tx) ? cave_m_idx[ty][tx] : 0;
	if (m_idx <= 0) {
		msg_print("Target is not a valid monster.");
		return false;
	}
	// Each axis may differ by at most 1, so diagonal neighbours count as adjacent.
	if (std::abs(ty - p_ptr->py) > 1 || std::abs(tx - p_ptr->px) > 1) {
		msg_print("Target is not adjacent.");
		return false;
	}
	const monster_type *m_ptr = &m_list[m_idx];
	char m_name[80];
	// The name is copied before the blows, so the later messages can still use it if the monster
	// dies on the way.
	monster_desc(m_name, m_ptr, 0);
	msg_print("You scream 'Muda da!'");
	msg_format("You scream 'ADUBAUDBAUDBAUDBADA!' as you pummel %s with flurry of punches!", m_name);
	msg_print("You scream 'ZA WORUDO!'  A black aura eminates from you with a huge sucking sound!");
	fire_ball(GF_CONFUSION, 0, 0, 10);
	fire_ball(GF_SOUND, 0, 0, 10);
	msg_format("You scream 'Stop time!' and then punch %s!", m_name);
	// Direction 5 means the current target, the one chosen above.
	fire_bolt(GF_KNOCKBACK, 5, 0);
	msg_print("You say 'Time resume!'");
	msg_format("You blink and smash %s with a steamroller and scream out 'WRYYYYYYYYYYYYYYYYYYYY!'", m_name);
	// The knockback may have moved it, or killed it.
	if (m_ptr->r_idx) teleport_player_to(m_ptr->fy, m_ptr->fx);
	// Comes after the move to the monster, because a ball of radius 1 around the player reaches
	// only neighbouring grids. At level 30 the damage is 30d8.
	fire_ball(GF_MISSILE, 0, damroll(p_ptr->lev, 8), 1);
	msg_print("You become tired from the effort.");
	set_slow(p_ptr->slow + 4 + rand_int(10));
	set_meter(p_ptr->c_meter / 2);
	return true;
}

bool glittering_gold()
{
	char buf[80] = "";
	if (!get_string("Gold: ", buf, 10)) return false;
	// Text that is not a number converts to 0 and is refused by the next test, as are negative
	// amounts.
	const long asked = std::strtol(buf, nullptr, 10);
	if (asked < 1) return false;
	int dir = 0;
	if (!get_aim_dir(&dir)) return false;
	// The smallest of the request, the purse and 50000. This keeps the gold from going negative
	// and makes the narrowing to s32b lossless.
	const s32b amount = static_cast<s32b>(std::min<long>({asked, static_cast<long>(p_ptr->au), 50000L}));
	if (amount == 1) msg_print("You chuck 1 gold coin!");
	else msg_format("You chuck %d gold coins!", static_cast<int>(amount));
	p_ptr->au -= amount;
	// Each full 250 coins add one point: 50000 coins at level 30 give 60 + 200 = 260, while fewer
	// than 250 add nothing.
	fire_beam(GF_MISSILE, dir, 2 * p_ptr->lev + amount / 250);
	p_ptr->redraw |= PR_GOLD;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	return true;
}

bool lucky_dip()
{
	const int plev = p_ptr->lev;
	const int d = 5 * plev;
	// Gives 0 to 19, so the chances in twentieths are 3 for the meteor, 7 for the candy bar, 4 for
	// the hammer, 3 for the poison bottle and 3 for the bomb. The direction is asked for in each
	// case, though just the hammer and the bottle use it.
	const int r = rand_int(20);
	int dir = 0;
	if (!get_aim_dir(&dir)) return false;
	if (r <= 2) {
		msg_print("You chuck a meteor.");
		fire_ball(GF_EXPLOSION, 0, d, 5);
	} else if (r <= 9) {
		msg_print("You chuck a candy bar.");
		hp_player(2 * plev);
	} else if (r <= 13) {
		msg_print("You chuck a hammer.");
		fire_bolt(GF_MISSILE, dir, damroll(1, plev));
	} else if (r <= 16) {
		msg_print("You chuck a poison bottle.");
		fire_bolt(GF_POIS, dir, damroll(1, plev));
	} else {
		msg_print("You chuck a bomb.");
		fire_ball(GF_FIRE, 0, d, 5);
		// The bomb also hurts the thrower, for one die with as many sides as the level.
		take_hit(damroll(1, plev), "a bomb");
	}
	return true;
}

// A stance byte and its announcement.
bool stance(byte &flag, cptr said)
{
	// Sets a plain flag, so repeating a stance does not stack. The constant true lets a case
	// return the call directly.
	msg_print(said);
	flag = 1;
	return true;
}

// The technique's effect; FALSE when a prompt was refused.
bool use_technique(int t)
{
	const int plev = p_ptr->lev;
	// At level 30 this is 30 with the class flag and 15 without; Hadouken passes 10 less, so 20 or
	// 5.
	const int beam = (cp_ptr->flags & CF_BEAM) ? plev : plev / 2;
	const int d = 5 * plev;
	switch (t) {
	case 0: teleport_player(10); break;
	case 1: power_heroism(); break;
	case 2: power_berserk(); break;
	case 3:
		// Capturing by reference is fine here because aimed runs the lambda before it returns,
		// while these locals still exist.
		return aimed([&](int dir) {
			fire_bolt_or_beam(beam - 10, GF_MISSILE, dir, damroll(3 + (plev - 1) / 5, 4));
		});
	case 4: umareru(); break;
	case 5:
		return aimed([plev](int dir) {
			msg_print("You scream out 'Kamehameha'!");
			fire_beam(GF_MANA, dir, 3 * plev);
		});
	case 6:
		msg_print("You jump up and flash gold.");
		fire_ball(GF_GRAVITY, 0, 0, 6);
		set_meter(p_ptr->c_meter + 2 * plev);
		break;
	case 7: return stance(p_ptr->bakusai_tengetsu, "You assume a Bakusai Tenketsu stance.");
	case 8:
		msg_print("A massive whirlwind spins around you!");
		// Scales with maximum rather than current hit points: 300 gives 100 damage even when the
		// player is badly hurt.
		fire_ball(GF_FORCE, 0, p_ptr->mhp / 3, 10);
		fire_ball(GF_GRAVITY, 0, 0, 10);
		break;
	case 9: power_haste(); break;
	// The setters take totals, so reuse extends the effect: level 30 adds 30 / 10 + 15 = 18 to
	// what is left.
	case 10: set_geneijin(p_ptr->geneijin + plev / 10 + 15); break;
	case 11: set_kaioken(p_ptr->kaioken + plev + 50); break;
	case 12: set_double_team(p_ptr->double_team + plev + 50); break;
	case 13: return the_world();
	case 14: return glittering_gold();
	case 15:
		// Ten beams of five times the level: the eight keypad directions plus 0 and 5, which name
		// no compass point.
		for (int dir = 0; dir <= 9; dir++) fire_beam(GF_PLASMA, dir, d);
		break;
	case 16: detect_all(); break;
	case 17:
		msg_print("You hear the sound of a train....");
		msg_print("number 235 will depart to Osaka shortly after 6:30...");
		p_ptr->super_punch = 1;
		break;
	case 18:
		fire_ball(GF_CONFUSION, 0, 0, 10);
		fire_ball(GF_SOUND, 0, 0, 10);
		break;
	case 19: set_defense(p_ptr->defense + plev + 50); break;
	case 20: set_ouroborous(p_ptr->ouroborous + plev / 5 + 10); break;
	case 21:
		// With the hands already glowing this prints nothing, yet the function still returns true
		// and the technique is paid for.
		if (!p_ptr->confusing) stance(p_ptr->confusing, "Your hands begin to glow.");
		break;
	case 22: return stance(p_ptr->elemental_aura, "Lightning clouds hover about you.");
	case 23: return stance(p_ptr->amaguri_ken, "You assume an Amaguri Ken stance.");
	case 24:
		msg_print("You run away...");
		teleport_player(100);
		break;
	case 25: return stance(p_ptr->cross_counter, "You assume a cross counter stance.");
	case 26: return stance(p_ptr->ume_shoryu, "You assume an Ume-Shoryu stance.");
	case 27:
		msg_print("You flop down in a submissive stance.");
		set_paralyzed(p_ptr->paralyzed + d);
		break;
	case 28:
		msg_print("You ride a huge lightning wave.");
		// Fired before the hop, so the ball is centred on the spot the player is leaving.
		fire_ball(GF_ELEC, 0, d, 5);
		teleport_player(5);
		break;
	case 29: return lucky_dip();
	// Reached by slot numbers outside the table. It still returns true, so the turn is spent.
	default: msg_print("Nothing happens"); break;
	}
	return true;
}

// Reads a timed state and ends it through its setter.
int end_state(s16b value, bool (*setter)(int))
{
	// The duration arrived by value, so clearing the player's field through the setter does not
	// disturb the number that is returned.
	const int was = value;
	setter(0);
	return was;
}

// Labels of the technique lists: a-t for the first twenty, A-T beyond.
char technique_label(int i) { return static_cast<char>(i < 20 ? 'a' + i : 'A' + (i - 20)); }

// The inverse of technique_label. It accepts up to T, which is 39, so a result can lie past the
// table or the slots and callers must still check it.
int label_index(char ch)
{
	if (ch >= 'a' && ch <= 't') return ch - 'a';
	if (ch >= 'A' && ch <= 'T') return ch - 'A' + 20;
	return -1;
}

// Twenty rows to a column, starting at row 2: entry 25 is labelled F and stands in row 7, column
// 30.
void show_listed(int i, cptr name) { put_str(format("[%c] %s", technique_label(i), name), i % 20 + 2, (i / 20) * 30); }

bool in_slots(int t)
{
	// Only the filled slots are searched; leftovers beyond the count do not block a technique.
	const int n = active_slots();
	return std::find(p_ptr->player_powers, p_ptr->player_powers + n, t) != p_ptr->player_powers + n;
}

// Checks neither argument: the caller must have validated both and raised max_powers to cover the
// slot.
void take_slot(int slot, int t)
{
	p_ptr->player_powers[slot] = static_cast<s16b>(t);
	msg_format("You have learned the technique of %s.", chi_warrior_powers[t]);
}

// All ten slots are full: the player picks the one the technique replaces.
void swap_into_full_slots(int t)
{
	Term_clear();
	// Uses the checked name lookup because a slot may hold a number that is no technique.
	for (int s = 0; s < active_slots(); s++) show_listed(s, technique_name(p_ptr->player_powers[s]));
	char ch = 0;
	if (!get_com("Swap for what? ", &ch)) return;
	const int slot = label_index(ch);
	if (slot < 0 || slot >= active_slots()) return;
	msg_print("Swapped.");
	p_ptr->player_powers[slot] = static_cast<s16b>(t);
}

}  // namespace

// Ends the listed states, good and bad, and turns their remaining time into one ball around the
// player. Each share is divided on its own, so remainders are lost: fast 14, hero 26 and poisoned
// 35 give 2 + 5 + 3 = 10. A new timed state needs its own line here to be spent.
void umareru()
{
	msg_print("You expel all current powers and ills into");
	msg_print("one giant energy ball.");
	player_type *p = p_ptr;
	long dam = 0;
	dam += end_state(p->fast, set_fast) / 5;
	dam += end_state(p->slow, set_slow) / 10;
	dam += end_state(p->blind, set_blind) / 10;
	dam += end_state(p->confused, set_confused) / 10;
	dam += end_state(p->afraid, set_afraid) / 10;
	dam += end_state(p->image, set_image) / 20;
	dam += end_state(p->poisoned, set_poisoned) / 10;
	dam += end_state(p->cut, set_cut) / 10;
	dam += end_state(p->stun, set_stun) / 10;
	dam += end_state(p->protevil, set_protevil) / 5;
	dam += end_state(p->invuln, set_invuln) / 5;
	dam += end_state(p->hero, set_hero) / 5;
	dam += end_state(p->shero, set_shero) / 5;
	dam += end_state(p->s_sayian, set_s_sayian) / 2;
	dam += end_state(p->wu_transform, set_wu_transform) * 10;
	dam += end_state(p->shield, set_shield) / 2;
	dam += end_state(p->blessed, set_blessed) / 5;
	dam += end_state(p->tim_invis, set_tim_invis) / 5;
	dam += end_state(p->tim_infra, set_tim_infra) / 5;
	dam += end_state(p->kekkai, set_kekkai) / 2;
	dam += end_state(p->geneijin, set_geneijin) * 5;
	dam += end_state(p->ouroborous, set_ouroborous) / 2;
	dam += end_state(p->oppose_acid, set_oppose_acid) / 5;
	dam += end_state(p->oppose_elec, set_oppose_elec) / 5;
	dam += end_state(p->oppose_fire, set_oppose_fire) / 5;
	dam += end_state(p->oppose_cold, set_oppose_cold) / 5;
	dam += end_state(p->oppose_pois, set_oppose_pois) / 5;
	dam += end_state(p->kaioken, set_kaioken) / 5;
	dam += end_state(p->double_team, set_double_team) / 5;
	// Long states add up past the 16-bit range; a stronger ball must not
	// turn into a negative one.
	fire_ball(GF_MANA, 0, static_cast<int>(std::min<long>(dam, 32767)), 5);
	// A fixed length that comes last, after the ball; paralysis is not among the states summed
	// above.
	set_paralyzed(4);
}

void do_cmd_chi_power()
{
	const int count = active_slots();
	if (count == 0) {
		msg_print("You have learned no techniques.");
		return;
	}
	// Sized for the largest count active_slots can return, so the loop cannot overrun it.
	power_menu_row rows[PY_MAX_POWERS];
	for (int i = 0; i < count; i++)
		rows[i] = {technique_name(p_ptr->player_powers[i]), technique_cost(p_ptr->player_powers[i])};
	const int i = power_menu_choose(rows, count, CHI_TECHNIQUES);
	if (i < 0) return;
	const int t = p_ptr->player_powers[i];
	const int cost = technique_cost(t);
	// Checked before the effect runs, so the later subtraction is covered. The mana must be there
	// even in the wu_transform state, which waives only the payment.
	if (cost > p_ptr->csp) {
		msg_print("You do not have enough mana to use that technique!.");
		return;
	}
	if (!use_technique(t)) return;
	// Tested after the effect, so umareru, which ends wu_transform, is charged even when it was
	// started in that state.
	if (!p_ptr->wu_transform) p_ptr->csp = static_cast<s16b>(p_ptr->csp - cost);
	p_ptr->update |= PU_BONUS;
	update_stuff();
	p_ptr->energy_use = 100;
	p_ptr->redraw |= PR_MANA;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

void do_cmd_swap_chi_warrior()
{
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	const int learned = static_cast<int>(std::count_if(std::begin(p_ptr->chi_powers), std::end(p_ptr->chi_powers),
							    [](byte b) { return b != 0; }));
	if (learned == 0) {
		msg_print("You don't have any powers to swap in");
		return;
	}
	screen_save();
	// Bracketed by the save and load because the editor clears the screen and returns from many
	// places; restoring here covers them all. No energy is spent on editing slots.
	swap_which_power(learned);
	screen_load();
}

void swap_which_power(int howmany)
{
	if (howmany == 0) {
		msg_print("You have no powers to swap in.");
		return;
	}
	Term_clear();
	// The label follows the technique number, not the position in the list, so unlearned
	// techniques leave gaps and a letter keeps its meaning.
	for (int t = 0; t < CHI_POWERS_MAX; t++)
		if (p_ptr->chi_powers[t]) show_listed(t, chi_warrior_powers[t]);
	char ch = 0;
	if (!get_com("Swap in which power? ", &ch)) return;
	const int t = label_index(ch);
	// The range test must stay first: an unknown key gives -1 and T gives 39, and neither may
	// index chi_powers.
	if (!is_technique(t) || !p_ptr->chi_powers[t]) return;
	const int filled = active_slots();
	if (filled == 0) {
		// Set outright rather than incremented, since a negative stored count also arrives here as
		// 0.
		p_ptr->max_powers = 1;
		take_slot(0, t);
		return;
	}
	// Tested before the slots grow or are swapped, which keeps a technique from filling two of
	// them.
	if (in_slots(t)) {
		msg_print("You already have this power.");
		return;
	}
	if (filled < PY_MAX_POWERS) {
		p_ptr->max_powers = static_cast<s16b>(filled + 1);
		take_slot(filled, t);
		return;
	}
	swap_into_full_slots(t);
}

void do_cmd_study_chi_warrior()
{
	if (p_ptr->blind || no_lite()) {
		msg_print("You cannot see!");
		return;
	}
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	item_tester_tval = TV_PARCHMENT;
	int item = 0;
	if (!get_item(&item, "Study which parchment? ", "You have no parchments that you can read.",
		      USE_INVEN | USE_FLOOR))
		return;
	object_type *o_ptr = item_object(item);
	const int t = o_ptr->sval;
	// Stops before anything is marked or used up, so such a parchment stays in the pack and no
	// turn passes.
	if (!is_technique(t)) {
		msg_print("You cannot learn anything from this parchment.");
		return;
	}
	if (p_ptr->chi_powers[t] == 1) {
		msg_print("You have already learned this power.");
		return;
	}
	p_ptr->chi_powers[t] = 1;
	msg_format("You have learned the power of %s.", chi_warrior_powers[t]);
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	// Must precede item_decrease: using up the last parchment can remove the object that o_ptr
	// points to.
	object_tried(o_ptr);
	p_ptr->window |= PW_INVEN | PW_EQUIP;
	item_decrease(item, 1);
	p_ptr->energy_use = 100;
	handle_stuff();
}
