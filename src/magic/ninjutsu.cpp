// Ninjutsu: the effect of each technique, its info text, and the m key of a
// ninja through the casting frame of book magic.
//
// Every effect that must end the command without cost returns FALSE before
// it changes anything but the messages already printed (and, for a ninth
// gate, the renewed gate timer), so the frame takes neither time nor chakra.
#include "magic/ninjutsu.h"

#include "magic/class_powers.h"
#include "magic/effects.h"
#include "magic/book_magic.h"
#include "player/missile.h"
#include "magic/object_area_magic.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "magic/realm.h"
#include "monsters/place.h"
#include "monsters/summon.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "player/direction.h"
#include "player/player.h"
#include "player/timed.h"
#include "world/view.h"

#include <cstdarg>

// Carries out ninja techniques by number and tells the casting frame whether to charge for them.
// do_cmd_ninjutsu passes ninjutsu_effect to cast_from_book; ninjutsu_effect picks one of five
// group functions by range, and their TRUE or FALSE goes back to the frame. The groups act through
// small wrappers that report each call to ninjutsu_trace before making it. Eye, hand and gate
// states live in the player record and decide whether some techniques are refused. ninjutsu_info
// works from formulas of its own, so changing a technique's numbers does not change its text.
void (*ninjutsu_trace)(const std::string &call) = nullptr;

// Indexed by gate number; the "Zero" entry keeps index and gate equal, so the last valid index is
// 8.
const cptr numeric_description[CHAKRA_GATES] = {
	"Zero", "First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth",
};

// Shares its index with numeric_description, and both are read for the same message.
const cptr gate_description[CHAKRA_GATES] = {
	"Zero", "Open Gate", "Energy Gate", "Life Gate", "Wound Gate",
	"Forest Gate", "View Gate", "Insanity Gate", "Death Gate",
};

namespace {

// Every outside call goes through these, so a test can see which routine
// each technique reaches with which numbers.
void traced(cptr fmt, ...)
{
	// Without a hook nothing is formatted, so the wrappers cost next to nothing in normal play.
	if (!ninjutsu_trace) return;
	char buf[120];
	va_list vp;
	va_start(vp, fmt);
	vstrnfmt(buf, sizeof(buf), fmt, vp);
	va_end(vp);
	ninjutsu_trace(buf);
}

// This wrapper and the ones below trace first and act second, so the trace keeps the order of the
// calls even when a routine sets off further effects.
void ball(int typ, int dir, int dam, int rad)
{
	traced("fire_ball(%d,%d,%d,%d)", typ, dir, dam, rad);
	fire_ball(typ, dir, dam, rad);
}

void beam(int typ, int dir, int dam)
{
	traced("fire_beam(%d,%d,%d)", typ, dir, dam);
	fire_beam(typ, dir, dam);
}

void bolt_or_beam(int prob, int typ, int dir, int dam)
{
	traced("fire_bolt_or_beam(%d,%d,%d,%d)", prob, typ, dir, dam);
	fire_bolt_or_beam(prob, typ, dir, dam);
}

void teleport(int dis)
{
	traced("teleport_player(%d)", dis);
	teleport_player(dis);
}

// The setter gets the new total, not an increase. A technique that should extend a running effect
// has to add the current value itself, as 3, 34 and 51 do; the setter's result is dropped.
void timed(cptr name, bool (*setter)(int), int v)
{
	traced("%s(%d)", name, v);
	setter(v);
}

// Two overloads exist because the routines return either bool or void; the pointer's type picks
// one. The bool is dropped, so a routine that reports failure does not make the technique free.
void call(cptr name, bool (*routine)())
{
	traced("%s()", name);
	routine();
}

void call(cptr name, void (*routine)())
{
	traced("%s()", name);
	routine();
}

void heal(int num)
{
	traced("hp_player(%d)", num);
	hp_player(num);
}

bool aim(int *dir) { return get_aim_dir(dir); }

// The level's dice term: (lev - 5) / 4 truncates toward zero, so it is
// -1 at level 1 and 0 from level 2 to 8.
int dice_bonus(int lev) { return (lev - 5) / 4; }

// Used both as technique 4 and as a step of divine_restoration, so a cure added here reaches both.
void cure_ailments()
{
	timed("set_poisoned", set_poisoned, 0);
	timed("set_blind", set_blind, 0);
	timed("set_confused", set_confused, 0);
	timed("set_image", set_image, 0);
	timed("set_stun", set_stun, 0);
	timed("set_cut", set_cut, 0);
}

// The eye techniques give telepathy while they last, so the bonuses and
// the monsters' visibility are worked out again whenever one changes.
void eyes_changed() { p_ptr->update |= PU_BONUS | PU_MONSTERS; }

// Works as a switch. Using it while active turns it off and returns FALSE, so ending the state
// costs nothing; turning it on is charged.
bool sharingan()
{
	if (p_ptr->sharingan) {
		msg_print("You stop using the Sharingan.");
		p_ptr->sharingan = 0;
		// Needed on this path too, because the early return skips the call further down.
		eyes_changed();
		return false;
	}
	// Only one eye technique stays active. Switching does not return here, so a change from
	// Byakugan to Sharingan takes one use, is charged, and needs just the one eyes_changed below.
	if (p_ptr->byakugan) {
		msg_print("You stop using the Byakugan.");
		p_ptr->byakugan = 0;
	}
	p_ptr->sharingan = 1;
	eyes_changed();
	msg_print("Sharingan!");
	return true;
}

// Mirrors sharingan, with the same free way out and the same exclusion.
bool byakugan()
{
	if (p_ptr->byakugan) {
		msg_print("You stop using the Byakugan.");
		p_ptr->byakugan = 0;
		eyes_changed();
		return false;
	}
	if (p_ptr->sharingan) {
		msg_print("You stop using the Sharingan.");
		p_ptr->sharingan = 0;
	}
	p_ptr->byakugan = 1;
	eyes_changed();
	// Runs on activation only; ending the state returns earlier.
	call("wiz_lite", wiz_lite);
	msg_print("Byakugan!");
	return true;
}

// Tests the state and prints the refusal. Callers put it ahead of the prompt and the effect, so a
// refusal changes nothing.
bool needs_byakugan()
{
	if (p_ptr->byakugan) return true;
	msg_print("The Byakugan is required for this jutsu.");
	return false;
}

bool needs_sharingan()
{
	if (p_ptr->sharingan) return true;
	msg_print("The Sharingan is required for this jutsu.");
	return false;
}

// The hand techniques exclude each other; each one clears the others in
// this order, each with its own words.
byte player_type::*const hand_states[4] = {
	&player_type::chidori, &player_type::jyuken, &player_type::jyuken2, &player_type::rasengan,
};
// These are indexes into hand_states and into on_found, and also the row numbers of
// hand_techniques, so all four lists must keep the same order.
enum { HAND_CHIDORI, HAND_JYUKEN, HAND_JYUKEN2, HAND_RASENGAN };

struct hand_technique {
	int own;               // its place in hand_states
	// Indexed by the state that was found, not by the technique being used.
	cptr on_found[4];      // said when that state is found set (own: refused)
	cptr success;
};

// Row order matters because change_stance indexes by its argument; own repeats the row number. The
// text in a row's own slot is the refusal, the other three announce what is being dropped.
const hand_technique hand_techniques[4] = {
	{HAND_CHIDORI,
	 {"You already have a Chidori in your hand!", "You switch out of your Jyuken stance.",
	  "You switch out of your Jyuken stance.", "You disperse your Rasengan."},
	 "Your hands start to glow..."},
	{HAND_JYUKEN,
	 {"You dissipate your Chidori.", "You are already in a Jyuken stance!", "You change your stance.",
	  "You disperse your Rasengan."},
	 "You assume a Jyuken stance."},
	{HAND_JYUKEN2,
	 {"You dissipate your Chidori.", "You switch out of your Jyuken stance.",
	  "You are already in a wide Jyuken stance!", "You dissipate your Rasengan."},
	 "You assume a wide Jyuken stance."},
	{HAND_RASENGAN,
	 {"You dissipate your Chidori.", "You switch out of your Jyuken stance.",
	  "You switch out of your Jyuken stance.", "You already have a Rasengan in your hand!"},
	 "You form a sphere of rotating chakra in one hand..."},
};

// Leaves the chosen state as the one that is set. Taking up the Rasengan from a Jyuken stance
// finds slot 1, prints that row's second text, clears it, then sets slot 3. As at most one state
// is held at a time, a refusal at the technique's own slot comes before anything was cleared.
bool change_stance(int which)
{
	const hand_technique &t = hand_techniques[which];
	for (int i = 0; i < 4; i++) {
		byte &state = p_ptr->*hand_states[i];
		if (state != 1) continue;
		msg_print(t.on_found[i]);
		if (i == t.own) return false;
		state = 0;
	}
	p_ptr->*hand_states[t.own] = 1;
	msg_print(t.success);
	return true;
}

// Opens one gate per use. From level 6, g becomes 7 and the Insanity Gate is announced. From level
// 8, g becomes 9: the stored level stays 8, the timer is renewed, and FALSE keeps the use free.
bool open_chakra_gate(int lev)
{
	int g = p_ptr->chakra_gate_level;
	// The question comes before any change, so answering no leaves the level and the timer as they
	// were.
	if (g == 7) {
		msg_print("You are about to open the Eighth gate, the Death Gate!");
		msg_print("There is a VERY good chance that you will die once you open it!");
		if (!get_check("Are you sure you want to open the Death Gate?")) return false;
	}
	g += 1;
	// The gate's end penalty is chosen by the level, so it is stored first.
	p_ptr->chakra_gate_level = static_cast<byte>(g > 8 ? 8 : g);
	timed("set_chakra_gate", set_chakra_gate, lev);
	// Must come before the message below, because g is 9 here and would index past the end of both
	// name tables.
	if (g > 8) {
		msg_print("You have already opened all the gates!");
		return false;
	}
	msg_format("The %s Gate, The %s, has been opened!", numeric_description[g], gate_description[g]);
	p_ptr->update |= PU_BONUS;
	handle_stuff();
	return true;
}

// The stats in the order the seal restores and then drains them.
const int seal_stats[A_MAX] = {A_STR, A_CON, A_DEX, A_WIS, A_INT, A_CHR};

// The order carries the effect: cures and restored stats first, then the refill, and the stat loss
// last.
void divine_restoration()
{
	msg_print("You open the seal!");
	call("restore_level", restore_level);
	cure_ailments();
	for (int s : seal_stats) {
		traced("do_res_stat(%d)", s);
		do_res_stat(s);
	}
	// Recalculates with the restored stats, so the healing and the chakra refill below work
	// against the raised maximums.
	call("update_stuff", update_stuff);
	heal(5000);
	// Chakra already above the maximum is left alone rather than lowered.
	if (p_ptr->csp < p_ptr->msp) {
		p_ptr->csp = p_ptr->msp;
		p_ptr->csp_frac = 0;
		p_ptr->redraw |= PR_MANA;
		p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	}
	msg_print("The side effects start to kick in...");
	for (int s : seal_stats) {
		// Each stat rolls its own loss, from 16 to 25.
		const int amount = 16 + Rand_div(10);
		traced("dec_stat(%d,%d,1)", s, amount);
		dec_stat(s, amount, true);
	}
}

void shiki_fuujin(int lev)
{
	// Centred on the caster without a prompt; at level 30 the damage is anything from 0 to 599.
	ball(GF_MANA, 0, Rand_div(lev * 20), 13);
	// The limit is rolled again on each pass. At n = 0 it always exceeds n, so at least one
	// summoning is tried; at n = 1 the chance to go on is 9 in 10, at n = 9 it is 1 in 10, and n =
	// 10 always stops.
	for (int n = 0; Rand_div(10) + 1 > n; n++) {
		msg_print("The Shinigami sends minions to take your soul.");
		traced("summon_specific(%d,%d,%d,%d)", p_ptr->py, p_ptr->px, p_ptr->depth, SUMMON_ANY);
		summon_specific(p_ptr->py, p_ptr->px, p_ptr->depth, SUMMON_ANY);
	}
}

// Shared by 44, which asks for the Sharingan first, and 52, which does not. The beam depends on
// the confusion taking hold, but the technique is charged either way.
bool gaze_and_strike(int lev)
{
	int dir = 0;
	if (!aim(&dir)) return false;
	msg_print("You gaze deeply in that direction.");
	traced("confuse_monster(%d,%d)", dir, lev);
	if (confuse_monster(dir, lev)) beam(GF_MISSILE, dir, damroll(8, 8));
	return true;
}

// The fire and water techniques (10 to 20).
bool fire_and_water(int spell, int lev, int beam_chance)
{
	int dir = 0;
	switch (spell) {
	case 10:
		if (!aim(&dir)) return false;
		// At level 30 the bonus is (30 - 5) / 4 = 6, giving 14d8.
		bolt_or_beam(beam_chance, GF_FIRE, dir, damroll(8 + dice_bonus(lev), 8));
		return true;
	case 11:
		if (!aim(&dir)) return false;
		msg_print("Katon!  Goukakyuu no jutsu!");
		ball(GF_FIRE, dir, lev / 2 + 20, 3);
		return true;
	case 12:
		if (!aim(&dir)) return false;
		msg_print("Katon!  Ryuuka no jutsu!");
		beam(GF_FIRE, dir, lev / 2 + 100);
		return true;
	case 13:
		if (!aim(&dir)) return false;
		msg_print("Katon!  Karyuu Endan!");
		// Three beams along the one chosen direction; at level 30 they do 115, 165 and 215.
		for (int extra : {100, 150, 200}) beam(GF_FIRE, dir, lev / 2 + extra);
		return true;
	case 14:
		if (!aim(&dir)) return false;
		ball(GF_FIRE, dir, lev / 2 + 400, 8);
		return true;
	case 15:
		if (!aim(&dir)) return false;
		msg_print("Suiton!  Suikodan!");
		bolt_or_beam(beam_chance, GF_WATER, dir, damroll(8 + dice_bonus(lev), 8));
		return true;
	case 16:
		if (!aim(&dir)) return false;
		msg_print("Suiton!  Teppoudama!");
		ball(GF_WATER, dir, lev / 2 + 20, 3);
		return true;
	case 17:
		if (!aim(&dir)) return false;
		msg_print("Suiton!  Suiryuudan no jutsu!");
		// Twice the base dice of 15, at a beam chance ten points lower: 22d8 at level 30.
		bolt_or_beam(beam_chance - 10, GF_WATER, dir, damroll(16 + dice_bonus(lev), 8));
		return true;
	case 18:
		msg_print("Suiton!  Suijinheki!");
		// No prompt: the ball goes off around the caster, with radius 1 and 240 damage at level
		// 30.
		ball(GF_WATER, 0, lev * 8, 1);
		return true;
	case 19:
		if (!aim(&dir)) return false;
		msg_print("Suiton!  Daibakufu!");
		beam(GF_WATER, dir, lev / 2 + 100);
		beam(GF_GRAVITY, dir, 0);
		return true;
	default:  // 20
		msg_print("Suiton!  Suishouha!");
		// Direction 5 is among them: it aims at the target, or at the
		// caster's own grid, which its own projections spare.
		for (int d = 1; d <= 9; d++) {
			beam(GF_WATER, d, lev + 250);
			// Rolled anew for each direction, unlike the fixed water damage; at level 30 it is
			// 30d2, so 30 to 60.
			beam(GF_GRAVITY, d, damroll(lev, 2));
		}
		return true;
	}
}

// The earth and wind techniques (21 to 32).
bool earth_and_wind(int spell, int lev, int beam_chance)
{
	int dir = 0;
	switch (spell) {
	case 21:
		msg_print("Your get a replacement ready.");
		// The same field as technique 0 but with 2 instead of 1, so the two replace each other and
		// the later one counts.
		p_ptr->replacement = 2;
		return true;
	case 22:
		if (!aim(&dir)) return false;
		msg_print("Doton!  Yomi Numa!");
		// No damage; the level widens the area instead, to radius 30 / 10 + 1 = 4 at level 30.
		ball(GF_SWAMP, dir, 0, lev / 10 + 1);
		return true;
	case 23:
		if (!aim(&dir)) return false;
		msg_print("Doton!  Doryuu Taiga!");
		beam(GF_GRAVITY, dir, 0);
		return true;
	case 24:
		if (!aim(&dir)) return false;
		msg_print("Doton!  Doryuudan!");
		bolt_or_beam(beam_chance, GF_MISSILE, dir, damroll(8 + dice_bonus(lev), 8));
		return true;
	case 25:
		msg_print("Doton!  Doryuuheki!");
		call("wall_creation", wall_creation);
		return true;
	case 26:
		if (!aim(&dir)) return false;
		msg_print("Doton!  Doryou dango!");
		beam(GF_KNOCKBACK, dir, 0);
		return true;
	case 27:
		if (!aim(&dir)) return false;
		ball(GF_DARK, dir, lev + 30, 2);
		return true;
	case 28:
		if (!aim(&dir)) return false;
		bolt_or_beam(beam_chance, GF_WATER, dir, damroll(8 + dice_bonus(lev), 8));
		return true;
	case 29:
		teleport(lev * 8);
		return true;
	case 30:
		if (!aim(&dir)) return false;
		beam(GF_FORCE, dir, damroll(12 + dice_bonus(lev), 8));
		return true;
	case 31:
		if (!aim(&dir)) return false;
		beam(GF_FORCE, dir, damroll(14 + dice_bonus(lev), 8));
		beam(GF_GRAVITY, dir, 0);
		return true;
	default:  // 32
		if (!aim(&dir)) return false;
		// The same dice as 31, spread over radius 8 instead of along a beam.
		ball(GF_FORCE, dir, damroll(14 + dice_bonus(lev), 8), 8);
		return true;
	}
}

// The plain arts and the eye techniques (33 to 47).
bool arts_and_eyes(int spell, int lev)
{
	int dir = 0;
	switch (spell) {
	case 33:
		call("detect_traps", detect_traps);
		call("detect_doors", detect_doors);
		call("detect_stairs", detect_stairs);
		return true;
	case 34:
		heal(10);
		// Adds 26 to 50 turns to what is left, so repeated use builds up.
		timed("set_hero", set_hero, p_ptr->hero + Rand_div(25) + 26);
		timed("set_afraid", set_afraid, 0);
		return true;
	// Sets the food level outright, whatever it was before.
	case 35: timed("set_food", set_food, 14999); return true;
	case 36: call("ident_spell", ident_spell); return true;
	case 37: call("set_recall", set_recall); return true;
	case 38:
		if (!aim(&dir)) return false;
		traced("wall_to_mud(%d)", dir);
		wall_to_mud(dir);
		return true;
	case 39: call("detect_monsters_evil", detect_monsters_evil); return true;
	case 40: return sharingan();
	case 41: return byakugan();
	case 42:
		if (!needs_byakugan()) return false;
		// Printed ahead of the prompt, so it remains on screen even when the direction is then
		// cancelled.
		msg_print("You start spinning!");
		if (!aim(&dir)) return false;
		ball(GF_MANA, 0, lev * 8, lev / 4);
		return true;
	// The second call is skipped when the first refuses, so hand states are untouched without the
	// Byakugan. Ending the Byakugan later does not clear the stance in this file.
	case 43: return needs_byakugan() && change_stance(HAND_JYUKEN);
	case 44: return needs_sharingan() && gaze_and_strike(lev);
	case 45:
		if (!needs_sharingan()) return false;
		if (!aim(&dir)) return false;
		msg_print("You gaze deeply in that direction.");
		beam(GF_GRAVITY, dir, 0);
		return true;
	case 46:
		if (!needs_sharingan()) return false;
		if (!aim(&dir)) return false;
		ball(GF_CHAOS, dir, lev * 10 + 100, 12);
		return true;
	default:  // 47
		return needs_byakugan() && change_stance(HAND_JYUKEN2);
	}
}

// The high techniques (48 to 59).
bool high_techniques(int spell, int lev)
{
	int dir = 0;
	switch (spell) {
	case 48:
		if (!aim(&dir)) return false;
		msg_print("You extend your shadow.");
		ball(GF_STUN, dir, 0, lev / 10 + 1);
		return true;
	case 49:
		if (!aim(&dir)) return false;
		ball(GF_POIS, dir, lev / 2 + 20, 2);
		return true;
	case 50:
		msg_print("Needles start raining down from the sky.");
		ball(GF_SHARDS, 0, lev / 2 + 80, 13);
		return true;
	// Adds to the remaining duration: with 20 turns left at level 30 the new value is 100. The
	// sand armour of 53 passes a flat lev * 4 instead.
	case 51: timed("set_defense", set_defense, p_ptr->defense + lev + 50); return true;
	case 52: return gaze_and_strike(lev);
	case 53: timed("set_armor_of_sand", set_armor_of_sand, lev * 4); return true;
	case 54: return change_stance(HAND_CHIDORI);
	case 55: return open_chakra_gate(lev);
	case 56: return change_stance(HAND_RASENGAN);
	case 57: divine_restoration(); return true;
	case 58:
		msg_print("Mokuton Hijitsu...Jukai Koutan!");
		// Five separate balls of 275 around the caster, all resolved before the earthquake changes
		// the terrain.
		for (int i = 0; i < 5; i++) ball(GF_MISSILE, 0, 275, 13);
		traced("earthquake(%d,%d,13)", p_ptr->py, p_ptr->px);
		earthquake(p_ptr->py, p_ptr->px, 13);
		return true;
	default:  // 59
		shiki_fuujin(lev);
		return true;
	}
}

// The first techniques (0 to 9).
bool basic_techniques(int spell, int lev)
{
	switch (spell) {
	case 0:
		msg_print("You get a log ready.");
		p_ptr->replacement = 1;
		return true;
	case 1: teleport(10); return true;
	case 2: call("do_cmd_mimic", do_cmd_mimic); return true;
	case 3: timed("set_double_team", set_double_team, p_ptr->double_team + lev + 50); return true;
	case 4: cure_ailments(); return true;
	case 5:
		ball(GF_CONFUSION, 0, 0, 10);
		ball(GF_SOUND, 0, 0, 10);
		return true;
	case 6:
		// A first use gives the level plus 1 to 20 turns, so 31 to 50 at level 30. While already
		// hasted it adds just 1 to 5, which keeps repeated casting from stacking long durations.
		if (!p_ptr->fast)
			timed("set_fast", set_fast, lev + Rand_div(20) + 1);
		else
			timed("set_fast", set_fast, p_ptr->fast + Rand_div(5) + 1);
		return true;
	case 7: call("do_cmd_shuriken_bunshin", do_cmd_shuriken_bunshin); return true;
	case 8:
		msg_print("Heh heh heh.....");
		p_ptr->kancho = 1;
		return true;
	default:  // 9
		// Extends the current resistance by 20 to 39 turns.
		timed("set_oppose_fire", set_oppose_fire, p_ptr->oppose_fire + Rand_div(20) + 20);
		return true;
	}
}

}  // namespace

// Each group's default case stands for the last number of its range, so moving a boundary here
// means changing the default in that group as well.
bool ninjutsu_effect(int spell, int lev, int beam_chance)
{
	// Must come first: a negative number would otherwise pass the next test and run technique 9
	// through the default case.
	if (spell < 0) return true;
	if (spell <= 9) return basic_techniques(spell, lev);
	if (spell <= 20) return fire_and_water(spell, lev, beam_chance);
	if (spell <= 32) return earth_and_wind(spell, lev, beam_chance);
	if (spell <= 47) return arts_and_eyes(spell, lev);
	if (spell <= 59) return high_techniques(spell, lev);
	return true;  // the empty slots do nothing
}

void ninjutsu_info(char *p, std::size_t max, int spell, int lev)
{
	// With no room at all, not even the terminator below could be written.
	if (!max) return;
	// Techniques without a case, such as 4 or 6, thus give an empty text.
	p[0] = '\0';
	// Capped before the cast, so a very large size cannot wrap to a small one.
	const unsigned n = static_cast<unsigned>(max > 32767 ? 32767 : max);
	const int dice = dice_bonus(lev);
	switch (spell) {
	case 0: case 1: strnfmt(p, n, " range 10"); break;
	case 2: strnfmt(p, n, " mimic"); break;
	// Shows the turns one use adds, not the total that results when the effect is already running.
	case 3: case 51: strnfmt(p, n, " dur %d", lev + 50); break;
	case 5: strnfmt(p, n, " radius 10"); break;
	case 10: strnfmt(p, n, " dam 8d%d", dice); break;
	case 11: case 16: case 49: strnfmt(p, n, " dam %d", lev / 2 + 20); break;
	case 12: case 19: strnfmt(p, n, " dam %d", lev / 2 + 100); break;
	case 14: strnfmt(p, n, " dam %d", lev / 2 + 400); break;
	// At level 30 this prints " dam 14d8", matching the roll of 8 + 6 dice in the techniques.
	case 15: case 24: case 28: strnfmt(p, n, " dam %dd8", 8 + dice); break;
	case 17: strnfmt(p, n, " dam %dd8", 16 + dice); break;
	case 18: case 42: strnfmt(p, n, " dam %d", lev * 8); break;
	case 20: strnfmt(p, n, " dam %d", lev / 2 + 250); break;
	case 21: strnfmt(p, n, " range 20"); break;
	case 22: strnfmt(p, n, " radius %d", lev / 10 + 1); break;
	case 27: strnfmt(p, n, " dam %d", lev + 30); break;
	case 29: strnfmt(p, n, " range %d", lev * 8); break;
	case 30: strnfmt(p, n, " dam %dd8", 12 + dice); break;
	case 31: case 32: strnfmt(p, n, " dam %dd8", 14 + dice); break;
	case 44: case 52: strnfmt(p, n, " dam 8d8"); break;
	case 46: strnfmt(p, n, " dam %d", lev * 10 + 100); break;
	case 50: strnfmt(p, n, " dam %d", lev / 2 + 80); break;
	case 58: strnfmt(p, n, " dam 275"); break;
	default: break;
	}
}

void do_cmd_ninjutsu() { cast_from_book(REALM_NINJUTSU, ninjutsu_effect); }
