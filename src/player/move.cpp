// The single step and the commands that take or stay in one.
//
// Guarantees: no grid outside the level is read, whatever direction or
// player grid a caller gives (the edge of the level is a wall); refused
// commands spend no energy; a step that ends the level (a trap door, an
// exit) ends any run, rest or repetition too, so none of them carries over
// to the next level.
#include "player/move.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/attack.h"
#include "player/chest.h"
#include "player/direction.h"
#include "player/dungeon_cmds.h"
#include "player/player.h"
#include "player/travel.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/grid_place.h"
#include "world/location.h"
#include "world/map.h"
#include "world/view.h"

#include <cstdlib>

namespace {

bool in_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

bool is_shop_entrance(int feat)
{
	return (feat >= FEAT_SHOP_FIRST && feat <= FEAT_SHOP_LAST) ||
	       (feat >= FEAT_SHOP_VENDING && feat <= FEAT_SHOP_EXTRA) || feat == FEAT_DUEL_GUILD;
}

// The store visit runs as the next command, and entering costs nothing.
void enter_store()
{
	disturb(false, false);
	p_ptr->command_new = '_';
	p_ptr->energy_use = 0;
}

// A count typed before the command repeats it that many times in all.
void take_repeat_count()
{
	if (!p_ptr->command_arg) return;
	p_ptr->command_rep = static_cast<s16b>(p_ptr->command_arg - 1);
	p_ptr->redraw |= PR_STATE;
	p_ptr->command_arg = 0;
}

// Searching as the player moves: always with a high frequency, else now
// and then; and once more while search mode is on.
void automatic_search()
{
	if (p_ptr->skill_fos > 49 || Rand_div(50 - p_ptr->skill_fos) == 0) search();
	if (p_ptr->searching) search();
}

void bump_wall(int y, int x)
{
	disturb(false, false);
	const int feat = cave_feat[y][x];
	if (!(cave_info[y][x] & CAVE_MARK)) {
		if (feat == FEAT_RUBBLE)
			message(MSG_HITWALL, 0, "You feel a pile of rubble blocking your way.");
		else if (feat >= FEAT_SECRET_DOOR)
			message(MSG_HITWALL, 0, "You feel a wall blocking your way.");
		else
			message(MSG_HITWALL, 0, "You feel a door blocking your way.");
		cave_info[y][x] |= CAVE_MARK;
		lite_spot(y, x);
		return;
	}
	if (feat == FEAT_RUBBLE)
		message(MSG_HITWALL, 0, "There is a pile of rubble blocking your way.");
	else if (feat >= FEAT_SECRET_DOOR)
		message(MSG_HITWALL, 0, "There is a wall blocking your way.");
	else
		message(MSG_HITWALL, 0, "There is a door blocking your way.");
}

// What the grid the player has just stepped onto sets off.
void step_onto(int y, int x)
{
	const int feat = cave_feat[y][x];
	if (is_shop_entrance(feat)) {
		enter_store();
	} else if (feat == FEAT_HIDDEN_TRAP) {
		disturb(false, false);
		msg_print("You found a trap!");
		pick_trap(y, x);
		hit_trap(y, x);
	} else if (feat >= FEAT_TRAP_FIRST && feat <= FEAT_TRAP_LAST) {
		disturb(false, false);
		hit_trap(y, x);
	} else if (feat >= FEAT_TELE_PAD_FIRST && feat <= FEAT_SPENT_PAD) {
		disturb(false, false);
		hit_tele(y, x);
	} else if (feat == FEAT_PUZZLE_TRIGGER) {
		disturb(false, false);
		if (p_ptr->location == LOC_FUN_MASTERMIND)
			hit_trigger(y, x);
		else
			hit_trigger2(y, x);
	} else if (feat == FEAT_EXIT) {
		disturb(false, false);
		hit_special(p_ptr->location, y, x);
	} else if (feat == FEAT_TRAIN_STATION) {
		disturb(false, false);
		do_train_station();
	}
}

void do_cmd_walk_or_jump(bool jumping)
{
	int dir = 0;
	if (!get_rep_dir(&dir)) return;
	if (!do_cmd_walk_test(p_ptr->py + ddy[dir], p_ptr->px + ddx[dir])) return;

	p_ptr->energy_use = 100;

	// A confused player may stagger another way; a wall there still costs
	// the turn.
	confuse_dir(&dir);
	if (!do_cmd_walk_test(p_ptr->py + ddy[dir], p_ptr->px + ddx[dir])) return;

	take_repeat_count();
	move_player(dir, jumping);
}

void do_cmd_hold_or_stay(bool pickup)
{
	take_repeat_count();
	p_ptr->energy_use = 100;
	automatic_search();
	py_pickup(pickup);
	if (is_shop_entrance(cave_feat[p_ptr->py][p_ptr->px])) enter_store();
}

}  // namespace

void move_player(int dir, bool jumping)
{
	if (dir < 0 || dir > 9) return;
	const int y = p_ptr->py + ddy[dir];
	const int x = p_ptr->px + ddx[dir];

	if (!in_level(y, x)) {
		disturb(false, false);
		message(MSG_HITWALL, 0, "There is a wall blocking your way.");
		return;
	}

	if (cave_m_idx[y][x] > 0) {
		py_attack(y, x);
		return;
	}

	const int feat = cave_feat[y][x];
	if (easy_alter && !jumping && (cave_info[y][x] & CAVE_MARK) && feat >= FEAT_TRAP_FIRST &&
	    feat < FEAT_SECRET_DOOR) {
		if (!p_ptr->command_rep && always_repeat && p_ptr->command_arg <= 0) {
			p_ptr->command_rep = 99;
			p_ptr->command_arg = 0;
		}
		do_cmd_alter();
		return;
	}

	if (cave_info[y][x] & CAVE_WALL) {
		bump_wall(y, x);
		return;
	}

	monster_swap(p_ptr->py, p_ptr->px, y, x);
	automatic_search();
	py_pickup(jumping != always_pickup);
	step_onto(y, x);

	if (p_ptr->leaving) disturb(false, false);
}

bool do_cmd_walk_test(int y, int x)
{
	if (!in_level(y, x)) {
		msg_print("There is a wall in the way!");
		return false;
	}
	if (!(cave_info[y][x] & CAVE_MARK)) return true;
	if (!(cave_info[y][x] & CAVE_WALL)) return true;

	const int feat = cave_feat[y][x];
	if (feat == FEAT_RUBBLE) {
		msg_print("There is a pile of rubble in the way!");
		return false;
	}
	if (feat < FEAT_SECRET_DOOR) {
		if (easy_alter) return true;
		msg_print("There is a door in the way!");
		return false;
	}
	if (feat == FEAT_TRAIN_STATION || feat == FEAT_EXIT) return true;
	msg_print("There is a wall in the way!");
	return false;
}

void do_cmd_walk()
{
	do_cmd_walk_or_jump(false);
}

void do_cmd_jump()
{
	do_cmd_walk_or_jump(true);
}

void do_cmd_hold()
{
	do_cmd_hold_or_stay(always_pickup);
}

void do_cmd_stay()
{
	do_cmd_hold_or_stay(!always_pickup);
}

void do_cmd_run()
{
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	int dir = 0;
	if (!get_rep_dir(&dir)) return;
	if (!do_cmd_walk_test(p_ptr->py + ddy[dir], p_ptr->px + ddx[dir])) return;
	run_step(dir);
}

void do_cmd_rest()
{
	if (p_ptr->command_arg <= 0) {
		char answer[5] = "&";
		if (!get_string("Rest (0-9999, '*' for HP/SP, '&' as needed): ", answer, sizeof(answer))) return;
		if (answer[0] == '&') {
			p_ptr->command_arg = -2;
		} else if (answer[0] == '*') {
			p_ptr->command_arg = -1;
		} else {
			p_ptr->command_arg = static_cast<s16b>(std::atoi(answer));
			if (p_ptr->command_arg <= 0) return;
		}
	}
	if (p_ptr->command_arg > 9999) p_ptr->command_arg = 9999;

	p_ptr->searching = 0;
	p_ptr->resting = p_ptr->command_arg;
	p_ptr->energy_use = 100;
	p_ptr->command_arg = 0;
	p_ptr->update |= PU_BONUS;
	p_ptr->redraw |= PR_STATE;
	handle_stuff();
	if (fresh_before) Term_fresh();
}

void search()
{
	int chance = p_ptr->skill_srh;
	if (p_ptr->blind || no_lite()) chance /= 10;
	if (p_ptr->confused || p_ptr->image) chance /= 10;

	for (int y = p_ptr->py - 1; y <= p_ptr->py + 1; y++) {
		for (int x = p_ptr->px - 1; x <= p_ptr->px + 1; x++) {
			if (!in_level(y, x)) continue;
			if (Rand_div(100) >= chance) continue;

			if (cave_feat[y][x] == FEAT_HIDDEN_TRAP) {
				pick_trap(y, x);
				msg_print("You have found a trap.");
				disturb(false, false);
			}
			if (cave_feat[y][x] == FEAT_SECRET_DOOR) {
				msg_print("You have found a secret door.");
				place_closed_door(y, x);
				disturb(false, false);
			}
			for (s16b o = cave_o_idx[y][x]; o; o = o_list[o].next_o_idx) {
				object_type *o_ptr = &o_list[o];
				if (o_ptr->tval != TV_CHEST) continue;
				// A pval outside the trap table (a damaged record) has no traps.
				if (o_ptr->pval <= 0 || o_ptr->pval >= CHEST_TRAPS_SIZE) continue;
				if (!chest_traps[o_ptr->pval]) continue;
				if (object_known_p(o_ptr)) continue;
				msg_print("You have discovered a trap on the chest!");
				object_known(o_ptr);
				disturb(false, false);
			}
		}
	}
}

void do_cmd_search()
{
	take_repeat_count();
	p_ptr->energy_use = 100;
	search();
}

void do_cmd_toggle_search()
{
	if (p_ptr->searching) {
		p_ptr->searching = 0;
		p_ptr->update |= PU_BONUS;
		p_ptr->redraw |= PR_STATE;
	} else {
		p_ptr->searching = 1;
		p_ptr->update |= PU_BONUS;
		p_ptr->redraw |= PR_STATE | PR_SPEED;
	}
}
