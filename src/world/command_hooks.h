// The commands whose handlers do not exist yet, each reached through a hook
// named after its handler.
//
// Every hook starts as command_not_available, which says so and takes no
// game time, so no key of the command table is ever silently dead.  When a
// handler is written, its command table entry calls it directly and its hook
// is deleted from here.
#pragma once

// "That command is not available yet." on the top line; no time passes.
void command_not_available();

extern void (*do_cmd_give_hook)();
extern void (*toggle_inven_equip_hook)();
extern void (*do_cmd_talk_hook)();
extern void (*do_cmd_pref_hook)();
extern void (*do_cmd_visuals_hook)();
extern void (*do_cmd_colors_hook)();
extern void (*do_cmd_macros_hook)();
extern void (*do_cmd_refill_hook)();
extern void (*do_cmd_study_hook)();
extern void (*do_cmd_study_chi_warrior_hook)();
extern void (*do_cmd_swap_chi_warrior_hook)();
extern void (*do_cmd_observe_hook)();
extern void (*do_cmd_intrinsic_hook)();
extern void (*do_cmd_store_hook)();
extern void (*do_cmd_browse_hook)();
extern void (*do_cmd_drop_hook)();
extern void (*do_cmd_equip_hook)();
extern void (*do_cmd_fire_hook)();
extern void (*do_cmd_inven_hook)();
extern void (*do_cmd_destroy_hook)();
extern void (*do_cmd_super_hook)();
extern void (*do_cmd_takeoff_hook)();
extern void (*do_cmd_throw_hook)();
extern void (*do_cmd_wield_hook)();
extern void (*do_cmd_mecha_hook)();
extern void (*do_cmd_inscribe_hook)();
extern void (*do_cmd_uninscribe_hook)();

// The magic of each class (the m key).
extern void (*do_cmd_cast_hook)();
extern void (*do_cmd_pray_hook)();
extern void (*do_cmd_sentai_power_hook)();
extern void (*do_cmd_mimic_cast_hook)();
extern void (*do_cmd_chi_power_hook)();
