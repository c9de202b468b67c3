// One game turn: list compaction, energy for the player and every monster,
// the monsters due before the player, the player's turn, the monsters left,
// the world upkeep on every tenth turn and the deferred work between them.
//
// The player's turn always ends: an action that costs nothing reads the next
// command, and the commands that go on by themselves (a run, a rest, a
// repeated command) either spend time or stop.
#include "files/signals.h"
#include "world/dungeon.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/monster_turn.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/move.h"
#include "player/panel.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/cave.h"
#include "world/command.h"
#include "world/info.h"
#include "world/map.h"

#include <cstring>

namespace {

// Free slots kept in the monster and object lists.
constexpr int LIST_SLACK = 32;
constexpr int COMPACT_STEP = 64;

// The pack slot that overflows first for a class with a small pack.
constexpr int SMALL_PACK_OVERFLOW = 12;

// What the recall window last showed of a race, so that it is redrawn only
// when that changes.
struct recalled_lore {
	s16b race = 0;
	u32b flags[6] = {};
	byte blows[MONSTER_BLOW_MAX] = {};
	byte cast_inate = 0;
	byte cast_spell = 0;
	bool operator==(const recalled_lore &) const = default;
};
recalled_lore shown_lore;

// Player turns spent in a rest mode without reaching its goal.
int rest_mode_turns = 0;

void keep_list_room()
{
	if (m_cnt + LIST_SLACK > z_info->m_max) compact_monsters(COMPACT_STEP);
	if (m_cnt + LIST_SLACK < m_max) compact_monsters(0);
	if (o_cnt + LIST_SLACK > z_info->o_max) compact_objects(COMPACT_STEP);
	if (o_cnt + LIST_SLACK < o_max) compact_objects(0);
}

void give_energy()
{
	p_ptr->energy = static_cast<s16b>(p_ptr->energy + energy_gain(p_ptr->pspeed));
	for (int i = m_max - 1; i >= 1; i--) {
		monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx) continue;
		// A monster's energy is one byte: it waits at the top rather than
		// wrapping round and losing the turns it has saved.
		const int energy = m_ptr->energy + energy_gain(m_ptr->mspeed);
		m_ptr->energy = static_cast<byte>(energy > 255 ? 255 : energy);
	}
}

// The work done between the parts of a game turn; TRUE when the level is
// being left.
bool settle_and_check_leaving()
{
	serve_deferred_work();
	move_cursor_relative(p_ptr->py, p_ptr->px);
	if (fresh_after) Term_fresh();
	return p_ptr->leaving;
}

void stop_finished_rest()
{
	if (p_ptr->resting == REST_AS_NEEDED) {
		if (p_ptr->chp >= p_ptr->mhp && p_ptr->csp >= p_ptr->msp) disturb(0, 0);
	} else if (p_ptr->resting == REST_COMPLETE) {
		if (p_ptr->chp >= p_ptr->mhp && p_ptr->csp >= p_ptr->msp && !p_ptr->blind && !p_ptr->confused &&
		    !p_ptr->poisoned && !p_ptr->afraid && !p_ptr->stun && !p_ptr->cut && !p_ptr->slow &&
		    !p_ptr->paralyzed && !p_ptr->image && !p_ptr->word_recall)
			disturb(0, 0);
	}
	// Spell points that cannot come back (a form that blocks their
	// regeneration) would keep a rest mode going for ever.
	if (p_ptr->resting < 0) {
		if (++rest_mode_turns > REST_MODE_TURNS_MAX) disturb(0, 0);
	} else {
		rest_mode_turns = 0;
	}
}

// A key pressed during a run, a rest or a repeated command stops it.
void check_for_abort()
{
	if (avoid_abort) return;
	const bool resting_check = p_ptr->resting && !(turn & 0x7F);
	if (!p_ptr->running && !p_ptr->command_rep && !resting_check) return;
	inkey_scan = TRUE;
	if (inkey()) {
		flush();
		disturb(0, 0);
		msg_print("Cancelled.");
	}
}

void drop_overflowing_item()
{
	int slot = -1;
	if (cp_ptr && (cp_ptr->flags & CF_SMALL_PACK) && inventory[SMALL_PACK_OVERFLOW].k_idx)
		slot = SMALL_PACK_OVERFLOW;
	else if (inventory[INVEN_PACK].k_idx)
		slot = INVEN_PACK;
	if (slot < 0) return;

	object_type *o_ptr = &inventory[slot];
	disturb(0, 0);
	msg_print("Your pack overflows!");
	char o_name[80];
	object_desc(o_name, sizeof(o_name), o_ptr, TRUE, 3);
	msg_format("You drop %s (%c).", o_name, index_to_label(slot));
	drop_near(o_ptr, 0, p_ptr->py, p_ptr->px);
	inven_item_increase(slot, -255);
	inven_item_describe(slot);
	inven_item_optimize(slot);
	serve_deferred_work();
}

// The recall window follows the lore of the race it shows.
void refresh_recalled_lore()
{
	const int r_idx = p_ptr->monster_race_idx;
	if (r_idx <= 0 || !l_list || !z_info || r_idx >= z_info->r_max) return;
	const monster_lore &l = l_list[r_idx];
	recalled_lore now;
	now.race = static_cast<s16b>(r_idx);
	now.flags[0] = l.r_flags1;
	now.flags[1] = l.r_flags2;
	now.flags[2] = l.r_flags3;
	now.flags[3] = l.r_flags4;
	now.flags[4] = l.r_flags5;
	now.flags[5] = l.r_flags6;
	std::memcpy(now.blows, l.r_blows, sizeof(now.blows));
	now.cast_inate = l.r_cast_inate;
	now.cast_spell = l.r_cast_spell;
	if (now == shown_lore) return;
	shown_lore = now;
	p_ptr->window |= PW_MONSTER;
	window_stuff();
}

// Monster display marks that last until the player's next action.
void repair_monster_marks()
{
	if (shimmer_monsters) {
		shimmer_monsters = FALSE;
		for (int i = 1; i < m_max; i++) {
			const monster_type *m_ptr = &m_list[i];
			if (!m_ptr->r_idx) continue;
			if (!(r_info[m_ptr->r_idx].flags1 & RF1_ATTR_MULTI)) continue;
			shimmer_monsters = TRUE;
			lite_spot(m_ptr->fy, m_ptr->fx);
		}
	}
	if (repair_mflag_nice) {
		repair_mflag_nice = FALSE;
		for (int i = 1; i < m_max; i++) m_list[i].mflag &= static_cast<byte>(~MFLAG_NICE);
	}
	if (repair_mflag_mark) {
		repair_mflag_mark = FALSE;
		for (int i = 1; i < m_max; i++) {
			monster_type *m_ptr = &m_list[i];
			if (!m_ptr->r_idx || !(m_ptr->mflag & MFLAG_MARK)) continue;
			if (m_ptr->mflag & MFLAG_SHOW) {
				repair_mflag_mark = TRUE;
			} else {
				m_ptr->mflag &= static_cast<byte>(~MFLAG_MARK);
				update_mon(i, FALSE);
			}
		}
	}
	if (repair_mflag_show) {
		repair_mflag_show = FALSE;
		for (int i = 1; i < m_max; i++) m_list[i].mflag &= static_cast<byte>(~MFLAG_SHOW);
	}
}

void continue_run()
{
	run_step(0);
	// A run step that neither moved nor stopped the run would be asked
	// again at once, for ever.
	if (!p_ptr->energy_use && p_ptr->running) disturb(0, 0);
}

void repeat_command()
{
	msg_flag = FALSE;
	prt("", 0, 0);
	process_command();
	if (p_ptr->command_rep) {
		p_ptr->command_rep--;
		p_ptr->redraw |= PR_STATE;
	}
}

void read_new_command()
{
	refresh_recalled_lore();
	move_cursor_relative(p_ptr->py, p_ptr->px);
	request_command(FALSE);
	process_command();
}

// One attempt at an action; its cost is left in energy_use.
void attempt_action()
{
	serve_deferred_work();
	move_cursor_relative(p_ptr->py, p_ptr->px);
	if (fresh_before) Term_fresh();

	drop_overflowing_item();
	if (!p_ptr->command_new) p_ptr->command_see = FALSE;

	p_ptr->energy_use = 0;
	if (p_ptr->paralyzed || p_ptr->stun >= 100) {
		p_ptr->energy_use = 100;
	} else if (p_ptr->resting) {
		if (p_ptr->resting > 0) {
			p_ptr->resting--;
			p_ptr->redraw |= PR_STATE;
		}
		p_ptr->energy_use = 100;
	} else if (p_ptr->running) {
		continue_run();
	} else if (p_ptr->command_rep) {
		repeat_command();
	} else {
		read_new_command();
	}
}

}  // namespace

void process_player()
{
	stop_finished_rest();
	check_for_abort();

	while (TRUE) {
		attempt_action();
		if (p_ptr->energy_use) {
			p_ptr->energy = static_cast<s16b>(p_ptr->energy - p_ptr->energy_use);
			if (p_ptr->image) p_ptr->redraw |= PR_MAP;
			if (!avoid_other) repair_monster_marks();
			return;
		}
		if (p_ptr->leaving) return;
	}
}

bool process_game_turn()
{
	// Signals are only recorded where they arrive; a long action that reads
	// no key still answers them within the game turn.
	handle_pending_signals();
	keep_list_room();
	p_ptr->blur = 0;
	give_energy();

	while (p_ptr->energy >= 100 && !p_ptr->leaving) {
		process_monsters(100, energy_moment(p_ptr->energy, p_ptr->pspeed));
		if (p_ptr->leaving) break;
		process_player();
	}
	if (settle_and_check_leaving()) return FALSE;

	process_monsters(100, -1);
	if (settle_and_check_leaving()) return FALSE;

	if (!(turn % 10)) process_world();
	if (settle_and_check_leaving()) return FALSE;

	turn++;
	return TRUE;
}
