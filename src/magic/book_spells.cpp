// What each arcane spell and each prayer does once cast, and the short
// info text the spell table shows for every spell of the three realms.
//
// An effect returns FALSE only when the player cancelled its aim, so the
// casting frame can end the command without cost; every other path has
// done its work.  The info texts state the numbers the player is told,
// which for some spells are not the numbers the effect uses.
#include "magic/book_magic.h"

#include "files/options.h"
#include "magic/effects.h"
#include "magic/enchant.h"
#include "magic/object_area_magic.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/direction.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/timed.h"
#include "world/view.h"

#include <algorithm>

// Turns a spell or prayer number into calls on the effect library. Each realm splits its numbers
// over two switches: the unaimed one runs first and reports whether it knew the number, and the
// rest go through the direction prompt to the aimed one. The FX macro wraps calls so that a hook
// can be told their name and arguments first. The duration setters take the new total, so
// lengthening an effect means reading the player's current value and adding to it. The info
// functions hold their own copies of the formulas as text, so a change to an effect does not reach
// them.
void (*book_effect_trace)(const std::string &call) = nullptr;

namespace {

// Numbers and booleans both land in this overload, so true is reported as 1; text goes to the
// other one and is quoted.
std::string arg_text(int v) { return std::to_string(v); }
std::string arg_text(cptr s) { return std::string("\"") + s + "\""; }

// Calls fn with the numbers given, telling the trace first.
template <class R, class... P, class... A>
R fx(const char *name, R (*fn)(P...), A... a)
{
	// The arguments were evaluated before this point, so the dice are already rolled: the hook
	// sees the very values fn gets, and turning the trace on does not by itself shift the random
	// sequence.
	if (book_effect_trace) {
		std::string call = std::string(name) + "(";
		// Turns false after the first argument, so the fold puts a comma before the later ones:
		// 18, 6, 35, 3 becomes (18,6,35,3).
		bool first = true;
		((call += first ? "" : ",", call += arg_text(a), first = false), ...);
		book_effect_trace(call + ")");
	}
	return fn(a...);
}

// Takes the reported name from the function's own spelling; __VA_OPT__ drops the comma when there
// are no arguments. Since fn is called through a pointer, default arguments do not apply, and a
// call here has to give the full list.
#define FX(fn, ...) fx(#fn, fn __VA_OPT__(, ) __VA_ARGS__)

// Counts from zero: roll(n) gives 0 to n - 1, so callers add 1 to get a die. For example, roll(12)
// + 13 is 13 to 24, the 12+d12 of the info text.
int roll(int n) { return static_cast<int>(Rand_div(n)); }

int py() { return p_ptr->py; }
int px() { return p_ptr->px; }

// Heals the larger of a roll and a share of the hit points.
void heal_at_least(int rolled, int share) { FX(hp_player, std::max(rolled, share)); }

// Haste from nothing lasts base + 1d(sides); more haste adds 1d(again).
void haste_self(int base, int sides, int again)
{
	// With base 30, sides 20 and again 5, a fresh haste is set to 31 to 50, while a haste with 12
	// turns left goes to 13 to 17.
	if (!p_ptr->fast) FX(set_fast, base + roll(sides) + 1);
	else FX(set_fast, p_ptr->fast + roll(again) + 1);
}

// Brands the wielded weapon and then enchants it. A refusal still counts as a completed prayer,
// because prayer_unaimed returns true either way.
void elemental_brand()
{
	object_type *weapon = &inventory[INVEN_WIELD];
	// An empty slot has k_idx 0. A weapon that already carries name1 or name2 is refused as well:
	// the brand is stored in name2 and would overwrite what is there.
	if (!weapon->k_idx || weapon->name1 || weapon->name2 || (weapon->ident & (IDENT_BROKEN | IDENT_CURSED))) {
		if (flush_failure) flush();
		msg_print("The Branding failed.");
		return;
	}
	cptr act = nullptr;
	// Rolls 0 to 24 pass, a 25 percent chance of 74; the other 75 percent store 75.
	if (roll(100) < 25) {
		weapon->name2 = 74;
		act = "is covered in a fiery shield!";
	} else {
		weapon->name2 = 75;
		act = "glows deep, icy blue!";
	}
	char name[80];
	// Built after name2 is set, so the text describes the weapon as branded.
	object_desc(name, sizeof(name), weapon, 0, ODESC_NAME);
	msg_format("Your %s %s", name, act);
	enchant(weapon, roll(3) + 4, ENCH_TOHIT | ENCH_TODAM);
}

// The spells that need no direction; FALSE when `spell` is not one.
bool arcane_unaimed(int spell, int lev)
{
	// A number with a case here is finished when the switch ends. The default's false is the
	// signal to ask for a direction, so a spell that is to become aimed must be removed from this
	// switch; left in both, it would never reach arcane_aimed.
	switch (spell) {
	case 1: FX(detect_monsters_normal); break;
	case 2: FX(teleport_player, 10); break;
	// Both dice and radius grow with level: at level 25 this is 2d12 with radius 3.
	case 3: FX(lite_area, damroll(2, lev / 2), lev / 10 + 1); break;
	case 4: FX(detect_treasure); FX(detect_objects_gold); break;
	// With 300 maximum hit points the share is 30 and beats any 2d8; with 50 it is 5 and the dice
	// usually win. A cut below 15 hands the setter a negative number.
	case 5: heal_at_least(damroll(2, 8), p_ptr->mhp / 10); FX(set_cut, p_ptr->cut - 15); break;
	case 6: FX(detect_objects_normal); break;
	case 7: FX(detect_traps); FX(detect_doors); FX(detect_stairs); break;
	case 11: FX(destroy_doors_touch); break;
	case 13: FX(set_poisoned, 0); break;
	case 14: FX(teleport_player, lev * 5); break;
	case 18: FX(set_food, 14999); break;
	case 19: FX(recharge, 5); break;
	case 20: FX(sleep_monsters_touch); break;
	case 22: FX(ident_spell); break;
	case 23: FX(sleep_monsters); break;
	case 27: FX(recharge, 40); break;
	case 29: haste_self(lev, 20, 5); break;
	case 31: FX(destroy_area, py(), px(), 15, true); break;
	case 32:
		// The four orthogonal directions of the keypad, one beam each; at level 40 each beam
		// carries 120.
		for (int d : {2, 4, 6, 8}) FX(fire_beam, GF_EXPLOSION, d, lev + 80);
		break;
	case 33: FX(door_creation); break;
	case 34: FX(stair_creation); break;
	case 35: FX(teleport_player_level); break;
	case 36: FX(fire_ball, GF_CONFUSION, 0, 0, 10); FX(fire_ball, GF_SOUND, 0, 0, 10); break;
	case 37: FX(set_recall); break;
	case 44: FX(detect_monsters_evil); break;
	case 45: FX(detect_objects_magic); break;
	case 46: FX(recharge, 100); break;
	case 47: FX(genocide); break;
	case 48: FX(mass_genocide); break;
	case 51: FX(set_shield, p_ptr->shield + roll(20) + 31); break;
	case 52: FX(earthquake, py(), px(), 12); break;
	case 53: {
		// One roll shared by the five setters, so each resistance gains the same 21 to 40 turns on
		// top of its own remaining time. Rolling inside the calls would let them drift apart.
		const int k = roll(20) + 21;
		FX(set_oppose_acid, p_ptr->oppose_acid + k);
		FX(set_oppose_elec, p_ptr->oppose_elec + k);
		FX(set_oppose_fire, p_ptr->oppose_fire + k);
		FX(set_oppose_cold, p_ptr->oppose_cold + k);
		FX(set_oppose_pois, p_ptr->oppose_pois + k);
		break;
	}
	case 54: FX(hp_player, 10); FX(set_hero, p_ptr->hero + roll(25) + 26); FX(set_afraid, 0); break;
	case 56: FX(hp_player, 30); FX(set_shero, p_ptr->shero + roll(25) + 26); FX(set_afraid, 0); break;
	case 57: haste_self(lev + 30, 30, 10); break;
	default: return false;
	}
	return true;
}

// The spells aimed at a direction, once it is known.
void arcane_aimed(int spell, int lev, int beam, int dir)
{
	switch (spell) {
	case 0: FX(fire_bolt_or_beam, beam - 10, GF_MISSILE, dir, damroll(3 + (lev - 1) / 5, 4)); break;
	case 8: FX(fire_ball, GF_POIS, dir, lev / 2 + 10, 2); break;
	case 9: FX(confuse_monster, dir, lev); break;
	// Integer division adds a die every fourth level: level 9 gives 4d8 and level 30 gives 3 + 25
	// / 4 = 9d8. Levels 2 to 8 stay at 3d8, since the quotient truncates to 0.
	case 10: FX(fire_bolt_or_beam, beam - 10, GF_ELEC, dir, damroll(3 + (lev - 5) / 4, 8)); break;
	case 12: FX(sleep_monster, dir); break;
	case 15:
		msg_print("A line of blue shimmering light appears.");
		FX(lite_line, dir);
		break;
	case 16: FX(fire_bolt_or_beam, beam - 10, GF_COLD, dir, damroll(5 + (lev - 5) / 4, 8)); break;
	case 17: FX(wall_to_mud, dir); break;
	case 21: FX(poly_monster, dir); break;
	case 24: FX(fire_bolt_or_beam, beam, GF_FIRE, dir, damroll(8 + (lev - 5) / 4, 8)); break;
	case 25: FX(slow_monster, dir); break;
	case 26: FX(fire_ball, GF_DARK, dir, lev + 30, 2); break;
	case 28: FX(teleport_monster, dir); break;
	case 30: FX(fire_ball, GF_LITE, dir, lev + 55, 2); break;
	case 38: FX(fire_bolt_or_beam, beam, GF_ACID, dir, damroll(6 + (lev - 5) / 4, 8)); break;
	case 39: FX(fire_ball, GF_FIRE, dir, lev / 2 + 20, 3); break;
	case 40: FX(fire_ball, GF_ACID, dir, lev + 40, 2); break;
	case 41: FX(fire_bolt_or_beam, beam, GF_MANA, dir, lev * 8); break;
	case 42: FX(fire_ball, GF_EXPLOSION, dir, lev * 10, 3); break;
	case 43:
		// One cast in ten backfires: the player takes 4500 and no ball is fired. Otherwise a level
		// 40 caster's ball carries 4400. The aim has been given by now, so both outcomes count as
		// a completed cast.
		if (roll(100) < 10) {
			msg_print("You were unable to contain the Giga Slave!");
			FX(take_hit, 4500, "invoking a Giga Slave");
		} else {
			FX(fire_ball, GF_MANA, dir, lev * 10 + 4000, 12);
		}
		break;
	case 49: FX(fire_ball, GF_FORCE, dir, lev * 2, 12); break;
	case 50: FX(fire_ball, GF_WATER, dir, lev * 2 + 20, 12); break;
	case 55: FX(fire_beam, GF_MANA, dir, lev * 3); break;
	case 58:
		msg_print("You scream as you rapidly fling ki bolts!");
		// Each pass rolls its own 3d8, so level 30 fires thirty separate bolts. The slowing
		// follows the last bolt and adds 4 to 13 turns.
		for (int i = 0; i < lev; i++) FX(fire_bolt_or_beam, beam - 10, GF_MISSILE, dir, damroll(3, 8));
		msg_print("You become tired from the effort.");
		FX(set_slow, p_ptr->slow + roll(10) + 4);
		break;
	default: break;
	}
}

bool prayer_unaimed(int spell, int lev)
{
	// Numbers 8, 17, 45, 54 and 58 have no case here; the false they get sends them on to the aim
	// prompt and prayer_aimed.
	switch (spell) {
	case 0: FX(detect_monsters_evil); break;
	case 1: heal_at_least(damroll(2, 10), p_ptr->mhp / 9); FX(set_cut, p_ptr->cut - 10); break;
	case 2: FX(set_blessed, p_ptr->blessed + roll(12) + 13); break;
	case 3: FX(set_afraid, 0); break;
	case 4: FX(lite_area, damroll(2, lev / 2), lev / 10 + 1); break;
	case 5: FX(detect_traps); break;
	case 6: FX(detect_doors); FX(detect_stairs); break;
	// Integer halving: 35 becomes 17, and a last remaining 1 becomes 0, which is a full cure.
	case 7: FX(set_poisoned, p_ptr->poisoned / 2); break;
	case 9: FX(teleport_player, lev * 3); break;
	// A cut of 100 drops to 30; one of 41 or less comes out at 0 or below and so is closed.
	case 10: heal_at_least(damroll(4, 10), p_ptr->mhp / 5); FX(set_cut, p_ptr->cut / 2 - 20); break;
	case 11: FX(set_blessed, p_ptr->blessed + roll(24) + 25); break;
	case 12: FX(sleep_monsters_touch); break;
	case 13: FX(set_food, 14999); break;
	case 14: FX(remove_curse); break;
	case 15:
		// Rolled separately, unlike the shared roll of arcane spell 53, so the two resistances can
		// gain different amounts, 11 to 20 each.
		FX(set_oppose_fire, p_ptr->oppose_fire + roll(10) + 11);
		FX(set_oppose_cold, p_ptr->oppose_cold + roll(10) + 11);
		break;
	case 16: FX(set_poisoned, 0); break;
	case 18: heal_at_least(damroll(6, 10), p_ptr->mhp / 3); FX(set_cut, 0); break;
	case 19: FX(set_tim_invis, p_ptr->tim_invis + roll(24) + 25); break;
	case 20: FX(set_protevil, p_ptr->protevil + roll(25) + 3 * lev + 1); break;
	case 21: FX(earthquake, py(), px(), 10); break;
	case 22: FX(map_area); break;
	// Shares the body of 37, so an edit to that line changes both prayers.
	case 23:
	case 37: heal_at_least(damroll(8, 10), p_ptr->mhp / 2); FX(set_stun, 0); FX(set_cut, 0); break;
	case 24: FX(turn_undead); break;
	case 25: FX(set_blessed, p_ptr->blessed + roll(48) + 49); break;
	// A single die of lev * 3 sides: 1 to 90 at level 30.
	case 26: FX(dispel_undead, roll(lev * 3) + 1); break;
	case 27: FX(hp_player, 300); FX(set_stun, 0); FX(set_cut, 0); break;
	case 28: FX(dispel_evil, roll(lev * 3) + 1); break;
	case 29: FX(warding_glyph); break;
	case 30:
		FX(dispel_evil, roll(lev * 4) + 1);
		FX(hp_player, 1000);
		FX(set_afraid, 0);
		FX(set_poisoned, 0);
		FX(set_stun, 0);
		FX(set_cut, 0);
		break;
	case 31: FX(detect_monsters_normal); break;
	case 32: FX(detect_all); break;
	case 33: FX(ident_spell); break;
	case 34: FX(probing); break;
	case 35: FX(wiz_lite); break;
	case 36: heal_at_least(damroll(4, 10), p_ptr->mhp / 5); FX(set_cut, 0); break;
	case 38: FX(hp_player, 2000); FX(set_stun, 0); FX(set_cut, 0); break;
	case 39:
		for (int stat = 0; stat < A_MAX; stat++) FX(do_res_stat, stat);
		break;
	case 40: FX(restore_level); break;
	case 41: FX(dispel_undead, roll(lev * 4) + 1); break;
	case 42: FX(dispel_evil, roll(lev * 4) + 1); break;
	case 43:
		// fx hands the callee's result back, which lets the message depend on whether the call
		// reported success.
		if (FX(banish_evil, 100)) msg_print("The power of your god banishes evil!");
		break;
	case 44:
		msg_print("You feel a searing heat!");
		FX(fire_ball, GF_EXPLOSION, 0, lev * 5, 15);
		FX(destroy_area, py(), px(), 15, true);
		break;
	case 46: FX(destroy_doors_touch); break;
	case 47: FX(recharge, 15); break;
	case 48: FX(remove_all_curse); break;
	case 49: {
		// Rolled into named values because C++ leaves the evaluation order of arguments open; two
		// rolls inside the call could swap between compilers for the same random seed.
		const int to_hit = roll(4) + 1;
		const int to_dam = roll(4) + 1;
		FX(enchant_spell, to_hit, to_dam, 0);
		break;
	}
	case 50: FX(enchant_spell, 0, 0, roll(3) + 2); break;
	case 51: elemental_brand(); break;
	case 52: FX(teleport_player, 10); break;
	case 53: FX(teleport_player, lev * 8); break;
	case 55: FX(teleport_player_level); break;
	case 56: FX(set_recall); break;
	case 57:
		msg_print("The world changes!");
		// Only raises a flag; the level is not replaced inside this call, so the cast can still
		// finish normally.
		p_ptr->leaving = true;
		break;
	default: return false;
	}
	return true;
}

void prayer_aimed(int spell, int lev, int dir)
{
	switch (spell) {
	case 8: FX(fear_monster, dir, lev); break;
	case 17: {
		// The flag doubles the level bonus: at level 30 it is 3d6 + 30 + 15 with the flag and 3d6
		// + 30 + 7 without, both with radius 3. The null test makes a missing class count as one
		// without the flag.
		const int q = (cp_ptr && (cp_ptr->flags & CF_BLESS_WEAPON)) ? 2 : 4;
		const int r = (lev >= 30) ? 3 : 2;
		FX(fire_ball, GF_HOLY_ORB, dir, damroll(3, 6) + lev + lev / q, r);
		break;
	}
	case 45: FX(drain_life, dir, 400); break;
	case 54: FX(teleport_monster, dir); break;
	case 58: FX(fire_ball, GF_WATER, dir, lev * 2 + 20, 12); break;
	default: break;
	}
}

// Writes an info text into p, with its number when the format has one.
void info(char *p, std::size_t max, cptr fmt, int value = 0)
{
	// The value is passed along even when fmt has no place for it, since printf-style formatting
	// ignores surplus arguments. A format may therefore hold at most one %d.
	strnfmt(p, static_cast<unsigned>(max), fmt, value);
}

}  // namespace

// Tries the unaimed switch first, so those spells never show a direction prompt. A number in
// neither switch would ask for a direction, do nothing and still return true, so the range has to
// be checked by the caller.
bool arcane_spell_effect(int spell, int lev, int beam)
{
	if (arcane_unaimed(spell, lev)) return true;
	// Kamehameha is shouted before the aim, and stays said when it is cancelled.
	if (spell == 55) msg_print("You scream out 'Kamehameha'!");
	int dir = 0;
	if (!get_aim_dir(&dir)) return false;
	arcane_aimed(spell, lev, beam, dir);
	return true;
}

// The beam value is left unnamed because no prayer uses it; the parameter stays so that the
// function fits book_spell_effect.
bool prayer_effect(int spell, int lev, int)
{
	if (prayer_unaimed(spell, lev)) return true;
	int dir = 0;
	if (!get_aim_dir(&dir)) return false;
	prayer_aimed(spell, lev, dir);
	return true;
}

void arcane_spell_info(char *p, std::size_t max, int spell, int lev)
{
	// With no room, not even the terminator may be written. Otherwise the buffer is emptied first,
	// so a spell without a case yields an empty text instead of old contents.
	if (!max) return;
	p[0] = '\0';
	switch (spell) {
	case 0: info(p, max, " dam %dd4", 3 + (lev - 1) / 5); break;
	case 2: info(p, max, " range 10"); break;
	case 5: info(p, max, " heal 1/10"); break;
	case 8: info(p, max, " dam %d", lev / 2 + 10); break;
	case 10: info(p, max, " dam %dd8", 3 + (lev - 5) / 4); break;
	case 14: info(p, max, " range %d", lev * 10); break;
	case 15: info(p, max, " dam 6d8"); break;
	case 16: info(p, max, " dam %dd8", 5 + (lev - 5) / 4); break;
	case 24: info(p, max, " dam %dd8", 8 + (lev - 5) / 4); break;
	case 26: info(p, max, " dam %d", lev + 30); break;
	// Tells the length of a fresh haste; the smaller extension of a running one is not shown.
	case 29: info(p, max, " dur %d+d20", lev); break;
	case 30: info(p, max, " dam %d", lev + 55); break;
	case 32: info(p, max, " dam %d", lev + 80); break;
	case 38: info(p, max, " dam %dd8", 6 + (lev - 5) / 4); break;
	case 39: info(p, max, " dam %d", lev / 2 + 40); break;
	case 40: info(p, max, " dam %d", lev + 40); break;
	case 41: info(p, max, " dam %d", lev * 8); break;
	case 42: info(p, max, " dam %d", lev * 10); break;
	case 43: info(p, max, " dam %d", lev * 10 + 4000); break;
	case 49: info(p, max, " dam %d", lev * 2); break;
	case 50: info(p, max, " dam %d", lev * 2 + 20); break;
	case 51: info(p, max, " dur 30+d20"); break;
	case 52: info(p, max, " rad 12"); break;
	case 53: info(p, max, " dur 20+d20"); break;
	case 54: info(p, max, " dur 25+d25"); break;
	case 55: info(p, max, " dam %d", lev * 3); break;
	case 56: info(p, max, " dur 25+d25"); break;
	case 57: info(p, max, " dur %d+d30", lev + 30); break;
	case 58: info(p, max, " dam 3d8*%d", lev); break;
	default: break;
	}
}

void prayer_info(char *p, std::size_t max, int spell, int lev)
{
	if (!max) return;
	p[0] = '\0';
	// The same divisor as in prayer_aimed, used for prayer 17; the two must change together or the
	// shown bonus no longer matches the orb.
	const int q = (cp_ptr && (cp_ptr->flags & CF_BLESS_WEAPON)) ? 2 : 4;
	switch (spell) {
	case 1: info(p, max, " heal 1/10"); break;
	case 2: info(p, max, " dur 12+d12"); break;
	case 9: info(p, max, " range %d", lev * 3); break;
	case 10: info(p, max, " heal 1/5"); break;
	case 11: info(p, max, " dur 24+d24"); break;
	case 15: info(p, max, " dur 10+d10"); break;
	case 17: info(p, max, " %d+3d6", lev + lev / q); break;
	case 18: info(p, max, " heal 3/10"); break;
	case 19: info(p, max, " dur 24+d24"); break;
	case 20: info(p, max, " dur %d+d25", lev * 3); break;
	case 23: info(p, max, " heal 1/2"); break;
	case 25: info(p, max, " dur 48+d48"); break;
	case 26: info(p, max, " dam d%d", lev * 3); break;
	case 27: info(p, max, " heal 300"); break;
	case 28: info(p, max, " dam d%d", lev * 3); break;
	case 30: info(p, max, " heal 1000"); break;
	case 36: info(p, max, " heal 1/5"); break;
	case 37: info(p, max, " heal 1/2"); break;
	case 38: info(p, max, " heal 2000"); break;
	case 41: info(p, max, " dam d%d", lev * 4); break;
	case 42: info(p, max, " dam d%d", lev * 4); break;
	case 44: info(p, max, " radius 15"); break;
	case 45: info(p, max, " dam 400"); break;
	case 52: info(p, max, " range 10"); break;
	case 53: info(p, max, " range %d", lev * 8); break;
	case 58: info(p, max, " dam %d", lev * 2 + 20); break;
	default: break;
	}
}
