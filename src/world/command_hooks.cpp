// The hooks of the commands still to be written; each starts as the plain
// refusal, which spends no time.
#include "world/command_hooks.h"

#include "platform/message.h"
#include "player/player.h"

void command_not_available()
{
	msg_print("That command is not available yet.");
	p_ptr->energy_use = 0;
}

void (*do_cmd_give_hook)() = command_not_available;
void (*toggle_inven_equip_hook)() = command_not_available;
void (*do_cmd_talk_hook)() = command_not_available;
void (*do_cmd_pref_hook)() = command_not_available;
void (*do_cmd_visuals_hook)() = command_not_available;
void (*do_cmd_colors_hook)() = command_not_available;
void (*do_cmd_macros_hook)() = command_not_available;
void (*do_cmd_refill_hook)() = command_not_available;
void (*do_cmd_study_hook)() = command_not_available;
void (*do_cmd_study_chi_warrior_hook)() = command_not_available;
void (*do_cmd_swap_chi_warrior_hook)() = command_not_available;
void (*do_cmd_observe_hook)() = command_not_available;
void (*do_cmd_intrinsic_hook)() = command_not_available;
void (*do_cmd_store_hook)() = command_not_available;
void (*do_cmd_browse_hook)() = command_not_available;
void (*do_cmd_drop_hook)() = command_not_available;
void (*do_cmd_equip_hook)() = command_not_available;
void (*do_cmd_fire_hook)() = command_not_available;
void (*do_cmd_inven_hook)() = command_not_available;
void (*do_cmd_destroy_hook)() = command_not_available;
void (*do_cmd_super_hook)() = command_not_available;
void (*do_cmd_takeoff_hook)() = command_not_available;
void (*do_cmd_throw_hook)() = command_not_available;
void (*do_cmd_wield_hook)() = command_not_available;
void (*do_cmd_mecha_hook)() = command_not_available;
void (*do_cmd_inscribe_hook)() = command_not_available;
void (*do_cmd_uninscribe_hook)() = command_not_available;

void (*do_cmd_cast_hook)() = command_not_available;
void (*do_cmd_pray_hook)() = command_not_available;
void (*do_cmd_sentai_power_hook)() = command_not_available;
void (*do_cmd_mimic_cast_hook)() = command_not_available;
void (*do_cmd_chi_power_hook)() = command_not_available;
