// The timed-state setters.
//
// Guarantees: a counter only ever holds a value within its range; the start
// and end messages appear exactly when a state turns on or off (a graded
// state: when its grade changes); the deferred-work bits of a state are set
// and the player is disturbed only on such a change (the meter counts every
// call as one).  The standard states share one table, so one code path
// serves all of them.
#include "player/timed.h"

#include "files/options.h"
#include "magic/effects.h"
#include "magic/player_damage.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/cave.h"
#include "world/feature.h"

#include <algorithm>


namespace {

// Starvation's losses are permanent.
void lose_stat(int stat, int amount)
{
	// Passes `true` as the last argument of dec_stat, which is what sets these losses apart from
	// the plain do_dec_stat calls in the chakra gate code.
	dec_stat(stat, amount, true);
}

// The end of a noticed change, shared by every setter.
bool note_change(u32b pu, u32b pr, u32b pw)
{
	// Disturbing is optional, but the bits below are requested either way. They are OR-ed in so
	// that work already pending from other changes is kept.
	if (disturb_state) disturb(false, false);
	p_ptr->update |= pu;
	p_ptr->redraw |= pr;
	p_ptr->window |= pw;
	// The deferred work runs at once, so a setter must store its new counter before it gets here.
	// Otherwise the bonuses would be worked out from the old value.
	handle_stuff();
	return TRUE;
}

// Negative totals become 0, so a caller may subtract more than is left and simply end the state.
// The upper limits passed in, 10000 and 20000, both fit the s16b counters.
int clamp_to(int v, int hi)
{
	return std::clamp(v, 0, hi);
}

// The Kaioken leaves the body spent: a fixed short paralysis, replacing any
// that is running.
void end_kaioken()
{
	// Runs from set_timed while the kaioken counter is still nonzero. The nested call goes through
	// the paralyzed row, with its own message and its own note_change.
	set_paralyzed(5);
}

// The form ends in near collapse: hit points are set to 5 whatever they were, one more point of
// damage is dealt through take_hit, the spell points are emptied and the player is paralyzed.
void end_wu_transform()
{
	p_ptr->chp = 5;
	take_hit(1, "Exertion from Wu transform");
	p_ptr->csp = 0;
	// Both pools changed behind the recomputations' back.
	p_ptr->redraw |= PR_HP | PR_MANA;
	// A total, not an addition: a paralysis of 35 already running would become 20, silently,
	// because the counter was not 0.
	set_paralyzed(20);
}

// The price of each gate, by chakra_gate_level; multiples of the level.
struct gate_penalty {
	// Added to the running slowness after multiplying by the player's level.
	int slow;
	int paralysis;
	int damage;
	// The cause handed to take_hit. It may be null only where damage is 0, since take_hit is then
	// skipped.
	cptr cause;
};

// Indexed directly by the gate number; row 0 is a filler so that gate 1 sits at index 1. For gate
// 5 at level 30 the row {2, 2, 3} gives 60 more slowness, 60 more paralysis and 90 damage.
const gate_penalty gate_penalties[9] = {
	{0, 0, 0, nullptr},
	{1, 0, 0, nullptr},
	{1, 1, 0, nullptr},
	{2, 1, 1, "Opening the Life Gate"},
	{2, 1, 2, "Opening the Wound Gate"},
	{2, 2, 3, "Opening the Forest Gate"},
	{2, 2, 4, "Opening the View Gate"},
	{5, 5, 5, "Opening the Insanity Gate"},
	{5, 5, 20, "Opening the Death Gate, moron."},
};

// Charges the price of the highest gate opened, then forgets the gate. The counters are extended
// through their own setters, so clamping, messages and redraws happen as for any other cause.
void end_chakra_gate()
{
	int gate = p_ptr->chakra_gate_level;
	// Guards the table index; a level outside 1 to 8 costs nothing but is still reset to 0 below.
	if (gate >= 1 && gate <= 8) {
		const gate_penalty &g = gate_penalties[gate];
		int lev = p_ptr->lev;
		// The setters take totals, hence the current value is added. set_timed caps the sum at
		// TIMED_MAX.
		set_slow(p_ptr->slow + g.slow * lev);
		if (g.paralysis) set_paralyzed(p_ptr->paralyzed + g.paralysis * lev);
		if (g.damage) take_hit(g.damage * lev, g.cause);

		// Stat losses come on top of the table and start at gate 4; gates 1 to 3 fall to the
		// default and cost no stats.
		switch (gate) {
		case 4:
			do_dec_stat(A_STR);
			do_dec_stat(A_CON);
			break;
		case 5:
			// Each stat rolls its own loss of 16 to 25.
			lose_stat(A_STR, 16 + Rand_div(10));
			lose_stat(A_CON, 16 + Rand_div(10));
			do_dec_stat(A_DEX);
			break;
		case 6:
		case 7:
		case 8: {
			// One loss shared by all three stats: 50 for gate 6, 100 for gate 7 and 300 for gate
			// 8.
			int amount = gate == 6 ? 50 : gate == 7 ? 100 : 300;
			lose_stat(A_STR, amount);
			lose_stat(A_CON, amount);
			lose_stat(A_DEX, amount);
			break;
		}
		default:
			break;
		}
	}
	// Cleared only after the price was worked out, because the level selects both the table row
	// and the stat losses.
	p_ptr->chakra_gate_level = 0;
}

// One row describes all that differs between standard states, so set_timed needs no case for any
// of them. The counter is a pointer to member, applied to p_ptr at each call.
struct timed_entry {
	s16b player_type::*counter;
	cptr on_msg;   // nullptr: starts silently
	// Must not be null: unlike on_msg, set_timed prints it without a check.
	cptr off_msg;
	// The bits for p_ptr->update, redraw and window, applied both when the state starts and when
	// it ends.
	u32b pu;
	u32b pr;
	u32b pw;
	// Extra consequences of the state running out, or null. It is called before the counter is
	// cleared, so it must not set its own state to 0: that would run it again without end.
	void (*on_end)();
};

constexpr u32b BONUS = PU_BONUS;
constexpr u32b STATUS = PR_STATUS;

// Rows must stand in the order of the TMD_ enum, because set_timed uses the index unchecked
// against the row's content. A new TMD_ value without a row would leave a zero-filled entry with a
// null counter pointer.
const timed_entry timed_table[TMD_MAX] = {
	{&player_type::blind, "You are blind!", "You can see again.",
	 PU_UN_VIEW | PU_VIEW | PU_MONSTERS, PR_STATUS | PR_MAP, PW_OVERHEAD, nullptr},
	{&player_type::confused, "You are confused!", "You feel less confused now.", 0, STATUS, 0,
	 nullptr},
	{&player_type::poisoned, "You are poisoned!", "You are no longer poisoned.", 0, STATUS, 0,
	 nullptr},
	{&player_type::afraid, "You are terrified!", "You feel bolder now.", 0, STATUS, 0, nullptr},
	{&player_type::paralyzed, "You are paralyzed!", "You can move again.", 0, STATUS, 0,
	 nullptr},
	{&player_type::image, "You feel drugged!", "You can see clearly again.", 0,
	 PR_STATUS | PR_MAP, PW_OVERHEAD, nullptr},
	{&player_type::fast, "You feel yourself moving faster!", "You feel yourself slow down.",
	 BONUS, STATUS, 0, nullptr},
	{&player_type::slow, "You feel yourself moving slower!", "You feel yourself speed up.",
	 BONUS, STATUS, 0, nullptr},
	{&player_type::shield, "A mystic shield forms around your body!",
	 "Your mystic shield crumbles away.", BONUS, STATUS, 0, nullptr},
	{&player_type::blessed, "You feel righteous!", "The prayer has expired.", BONUS, STATUS, 0,
	 nullptr},
	{&player_type::hero, "You feel like a hero!", "The heroism wears off.", BONUS, STATUS, 0,
	 nullptr},
	{&player_type::shero, "You feel like a killing machine!", "You feel less Berserk.", BONUS,
	 STATUS, 0, nullptr},
	{&player_type::protevil, "You feel safe from evil!", "You no longer feel safe from evil.", 0,
	 STATUS, 0, nullptr},
	{&player_type::invuln, "You feel invulnerable!", "You feel vulnerable once more.", BONUS,
	 STATUS, 0, nullptr},
	{&player_type::tim_invis, "Your eyes feel very sensitive!", "Your eyes feel less sensitive.",
	 PU_BONUS | PU_MONSTERS, STATUS, 0, nullptr},
	{&player_type::tim_infra, "Your eyes begin to tingle!", "Your eyes stop tingling.",
	 PU_BONUS | PU_MONSTERS, STATUS, 0, nullptr},
	{&player_type::oppose_acid, "You feel resistant to acid!", "You feel less resistant to acid.",
	 0, STATUS, 0, nullptr},
	{&player_type::oppose_elec, "You feel resistant to electricity!",
	 "You feel less resistant to electricity.", 0, STATUS, 0, nullptr},
	{&player_type::oppose_fire, "You feel resistant to fire!", "You feel less resistant to fire.",
	 0, STATUS, 0, nullptr},
	{&player_type::oppose_cold, "You feel resistant to cold!", "You feel less resistant to cold.",
	 0, STATUS, 0, nullptr},
	{&player_type::oppose_pois, "You feel resistant to poison!",
	 "You feel less resistant to poison.", 0, STATUS, 0, nullptr},
	{&player_type::s_sayian, "Your hair turns golden!", "Your hair returns to normal", BONUS,
	 STATUS, 0, nullptr},
	{&player_type::kekkai, nullptr, "Your kekkai crumbles away.", BONUS, STATUS, 0, nullptr},
	{&player_type::geneijin, "Several shadow copies of yourself trail behind you.",
	 "The shadows dissipate.", BONUS, STATUS, 0, nullptr},
	{&player_type::ouroborous, "Orbs of pure energy start to float about you.",
	 "The orbs dissipate.", BONUS, STATUS, 0, nullptr},
	{&player_type::defense, "A cloud of mist hovers around you.", "The cloud dissipates.", BONUS,
	 STATUS, 0, nullptr},
	{&player_type::double_team, "A shadow trails with you.", "The shadow dissipates", BONUS,
	 STATUS, 0, nullptr},
	{&player_type::armor_of_sand, "Sand starts to gather around you...",
	 "The armor of sand disperses!", BONUS, STATUS, 0, nullptr},
	{&player_type::kaioken, "You invoke a Kaioken!", "The Kaioken wears off.", BONUS, STATUS, 0,
	 end_kaioken},
	{&player_type::wu_transform, "You transform into a Wu!", "You shrivel up back to normal!",
	 BONUS, STATUS, 0, end_wu_transform},
	{&player_type::chakra_gate, "An aura of chakra starts to wrap around you!",
	 "The aura of chakra dissipates.", BONUS, STATUS, 0, end_chakra_gate},
};

// The grade of a value on a ladder of lower bounds (grade g starts at
// bounds[g - 1]).
template <std::size_t N>
int grade_of(int v, const int (&bounds)[N])
{
	// Counts the bounds that v has reached, so bounds must ascend. Food 1500 against 500, 1000,
	// 2000, ... passes two of them and gives grade 2; N bounds give grades 0 to N.
	int g = 0;
	while (g < static_cast<int>(N) && v >= bounds[g]) g++;
	return g;
}

// Shared end of a graded setter: store, and finish a grade change.
bool finish_graded(s16b &counter, int v, bool changed, u32b pr)
{
	// Stored even when the grade stays the same, so a change within a grade counts towards later
	// calls. Callers must work out the old grade before this overwrites it.
	counter = static_cast<s16b>(v);
	if (!changed) return FALSE;
	return note_change(PU_BONUS, pr, 0);
}

// Shared body of the forms that end with the spell points.
bool end_with_mana(byte &state, cptr msg)
{
	// A form not held has nothing to end; the main loop only asks while it
	// is, but a stray call must not announce a reversion.
	if (!state || p_ptr->csp > 0) return FALSE;
	msg_print(msg);
	// Cleared before note_change, so the bonuses and the mana are recomputed without the form.
	state = 0;
	return note_change(PU_BONUS | PU_MANA, PR_STATUS, 0);
}

}  // namespace

// Compares the clamped new total with the present counter to tell a start, an end or a mere change
// of length. Messages and the end effect come first, then the store, then the shared note_change.
bool set_timed(int idx, int v)
{
	// An unknown index is refused before the table is touched.
	if (idx < 0 || idx >= TMD_MAX) return FALSE;
	const timed_entry &e = timed_table[idx];
	// A reference into the player record, so the end effect and the store below work on the live
	// value.
	s16b &counter = p_ptr->*e.counter;
	v = clamp_to(v, TIMED_MAX);

	bool notice = false;
	// Only 0 to positive is a start. Going from 10 to 25 matches neither branch: the counter
	// becomes 25 and the call returns FALSE.
	if (v > 0 && counter == 0) {
		if (e.on_msg) msg_print(e.on_msg);
		notice = true;
	} else if (v == 0 && counter != 0) {
		msg_print(e.off_msg);
		// The counter still holds its old value here. The recomputation that a nested setter
		// triggers sees the state as active; the note_change below corrects that once 0 is stored.
		if (e.on_end) e.on_end();
		notice = true;
	}

	counter = static_cast<s16b>(v);
	if (!notice) return FALSE;
	return note_change(e.pu, e.pr, e.pw);
}

// These wrappers bind one index each and add no rules of their own; all of them take a new total,
// so extending a state means passing the current counter plus the extra turns.
bool set_blind(int v) { return set_timed(TMD_BLIND, v); }
bool set_confused(int v) { return set_timed(TMD_CONFUSED, v); }
bool set_poisoned(int v) { return set_timed(TMD_POISONED, v); }
bool set_afraid(int v) { return set_timed(TMD_AFRAID, v); }
bool set_paralyzed(int v) { return set_timed(TMD_PARALYZED, v); }
bool set_image(int v) { return set_timed(TMD_IMAGE, v); }
bool set_fast(int v) { return set_timed(TMD_FAST, v); }
bool set_slow(int v) { return set_timed(TMD_SLOW, v); }
bool set_shield(int v) { return set_timed(TMD_SHIELD, v); }
bool set_blessed(int v) { return set_timed(TMD_BLESSED, v); }
bool set_hero(int v) { return set_timed(TMD_HERO, v); }
bool set_shero(int v) { return set_timed(TMD_SHERO, v); }
bool set_protevil(int v) { return set_timed(TMD_PROTEVIL, v); }
bool set_invuln(int v) { return set_timed(TMD_INVULN, v); }
bool set_tim_invis(int v) { return set_timed(TMD_TIM_INVIS, v); }
bool set_tim_infra(int v) { return set_timed(TMD_TIM_INFRA, v); }
bool set_oppose_acid(int v) { return set_timed(TMD_OPP_ACID, v); }
bool set_oppose_elec(int v) { return set_timed(TMD_OPP_ELEC, v); }
bool set_oppose_fire(int v) { return set_timed(TMD_OPP_FIRE, v); }
bool set_oppose_cold(int v) { return set_timed(TMD_OPP_COLD, v); }
bool set_oppose_pois(int v) { return set_timed(TMD_OPP_POIS, v); }
bool set_s_sayian(int v) { return set_timed(TMD_S_SAYIAN, v); }
bool set_kekkai(int v) { return set_timed(TMD_KEKKAI, v); }
bool set_geneijin(int v) { return set_timed(TMD_GENEIJIN, v); }
bool set_ouroborous(int v) { return set_timed(TMD_OUROBOROUS, v); }
bool set_defense(int v) { return set_timed(TMD_DEFENSE, v); }
bool set_double_team(int v) { return set_timed(TMD_DOUBLE_TEAM, v); }
bool set_armor_of_sand(int v) { return set_timed(TMD_ARMOR_OF_SAND, v); }
bool set_kaioken(int v) { return set_timed(TMD_KAIOKEN, v); }
bool set_wu_transform(int v) { return set_timed(TMD_WU_TRANSFORM, v); }
bool set_chakra_gate(int v) { return set_timed(TMD_CHAKRA_GATE, v); }

// Prints by the grade reached, not by the grades crossed: dropping from 12000 to 300 goes from
// grade 4 to 0 and says only that the player is getting faint.
bool set_food(int v)
{
	// Lower bounds, so 500 is already weak and 499 still faint.
	static const int bounds[] = {PY_FOOD_FAINT, PY_FOOD_WEAK, PY_FOOD_ALERT, PY_FOOD_FULL,
	                             PY_FOOD_MAX};
	// By the new grade: 0 faint .. 5 gorged.
	static const cptr rising[] = {nullptr, "You are still weak.", "You are still hungry.",
	                              "You are no longer hungry.", "You are full!",
	                              "You have gorged yourself!"};
	// A fall can end at grade 4 at the highest, so the last entry is never read; in the same way a
	// rise never reads rising[0].
	static const cptr falling[] = {"You are getting faint from hunger!",
	                               "You are getting weak from hunger!", "You are getting hungry.",
	                               "You are no longer full.", "You are no longer gorged.",
	                               nullptr};
	v = clamp_to(v, FOOD_MAX);
	int old_grade = grade_of(p_ptr->food, bounds);
	int new_grade = grade_of(v, bounds);
	if (new_grade > old_grade) msg_print(rising[new_grade]);
	if (new_grade < old_grade) msg_print(falling[new_grade]);
	return finish_graded(p_ptr->food, v, new_grade != old_grade, PR_HUNGER);
}

bool set_cut(int v)
{
	// Grade g starts just above the bound of the grade below it.
	static const int bounds[] = {1, 11, 26, 51, 101, 201, 1001};
	// Indexed by the new grade; a rise reaches at least grade 1, so the null is not printed.
	static const cptr rising[] = {nullptr,
	                              "You have been given a graze.",
	                              "You have been given a light cut.",
	                              "You have been given a bad cut.",
	                              "You have been given a nasty cut.",
	                              "You have been given a severe cut.",
	                              "You have been given a deep gash.",
	                              "You have been given a mortal wound."};
	v = clamp_to(v, TIMED_MAX);
	int old_grade = grade_of(p_ptr->cut, bounds);
	int new_grade = grade_of(v, bounds);
	if (new_grade > old_grade) msg_print(rising[new_grade]);
	// Partial healing is silent but still counts as a change: from 60 to 40 the grade goes from 4
	// to 3, the display is redrawn and the call returns TRUE.
	if (new_grade < old_grade && new_grade == 0) msg_print("You are no longer bleeding.");
	return finish_graded(p_ptr->cut, v, new_grade != old_grade, PR_CUT);
}

bool set_stun(int v)
{
	// A stun of 50 is still the first grade, 51 is heavy and 101 knocks the player out.
	static const int bounds[] = {1, 51, 101};
	static const cptr rising[] = {nullptr, "You have been stunned.",
	                              "You have been heavily stunned.", "You have been knocked out."};
	v = clamp_to(v, TIMED_MAX);
	int old_grade = grade_of(p_ptr->stun, bounds);
	int new_grade = grade_of(v, bounds);
	if (new_grade > old_grade) msg_print(rising[new_grade]);
	// Easing from knocked out to heavily stunned prints nothing; only the return to 0 is
	// announced.
	if (new_grade < old_grade && new_grade == 0) msg_print("You are no longer stunned.");
	return finish_graded(p_ptr->stun, v, new_grade != old_grade, PR_STUN);
}

// A ladder with the single bound PY_DRUNK: 999 to 1000 announces drunkenness, while 1000 to 5000
// only stores the value.
bool set_drunk(int v)
{
	v = clamp_to(v, FOOD_MAX);
	bool was_drunk = p_ptr->c_alcohol >= PY_DRUNK;
	bool now_drunk = v >= PY_DRUNK;
	if (now_drunk && !was_drunk) msg_print("Oh man, you are plastered!");
	if (was_drunk && !now_drunk) msg_print("You feel better.");
	return finish_graded(p_ptr->c_alcohol, v, was_drunk != now_drunk, PR_DRUNK);
}

bool set_mag_student()
{
	// The flag is passed by reference, so the helper can clear it before it recomputes the
	// bonuses.
	return end_with_mana(p_ptr->mag_student, "You revert back to normal!");
}

bool set_byakugan()
{
	return end_with_mana(p_ptr->byakugan, "Your Byakugan fades away.");
}

bool set_sharingan()
{
	return end_with_mana(p_ptr->sharingan, "Your Sharingan fades away.");
}

bool set_mimic()
{
	// A free mimic holds its form at no cost.
	if (cp_ptr && (cp_ptr->flags & CF_FREE_MIMIC)) return FALSE;
	// max_powers is reset only if the form really ended; with spell points left it must survive.
	if (!end_with_mana(p_ptr->mimic, "You revert back to normal!")) return FALSE;
	p_ptr->max_powers = 0;
	return TRUE;
}

bool set_meter(int v)
{
	// The lower limit is applied last, so the result is 0 even if m_meter were negative, a case
	// std::clamp does not allow.
	p_ptr->c_meter = static_cast<s16b>(std::max(0, std::min<int>(v, p_ptr->m_meter)));
	return note_change(0, PR_METER, PW_OVERHEAD);
}

// A positive value runs the countdown; 0 or less tries to bring the courier. The counter stays
// nonzero for as long as that attempt has to be repeated.
bool set_delivery_time(int v)
{
	v = clamp_to(v, TIMED_MAX);

	if (v > 0) {
		// Only the first positive value is a change; later ticks are stored silently.
		bool started = p_ptr->delivery_time == 0;
		p_ptr->delivery_time = static_cast<s16b>(v);
		if (!started) return FALSE;
		return note_change(PU_BONUS, 0, 0);
	}

	// No countdown is running, so a stray 0 must not summon a courier.
	if (p_ptr->delivery_time == 0) return FALSE;

	// Kept because the counter is zeroed before the placement is tried and may have to be put
	// back.
	const s16b due = p_ptr->delivery_time;
	for (int t = 0; t < 20; t++) {
		int y = p_ptr->py;
		int x = p_ptr->px;
		// Tries 0 to 14 look at distance 1, the last five at distance 2.
		scatter(&y, &x, p_ptr->py, p_ptr->px, t / 15 + 1, 0);
		// Walls, occupied grids and warding glyphs each use up one of the twenty tries.
		if (cave_info[y][x] & CAVE_WALL) continue;
		if (cave_m_idx[y][x] != 0) continue;
		if (cave_feat[y][x] == FEAT_WARD_GLYPH) continue;

		// The courier only comes once the countdown is over.
		p_ptr->delivery_time = 0;
		if (place_monster_aux(y, x, MON_COURIER, FALSE, FALSE)) {
			msg_print("The courier has arrived...");
			return note_change(PU_BONUS, 0, 0);
		}

		// A paid order still waits: it must not be lost because the level
		// had no room for its courier this time.
		if (p_ptr->allow_delivery) {
			// With the old value back, the next call with 0 passes the check above and searches
			// again.
			p_ptr->delivery_time = due;
			continue;
		}

		// Nothing was ordered; the countdown simply ends.
		return note_change(PU_BONUS, 0, 0);
	}
	// Every try failed, and the counter holds its old value.
	return FALSE;
}
