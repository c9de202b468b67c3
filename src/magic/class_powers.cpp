// The power menu frame, the magical student's powers and the magic
// knight's groove spells and fixed powers.
//
// Guarantees: nothing is paid before the effect ran; an effect whose
// direction was cancelled pays nothing; a groove outside the six known
// ones uses the drunken set rather than reading past the table.
#include "magic/class_powers.h"

#include "magic/effects.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/direction.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/timed.h"

namespace {

// What a mana menu's effect tells the payment step.
enum class outcome { used, cancelled };

// Spends a full turn and the row's mana; run_mana_menu calls it only after the effect has run.
// While wu_transform is set the mana stays as it was, though the turn still goes by.
void pay_mana(int cost)
{
	p_ptr->energy_use = 100;
	if (!p_ptr->wu_transform) p_ptr->csp = static_cast<s16b>(p_ptr->csp - cost);
	p_ptr->redraw |= PR_MANA;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

// The mana menus: choose, check the cost, run, pay.
template <typename Effect>
void run_mana_menu(const power_menu_row *rows, int count, Effect effect)
{
	// The index picks both the row, with its cost, and the case inside effect, so a table and its
	// effect function must keep the same order. The -1 of Escape leaves before any turn or mana is
	// spent.
	const int i = power_menu_choose(rows, count, MANA_POWERS);
	if (i < 0) return;
	// A power that costs exactly the mana left is allowed: with 5 mana a cost of 5 passes and
	// leaves 0. The test also holds during wu_transform, when pay_mana deducts nothing.
	if (rows[i].cost > p_ptr->csp) {
		msg_print("You do not have enough mana to use that power!.");
		return;
	}
	if (effect(i) == outcome::cancelled) return;
	pay_mana(rows[i].cost);
}

// An aimed bolt, beam or ball; cancelled when no direction was given.
template <typename Fire>
outcome aimed(Fire fire)
{
	int dir = 0;
	// The direction is asked for before fire runs, so a cancelled prompt changes nothing and lets
	// run_mana_menu skip pay_mana.
	if (!get_aim_dir(&dir)) return outcome::cancelled;
	fire(dir);
	return outcome::used;
}

// Row n is carried out by case n of student_power, and do_cmd_power passes the count 10
// separately, so adding or moving a row touches all three places.
constexpr power_menu_row student_rows[10] = {
	{"Magic Missile", 1}, {"Phase Door", 5},  {"Heroism", 15},           {"Haste", 20},
	{"Ouroborous", 25},   {"Gaijin Smash!", 30}, {"Teleport", 40},       {"Ki Beam", 50},
	{"Ultimate Restoration", 70}, {"Genei Jin", 100},
};

outcome student_power(int i)
{
	const int plev = p_ptr->lev;
	switch (i) {
	case 0:
		// The dice grow by one every five levels: level 1 rolls 3d4, level 26 rolls 3 + 25 / 5 =
		// 8d4.
		return aimed([plev](int dir) { fire_bolt(GF_MISSILE, dir, damroll(3 + (plev - 1) / 5, 4)); });
	case 1: teleport_player(10); break;
	case 2: power_heroism(); break;
	case 3: power_haste(); break;
	// The new time is built on the time left, so repeated use stacks: at level 30 it asks for 30 /
	// 5 + 10 = 16 more.
	case 4: set_ouroborous(p_ptr->ouroborous + plev / 5 + 10); break;
	case 5:
		msg_print("GAIJIN SMASH!");
		fire_ball(GF_CONFUSION, 0, 0, 1);
		fire_ball(GF_SOUND, 0, 0, 1);
		break;
	case 6: teleport_player(plev * 5); break;
	case 7: return aimed([plev](int dir) { fire_beam(GF_MANA, dir, plev * 3); });
	case 8:
		hp_player(2000);
		set_stun(0);
		set_cut(0);
		for (int s = A_STR; s <= A_CHR; s++) do_res_stat(s);
		break;
	case 9: set_geneijin(p_ptr->geneijin + plev / 10 + 15); break;
	default: break;
	}
	return outcome::used;
}

// The magic knight's three groove spells by groove (the drunken set for
// an unknown groove).
constexpr cptr groove_spell_names[6][3] = {
	{"Flame Arrow", "Flame Arrow 2", "Ruby Lightning"},
	{"Magic Missile", "Water Dragon", "Sapphire Whirlwind"},
	{"Wind of Protection", "Emerald Typhoon", "Winds of Healing"},
	{"Electric Bolt", "Thunderstorm", "Magnetic Tempest"},
	{"Drunken Flail", "Aura of Confusion", "Sake Dragon"},
	{"Desert Coffin", "Desert Funeral", "Sand Shield"},
};

// The names shown by do_cmd_mknight and the spell run by knight_power both come through here, so
// menu and effect agree on the set. Without the range test a negative or large pgroove would index
// outside groove_spell_names.
int knight_groove()
{
	const int g = p_ptr->pgroove;
	return (g >= 0 && g < 6) ? g : GROOVE_DRUNK;
}

// Groove and slot are flattened into one case number: groove 2, slot 1 gives 7, the Emerald
// Typhoon. The slot must stay within 0 to 2, or the number runs into the next groove's cases.
outcome groove_spell(int groove, int slot)
{
	const int plev = p_ptr->lev;
	// The number of dice for the damaging spells: 1 at level 1 and 16 at level 30, where Flame
	// Arrow rolls 16d6.
	const int k = plev / 2 + 1;
	switch (groove * 3 + slot) {
	case 0: return aimed([k](int d) { fire_bolt(GF_FIRE, d, damroll(k, 6)); });
	case 1: return aimed([k](int d) { fire_beam(GF_FIRE, d, damroll(k, 4)); });
	case 2: return aimed([k](int d) { fire_ball(GF_FIRE, d, damroll(k, 6), 6); });
	case 3: return aimed([k](int d) { fire_bolt(GF_WATER, d, damroll(k, 6)); });
	case 4: return aimed([k](int d) { fire_beam(GF_WATER, d, damroll(k, 4)); });
	case 5: return aimed([k](int d) { fire_ball(GF_WATER, d, damroll(k, 4), 6); });
	case 6:
		msg_print("You create a protective aura!");
		set_blessed(p_ptr->blessed + plev + 5);
		return outcome::used;
	case 7: return aimed([k](int d) { fire_ball(GF_FORCE, d, damroll(k, 6), 6); });
	case 8: hp_player(plev + 10); return outcome::used;
	case 9: return aimed([k](int d) { fire_bolt(GF_ELEC, d, damroll(k, 4)); });
	case 10: return aimed([k](int d) { fire_ball(GF_WATER, d, damroll(k, 4), 6); });
	case 11:
		for (int d = 1; d <= 9; d++) fire_bolt(GF_WATER, d, damroll(k, 4));
		return outcome::used;
	case 12:
		msg_print("You flail about!");
		fire_ball(GF_MISSILE, 5, damroll(k, 4), 1);
		return outcome::used;
	case 13: fire_ball(GF_CONFUSION, 5, 0, 10); return outcome::used;
	case 14:
		for (int d = 1; d <= 9; d++) fire_beam(GF_CONFUSION, d, damroll(k, 4));
		return outcome::used;
	case 15: return aimed([k](int d) { fire_bolt(GF_STUN, d, damroll(k, 4)); });
	case 16: return aimed([k](int d) { fire_ball(GF_FORCE, d, damroll(k, 4), 6); });
	case 17: set_armor_of_sand(4 * plev); return outcome::used;
	default: return outcome::used;
	}
}

outcome knight_power(int i)
{
	const int plev = p_ptr->lev;
	// The first three rows depend on the groove; rows 3 to 9 are the same for every knight and are
	// handled by the switch.
	if (i < 3) return groove_spell(knight_groove(), i);
	switch (i) {
	case 3: teleport_player(10); break;
	case 4: power_heroism(); break;
	case 5: power_berserk(); break;
	case 6: power_haste(); break;
	case 7:
		msg_print("You jump up and flash gold.");
		fire_ball(GF_GRAVITY, 0, 0, 6);
		set_meter(p_ptr->c_meter + 2 * plev);
		break;
	case 8: detect_all(); break;
	case 9:
		msg_print("The world changes!");
		// This only flags the level to be left. The call returns normally, so pay_mana still
		// charges for the power afterwards.
		p_ptr->leaving = TRUE;
		break;
	default: break;
	}
	return outcome::used;
}

}  // namespace

int power_menu_choose(const power_menu_row *rows, int count, const power_menu_words &words)
{
	// Pending updates are carried out before the screen is saved, so the picture that screen_load
	// puts back is current.
	handle_stuff();
	screen_save();
	prt("", 1, 20);
	put_str("Name", 1, 25);
	if (words.cost_header) put_str(words.cost_header, 1, 55);
	char buf[80];
	// The prompt is itself the format and must take exactly two characters: for ten rows they are
	// 'a' and 'j'.
	strnfmt(buf, 78, words.prompt, 'a', 'a' + count - 1);
	c_prt(TERM_WHITE, buf, 0, 0);
	for (int i = 0; i < count; i++) {
		// Whether costs are printed is decided by cost_header alone, for the whole menu, not row
		// by row.
		cptr row = words.cost_header ? format("  %c) %-30s %4d", 'a' + i, rows[i].name, rows[i].cost)
					     : format("  %c) %-30s", 'a' + i, rows[i].name);
		c_prt(TERM_WHITE, row, 2 + i, 20);
	}
	prt("", 2 + count, 20);
	while (true) {
		const char key = inkey();
		if (key == ESCAPE) {
			screen_load();
			return -1;
		}
		// Any other key rings the bell and waits again, so the loop ends only by a listed letter
		// or Escape. Both exits call screen_load once, to match the single screen_save above.
		if (key >= 'a' && key - 'a' < count) {
			screen_load();
			return key - 'a';
		}
		bell(words.illegal);
	}
}

// Each effect is called in a statement of its own, so all three happen whatever the earlier ones
// returned; joining them with || would skip the later ones.
bool power_heroism()
{
	bool any = hp_player(10);
	if (set_hero(p_ptr->hero + 26 + rand_int(25))) any = true;
	if (set_afraid(0)) any = true;
	return any;
}

bool power_berserk()
{
	bool any = hp_player(30);
	if (set_shero(p_ptr->shero + 26 + rand_int(25))) any = true;
	if (set_afraid(0)) any = true;
	return any;
}

// A fresh haste scales with the level while a running one is only stretched: at level 30 the first
// use asks for 31 to 50, a repeat adds 1 to 5.
void power_haste()
{
	if (p_ptr->fast > 0) set_fast(p_ptr->fast + 1 + rand_int(5));
	else set_fast(p_ptr->lev + 1 + rand_int(20));
}

void do_cmd_power()
{
	if (cp_ptr->spell_book != 92 || !p_ptr->mag_student) {
		msg_print("You are not a magical student!");
		return;
	}
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	run_mana_menu(student_rows, 10, student_power);
}

void do_cmd_mknight()
{
	if (p_ptr->pclass != CLASS_MAGIC_KNIGHT) {
		msg_print("You are not a magic knight!");
		return;
	}
	if (p_ptr->confused) {
		msg_print("You are too confused!");
		return;
	}
	const int g = knight_groove();
	// Built on each call because the first three names depend on the current groove. Their order
	// must match the slots of groove_spell, and the rest the cases of knight_power.
	const power_menu_row rows[10] = {
		{groove_spell_names[g][0], 5}, {groove_spell_names[g][1], 10}, {groove_spell_names[g][2], 20},
		{"Phase Door", 5}, {"Heroism", 10}, {"Berserk Strength", 20}, {"Haste", 40},
		{"Psych Burst", 80}, {"Detection", 80}, {"Alter Reality", 160},
	};
	run_mana_menu(rows, 10, knight_power);
}
