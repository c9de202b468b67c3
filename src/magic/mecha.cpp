// The commands of a ridden mecha: its menu, its weapon, scuttling it and
// renaming a summoned one.
//
// Guarantees: without a mecha nothing happens and nothing is spent; a
// cancelled direction or menu spends nothing; the riding slot is emptied
// only through the pack's own increase and optimise pair.
#include "magic/meter_powers.h"

#include "files/player_name.h"
#include "magic/class_powers.h"
#include "magic/effects.h"
#include "magic/project.h"
#include "objects/inventory.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "player/direction.h"
#include "player/player.h"
#include "player/race_class.h"

namespace {

// The two %c in the prompt are the first and last menu letters, filled in by the menu code.
constexpr power_menu_words MECHA_COMMANDS = {nullptr, "(Commands %c-%c, ESC=exit) Use which Mecha Command? ",
					     "Illegal POWER!"};

// The order must match the MECHA_CMD_ values, since the chosen row's index is what do_cmd_mecha
// switches on. The costs are not checked against the meter here.
constexpr power_menu_row mecha_rows[3] = {{"Fire Weapons", -1}, {"Scuttle", -1}, {"Rename", -1}};

bool riding()
{
	return inventory[INVEN_RIDING].k_idx != 0;
}

void scuttle()
{
	msg_print("You scuttle your Mecha!");
	// An amount of -999 exceeds any stack, so the count drops to zero; the optimise call then
	// clears the emptied slot. They must run in this order.
	inven_item_increase(INVEN_RIDING, -999);
	inven_item_optimize(INVEN_RIDING);
	p_ptr->redraw |= PR_HP;
	p_ptr->energy_use = 100;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

void rename_mecha()
{
	// Only a summoned mecha has a name of the player's own. Renaming spends no turn.
	const object_type *o_ptr = &inventory[INVEN_RIDING];
	if (o_ptr->tval == TV_TEMP_MECHA)
		get_mecha_info();
	else if (o_ptr->k_idx)
		msg_print("This mecha is not renamable.");
	else
		msg_print("You are not riding a summoned mecha!");
}

}  // namespace

void do_cmd_mecha()
{
	if (!riding()) {
		msg_print("You are not riding on a mecha.");
		return;
	}
	switch (power_menu_choose(mecha_rows, 3, MECHA_COMMANDS)) {
	case MECHA_CMD_FIRE: do_cmd_mechfire(); break;
	case MECHA_CMD_SCUTTLE: scuttle(); break;
	case MECHA_CMD_RENAME: rename_mecha(); break;
	// Leaving the menu gives an index that matches no command, so nothing is spent.
	default: break;
	}
}

bool do_cmd_mechfire()
{
	if (!riding()) {
		msg_print("You are not riding on a mecha.");
		return false;
	}
	const object_type *o_ptr = &inventory[INVEN_RIDING];
	// The class flag multiplies each weapon's damage by four.
	const int m = (cp_ptr->flags & CF_MECHA_SENSE) ? 4 : 1;
	if (o_ptr->sval <= 4) {
		int dir = 0;
		// Asked before any message or shot, so a cancel returns with the turn unspent.
		if (!get_aim_dir(&dir)) return false;
		switch (o_ptr->sval) {
		case 0:
			if (o_ptr->tval == TV_TEMP_MECHA)
				msg_format("You fire your %s!", p_ptr->temp_mecha_gun_name);
			else
				msg_print("You fire your machine gun.");
			// Four separate bolts of 15 total 60, or 240 with the class flag, matching the base of
			// the single shots. Each is traced anew, so later ones can pass a monster already
			// killed.
			for (int shot = 0; shot < 4; shot++) fire_bolt(GF_EXPLOSION, dir, 15 * m);
			break;
		case 1:
			msg_print("You fire your laser cannon.");
			fire_beam(GF_EXPLOSION, dir, 60 * m);
			break;
		case 2:
			msg_print("You shoot a Fire Arrow!");
			fire_bolt(GF_FIRE, dir, 60 * m);
			break;
		case 3:
			msg_print("You shoot a Sapphire Whirlwind!");
			fire_ball(GF_WATER, dir, 60 * m, 5);
			break;
		// The enclosing test leaves only sval 4 for this branch.
		default:
			msg_print("You shoot a Emerald Typhoon!");
			fire_ball(GF_SHARDS, dir, 60 * m, 10);
			break;
		}
	}
	p_ptr->energy_use = 100;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	return true;
}
