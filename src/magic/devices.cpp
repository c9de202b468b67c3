// Staffs, wands, rods and activations.
//
// Guarantees: nothing is spent before the item (and an asked direction)
// is chosen; the turn is spent after that whatever happens; the device
// changed afterwards is the one the prompt named, split off its stack
// first, and a split-off device the pack cannot take lands at the
// player's feet instead of vanishing.
#include "magic/devices.h"

#include "files/options.h"
#include "magic/activation.h"
#include "magic/class_powers.h"
#include "magic/consumables.h"
#include "magic/effects.h"
#include "magic/object_area_magic.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "monsters/summon.h"
#include "objects/artifact.h"
#include "objects/desc.h"
#include "objects/ego.h"
#include "magic/enchant.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/direction.h"
#include "player/exp.h"
#include "player/look.h"
#include "player/player.h"
#include "player/target.h"
#include "player/timed.h"
#include "world/cave.h"
#include "world/info.h"
#include "world/view.h"

#include <algorithm>

namespace {

// The eight directions the all-round effects go, in their order.
constexpr int all_round[8] = {2, 8, 6, 4, 3, 1, 9, 7};

// Drops pending input after a failure, but only when the player has the flush_failure option on.
// The failure paths of the devices and of brand_bolts() call it just before printing their
// message.
void failure_flush()
{
	if (flush_failure) flush();
}

// Runs all five cures and reports whether at least one changed something. They are separate
// statements on purpose: chaining the calls with || would stop at the first cure that took effect
// and leave the remaining ailments in place.
bool cure_wounds_group()
{
	bool any = false;
	if (set_blind(0)) any = true;
	if (set_poisoned(0)) any = true;
	if (set_confused(0)) any = true;
	if (set_stun(0)) any = true;
	if (set_cut(0)) any = true;
	return any;
}

// The smaller cure that follows the big healing effects. As in cure_wounds_group(), both setters
// must run even when the first one already reported a change.
bool cure_stun_and_cut()
{
	bool any = false;
	if (set_stun(0)) any = true;
	if (set_cut(0)) any = true;
	return any;
}

// What the staffs, wands and rods share.
struct device_class {
	// Serves twice: as the filter for the item prompt, and in unstack() to tell rods, whose pval
	// is a timer, from staffs and wands, whose pval counts charges.
	byte tval;
	// Goes to get_item() together with none, the text for a player who has nothing suitable.
	cptr prompt;
	cptr none;
	cptr noun;          // "staff"
	cptr floor_refusal; // "You must first pick up the staffs."
	cptr failure;
};

// The staff, wand and rod commands share the helpers below and differ in these rows. Only the rod
// row is treated specially, in unstack().
constexpr device_class STAFF = {TV_STAFF, "Use which staff? ", "You have no staff to use.", "staff",
				"You must first pick up the staffs.", "You failed to use the staff properly."};
constexpr device_class WAND = {TV_WAND, "Aim which wand? ", "You have no wand to aim.", "wand",
			       "You must first pick up the wands.", "You failed to use the wand properly."};
constexpr device_class ROD = {TV_ROD, "Zap which rod? ", "You have no rod to zap.", "rod",
			      "You must first pick up the rods.", "You failed to use the rod properly."};

// The prompt and the floor-stack check; FALSE (no energy) when nothing
// usable was chosen.
bool choose_device(const device_class &dc, int *item)
{
	// The filter has to be set before get_item() runs, since the prompt takes no tval argument.
	item_tester_tval = dc.tval;
	if (!get_item(item, dc.prompt, dc.none, USE_INVEN | USE_FLOOR)) return false;
	// A negative item is a floor object. Floor stacks of two or more are refused because unstack()
	// splits pack stacks only; on the floor, one use would otherwise change the pval shared by the
	// whole pile.
	if (*item < 0 && item_object(*item)->number > 1) {
		msg_print(dc.floor_refusal);
		return false;
	}
	return true;
}

// Rolls for success and prints the failure text if the roll is lost. The callers set energy_use
// before calling this, so a failed attempt still costs the turn.
bool roll_or_say(int level, cptr failure)
{
	if (device_roll_succeeds(level)) return true;
	failure_flush();
	msg_print(failure);
	return false;
}

// A staff or wand found empty.
void found_empty(object_type *o_ptr, cptr noun)
{
	// Reached only after a successful skill roll, so a fumbled attempt never reveals that the
	// device is empty. IDENT_EMPTY records the discovery on the object, and the notice bits follow
	// because the changed mark can affect how the pack stacks and sorts.
	failure_flush();
	msg_format("The %s has no charges left.", noun);
	o_ptr->ident |= IDENT_EMPTY;
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN;
}

// Splits the used device off a pack stack; the slot now holding it.  A
// staff's or wand's spent charge and a rod's running timer go with the
// split-off one; the stack keeps its charges or is ready again.
int unstack(int item, const device_class &dc)
{
	// Must run after the caller has changed pval, because the single device is copied from the
	// stack with the new value. Three staffs with 5 charges: the caller lowers pval to 4, the copy
	// leaves with 4, and the remaining two go back to 5.
	object_type *o_ptr = item_object(item);
	// Floor objects and single devices stay where they are, already carrying their new pval.
	if (item < 0 || o_ptr->number <= 1) return item;
	object_type single = *o_ptr;
	single.number = 1;
	o_ptr->number--;
	// For a rod the copy has taken the running timer, so the rest of the stack is set back to 0,
	// which means ready.
	if (dc.tval == TV_ROD) o_ptr->pval = 0;
	else o_ptr->pval++;
	// The split-off device leaves the pack weight here. Nothing below adds it back: when the pack
	// has no room the device ends up on the floor and the lower total is right.
	p_ptr->total_weight -= single.weight;
	const s16b slot = inven_carry(&single);
	msg_format("You unstack your %s.", dc.noun);
	// A negative slot means the pack refused the device, so it is dropped at the player's grid.
	// The original item is returned because the rest of the stack is still there.
	if (slot < 0) {
		drop_near(&single, 0, p_ptr->py, p_ptr->px);
		return item;
	}
	return slot;
}

// Pack and equipment slots are zero or above; floor objects are passed around as negated floor
// indexes, so the sign is flipped back here.
void report_charges(int item)
{
	if (item >= 0) inven_item_charges(item);
	else floor_item_charges(-item);
}

}  // namespace

// One skill roll for staffs, wands, rods and activations. With skill 80 against level 30 the
// chance is 50, and 48 of 50 rolls succeed. Confusion halves the skill before the level is
// subtracted, leaving 10 and 8 successes in 10.
bool device_roll_succeeds(int level)
{
	int chance = p_ptr->skill_dev;
	if (p_ptr->confused) chance /= 2;
	// Levels above 50 count as 50, so very deep devices get no harder to use than that.
	chance -= std::min(level, 50);
	// Low skill still leaves a slim hope. At a chance of -10 the first roll passes once in 14,
	// then the chance is raised to 3 and the last line succeeds once in 3, or 1 in 42 overall.
	// Without this step rand_int() could be handed zero or a negative bound.
	if (chance < 3) {
		if (rand_int(4 - chance) != 0) return false;
		chance = 3;
	}
	return rand_int(chance) >= 2;
}

// Runs the effect for a staff sval and returns whether the player noticed it. Most multi-part
// cases collect their results in ident with separate statements, so a later part still runs after
// an earlier one was noticed. Charges are not touched here; do_cmd_use_staff() handles them.
bool staff_effect(int sval, bool *keep)
{
	*keep = false;
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	switch (sval) {
	case 0: {
		// With blindness resistance the && skips set_blind(), and only the darkening of the area
		// can then make the staff noticed.
		bool ident = !p_ptr->resist_blind && set_blind(p_ptr->blind + 4 + rand_int(5));
		if (unlite_area(10, 3)) ident = true;
		return ident;
	}
	case 1: return set_slow(p_ptr->slow + 16 + rand_int(30));
	case 2: return speed_monsters();
	case 3: return summon_while(py, px, 4, SUMMON_ANY);
	case 4: teleport_player(100); return true;
	// A cancelled identify sets keep, so the charge is saved. The case still returns true, so the
	// kind becomes known even then.
	case 5: *keep = !ident_spell(); return true;
	case 6:
		// With no curse lifted the staff stays unnoticed and prints nothing. The glow needs sight,
		// but a blind player still learns the staff from the removal itself.
		if (!remove_curse()) return false;
		if (!p_ptr->blind) msg_print("The staff glows blue for a moment...");
		return true;
	case 7:
		if (!p_ptr->blind) msg_print("The end of the staff glows brightly...");
		for (int d : all_round) lite_line(d);
		return true;
	case 8: return lite_area(damroll(2, 8), 2);
	case 9: map_area(); return true;
	case 10: {
		bool ident = detect_treasure();
		if (detect_objects_gold()) ident = true;
		return ident;
	}
	case 11: return detect_objects_normal();
	case 12: return detect_traps();
	case 13: {
		bool ident = detect_doors();
		if (detect_stairs()) ident = true;
		return ident;
	}
	case 14: return detect_monsters_invis();
	case 15: return detect_monsters_evil();
	// The dice give 2 to 16 points, so from 160 maximum hit points on the tenth is at least as
	// good: at 300 it heals 30.
	case 16: return hp_player(std::max(damroll(2, 8), p_ptr->mhp / 10));
	case 17: return cure_wounds_group();
	case 18: {
		// Heals 70% of the maximum but at least 300. With 500 maximum hit points that is 350; with
		// 400 the share is only 280, so 300 applies.
		bool ident = hp_player(std::max(7 * p_ptr->mhp / 10, 300));
		if (cure_stun_and_cut()) ident = true;
		return ident;
	}
	case 19: {
		bool ident = do_res_stat(A_INT);
		if (restore_mana_full()) ident = true;
		return ident;
	}
	case 20: return sleep_monsters();
	case 21: return slow_monsters();
	case 22: return haste_from_item(16 + rand_int(30));
	case 23: probing(); return true;
	case 24: return dispel_evil(60);
	case 25: return dispel_monsters(120);
	case 26: {
		bool ident = dispel_evil(120);
		// Adds to any protection still running: 1 to 25 turns plus three per player level, so 61
		// to 85 turns at level 20.
		if (set_protevil(p_ptr->protevil + 1 + rand_int(25) + 3 * p_ptr->lev)) ident = true;
		if (set_poisoned(0)) ident = true;
		if (set_afraid(0)) ident = true;
		if (hp_player(50)) ident = true;
		if (cure_stun_and_cut()) ident = true;
		return ident;
	}
	case 27: genocide(); return true;
	case 28: earthquake(py, px, 10); return true;
	case 29: destroy_area(py, px, 15, true); return true;
	// An unknown sval is not noticed, and keep stays false, so the staff still loses its charge.
	default: return false;
	}
}

// Runs the effect for a wand sval in the chosen direction. Effects aimed at a monster, trap or
// door pass on whether something visible happened; bolts, balls and the light beam count as
// noticed whatever they hit.
bool wand_effect(int sval, int dir)
{
	switch (sval) {
	case 0: return heal_monster(dir);
	case 1: return speed_monster(dir);
	case 2: return clone_monster(dir);
	case 3: return teleport_monster(dir);
	case 4: return disarm_trap(dir);
	case 5: return destroy_door(dir);
	case 6: return wall_to_mud(dir);
	case 7:
		msg_print("A line of blue shimmering light appears.");
		lite_line(dir);
		return true;
	case 8: return sleep_monster(dir);
	case 9: return slow_monster(dir);
	case 10: return confuse_monster(dir, 10);
	case 11: return fear_monster(dir, 10);
	case 12: return drain_life(dir, 75);
	case 13: return poly_monster(dir);
	case 14: fire_ball(GF_POIS, dir, 12, 2); return true;
	case 15: fire_bolt_or_beam(20, GF_MISSILE, dir, damroll(2, 6)); return true;
	case 16: fire_bolt_or_beam(20, GF_ACID, dir, damroll(5, 8)); return true;
	case 17: fire_bolt_or_beam(20, GF_ELEC, dir, damroll(3, 8)); return true;
	case 18: fire_bolt_or_beam(20, GF_FIRE, dir, damroll(6, 8)); return true;
	case 19: fire_bolt_or_beam(20, GF_COLD, dir, damroll(3, 8)); return true;
	case 20: fire_ball(GF_ACID, dir, 60, 2); return true;
	case 21: fire_ball(GF_ELEC, dir, 32, 2); return true;
	case 22: fire_ball(GF_FIRE, dir, 72, 2); return true;
	case 23: fire_ball(GF_COLD, dir, 48, 2); return true;
	// Picks one of the svals 0 to 23 and runs it through this same function. The bound of 24 keeps
	// it from choosing itself, so the recursion is one level deep; raising it would allow endless
	// nesting.
	case 24: return wand_effect(rand_int(24), dir);
	case 25: return drain_life(dir, 125);
	case 26: fire_ball(GF_FIRE, dir, 100, 3); return true;
	case 27: fire_ball(GF_COLD, dir, 80, 3); return true;
	case 28: {
		// The two tables are parallel and share one index, so each element keeps its own damage:
		// pick 1 is electricity at 80, pick 4 poison at 60. The draw of 5 must match their length.
		static constexpr int types[5] = {GF_ACID, GF_ELEC, GF_FIRE, GF_COLD, GF_POIS};
		static constexpr int dams[5] = {100, 80, 100, 80, 60};
		const int pick = randint(5) - 1;
		fire_ball(types[pick], dir, dams[pick], 3);
		return true;
	}
	default: return false;
	}
}

// Runs the effect for a rod sval and hands back its recharge time for do_cmd_zap_rod() to store.
// Svals below 12 ignore dir. An sval without a case, 12 among them, falls to the default with a
// recharge of 0, so the rod is ready again at once.
bool rod_effect(int sval, int dir, bool *unused, s16b *recharge)
{
	*unused = false;
	*recharge = 0;
	// Each case calls this before its effect, so the time is set whichever return is taken. The
	// values must fit an s16b; the largest here is 999.
	auto charge = [recharge](int turns) { *recharge = static_cast<s16b>(turns); };
	switch (sval) {
	case 0: charge(50); return detect_traps();
	case 1: {
		charge(70);
		bool ident = detect_doors();
		if (detect_stairs()) ident = true;
		return ident;
	}
	// Cancelling the identify marks the rod unused, and the caller then discards the 10 turns set
	// here.
	case 2: charge(10); *unused = !ident_spell(); return true;
	case 3: charge(60); set_recall(); return true;
	case 4: charge(30); return lite_area(damroll(2, 8), 2);
	case 5: charge(99); map_area(); return true;
	case 6: charge(99); detect_all(); return true;
	case 7: charge(50); probing(); return true;
	case 8: charge(999); return cure_wounds_group();
	case 9: {
		charge(999);
		bool ident = hp_player(500);
		if (cure_stun_and_cut()) ident = true;
		return ident;
	}
	case 10: {
		charge(999);
		bool ident = restore_level();
		// Tries each stat from A_STR to A_CHR even after one was restored; the rod is noticed if
		// the level or at least one stat came back.
		for (int i = A_STR; i <= A_CHR; i++)
			if (do_res_stat(i)) ident = true;
		return ident;
	}
	case 11: charge(99); return haste_from_item(16 + rand_int(30));
	case 13: charge(25); return teleport_monster(dir);
	case 14: charge(30); return disarm_trap(dir);
	case 15:
		charge(9);
		msg_print("A line of blue shimmering light appears.");
		lite_line(dir);
		return true;
	case 16: charge(18); return sleep_monster(dir);
	case 17: charge(20); return slow_monster(dir);
	case 18: charge(23); return drain_life(dir, 75);
	case 19: charge(25); return poly_monster(dir);
	case 20: charge(12); fire_bolt_or_beam(10, GF_ACID, dir, damroll(6, 8)); return true;
	case 21: charge(11); fire_bolt_or_beam(10, GF_ELEC, dir, damroll(3, 8)); return true;
	case 22: charge(15); fire_bolt_or_beam(10, GF_FIRE, dir, damroll(8, 8)); return true;
	case 23: charge(13); fire_bolt_or_beam(10, GF_COLD, dir, damroll(5, 8)); return true;
	case 24: charge(27); fire_ball(GF_ACID, dir, 60, 2); return true;
	case 25: charge(23); fire_ball(GF_ELEC, dir, 32, 2); return true;
	case 26: charge(30); fire_ball(GF_FIRE, dir, 72, 2); return true;
	case 27: charge(25); fire_ball(GF_COLD, dir, 48, 2); return true;
	default: return false;
	}
}

void do_cmd_use_staff()
{
	// The order of steps matters: choosing is free, then the turn is spent, then come the skill
	// roll, the charge check and the effect. The charge is taken off only after the effect, and
	// the stack is split last.
	int item = 0;
	if (!choose_device(STAFF, &item)) return;
	object_type *o_ptr = item_object(item);
	p_ptr->energy_use = 100;
	if (!roll_or_say(k_info[o_ptr->k_idx].level, STAFF.failure)) return;
	// Checked after the skill roll, so trying an empty staff costs a turn and may fail before the
	// player finds out.
	if (o_ptr->pval <= 0) {
		found_empty(o_ptr, STAFF.noun);
		return;
	}
	sound(MSG_ZAP);
	// Saved before the effect, because o_ptr may no longer point at the staff afterwards.
	const s16b k_idx = o_ptr->k_idx;
	bool keep = false;
	const bool noticed = staff_effect(o_ptr->sval, &keep);
	// A blank object carrying only the kind stands in for the staff, so the kind can still be
	// learned when the staff itself was moved or destroyed by its own effect.
	object_type learned{};
	learned.k_idx = k_idx;
	learn_by_use(&learned, noticed);
	// The effect may have moved or destroyed floor objects.
	o_ptr = item_object(item);
	// If the slot now holds another kind, nothing is charged, so an unrelated object never loses
	// pval. A kept staff also leaves here, before the charge and the split.
	if (keep || o_ptr->k_idx != k_idx) return;
	o_ptr->pval--;
	// The split-off staff may land in a new slot, so the report has to use the returned index and
	// not the one from the prompt.
	item = unstack(item, STAFF);
	report_charges(item);
}

void do_cmd_aim_wand()
{
	int item = 0;
	if (!choose_device(WAND, &item)) return;
	int dir = 0;
	// Asked before energy_use is set, so cancelling the direction costs neither turn nor charge.
	if (!get_aim_dir(&dir)) return;
	object_type *o_ptr = item_object(item);
	p_ptr->energy_use = 100;
	if (!roll_or_say(k_info[o_ptr->k_idx].level, WAND.failure)) return;
	if (o_ptr->pval <= 0) {
		found_empty(o_ptr, WAND.noun);
		return;
	}
	sound(MSG_ZAP);
	const s16b k_idx = o_ptr->k_idx;
	const bool noticed = wand_effect(o_ptr->sval, dir);
	object_type learned{};
	learned.k_idx = k_idx;
	learn_by_use(&learned, noticed);
	// Fetched again and compared by kind for the same reason as with staffs: a ball or bolt may
	// have disturbed the floor object that was aimed.
	o_ptr = item_object(item);
	if (o_ptr->k_idx != k_idx) return;
	o_ptr->pval--;
	item = unstack(item, WAND);
	report_charges(item);
}

void do_cmd_zap_rod()
{
	int item = 0;
	if (!choose_device(ROD, &item)) return;
	object_type *o_ptr = item_object(item);
	int dir = 0;
	// Known rods below sval 12 need no direction and run with dir 0. An unknown rod always asks,
	// so the prompt does not give away which sort it is.
	if ((o_ptr->sval >= 12 || !object_aware_p(o_ptr)) && !get_aim_dir(&dir)) return;
	p_ptr->energy_use = 100;
	if (!roll_or_say(k_info[o_ptr->k_idx].level, ROD.failure)) return;
	// A rod's pval is its remaining recharge time, and 0 means ready. The check follows the skill
	// roll and the spent energy, so zapping a charging rod wastes the turn.
	if (o_ptr->pval != 0) {
		failure_flush();
		msg_print("The rod is still charging.");
		return;
	}
	sound(MSG_ZAP);
	const s16b k_idx = o_ptr->k_idx;
	bool unused = false;
	s16b recharge_time = 0;
	const bool noticed = rod_effect(o_ptr->sval, dir, &unused, &recharge_time);
	object_type learned{};
	learned.k_idx = k_idx;
	learn_by_use(&learned, noticed);
	o_ptr = item_object(item);
	if (o_ptr->k_idx != k_idx) return;
	// The new timer has to be in place before unstack(), which copies it to the single rod and
	// resets the others. From three ready rods, zapping one leaves two ready and one charging.
	o_ptr->pval = unused ? 0 : recharge_time;
	if (unused) return;
	// The returned slot is not needed, since rods have no charge count to report.
	unstack(item, ROD);
}

bool item_tester_hook_activate(const object_type *o_ptr)
{
	// An object that is not fully known is left out of the prompt, so its ability to activate is
	// not disclosed. Only the third flag word matters below; the other two are fetched because
	// object_flags() fills all three.
	if (!object_known_p(o_ptr)) return false;
	u32b f1 = 0;
	u32b f2 = 0;
	u32b f3 = 0;
	object_flags(o_ptr, &f1, &f2, &f3);
	return (f3 & TR3_ACTIVATE) != 0;
}

namespace {

// The texts of the artifact activations; an empty text means none, a text
// without "%s" does not name the object.  aim: a direction is asked after
// the text.
struct activation_row {
	cptr text;
	cptr second;
	bool aim;
};

// Indexed directly by activation number, so the rows must stay in the order of the ACT_ constants,
// and a new constant needs its row at the matching place. Missing rows would still compile,
// leaving a null text; surplus rows would not.
constexpr activation_row activation_rows[ACT_MAX] = {
	{"The %s wells with clear light...", nullptr, false},
	{"The %s shines brightly...", nullptr, false},
	{"The %s glows a deep green...", nullptr, false},
	{"The %s lets out a shrill wail...", nullptr, false},
	{"The %s floods the area with goodness...", nullptr, false},
	{"Your %s glows deep blue...", "You feel a warm tingling inside...", false},
	{"Your %s glows a bright white...", "You feel much better...", false},
	{"Your %s radiates deep purple...", nullptr, false},
	{"Your %s glows bright green...", nullptr, false},
	{"The %s glows brightly...", nullptr, false},
	{"Your %s is covered in fire...", nullptr, true},
	{"Your %s rages in fire...", nullptr, true},
	{"The %s glows deep red...", nullptr, true},
	{"Your %s is covered in frost...", nullptr, true},
	{"Your %s is covered in frost...", nullptr, true},
	{"You feel a rush of wind...", nullptr, true},
	{"Your %s glows a pale blue...", nullptr, true},
	{"The %s glows bright white...", nullptr, true},
	{"Your %s is covered in acid...", nullptr, true},
	{"Your %s glows bright yellow...", nullptr, false},
	{"Your %s glows deep blue...", nullptr, false},
	{"Your %s is covered in sparks...", nullptr, true},
	{"The %s glows deep blue...", nullptr, true},
	{"Your %s glows deep blue...", nullptr, false},
	{"Your %s lets out a long, shrill note...", nullptr, false},
	{"Your %s glows yellow...", nullptr, false},
	{"You commit ritual suicide...", nullptr, false},
	{"Your %s glows black...", nullptr, true},
	{"The %s glows intensely black...", nullptr, true},
	{"Your %s is surrounded by lightning...", nullptr, false},
	{"Your %s glows many colours...", nullptr, false},
	{"Your %s twists space around you...", nullptr, false},
	{"Your %s glows bright red...", nullptr, false},
	{"Your %s glows bright white...", "An image forms in your mind...", false},
	{"Your %s glows many colours...", nullptr, false},
	{"Your %s twists space around you...", nullptr, false},
	{"Your %s glows a deep red...", nullptr, false},
	{"Your %s glows extremely brightly...", nullptr, true},
	{"Your %s grows magical spikes...", nullptr, true},
	{"Your %s glows deep blue...", nullptr, false},
	{"The dungeon goes black...", nullptr, false},
	{"Your %s pulsates...", nullptr, true},
	{"Your %s glows deep red...", nullptr, true},
	{"Your %s glows soft white...", nullptr, false},
	{"Your %s glows in scintillating colours...", nullptr, true},
	{"Your %s glows brightly...", nullptr, false},
	{"Your %s glows deep red...", nullptr, false},
	{"Your partially unsheath your %s...", nullptr, false},
};

// Extends all five resistances beyond what is still running, each with its own roll, so they can
// end at different times. A base of 51 and spread of 50 adds 51 to 100 turns; 21 and 20 adds 21 to
// 40.
void raise_oppositions(int base, int spread)
{
	set_oppose_acid(p_ptr->oppose_acid + base + rand_int(spread));
	set_oppose_elec(p_ptr->oppose_elec + base + rand_int(spread));
	set_oppose_fire(p_ptr->oppose_fire + base + rand_int(spread));
	set_oppose_cold(p_ptr->oppose_cold + base + rand_int(spread));
	set_oppose_pois(p_ptr->oppose_pois + base + rand_int(spread));
}

void bizarre_things(int dir)
{
	// Out of ten outcomes, two harm the player, one hits monsters with a strong dispel, three fire
	// a mana ball and four a mana bolt. The direction matters only for the last two groups.
	const int roll = randint(10);
	if (roll <= 2) {
		msg_print("You are surrounded by a malignant aura.");
		for (int i = A_STR; i <= A_CHR; i++) dec_stat(i, 50, true);
		p_ptr->exp -= p_ptr->exp / 4;
		p_ptr->max_exp -= p_ptr->exp / 4;
		// The experience was changed directly above, so the level that depends on it has to be
		// worked out again.
		check_experience();
	} else if (roll == 3) {
		msg_print("You are surrounded by a powerful aura.");
		dispel_monsters(1000);
	} else if (roll <= 6) {
		fire_ball(GF_MANA, dir, 300, 3);
	} else {
		fire_bolt(GF_MANA, dir, 250);
	}
}

void brand_bolts()
{
	item_tester_tval = TV_BOLTS;
	int item = 0;
	if (!get_item(&item, "Enchant which bolts? ", "You have no bolts to brand.", USE_INVEN | USE_FLOOR)) return;
	object_type *o_ptr = item_object(item);
	// Bolts that are already an artifact or an ego item, or are cursed or broken, cannot be
	// branded; this keeps name2 from overwriting an existing ego.
	if (o_ptr->name1 || o_ptr->name2 || (o_ptr->ident & (IDENT_CURSED | IDENT_BROKEN))) {
		failure_flush();
		msg_print("The fiery enchantment failed.");
		return;
	}
	msg_print("Your bolts are covered in a fiery aura!");
	// The whole chosen stack becomes fire bolts, as nothing is split off here. The hit and damage
	// enchantment that follows gets a strength of 4 to 6.
	o_ptr->name2 = EGO_FIRE_BOLTS;
	enchant(o_ptr, 4 + rand_int(3), ENCH_TOHIT | ENCH_TODAM);
}

// One artifact activation; FALSE when a prompt of it was cancelled, so no
// timeout is set.
bool activate_artifact(int act, cptr name)
{
	// Guards the table lookup below. An activation number out of range does nothing but still
	// returns true, so the caller sets the artifact's timeout.
	if (act < 0 || act >= ACT_MAX) return true;
	const activation_row &row = activation_rows[act];
	msg_format(row.text, name);
	if (row.second) msg_print(row.second);
	int dir = 0;
	// The text is already printed when the direction is asked. Cancelling spares the artifact its
	// timeout, but the turn was spent in do_cmd_activate().
	if (row.aim && !get_aim_dir(&dir)) return false;

	switch (act) {
	case ACT_ILLUMINATION: lite_area(damroll(2, 15), 3); break;
	case ACT_MAGIC_MAPPING: map_area(); break;
	case ACT_CLAIRVOYANCE:
		wiz_lite();
		detect_traps();
		detect_doors();
		detect_stairs();
		break;
	case ACT_PROTECTION_FROM_EVIL:
		set_protevil(p_ptr->protevil + 1 + rand_int(25) + 3 * p_ptr->lev);
		break;
	case ACT_DISPEL_EVIL_X5: dispel_evil(5 * p_ptr->lev); break;
	case ACT_HEAL_500: hp_player(500); set_cut(0); break;
	case ACT_HEAL_1000: hp_player(1000); set_cut(0); break;
	case ACT_CURE_WOUNDS_4D7:
		hp_player(std::max(damroll(4, 8), p_ptr->mhp / 5));
		// Halves the cut and takes off another 50: a cut of 300 becomes 100, and one of 101 or
		// less gives zero or a negative value.
		set_cut(p_ptr->cut / 2 - 50);
		break;
	case ACT_HASTE_SELF_20_D20_TURNS: haste_from_item(21 + rand_int(20)); break;
	case ACT_HASTE_SELF_75_D75_TURNS: haste_from_item(76 + rand_int(75)); break;
	case ACT_FIRE_BOLT_9D8: fire_bolt(GF_FIRE, dir, damroll(9, 8)); break;
	case ACT_FIRE_BALL_72: fire_ball(GF_FIRE, dir, 72, 2); break;
	case ACT_LARGE_FIRE_BALL_120: fire_ball(GF_FIRE, dir, 120, 3); break;
	case ACT_FROST_BOLT_6D8: fire_bolt(GF_COLD, dir, damroll(6, 8)); break;
	case ACT_FROST_BALL_48: fire_ball(GF_COLD, dir, 48, 2); break;
	case ACT_FROST_BALL_100: fire_ball(GF_FORCE, dir, 100, 2); break;
	case ACT_FROST_BOLT_12D8: fire_bolt(GF_COLD, dir, damroll(12, 8)); break;
	case ACT_TYPHOONS_100: fire_ball(GF_COLD, dir, 200, 3); break;
	case ACT_ACID_BOLT_5D8: fire_bolt(GF_ACID, dir, damroll(5, 8)); break;
	case ACT_RECHARGE_ITEM_I: recharge(60); break;
	case ACT_SLEEP_II: sleep_monsters_touch(); break;
	case ACT_LIGHTNING_BOLT_4D8: fire_bolt(GF_ELEC, dir, damroll(4, 8)); break;
	case ACT_LARGE_LIGHTNING_BALL_250: fire_ball(GF_ELEC, dir, 250, 3); break;
	case ACT_GENOCIDE: genocide(); break;
	case ACT_MASS_GENOCIDE: mass_genocide(); break;
	// The one activation in this switch that can itself return false, so an abandoned identify
	// leaves the artifact ready for use.
	case ACT_IDENTIFY: if (!ident_spell()) return false; break;
	case ACT_SEPPUKU: take_hit(6000, "Honorable suicide"); break;
	case ACT_DRAIN_LIFE_120: drain_life(dir, 120); break;
	case ACT_BIZARRE_THINGS: bizarre_things(dir); break;
	case ACT_STAR_BALL_150:
		for (int d : all_round) fire_ball(GF_ELEC, d, 150, 3);
		break;
	case ACT_BERSERK_RAGE_BLESS_AND_RESISTANCE:
		hp_player(30);
		set_afraid(0);
		set_shero(p_ptr->shero + 51 + rand_int(50));
		set_blessed(p_ptr->blessed + 51 + rand_int(50));
		raise_oppositions(51, 50);
		break;
	case ACT_PHASE_DOOR: teleport_player(10); break;
	case ACT_DOOR_AND_TRAP_DESTRUCTION: destroy_doors_touch(); break;
	case ACT_DETECTION: detect_all(); break;
	case ACT_RESISTANCE_20_D20_TURNS: raise_oppositions(21, 20); break;
	case ACT_TELEPORT: teleport_player(100); break;
	case ACT_RESTORE_LIFE_LEVELS: restore_level(); break;
	case ACT_MAGIC_MISSILE_2D6: fire_bolt(GF_MISSILE, dir, damroll(2, 6)); break;
	case ACT_A_MAGICAL_ARROW_150: fire_bolt(GF_ARROW, dir, 150); break;
	case ACT_REMOVE_FEAR_AND_CURE_POISON: set_afraid(0); set_poisoned(0); break;
	case ACT_SHI_O_OSONERU_KOKORO_NARI_200: fire_ball(GF_HOLY_ORB, 0, 200, 1); break;
	case ACT_STONE_TO_MUD: wall_to_mud(dir); break;
	case ACT_TELEPORT_AWAY: teleport_monster(dir); break;
	case ACT_WORD_OF_RECALL: set_recall(); break;
	case ACT_CONFUSE_MONSTER: confuse_monster(dir, 20); break;
	case ACT_PROBING: probing(); break;
	case ACT_FIRE_BRANDING_OF_BOLTS: brand_bolts(); break;
	case ACT_IAI_120: fire_ball(GF_MISSILE, 0, 120, 1); break;
	default: break;
	}
	return true;
}

struct breath_row {
	int sval;
	int dam;
	// Base of the recharge time: the armour rests for n plus 0 to n - 1 turns, so 450 gives 450 to
	// 899.
	int n;
};

constexpr breath_row breath_rows[] = {
	{DRAGON_BREATH_ACID, 130, 450},   {DRAGON_BREATH_ELEC, 100, 450},
	{DRAGON_BREATH_COLD, 110, 450},   {DRAGON_BREATH_FIRE, 200, 450},
	{DRAGON_BREATH_POIS, 150, 450},   {DRAGON_BREATH_MULTI, 250, 225},
	{DRAGON_BREATH_LITE_DARK, 200, 300}, {DRAGON_BREATH_SOUND_SHARDS, 230, 300},
	{DRAGON_BREATH_CONF, 120, 450},   {DRAGON_BREATH_SOUND, 130, 450},
	{DRAGON_BREATH_CHAOS_DISEN, 220, 300}, {DRAGON_BREATH_BALANCE, 250, 300},
	{DRAGON_BREATH_ELEMENTS, 300, 300},
};

struct element {
	// The projection type for fire_ball(); word is the matching text for the message.
	int typ;
	cptr word;
};

// The element of a breath: fixed, or drawn for the random ones.
element breath_element(int sval)
{
	// The random breaths draw evenly from these tables. Each rand_int() bound below must equal the
	// length of its table, or some entries are never drawn or the read runs past the end.
	static constexpr element multi[5] = {{GF_FIRE, "fire"}, {GF_ELEC, "lightning"}, {GF_COLD, "frost"},
					     {GF_ACID, "acid"}, {GF_POIS, "poison gas"}};
	static constexpr element lite_dark[2] = {{GF_LITE, "light"}, {GF_DARK, "darkness"}};
	static constexpr element sound_shards[2] = {{GF_SHARDS, "shards"}, {GF_SOUND, "sound"}};
	static constexpr element chaos_disen[2] = {{GF_DISENCHANT, "disenchantment"}, {GF_CHAOS, "chaos"}};
	static constexpr element balance[4] = {{GF_SHARDS, "shards"}, {GF_CHAOS, "chaos"},
					       {GF_DISENCHANT, "disenchantment"}, {GF_SOUND, "sound"}};
	switch (sval) {
	case DRAGON_BREATH_ACID: return {GF_ACID, "acid"};
	case DRAGON_BREATH_ELEC: return {GF_ELEC, "lightning"};
	case DRAGON_BREATH_COLD: return {GF_COLD, "frost"};
	case DRAGON_BREATH_FIRE: return {GF_FIRE, "fire"};
	case DRAGON_BREATH_POIS: return {GF_POIS, "poison gas"};
	case DRAGON_BREATH_MULTI: return multi[rand_int(5)];
	case DRAGON_BREATH_LITE_DARK: return lite_dark[rand_int(2)];
	case DRAGON_BREATH_SOUND_SHARDS: return sound_shards[rand_int(2)];
	case DRAGON_BREATH_CONF: return {GF_CONFUSION, "confusion"};
	case DRAGON_BREATH_SOUND: return {GF_SOUND, "sound"};
	case DRAGON_BREATH_CHAOS_DISEN: return chaos_disen[rand_int(2)];
	case DRAGON_BREATH_BALANCE: return balance[rand_int(4)];
	// DRAGON_BREATH_ELEMENTS, the only sval in breath_rows without a case of its own, ends up
	// here.
	default: return {GF_MISSILE, "the elements"};
	}
}

// The breath of dragon armour; FALSE when the direction was cancelled.
bool dragon_breath(object_type *o_ptr)
{
	int dir = 0;
	// Asked before anything changes, so a cancelled breath leaves the armour without a timeout,
	// although the turn is already spent.
	if (!get_aim_dir(&dir)) return false;
	for (const breath_row &row : breath_rows) {
		if (row.sval != o_ptr->sval) continue;
		// Drawn once and kept, so the message and the ball name the same element even for the
		// random breaths.
		const element e = breath_element(row.sval);
		msg_format("You breathe %s.", e.word);
		fire_ball(e.typ, dir, row.dam, 2);
		o_ptr->timeout = static_cast<s16b>(row.n + rand_int(row.n));
		break;
	}
	p_ptr->window |= PW_INVEN | PW_EQUIP;
	return true;
}

}  // namespace

void do_cmd_activate()
{
	// Limits the prompt to known objects with the activation flag, and USE_EQUIP limits it further
	// to worn ones.
	item_tester_hook = item_tester_hook_activate;
	int item = 0;
	if (!get_item(&item, "Activate which item? ", "You have nothing to activate.", USE_EQUIP)) return;
	object_type *o_ptr = item_object(item);
	p_ptr->energy_use = 100;
	// The upper bound protects the a_info lookups. An object whose name1 lies outside the table is
	// handled by its kind instead, for the level as well as for the effect.
	const bool artifact = o_ptr->name1 && o_ptr->name1 < z_info->a_max;
	const int level = artifact ? a_info[o_ptr->name1].level : k_info[o_ptr->k_idx].level;
	if (!roll_or_say(level, "You failed to activate it properly.")) return;
	// A non-zero timeout means it is still recharging. As with rods, this shows only after a won
	// skill roll and costs the turn.
	if (o_ptr->timeout) {
		msg_print("It whines, glows and fades...");
		return;
	}
	message(MSG_ZAP, 0, "You activate it...");

	// Artifacts are handled first, so an artifact dragon armour uses its own activation and not
	// the breath of its kind.
	if (artifact) {
		const artifact_type &a = a_info[o_ptr->name1];
		char o_name[OBJECT_DESC_MAX];
		object_desc(o_name, sizeof(o_name), o_ptr, 0, 0);
		if (!activate_artifact(a.activation, o_name)) return;
		// Without a randtime no roll is made. Only the low byte of the roll counts, so the random
		// part stays within 0 to 255 turns.
		const int r = a.randtime ? (randint(a.randtime) & 0xFF) : 0;
		o_ptr->timeout = static_cast<s16b>(a.time + r);
		p_ptr->window |= PW_INVEN | PW_EQUIP;
		return;
	}
	if (o_ptr->tval == TV_DRAGON_SCALE_MAIL) {
		dragon_breath(o_ptr);
		return;
	}
	msg_print("Oops.  That object cannot be activated.");
}

// Gives a costume the race of a targeted monster. False means that no costume was changed, through
// a cancelled prompt or a bad target. It sets no energy_use itself.
bool do_cmd_create_costume()
{
	if (!target_set_interactive(TARGET_KILL)) return false;
	const int ty = p_ptr->target_row;
	const int tx = p_ptr->target_col;
	// The target may be a bare grid, so the square must be in bounds and hold a monster; an index
	// of 0 or below is not one.
	if (!in_bounds(ty, tx) || cave_m_idx[ty][tx] <= 0) {
		msg_print("Target is not a valid monster.");
		return false;
	}
	item_tester_tval = TV_COSTUME;
	int item = 0;
	if (!get_item(&item, "Use which costume? ", "You have no costume to use.", USE_EQUIP | USE_INVEN | USE_FLOOR))
		return false;
	msg_print("You attempt to make a costume...");
	object_type *o_ptr = item_object(item);
	const int who = p_ptr->target_who;
	// Prefers the monster the targeting recorded, provided its index is in range and its entry
	// still has a race; otherwise it takes the monster on the targeted square.
	const int m_idx = (who > 0 && who < m_max && m_list[who].r_idx) ? who : cave_m_idx[ty][tx];
	// The costume keeps the monster's race in pval, and the worn case below reads it from there.
	o_ptr->pval = m_list[m_idx].r_idx;
	// A costume already being worn changes the player at once, so the form, its powers and the
	// bonuses must be refreshed. One in the pack or on the floor only stores the new race.
	if (item == INVEN_ABOUT) {
		p_ptr->mimic_idx = o_ptr->pval;
		extract_mimic_powers(&r_info[o_ptr->pval]);
		p_ptr->update |= PU_BONUS;
	}
	return true;
}
