// The terrain commands: doors, locks, bashing, spikes, disarming, chests,
// tunnels, the alter command and the staircases.
//
// Every command reads and changes only grids inside the level, and a
// direction outside 1..9 is never turned into a grid.
#include "player/dungeon_cmds.h"

#include "files/options.h"
#include "objects/generate.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "player/attack.h"
#include "player/chests.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/stat_tables.h"
#include "player/timed.h"
#include "player/direction.h"
#include "player/move.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"
#include "world/map.h"
#include "world/view.h"

namespace {

// ---- The shared command pattern -------------------------------------------

// Lock picking and disarming are delicate: darkness or blindness, and then
// confusion or hallucination, each leave a tenth of the skill.
int reduced_task_skill(int skill)
{
	// Whole-number division, and the two cuts stack: 45 drops to 4 when blind, and to 0 when also
	// confused. Callers must therefore cope with a skill of 0.
	if (p_ptr->blind || no_lite()) skill /= 10;
	if (p_ptr->confused || p_ptr->image) skill /= 10;
	return skill;
}

// A direction becomes the grid it points at from the player; a stored
// direction from a replayed command may be anything, so it is checked.
bool dir_to_grid(int dir, int *y, int *x)
{
	// This check comes before ddy and ddx are indexed. y and x are written only once the grid is
	// known to lie in the level, so a refusal leaves the caller's values alone.
	if (dir < 1 || dir > 9) return false;
	const int ny = p_ptr->py + ddy[dir];
	const int nx = p_ptr->px + ddx[dir];
	if (!grid_in_level(ny, nx)) return false;
	*y = ny;
	*x = nx;
	return true;
}

// With easy_open, a single candidate around the player answers the
// direction prompt.
void offer_single_candidate(int count, int y, int x)
{
	// get_rep_dir takes a valid command_dir instead of prompting. With no candidate or several,
	// nothing is set here and the choice stays with the player.
	if (count == 1) p_ptr->command_dir = static_cast<s16b>(coords_to_dir(y, x));
}

// The turn is spent; confusion may turn the player towards another grid.
// TRUE when it did (y, x then name the new grid).
bool spend_turn_confused(int *dir, int *y, int *x)
{
	p_ptr->energy_use = 100;
	if (!confuse_dir(dir)) return false;
	// A random direction that points off the level answers FALSE and leaves y, x on the first
	// grid, so a chest index looked up earlier still belongs to them.
	return dir_to_grid(*dir, y, x);
}

void take_repeat_count()
{
	if (!p_ptr->command_arg) return;
	// The current turn counts as the first try: an argument of 5 leaves 4 repeats. Clearing the
	// argument afterwards keeps the next call from loading the same count again.
	p_ptr->command_rep = static_cast<s16b>(p_ptr->command_arg - 1);
	p_ptr->redraw |= PR_STATE;
	p_ptr->command_arg = 0;
}

bool monster_in_the_way(int y, int x)
{
	return cave_m_idx[y][x] > 0;
}

void attack_in_the_way(int y, int x)
{
	msg_print("There is a monster in the way!");
	py_attack(y, x);
}

bool remembered(int y, int x)
{
	// The bounds test must stay first, as it keeps cave_info from being indexed outside the level.
	return grid_in_level(y, x) && (cave_info[y][x] & CAVE_MARK);
}

// Every test first needs a grid the player knows about.
bool known_grid_or_refuse(int y, int x)
{
	if (remembered(y, x)) return true;
	msg_print("You see nothing there.");
	return false;
}

void door_changed(int y, int x, int feat)
{
	cave_set_feat(y, x, feat);
	// A door that opens or shuts changes what can be seen past it, so the view and the visible
	// monsters are marked for recalculation.
	p_ptr->update |= PU_VIEW | PU_MONSTERS;
}

// ---- Closing and bashing ----------------------------------------------------

bool do_cmd_close_aux(int y, int x)
{
	// The command has already run this test, but confusion may since have picked another grid, so
	// each action tests its own grid again.
	if (!do_cmd_close_test(y, x)) return false;
	if (cave_feat[y][x] == FEAT_BROKEN_DOOR) {
		msg_print("The door appears to be broken.");
		return false;
	}
	door_changed(y, x, FEAT_CLOSED_DOOR);
	sound(MSG_SHUTDOOR);
	return false;
}

bool do_cmd_bash_aux(int y, int x)
{
	if (!do_cmd_bash_test(y, x)) return false;
	msg_print("You smash into the door!");

	// The low three bits of the feature number are the door's power, 0 to 7, and each step costs
	// 10 points. A blow value of 60 against power 3 gives a 30 percent chance, and the floor of 1
	// leaves a slim hope against any door.
	const int power = cave_feat[y][x] & 7;
	int temp = adj_str_blow[p_ptr->stat_ind[A_STR]] - 10 * power;
	if (temp < 1) temp = 1;

	if (Rand_div(100) < temp) {
		door_changed(y, x, Rand_div(100) < 50 ? FEAT_BROKEN_DOOR : FEAT_OPEN_DOOR);
		message(MSG_OPENDOOR, 0, "The door crashes open!");
		return false;
	}
	// A failed blow gets a second roll on dexterity and level. Passing it keeps the repeat going;
	// failing it adds 2 or 3 to whatever paralysis is left and ends the repeat.
	if (Rand_div(100) < adj_dex_safe[p_ptr->stat_ind[A_DEX]] + p_ptr->lev) {
		msg_print("The door holds firm.");
		return true;
	}
	msg_print("You are off-balance.");
	set_paralyzed(p_ptr->paralyzed + 2 + Rand_div(2));
	return false;
}

// ---- Spikes --------------------------------------------------------------

// The pack slot of the first spikes, -1 for none.
int spike_slot()
{
	for (int i = 0; i < INVEN_PACK; i++) {
		if (inventory[i].k_idx && inventory[i].tval == TV_SPIKES) return i;
	}
	return -1;
}

// Each spike makes a door one step harder to force, up to the strongest
// jammed door.
int spiked_feat(int feat)
{
	// A closed or locked door first moves to the same offset in the jammed range, then gains its
	// step: a lock of strength 3 becomes first jammed door + 3, then + 4. The cap stops one short
	// of FEAT_SECRET_DOOR, so spiking can't turn a door into a secret one.
	if (feat < FEAT_JAMMED_DOOR_FIRST) feat += FEAT_JAMMED_DOOR_FIRST - FEAT_CLOSED_DOOR;
	if (feat < FEAT_SECRET_DOOR - 1) feat += 1;
	return feat;
}

// ---- Digging -------------------------------------------------------------

bool finish_tunnel(int y, int x)
{
	twall(y, x);
	msg_print("You have finished the tunnel.");
	return false;
}

bool dig_granite(int y, int x, int dig)
{
	// A skill of 40 or less never gets through. At 200 the roll must be below 160 out of 1600, a
	// 10 percent chance per turn.
	if (dig > 40 + Rand_div(1600)) return finish_tunnel(y, x);
	msg_print("You tunnel into the granite wall.");
	return true;
}

bool dig_vein(int y, int x, int feat, int dig)
{
	// The feature numbering carries the vein's kind: odd numbers are quartz, and those from
	// FEAT_MAGMA_HIDDEN_GOLD up hold treasure.
	const bool quartz = feat & 1;
	const bool treasure = feat >= FEAT_MAGMA_HIDDEN_GOLD;
	// With a skill of 100, quartz gives way on 80 rolls of 800 (10 percent) and magma on 90 of 400
	// (22.5 percent).
	const bool okay = quartz ? dig > 20 + Rand_div(800) : dig > 10 + Rand_div(400);
	if (!okay) {
		msg_print(quartz ? "You tunnel into the quartz vein." : "You tunnel into the magma vein.");
		return true;
	}
	if (!treasure) return finish_tunnel(y, x);
	// The vein has to become floor before the gold is laid, so that the treasure lies on an open
	// grid.
	twall(y, x);
	place_gold(y, x);
	msg_print("You have found something!");
	return false;
}

bool dig_rubble(int y, int x, int dig)
{
	// Success needs a roll below the skill: 50 clears the rubble one time in four, and 200 or more
	// at the first try.
	if (dig <= Rand_div(200)) {
		msg_print("You dig in the rubble.");
		return true;
	}
	twall(y, x);
	msg_print("You have removed the rubble.");
	if (Rand_div(100) < 10) {
		place_object(y, x, false, false);
		if (cave_info[y][x] & CAVE_SEEN) msg_print("You have found something!");
	}
	return false;
}

bool dig_door(int y, int x, int feat, int dig)
{
	if (dig > 30 + Rand_div(1200)) return finish_tunnel(y, x);
	if (feat == FEAT_SECRET_DOOR) {
		// It looks like rock to the player, so it answers like rock.
		msg_print("You tunnel into the granite wall.");
		// A failed stroke at a secret door brings a search one time in four, so digging at it may
		// reveal it.
		if (Rand_div(100) < 25) search();
	} else {
		msg_print("You tunnel into the door.");
	}
	return true;
}

// ---- Staircases ----------------------------------------------------------

bool take_stairs(int step)
{
	// next_floor works on copies, and the player's own depth and location change only after it has
	// agreed. A refused staircase costs no energy.
	s16b depth = p_ptr->depth;
	s16b location = p_ptr->location;
	if (!next_floor(step, &depth, &location)) {
		msg_print("Nothing happens.");
		return false;
	}
	p_ptr->energy_use = 100;
	if (step < 0) {
		message(MSG_STAIRS, 0, "You enter a maze of up staircases.");
		// The staircase flag is opposite to the step: going up asks for a down staircase, going
		// down for an up one.
		p_ptr->create_down_stair = true;
	} else {
		message(MSG_STAIRS, 0, "You enter a maze of down staircases.");
		p_ptr->create_up_stair = true;
	}
	p_ptr->depth = depth;
	p_ptr->location = location;
	p_ptr->leaving = true;
	return true;
}

}  // namespace

// ---- Shared helpers --------------------------------------------------------

bool is_open(int feat)
{
	return feat == FEAT_OPEN_DOOR;
}

bool is_closed(int feat)
{
	// The upper bound leaves secret doors out, so the open, bash and spike tests refuse one as if
	// nothing were there and don't give it away.
	return feat >= FEAT_CLOSED_DOOR && feat < FEAT_SECRET_DOOR;
}

bool is_trap(int feat)
{
	return feat >= FEAT_TRAP_FIRST && feat <= FEAT_TRAP_LAST;
}

int count_feats(int *y, int *x, bool (*test)(int feat), bool under)
{
	int count = 0;
	for (int d = 0; d < 9; d++) {
		// The last entry of the direction list is the player's own grid.
		if (d == 8 && !under) continue;
		const int yy = p_ptr->py + ddy_ddd[d];
		const int xx = p_ptr->px + ddx_ddd[d];
		// The outermost rows and columns are skipped, which also keeps the reads below inside the
		// arrays.
		if (yy < 1 || yy > DUNGEON_HGT - 2 || xx < 1 || xx > DUNGEON_WID - 2) continue;
		if (!(cave_info[yy][xx] & CAVE_MARK)) continue;
		if (!test(cave_feat[yy][xx])) continue;
		// y and x change only on a match. Callers can thus add this count to that of count_chests
		// over the same pair, and a total of 1 leaves them on the sole candidate.
		count++;
		*y = yy;
		*x = xx;
	}
	return count;
}

int coords_to_dir(int y, int x)
{
	return motion_dir(p_ptr->py, p_ptr->px, y, x);
}

bool twall(int y, int x)
{
	if (!grid_in_level(y, x) || !(cave_info[y][x] & CAVE_WALL)) return false;
	sound(MSG_DIG);
	// The player's memory of the old wall is dropped along with the wall, so the map doesn't keep
	// showing it.
	cave_info[y][x] &= ~CAVE_MARK;
	cave_set_feat(y, x, FEAT_FLOOR);
	// An opening changes more than the view: the flow data is also rebuilt, since the grid can now
	// be crossed.
	p_ptr->update |= PU_VIEW | PU_MONSTERS | PU_UN_FLOW | PU_FLOW;
	return true;
}

bool next_floor(int step, s16b *depth, s16b *location)
{
	if (*location == LOC_TOWN) {
		const int next = *depth + step;
		// From depth 127 a step down would give 128 and is refused, as is a step up from 0. The
		// outputs keep their old values on refusal.
		if (next < 0 || next > DUNGEON_DEEPEST) return false;
		*depth = static_cast<s16b>(next);
		return true;
	}
	// Leaving the top location by its up staircase leads to the town.
	const int next = *location + step;
	if (next < 0 || next >= MAX_LOCATIONS) return false;
	*location = static_cast<s16b>(next);
	return true;
}

// ---- The tests ---------------------------------------------------------------

bool do_cmd_open_test(int y, int x)
{
	if (!known_grid_or_refuse(y, x)) return false;
	if (!is_closed(cave_feat[y][x])) {
		message(MSG_NOTHING_TO_OPEN, 0, "You see nothing there to open.");
		return false;
	}
	return true;
}

bool do_cmd_close_test(int y, int x)
{
	if (!known_grid_or_refuse(y, x)) return false;
	const int feat = cave_feat[y][x];
	// A broken door passes here although it can't be shut. do_cmd_close_aux answers for it, after
	// the turn has been spent.
	if (feat != FEAT_OPEN_DOOR && feat != FEAT_BROKEN_DOOR) {
		msg_print("You see nothing there to close.");
		return false;
	}
	return true;
}

bool do_cmd_tunnel_test(int y, int x)
{
	if (!known_grid_or_refuse(y, x)) return false;
	// Doors and permanent rock can pass as walls too; do_cmd_tunnel_aux sorts them out and turns
	// permanent rock away.
	if (!(cave_info[y][x] & CAVE_WALL)) {
		msg_print("You see nothing there to tunnel.");
		return false;
	}
	return true;
}

bool do_cmd_disarm_test(int y, int x)
{
	if (!known_grid_or_refuse(y, x)) return false;
	if (!is_trap(cave_feat[y][x])) {
		msg_print("You see nothing there to disarm.");
		return false;
	}
	return true;
}

bool do_cmd_bash_test(int y, int x)
{
	if (!known_grid_or_refuse(y, x)) return false;
	if (!is_closed(cave_feat[y][x])) {
		msg_print("You see nothing there to bash.");
		return false;
	}
	return true;
}

bool do_cmd_spike_test(int y, int x)
{
	if (!known_grid_or_refuse(y, x)) return false;
	if (!is_closed(cave_feat[y][x])) {
		msg_print("You see nothing there to spike.");
		return false;
	}
	return true;
}

// ---- The actions ---------------------------------------------------------------

bool do_cmd_open_aux(int y, int x)
{
	if (!do_cmd_open_test(y, x)) return false;
	const int feat = cave_feat[y][x];
	// The door ranges are tested from the highest number down, so a jammed door must be caught
	// before the lock test, which it would also pass. No skill opens it here.
	if (feat >= FEAT_JAMMED_DOOR_FIRST) {
		msg_print("The door appears to be stuck.");
		return false;
	}
	if (feat >= FEAT_LOCKED_DOOR_FIRST) {
		const int strength = feat - FEAT_CLOSED_DOOR;
		// The lock's strength is its distance from the plain closed door. Skill 60 against
		// strength 5 gives 60 - 20 = 40 percent; blinded, 6 - 20 is raised to the minimum of 2.
		int j = reduced_task_skill(p_ptr->skill_dis) - 4 * strength;
		if (j < 2) j = 2;
		if (Rand_div(100) < j) {
			message(MSG_OPENDOOR, 0, "You have picked the lock.");
			door_changed(y, x, FEAT_OPEN_DOOR);
			gain_exp(1);
			return false;
		}
		if (flush_failure) flush();
		message(MSG_LOCKPICK_FAIL, 0, "You failed to pick the lock.");
		return true;
	}
	door_changed(y, x, FEAT_OPEN_DOOR);
	sound(MSG_OPENDOOR);
	return false;
}

bool do_cmd_tunnel_aux(int y, int x)
{
	if (!do_cmd_tunnel_test(y, x)) return false;
	const int feat = cave_feat[y][x];
	const int dig = p_ptr->skill_dig;
	// The tests run down the feature numbers and each relies on those above it. Whatever is left
	// after rubble goes to dig_door, secret doors included.
	if (feat >= FEAT_PERM_BUILDING) {
		msg_print("This seems to be permanent rock.");
		return false;
	}
	if (feat >= FEAT_GRANITE) return dig_granite(y, x, dig);
	if (feat >= FEAT_MAGMA) return dig_vein(y, x, feat, dig);
	if (feat == FEAT_RUBBLE) return dig_rubble(y, x, dig);
	return dig_door(y, x, feat, dig);
}

bool do_cmd_disarm_aux(int y, int x)
{
	if (!do_cmd_disarm_test(y, x)) return false;
	cptr name = f_name + f_info[cave_feat[y][x]].name;
	const int i = reduced_task_skill(p_ptr->skill_dis);
	// Every floor trap is equally hard: a skill of 45 gives 40 percent, and the chance never falls
	// below 2.
	int j = i - 5;
	if (j < 2) j = 2;

	if (Rand_div(100) < j) {
		msg_format("You have disarmed the %s.", name);
		gain_exp(5);
		cave_info[y][x] &= ~CAVE_MARK;
		cave_set_feat(y, x, FEAT_FLOOR);
		return false;
	}
	// A skill of 5 or less turns every failure into an accident, and the guard also keeps Rand_div
	// from being given 0. At skill 20, 15 failures in 20 are harmless and may be repeated.
	if (i > 5 && Rand_div(i) >= 5) {
		if (flush_failure) flush();
		msg_format("You failed to disarm the %s.", name);
		return true;
	}
	msg_format("You set off the %s!", name);
	hit_trap(y, x);
	return false;
}

// ---- Chests: the same skill against the chest's own difficulty (its pval) --

namespace {

bool do_cmd_open_chest(int y, int x, s16b o_idx)
{
	object_type *o_ptr = &o_list[o_idx];
	// Only a locked chest needs the roll; a disarmed or empty one opens at once. Skill 50 against
	// a pval of 20 gives 30 percent.
	if (o_ptr->pval > 0) {
		int j = reduced_task_skill(p_ptr->skill_dis) - o_ptr->pval;
		if (j < 2) j = 2;
		if (Rand_div(100) >= j) {
			if (flush_failure) flush();
			message(MSG_LOCKPICK_FAIL, 0, "You failed to pick the lock.");
			return true;
		}
		msg_print("You have picked the lock.");
		gain_exp(1);
	}
	// Picking the lock doesn't disarm the chest, so its traps fire now. This must come before
	// chest_death, which sets the chest to empty, and an empty chest fires nothing.
	chest_trap(y, x, o_idx);
	chest_death(y, x, o_idx);
	return false;
}

bool do_cmd_disarm_chest(int y, int x, s16b o_idx)
{
	object_type *o_ptr = &o_list[o_idx];
	const int i = reduced_task_skill(p_ptr->skill_dis);
	int j = i - o_ptr->pval;
	if (j < 2) j = 2;

	// An unidentified chest gets this answer whatever its pval, so the command doesn't tell the
	// player whether it is trapped.
	if (!object_known_p(o_ptr)) {
		msg_print("I don't see any traps.");
	} else if (o_ptr->pval <= 0 || !chest_trap_bits(o_ptr->pval)) {
		msg_print("The chest is not trapped.");
	} else if (Rand_div(100) < j) {
		msg_print("You have disarmed the chest.");
		// The experience equals the difficulty and must be paid before the sign is flipped, or it
		// would be taken away instead.
		gain_exp(o_ptr->pval);
		// Flipping the sign keeps the size of the pval: 20 becomes -20, which do_cmd_open_chest
		// then opens without a lock roll.
		o_ptr->pval = static_cast<s16b>(-o_ptr->pval);
	} else if (i > 5 && Rand_div(i) >= 5) {
		if (flush_failure) flush();
		msg_print("You failed to disarm the chest.");
		return true;
	} else {
		msg_print("You set off a trap!");
		chest_trap(y, x, o_idx);
	}
	return false;
}

}  // namespace

// ---- The commands -------------------------------------------------------------

void do_cmd_open()
{
	int y = 0, x = 0, dir = 0;
	if (easy_open) {
		const int doors = count_feats(&y, &x, is_closed, false);
		const int chests = count_chests(&y, &x, false);
		offer_single_candidate(doors + chests, y, x);
	}
	if (!get_rep_dir(&dir) || !dir_to_grid(dir, &y, &x)) return;

	s16b o_idx = chest_check(y, x);
	// A chest on the grid takes precedence, so the door test and its refusal message are skipped.
	if (!o_idx && !do_cmd_open_test(y, x)) return;
	// The chest must be looked up again when the grid has changed, or the player would work on one
	// that lies elsewhere. With no chest there, do_cmd_open_aux runs the door test itself.
	if (spend_turn_confused(&dir, &y, &x)) o_idx = chest_check(y, x);
	take_repeat_count();

	bool more = false;
	if (monster_in_the_way(y, x)) attack_in_the_way(y, x);
	else if (o_idx) more = do_cmd_open_chest(y, x, o_idx);
	else more = do_cmd_open_aux(y, x);
	if (!more) disturb(false, false);
}

void do_cmd_close()
{
	int y = 0, x = 0, dir = 0;
	if (easy_open) {
		// is_open leaves out broken doors, so one is never offered as the single candidate.
		const int doors = count_feats(&y, &x, is_open, false);
		offer_single_candidate(doors, y, x);
	}
	if (!get_rep_dir(&dir) || !dir_to_grid(dir, &y, &x)) return;
	if (!do_cmd_close_test(y, x)) return;
	spend_turn_confused(&dir, &y, &x);
	take_repeat_count();

	if (monster_in_the_way(y, x)) attack_in_the_way(y, x);
	else do_cmd_close_aux(y, x);
	disturb(false, false);
}

void do_cmd_tunnel()
{
	int y = 0, x = 0, dir = 0;
	if (!get_rep_dir(&dir) || !dir_to_grid(dir, &y, &x)) return;
	if (!do_cmd_tunnel_test(y, x)) return;
	// The answer can be ignored: no chest index depends on the grid, and y, x are already updated.
	spend_turn_confused(&dir, &y, &x);
	take_repeat_count();

	bool more = false;
	if (monster_in_the_way(y, x)) attack_in_the_way(y, x);
	else more = do_cmd_tunnel_aux(y, x);
	if (!more) disturb(false, false);
}

void do_cmd_disarm()
{
	int y = 0, x = 0, dir = 0;
	if (easy_open) {
		// The player's own grid counts here, so a lone trap underfoot gives direction 5, which
		// get_rep_dir accepts.
		const int traps = count_feats(&y, &x, is_trap, true);
		const int chests = count_chests(&y, &x, true);
		offer_single_candidate(traps + chests, y, x);
	}
	if (!get_rep_dir(&dir) || !dir_to_grid(dir, &y, &x)) return;

	s16b o_idx = chest_check(y, x);
	if (!o_idx && !do_cmd_disarm_test(y, x)) return;
	if (spend_turn_confused(&dir, &y, &x)) o_idx = chest_check(y, x);
	take_repeat_count();

	bool more = false;
	if (monster_in_the_way(y, x)) attack_in_the_way(y, x);
	else if (o_idx) more = do_cmd_disarm_chest(y, x, o_idx);
	else more = do_cmd_disarm_aux(y, x);
	if (!more) disturb(false, false);
}

void do_cmd_bash()
{
	int y = 0, x = 0, dir = 0;
	if (!get_rep_dir(&dir) || !dir_to_grid(dir, &y, &x)) return;
	if (!do_cmd_bash_test(y, x)) return;
	spend_turn_confused(&dir, &y, &x);
	take_repeat_count();

	// A fight goes on by itself; only the door's answer may end a repeat.
	if (monster_in_the_way(y, x)) {
		attack_in_the_way(y, x);
		return;
	}
	if (!do_cmd_bash_aux(y, x)) disturb(false, false);
}

void do_cmd_spike()
{
	int y = 0, x = 0, dir = 0;
	if (easy_open) {
		const int doors = count_feats(&y, &x, is_closed, false);
		offer_single_candidate(doors, y, x);
	}
	if (!get_rep_dir(&dir) || !dir_to_grid(dir, &y, &x)) return;

	// Both the search for spikes and the first door test come before the turn is spent, so either
	// refusal is free.
	const int item = spike_slot();
	if (item < 0) {
		msg_print("You have no spikes!");
		return;
	}
	if (!do_cmd_spike_test(y, x)) return;
	spend_turn_confused(&dir, &y, &x);

	if (monster_in_the_way(y, x)) {
		attack_in_the_way(y, x);
		return;
	}
	// Confusion may have led to another grid, so the door is tested again before a spike is used
	// up.
	if (!do_cmd_spike_test(y, x)) return;
	msg_print("You jam the door with a spike.");
	// The door stays shut, so the view doesn't need the update that door_changed asks for.
	cave_set_feat(y, x, spiked_feat(cave_feat[y][x]));
	inven_item_increase(item, -1);
	inven_item_describe(item);
	// Tidying the slot comes last, because the description still needs the stack in its place,
	// even when the last spike is gone.
	inven_item_optimize(item);
}

void do_cmd_alter()
{
	int y = 0, x = 0, dir = 0;
	if (!get_rep_dir(&dir) || !dir_to_grid(dir, &y, &x)) return;
	// What the player believes is there decides the action.
	const int feat = remembered(y, x) ? cave_feat[y][x] : FEAT_NOTHING;
	// The feature isn't read again after confusion. The action chosen for the intended grid is
	// tried on the new one, where its own test refuses whatever doesn't fit.
	spend_turn_confused(&dir, &y, &x);
	take_repeat_count();

	bool more = false;
	// The thresholds fall, so the first match decides: secret doors and everything above are dug,
	// other shut doors opened, traps disarmed. An unremembered grid is only spun at, even if
	// something is there.
	if (monster_in_the_way(y, x)) py_attack(y, x);
	else if (feat >= FEAT_SECRET_DOOR) more = do_cmd_tunnel_aux(y, x);
	else if (feat >= FEAT_CLOSED_DOOR) more = do_cmd_open_aux(y, x);
	else if (feat >= FEAT_TRAP_FIRST) more = do_cmd_disarm_aux(y, x);
	else msg_print("You spin around.");
	if (!more) disturb(false, false);
}

void do_cmd_go_up()
{
	if (cave_feat[p_ptr->py][p_ptr->px] != FEAT_UP_STAIR) {
		msg_print("I see no up staircase here.");
		return;
	}
	// Ironman characters are stopped before take_stairs, at no cost in energy; the way down has no
	// such bar.
	if (adult_ironman) {
		msg_print("Nothing happens!");
		return;
	}
	take_stairs(-1);
}

void do_cmd_go_down()
{
	if (cave_feat[p_ptr->py][p_ptr->px] != FEAT_DOWN_STAIR) {
		msg_print("I see no down staircase here.");
		return;
	}
	take_stairs(+1);
}
