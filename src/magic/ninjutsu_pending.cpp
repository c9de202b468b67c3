// Stand-ins for the casting frame of book magic (for the ninjutsu realm
// only) and the splitting throw, so that the ninja's m key can run until
// those modules are merged.  The frame follows the book rules: the class
// check, confusion, the scroll and the technique prompts, the short-chakra
// question, the failure roll, first-success experience, a full turn, and
// payment with fainting.
#include "magic/ninjutsu_pending.h"

#include "files/options.h"
#include "magic/effects.h"
#include "magic/realm.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/stat_tables.h"
#include "player/timed.h"
#include "world/cave.h"

namespace {

// The techniques each large scroll holds, by sval: first and last index.
constexpr int scroll_spells[9][2] = {
	{0, 8}, {9, 14}, {15, 20}, {21, 26}, {27, 32}, {33, 39}, {40, 47}, {48, 53}, {54, 59},
};

// Techniques 0 to 31 have their bits in w1 and the rest in w2, so technique 40 tests bit 8 of w2.
bool in_set(u32b w1, u32b w2, int s) { return s < 32 ? (w1 >> s) & 1 : (w2 >> (s - 32)) & 1; }

// With known true this passes techniques already learned and not forgotten; with false, those
// still open to learning. A technique above the player's level or a forgotten one fails either
// way.
bool spell_okay(int s, bool known)
{
	const magic_type &m = mp_ptr->info[s];
	if (m.slevel > p_ptr->lev) return false;
	if (in_set(p_ptr->spell_forgotten1, p_ptr->spell_forgotten2, s)) return false;
	if (in_set(p_ptr->spell_learned1, p_ptr->spell_learned2, s)) return known;
	return !known;
}

// Failure percentage: a base of 50 with the player 10 levels above the technique and a stat
// adjustment of 5 gives 50 - 30 - 12 = 8, before the floor and penalties.
int spell_chance(int s)
{
	const magic_type &m = mp_ptr->info[s];
	const int i = p_ptr->stat_ind[cp_ptr->spell_stat];
	int chance = m.sfail - 3 * (p_ptr->lev - m.slevel) - 3 * (adj_mag_stat[i] - 1);
	if (m.smana > p_ptr->csp) chance += 5 * (m.smana - p_ptr->csp);
	int minfail = adj_mag_fail[i];
	if (!(cp_ptr->flags & CF_ZERO_FAIL) && minfail < 5) minfail = 5;
	if (p_ptr->icky_wield) chance += 25;
	// The floor is applied before the stun penalty, so stunning adds its full 15 or 25 even to a
	// technique at minimum failure. The wield penalty comes earlier and can vanish under the
	// floor.
	if (chance < minfail) chance = minfail;
	if (p_ptr->stun > 50) chance += 25;
	else if (p_ptr->stun) chance += 15;
	// The cap leaves at least a 5% chance of success, however bad the odds.
	return chance > 95 ? 95 : chance;
}

// Returns a technique index, -1 when the prompt is cancelled, or -2 when the scroll holds nothing
// usable. The caller prints a message for -2 only.
int get_spell(int sval)
{
	if (sval < 0 || sval > 8) return -2;
	const int first = scroll_spells[sval][0], last = scroll_spells[sval][1];
	bool any = false;
	for (int s = first; s <= last; s++) any = any || spell_okay(s, true);
	if (!any) return -2;
	char prompt[80];
	strfmt(prompt, "(Ninjutsus a-%c, *=List, ESC=exit) Use which ninjutsu? ", 'a' + last - first);
	char key = 0;
	while (get_com(prompt, &key)) {
		// Letters count from the scroll's first technique: on the scroll holding 9 to 14, c gives
		// 9 + 2 = 11 and g is refused.
		const int s = first + (key - 'a');
		if (key < 'a' || s > last) {
			bell("Illegal spell choice!");
			continue;
		}
		if (!spell_okay(s, true)) {
			bell("Illegal spell choice!");
			msg_print("You may not use that ninjutsu.");
			continue;
		}
		return s;
	}
	return -1;
}

void pay(const magic_type &m)
{
	if (p_ptr->wu_transform) return;
	if (m.smana <= p_ptr->csp) {
		p_ptr->csp -= m.smana;
		return;
	}
	const int oops = m.smana - p_ptr->csp;
	p_ptr->csp = 0;
	p_ptr->csp_frac = 0;
	msg_print("You faint from the effort!");
	// Being 3 points short passes the current paralysis plus 1 to 16, since the roll covers 0 to
	// 15 before the final 1.
	set_paralyzed(p_ptr->paralyzed + Rand_div(5 * oops + 1) + 1);
	// Half of all overdrawn casts also hurt constitution, and a quarter of those ask for permanent
	// loss.
	if (Rand_div(100) < 50) {
		const bool perm = Rand_div(100) < 25;
		msg_print("You have damaged your health!");
		dec_stat(A_CON, 16 + Rand_div(10), perm);
	}
}

}  // namespace

void cast_from_book(int realm, book_spell_effect effect)
{
	if (realm != REALM_NINJUTSU || !cp_ptr || cp_ptr->spell_book != TV_LARGE_SCROLL || !mp_ptr) {
		msg_print("You cannot use ninja techniques!");
		return;
	}
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	const int lev = p_ptr->lev;
	item_tester_tval = TV_LARGE_SCROLL;
	int item = 0;
	if (!get_item(&item, "Use which scroll? ", "You have no ninja scrolls!", USE_INVEN | USE_FLOOR)) return;
	// A negative item is a floor object, whose o_list index is its negation.
	const object_type *o_ptr = item >= 0 ? &inventory[item] : &o_list[-item];
	object_kind_track(o_ptr->k_idx);
	handle_stuff();

	const int s = get_spell(o_ptr->sval);
	if (s < 0) {
		if (s == -2) msg_print("You don't know any ninjutsus from that scroll.");
		return;
	}
	const magic_type &m = mp_ptr->info[s];
	if (m.smana > p_ptr->csp) {
		msg_print("You do not have enough chakra to use this ninjutsu.");
		flush();
		if (!get_check("Attempt it anyway? ")) return;
	}
	// The roll happens before payment, so spell_chance still sees any chakra shortage and adds 5
	// per missing point.
	if (Rand_div(100) < spell_chance(s)) {
		if (flush_failure) flush();
		msg_print("You failed to get the ninjutsu off!");
	} else {
		const int beam = (cp_ptr->flags & CF_BEAM) ? lev : lev / 2;
		// Leaving here skips the turn, the payment and the first-use experience together. A failed
		// roll, by contrast, falls through and pays in full.
		if (!effect(s, lev, beam)) return;
		if (!in_set(p_ptr->spell_worked1, p_ptr->spell_worked2, s)) {
			if (s < 32) p_ptr->spell_worked1 |= 1U << s;
			else p_ptr->spell_worked2 |= 1U << (s - 32);
			gain_exp(static_cast<s32b>(m.sexp) * m.slevel);
			p_ptr->window |= PW_OBJECT;
		}
	}
	p_ptr->energy_use = 100;
	// Payment comes after the effect, so the technique runs with its cost not yet deducted, and
	// fainting can only follow it.
	pay(m);
	p_ptr->redraw |= PR_MANA;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

void do_cmd_shuriken_bunshin() {}
